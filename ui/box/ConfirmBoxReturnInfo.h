#pragma once

#include <any>

namespace kv::ui {

// What a confirm box hands its callback; one record per box, reused for every request.
struct ConfirmBoxReturnInfo {
    bool confirm = false;
    std::any pars;
};

} // namespace kv::ui

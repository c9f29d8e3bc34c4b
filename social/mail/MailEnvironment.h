#pragma once

#include <cstdint>

namespace kv::social {

// What the mail windows need of other features, implemented where the run is wired.
class MailEnvironment {
public:
    virtual ~MailEnvironment() = default;
    // True when the bag has at least `count` free cells; otherwise, with `showTips`, the bag's own toast
    // naming the cells needed, and false.
    virtual bool checkEmptyBagCount(std::int32_t count, bool showTips) = 0;
};

} // namespace kv::social

#pragma once

#include <memory>

namespace kv::net::messages {
class MercenaryInfo;
}
namespace kv::ui {
class KvUIBase;
}

namespace kv::heroes {

// Floats "+N" with the attribute's icon up from (x, y) in `window` for every attribute of the hero that rose
// from `before` to `after`, strength first; the tips go with the window.
void floatAttributeRises(const std::shared_ptr<ui::KvUIBase>& window, double x, double y,
                         const net::messages::MercenaryInfo& before, const net::messages::MercenaryInfo& after);

} // namespace kv::heroes

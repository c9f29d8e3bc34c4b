#pragma once

#include <memory>
#include <string_view>

#include "base/JSONUtil.h"

namespace kv::scene {
class DisplayObject;
}

namespace kv::items {

// Whether an achievement title row is switched off ("isDisabled").
bool titleDisabled(const base::JsonValue* row);
// A title row's badge, pivoted on its centre: the title's picture with its level, or the closed mark of
// `closedAtlas` for a row switched off.
std::shared_ptr<scene::DisplayObject> titleBadge(const base::JsonValue& row, std::string_view closedAtlas);

} // namespace kv::items

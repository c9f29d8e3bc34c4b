#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace kv::scene {
class DisplayObject;
class DisplayObjectContainer;
} // namespace kv::scene
namespace kv::ui {
struct LayoutChild;
}

namespace kv::world {

// The pictures and picture buttons of a world-map row, drawn from the map's atlas; nothing for other children.
std::shared_ptr<scene::DisplayObject> mapBarPicture(const ui::LayoutChild& child);

// The guide's looping finger over a row at the row's own point and size; it never takes a touch.
std::shared_ptr<scene::DisplayObject> showBarFinger(scene::DisplayObjectContainer& bar, std::string_view effectCode,
                                                    std::int32_t x, std::int32_t y, double scale);

// Takes an effect off the row and lets it go.
void disposeBarEffect(std::shared_ptr<scene::DisplayObject>& effect);

} // namespace kv::world

#pragma once

#include <memory>
#include <string_view>

namespace kv::scene {
class DisplayObject;
}

namespace kv::ui {

struct LayoutChild;

// What many windows and rows make of a layout child themselves: an empty sprite at a location point, a picture
// from their own atlas for an image; nothing for other children.
std::shared_ptr<scene::DisplayObject> atlasChild(const LayoutChild& child, std::string_view atlas);

} // namespace kv::ui

#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace kv::scene {
class DisplayObject;
class DisplayObjectContainer;
class Image;
class Texture;
} // namespace kv::scene
namespace kv::ui {
class IconItemAnchorage;
}

namespace kv::items {

// The pictures that stand in the empty worn slots of an equipment screen: each kind's outline, named
// "default_" and the slot's name less "IconAnchor", laid over the slot just under the window's top child, and
// taken away once the slot holds an item.
class DefaultEquipImages {
public:
    using Slots = std::map<std::int32_t, std::shared_ptr<ui::IconItemAnchorage>>;
    using Frames = std::function<std::shared_ptr<scene::Texture>(std::string_view name)>;

    // Names the picture of a kind after its slot's name in the layout.
    void nameKind(std::int32_t kind, std::string_view slotName);
    // Places the picture of each empty slot (a frame no wider than `minWidth` is none) and takes away those of
    // the slots that hold an item; `onEmpty` hears each empty slot.
    void refresh(scene::DisplayObjectContainer& window, const Slots& slots, const Frames& frame, double minWidth,
                 const std::function<void()>& onEmpty = {});
    scene::DisplayObject* image(std::int32_t kind) const;
    void clear();

private:
    std::map<std::int32_t, std::string> m_names;
    std::map<std::int32_t, std::shared_ptr<scene::Image>> m_images;
};

} // namespace kv::items

/*
 * Keeps a map from kind to placed picture in step with the slots: refresh adds a picture for an
 * empty slot, drops it once the slot has an icon, and leaves one already placed as it is. nameKind
 * has to run for a kind before refresh, which looks up the frame by the stored name. clear takes
 * the pictures off the window but keeps the names, so a later refresh can place them again.
 */
#include "items/equip/DefaultEquipImages.h"

#include "scene/display/DisplayObjectContainer.h"
#include "scene/display/Image.h"
#include "scene/textures/Texture.h"
#include "ui/icon/IconItemAnchorage.h"

namespace kv::items {

void DefaultEquipImages::nameKind(std::int32_t kind, std::string_view slotName)
{
    constexpr std::string_view suffix = "IconAnchor";
    // "headIconAnchor" would be stored as "head"; a name without the suffix is stored whole.
    m_names[kind] =
        std::string(slotName.ends_with(suffix) ? slotName.substr(0, slotName.size() - suffix.size()) : slotName);
}

void DefaultEquipImages::refresh(scene::DisplayObjectContainer& window, const Slots& slots, const Frames& frame,
                                 double minWidth, const std::function<void()>& onEmpty)
{
    for (const auto& [kind, slot] : slots) {
        const auto placed = m_images.find(kind);
        if (slot->uiIcon()) {
            if (placed != m_images.end()) {
                placed->second->removeFromParent(true);
                m_images.erase(placed);
            }
            continue;
        }
        if (onEmpty)
            onEmpty();
        if (placed != m_images.end())
            continue;
        const std::string& name = m_names[kind];
        auto texture = frame(name);
        if (!texture || texture->width() <= minWidth)
            continue;
        auto image = std::make_shared<scene::Image>(texture);
        image->setName("default_" + name);
        image->setX(slot->x());
        image->setY(slot->y());
        image->setTouchable(false);
        window.addChild(image);
        // The picture was appended last: with 5 children it moves from index 4 to 3, below the
        // former top child.
        if (window.numChildren() > 1)
            window.setChildIndex(image.get(), window.numChildren() - 2);
        m_images[kind] = image;
    }
}

scene::DisplayObject* DefaultEquipImages::image(std::int32_t kind) const
{
    const auto found = m_images.find(kind);
    return found == m_images.end() ? nullptr : found->second.get();
}

void DefaultEquipImages::clear()
{
    for (auto& [kind, image] : m_images)
        image->removeFromParent(true);
    m_images.clear();
}

} // namespace kv::items

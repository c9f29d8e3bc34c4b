/*
 * Builds the small display parts of a world-map row, turning layout placeholders into pictures or
 * buttons and adding effects whose handles the caller keeps and later gives to disposeBarEffect.
 */
#include "world/MapBarParts.h"

#include "scene/display/DisplayObjectContainer.h"
#include "scene/display/Image.h"
#include "ui/KvUIManager.h"
#include "ui/controls/KvImageButton.h"
#include "ui/kit/WindowKit.h"
#include "ui/layout/LayoutChild.h"
#include "world/WorldMapAtlas.h"

namespace kv::world {

std::shared_ptr<scene::DisplayObject> mapBarPicture(const ui::LayoutChild& child)
{
    if (child.childKind != ui::ChildKind::Placeholder)
        return nullptr;
    if (child.base == ui::LayoutBase::Image)
        return ui::WindowKit::childImage(WORLD_MAP_UI_RES, child);
    if (child.base == ui::LayoutBase::ImageButton)
        return ui::WindowKit::childImageButton(WORLD_MAP_UI_RES, child);
    // Null is the answer for other bases too, so callers must check the result.
    return nullptr;
}

std::shared_ptr<scene::DisplayObject> showBarFinger(scene::DisplayObjectContainer& bar, std::string_view effectCode,
                                                    std::int32_t x, std::int32_t y, double scale)
{
    auto finger = ui::KvUIManager::showUIEffect(effectCode, x, y, nullptr, -1, {}, &bar);
    if (finger) {
        finger->setScaleX(scale);
        finger->setScaleY(scale);
        finger->setTouchable(false);
    }
    return finger;
}

void disposeBarEffect(std::shared_ptr<scene::DisplayObject>& effect)
{
    if (effect)
        effect->removeFromParent(true);
    // The caller's own pointer is cleared, so a second call does nothing.
    effect.reset();
}

} // namespace kv::world

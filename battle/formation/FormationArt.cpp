/*
 * Makes display objects from a single atlas and adjusts them afterwards. A layout child goes
 * through convert(), which picks the kind of object and fetches its frames through texture() or
 * image(); setFrame() and turn() then change an existing object and ignore a null one.
 */
#include "battle/formation/FormationArt.h"

#include <cmath>

#include "scene/display/Image.h"
#include "scene/display/Sprite.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/controls/KvImageButton.h"
#include "ui/kit/WindowKit.h"
#include "ui/layout/LayoutChild.h"
#include "ui/layout/Placeholders.h"
#include "ui/texture/UITextureCache.h"

namespace kv::battle {

std::shared_ptr<scene::Texture> FormationArt::texture(std::string_view frame, double textureScale)
{
    return ui::UITextureCache::getSubUITextureByRes(UI_RES, frame, false, textureScale);
}

std::shared_ptr<scene::Image> FormationArt::image(std::string_view frame)
{
    return ui::WindowKit::image(UI_RES, frame);
}

void FormationArt::setFrame(scene::Image* image, std::string_view frame)
{
    if (!image)
        return;
    // A frame that isn't found leaves the image with its current texture and size.
    if (auto found = texture(frame)) {
        // Read before the texture changes, because readjustSize() overwrites both. An image laid
        // out at 60x40 that gets an 80x80 frame ends at 60x40 again.
        const double w = image->width();
        const double h = image->height();
        image->setTexture(found);
        image->readjustSize();
        // Keep the size the layout gave, so a frame drawn at another size still fills its place.
        if (w > 0 && h > 0) {
            image->setWidth(w);
            image->setHeight(h);
        }
    }
}

ui::KvUIBase::DisplayObjectPtr FormationArt::convert(const ui::LayoutChild& child, double buttonScale)
{
    if (auto common = ui::CommonComponentManager::getCommonCompenent(child))
        return common;
    if (child.childKind == ui::ChildKind::LocationPoint)
        return std::make_shared<scene::Sprite>();
    if (child.childKind != ui::ChildKind::Placeholder)
        return nullptr;
    switch (child.base) {
    case ui::LayoutBase::Image: {
        auto made = image(ui::KvUIImageBase::of(child).imageName.value_or(""));
        if (child.width > 0 && child.height > 0) {
            made->setWidth(child.width);
            made->setHeight(child.height);
        }
        return made;
    }
    case ui::LayoutBase::ImageButton: {
        const std::string type = ui::KvUIImageButtonBase::of(child).imageType.value_or("");
        auto up = texture(type, buttonScale);
        auto down = texture(type + "_down", buttonScale);
        // The up frame is required, while a missing "_down" frame only means the button looks the
        // same when pressed.
        if (!up)
            return nullptr;
        return std::make_shared<ui::KvImageButton>(up, down ? down : up);
    }
    case ui::LayoutBase::IconAnchorage:
        return std::make_shared<scene::Sprite>();
    default:
        return nullptr;
    }
}

// Moving the pivot alone would shift the art, so the position moves by the same amount: a 41x20
// object at (100, 50) gets pivot (20, 10) and position (120, 60). Call it once per object, since a
// second call adds the half size again.
void FormationArt::turn(scene::DisplayObject* object, double radians)
{
    if (!object)
        return;
    const double px = static_cast<double>(static_cast<std::int32_t>(object->width()) >> 1);
    const double py = static_cast<double>(static_cast<std::int32_t>(object->height()) >> 1);
    object->setPivotX(px);
    object->setPivotY(py);
    object->setX(object->x() + px);
    object->setY(object->y() + py);
    object->setRotation(radians);
}

} // namespace kv::battle

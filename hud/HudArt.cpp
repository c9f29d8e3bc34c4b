/*
 * Turns atlas frames into buttons and images, with plain coloured quads standing in for frames
 * that are not found. Each method asks for the texture first, and only on failure goes through
 * warnOnce and flat. Callers therefore get a usable object either way and need no null check.
 */
#include "hud/HudArt.h"

#include <algorithm>
#include <string>

#include "hud/HudServices.h"
#include "platform/Log.h"
#include "scene/display/Quad.h"
#include "ui/controls/KvImageButton.h"
#include "ui/layout/Placeholders.h"
#include "ui/texture/CommonAtlas.h"
#include "ui/texture/UITextureCache.h"

namespace kv::hud {

namespace {

constexpr std::uint32_t kButtonColor = 0x6B4A2B;
constexpr std::uint32_t kButtonDownColor = 0x4A331D;
constexpr std::int32_t kPressedShift = 2;

// The atlas and the frame together form the key, so the same frame missing from two atlases is
// logged twice, once for each.
void warnOnce(std::string_view atlas, std::string_view frame)
{
    // Once a run; without one (a lone test) each time.
    HudServices* run = HudServices::current();
    if (!run || run->firstMissingArt(std::string(atlas) + "#" + std::string(frame)))
        platform::logWarning("hud: no picture \"" + std::string(frame) + "\" in " + std::string(atlas) +
                             "; drawing it plain");
}

std::shared_ptr<scene::Quad> flat(double width, double height, std::uint32_t color)
{
    // A layout width or height of 0 or less becomes 1, so a quad never has an empty or negative
    // size.
    return std::make_shared<scene::Quad>(std::max(1.0, width), std::max(1.0, height), color);
}

} // namespace

std::shared_ptr<ui::KvButton> HudArt::imageButton(std::string_view atlas, const ui::LayoutChild& child,
                                                  double textureScale)
{
    const std::string frame = ui::KvUIImageButtonBase::of(child).imageType.value_or("");
    auto up = ui::UITextureCache::getSubUITextureByRes(atlas, frame, false, textureScale);
    if (up) {
        auto down = ui::UITextureCache::getSubUITextureByRes(atlas, frame + "_down", false, textureScale);
        // A missing pressed frame is not logged; the button just looks the same when held down.
        return std::make_shared<ui::KvImageButton>(up, down ? down : up);
    }
    warnOnce(atlas, frame);
    auto button = std::make_shared<ui::KvButton>();
    button->setDefaultSkin(flat(child.width, child.height, kButtonColor));
    auto pressed = flat(child.width, child.height, kButtonDownColor);
    // The pivot is subtracted from the position, so -2 draws the darker quad 2 units right and
    // down, which makes the press visible without a picture.
    pressed->setPivotX(-kPressedShift);
    pressed->setPivotY(-kPressedShift);
    button->setDownSkin(pressed);
    // Uses the same lower limit of 1 as the quads, so the button's size agrees with its skins.
    button->setWidth(std::max(1.0, child.width));
    button->setHeight(std::max(1.0, child.height));
    return button;
}

std::shared_ptr<scene::DisplayObject> HudArt::image(std::string_view atlas, std::string_view frame, double width,
                                                    double height, std::uint32_t color, double textureScale)
{
    if (auto texture = ui::UITextureCache::getSubUITextureByRes(atlas, frame, false, textureScale))
        return std::make_shared<scene::Image>(texture);
    warnOnce(atlas, frame);
    return flat(width, height, color);
}

std::shared_ptr<scene::DisplayObject> HudArt::redPoint()
{
    if (auto image = ui::CommonAtlas::getCommonImage("redPoint", false, 1))
        return image;
    warnOnce("common", "redPoint");
    return flat(16, 16, 0xE02020);
}

} // namespace kv::hud

/*
 * Builds pictures for the login windows from textures looked up at call time, and swaps in flat
 * coloured quads when a lookup gives nothing. The kind of object is settled at creation, and
 * reskin later tells the two kinds apart by cast. One colour table serves panel and reskin, so a
 * quad keeps matching its skin name.
 */
#include "game/login/LoginSkin.h"

#include <algorithm>

#include "kit/Scale9Image.h"
#include "scene/display/Image.h"
#include "scene/display/Quad.h"
#include "ui/KvUIManager.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/controls/KvButton.h"
#include "ui/texture/UITextureCache.h"

namespace kv::game {

namespace {

std::shared_ptr<scene::Quad> flat(double width, double height, std::uint32_t color, double alpha)
{
    // A quad needs an area; an empty placeholder still gets one that draws nothing visible.
    auto quad = std::make_shared<scene::Quad>(std::max(width, 1.0), std::max(height, 1.0), color, true);
    quad->setAlpha(alpha);
    return quad;
}

} // namespace

std::shared_ptr<scene::DisplayObject> LoginSkin::image(std::string_view uiRes, std::string_view frame, double width,
                                                       double height, std::uint32_t fallbackColor, double fallbackAlpha)
{
    // An empty frame name skips the lookup and goes straight to the quad, which lets a caller ask
    // for a plain colour.
    if (auto texture = frame.empty() ? nullptr : ui::UITextureCache::getSubUITextureByRes(uiRes, frame)) {
        auto picture = std::make_shared<scene::Image>(texture);
        // A width or height of zero or less leaves the texture's own size on that axis.
        if (width > 0)
            picture->setWidth(width);
        if (height > 0)
            picture->setHeight(height);
        return picture;
    }
    return flat(width, height, fallbackColor, fallbackAlpha);
}

std::shared_ptr<scene::DisplayObject> LoginSkin::panel(std::string_view skin, double width, double height)
{
    if (auto textures = ui::CommonComponentManager::getScale9Textures(skin)) {
        auto picture = std::make_shared<kit::Scale9Image>(textures, 1);
        picture->setWidth(width);
        picture->setHeight(height);
        return picture;
    }
    return flat(width, height, fallbackColor(skin), 1);
}

void LoginSkin::reskin(scene::DisplayObject* panel, std::string_view skin)
{
    // A null panel fails both casts and is left alone. A quad stays a quad here and changes
    // colour, even if the skin's textures can be found by now.
    if (auto* picture = dynamic_cast<kit::Scale9Image*>(panel)) {
        // Without textures for the new skin the panel keeps its present ones.
        if (auto textures = ui::CommonComponentManager::getScale9Textures(skin))
            picture->setTextures(textures);
    } else if (auto* quad = dynamic_cast<scene::Quad*>(panel)) {
        quad->setColor(fallbackColor(skin));
    }
}

void LoginSkin::plainButton(ui::KvButton* button, std::uint32_t color)
{
    // An existing default skin ends the call, so the label format below is left alone too.
    if (!button || button->defaultSkin())
        return;
    button->setDefaultSkin(flat(button->width(), button->height(), color, 1));
    // The mask keeps two bits of each channel, so no channel gets brighter: 0x9A7432 becomes
    // 0x802020.
    button->setDownSkin(flat(button->width(), button->height(), color & 0xA0A0A0, 1));
    if (!button->defaultLabelProperties().textFormat) {
        platform::TextFormat format;
        if (!ui::KvUIBase::defaultFontName().empty())
            format.font = ui::KvUIBase::defaultFontName();
        format.size = 24;
        format.color = 0xFFFFFF;
        format.bold = true;
        format.align = platform::TextAlign::Center;
        button->defaultLabelProperties().textFormat = format;
    }
}

std::uint32_t LoginSkin::fallbackColor(std::string_view skin)
{
    struct Row {
        std::string_view skin;
        std::uint32_t color;
    };
    // Dark wood panels, a lighter frame for the highlighted row.
    static constexpr Row rows[] = {
        {"9s_0", 0x3B2A1B}, {"9s_1", 0x24180F}, {"9s_2", 0x9A7432}, {"9s_3", 0x4C3826}, {"9s_numBg", 0x1B120C},
    };
    for (const Row& row : rows)
        if (row.skin == skin)
            return row.color;
    // Skin names outside the table get a neutral dark grey.
    return 0x303030;
}

} // namespace kv::game

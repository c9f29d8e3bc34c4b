/*
 * Builds the button's children from its layout, lays a background image beneath them and swaps
 * that image's frame with the selected state.
 */
#include "items/equip/DetailAttrButtonUI.h"

#include "scene/display/Image.h"
#include "scene/textures/Texture.h"
#include "ui/KvUIBase.h"
#include "ui/kit/WindowKit.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/texture/UITextureCache.h"

namespace kv::items {

namespace {
constexpr std::string_view ATLAS = "ui/equipBag/equipBag.atf";
}

DetailAttrButtonUI::DetailAttrButtonUI()
{
    if (auto layout = ui::LayoutLibrary::find(LAYOUT))
        ui::KvUIBase::parseUISprite(layout.get(), *this, nullptr);
    m_background = std::make_shared<scene::Image>(ui::UITextureCache::emptyTexture());
    addChildAt(m_background, 0);
    // Runs last because it writes to m_background, which must exist by then.
    setSelected(false);
}

void DetailAttrButtonUI::setSelected(bool value)
{
    m_selected = value;
    m_frameName = value ? "detail_down" : "detail";
    m_background->setTexture(ui::WindowKit::frame(ATLAS, m_frameName));
    m_background->readjustSize();
    // Taken after the new frame is set and measured, since the pivot is half the background's
    // size.
    setPivotX(m_background->width() / 2);
    setPivotY(m_background->height() / 2);
}

} // namespace kv::items

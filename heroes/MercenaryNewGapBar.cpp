/*
 * Builds the separator from its layout: named children are bound to the members, image
 * placeholders get textures from the atlas the hero rows use, and then the caption is set and the
 * left line mirrored. Flattening comes last so that it takes in the finished text and lines.
 */
#include "heroes/MercenaryNewGapBar.h"

#include "heroes/MercenaryNewBar.h"
#include "scene/display/Image.h"
#include "ui/KvUIBase.h"
#include "ui/controls/KvTextField.h"
#include "ui/layout/LayoutChild.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/layout/Placeholders.h"
#include "ui/text/DiversityManager.h"
#include "ui/texture/UITextureCache.h"

namespace kv::heroes {

std::shared_ptr<MercenaryNewGapBar> MercenaryNewGapBar::create()
{
    auto bar = std::make_shared<MercenaryNewGapBar>();
    bar->build();
    return bar;
}

MercenaryNewGapBar::MercenaryNewGapBar()
{
    m_members.add("textNoCall", m_textNoCall);
    m_members.add("lineGapLeft", m_lineGapLeft);
    m_members.add("lineGapRight", m_lineGapRight);
}

void MercenaryNewGapBar::build()
{
    const auto layout = ui::LayoutLibrary::get(LAYOUT);
    ui::KvUIBase::parseUISprite(layout.get(), *this, &m_members, [](const ui::LayoutChild& child) {
        std::shared_ptr<scene::DisplayObject> made;
        if (child.childKind == ui::ChildKind::Placeholder && child.base == ui::LayoutBase::Image) {
            auto texture = ui::UITextureCache::getSubUITextureByRes(
                MercenaryNewBar::UI_RES, ui::KvUIImageBase::of(child).imageName.value_or(""));
            made = std::make_shared<scene::Image>(texture ? texture : ui::UITextureCache::emptyTexture());
        }
        return made;
    });
    if (m_textNoCall)
        m_textNoCall->setText(ui::DiversityManager::getString("MercenaryUI", "noCall"));
    if (m_lineGapLeft) {
        // Mirroring about a pivot at the full width keeps the line in place: at width 200, local 0
        // lands on x + 200 and local 200 on x. The frame's width is preferred, as a trimmed
        // texture may itself be narrower.
        const auto& texture = m_lineGapLeft->texture();
        const scene::Rectangle* frame = texture ? texture->frame() : nullptr;
        const double width = frame ? frame->width : texture ? texture->width() : 0;
        m_lineGapLeft->setPivotX(width);
        m_lineGapLeft->setScaleX(-1);
    }
    flatten();
}

} // namespace kv::heroes

/*
 * Builds a text bubble over an optional skin and places it beside a touch point. The text has to
 * be set before the position, because setXY works from the bounds that setHTMLContent measured;
 * without them it counts the text as 0 x 0.
 */
#include "ui/tips/TouchTipsUI.h"

#include "engine/basic/KvEng.h"
#include "kit/Scale9Image.h"
#include "ui/KvUIManager.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/controls/KvSTLTextField.h"
#include "ui/font/GameFontManager.h"

namespace kv::ui {

bool TouchTipsUI::touchTipIsShow()
{
    const auto* tips = dynamic_cast<const TouchTipsUI*>(KvUIManager::getRegedUIInstance(REG_UI_NAME).get());
    return tips && tips->thisUiIsShow();
}

TouchTipsUI::TouchTipsUI() = default;

void TouchTipsUI::onConstructed()
{
    // Without the skin m_bg stays null and the bubble is text alone. The pivot of 25 moves the box
    // left and up, so text at the origin keeps its margin, and adding the box first keeps it
    // behind the text.
    if (auto textures = CommonComponentManager::getScale9Textures("touchTipsBox")) {
        m_bg = std::make_shared<kit::Scale9Image>(textures, 1);
        m_bg->setPivotX(textPadding);
        m_bg->setPivotY(textPadding);
        addChild(m_bg);
    }
    m_contentHTML =
        std::make_shared<KvSTLTextField>(512, 512, "", true, GameFontManager::NORMAL_FONT_NAME, 26, 0x773235, false);
    m_contentHTML->setHAlign("left");
    m_contentHTML->setVAlign("top");
    addChild(m_contentHTML);
    setTouchable(false);
}

void TouchTipsUI::setHTMLContent(std::string_view html)
{
    m_contentHTML->setText(html);
    m_textBounds = m_contentHTML->textBounds();
    if (m_bg) {
        // Text of 200 x 40 gets a box of 250 x 90.
        m_bg->setWidth(m_textBounds->width + 2 * textPadding);
        m_bg->setHeight(m_textBounds->height + 2 * textPadding);
    }
}

scene::Point TouchTipsUI::bubbleOrigin(std::int32_t px, std::int32_t py, double w, double h)
{
    const auto& eng = engine::KvEng::instance();
    // A touch exactly on the middle line opens right or down. For a touch at x = 600 in the right
    // half and text 200 wide, x becomes 600 - 300 - 50 = 250: the text ends at 450 and the box at
    // 475, clear of the finger.
    return scene::Point{px > eng.sceneWidth() / 2.0 ? px - (w + 4 * textPadding) - 50 : px + 50,
                        py > eng.sceneHeight() / 2.0 ? py - (h + 4 * textPadding) - 20 : py + 50};
}

void TouchTipsUI::setXY(std::int32_t px, std::int32_t py)
{
    const scene::Point at =
        bubbleOrigin(px, py, m_textBounds ? m_textBounds->width : 0, m_textBounds ? m_textBounds->height : 0);
    setX(at.x);
    setY(at.y);
}

} // namespace kv::ui

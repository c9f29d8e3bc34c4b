/*
 * Shows a help text in a scrolling field and closes on the back button. Layout parsing gathers the
 * backgrounds into one sprite, onConstructed() bakes that sprite and makes the text field, and
 * setinfo() then fills the field, so setinfo() must not run before construction has finished.
 */
#include "heroes/trials/MercenaryCopyAskUI.h"

#include "base/StringUtil.h"
#include "scene/display/Sprite.h"
#include "ui/KvUIManager.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvTextField.h"
#include "ui/font/GameFontManager.h"
#include "ui/layout/LayoutChild.h"
#include "ui/widgets/KvScorllTxt.h"

namespace kv::heroes {

MercenaryCopyAskUI::MercenaryCopyAskUI()
    : KvUIBase(LAYOUT)
{
    member("backButton", m_backButton);
    member("txtTitle", m_txtTitle);
    member("txtRemarkSprite", m_txtRemarkSprite);
}

MercenaryCopyAskUI::~MercenaryCopyAskUI() = default;

ui::KvUIBase::DisplayObjectPtr MercenaryCopyAskUI::getOtherComponent(const ui::LayoutChild& child)
{
    if (child.childKind == ui::ChildKind::LocationPoint)
        return std::make_shared<scene::Sprite>();
    return ui::CommonComponentManager::getCommonCompenent(child);
}

void MercenaryCopyAskUI::onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object)
{
    if (object && child.name.find("bg_") != std::string::npos)
        m_flattenSprite->addChild(object);
}

void MercenaryCopyAskUI::onConstructed()
{
    addChildAt(m_flattenSprite, 0);
    m_flattenSprite->flatten();
    m_flattenSprite->setTouchable(false);
    // Made even when the layout has no holder for it, because setinfo() writes to it without a
    // null check.
    m_txtRemark = std::make_shared<ui::KvScorllTxt>("", 990, 650, true, ui::GameFontManager::NORMAL_FONT_NAME, 26,
                                                    0xFAE5B0, false, 60);
    if (m_txtRemarkSprite)
        m_txtRemarkSprite->addChildAt(m_txtRemark, 0);
}

void MercenaryCopyAskUI::setinfo(const std::string& info, const std::string& title)
{
    // Kept unescaped: infoRemark() gives back the text as it came, while the field gets the
    // escaped form.
    m_infoRemark = info;
    // The rules come from the served table: escaped before they enter the markup.
    m_txtRemark->setText(base::StringUtil::htmlRender(info));
    if (!title.empty() && m_txtTitle)
        m_txtTitle->setText(title);
}

void MercenaryCopyAskUI::onShowUI()
{
    KvUIBase::onShowUI();
    if (m_backButton)
        m_backTap = m_backButton->subscribe(scene::Event::TRIGGERED, [this](scene::Event&) {
            // Dropped before closing, so a second tap can't ask for the same window to close
            // again.
            m_backTap = {};
            ui::KvUIManager::closeUI(REG_UI_NAME);
        });
}

void MercenaryCopyAskUI::onCloseUI()
{
    KvUIBase::onCloseUI();
    m_backTap = {};
}

} // namespace kv::heroes

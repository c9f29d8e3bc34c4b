/*
 * Two layout-driven windows are set up here in the same steps. The constructors tie layout child
 * names to fields, onParseUIComponent gathers background pieces in m_flateenSprite as the children
 * arrive, and onConstructed fills in the language-pack texts, flattens that sprite and puts it at
 * index 0, beneath the other children.
 */
#include "game/player/ui/SettingPages.h"

#include <string>

#include "scene_events/Event.h"
#include "ui/KvUIManager.h"
#include "ui/box/BoxSupport.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvImageButton.h"
#include "ui/controls/KvTextField.h"
#include "ui/kit/WindowKit.h"
#include "ui/layout/Placeholders.h"
#include "ui/text/DiversityManager.h"
#include "ui/texture/UITextureCache.h"

namespace kv::game {

SelectSettingUI::SelectSettingUI()
    : KvUIBase(LAYOUT)
    , m_flateenSprite(std::make_shared<scene::Sprite>())
{
    // Layout names count from 1 and the arrays from 0: index 0 is txt_1 with imgBtn_1, index 6 is
    // txt_7 with imgBtn_7.
    for (std::size_t i = 0; i < m_txt.size(); ++i) {
        member("txt_" + std::to_string(i + 1), m_txt[i]);
        member("imgBtn_" + std::to_string(i + 1), m_imgBtn[i]);
    }
}

ui::KvUIBase::DisplayObjectPtr SelectSettingUI::getOtherComponent(const ui::LayoutChild& child)
{
    if (child.base != ui::LayoutBase::ImageButton)
        return nullptr;
    // Without its picture the switch still works, drawn blank.
    return ui::WindowKit::childImageButton(UI_RES, child);
}

void SelectSettingUI::onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object)
{
    // The match is anywhere in the name, so labels such as txt_3 join the backgrounds in the
    // flattened sprite. That is why onConstructed sets their text before it flattens.
    if (object && (child.name.find("bg") != std::string::npos || child.name.find("txt") != std::string::npos))
        m_flateenSprite->addChild(object);
    KvUIBase::onParseUIComponent(child, object);
}

void SelectSettingUI::onConstructed()
{
    for (std::size_t i = 0; i < m_imgBtn.size(); ++i) {
        if (m_imgBtn[i]) {
            // A switch that is on shows the same skin as one held down.
            m_imgBtn[i]->setDefaultSelectedSkin(m_imgBtn[i]->downSkin());
            ui::KvButton* button = m_imgBtn[i].get();
            m_listen.push_back(m_imgBtn[i]->subscribe(
                scene::Event::TRIGGERED, [button](scene::Event&) { button->setIsSelected(!button->isSelected()); }));
        }
        if (m_txt[i])
            m_txt[i]->setText(ui::DiversityManager::getString("playerSetting", "txt_" + std::to_string(i + 1)));
    }
    // Runs after the loop, once each label found in the layout has its text.
    ui::BoxSupport::flattenBackground(*m_flateenSprite);
    addChildAt(m_flateenSprite, 0);
}

CustomerServiceUI::CustomerServiceUI()
    : KvUIBase(LAYOUT)
    , m_flateenSprite(std::make_shared<scene::Sprite>())
{
    member("txtTital", m_txtTital);
    member("txtDetil", m_txtDetil);
    member("btnOK", m_btnOK);
}

void CustomerServiceUI::onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object)
{
    // Background pieces are picked by their layout kind here, not by name as in SelectSettingUI.
    if (object && (child.base == ui::LayoutBase::Scale9Image || child.base == ui::LayoutBase::Scale3Image))
        m_flateenSprite->addChild(object);
}

void CustomerServiceUI::onConstructed()
{
    if (m_txtTital)
        m_txtTital->setText(ui::DiversityManager::getString("playerSetting", "customer"));
    if (m_txtDetil)
        m_txtDetil->setText(ui::DiversityManager::getString("playerSetting", "detilTxt"));
    ui::BoxSupport::flattenBackground(*m_flateenSprite);
    addChildAt(m_flateenSprite, 0);
}

void CustomerServiceUI::onShowUI()
{
    // The button is listened to from show to close; showing the window again subscribes anew.
    KvUIBase::onShowUI();
    if (m_btnOK)
        m_ok =
            m_btnOK->subscribe(scene::Event::TRIGGERED, [](scene::Event&) { ui::KvUIManager::closeUI(REG_UI_NAME); });
}

void CustomerServiceUI::onCloseUI()
{
    m_ok = {};
    KvUIBase::onCloseUI();
}

} // namespace kv::game

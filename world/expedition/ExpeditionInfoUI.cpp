/*
 * Shows the opponent of the next floor and starts the fight against it. setInfo looks up the floor
 * after the last beaten one in the model, then fills the labels, the portrait and a row of hero
 * bars with their remaining HP. onFight sends the same floor index to the formation screen
 * together with the player's own carried HP. Labels and portrait sit in a flattened sprite that
 * setInfo opens and closes around its changes, while the button and the hero row stay outside it.
 */
#include "world/expedition/ExpeditionInfoUI.h"

#include "base/JSONUtil.h"
#include "game/player/ui/HeadManager.h"
#include "net/messages/map/expedition.h"
#include "scene/display/Image.h"
#include "scene/display/Sprite.h"
#include "scene/text/TextField.h"
#include "scene/touch/TouchEvent.h"
#include "scene_events/Event.h"
#include "ui/KvUIManager.h"
#include "ui/controls/KvImageButton.h"
#include "ui/font/GameFontManager.h"
#include "ui/kit/AtlasChild.h"
#include "ui/kit/WindowKit.h"
#include "ui/layout/LayoutChild.h"
#include "ui/text/DiversityManager.h"
#include "world/expedition/ExpeditionAtlas.h"
#include "world/expedition/ExpeditionEnvironment.h"
#include "world/expedition/ExpeditionManager.h"
#include "world/expedition/MerHeaderBar.h"

namespace kv::world {

using namespace net::messages;

ExpeditionInfoUI::ExpeditionInfoUI(ExpeditionManager& model, ExpeditionEnvironment& environment)
    : ExpeditionPopUp(LAYOUT, model)
    , m_environment(environment)
{
    member("bg", m_bg);
    member("textLv", m_textLv);
    member("textName", m_textName);
    member("bg_textFight", m_bgTextFight);
    member("textFight_num", m_textFightNum);
    member("btn_fight", m_btnFight);
    member("PointMerHeader", m_pointMerHeader);
    member("pointHead", m_pointHead);
}

// Image buttons are built from the expedition atlas; every other kind is left to the base class.
ui::KvUIBase::DisplayObjectPtr ExpeditionInfoUI::getOtherComponent(const ui::LayoutChild& child)
{
    if (child.base == ui::LayoutBase::ImageButton)
        return ui::WindowKit::childImageButton(EXPEDITION_UI_RES, child);
    return ExpeditionPopUp::getOtherComponent(child);
}

void ExpeditionInfoUI::onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object)
{
    // The fight button and the hero row stay live; the rest is drawn from one cache.
    if (object && child.name != "btn_fight" && child.name != "PointMerHeader")
        m_flateenSprite->addChild(object);
}

void ExpeditionInfoUI::onConstructed()
{
    // The subscription is stored in the window, which ties the handler's captured pointer to the
    // window's own lifetime.
    if (m_btnFight)
        m_taps.push_back(m_btnFight->subscribe(scene::Event::TRIGGERED, [this](scene::Event&) { onFight(); }));
    if (m_bg)
        m_bg->setAlpha(0.75);
    if (m_bgTextFight) {
        m_bgTextFight->setFontName(ui::GameFontManager::resolveFontName(ui::GameFontManager::UI_FONT_NAME));
        m_bgTextFight->setText(ui::DiversityManager::getString("MercenaryUI", "txtScoreTips") + ":");
    }
    if (m_textFightNum)
        m_textFightNum->setFontName(
            ui::GameFontManager::resolveFontName(ui::GameFontManager::NORMAL_DAMAGE_NUMBER_FONT));
    m_flateenSprite->setTouchable(false);
    m_flateenSprite->flatten();
    // Index 0 places the cached picture behind the button and the hero row.
    addChildAt(m_flateenSprite, 0);
}

// Finds a label by its display name; null when the layout lacks it or the name is not one of these
// four.
scene::TextField* ExpeditionInfoUI::text(std::string_view name) const
{
    for (const auto* field : {&m_textLv, &m_textName, &m_bgTextFight, &m_textFightNum})
        if (*field && (*field)->name() == name)
            return field->get();
    return nullptr;
}

void ExpeditionInfoUI::setBackFunc(std::function<void()> func)
{
    if (!m_backFunc)
        m_backFunc = std::move(func);
}

// Reacts only when a touch on the mask ends, so pressing or dragging does not close the window.
// The window closes before the back function runs, and that function may be unset.
void ExpeditionInfoUI::onClickMask(scene::TouchEvent& event)
{
    if (!event.getTouch(popUpBG(), scene::TouchPhase::ENDED))
        return;
    ui::KvUIManager::closeUI(std::static_pointer_cast<KvUIBase>(shared_from_this()));
    if (m_backFunc)
        m_backFunc();
}

// Removes the portrait and the hero bars, so that a second setInfo does not add to the first.
void ExpeditionInfoUI::clearPoint()
{
    for (scene::Sprite* point : {m_pointHead.get(), m_pointMerHeader.get()})
        if (point)
            point->removeChildren(0, -1, true);
}

// With no opponent known for that floor, the method returns before clearing, and the window keeps
// what it showed. With 4 floors beaten it looks up index 5.
void ExpeditionInfoUI::setInfo()
{
    // The floor the fight asks for: the one after the last beaten.
    const auto info = m_model.gargetInfoByIndex(m_model.passMaxIndex() + 1);
    if (!info)
        return;
    clearPoint();
    m_flateenSprite->unflatten();
    if (m_textLv)
        m_textLv->setText(std::to_string(info->level));
    if (m_textName)
        m_textName->setText(info->name);
    if (m_textFightNum)
        m_textFightNum->setText(std::to_string(info->score));
    if (m_pointHead)
        if (auto head = game::HeadManager::showHeadDisplay(static_cast<std::int32_t>(info->headIndex))) {
            head->setScaleX(0.6);
            head->setScaleY(0.6);
            m_pointHead->addChild(head);
        }
    if (m_pointMerHeader) {
        const ExpeditionManager::HpMap* hp = m_model.targetHpInfos();
        for (const auto& [key, hero] : info->mercInfo) {
            // The limit counts bars already made, so a null hero does not use up one of the six
            // places.
            if (m_pointMerHeader->numChildren() >= static_cast<std::int32_t>(MAX_BARS))
                break;
            if (!hero)
                continue;
            // A hero without an entry in the HP table, or with no table received yet, gets the
            // value 1.
            double value = 1;
            if (hp)
                if (const auto found = hp->find(base::JSONUtil::parseIntValue(key)); found != hp->end())
                    value = found->second;
            auto bar = std::make_shared<MerHeaderBar>(hero, value);
            bar->setName("merHeader" + std::to_string(m_pointMerHeader->numChildren()));
            bar->setScaleX(0.8);
            bar->setScaleY(0.8);
            // Each bar starts 20 after the end of the previous one, measured after scaling: bars
            // 80 wide stand at 0, 100 and 200.
            if (m_pointMerHeader->numChildren() > 0) {
                scene::DisplayObject* last = m_pointMerHeader->getChildAt(m_pointMerHeader->numChildren() - 1);
                bar->setX(last->x() + last->width() + 20);
            }
            m_pointMerHeader->addChild(bar);
        }
    }
    m_flateenSprite->flatten();
}

// Closes the window without running the back function, unlike a tap on the mask.
void ExpeditionInfoUI::onFight()
{
    auto request = std::make_shared<ExpeditionChallengeRequest>();
    request->expeMapIndex = static_cast<std::uint32_t>(m_model.passMaxIndex() + 1);
    // Stands in when the model has no HP table yet; it is a named local because startBattle takes
    // the map by reference.
    const ExpeditionManager::HpMap none;
    m_environment.startBattle(std::move(request), m_model.mercHpInfo() ? *m_model.mercHpInfo() : none);
    ui::KvUIManager::closeUI(std::static_pointer_cast<KvUIBase>(shared_from_this()));
}

} // namespace kv::world

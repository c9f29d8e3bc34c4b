/*
 * Builds one day's row from its layout, fills it with the day's award icons and switches it
 * between three looks: fetch button, stamp, or neither. The constructor does all the drawing once
 * and leaves both parts hidden, so the row shows no state until canFetch(), cannotFetch() or
 * fetched() is called. A tap checks the day's condition and sends a request, but leaves the look
 * alone; that changes when the owner calls one of the three again. destroy() takes the button's
 * handlers off and drops the stamp.
 */
#include "events/loginBonus/LoginBonusBarUI.h"

#include "engine/sound/GameSoundManager.h"
#include "events/loginBonus/LoginBonusManager.h"
#include "events/loginBonus/LoginBonusResources.h"
#include "events/vip/VipRules.h"
#include "game/GameContext.h"
#include "game/player/ConditionManager.h"
#include "net/GameClient.h"
#include "net/messages/shop/loginBonus.h"
#include "scene/display/Image.h"
#include "scene_events/Event.h"
#include "ui/KvUIBase.h"
#include "ui/MemberTable.h"
#include "ui/box/MessageManager.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvImageButton.h"
#include "ui/controls/KvTextField.h"
#include "ui/effect/CommonEffect.h"
#include "ui/font/GameFontManager.h"
#include "ui/icon/IconItem.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/icon/ItemIconKinds.h"
#include "ui/kit/WindowKit.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/layout/Placeholders.h"
#include "ui/text/DiversityManager.h"
#include "ui/texture/CommonAtlas.h"

namespace kv::events {

// Awards are read by position while a tap's condition is looked up by "loginDays": day 3 takes its
// icons from loginAwards[2] and its condition from the entry whose loginDays is 3. The two agree
// only while the table lists the days in order from 1.
LoginBonusBarUI::LoginBonusBarUI(std::int32_t days)
    : m_days(days)
{
    setName("day_" + std::to_string(days));
    // Ties the layout's child names to the fields. Without a layout nothing is parsed and the
    // fields stay null, which is why each use below checks its pointer first.
    ui::MemberTable members;
    members.add("btnOK", m_btnOK);
    members.add("text_Num", m_textNum);
    members.add("text_title", m_textTitle);
    members.add("item0", m_item0);
    members.add("item1", m_item1);
    if (ui::LayoutDefPtr layout = ui::LayoutLibrary::find(LAYOUT))
        ui::KvUIBase::parseUISprite(layout.get(), *this, &members, [](const ui::LayoutChild& child) {
            // Only image buttons and icon slots are built here; for other kinds the callback hands
            // back null.
            std::shared_ptr<scene::DisplayObject> made;
            if (child.base == ui::LayoutBase::ImageButton) {
                made = std::static_pointer_cast<scene::DisplayObject>(
                    ui::WindowKit::childImageButton(LOGIN_BONUS_UI_RES, child));
            } else if (child.base == ui::LayoutBase::IconAnchorage) {
                const ui::KvUIIconAnchorageBase params = ui::KvUIIconAnchorageBase::of(child);
                auto slot = ui::IconItemAnchorage::create(ui::KvIconUIBase::SLOT_SIZE, ui::KvIconUIBase::SLOT_SIZE);
                slot->setAutoShowIconBg(params.autoShowIconBg);
                slot->setIconLabelPosition(params.iconLabelPosition.value_or(""));
                slot->setAutoShowIconLabel(params.autoShowIconLabel);
                slot->setAutoShowAnchorageBg(params.autoShowAnchorageBg);
                slot->setLockDrag(params.lockDrag);
                slot->setName(child.name);
                made = slot;
            }
            return made;
        });
    if (m_btnOK) {
        m_btnOK->setLabel(ui::DiversityManager::getString("ArenaUI", "draw"));
        // Every row has its own: the day tells them apart.
        m_btnOK->setName("btnOK_" + std::to_string(days));
    }
    if (m_textNum) {
        m_textNum->setFontName(ui::GameFontManager::NUMBER_FONT3);
        m_textNum->setText(std::to_string(days));
    }
    if (m_textTitle) {
        m_textTitle->setFontName(ui::GameFontManager::UI_FONT_NAME);
        m_textTitle->setText(ui::DiversityManager::getString(LOGIN_BONUS_TEXTS, "text_title"));
    }
    for (const auto& slot : {m_item0, m_item1}) {
        if (!slot)
            continue;
        // Overrides the value the layout gave this slot when it was parsed.
        if (auto anchorage = std::dynamic_pointer_cast<ui::IconItemAnchorage>(slot))
            anchorage->setAutoShowAnchorageBg(true);
        // A slot absent from the layout is skipped, so the list has no null entries and may be
        // shorter than MAX_AWARDS.
        m_itemList.push_back(slot);
    }
    if (m_btnOK)
        m_btnOK->setVisible(false);
    // The day's awards by position in the table, at most two with a known item, in key order.
    const base::JsonValue* awards = base::JSONUtil::getObject(
        LoginBonusManager::getConfig(), {"loginAwards", static_cast<std::int32_t>(days - 1), "doMacro", "receiveItems"},
        nullptr);
    // Counts filled slots, not awards looked at. With codes A, B and C where A has no icon, B goes
    // to slot 0 and C to slot 1. With no slots the bound is 0 and the loop ends at once.
    std::size_t s = 0;
    for (const auto& [code, count] : VipRules::items(awards)) {
        if (s >= std::min(MAX_AWARDS, m_itemList.size()))
            break;
        auto icon = ui::getGameItemIcon(code, nullptr);
        if (!icon)
            continue;
        icon->setItemCount(count);
        m_itemList[s++]->addIcon(icon);
    }
    m_fetchedBg = ui::CommonAtlas::getCommonImage("fetched");
    // Without its picture the stamp is a blank that still tells the row's state.
    if (!m_fetchedBg)
        m_fetchedBg = std::make_shared<scene::Sprite>();
    {
        m_fetchedBg->setVisible(false);
        // The stamp takes no touches, as it lies over the button's place.
        m_fetchedBg->setTouchable(false);
        m_fetchedBg->setScaleX(0.65);
        m_fetchedBg->setScaleY(0.65);
        if (m_btnOK) {
            // Follows the button's place, 8 lower: a button at y 100 puts the stamp at 108.
            m_fetchedBg->setX(m_btnOK->x());
            m_fetchedBg->setY(m_btnOK->y() + 8);
        }
        addChild(m_fetchedBg);
    }
    if (m_btnOK)
        m_btnOK->addEventListener(scene::Event::TRIGGERED, [this](scene::Event&) { onClickGet(); });
}

// Like its two siblings, sets both the button and the stamp, so the states can follow one another
// in any order without a leftover from the last one.
void LoginBonusBarUI::canFetch()
{
    if (m_btnOK)
        m_btnOK->setVisible(true);
    if (m_fetchedBg)
        m_fetchedBg->setVisible(false);
}

void LoginBonusBarUI::cannotFetch()
{
    if (m_btnOK)
        m_btnOK->setVisible(false);
    if (m_fetchedBg)
        m_fetchedBg->setVisible(false);
}

void LoginBonusBarUI::fetched()
{
    if (m_btnOK)
        m_btnOK->setVisible(false);
    if (m_fetchedBg)
        m_fetchedBg->setVisible(true);
}

// A missing button counts as not shown, so callers need no null check.
bool LoginBonusBarUI::buttonShown() const { return m_btnOK && m_btnOK->visible(); }
bool LoginBonusBarUI::stampShown() const { return m_fetchedBg && m_fetchedBg->visible(); }

void LoginBonusBarUI::onClickGet()
{
    engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_CLICK_SOUND_RES);
    // Keeps the cast to unsigned below from wrapping: -1 would be sent as 4294967295.
    if (m_days < 0)
        return;
    const base::JsonValue* condition =
        base::JSONUtil::getObject(LoginBonusManager::getDayCondition(m_days), {"condition"}, nullptr);
    const game::ConditionResult result = game::ConditionManager::checkConditionMap(condition);
    // A failed condition shows its reason to the player and nothing is sent.
    if (!result.result) {
        ui::MessageManager::showLiteMessage(result.failDetail);
        return;
    }
    auto request = std::make_shared<net::messages::LoginBonusGetRequest>();
    request->getDays = static_cast<std::uint32_t>(m_days);
    if (net::GameClient* client = game::GameContext::gameClient())
        client->sendNetComamnd(request);
}

// The tap handler captures a bare this, so it comes off the button before the base class tears the
// row down. Resetting the stamp lets a second call skip that block.
void LoginBonusBarUI::destroy()
{
    if (m_btnOK)
        m_btnOK->removeEventListeners(scene::Event::TRIGGERED);
    if (m_fetchedBg) {
        m_fetchedBg->removeFromParent();
        m_fetchedBg->dispose();
        m_fetchedBg.reset();
    }
    KvListBarBase::destroy();
}

} // namespace kv::events

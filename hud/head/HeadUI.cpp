/*
 * Fills the head panel from the local player's record and keeps it current as server notifications
 * arrive. The constructor names the layout children, the two parse hooks build and sort them, and
 * onConstructed then wires listeners, taps and red points onto the filled fields. Portrait, name,
 * level and badge are written by small refresh methods that the listeners and onShowUI share.
 * onShowUI also places the panel at the visible corner and attaches the top bar, and
 * recoveryToInit makes the next refresh write name and portrait anew.
 */
#include "hud/head/HeadUI.h"

#include "base/JSONUtil.h"
#include "engine/core/JugglerManager.h"
#include "engine/sound/GameSoundManager.h"
#include "game/GameContext.h"
#include "game/player/ConditionManager.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/NumberSetting.h"
#include "game/player/ui/HeadManager.h"
#include "hud/HudArt.h"
#include "hud/HudGates.h"
#include "hud/top/CommonTopSprite.h"
#include "net/messages/login/player.h"
#include "net/messages/records/player.h"
#include "platform/Log.h"
#include "scene/animation/Juggler.h"
#include "scene/display/Image.h"
#include "scene/touch/TouchEvent.h"
#include "scene/touch/TouchPhase.h"
#include "scene_events/Event.h"
#include "ui/KvUIManager.h"
#include "ui/WindowName.h"
#include "ui/box/BoxSupport.h"
#include "ui/box/MessageManager.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvTextField.h"
#include "ui/text/DiversityManager.h"
#include "ui/texture/CommonAtlas.h"

namespace kv::hud {

using namespace net::messages;

HeadUI::HeadUI()
    : KvUIBase(LAYOUT)
    , m_flattenSprite(std::make_shared<scene::Sprite>())
{
    // These strings have to match the child names in the layout. A child the layout lacks leaves
    // its field null, which is why the methods below test their fields before use.
    member("headPoint", m_headPoint);
    member("bg_vipImagePoint", m_vipPoint);
    member("inputName", m_inputName);
    member("inputLevel", m_inputLevel);
    member("btnSign", m_btnSign);
    member("btnCharge", m_btnCharge);
    member("btnActivity", m_btnActivity);
    member("btnNotice", m_btnNotice);
    member("btnFirstActivity", m_btnFirstActivity);
    if (net::GameClient* client = game::GameContext::gameClient())
        client->regNetCommand<PlayerLevelUpNotify, PlayerGoldCheckNotify, PlayerExpCheckNotify, PlayerVipCheckNotify,
                              PlayerAttributeCheckNotify>();
}

HeadUI::~HeadUI() = default;

// Builds the children that need this panel's own handling: image buttons take their art from
// UI_RES, and a location point becomes an empty sprite that can hold content added later. For
// other kinds it returns null.
ui::KvUIBase::DisplayObjectPtr HeadUI::getOtherComponent(const ui::LayoutChild& child)
{
    if (child.base == ui::LayoutBase::ImageButton)
        return HudArt::imageButton(UI_RES, child);
    if (child.childKind == ui::ChildKind::LocationPoint)
        return std::make_shared<scene::Sprite>();
    return nullptr;
}

void HeadUI::onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object)
{
    // Both tests count: bg_vipImagePoint carries the same prefix, so the name alone does not mark
    // a background.
    if (object && child.name.find("bg_") != std::string::npos && child.base == ui::LayoutBase::Scale9Image)
        m_flattenSprite->addChild(object);
    KvUIBase::onParseUIComponent(child, object);
}

// Adds a hidden red point at the button's right edge: a button 80 wide and a point 20 wide give x
// = 60. The point takes no touches, so a tap on it still reaches the button. With no button the
// point is returned all the same, without a parent, so callers may show or hide it freely.
std::shared_ptr<scene::DisplayObject> HeadUI::addRedPoint(const std::shared_ptr<ui::KvButton>& button)
{
    auto point = HudArt::redPoint();
    point->setVisible(false);
    point->setTouchable(false);
    if (button) {
        point->setX(button->width() - point->width());
        button->addChild(point);
    }
    return point;
}

void HeadUI::onConstructed()
{
    // showHead hangs the portrait on this point, so a layout without one gets a point at the
    // panel's own origin.
    if (!m_headPoint) {
        m_headPoint = std::make_shared<scene::Sprite>();
        addChild(m_headPoint);
    }
    // At the front: the player state, registered after the panel and also at the front, still runs first.
    m_listeners.on<PlayerLevelUpNotify>(
        [this](const PlayerLevelUpNotify&) {
            refreshHead();
            engine::GameSoundManager::playEffectSound(LEVEL_UP_SOUND);
        },
        0);
    m_listeners.on<PlayerGoldCheckNotify>([this](const PlayerGoldCheckNotify&) { refreshHead(); }, 0);
    m_listeners.onAny<PlayerExpCheckNotify>([this] { refreshHead(); });
    m_listeners.onAny<PlayerVipCheckNotify>([this] { setVipImage(); });
    m_listeners.on<ChangeHeadIconNotify>(
        [this](const ChangeHeadIconNotify& notify) { showHead(notify.currHeadIndex); });
    // Passes over a button the layout did not give, so the calls below need no test of their own.
    const auto on = [](const std::shared_ptr<ui::KvButton>& button, std::function<void()> action) {
        if (button)
            button->addEventListener(scene::Event::TRIGGERED,
                                     [action = std::move(action)](scene::Event&) { action(); });
    };
    on(m_btnSign, [this] { onClickSign(); });
    on(m_btnCharge, [] { ui::KvUIManager::showUI(ui::WindowName::VipChargeUI, true, true); });
    on(m_btnActivity, [] { ui::KvUIManager::showUI(ui::WindowName::openServerUI, true, true); });
    on(m_btnFirstActivity, [] { ui::KvUIManager::showUI(ui::WindowName::firstChargeUI, true, true); });
    on(m_btnNotice, [] { ui::KvUIManager::showUI(ui::WindowName::NoticeUI, true, true); });
    m_signRedImg = addRedPoint(m_btnSign);
    m_actRedImg = addRedPoint(m_btnActivity);
    m_rechargeRedImg = addRedPoint(m_btnCharge);
    if (m_inputLevel)
        m_inputLevel->setTouchable(false);
    if (m_inputName)
        m_inputName->setTouchable(false);
    // The backgrounds are flattened only now, after parsing has gathered them, and go in at index
    // 0 so that they lie behind the buttons and texts.
    ui::BoxSupport::flattenBackground(*m_flattenSprite);
    addChildAt(m_flattenSprite, 0);
    m_comSprite = std::make_shared<scene::Sprite>();
    addChild(m_comSprite);
    m_listeners.on<PlayerAttributeCheckNotify>([this](const PlayerAttributeCheckNotify& notify) {
        const auto& player = game::LocalPlayerManager::localPlayerInfo();
        if (!player)
            return;
        // Both the notified value and the player's own record must show a recharge. A notification
        // about other attributes, or one carrying 0, leaves the button as it is.
        const std::int32_t* charge = notify.attrMap.find(std::to_string(CHARGE_TIMES));
        if (charge && *charge != 0 && player->chargeTimes > 0)
            hideFirstActivity();
    });
}

void HeadUI::refreshHead()
{
    const auto& player = game::LocalPlayerManager::localPlayerInfo();
    if (!player)
        return;
    // A player who has recharged before (this entry's record says so) is offered no first recharge: the panel
    // of a new login is built after the entry, so the entry cannot hide it.
    if (player->chargeTimes > 0)
        hideFirstActivity();
    // Name and portrait are written once, and the flag is set only when a player record was there,
    // so an early call without one does not use up that write. A later change of portrait comes
    // through ChangeHeadIconNotify instead.
    if (!m_refreshed) {
        if (m_inputName)
            m_inputName->setText(player->playerName);
        showHead(player->currHeadIndex, "");
        m_refreshed = true;
    }
    // Kept outside the block above because a level-up calls this method again and must change the
    // text each time.
    if (m_inputLevel)
        m_inputLevel->setText(std::to_string(player->level));
}

// Replaces the portrait: the old one is detached and disposed before the new one is made, and
// index -1 stops after that, leaving the panel without a portrait.
void HeadUI::showHead(std::int32_t index, std::string_view)
{
    if (m_headBg) {
        m_headBg->removeFromParent();
        m_headBg->dispose();
        m_headBg.reset();
    }
    if (index == -1)
        return;
    m_headBg = game::HeadManager::showHeadDisplay(index);
    // Centres the portrait on the head point: one 100 wide and 80 high gets x = -50 and y = -40.
    m_headBg->setX(-m_headBg->width() / 2);
    m_headBg->setY(-m_headBg->height() / 2);
    if (m_headPoint) {
        m_headPoint->addChild(m_headBg);
        // The subscription is on the point, not the portrait, so it outlasts a change of portrait
        // and is made only once.
        if (!m_headTouch)
            m_headTouch = m_headPoint->subscribe(scene::TouchEvent::TOUCH, [this](scene::Event& e) { onHeadTouch(e); });
    }
}

void HeadUI::onHeadTouch(scene::Event& event)
{
    // Only a touch that ended on the current portrait counts. After showHead(-1) the subscription
    // is still there, but with no portrait the tap does nothing.
    auto* touchEvent = dynamic_cast<scene::TouchEvent*>(&event);
    if (!touchEvent || !m_headBg || !touchEvent->getTouch(m_headBg.get(), scene::TouchPhase::ENDED))
        return;
    ui::KvUIManager::showUI(ui::WindowName::PlayerSettingUI, true, true);
    engine::GameSoundManager::playEffectSound(OPEN_SOUND);
}

void HeadUI::setVipImage()
{
    if (!m_vipPoint)
        return;
    // Removes and disposes the old badge first, so repeated calls never stack badges and a level
    // of 0 leaves the point empty.
    m_vipPoint->removeChildren(0, -1, true);
    const auto& player = game::LocalPlayerManager::localPlayerInfo();
    if (player && player->vipLevel != 0) {
        if (auto badge = ui::CommonAtlas::getCommonImage("VIP" + std::to_string(player->vipLevel))) {
            badge->setScaleX(0.6);
            badge->setScaleY(0.6);
            m_vipPoint->addChild(badge);
        }
    }
}

// Takes the tap handler away together with the button, so making the button visible again would
// not be enough to bring it back. Repeated calls do no harm, and refreshHead relies on that for a
// player who has recharged.
void HeadUI::hideFirstActivity()
{
    if (!m_btnFirstActivity)
        return;
    m_btnFirstActivity->setVisible(false);
    m_btnFirstActivity->removeEventListeners(scene::Event::TRIGGERED);
}

// Shows the charge button's red point when at least one VIP level the player has reached meets its
// gift condition. Below VIP 1 it returns early and leaves the point as it stands, which is hidden
// from the start.
void HeadUI::changeHeadChargeRedPoint()
{
    const auto& player = game::LocalPlayerManager::localPlayerInfo();
    if (!player || player->vipLevel < 1 || !m_rechargeRedImg)
        return;
    const base::JsonValue* levels =
        base::JSONUtil::getObject(game::NumberSetting::configObj(), {"vipSetting", "vipLevelArray"}, nullptr);
    if (levels && levels->IsArray()) {
        for (rapidjson::SizeType i = 0; i < levels->Size(); ++i) {
            const base::JsonValue* condition = base::JSONUtil::getObject(&(*levels)[i], {"vipGiftCondition"}, nullptr);
            // Entry i belongs to VIP level i + 1: a player at level 2 can light the point through
            // entries 0 and 1, but not through entry 2. One match is enough, so the search ends
            // there.
            if (game::ConditionManager::checkConditionMap(condition).result && player->vipLevel >= i + 1) {
                m_rechargeRedImg->setVisible(true);
                return;
            }
        }
    }
    m_rechargeRedImg->setVisible(false);
}

game::FeatureGate HeadUI::gateOf(std::string_view button)
{
    return button == "btnSign" ? HudGates::loginBonus() : game::FeatureGate::always();
}

void HeadUI::onClickSign()
{
    if (!gateOf("btnSign").pass())
        return;
    ui::KvUIManager::showUI(ui::WindowName::LoginBonusUI, true, true);
}

void HeadUI::onUIViewChanged(const scene::Rectangle& before)
{
    KvUIBase::onUIViewChanged(before);
    // A hidden panel is not moved; onShowUI reads the view again, so a change made meanwhile is
    // not lost.
    if (!thisUiIsShow())
        return;
    const scene::Rectangle& view = ui::KvUIManager::uiView();
    setX(view.x);
    setY(view.y);
}

void HeadUI::onShowUI()
{
    refreshHead();
    setVipImage();
    KvUIBase::onShowUI();
    const scene::Rectangle& view = ui::KvUIManager::uiView();
    setX(view.x);
    setY(view.y);
    if (auto bar = std::dynamic_pointer_cast<CommonTopSprite>(
            ui::KvUIManager::getRegedUIInstance(CommonTopSprite::REG_UI_NAME))) {
        // The bar is never shown by name: its layout is fetched here when it had not arrived.
        std::weak_ptr<CommonTopSprite> weak = bar;
        // The layout may arrive after the bar is gone, so the callback holds it weakly and does
        // nothing in that case.
        bar->requireLayout([weak](bool) {
            if (auto shown = weak.lock())
                shown->addCommonTopSprite(REG_UI_NAME);
        });
    }
    if (scene::Juggler* juggler = engine::JugglerManager::uiJuggler())
        juggler->delayCall([this] { changeHeadChargeRedPoint(); }, 0.5);
}

// Only the flag is cleared: the old name and portrait stay on screen until the next refreshHead
// that finds a player record.
void HeadUI::recoveryToInit() { m_refreshed = false; }

} // namespace kv::hud

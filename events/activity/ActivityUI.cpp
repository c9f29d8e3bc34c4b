/*
 * Runs the activity list screen: it fills the cards from the model's items, shows the remaining
 * attempts and the cooldown, and opens the detail window for a tapped card. onAddtoStage fills the
 * cards during construction and leaves them closed; showActivityToll later asks the model which
 * are open. m_activityCaseObj finds a card by activity code, while the cards themselves are held
 * in m_tollGateArr. Buying alternates with the server: onClickBuy locks itself after sending a
 * request, and onCounterCheck unlocks it when a counter notification arrives.
 */
#include "events/activity/ActivityUI.h"

#include "base/JSONUtil.h"
#include "engine/sound/GameSoundManager.h"
#include "events/activity/ActivityEnvironment.h"
#include "events/activity/ActivityParticularUI.h"
#include "events/activity/ActivityTollgateUI.h"
#include "game/GameContext.h"
#include "game/player/CountDownManager.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/NumberSetting.h"
#include "net/GameClient.h"
#include "net/messages/login/player.h"
#include "net/messages/map/activity.h"
#include "scene/display/Image.h"
#include "scene/text/TextField.h"
#include "scene_events/Event.h"
#include "ui/KvUIManager.h"
#include "ui/box/MessageManager.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvImageButton.h"
#include "ui/effect/CommonEffect.h"
#include "ui/font/GameFontManager.h"
#include "ui/kit/WindowKit.h"
#include "ui/text/DiversityManager.h"

namespace kv::events {

using namespace net::messages;

namespace {

constexpr double TEXTURE_SCALE = 0.8;

std::string text(std::string_view key, std::span<const std::string> vars = {})
{
    return ui::DiversityManager::getString("activityUI", key, vars);
}

void box(const std::string& info) { ui::MessageManager::showMessageBox(info, "", {}, {}, true, false); }

} // namespace

ActivityUI::ActivityUI(ActivityModel& model, ActivityEnvironment& environment)
    : KvUIBase(LAYOUT)
    , m_model(model)
    , m_environment(environment)
    , m_flateenSprite(std::make_shared<scene::Sprite>())
{
    member("tollGate0", m_tollGateArr[0]);
    member("tollGate1", m_tollGateArr[1]);
    member("tollGate2", m_tollGateArr[2]);
    member("txtTimes", m_txtTimes);
    member("txtMoney", m_txtMoney);
    member("cmdBuy", m_cmdBuy);
    member("cmdClose", m_cmdClose);
    member("downTimetext", m_downTimetext);
    member("bg_timestext", m_bgTimestext);
}

ActivityUI::~ActivityUI() { removeListen(); }

ui::KvUIBase::DisplayObjectPtr ActivityUI::getOtherComponent(const ui::LayoutChild& child)
{
    // Cards are recognised by their layout kind and get the environment, which they need to look
    // up monster models.
    if (child.kind == ActivityTollgateUI::LAYOUT)
        return ui::KvUIBase::create<ActivityTollgateUI>(m_environment);
    if (child.base == ui::LayoutBase::Image)
        return ui::WindowKit::childImage(UI_RES, child, ui::WindowKit::Size::Child, TEXTURE_SCALE);
    return nullptr;
}

void ActivityUI::onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object)
{
    // Objects with bg_ anywhere in the name are gathered in one sprite, which onConstructed
    // flattens after filling in the caption.
    if (object && child.name.find("bg_") != std::string::npos)
        m_flateenSprite->addChild(object);
}

void ActivityUI::onConstructed()
{
    if (m_cmdBuy)
        m_cmdBuy->setLabel(text("cmdBuy"));
    // The caption carries bg_ in its name and so belongs to the flattened sprite; its font and
    // text have to be set before flatten() below.
    if (m_bgTimestext) {
        m_bgTimestext->setFontName(ui::GameFontManager::UI_FONT_NAME);
        m_bgTimestext->setText(text("timetext"));
    }
    // The buy flow is built and kept from the player, as designed.
    ui::WindowKit::setVisible({m_txtMoney.get(), m_cmdBuy.get()}, false);
    // This screen's field is bound to the activity cooldown itself, with showRedPoint as the
    // callback, so the countdown can update the activity mark.
    game::CountDownManager::initCDField(
        game::CountDownCDCodeEnemy::ACTIVITY_CD_TIME, m_downTimetext, true, true, [this] { showRedPoint(); },
        text("str"));
    if (net::GameClient* client = game::GameContext::gameClient()) {
        // After the player state's listeners, which take the new counters and VIP level first.
        m_listeners.push_back(client->on<PlayerCounterCheckNotify>([this](const auto&) { onCounterCheck(); }));
        m_listeners.push_back(client->on<PlayerVipCheckNotify>([this](const auto&) { playerVipCheck(); }));
    }
    m_flateenSprite->flatten();
    m_flateenSprite->setTouchable(false);
    addChildAt(m_flateenSprite, 0);
    // Called directly here, so the cards have their items and taps before the screen is first
    // shown.
    onAddtoStage();
}

void ActivityUI::onAddtoStage()
{
    // Both are emptied first, so a second run leaves no stale codes and no card that reports one
    // tap twice.
    m_activityCaseObj.clear();
    m_cardTaps.clear();
    // Must be null or a JSON array, as GetArray() below requires one.
    const base::JsonValue* items = m_model.actItems();
    if (!items)
        return;
    std::size_t i = 0;
    for (const auto& item : items->GetArray()) {
        // A disabled item takes up no card: with A, B disabled and C, the cards at index 0 and 1
        // show A and C. Enabled items beyond the last card are left out.
        if (base::JSONUtil::getBoolean(item, {"isDisabled"}, false))
            continue;
        if (i >= CARDS)
            break;
        ActivityTollgateUI* card = m_tollGateArr[i].get();
        ++i;
        if (!card)
            continue;
        // The card starts closed and ignores taps until showActivityToll reports its activity as
        // open.
        card->showData(&item, false);
        m_cardTaps.push_back(card->subscribe(ActivityTollgateUI::ACTIVITY_EVENT,
                                             [this, card](scene::Event&) { onClickTollGate(*card); }));
        // The map holds one card for each actId, so the codes are expected to be unique among the
        // items.
        m_activityCaseObj[base::JSONUtil::getStr(item, {"actId"})] = card;
    }
}

ActivityTollgateUI* ActivityUI::card(std::size_t index) const
{
    return index < CARDS ? m_tollGateArr[index].get() : nullptr;
}

ActivityTollgateUI* ActivityUI::cardOf(const std::string& code) const
{
    const auto found = m_activityCaseObj.find(code);
    return found == m_activityCaseObj.end() ? nullptr : found->second;
}

// An empty code refreshes all mapped cards, any other code just its own. A code without a card,
// such as that of a disabled item, is ignored.
void ActivityUI::showActivityToll(const std::string& aCode)
{
    if (aCode.empty()) {
        for (const auto& [code, card] : m_activityCaseObj)
            card->refurbishIsOpen(m_model.activityIsOpen(code));
        return;
    }
    if (ActivityTollgateUI* card = cardOf(aCode))
        card->refurbishIsOpen(m_model.activityIsOpen(aCode));
}

void ActivityUI::onClickTollGate(ActivityTollgateUI& card)
{
    auto detail = std::dynamic_pointer_cast<ActivityParticularUI>(ui::KvUIManager::getRegedUIInstance(DETAIL_UI));
    if (!detail)
        return;
    // The order matters: onShowUI of the detail window reads the item set here, and
    // setpopUpBGEvent needs the mask, which it looks for only after the window is shown. The
    // detail window copies the item, so it does not depend on the card afterwards.
    detail->setParObj(card.config());
    ui::KvUIManager::centerShowUI(DETAIL_UI, true);
    detail->setpopUpBGEvent();
}

void ActivityUI::writeTimes()
{
    if (m_txtTimes)
        m_txtTimes->setText(std::to_string(m_model.remainTimes()));
}

void ActivityUI::onCounterCheck()
{
    writeTimes();
    if (m_txtMoney)
        m_txtMoney->setText(std::to_string(m_model.buyTimesCost(m_model.buyTimes())));
    // Fresh counters have arrived, so the lock that onClickBuy set after its request is lifted.
    // Until then the number of attempts already bought could be out of date.
    m_isCanBuy = true;
}

// Rewrites the count only; a VIP notification does not lift the buy lock.
void ActivityUI::playerVipCheck() { writeTimes(); }

void ActivityUI::onClickBuy()
{
    // Blocks further taps while a request is unanswered, so one price is not used for two
    // purchases.
    if (!m_isCanBuy)
        return;
    const std::int32_t restore = m_model.restoreTimesEachDay();
    // Attempts can be bought only while fewer than the daily amount remain: with a daily amount of
    // 5, buying is refused at 5 and possible at 4.
    if (m_model.remainTimes() >= restore) {
        box(text("restoreTimesEachDay", std::vector<std::string>{std::to_string(restore)}));
        return;
    }
    const std::int32_t bought = m_model.buyTimes();
    // The number already bought is the index of the next price. A list of three prices serves 0, 1
    // and 2; at 3 the purchases are used up. The sign is tested first because a negative number
    // would turn huge in the unsigned cast.
    if (bought < 0 || static_cast<std::size_t>(bought) >= m_model.buyTimesCostCoin().size()) {
        box(text("buyTimesCostCoin"));
        return;
    }
    if (!game::LocalPlayerManager::checkPlayerMoney(m_model.buyTimesCost(bought), true))
        return;
    if (net::GameClient* client = game::GameContext::gameClient()) {
        client->sendNetComamnd(std::make_shared<ActivityBuyTimesRequest>());
        // Set only once a request has gone out; without a client no notification would follow to
        // lift the lock.
        m_isCanBuy = false;
    }
}

// The mark is on when at least one attempt is left and the player has reached activityOpenLevel,
// which counts as 0 if it is not configured. Without a local player the mark is left as it was.
void ActivityUI::showRedPoint()
{
    const auto& info = game::LocalPlayerManager::localPlayerInfo();
    if (!info)
        return;
    const bool show = m_model.remainTimes() >= 1 &&
                      static_cast<std::int64_t>(info->level) >=
                          base::JSONUtil::getInt(game::NumberSetting::configObj(), {"activityOpenLevel"}, 0);
    m_environment.showActivityMark(show);
}

void ActivityUI::onShowUI()
{
    KvUIBase::onShowUI();
    // A screen made after the entry's counters would show no count until the next change.
    writeTimes();
    // With no attempts left the cooldown has nothing to wait for, so its text is hidden.
    if (m_downTimetext)
        m_downTimetext->setVisible(m_model.remainTimes() >= 1);
    addListen();
}

void ActivityUI::onCloseUI()
{
    KvUIBase::onCloseUI();
    removeListen();
}

void ActivityUI::addListen()
{
    // The check for an existing subscription keeps a repeated show from adding a second handler;
    // removeListen resets it so that the next show subscribes again.
    if (m_cmdClose && !m_closeTap)
        m_closeTap = m_cmdClose->subscribe(scene::Event::TRIGGERED, [this](scene::Event&) { onClose(); });
    if (m_cmdBuy && !m_buyTap)
        m_buyTap = m_cmdBuy->subscribe(scene::Event::TRIGGERED, [this](scene::Event&) { onClickBuy(); });
}

void ActivityUI::removeListen()
{
    m_closeTap.reset();
    m_buyTap.reset();
}

void ActivityUI::onClose()
{
    // Needs the screen to be owned by a shared_ptr, as shared_from_this() does.
    ui::KvUIManager::closeUI(std::static_pointer_cast<ui::KvUIBase>(shared_from_this()), false, false, false);
    engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_UI_CLOSE_SOUND_RES);
}

// Sets both cooldowns to zero, each only if it has a timer. The detail window's timer needs its
// own reset, since onContDownCheck does not pass on a remaining time of zero.
void ActivityUI::recoveryToInit()
{
    for (const std::string_view code :
         {game::CountDownCDCodeEnemy::ACTIVITY_CD_TIME, ActivityParticularUI::PARTICULAR_CD_TIME})
        if (game::CountDownManager::gettimerObj(code))
            game::CountDownManager::setItemCD(code, 0, true);
}

void ActivityUI::destory()
{
    removeListen();
    // The handlers capture this and raw card pointers, so they are released before the cards are
    // torn down.
    m_listeners.clear();
    m_cardTaps.clear();
    for (const auto& card : m_tollGateArr)
        if (card)
            card->destory();
    KvUIBase::destory();
}

} // namespace kv::events

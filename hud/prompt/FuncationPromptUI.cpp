/*
 * Carries the friends' notices between the run's friend model, the player and the server, and runs
 * the prompt strip window. FriendPrompts keeps nothing itself: it works on the current model's
 * queues and its one offered record of each kind. A notice is offered from the front of its queue,
 * and answering it shows a message, drops it from the queue, tells the server and clears the
 * offer. The strip wires taps, server notices and a repeating timer in onConstructed() and hands
 * the work to PromptButtons.
 */
#include "hud/prompt/FuncationPromptUI.h"

#include <algorithm>
#include <span>

#include "base/JSONUtil.h"
#include "base/TimeZone.h"
#include "engine/basic/KvEng.h"
#include "engine/sound/GameSoundManager.h"
#include "game/GameContext.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/NumberSetting.h"
#include "hud/HudArt.h"
#include "hud/HudServices.h"
#include "hud/prompt/FetchSpWindows.h"
#include "net/GameClient.h"
#include "net/messages/hero/battleBattleBonus.h"
#include "net/messages/login/player.h"
#include "net/messages/records/player.h"
#include "net/messages/social/friendNew.h"
#include "platform/Log.h"
#include "scene_events/Event.h"
#include "ui/KvUIManager.h"
#include "ui/box/MessageManager.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvTextField.h"
#include "ui/kit/WindowKit.h"
#include "ui/text/DiversityManager.h"

namespace kv::hud {

using namespace net::messages;

namespace {

// The queue getters return references, so the empty answer given without a model needs an object
// that outlives the call.
const std::vector<FriendPrompts::Praise> kNoPraise;
const std::vector<FriendPrompts::Rob> kNoRob;

} // namespace

const std::vector<FriendPrompts::Praise>& FriendPrompts::bPraisedObj()
{
    game::FriendModel* model = game::FriendModel::current();
    return model ? model->bPraisedObj() : kNoPraise;
}

const std::vector<FriendPrompts::Rob>& FriendPrompts::bRobdObj()
{
    game::FriendModel* model = game::FriendModel::current();
    return model ? model->bRobdObj() : kNoRob;
}

FriendPrompts::Praise FriendPrompts::bPraisedObjInfo()
{
    game::FriendModel* model = game::FriendModel::current();
    return model ? model->bPraisedObjInfo : nullptr;
}

void FriendPrompts::setBPraisedObjInfo(Praise value)
{
    if (game::FriendModel* model = game::FriendModel::current())
        model->bPraisedObjInfo = std::move(value);
}

FriendPrompts::Rob FriendPrompts::bRobdObjInfo()
{
    game::FriendModel* model = game::FriendModel::current();
    return model ? model->bRobdObjInfo : nullptr;
}

void FriendPrompts::setBRobdObjInfo(Rob value)
{
    if (game::FriendModel* model = game::FriendModel::current())
        model->bRobdObjInfo = std::move(value);
}

void FriendPrompts::onRemovePlayerPraisedCheck(const std::string& praObjectId)
{
    game::FriendNewManager::onRemovePlayerPraisedCheck(praObjectId);
}

void FriendPrompts::onRemoveRobFriendSpCheck(const std::string& robRoleId)
{
    game::FriendNewManager::onRemoveRobFriendSpCheck(robRoleId);
}

void FriendPrompts::clearAll()
{
    // Queues and offers go together: an offer left behind could still be accepted after its queue
    // was emptied, since acceptPraise() and acceptRob() look at the offer alone.
    if (game::FriendModel* model = game::FriendModel::current()) {
        model->bPraisedObj().clear();
        model->bRobdObj().clear();
        model->bPraisedObjInfo.reset();
        model->bRobdObjInfo.reset();
    }
}

bool FriendPrompts::offerNextPraise()
{
    // The front entry is offered but stays queued until it is answered, so offering again before a
    // tap gives the same entry while it is still in front. An empty queue leaves the earlier offer
    // as it was.
    const auto& list = bPraisedObj();
    if (!list.empty())
        setBPraisedObjInfo(list.front());
    return !list.empty();
}

bool FriendPrompts::offerNextRob()
{
    const auto& list = bRobdObj();
    if (!list.empty())
        setBRobdObjInfo(list.front());
    return !list.empty();
}

namespace {

// Tells the server the player saw a friend's praise or raid.
void acceptFriendOpt(std::uint32_t optType, const std::string& playerId)
{
    if (net::GameClient* client = game::GameContext::gameClient()) {
        auto request = std::make_shared<PlayerAcceptFriendOptRequest>();
        request->optType = optType;
        request->acceptPlayerId = playerId;
        client->sendNetComamnd(request);
    }
}

std::string friendText(std::string_view key, std::span<const std::string> args)
{
    return ui::DiversityManager::getString("FriendNewUI", key, args);
}

} // namespace

bool FriendPrompts::acceptPraise()
{
    // A local copy of the handle keeps the record readable after it leaves the queue below.
    const auto info = bPraisedObjInfo();
    if (!info)
        return false;
    const base::JsonValue* config = game::NumberSetting::configObj();
    const std::int32_t add = base::JSONUtil::getInt(config, {"friendSetting", "praiseAddFriendSp"}, 0);
    const std::int32_t max = base::JSONUtil::getInt(config, {"friendSetting", "friendSpMax"}, 0);
    const auto& player = game::LocalPlayerManager::localPlayerInfo();
    const std::string withGain[] = {info->praRoleName, std::to_string(add)};
    // Below the cap the text takes the name and the gain; at the cap, or with no player, the span
    // is cut to one argument, the name. With friendSpMax 100, a friendSp of 99 takes the first
    // text and 100 the second.
    const std::string text = player && static_cast<std::int64_t>(player->friendSp) < max
                                 ? friendText("Bpraise", withGain)
                                 : friendText("maxSplingqu", {withGain, 1});
    ui::MessageManager::showMessageBox(text);
    onRemovePlayerPraisedCheck(info->praObjectId);
    acceptFriendOpt(FuncationPromptUI::PRAISE_FRIEND, info->praObjectId);
    // Clearing the offer makes a second tap return false until the next entry is offered, so one
    // praise is not answered twice.
    setBPraisedObjInfo(nullptr);
    return true;
}

bool FriendPrompts::acceptRob()
{
    const auto info = bRobdObjInfo();
    if (!info)
        return false;
    const std::string withGain[] = {info->robRoleName, std::to_string(info->robFriendSp)};
    // With isWin set the text takes the name and the amount; otherwise the arguments are cut to
    // the name.
    ui::MessageManager::showMessageBox(info->isWin ? friendText("BRob", withGain)
                                                   : friendText("BRobLose", {withGain, 1}));
    onRemoveRobFriendSpCheck(info->robRoleId);
    acceptFriendOpt(FuncationPromptUI::ROB_FRIEND_SP, info->robRoleId);
    setBRobdObjInfo(nullptr);
    return true;
}

namespace {
constexpr double kTextureScale = 0.8;
} // namespace

FuncationPromptUI::FuncationPromptUI()
    : KvUIBase(LAYOUT)
{
    // A layout may lack some of these names, so the code below tests the fields for null before
    // calling on them.
    member("btnFetchSp", m_btnFetchSp);
    member("btt_praise", m_bttPraise);
    member("btt_rob", m_bttRob);
    member("bonusButton", m_bonusButton);
    member("txtcount", m_txtcount);
    member("countBgpoint", m_countBgpoint);
    // Decoded from the start, also while the layout is still on its way.
    if (net::GameClient* client = game::GameContext::gameClient()) {
        client->regNetCommand<BattleBonusTimesCheckNotify, PlayerRobedFriendSpCheckNotify, PlayerPraisedCheckNotify>();
        client->netClient().setUnanswered(CommandCodeNewFriend::PLAYER_ACCEPT_FRIEND_OPT_REQUEST);
    }
}

FuncationPromptUI::~FuncationPromptUI() = default;

ui::KvUIBase::DisplayObjectPtr FuncationPromptUI::getOtherComponent(const ui::LayoutChild& child)
{
    if (child.base == ui::LayoutBase::ImageButton)
        return HudArt::imageButton(UI_RES, child, kTextureScale);
    if (child.childKind == ui::ChildKind::LocationPoint) {
        if (child.name == "countBgpoint")
            return HudArt::image(UI_RES, "countBg", 36, 36, 0x8A1C1C, kTextureScale);
        return std::make_shared<scene::Sprite>();
    }
    return nullptr;
}

void FuncationPromptUI::onConstructed()
{
    // These three start hidden and show once a timer tick or a notice finds a reason. The bonus
    // button is not among them: isShow(true) shows it with its count until a notice with 0 times
    // hides it.
    for (auto* button : {m_btnFetchSp.get(), m_bttRob.get(), m_bttPraise.get()}) {
        if (button)
            button->setVisible(false);
    }
    isShow(true);
    // The count and its background lie over the bonus button, so they must let taps through to it.
    if (m_countBgpoint)
        m_countBgpoint->setTouchable(false);
    if (m_txtcount)
        m_txtcount->setTouchable(false);
    if (m_bttRob)
        m_bttRob->addEventListener(scene::Event::TRIGGERED, [this](scene::Event&) { onClickRob(); });
    if (m_bttPraise)
        m_bttPraise->addEventListener(scene::Event::TRIGGERED, [this](scene::Event&) { onClickPraise(); });
    if (m_btnFetchSp)
        m_btnFetchSp->addEventListener(scene::Event::TRIGGERED, [this](scene::Event&) { onClickFetchSp(); });
    if (m_bonusButton)
        m_bonusButton->addEventListener(scene::Event::TRIGGERED, [this](scene::Event&) { onClickBonus(); });
    // The friend model queues the notices ahead of these listeners; the strip reads its queues.
    m_listeners.on<BattleBonusTimesCheckNotify>(
        [this](const BattleBonusTimesCheckNotify& notify) { countNotify(notify); });
    m_listeners.onAny<PlayerRobedFriendSpCheckNotify>([this] { setBtt_rob(); });
    m_listeners.onAny<PlayerPraisedCheckNotify>([this] { setBtt_praise(); });
    // Without an event loop no timer runs, and the fetch button then waits for a direct call of
    // refreshFetchButtonShow() to appear.
    if (platform::EventLoop* loop = game::GameContext::loop()) {
        m_checkSpTimer = std::make_unique<platform::Timer>(*loop);
        m_checkSpTimer->startRepeating(CHECK_SP_MS, [this] { refreshFetchButtonShow(); });
    }
}

void FuncationPromptUI::onShowUI()
{
    // onUIViewChanged() does not place a hidden window, so a view change missed meanwhile is made
    // up for here.
    setFitPlace();
    KvUIBase::onShowUI();
}

void FuncationPromptUI::recoveryToInit()
{
    // The next player starts without this one's notices.
    FriendPrompts::clearAll();
    // With the queues empty these two calls find nothing waiting and hide their buttons, so they
    // must follow clearAll().
    setBtt_praise();
    setBtt_rob();
    if (m_btnFetchSp)
        m_btnFetchSp->setVisible(false);
}

void FuncationPromptUI::onUIViewChanged(const scene::Rectangle& before)
{
    KvUIBase::onUIViewChanged(before);
    if (thisUiIsShow())
        setFitPlace();
}

PromptButtons FuncationPromptUI::buttons() const
{
    // The order must match the fields of PromptButtons: praise and rob share a type, so a swap
    // would compile and put notices on the wrong buttons. The pointers are borrowed from the
    // strip's shared pointers, so the struct is built for one call and not kept.
    return {m_btnFetchSp.get(),  m_bttPraise.get(), m_bttRob.get(),
            m_bonusButton.get(), m_txtcount.get(),  m_countBgpoint.get()};
}

void FuncationPromptUI::setFitPlace() { buttons().place(*this); }

void FuncationPromptUI::refreshFetchButtonShow() { buttons().refreshFetch(); }

void FuncationPromptUI::onClickFetchSp() { PromptButtons::onClickFetchSp(); }

void FuncationPromptUI::setBtt_praise() { buttons().showPraise(); }

void FuncationPromptUI::setBtt_rob() { buttons().showRob(); }

void FuncationPromptUI::onClickPraise() { buttons().onClickPraise(); }

void FuncationPromptUI::onClickRob() { buttons().onClickRob(); }

void FuncationPromptUI::countNotify(const BattleBonusTimesCheckNotify& notify) { buttons().countNotify(notify.times); }

// Governs the bonus button with its count and background, not the strip itself.
void FuncationPromptUI::isShow(bool value) { buttons().showBonus(value); }

void FuncationPromptUI::setTxtCount(std::int32_t count) { buttons().setCount(count); }

void FuncationPromptUI::onClickBonus() { PromptButtons::onClickBonus(); }

} // namespace kv::hud

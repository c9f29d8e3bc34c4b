/*
 * Runs the lottery window as a small state machine fed by clicks, server answers and timers.
 * checkViewAward asks for a view, onViewLottery fills the reels and allows a pull, and onClickRod
 * sends the spin. The answer goes to startWheelAward, each reel reports back through
 * onWheelScrollDone, and after a delay onLotteryScrollDone clears the window and asks for the next
 * view. A pushed result enters the same path with its own reel items and targets. m_currentStatus,
 * m_hasView and the two timers decide which of these steps may run.
 */
#include "events/lottery/LotteryUI.h"

#include <algorithm>
#include <cmath>

#include "events/lottery/LotteryAwardWheel.h"
#include "events/lottery/LotteryManager.h"
#include "game/GameContext.h"
#include "game/misc/ChangeCDKeyUI.h"
#include "game/player/LocalPlayerManager.h"
#include "net/GameClient.h"
#include "net/messages/login/player.h"
#include "net/messages/records/player.h"
#include "net/messages/shop/lottery.h"
#include "platform/Log.h"
#include "scene/display/Image.h"
#include "scene/display/Quad.h"
#include "scene_events/Event.h"
#include "scene_events/geom/Rectangle.h"
#include "ui/KvUIManager.h"
#include "ui/WindowName.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvImageButton.h"
#include "ui/controls/KvTextField.h"
#include "ui/effect/CommonEffect.h"
#include "ui/icon/IconItem.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/icon/ItemIconKinds.h"
#include "ui/kit/WindowKit.h"
#include "ui/layout/LayoutChild.h"
#include "ui/layout/Placeholders.h"
#include "ui/text/DiversityManager.h"
#include "ui/texture/UITextureCache.h"
#include "ui/tips/TouchTipsManager.h"

namespace kv::events {

using namespace net::messages;

namespace {

// Indexed by the lottery level, so it needs an entry for each level button.
constexpr std::uint32_t kLevelColours[] = {0xFFFFFF, 0xFFE154, 0xCDB3FF};
constexpr std::string_view kTipColours[] = {"#00ff00", "#00ffff", "#ff00ff"};

} // namespace

LotteryUI::LotteryUI(LotteryManager& model, LotteryEnvironment& environment, platform::EventLoop& loop)
    : IconItemUIBase(LAYOUT)
    , m_model(model)
    , m_environment(environment)
    , m_loop(loop)
    , m_doneTimer(loop)
    , m_spinTimeout(loop)
{
    member("pointAward", m_pointAward);
    member("imageBG", m_imageBG);
    member("rodButton", m_rodButton);
    member("commonBuyButton", m_commonBuyButton);
    member("txtGoldCost", m_txtGoldCost);
    member("txtItemCostCount", m_txtItemCostCount);
    member("award2IconAnchor", m_award2IconAnchor);
    member("award3IconAnchor", m_award3IconAnchor);
    // The reels are named from 1, the level buttons and tips from 0: index 0 takes wheelScroll1,
    // level0Button and Lv0Tips.
    for (std::size_t i = 0; i < 3; ++i) {
        member("wheelScroll" + std::to_string(i + 1), m_wheels[i]);
        member("level" + std::to_string(i) + "Button", m_levelButtons[i]);
        member("Lv" + std::to_string(i) + "Tips", m_tips[i]);
    }
    member("pointLeftEffect0", m_effectPoints[0]);
    member("pointLeftEffect1", m_effectPoints[1]);
    member("pointRightEffect0", m_effectPoints[2]);
    member("pointRightEffect1", m_effectPoints[3]);
}

LotteryUI::~LotteryUI()
{
    // Undoes the registration made in onConstructed, so that the tips manager is not left with
    // entries for a window that is gone.
    for (const auto& tips : m_tips)
        if (tips)
            ui::TouchTipsManager::unregTouchTips(tips.get());
}

// Chooses the component by the prefix of its layout name, which must agree with the types the
// constructor binds: pointAward becomes a plain sprite, imageBG a picture, wheelScroll1 a reel.
// Other names, such as award2IconAnchor, go to the base class.
ui::KvUIBase::DisplayObjectPtr LotteryUI::getOtherComponent(const ui::LayoutChild& child)
{
    if (child.base == ui::LayoutBase::ImageButton) {
        if (child.name.starts_with("common"))
            return ui::CommonComponentManager::getCommonImageButton(
                ui::KvUIImageButtonBase::of(child).imageType.value_or(""), "");
        return ui::WindowKit::childImageButton(UI_RES, child, uiTextureScale);
    }
    if (child.childKind == ui::ChildKind::LocationPoint) {
        if (child.name.starts_with("point"))
            return std::make_shared<scene::Sprite>();
        if (child.name.starts_with("image"))
            return ui::WindowKit::image(UI_RES, "bg", uiTextureScale);
        // The reel's ramps and hold run on the event loop's clock, in the same milliseconds as
        // this window's timers.
        if (child.name.starts_with("wheel"))
            return std::make_shared<LotteryAwardWheel>([this] { return m_loop.now(); });
    }
    return IconItemUIBase::getOtherComponent(child);
}

void LotteryUI::onConstructed()
{
    if (m_commonBuyButton)
        m_commonBuyButton->setLabel(ui::DiversityManager::getString("ArenaUI", "buyButton"));
    // The reels need this holder as their clipped parent, so one is made when the layout has none.
    if (!m_pointAward) {
        m_pointAward = std::make_shared<scene::Sprite>();
        addChild(m_pointAward);
    }
    // The machine's picture lies over the reels, which show through its window.
    if (m_imageBG) {
        m_imageBG->setTouchable(false);
        addChildAt(m_imageBG, 0);
    }
    // Both calls insert at index 0, so the later one ends up lowest: the reels at 0, the picture
    // at 1. In the other order the reels would cover the picture.
    addChildAt(m_pointAward, 0);
    const scene::Rectangle clip{0, 0, CLIP_WIDTH, CLIP_HEIGHT};
    m_pointAward->setClipRect(&clip);
    m_scrollBG = std::make_shared<scene::Quad>(CLIP_WIDTH, CLIP_HEIGHT, 0xFFFFFF);
    // Added before the reels, so the coloured background lies behind their icons.
    m_pointAward->addChild(m_scrollBG);
    for (const auto& wheel : m_wheels) {
        if (!wheel)
            continue;
        // The layout places a reel relative to the window, but its parent is now m_pointAward.
        // Subtracting the holder's position keeps it where it was: x 300 in a holder at 120
        // becomes 180.
        wheel->setX(wheel->x() - m_pointAward->x());
        wheel->setY(wheel->y() - m_pointAward->y());
        m_pointAward->addChild(wheel);
        wheel->scrollDoneFun = [this] { onWheelScrollDone(); };
    }
    for (std::size_t i = 0; i < m_levelButtons.size(); ++i) {
        const auto& button = m_levelButtons[i];
        if (!button)
            continue;
        // The pressed look serves all the selected states, so the chosen level stays visibly
        // pressed.
        button->setSelectedUpSkin(button->downSkin());
        button->setSelectedDownSkin(button->downSkin());
        button->setSelectedHoverSkin(button->downSkin());
        button->addEventListener(scene::Event::TRIGGERED,
                                 [this, i](scene::Event&) { onClickLotteryLevel(static_cast<std::int32_t>(i)); });
    }
    ui::WindowKit::setVisible({m_award2IconAnchor.get(), m_award3IconAnchor.get(), m_txtGoldCost.get()}, false);
    if (auto* close = find<ui::KvButton>("closeButton"))
        close->addEventListener(scene::Event::TRIGGERED, [this](scene::Event&) { onClickClose(); });
    if (m_commonBuyButton)
        m_commonBuyButton->addEventListener(scene::Event::TRIGGERED, [this](scene::Event&) { onClickBuy(); });
    if (m_rodButton)
        m_rodButton->addEventListener(scene::Event::TRIGGERED, [this](scene::Event&) { onClickRod(); });
    // These subscriptions are kept while the window exists, shown or not, so a pushed result can
    // open a closed window. Without a client at this moment none are made.
    if (net::GameClient* client = game::GameContext::gameClient()) {
        m_listeners.push_back(client->on<ViewLotteryAnwer>([this](const auto& cmd) { onViewLottery(cmd); }));
        m_listeners.push_back(client->on<GetLotteryAnwer>([this](const auto& cmd) { onGetLottery(cmd); }));
        m_listeners.push_back(client->on<PushLotteryNotify>([this](const auto& cmd) { onPushLottery(cmd); }));
    }
    const std::string canGet = ui::DiversityManager::getString("LotteryUI", "CanGet");
    for (std::size_t i = 0; i < m_tips.size(); ++i) {
        if (!m_tips[i])
            continue;
        m_tips[i]->setLabel(ui::DiversityManager::getString("LotteryUI", "tipsLabel"));
        ui::TouchTipsManager::regTouchTips(
            m_tips[i], canGet + "<FONT COLOR='" + std::string(kTipColours[i]) + "'>" +
                           ui::DiversityManager::getString("LotteryUI", "Lv" + std::to_string(i) + "Tips") + "</FONT>");
    }
    // Comes last because it colours m_scrollBG and marks a button, which must exist by now.
    setLotteryLevelIndex(0);
}

std::int32_t LotteryUI::playerLevel() const
{
    const auto& info = game::LocalPlayerManager::localPlayerInfo();
    // Without a player the level is 0, and since bracket levels are positive, prices then come
    // from the lowest bracket.
    return info ? static_cast<std::int32_t>(info->level) : 0;
}

void LotteryUI::send(net::NetCommandPtr request)
{
    if (net::GameClient* client = game::GameContext::gameClient())
        client->sendNetComamnd(request);
}

void LotteryUI::showPrices()
{
    if (m_txtGoldCost)
        m_txtGoldCost->setText(std::to_string(m_model.getGoldCost(m_currentLotteryLevelIndex, playerLevel())));
    if (m_txtItemCostCount) {
        const std::string price[] = {std::to_string(m_model.getCoinCost(m_currentLotteryLevelIndex, playerLevel()))};
        m_txtItemCostCount->setText(ui::DiversityManager::getString("LotteryUI", "cost", price));
    }
}

void LotteryUI::onShowUI()
{
    IconItemUIBase::onShowUI();
    // Does nothing when a view is already there or a spin is running, so reopening the window
    // keeps its reels.
    checkViewAward(-1);
    showPrices();
    // The coin price depends on the number of spins made today, so a counter message redraws the
    // prices. This is needed only while the window is shown.
    if (net::GameClient* client = game::GameContext::gameClient())
        m_counterListener = client->on<PlayerCounterCheckNotify>([this](const auto&) { refreshLotteryTimes(); });
}

void LotteryUI::onCloseUI()
{
    IconItemUIBase::onCloseUI();
    // The view, the status and the timers stay as they are: closing does not cancel a spin.
    m_counterListener = {};
}

void LotteryUI::refreshLotteryTimes() { showPrices(); }

void LotteryUI::checkViewAward(std::int32_t viewIndex)
{
    if (m_currentStatus != 0 || m_hasView)
        return;
    auto request = std::make_shared<ViewLotteryReq>();
    const std::int32_t index = viewIndex == -1 ? m_currentLotteryLevelIndex : viewIndex;
    // -1 has been replaced by the current level above; whatever else comes in is held within 0 to
    // 255.
    request->viewLotteryIndex = static_cast<std::uint32_t>(std::clamp(index, 0, 255));
    send(request);
}

void LotteryUI::onViewLottery(const ViewLotteryAnwer& cmd)
{
    setViewAward(cmd.baseItems, static_cast<std::int32_t>(cmd.viewLotteryIndex), cmd.awardItem2, cmd.awardItem3);
    // From here a level can be chosen and the rod pulled. setViewAward leaves the status alone,
    // because onPushLottery uses it on the way to status 2.
    m_currentStatus = 1;
}

void LotteryUI::setViewAward(const std::vector<std::string>& baseItems, std::int32_t levelIndex,
                             const std::string& awardItem2, const std::string& awardItem3)
{
    m_awardItems.clear();
    // Repeated codes keep their first place, so A, B, A gives a reel of A, B and each target has
    // one position on it.
    for (const std::string& code : baseItems)
        if (std::find(m_awardItems.begin(), m_awardItems.end(), code) == m_awardItems.end())
            m_awardItems.push_back(code);
    m_hasView = true;
    // The first three places are shuffled; a shorter list shuffles only the places it has.
    const std::size_t n = m_awardItems.size();
    for (std::size_t i = 0; i < std::min<std::size_t>(3, n); ++i) {
        const double r = std::clamp(m_environment.random(), 0.0, 1.0);
        // Rounds to the nearest place: with 5 items and r 0.6, 2.4 becomes 2. The outer limit
        // keeps the index on the list, and with no items the loop does not run, so n - 1 cannot
        // wrap.
        const auto j = std::min(static_cast<std::size_t>(std::floor(r * static_cast<double>(n - 1) + 0.5)), n - 1);
        std::swap(m_awardItems[i], m_awardItems[j]);
    }
    // All the reels get the same items in the same order; they differ only in speed, time and
    // target.
    for (const auto& wheel : m_wheels)
        if (wheel)
            wheel->setAwardItems(m_awardItems);
    for (const auto& [slot, code] :
         {std::pair{m_award2IconAnchor, awardItem2}, std::pair{m_award3IconAnchor, awardItem3}}) {
        // An empty code leaves the slot as it was, which after clearAwardShow means hidden.
        if (!slot || code.empty())
            continue;
        slot->clearIcon(true);
        if (auto icon = ui::getGameItemIcon(code, nullptr))
            slot->addIcon(icon);
        slot->setVisible(true);
    }
    // Must come before showPrices, which reads the level index set here.
    setLotteryLevelIndex(levelIndex);
    showPrices();
}

void LotteryUI::setLotteryLevelIndex(std::int32_t index)
{
    // Guards both arrays indexed below: with three buttons, -1 becomes 0 and 7 becomes 2.
    m_currentLotteryLevelIndex = std::clamp(index, 0, static_cast<std::int32_t>(m_levelButtons.size()) - 1);
    if (m_scrollBG)
        m_scrollBG->setColor(kLevelColours[m_currentLotteryLevelIndex]);
    for (const auto& button : m_levelButtons)
        if (button)
            button->setIsSelected(false);
    if (const auto& button = m_levelButtons[static_cast<std::size_t>(m_currentLotteryLevelIndex)])
        button->setIsSelected(true);
}

void LotteryUI::onClickLotteryLevel(std::int32_t index)
{
    if (m_currentStatus != 1 || waitingForSpin())
        return;
    m_environment.playSound(ui::CommonEffect::COMMON_CLICK_SOUND_RES);
    // Resets the status and m_hasView; otherwise checkViewAward would return without asking. The
    // level index itself changes when the answer arrives.
    clearAwardShow();
    checkViewAward(index);
}

void LotteryUI::stopEffects()
{
    for (auto& effect : m_effects) {
        if (!effect)
            continue;
        effect->removeFromParent();
        effect->dispose();
        // onClickRod skips a place whose pointer is still set, so the pointer must be emptied for
        // the effect to show at the next pull.
        effect.reset();
    }
}

void LotteryUI::clearAwardShow()
{
    for (const auto& slot : {m_award2IconAnchor, m_award3IconAnchor})
        if (slot) {
            slot->clearIcon(true);
            slot->setVisible(false);
        }
    // Emptying a reel does not call scrollDoneFun, so clearing in the middle of a spin does not
    // set off the done sound or its timer.
    for (const auto& wheel : m_wheels)
        if (wheel)
            wheel->clearAwardItems();
    m_awardItems.clear();
    m_hasView = false;
    m_currentStatus = 0;
    stopEffects();
}

void LotteryUI::onClickRod()
{
    m_environment.playSound(ui::CommonEffect::COMMON_CLICK_SOUND_RES);
    // One spin at a time: the pull after an unanswered one does nothing.
    if (m_currentStatus != 1 || waitingForSpin())
        return;
    // Money and bag space are checked before anything is sent, so a refused pull leaves no
    // request, no timer and no effects behind.
    const std::int32_t price = m_model.getCoinCost(m_currentLotteryLevelIndex, playerLevel());
    if (!game::LocalPlayerManager::checkPlayerMoney(price, true))
        return;
    if (!m_environment.checkEmptyBagCount(BAG_CELLS_NEEDED))
        return;
    auto request = std::make_shared<GetLotteryReq>();
    request->getLotteryIndex = static_cast<std::uint32_t>(m_currentLotteryLevelIndex);
    send(request);
    // The running timer is itself the waiting flag read by waitingForSpin(); the status stays 1
    // until the answer. When the time runs out the callback just logs, and the rod works again.
    m_spinTimeout.startOnce(ANSWER_TIMEOUT_MS, [] { platform::logWarning("lottery: no answer to the spin"); });
    for (std::size_t i = 0; i < m_effects.size(); ++i) {
        // Effects of an unanswered pull are still showing, so another pull adds none on top of
        // them.
        if (m_effects[i] || !m_effectPoints[i])
            continue;
        m_effects[i] =
            ui::KvUIManager::showUIEffect(LOTTERYRODEFFECT, static_cast<std::int32_t>(m_effectPoints[i]->x()),
                                          static_cast<std::int32_t>(m_effectPoints[i]->y()), this, -1);
        if (m_effects[i])
            m_effects[i]->setTouchable(false);
    }
}

void LotteryUI::onGetLottery(const GetLotteryAnwer& cmd)
{
    m_spinTimeout.stop();
    // In this answer baseItems holds the target of each reel; in the view answer the field of that
    // name holds the items that fill the reels.
    startWheelAward(cmd.baseItems);
}

void LotteryUI::startWheelAward(const std::vector<std::string>& targets)
{
    // A timer left from the spin before would clear this one halfway, and onWheelScrollDone
    // ignores the reels while it runs.
    m_doneTimer.stop();
    bool moving = false;
    for (std::size_t i = 0; i < targets.size() && i < m_wheels.size(); ++i) {
        if (!m_wheels[i])
            continue;
        // With random() in [0, 1) the top speed lies between 800 and 1799 px/s and the hold
        // between 1000 and 3999 ms; a draw of 0.25 gives 1050 and 1750.
        const auto speed = static_cast<std::int32_t>(800 + m_environment.random() * 1000);
        const auto time = static_cast<std::int32_t>(1000 + m_environment.random() * 3000);
        // startScroll must stand left of the ||: on the right it would be skipped once one reel
        // moves, and the other reels would stay still.
        moving = m_wheels[i]->startScroll(speed, time, targets[i]) || moving;
    }
    // Must be set before the call below, which returns at once in any other status.
    m_currentStatus = 2;
    // Nothing moves (no target on its reel): the spin is over at once.
    if (!moving)
        onWheelScrollDone();
}

void LotteryUI::onWheelScrollDone()
{
    // Each stopping reel calls this. If they stop after 3, 4 and 5 seconds, the first two calls
    // return in the loop and the third starts the timer, whose running state then turns away
    // further calls.
    if (m_currentStatus != 2 || m_doneTimer.running())
        return;
    for (const auto& wheel : m_wheels)
        if (wheel && !wheel->isScrollDone())
            return;
    m_environment.playSound(LOTTERY_WHEEL_DONE_SOUND);
    m_doneTimer.startOnce(DONE_DELAY_MS, [this] { onLotteryScrollDone(); });
}

void LotteryUI::onLotteryScrollDone()
{
    // Has to come first: checkViewAward sends nothing until the status is 0 and m_hasView is
    // false.
    clearAwardShow();
    checkViewAward(-1);
    m_environment.showNextGains();
}

void LotteryUI::onPushLottery(const PushLotteryNotify& cmd)
{
    // The reels must hold their items before startWheelAward looks for the targets on them.
    setViewAward(cmd.baseItems, m_currentLotteryLevelIndex, cmd.awardItem2, cmd.awardItem3);
    startWheelAward(cmd.awardItems);
    // Shown last, with the status already 2, so that onShowUI does not ask for a view that would
    // replace the pushed one.
    ui::KvUIManager::showUI(REG_UI_NAME, true);
}

void LotteryUI::onClickBuy()
{
    // The dialog also asks friends' names: from here it always takes a gift code.
    if (auto dialog = std::dynamic_pointer_cast<game::ChangeCDKeyUI>(
            ui::KvUIManager::getRegedUIInstance(game::ChangeCDKeyUI::REG_UI_NAME)))
        dialog->setOpenFromFriendNewUI(false);
    ui::KvUIManager::centerShowUI(ui::WindowName::cdKeyUI, true);
}

void LotteryUI::leaveWorld()
{
    // Otherwise this timer would later ask for a view and show gains on behalf of a player who has
    // left.
    m_doneTimer.stop();
    // Also ends the wait for an answer, so the next player's first pull is not ignored.
    m_spinTimeout.stop();
    clearAwardShow();
    setLotteryLevelIndex(0);
}

void LotteryUI::onClickClose()
{
    ui::KvUIManager::closeUI(std::static_pointer_cast<ui::KvUIBase>(shared_from_this()), false, true);
    m_environment.playSound(ui::CommonEffect::COMMON_UI_CLOSE_SOUND_RES);
}

} // namespace kv::events

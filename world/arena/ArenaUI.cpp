/*
 * Runs the arena window: the opponent list, the top players on their pedestals, the player's rank
 * and prizes, and the challenge and buying steps. The constructor and the parse hooks collect the
 * layout's parts, onConstructed assembles them and subscribes to the server's messages, and from
 * then on those messages drive the content. The list message rebuilds rows and pedestals, while
 * the rank and counter messages rewrite numbers. A tap on a selected row comes back through
 * onChallenge, which may ask about the cool-down before sendChallenge hands the request to the
 * environment.
 */
#include "world/arena/ArenaUI.h"

#include "base/JSONUtil.h"
#include "engine/sound/GameSoundManager.h"
#include "game/GameContext.h"
#include "game/arena/ArenaManager.h"
#include "game/player/CountDownManager.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/NumberSetting.h"
#include "game/player/PeriodCounterManager.h"
#include "net/GameClient.h"
#include "net/messages/login/player.h"
#include "net/messages/map/arena.h"
#include "platform/Log.h"
#include "scene/display/Image.h"
#include "scene/display/Sprite.h"
#include "scene/text/TextField.h"
#include "scene_events/Event.h"
#include "ui/KvUIManager.h"
#include "ui/WindowName.h"
#include "ui/box/ConfirmBoxReturnInfo.h"
#include "ui/box/MessageManager.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvImageButton.h"
#include "ui/controls/KvSTLTextField.h"
#include "ui/effect/CommonEffect.h"
#include "ui/font/GameFontManager.h"
#include "ui/kit/WindowKit.h"
#include "ui/layout/LayoutChild.h"
#include "ui/list/KvCommonList.h"
#include "ui/text/DiversityManager.h"
#include "ui/widgets/PlayerShowBoothBox.h"
#include "world/arena/ArenaEnvironment.h"

namespace kv::world {

using namespace net::messages;
using Flag = game::SystemCounterFlag;

namespace {

std::string text(const char* key, std::vector<std::string> args = {})
{
    return ui::DiversityManager::getString("ArenaUI", key, args);
}

std::int32_t counter(std::string_view flag) { return game::PeriodCounterManager::getCounterNumOfTiming(flag); }

} // namespace

ArenaUI::ArenaUI(game::ArenaManager& model, ArenaEnvironment& environment)
    : KvUIBase(LAYOUT)
    , m_model(model)
    , m_environment(environment)
    , m_bgCon(std::make_shared<scene::Sprite>())
    , m_txtCon(std::make_shared<scene::Sprite>())
{
    // Ties layout names to members; a name the layout lacks leaves its member null, which is why
    // later code checks nearly every one.
    member("backButton", m_backButton);
    member("buyButton", m_buyButton);
    member("btnReport", m_btnReport);
    member("btnExchange", m_btnExchange);
    member("receivePrizeButton", m_receivePrizeButton);
    member("refreshButton", m_refreshButton);
    member("integralBtnImg", m_integralBtnImg);
    member("txtOnceTip", m_txtOnceTip);
    member("txtOnceCoin", m_txtOnceCoin);
    member("txtLeftTimesTip", m_txtLeftTimesTip);
    member("txtLeftTimes", m_txtLeftTimes);
    member("txtRankTip", m_txtRankTip);
    member("txtRankText", m_txtRankText);
    member("txtCanFetch", m_txtCanFetch);
    member("txtIntegral", m_txtIntegral);
    member("txtPrizeGoldText", m_txtPrizeGoldText);
    member("txtGoldText", m_txtGoldText);
    member("txtCountTime", m_txtCountTime);
    member("txtFetchTime", m_txtFetchTime);
    member("pointPlayer0", m_playerConList[0]);
    member("pointPlayer1", m_playerConList[1]);
    member("pointPlayer2", m_playerConList[2]);
    member("pointCommonList", m_pointCommonList);
}

ArenaUI::~ArenaUI() = default;

// A location point becomes an empty sprite that can take children later. Placeholders are drawn
// from the window's own atlas, and null means that this window makes nothing for the child.
ui::KvUIBase::DisplayObjectPtr ArenaUI::getOtherComponent(const ui::LayoutChild& child)
{
    if (child.childKind == ui::ChildKind::LocationPoint)
        return std::make_shared<scene::Sprite>();
    if (child.childKind == ui::ChildKind::Placeholder && child.base == ui::LayoutBase::ImageButton)
        return std::static_pointer_cast<scene::DisplayObject>(ui::WindowKit::childImageButton(UI_RES, child));
    if (child.childKind == ui::ChildKind::Placeholder && child.base == ui::LayoutBase::Image)
        return ui::WindowKit::childImage(UI_RES, child);
    return nullptr;
}

// Relies on both containers existing since the constructor. The countdown text stays out of
// m_txtCon because it changes by itself, while a flattened container has to be flattened again
// after each change.
void ArenaUI::onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object)
{
    if (!object)
        return;
    // The frames make one flattened layer at the bottom; the texts but the countdown one on top.
    if (child.name.starts_with("bg_"))
        m_bgCon->addChild(object);
    else if ((child.childKind == ui::ChildKind::TextField || child.base == ui::LayoutBase::HTMLText) &&
             child.name != "txtCountTime")
        m_txtCon->addChild(object);
}

void ArenaUI::onConstructed()
{
    // Index 0 puts the frames beneath everything already in the window; m_txtCon is appended and
    // so lies above it.
    addChildAt(m_bgCon, 0);
    addChild(m_txtCon);
    for (scene::DisplayObject* still : {m_integralBtnImg.get(), static_cast<scene::DisplayObject*>(m_txtRankText.get()),
                                        static_cast<scene::DisplayObject*>(m_txtPrizeGoldText.get()),
                                        static_cast<scene::DisplayObject*>(m_txtGoldText.get())})
        if (still)
            still->setTouchable(false);
    m_txtCon->setTouchable(false);
    m_bgCon->setTouchable(false);
    for (ui::KvButton* hidden : {m_refreshButton.get(), m_receivePrizeButton.get()})
        if (hidden)
            hidden->setVisible(false);
    if (m_txtRankText)
        m_txtRankText->setFontName(ui::GameFontManager::resolveFontName(ui::GameFontManager::NUMBER_FONT4));
    for (const auto& [button, key] :
         {std::pair{m_buyButton.get(), "buyButton"}, std::pair{m_receivePrizeButton.get(), "draw"},
          std::pair{m_btnExchange.get(), "btnExchange"}, std::pair{m_btnReport.get(), "btnReport"},
          std::pair{m_refreshButton.get(), "refresh"}})
        if (button)
            button->setLabel(text(key));
    for (const auto& [field, key] :
         {std::pair{m_txtOnceTip.get(), "txtOnceTip"}, std::pair{m_txtCanFetch.get(), "txtCanFetch"},
          std::pair{m_txtLeftTimesTip.get(), "txtLeftTimesTip"}, std::pair{m_txtRankTip.get(), "txtRankTip"}})
        if (field)
            field->setText(text(key));
    if (m_txtFetchTime)
        m_txtFetchTime->setText(text("txtFetchTime"));
    // A missing config or a config without "winGainCoin" goes through toText as a JSON null
    // instead of being indexed.
    if (m_txtOnceCoin)
        m_txtOnceCoin->setText(
            base::JSONUtil::toText(m_model.arenaConfig() && m_model.arenaConfig()->HasMember("winGainCoin")
                                       ? (*m_model.arenaConfig())["winGainCoin"]
                                       : *base::JSONUtil::nullValue()));
    // The index counts from 0 but names count from 1: i = 0 makes "pedestal1" with the medal
    // "img1". A pedestal without an anchor is skipped and its box stays null, so later loops check
    // each box.
    for (std::size_t i = 0; i < PEDESTALS; ++i) {
        scene::Sprite* anchor = m_playerConList[i].get();
        if (!anchor)
            continue;
        m_topBoxs[i] = std::make_shared<ui::PlayerShowBoothBox>();
        m_topBoxs[i]->setName("pedestal" + std::to_string(i + 1));
        anchor->addChild(m_topBoxs[i]);
        auto medal = ui::WindowKit::image(UI_RES, "img" + std::to_string(i + 1));
        if (medal) {
            medal->setTouchable(false);
            // The medal is a child of the window, not of the anchor, so it is placed from the
            // anchor's position. With an anchor at x = 200 and a medal 60 wide, x becomes 170 and
            // the medal is centred on the anchor.
            medal->setX(anchor->x() - medal->width() / 2);
            medal->setY(anchor->y() - 5);
            addChild(medal);
        }
    }
    // Made even when its anchor is missing; the rows are then kept but not displayed.
    m_playerCommonList = std::make_shared<ui::KvCommonList>(nullptr, LIST_WIDTH, LIST_HEIGHT);
    if (m_pointCommonList)
        m_pointCommonList->addChild(m_playerCommonList);
    bindCountDown();
    // Skips a button the layout does not have, so the calls below need no checks of their own.
    const auto on = [](const std::shared_ptr<ui::KvButton>& button, std::function<void()> action) {
        if (button)
            button->addEventListener(scene::Event::TRIGGERED,
                                     [action = std::move(action)](scene::Event&) { action(); });
    };
    on(m_backButton, [this] { closeUI(); });
    on(m_buyButton, [this] { buyTimes(); });
    on(m_receivePrizeButton, [this] {
        engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_CLICK_SOUND_RES);
        m_environment.send(std::make_shared<PlayerArenaGetAwardRequest>());
    });
    on(m_btnExchange, [this] { openPointsShop(); });
    on(m_btnReport, [] { ui::KvUIManager::centerShowUI(ui::WindowName::ArenaReportNewUI, true); });
    // Appended after the model's and the player state's listeners of the same codes: they have stored first.
    if (net::GameClient* client = game::GameContext::gameClient()) {
        m_subscriptions.push_back(client->on<PlayerArenaListNotify>(this, &ArenaUI::onArenaList));
        m_subscriptions.push_back(
            client->on<PlayerArenaRankNotify>([this](const PlayerArenaRankNotify&) { refreshRank(); }));
        m_subscriptions.push_back(
            client->on<PlayerCounterCheckNotify>([this](const PlayerCounterCheckNotify&) { refreshGold(); }));
    }
    // Flattened last, once the labels and fixed texts above are set.
    m_bgCon->flatten();
    m_txtCon->flatten();
}

// The callback holds the window weakly: the countdown manager can keep it longer than the window
// lives, and a strong pointer would keep the window alive. shared_from_this() needs a window
// already owned by a shared_ptr, so this cannot be called from the constructor.
void ArenaUI::bindCountDown()
{
    // Bound again at each show: the countdowns forget their fields when a player leaves.
    std::weak_ptr<ArenaUI> self = std::static_pointer_cast<ArenaUI>(shared_from_this());
    game::CountDownManager::initCDField(
        game::CountDownCDCodeEnemy::ARENA_CD_TIME, m_txtCountTime, true, false,
        [self] {
            // When the cool-down ends the field is emptied and the marker checked again, since
            // refreshGold leaves the marker alone while the countdown runs.
            if (auto window = self.lock()) {
                if (window->m_txtCountTime)
                    window->m_txtCountTime->setText("");
                window->showRedPoint();
            }
        },
        text("txtCanCharge"));
}

void ArenaUI::setText(const std::shared_ptr<scene::TextField>& field, const std::string& value)
{
    if (field)
        field->setText(value);
}

// The own row's score is rewritten from the local fighting number, which may have changed since
// the list arrived. Before the first list there is no own row and the step is skipped.
void ArenaUI::onShowUI()
{
    KvUIBase::onShowUI();
    bindCountDown();
    if (m_playerRoleBar && m_playerRoleBar->txtScore())
        m_playerRoleBar->txtScore()->setText(text("txtScore") +
                                             std::to_string(game::LocalPlayerManager::fightingNum()));
    m_environment.attachTopBar();
}

void ArenaUI::recoveryToInit()
{
    // The cool-down ends; without one there is nothing to end.
    if (game::CountDownManager::gettimerObj(game::CountDownCDCodeEnemy::ARENA_CD_TIME))
        game::CountDownManager::setItemCD(game::CountDownCDCodeEnemy::ARENA_CD_TIME, 0);
    if (m_playerCommonList)
        m_playerCommonList->clearAll(true);
    m_rows.clear();
    // A plain pointer into m_rows, so it must be reset whenever the rows are cleared.
    m_playerRoleBar = nullptr;
    for (const auto& box : m_topBoxs)
        if (box)
            box->clearPlayerShow();
    backUIName.clear();
}

// Rebuilds everything from the message instead of merging. Null records are skipped, and the
// player's own row is added even when the limit is reached; other records past it are counted and
// logged once. Without local player info no row counts as own.
void ArenaUI::onArenaList(const PlayerArenaListNotify& notify)
{
    if (m_playerCommonList)
        m_playerCommonList->clearAll(true);
    m_rows.clear();
    m_playerRoleBar = nullptr;
    const auto& self = game::LocalPlayerManager::localPlayerInfo();
    std::size_t dropped = 0;
    for (const auto& record : notify.challengeList) {
        if (!record)
            continue;
        const bool own = self && record->playerId == self->playerId;
        if (!own && m_rows.size() >= MAX_CHALLENGERS) {
            ++dropped;
            continue;
        }
        auto row = std::make_shared<ArenaPlayerBar>(*this, record, own);
        row->setName("arenaRow" + std::to_string(record->arenaRank));
        if (own)
            m_playerRoleBar = row.get();
        m_rows.push_back(row);
        if (m_playerCommonList)
            m_playerCommonList->addItem(row);
    }
    if (dropped > 0)
        platform::logWarning("arena: the server lists " + std::to_string(dropped) + " challengers beyond " +
                             std::to_string(MAX_CHALLENGERS) + "; they are not shown");
    // All boxes are emptied first because topList can be shorter than the pedestals: with one
    // entry, the first box is filled and the others stay empty.
    for (const auto& box : m_topBoxs)
        if (box)
            box->clearPlayerShow();
    for (std::size_t i = 0; i < notify.topList.size() && i < PEDESTALS; ++i)
        if (notify.topList[i] && m_topBoxs[i])
            m_topBoxs[i]->showPlayerModel(notify.topList[i].get());
}

// The rank shown is the current one, but both prizes are worked out from awardRank(), which may
// differ. The closing flatten() brings the new texts into the flattened layer.
void ArenaUI::refreshRank()
{
    setText(m_txtRankText, std::to_string(m_model.nowRank));
    const std::int32_t award = m_model.awardRank();
    setText(m_txtIntegral, std::to_string(m_model.getGainCoinByfixed(award)));
    setText(m_txtPrizeGoldText, std::to_string(m_model.getGainGoldsByfixed(award)));
    m_txtCon->flatten();
}

void ArenaUI::refreshGold()
{
    setText(m_txtLeftTimes, std::to_string(m_model.getArenaLeftTimes()));
    // The price depends on how many times were already bought, so it is that of the next purchase;
    // buyTimes checks the money against the same value.
    setText(m_txtGoldText, std::to_string(m_model.getBuyNumCost(counter(Flag::BUY_ARENA_COUNT))));
    m_txtCon->flatten();
    // While the cool-down runs the marker is left to the callback of bindCountDown.
    if (game::ArenaManager::ArenaCountDwon() < 1)
        showRedPoint();
}

// Without local player info the marker keeps its state. Otherwise it is on with at least one
// challenge left and a level that has reached the opening level: one challenge left at exactly
// that level turns it on, none left turns it off.
void ArenaUI::showRedPoint()
{
    const auto& self = game::LocalPlayerManager::localPlayerInfo();
    if (!self)
        return;
    m_environment.showArenaMarker(m_model.getArenaLeftTimes() >= 1 &&
                                  static_cast<std::int32_t>(self->level) >= m_model.getOpenLevel());
}

// With no challenges left it only shows a message. With the cool-down over the challenge goes out
// at once; otherwise the player is first asked to pay to clear it.
void ArenaUI::onChallenge(ArenaPlayerBar& row)
{
    if (m_model.getArenaLeftTimes() <= 0) {
        ui::MessageManager::showLiteMessage(text("hasNotTimes"));
        return;
    }
    // Reset at each tap, because an earlier prompt that was declined leaves it true and the
    // request copies this flag.
    row.isSpend = false;
    if (game::ArenaManager::ArenaCountDwon() < 1) {
        sendChallenge(row);
        return;
    }
    row.isSpend = true;
    const std::int32_t cost = m_model.configInt("cdTimeCost");
    // The list may be rebuilt while the box is open. The weak pointer lets the answer find out
    // that the row is gone, and the challenge is then dropped.
    std::weak_ptr<ArenaPlayerBar> target = std::static_pointer_cast<ArenaPlayerBar>(row.shared_from_this());
    ui::MessageManager::showConfirmMessage(
        text("buyClearCD", {std::to_string(cost)}), "",
        [this, target, cost](ui::ConfirmBoxReturnInfo& answer) {
            auto chosen = target.lock();
            if (!answer.confirm || !chosen)
                return;
            // A cost of 0 or less skips the money check.
            if (cost > 0 && !game::LocalPlayerManager::checkPlayerMoney(cost))
                return;
            sendChallenge(*chosen);
        },
        cost, true);
}

void ArenaUI::sendChallenge(ArenaPlayerBar& row)
{
    const auto& record = row.remotInfo();
    if (!record)
        return;
    if (row.own()) {
        ui::MessageManager::showLiteMessage(text("canNotCLGSelf"));
        return;
    }
    // Checked again because the count may have changed while the confirm box was open.
    if (m_model.getArenaLeftTimes() <= 0) {
        ui::MessageManager::showLiteMessage(text("hasNotTimes"));
        return;
    }
    auto request = std::make_shared<PlayerArenaAttackRequest>();
    request->playerId = record->playerId;
    request->isRobot = record->isRobot;
    // The request's rank is unsigned, so a negative rank is raised to 0 first; -1 would otherwise
    // become a huge number.
    request->arenaRank = static_cast<std::uint32_t>(std::max(0, record->arenaRank));
    request->isSpend = row.isSpend;
    // Keeps the rank from before the battle, as nowRank may change afterwards.
    m_model.lastRank = m_model.nowRank;
    m_environment.startBattle(std::move(request));
}

// Runs its checks in order: whether there is anything to refill, whether the purchase limit is
// reached, and whether the money suffices. Nothing on screen changes here; refreshGold updates the
// numbers when the counter message arrives.
void ArenaUI::buyTimes()
{
    engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_CLICK_SOUND_RES);
    const std::int32_t maxBuy = m_model.configInt("maxBuyTimes");
    const std::int32_t used = counter(Flag::ARENA_COUNT);
    const std::int32_t bought = counter(Flag::BUY_ARENA_COUNT);
    const std::int32_t granted = counter(Flag::ARENA_COUNT_INACT);
    // Buying makes sense only when more was used than bought and granted together. With 5 used, 2
    // bought and 3 granted, 5 >= 5 and the player is told the times are full; with 6 used the
    // purchase goes on.
    if (used == 0 || bought + granted >= used) {
        ui::MessageManager::showLiteMessage(text("challengeTimesFull"));
        return;
    }
    // The VIP level can raise the limit; a level without the entry adds 0. With a base of 3 and 2
    // extra, the player is refused once 5 are bought.
    const std::int32_t vipExtra = base::JSONUtil::getInt(game::NumberSetting::curVipLevelObj(), {"addArenaBuyTime"}, 0);
    if (bought >= maxBuy + vipExtra) {
        ui::MessageManager::showLiteMessage(ui::DiversityManager::getString("Common", "maxBuyTimes"));
        return;
    }
    if (game::LocalPlayerManager::checkPlayerMoney(m_model.getBuyNumCost(bought)))
        m_environment.send(std::make_shared<PlayerArenaBuyTimesRequest>());
}

void ArenaUI::openPointsShop()
{
    ui::KvUIManager::closeUI(std::static_pointer_cast<KvUIBase>(shared_from_this()));
    m_environment.openPointsShop();
}

// The window to return to is registered before the close that should bring it up. backUIName is
// then emptied so that the next close does not lead back there again.
void ArenaUI::closeUI()
{
    if (!backUIName.empty())
        ui::KvUIManager::setAfterCloseShowUI({backUIName});
    ui::KvUIManager::closeUI(std::static_pointer_cast<KvUIBase>(shared_from_this()), false, true);
    backUIName.clear();
    engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_UI_CLOSE_SOUND_RES);
}

} // namespace kv::world

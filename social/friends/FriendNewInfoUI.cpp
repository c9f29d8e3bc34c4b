/*
 * Shows another player's formation and score, filled by server answers rather than by its opener.
 * A remote-player answer sets m_curShowInfoFriend, creates the board once and chooses the buttons;
 * delete, sparring and hero requests then take the player id from that record. A touch on the
 * board leads to callBackfun, whose answer returns in onMercenaryViewAnswer and opens the hero tip
 * at the remembered site. m_isOpenFromRankUI has to be set before the player answer arrives, since
 * it decides there whether the buttons are hidden.
 */
#include "social/friends/FriendNewInfoUI.h"

#include "game/GameContext.h"
#include "game/friend/FriendModel.h"
#include "game/player/PeriodCounterManager.h"
#include "net/GameClient.h"
#include "net/messages/hero/mercenary.h"
#include "net/messages/login/player.h"
#include "net/messages/social/friend.h"
#include "platform/EventLoop.h"
#include "scene/display/Image.h"
#include "scene/display/Sprite.h"
#include "scene/text/TextField.h"
#include "scene/touch/TouchEvent.h"
#include "scene/touch/TouchPhase.h"
#include "social/friends/FriendNewTipsUI.h"
#include "social/friends/FriendsEnvironment.h"
#include "ui/KvUIManager.h"
#include "ui/box/MessageManager.h"
#include "ui/controls/KvButton.h"
#include "ui/font/GameFontManager.h"
#include "ui/kit/AtlasChild.h"
#include "ui/kit/WindowKit.h"
#include "ui/layout/LayoutChild.h"
#include "ui/text/DiversityManager.h"

namespace kv::social {

using namespace net::messages;

namespace {

std::string text(std::string_view key, const std::vector<std::string>& args = {})
{
    return ui::DiversityManager::getString("FriendNewUI", key, args);
}

// Turns the message's text keys into the integer sites the board takes: key "3" with value 7
// becomes sites[3] = 7. A key that doesn't start with a number is read by atoi as 0.
FriendBoard::Sites sitesOf(const base::KeyedMap<std::uint32_t>& map)
{
    FriendBoard::Sites sites;
    for (const auto& [key, value] : map)
        sites[std::atoi(key.c_str())] = static_cast<std::int32_t>(value);
    return sites;
}

} // namespace

FriendNewInfoUI::FriendNewInfoUI(game::FriendModel& friends, FriendsEnvironment& environment)
    : KvUIBase(LAYOUT)
    , m_friends(friends)
    , m_environment(environment)
    , m_flateenSprite(std::make_shared<scene::Sprite>())
{
    member("btn_addFriend", m_btnAddFriend);
    member("btn_compare", m_btnCompare);
    member("btn_delFriend", m_btnDelFriend);
    member("fighting", m_fighting);
    member("fightingNum", m_fightingNum);
    member("pointMatrix", m_pointMatrix);
}

// The panel's own atlas goes first, followed by those the environment names for the board, since
// the board is drawn inside this panel.
std::vector<std::string> FriendNewInfoUI::uiTextureResList() const
{
    std::vector<std::string> atlases = m_environment.boardTextures();
    atlases.insert(atlases.begin(), std::string(UI_RES));
    return atlases;
}

FriendNewInfoUI::~FriendNewInfoUI() = default;

ui::KvUIBase::DisplayObjectPtr FriendNewInfoUI::getOtherComponent(const ui::LayoutChild& child)
{
    return ui::atlasChild(child, UI_RES);
}

// Gathers the background pieces in one sprite while the layout is parsed. That sprite is made in
// the constructor so that it exists by the time the first piece arrives.
void FriendNewInfoUI::onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object)
{
    if (object && child.name.find("bg_") != std::string::npos)
        m_flateenSprite->addChild(object);
}

void FriendNewInfoUI::onConstructed()
{
    // Flattened once the pieces are in, then put at index 0 so the backgrounds lie behind the
    // texts and buttons.
    m_flateenSprite->flatten();
    addChildAt(m_flateenSprite, 0);
    if (m_btnAddFriend) {
        m_btnAddFriend->setVisible(false);
        m_btnAddFriend->setLabel(text("addFriend"));
    }
    if (m_btnCompare) {
        m_btnCompare->setLabel(text("tryFriend"));
        m_btnCompare->addEventListener(scene::Event::TRIGGERED, [this](scene::Event&) { onCompareFriend(); });
    }
    if (m_btnDelFriend) {
        m_btnDelFriend->setLabel(text("deleteFriend"));
        m_btnDelFriend->addEventListener(scene::Event::TRIGGERED, [this](scene::Event&) { onDleFriend(); });
    }
    if (m_fightingNum) {
        m_fightingNum->setFontName(
            ui::GameFontManager::resolveFontName(ui::GameFontManager::NORMAL_DAMAGE_NUMBER_FONT));
        // A power of four digits and more is wider than the field: drawn smaller, never cut.
        m_fightingNum->setAutoScale(true);
    }
    if (m_fighting)
        m_fighting->setText(text("fighting"));
    // Ahead of the friends screen and the rankings, which show the pop-up once it is filled.
    if (net::GameClient* client = game::GameContext::gameClient()) {
        m_subscriptions.push_back(client->on<PlayerViewRemoteAnswer>(
            [this](const PlayerViewRemoteAnswer& answer) { onRemoteFriendAnswer(answer); }, 0));
        m_subscriptions.push_back(client->on<MercenaryViewAnswer>(
            [this](const MercenaryViewAnswer& answer) { onMercenaryViewAnswer(answer); }, 0));
    }
}

void FriendNewInfoUI::onRemoteFriendAnswer(const PlayerViewRemoteAnswer& cmd)
{
    // An answer without a player leaves the panel showing whoever it showed before.
    if (!cmd.remotePlayerInfo)
        return;
    m_curShowInfoFriend = cmd.remotePlayerInfo;
    const RemotePlayerViewInfo& info = *m_curShowInfoFriend;
    // The board is made at the first answer and reused for later players; only its contents change
    // through setMatrix.
    if (!m_matrixUI) {
        m_matrixUI = m_environment.makeBoard();
        if (m_matrixUI && m_pointMatrix) {
            const auto board = m_matrixUI->display();
            // The board is drawn for the formation screen: it is scaled down to the panel's width.
            if (board && board->width() > BOARD_WIDTH) {
                // A board 580 wide gets 290 / 580 = 0.5 on both axes, keeping its proportions. A
                // board of 290 or less is not enlarged.
                const double scale = BOARD_WIDTH / board->width();
                board->setScaleX(scale);
                board->setScaleY(scale);
            }
            m_pointMatrix->addChild(board);
        }
    }
    if (m_matrixUI)
        m_matrixUI->setMatrix(
            sitesOf(info.matrix), sitesOf(info.equipRank),
            [this](std::int32_t type, std::int32_t site) { callBackfun(type, site); },
            static_cast<std::int32_t>(info.level));
    if (m_fightingNum)
        m_fightingNum->setText(std::to_string(info.totalScore));
    if (m_fighting)
        m_fighting->setText(text("fighting"));
    if (m_isOpenFromRankUI) {
        for (auto* button : {m_btnAddFriend.get(), m_btnCompare.get(), m_btnDelFriend.get()})
            if (button)
                button->setVisible(false);
        return;
    }
    // Friends are known by id: two players may share a shown name.
    setFriendBtnState(m_friends.haveFriend(info.playerId) ? 1 : 2);
}

// State 1 stands for a friend and shows delete and sparring; state 2 hides them. Other values
// change nothing, and the add button is hidden in both states.
void FriendNewInfoUI::setFriendBtnState(std::int32_t state)
{
    if (state != 1 && state != 2)
        return;
    if (m_btnAddFriend)
        m_btnAddFriend->setVisible(false);
    for (auto* button : {m_btnDelFriend.get(), m_btnCompare.get()})
        if (button)
            button->setVisible(state == 1);
}

void FriendNewInfoUI::onDleFriend()
{
    if (!m_curShowInfoFriend)
        return;
    const std::int32_t used =
        game::PeriodCounterManager::getCounterNumOfDay(game::SystemCounterFlag::REMOVE_FRIEND_TIMES);
    const std::int32_t limit = game::FriendNewManager::setting("removeNumLimit");
    // With a limit of 5, a count of 4 still opens the confirm box, and 5 brings the toast instead.
    if (used >= limit) {
        ui::MessageManager::showLiteMessage(text("removeLimits", {std::to_string(limit)}));
        return;
    }
    // The id is copied for the confirm box. Another player's answer may replace
    // m_curShowInfoFriend while the box is open, and the deletion must still go to the player it
    // was opened for.
    const std::string target = m_curShowInfoFriend->playerId;
    ui::MessageManager::showConfirmMessage(
        text("onDeleteFriend"), "",
        [this, target](ui::ConfirmBoxReturnInfo& result) {
            if (!result.confirm)
                return;
            auto request = std::make_shared<PlayerRemoveFriendRequest>();
            request->targetPlayerId = target;
            m_environment.send(request);
        },
        {}, true, false);
}

// The request goes through startBattle rather than send, leaving it to the environment to begin
// the fight.
void FriendNewInfoUI::onCompareFriend()
{
    if (!m_curShowInfoFriend)
        return;
    auto request = std::make_shared<PlayerCompareRequest>();
    request->targetPlayerId = m_curShowInfoFriend->playerId;
    m_environment.startBattle(request);
}

// Asked at 10000, a request holds others back up to 14999 and frees them at 15000, so a lost
// answer can't block the board for good. m_isRecieve starts true, which lets the first request
// through.
bool FriendNewInfoUI::heroRequestPending() const
{
    return !m_isRecieve && m_environment.nowMs() - m_askedAt < HERO_TIMEOUT_MS;
}

// Touches made while a request is pending are dropped before m_site changes, so the remembered
// site stays the one that request was made for.
void FriendNewInfoUI::callBackfun(std::int32_t merType, std::int32_t site)
{
    if (heroRequestPending() || !m_curShowInfoFriend)
        return;
    m_site = site;
    auto request = std::make_shared<MercenaryViewRequest>();
    // Negative types become 0 first; cast directly, -1 would turn into 4294967295.
    request->mercenaryType = static_cast<std::uint32_t>(std::max(0, merType));
    request->playerId = m_curShowInfoFriend->playerId;
    // Marked as waiting before the send, so an answer handled during the send would still end the
    // wait.
    m_isRecieve = false;
    m_askedAt = m_environment.nowMs();
    m_environment.send(request);
}

void FriendNewInfoUI::onMercenaryViewAnswer(const MercenaryViewAnswer& cmd)
{
    // Set ahead of the checks, so an answer without a hero also lets the next request through.
    m_isRecieve = true;
    if (!cmd.info || !m_matrixUI)
        return;
    const std::optional<scene::Point> site = m_matrixUI->site(m_site);
    scene::DisplayObject* board = m_matrixUI->display().get();
    scene::DisplayObject* boardParent = board ? board->parent() : nullptr;
    if (!site || !boardParent)
        return;
    // The board's x and y are in its parent's coordinates, so the parent does the conversion: a
    // board at (20, 100) with a site at (50, 60) gives (70, 160) there, then the global point.
    const scene::Point global = boardParent->localToGlobal({board->x() + site->x, board->y() + site->y});
    // From the rankings the tip is placed relative to this panel's parent. Otherwise m_tipLayer
    // decides when one is set, with the parent as fallback. If no layer results, the global point
    // is used as it is.
    scene::DisplayObject* layer = m_isOpenFromRankUI ? parent() : (m_tipLayer ? m_tipLayer() : parent());
    const scene::Point local = layer ? layer->globalToLocal(global) : global;
    auto tips =
        std::dynamic_pointer_cast<FriendNewTipsUI>(ui::KvUIManager::getRegedUIInstance(FriendNewTipsUI::REG_UI_NAME));
    if (!tips)
        return;
    // Filled and positioned before it is shown, so the card doesn't appear with the previous
    // hero's data.
    tips->setDetial(*cmd.info, local);
    ui::KvUIManager::showUI(FriendNewTipsUI::REG_UI_NAME, false, false);
}

// May be called at every opening: m_maskListening keeps a second listener from being added to the
// mask. While there is no mask the flag stays false, so a later call can still attach it.
void FriendNewInfoUI::setpopUpBGEvent()
{
    scene::DisplayObject* mask = popUpBG();
    if (!mask || m_maskListening)
        return;
    m_maskListening = true;
    mask->setAlpha(0.3);
    mask->addEventListener(scene::TouchEvent::TOUCH, [this, mask](scene::Event& event) {
        if (!static_cast<scene::TouchEvent&>(event).getTouch(mask, scene::TouchPhase::ENDED))
            return;
        ui::KvUIManager::closeUI(std::static_pointer_cast<KvUIBase>(shared_from_this()), false, false, false);
        // Cleared on closing, so that the next player answer chooses the friend buttons again
        // unless the rankings set the flag anew.
        m_isOpenFromRankUI = false;
    });
}

// The pop-up's pivot is 330 / 2 = 165, the embedded panel's 0. The pivot is set before the mask is
// centred, because the centring depends on it.
void FriendNewInfoUI::setIsPopShow(bool value)
{
    // The layout starts at the panel's left edge, as the friends screen slides it in; a pop-up shown at the
    // middle of the screen turns about the panel's middle instead, its mask centred again on that.
    setPivotX(value ? PANEL_WIDTH / 2 : 0);
    if (value)
        setPopupMarkCenter();
    if (scene::DisplayObject* mask = popUpBG())
        mask->setVisible(value);
}

} // namespace kv::social

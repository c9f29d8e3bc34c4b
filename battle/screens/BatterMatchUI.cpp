/*
 * Runs the opponent list window: it shows the player's own data, a row of match point balls and
 * one card per opponent, and sends the requests for a new list or more match points. Network
 * listeners start in the constructor, button listeners only in onConstructed, once the layout's
 * parts exist. A list is therefore stored in m_lastList first and drawn by showList, which
 * onConstructed calls again for a list that came early. Buttons only send requests; the display
 * changes when notifications arrive. removeListener ends both kinds of listening and is reached
 * from destory and from the destructor.
 */
#include "battle/screens/BatterMatchUI.h"

#include <climits>

#include "base/JSONUtil.h"
#include "battle/config/BattleConfig.h"
#include "battle/screens/MatchPlayerInfoUI.h"
#include "engine/sound/GameSoundManager.h"
#include "game/GameContext.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/NumberSetting.h"
#include "game/player/PeriodCounterManager.h"
#include "game/player/ui/HeadManager.h"
#include "net/GameClient.h"
#include "net/messages/hero/battle.h"
#include "net/messages/login/player.h"
#include "net/messages/records/player.h"
#include "scene/display/BlendMode.h"
#include "scene/display/Image.h"
#include "scene_events/Event.h"
#include "ui/KvUIManager.h"
#include "ui/box/MessageManager.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvImageButton.h"
#include "ui/controls/KvTextField.h"
#include "ui/effect/CommonEffect.h"
#include "ui/layout/LayoutChild.h"
#include "ui/layout/Placeholders.h"
#include "ui/text/DiversityManager.h"
#include "ui/texture/CommonAtlas.h"
#include "ui/texture/UITextureCache.h"

namespace kv::battle {

using namespace net::messages;

namespace {

// The demo's atlas is drawn at the design size: its frames show at scale 1.
std::shared_ptr<scene::Texture> atlas(std::string_view frame)
{
    return ui::UITextureCache::getSubUITextureByRes(BatterMatchUI::UI_RES, frame, false, 1.0);
}

// A missing image or texture leaves things as they are, so callers can pass a layout part or an
// atlas frame without checking it. readjustSize fits the image to the new texture, whose size may
// differ from the old one's.
void show(scene::Image* image, const std::shared_ptr<scene::Texture>& texture)
{
    if (!image || !texture)
        return;
    image->setTexture(texture);
    image->readjustSize();
}

// The fallback of 0 makes a refresh free of charge on screen when the config has no such entry.
std::int32_t refreshCost() { return base::JSONUtil::getInt(BattleConfig::battleConfig(), {"refreshListCostGold"}, 0); }

} // namespace

BatterMatchUI::BatterMatchUI(net::GameClient* client, Send send, std::function<void()> showMainUI)
    : KvUIBase(LAYOUT)
    , m_client(client)
    , m_send(std::move(send))
    , m_showMainUI(std::move(showMainUI))
{
    // These names are how the layout's parts find their fields, so they must match the layout's
    // own. A part may be absent, which is why the fields are checked before use.
    member("buttonBack", m_buttonBack);
    member("buttonRefresh", m_buttonRefresh);
    member("buttonBuyMatchsp", m_buttonBuyMatchsp);
    member("txtRereshGold", m_txtRereshGold);
    member("txtMyName", m_txtMyName);
    member("txtMyLevel", m_txtMyLevel);
    member("txtMySevrel", m_txtMySevrel);
    member("txtMyPostion", m_txtMyPostion);
    member("txtBuySpGold", m_txtBuySpGold);
    member("pointBg", m_pointBg);
    member("pointMatchSp", m_pointMatchSp);
    member("pointMyHead", m_pointMyHead);
    member("pointMySex", m_pointMySex);
    member("pointMyLevel", m_pointMyLevel);
    member("pointRoleBg", m_pointRoleBg);
    member("playerInfo0", m_playerInfoPoints[0]);
    member("playerInfo1", m_playerInfoPoints[1]);
    member("playerInfo2", m_playerInfoPoints[2]);
    member("playerInfo3", m_playerInfoPoints[3]);
    // Lists arrive from world entry on, also before the window has its layout.
    addNetListeners();
}

BatterMatchUI::~BatterMatchUI() { removeListener(); }

// Supplies the parts this window builds itself, after the common components have had their turn. A
// null result means that neither knows the child.
ui::KvUIBase::DisplayObjectPtr BatterMatchUI::getOtherComponent(const ui::LayoutChild& child)
{
    if (auto common = ui::CommonComponentManager::getCommonCompenent(child))
        return common;
    if (child.base == ui::LayoutBase::ImageButton) {
        const std::string frame = ui::KvUIImageButtonBase::of(child).imageType.value_or("");
        auto up = atlas(frame);
        // The pressed picture is the frame's name plus "_down"; without one, the normal picture
        // serves both states. Without a normal picture no button is made.
        auto down = atlas(frame + "_down");
        if (up)
            return std::make_shared<ui::KvImageButton>(up, down ? down : up);
    }
    if (child.childKind == ui::ChildKind::LocationPoint) {
        // Points named "point..." become images with an empty texture, which show() later fills.
        // Others, such as "playerInfo0", become untouchable sprites that only lend their x and y
        // to a card.
        if (child.name.starts_with("point"))
            return std::make_shared<scene::Image>(ui::UITextureCache::emptyTexture());
        // The opponents' places: positions only.
        auto place = std::make_shared<scene::Sprite>();
        place->setTouchable(false);
        return place;
    }
    return nullptr;
}

void BatterMatchUI::onConstructed()
{
    if (m_buttonRefresh)
        m_buttonRefresh->setLabel(ui::DiversityManager::getString("BatterMatchUI", "buttonRefresh"));
    if (m_buttonBuyMatchsp)
        m_buttonBuyMatchsp->setLabel(ui::DiversityManager::getString("BatterMatchUI", "buttonBuyMatchsp"));
    if (m_pointBg) {
        show(m_pointBg.get(), atlas("bg"));
        m_pointBg->setBlendMode(scene::BlendMode::NONE);
    }
    if (m_pointMyLevel) {
        show(m_pointMyLevel.get(), ui::CommonAtlas::getCommonTexture("levelBg", false, 1.0));
        m_pointMyLevel->setScaleX(0.8);
        m_pointMyLevel->setScaleY(0.8);
    }
    show(m_pointRoleBg.get(), atlas("roleBg"));
    // The background and pictures stand beneath the texts and buttons.
    for (const auto& below : {m_pointRoleBg, m_pointBg})
        if (below)
            addChildAt(below, 0);
    // Cards 0 and 1 are created with 1, the later ones with -1. Their requests go through this
    // window's sendRequest, and the lambda holds a bare this, so a card must not send after the
    // window is gone.
    for (std::size_t i = 0; i < m_rolesInfo.size(); ++i) {
        auto card = MatchPlayerInfoUI::create(
            i < 2 ? 1 : -1, [this](const std::shared_ptr<net::NetCommand>& request) { sendRequest(request); });
        card->setName("playerInfo" + std::to_string(i));
        // Each card's tappable background has its own name for a player script.
        if (card->bgButton())
            card->bgButton()->setName("playerCard" + std::to_string(i));
        // A card without a place in the layout is still added, at its default position, so
        // showList can fill it.
        if (const auto& place = m_playerInfoPoints[i]) {
            card->setX(place->x());
            card->setY(place->y());
        }
        addChild(card);
        m_rolesInfo[i] = card;
    }
    const std::int32_t balls = base::JSONUtil::getInt(game::NumberSetting::spConfig(), {"maxMatchSp"}, 0);
    // One ball per possible match point, side by side: ball i stands i * BALL_SPACING to the right
    // of the first. refreshMatchSp later decides which look full.
    for (std::int32_t i = 0; i < balls; ++i) {
        const auto full = atlas("fullSp");
        auto ball = std::make_shared<scene::Image>(full ? full : ui::UITextureCache::emptyTexture());
        // The empty texture has no useful size of its own, so the ball gets a fixed one.
        if (!full) {
            ball->setWidth(BALL_SIZE);
            ball->setHeight(BALL_SIZE);
        }
        ball->setX((m_pointMatchSp ? m_pointMatchSp->x() : 0) + i * BALL_SPACING);
        ball->setY(m_pointMatchSp ? m_pointMatchSp->y() : 0);
        ball->setTouchable(false);
        addChild(ball);
        m_spBallList.push_back(std::move(ball));
    }
    // The cards must exist by now: showList skips empty places, and a list received before
    // construction would otherwise stay unseen until the next one.
    addListener();
    showList();
}

void BatterMatchUI::addNetListeners()
{
    if (!m_client)
        return;
    // Dropping the old subscriptions first keeps a repeated call from hearing each notification
    // twice.
    m_netListeners.clear();
    m_netListeners.push_back(m_client->on<ListBattlePlayerNotify>(this, &BatterMatchUI::onBattleListNotify, INT_MAX));
    m_netListeners.push_back(m_client->on<PlayerLevelUpNotify>(this, &BatterMatchUI::onLevelUp, INT_MAX));
    m_netListeners.push_back(
        m_client->on<PlayerAttributeCheckNotify>(this, &BatterMatchUI::onRereshPlayerAttr, INT_MAX));
    m_netListeners.push_back(
        m_client->on<PlayerCounterCheckNotify>(this, &BatterMatchUI::onPlayerCountCheckNotify, INT_MAX));
}

void BatterMatchUI::addListener()
{
    // The flag makes a second call do nothing, so a click is not handled twice.
    if (m_listening)
        return;
    m_listening = true;
    if (m_buttonBack)
        m_buttonBack->addEventListener(scene::Event::TRIGGERED, this, &BatterMatchUI::onClickBack);
    if (m_buttonRefresh)
        m_buttonRefresh->addEventListener(scene::Event::TRIGGERED, this, &BatterMatchUI::onClickRefresh);
    if (m_buttonBuyMatchsp)
        m_buttonBuyMatchsp->addEventListener(scene::Event::TRIGGERED, this, &BatterMatchUI::onClickBuySp);
}

void BatterMatchUI::removeListener()
{
    if (m_listening) {
        m_listening = false;
        if (m_buttonBack)
            m_buttonBack->removeEventListener(scene::Event::TRIGGERED, this, &BatterMatchUI::onClickBack);
        if (m_buttonRefresh)
            m_buttonRefresh->removeEventListener(scene::Event::TRIGGERED, this, &BatterMatchUI::onClickRefresh);
        if (m_buttonBuyMatchsp)
            m_buttonBuyMatchsp->removeEventListener(scene::Event::TRIGGERED, this, &BatterMatchUI::onClickBuySp);
    }
    // A window that outlives the run's client (it stood on the stage when the run ended) has nothing to remove:
    // the subscriptions then only let go.
    if (!m_client)
        return;
    // Clearing the pointer makes a further call stop at the check above, as when the destructor
    // runs after destory. From then on sendRequest can send only through m_send.
    m_netListeners.clear();
    m_client = nullptr;
}

void BatterMatchUI::destory()
{
    // Listeners go before the base class takes the window down, while the buttons are still there
    // to be unregistered from.
    removeListener();
    KvUIBase::destory();
}

// Fills in the player's data each time the window is shown, since it may have changed in between.
// Without player info the name and level are left blank.
void BatterMatchUI::onShowUI()
{
    KvUIBase::onShowUI();
    if (m_txtRereshGold)
        m_txtRereshGold->setText(std::to_string(refreshCost()));
    const auto& info = game::LocalPlayerManager::localPlayerInfo();
    if (m_txtMyLevel)
        m_txtMyLevel->setText(info ? std::to_string(info->level) : std::string());
    if (m_txtMyName)
        m_txtMyName->setText(info ? info->playerName : std::string());
    if (m_txtMySevrel)
        m_txtMySevrel->setText(
            ui::DiversityManager::getString("BatterMatchUI", "server", std::vector<std::string>{"1"}));
    if (m_txtMyPostion)
        m_txtMyPostion->setText("");
    // An index of -1 means no head is chosen; the picture then stays as it was.
    if (info && info->currHeadIndex != -1)
        show(m_pointMyHead.get(), game::HeadManager::showHeadTexture(info->currHeadIndex, 1));
    // Only a sex of 1 gives the boy's icon; other values, and missing player info, give the
    // girl's.
    show(m_pointMySex.get(),
         ui::CommonAtlas::getCommonTexture(info && info->sex == 1 ? "sex_boy" : "sex_girl", false, 1.0));
    refreshMatchSp();
}

// Brings the price of the next purchase and the balls up to date. The price depends on how many
// purchases the counter already holds, so it has to be read again after each one.
void BatterMatchUI::refreshMatchSp()
{
    if (m_txtBuySpGold)
        m_txtBuySpGold->setText(std::to_string(game::NumberSetting::getBuyMatchSpCostGold(
            game::PeriodCounterManager::getCounterNumOfTiming(BUY_MATCH_SP_FLAG))));
    const auto& info = game::LocalPlayerManager::localPlayerInfo();
    const std::int32_t sp = info ? info->matchSp : 0;
    // Balls below the player's count are full: with five balls and 3 points, balls 0 to 2 are full
    // and 3 and 4 empty. A count above the number of balls simply fills them all.
    for (std::size_t i = 0; i < m_spBallList.size(); ++i)
        show(m_spBallList[i].get(), atlas(static_cast<std::int32_t>(i) < sp ? "fullSp" : "emptySp"));
}

// The notification's content is not read: refreshMatchSp takes its values from the player and
// counter managers, which must have been updated by then for the new state to show.
void BatterMatchUI::onRereshPlayerAttr(const PlayerAttributeCheckNotify&) { refreshMatchSp(); }

void BatterMatchUI::onPlayerCountCheckNotify(const PlayerCounterCheckNotify&) { refreshMatchSp(); }

void BatterMatchUI::onLevelUp(const PlayerLevelUpNotify& up)
{
    if (m_txtMyLevel)
        m_txtMyLevel->setText("Lv" + std::to_string(up.newLevel));
}

void BatterMatchUI::onBattleListNotify(const ListBattlePlayerNotify& list)
{
    // A copy is kept, because the list may have to be drawn after this notification is gone.
    m_lastList = std::make_shared<ListBattlePlayerNotify>(list);
    showList();
}

void BatterMatchUI::showList()
{
    if (!m_lastList)
        return;
    for (std::size_t i = 0; i < m_rolesInfo.size(); ++i) {
        if (!m_rolesInfo[i])
            continue;
        // With three players in the list, cards 0 to 2 are filled and later ones emptied, so no
        // opponent of a longer earlier list remains. Players beyond the last card are not shown.
        if (i < m_lastList->players.size())
            m_rolesInfo[i]->refresh(m_lastList->players[i].get());
        else
            m_rolesInfo[i]->clearContent();
    }
}

// The stored list goes along with the cards' content; otherwise the next showList would bring the
// former player's opponents back. The window to return to is forgotten too.
void BatterMatchUI::clearPlayerState()
{
    m_lastList.reset();
    for (const auto& card : m_rolesInfo)
        if (card)
            card->clearContent();
    m_backUIName.clear();
}

void BatterMatchUI::onClickRefresh()
{
    engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_CLICK_SOUND_RES);
    // The gold is only checked here and nothing is deducted; the request carries no price.
    if (!game::LocalPlayerManager::checkPlayerGold(refreshCost(), true))
        return;
    sendRequest(std::make_shared<ListBattlePlayerReq>());
}

void BatterMatchUI::onClickBuySp()
{
    engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_CLICK_SOUND_RES);
    // Two counts under the same flag are used: the timing count sets the price, the day count is
    // held against the daily limit. Gold is checked first, so a player short of it does not get
    // the limit message.
    const std::int32_t price = game::NumberSetting::getBuyMatchSpCostGold(
        game::PeriodCounterManager::getCounterNumOfTiming(BUY_MATCH_SP_FLAG));
    if (!game::LocalPlayerManager::checkPlayerGold(price, true))
        return;
    // With a limit of 5, a count of 4 still allows a purchase and a count of 5 does not.
    if (game::PeriodCounterManager::getCounterNumOfDay(BUY_MATCH_SP_FLAG) < game::NumberSetting::maxMatchSpBuyTimes()) {
        sendRequest(std::make_shared<PlayerBuyMatchSpRequest>());
    } else {
        ui::MessageManager::showLiteMessage(ui::DiversityManager::getString("Common", "maxBuyTimes"));
    }
}

// A send function given to the constructor takes precedence over the client. With neither, the
// request is dropped silently.
void BatterMatchUI::sendRequest(const std::shared_ptr<net::NetCommand>& request)
{
    if (m_send)
        m_send(request);
    else if (m_client)
        m_client->sendNetComamnd(request);
}

void BatterMatchUI::onClickBack()
{
    if (m_showMainUI)
        m_showMainUI();
    // Remembered before m_backUIName is cleared. The window to show next has to be registered
    // before closeUI, which is told through the same flag that one follows. Clearing the name
    // afterwards keeps a later close from returning there again.
    const bool after = !m_backUIName.empty();
    if (after)
        ui::KvUIManager::setAfterCloseShowUI({m_backUIName});
    ui::KvUIManager::closeUI(std::static_pointer_cast<KvUIBase>(shared_from_this()), false, after);
    m_backUIName.clear();
    engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_UI_CLOSE_SOUND_RES);
}

} // namespace kv::battle

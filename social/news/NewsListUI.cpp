/*
 * Runs the news window: one list that is refilled with one kind of row at a time, and the timers
 * of battle invitations. Each refresh empties the list through startRefresh() and builds rows from
 * the friend manager's records; the rows get this window as their host and call back to send,
 * remove themselves or stop a timer. The listeners live from onShowUI() to onCloseUI(), so timers
 * are checked only while the window is shown, though they are kept when it closes.
 */
#include "social/news/NewsListUI.h"

#include "engine/basic/KvEng.h"
#include "engine/sound/GameSoundManager.h"
#include "game/player/NumberSetting.h"
#include "net/messages/social/friendInviteBattle.h"
#include "scene/display/Image.h"
#include "scene/display/Stage.h"
#include "scene/touch/TouchEvent.h"
#include "scene_events/Event.h"
#include "social/friends/FriendManager.h"
#include "social/friends/ReceiveAddFriendMCUI.h"
#include "social/news/BattleNewsMCUI.h"
#include "social/news/BattleReportMCUI.h"
#include "social/news/NewsEnvironment.h"
#include "social/news/PresentSpBar.h"
#include "ui/KvUIManager.h"
#include "ui/effect/CommonEffect.h"
#include "ui/kit/WindowKit.h"
#include "ui/layout/LayoutChild.h"
#include "ui/list/KvCommonList.h"
#include "ui/list/KvListChangeEvent.h"

namespace kv::social {

using namespace net::messages;

NewsListUI::NewsListUI(FriendManager& friends, NewsEnvironment& environment)
    : KvUIBase(LAYOUT)
    , m_friends(friends)
    , m_environment(environment)
{
}

NewsListUI::~NewsListUI() = default;

ui::KvUIBase::DisplayObjectPtr NewsListUI::getOtherComponent(const ui::LayoutChild& child)
{
    // The panel behind the rows: a touch on it is a touch on the window.
    if (child.name == "newsListbg")
        return ui::WindowKit::image(UI_RES, "newsListbg");
    // The layout's "listPoint" becomes the list itself, not a holder for it. onConstructed() makes
    // one if the layout has no such child, so later code uses m_listPoint unchecked.
    if (child.name == "listPoint") {
        m_listPoint = std::make_shared<ui::KvCommonList>(nullptr, LIST_WIDTH, LIST_HEIGHT);
        m_listPoint->setName("listPoint");
        return m_listPoint;
    }
    return nullptr;
}

void NewsListUI::onConstructed()
{
    if (!m_listPoint) {
        m_listPoint = std::make_shared<ui::KvCommonList>(nullptr, LIST_WIDTH, LIST_HEIGHT);
        addChild(m_listPoint);
    }
}

void NewsListUI::onShowUI()
{
    setVisible(true);
    // Centred on its bounds: the layout's origin lies at the panel's centre.
    const scene::Rectangle bounds = getBounds(this);
    const engine::KvEng& eng = engine::KvEng::instance();
    // Subtracting bounds.x makes up for the origin. With a scene 960 wide and bounds of width 400
    // starting at -200, x is 280 + 200 = 480, and the panel spans 280 to 680.
    setX((static_cast<double>(eng.sceneWidth()) - bounds.width) * 0.5 - bounds.x);
    setY((static_cast<double>(eng.sceneHeight()) - bounds.height) * 0.5 - bounds.y);
    KvUIBase::onShowUI();
    m_change = m_listPoint->subscribe(ui::KvListChangeEvent::CHANGE, [this](scene::Event&) {
        if (m_listPoint->selectedIndex() != m_selectedIndex)
            m_selectedIndex = m_listPoint->selectedIndex();
    });
    m_frame = subscribe(scene::Event::ENTER_FRAME, [this](scene::Event&) { checkExpiry(); });
    // The stage is there only once the window has been added to it. Without one, no outside touch
    // is listened for.
    if (auto* on = stage())
        m_stageTouch = on->subscribe(scene::TouchEvent::TOUCH, [this, on](scene::Event& event) {
            auto* touch = dynamic_cast<scene::TouchEvent*>(&event);
            const scene::Touch* began = touch ? touch->getTouch(on, scene::TouchPhase::BEGAN) : nullptr;
            // Only the start of a touch outside the window closes it; moves, releases and touches
            // on the window itself are passed over.
            if (!began || isTouchingUI(*began))
                return;
            // Once: the next touch elsewhere finds the window closed and the listener gone.
            m_stageTouch = {};
            // Closes by the static name, using nothing captured, since dropping the subscription
            // may have destroyed this lambda's captures.
            ui::KvUIManager::closeUI(REG_UI_NAME);
            engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_UI_CLOSE_SOUND_RES);
        });
}

void NewsListUI::onCloseUI()
{
    KvUIBase::onCloseUI();
    m_stageTouch = {};
    m_frame = {};
    m_change = {};
}

void NewsListUI::recoveryToInit()
{
    // The next account starts without this one's rows or timers.
    m_listPoint->clearAll(false);
    m_BattleNewsTimeObj.clear();
    m_selectedIndex = -1;
    m_stateType.clear();
}

void NewsListUI::destory()
{
    KvUIBase::destory();
    m_stageTouch = {};
    m_frame = {};
    m_change = {};
}

// Common start of the refreshes. The timers are left alone, so rebuilding the rows does not give
// an invitation more time.
void NewsListUI::startRefresh(std::string_view type)
{
    m_listPoint->clearAll(false);
    m_selectedIndex = -1;
    m_stateType = std::string(type);
}

void NewsListUI::refreshAddFriendList(std::string_view type)
{
    startRefresh(type);
    for (const auto& info : m_friends.receiveAddFriendList)
        m_listPoint->addItem(std::make_shared<ReceiveAddFriendMCUI>(*this, info));
}

void NewsListUI::refreshBattleNewsList(std::string_view type)
{
    startRefresh(type);
    for (const auto& info : m_friends.InviteBattleArray)
        m_listPoint->addItem(std::make_shared<BattleNewsMCUI>(*this, info));
}

void NewsListUI::refreshBattleReportList(std::string_view type)
{
    startRefresh(type);
    for (const auto& info : m_friends.CompareReportArray)
        m_listPoint->addItem(std::make_shared<BattleReportMCUI>(*this, info));
}

void NewsListUI::refreshPresentSpList(std::string_view type)
{
    startRefresh(type);
    // Each row takes the amount from NumberSetting when it is made, as the record holds only an id
    // and a name.
    for (const auto& [id, name] : m_friends.receivePresentSp)
        m_listPoint->addItem(std::make_shared<PresentSpBar>(*this, id, name, game::NumberSetting::friendPresentSp()));
}

// Timers are kept by player, not by invitation, so two invitations from one friend share a single
// entry.
void NewsListUI::timeInvitation(const std::string& sourcePlayerId, std::int64_t leftTimeMs)
{
    m_BattleNewsTimeObj.set(sourcePlayerId, base::TimeLimiter(leftTimeMs));
}

void NewsListUI::forgetInvitation(const std::string& sourcePlayerId) { m_BattleNewsTimeObj.erase(sourcePlayerId); }

void NewsListUI::checkExpiry()
{
    // Called on each frame, but m_checkTime lets the scan through only at its own interval.
    if (!m_checkTime.checkTimeout())
        return;
    // Ids are gathered first and erased afterwards, because erasing inside the loop would disturb
    // the iteration.
    m_expired.clear();
    // The limit itself still counts as in time: with a limit of 30000 ms, 30000 has not expired
    // and 30001 has.
    for (const auto& [id, limiter] : m_BattleNewsTimeObj)
        if (limiter.totalTimeInMS() > limiter.timelimit())
            m_expired.push_back(id);
    for (const std::string& id : m_expired) {
        // Erased before sending, so that one timer leads to one expiry request. The row is not
        // touched here.
        m_BattleNewsTimeObj.erase(id);
        auto request = std::make_shared<PlayerInviteBattleExpireRequest>();
        request->targetPlayerId = id;
        m_environment.send(request);
    }
}

void NewsListUI::removeRow(const std::shared_ptr<ui::KvListBarBase>& row)
{
    m_listPoint->removeItem(row, false);
    // Removal shifts the rows behind it, so the remembered index could point to another row.
    m_selectedIndex = -1;
}

} // namespace kv::social

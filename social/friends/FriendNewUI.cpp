/*
 * Runs a two-page window that shows nearby players or friends through one pool of reusable rows. A
 * page change or a server message first updates the page's entry vector and m_currentBag, then
 * calls setCount on m_shown, whose callback showRows points the pooled rows at a stretch of those
 * entries. That order matters, because showRows and listedCount pick their vector by m_currentBag.
 * Row actions come back through the owner callbacks (onPraise, onRob, onAddFriend, onRowSelected),
 * which send requests through the environment, and the replies land in the handlers registered by
 * listen. Those handlers also run while the window is hidden, so several test onScreen before
 * touching the page.
 */
#include "social/friends/FriendNewUI.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/JSONUtil.h"
#include "base/res/PreloadedBag.h"
#include "engine/sound/GameSoundManager.h"
#include "game/GameContext.h"
#include "game/friend/FriendModel.h"
#include "game/misc/ChangeCDKeyUI.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/NumberSetting.h"
#include "game/player/PeriodCounterManager.h"
#include "kit/Button.h"
#include "kit/TabBar.h"
#include "net/GameClient.h"
#include "net/messages/login/player.h"
#include "net/messages/social/friend.h"
#include "net/messages/social/friendNearBy.h"
#include "net/messages/social/friendNew.h"
#include "scene/animation/Transitions.h"
#include "scene/animation/Tween.h"
#include "scene/display/Image.h"
#include "scene/display/Sprite.h"
#include "scene/text/TextField.h"
#include "social/ShownRows.h"
#include "social/friends/FriendNewInfoUI.h"
#include "social/friends/FriendsEnvironment.h"
#include "ui/KvUIManager.h"
#include "ui/box/MessageManager.h"
#include "ui/controls/KvButton.h"
#include "ui/effect/CommonEffect.h"
#include "ui/font/GameFontManager.h"
#include "ui/kit/AtlasChild.h"
#include "ui/kit/WindowKit.h"
#include "ui/layout/LayoutChild.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/layout/PreloadList.h"
#include "ui/list/KvCommonList.h"
#include "ui/text/DiversityManager.h"
#include "ui/tips/TouchTipsManager.h"

namespace kv::social {

using namespace net::messages;

namespace {

std::string text(std::string_view key, const std::vector<std::string>& args = {})
{
    return ui::DiversityManager::getString("FriendNewUI", key, args);
}

constexpr std::string_view kArtBag = "#FriendNew";

// The friend windows' atlas and layouts, fetched once when the run makes the windows.
void preloadArt()
{
    const std::vector<std::string> resources =
        ui::PreloadList()
            .atlases({FriendNewUI::UI_RES})
            .layouts({FriendNewUI::LAYOUT, FriendNewBar::LAYOUT, "friendNewInfoUIMC", "friendNewTipsUIMC"});
    base::preloadBag(kArtBag, resources, base::PreloadedArt::InMemory, "friends");
}

std::int32_t setting(const char* key) { return game::FriendNewManager::setting(key); }

// Gives a borrowed pointer that is null while there is no local player record. Callers test it and
// use it at once instead of storing it.
const LocalPlayerInfo* self() { return game::LocalPlayerManager::localPlayerInfo().get(); }

// A missing player record counts as 0 stamina, so the comparisons in onGetSp, onPraise and onRob
// need no null test of their own.
std::int32_t selfFriendSp()
{
    const LocalPlayerInfo* info = self();
    return info ? static_cast<std::int32_t>(info->friendSp) : 0;
}

} // namespace

FriendNewUI::FriendNewUI(game::FriendModel& friends, FriendsEnvironment& environment,
                         std::shared_ptr<FriendNewInfoUI> info)
    : KvUIBase(LAYOUT)
    , m_friends(friends)
    , m_environment(environment)
    , m_info(std::move(info))
    , m_infoSprite(std::make_shared<scene::Sprite>())
    , m_flateenSprite(std::make_shared<scene::Sprite>())
{
    preloadArt();
    // The strings are layout child names and must match them letter for letter, odd spellings such
    // as "spRecoverPiont" included. Later code still tests most of these fields for null before
    // using them.
    member("backButton", m_backButton);
    member("btn_getSp", m_btnGetSp);
    member("btn_refresh", m_btnRefresh);
    member("btn_FindFri", m_btnFindFri);
    member("but_tips", m_butTips);
    member("TabButtonList", m_tabButtonList);
    member("friendNum", m_friendNum);
    member("num_100", m_num100);
    member("num_50", m_num50);
    member("num_0", m_num0);
    member("spRecoverPiont", m_spRecoverPiont);
    member("pointFriendList", m_pointFriendList);
    member("bg_bg1", m_bgBg1);
    member("bg_sp", m_bgSp);
    member("bg_carve", m_bgCarve);
}

std::vector<std::string> FriendNewUI::uiTextureResList() const
{
    std::vector<std::string> atlases = m_environment.boardTextures();
    atlases.insert(atlases.begin(), std::string(UI_RES));
    return atlases;
}

// The tip is registered with a static manager under this button, so the window has to withdraw it
// before the button goes away.
FriendNewUI::~FriendNewUI()
{
    if (m_butTips)
        ui::TouchTipsManager::unregTouchTips(m_butTips.get());
}

ui::KvUIBase::DisplayObjectPtr FriendNewUI::getOtherComponent(const ui::LayoutChild& child)
{
    return ui::atlasChild(child, UI_RES);
}

// Moves the background panels into m_flateenSprite as the layout is parsed. The match is on "bg_"
// anywhere in the name: "bg_bg1" moves into the layer, while "bg_sp" and "bg_carve" stay out
// because clickPageButton shows and hides them.
void FriendNewUI::onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object)
{
    // The stamina pictures come and go with the page: only the panels stay in the flattened layer.
    if (object && child.name.find("bg_") != std::string::npos && child.name != "bg_sp" && child.name != "bg_carve")
        m_flateenSprite->addChild(object);
}

void FriendNewUI::onConstructed()
{
    if (m_btnGetSp)
        m_btnGetSp->setLabel(text("getSp"));
    if (m_btnRefresh)
        m_btnRefresh->setLabel(text("refresh"));
    if (m_btnFindFri)
        m_btnFindFri->setLabel(text("findFriend"));
    for (auto* mark : {m_num0.get(), m_num50.get(), m_num100.get(), m_friendNum.get()})
        if (mark)
            mark->setTouchable(false);
    m_friendList = std::make_shared<ui::KvCommonList>(nullptr, LIST_WIDTH, LIST_HEIGHT);
    // Joins the list to the data: ShownRows is told how many entries the page has and calls back
    // with the range to draw. Since the callback captures a bare this, m_shown must not outlive
    // the window, which its unique_ptr ensures.
    m_shown = std::make_unique<ShownRows>(*m_friendList, ROW_HEIGHT,
                                          [this](std::size_t first, std::size_t count) { showRows(first, count); });
    if (m_pointFriendList)
        m_pointFriendList->addChild(m_friendList);
    if (m_spRecoverPiont) {
        if (auto bar = ui::WindowKit::image(UI_RES, "spRecover"))
            m_spRecoverPiont->addChild(bar);
        // Measured after the bar picture is added and before any clipping, so this is the full
        // width that drawFriendSp scales down.
        m_sRecoverInitWidth = m_spRecoverPiont->width();
    }
    // The tip text is built by a callback that captures nothing, so it reads the settings and the
    // player's current values when it is called instead of freezing those of construction time.
    if (m_butTips)
        ui::TouchTipsManager::regTouchTips(m_butTips, "", [] {
            const LocalPlayerInfo* info = self();
            return spTips(setting("addFriendSpCdTime"), selfFriendSp(), setting("fetchFriendSpLimit"),
                          info ? info->fetchFriendSpTotal : 0);
        });
    if (m_backButton)
        m_backButton->addEventListener(scene::Event::TRIGGERED, [this](scene::Event&) {
            ui::KvUIManager::closeUI(std::static_pointer_cast<KvUIBase>(shared_from_this()));
        });
    if (m_btnGetSp)
        m_btnGetSp->addEventListener(scene::Event::TRIGGERED, [this](scene::Event&) { onGetSp(); });
    if (m_btnRefresh)
        m_btnRefresh->addEventListener(scene::Event::TRIGGERED, [this](scene::Event&) { onRefresh(); });
    if (m_btnFindFri)
        m_btnFindFri->addEventListener(scene::Event::TRIGGERED, [this](scene::Event&) { onFindFriend(); });
    if (m_tabButtonList)
        m_tabButtonList->addEventListener(scene::Event::CHANGE, [this](scene::Event&) {
            engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_CLICK_SOUND_RES);
            clickPageButton(m_tabButtonList->selectedIndex());
        });
    if (m_info)
        m_info->setTipLayer([this] { return parent(); });
    // Rows made before their layout arrived are empty: the pool starts again from it.
    std::weak_ptr<FriendNewUI> self = std::static_pointer_cast<FriendNewUI>(shared_from_this());
    // The load may finish after the window is gone, hence the weak pointer. If no row has been
    // made yet there is nothing to redo, as later rows will find the layout. Otherwise the list,
    // the pool and both id maps are emptied together, so that no map keeps a row the pool has
    // dropped.
    ui::LayoutLibrary::load(FriendNewBar::LAYOUT, [self](bool loaded) {
        auto window = self.lock();
        if (!window || !loaded || window->m_barArray.empty())
            return;
        window->m_friendList->clearAll(false);
        window->m_barArray.clear();
        window->m_friendAllListObj.clear();
        // The map is cleared but the optional stays engaged, so page 0 can be listed again from
        // the model without a new request.
        if (window->m_nearAllListObj)
            window->m_nearAllListObj->clear();
        const std::int32_t page = window->m_currentBag;
        // clickPageButton ignores a click on the current page, so the page number is saved and
        // reset to -1 before the same page is requested again. A hidden window just drops to zero
        // rows, because onShowUI lists the friends afresh.
        window->m_currentBag = -1;
        if (window->onScreen() && page >= 0)
            window->clickPageButton(page);
        else
            window->m_shown->setCount(0);
    });
    // Subscribing comes after the list and m_shown exist, since the handlers call setCount on
    // m_shown without a null test.
    listen();
    m_flateenSprite->flatten();
    addChildAt(m_flateenSprite, 0);
}

// Without a game client no handler is registered, and the window then shows just what the model
// already holds. The subscriptions are kept in a member so that they last as long as the window.
void FriendNewUI::listen()
{
    net::GameClient* client = game::GameContext::gameClient();
    if (!client)
        return;
    m_subscriptions.push_back(client->on<PlayerViewRemoteAnswer>(this, &FriendNewUI::onRemoteFriendAnswer));
    m_subscriptions.push_back(client->on<PlayerGetNearByPlayerAnswer>(this, &FriendNewUI::onGetNearByAnswer));
    m_subscriptions.push_back(client->on<PlayerRemovedFriendNotify>(this, &FriendNewUI::onRemoveFriendAnswer));
    m_subscriptions.push_back(client->on<PlayerFriendSpChangeNotify>(this, &FriendNewUI::onFriendSpChange));
    m_subscriptions.push_back(client->on<PlayerFetchFriendSpAnswer>(this, &FriendNewUI::onFetchFriendSp));
    m_subscriptions.push_back(client->on<PlayerRobFriendSpAnswer>(this, &FriendNewUI::onPlayeRrobFriendSp));
    m_subscriptions.push_back(client->on<PlayerPraiseFriendSpAnswer>(this, &FriendNewUI::onPlayeFriendAnswer));
    m_subscriptions.push_back(client->on<PlayerFriendCheckNotify>(this, &FriendNewUI::onFriendCheck));
    m_subscriptions.push_back(client->on<PlayerFriendStatusResetNotify>(this, &FriendNewUI::onFriendStatueCheck));
}

// Slides the info panel in when the viewed player's data arrives. The same answer can serve the
// panel when it was opened from the rank window, and the flag test leaves that case alone;
// onRowSelected clears the flag before it sends its request.
void FriendNewUI::onRemoteFriendAnswer(const PlayerViewRemoteAnswer&)
{
    if (!m_info || m_info->isOpenFromRankUI())
        return;
    if (!m_info->parent()) {
        m_info->setX(0);
        m_info->setY(0);
        m_info->setIsPopShow(false);
        m_infoSprite->addChild(m_info);
        // Index 0 puts the holder beneath the other children, the flattened panels included, so
        // the info panel slides out from under them.
        addChildAt(m_infoSprite, 0);
    }
    const double base = m_bgBg1 ? m_bgBg1->x() : 0;
    // The x is set to the starting position each time, so a repeated answer replays the slide from
    // the start. With the background at x = 400 the holder travels from 591 to 82.
    m_infoSprite->setX(base + INFO_OUT);
    auto tween = std::make_shared<scene::Tween>(m_infoSprite, 0.7, scene::Transitions::EASE_OUT);
    tween->animate("x", base + INFO_IN);
    // The callback is stored in the tween itself, so capturing a shared pointer there would make
    // the tween keep itself alive. The weak pointer avoids that cycle.
    std::weak_ptr<scene::Tween> weak = tween;
    tween->setOnComplete([weak] {
        if (auto done = weak.lock())
            ui::WindowKit::stopOnUiJuggler(done);
    });
    ui::WindowKit::startOnUiJuggler(tween);
    m_info->isOpen = true;
}

void FriendNewUI::onGetNearByAnswer(const PlayerGetNearByPlayerAnswer& answer)
{
    // An engaged optional, even with an empty map, records that nearby players have been received.
    // clickPageButton tests it to decide between listing the model's players and asking the
    // server.
    m_nearAllListObj.emplace();
    m_nearEntries.clear();
    const std::string me = selfId();
    for (const auto& near : answer.roleList)
        if (near && near->playerId != me)
            m_nearEntries.push_back(near);
    // The page number changes here and not at the click when the list had to be fetched. It must
    // be set before setCount, so that showRows reads m_nearEntries.
    m_currentBag = 0;
    m_shown->setCount(m_nearEntries.size());
}

bool FriendNewUI::unlist(const std::string& playerId)
{
    // A generic lambda, because the two pages hold different entry types that share a playerId
    // field. It dereferences entries without a test; the code that fills both vectors skips null
    // ones.
    const auto drop = [&](auto& entries) {
        const auto at = std::find_if(entries.begin(), entries.end(),
                                     [&](const auto& entry) { return entry->playerId == playerId; });
        if (at == entries.end())
            return false;
        entries.erase(at);
        return true;
    };
    const bool dropped = m_currentBag == 0 ? drop(m_nearEntries) : drop(m_friendEntries);
    if (dropped)
        m_shown->setCount(listedCount());
    return dropped;
}

void FriendNewUI::onRemoveFriendAnswer(const PlayerRemovedFriendNotify& notify)
{
    // Both tests are needed: isOpen tells whether the panel was slid in, and parent() whether it
    // is still attached. onCloseUI detaches the panel, so a closed window starts no slide here.
    if (m_info && m_info->parent() && m_info->isOpen)
        backInfoUi();
    if (onScreen()) {
        if (m_currentBag == 0) {
            const auto row = m_nearAllListObj ? m_nearAllListObj->find(notify.removedPlayerId)
                                              : std::map<std::string, std::shared_ptr<FriendNewBar>>::iterator();
            if (!m_nearAllListObj || row == m_nearAllListObj->end())
                return;
            // On the nearby page a removed friend stays listed and the row becomes addable again,
            // while on the friends page the entry itself is dropped.
            row->second->refreshAddFriend(true);
        } else if (m_currentBag == 1) {
            // Detaches the panel at once instead of waiting for the end of the slide that
            // backInfoUi started.
            m_infoSprite->removeChildren();
            if (!unlist(notify.removedPlayerId))
                return;
        }
    }
    refreshCount();
}

void FriendNewUI::onFriendSpChange(const PlayerFriendSpChangeNotify& notify)
{
    // Drawn from the message and not from the player record, so the bar is right even when there
    // is no record to update.
    drawFriendSp(static_cast<std::int32_t>(notify.friendSpCurrent));
    if (const auto& info = game::LocalPlayerManager::localPlayerInfo())
        info->friendSp = notify.friendSpCurrent;
    refreshCount();
}

void FriendNewUI::onFetchFriendSp(const PlayerFetchFriendSpAnswer& answer)
{
    // At the daily limit the stored total is left as it was and the player just sees the limit in
    // a message.
    if (answer.isLimit) {
        ui::MessageManager::showLiteMessage(text("yetGetMaxSp", {std::to_string(setting("fetchFriendSpLimit"))}));
        return;
    }
    if (const auto& info = game::LocalPlayerManager::localPlayerInfo())
        info->fetchFriendSpTotal = answer.fetchFriendSpTotal;
    if (answer.fetchedSp != 0)
        ui::MessageManager::showLiteMessage(text("getSpAnswer", {std::to_string(answer.fetchedSp)}));
}

void FriendNewUI::onPlayeRrobFriendSp(const PlayerRobFriendSpAnswer& answer)
{
    // The friend's record changes whether or not a row shows it.
    const auto known = m_friends.friendObj().find(answer.robObjectId);
    if (known != m_friends.friendObj().end() && known->second)
        known->second->canRobFriSp = false;
    // This map holds the rows in view, so a friend who is scrolled away is not found. The model's
    // record was already changed above, and the row picks it up when it is next drawn.
    const auto row = m_friendAllListObj.find(answer.robObjectId);
    if (row == m_friendAllListObj.end() || !row->second->thisfriendInfo())
        return;
    row->second->thisfriendInfo()->canRobFriSp = false;
    row->second->refreshRobButton();
}

void FriendNewUI::onPlayeFriendAnswer(const PlayerPraiseFriendSpAnswer& answer)
{
    const auto known = m_friends.friendObj().find(answer.praiseObjectId);
    if (known != m_friends.friendObj().end() && known->second)
        known->second->canPraiseFri = false;
    const auto row = m_friendAllListObj.find(answer.praiseObjectId);
    if (row == m_friendAllListObj.end() || !row->second->thisfriendInfo())
        return;
    row->second->thisfriendInfo()->canPraiseFri = false;
    row->second->refreshPraiseButton();
    // The floating text appears just for a friend with a row in view and a gain of at least 1; a
    // praise that gained nothing still updates the button.
    if (answer.praiseFriendSp >= 1)
        floatPraise(static_cast<std::int32_t>(answer.praiseFriendSp));
}

void FriendNewUI::onFriendCheck(const PlayerFriendCheckNotify& notify)
{
    if (notify.friends.size() > 2)
        return;
    if (m_info && m_info->parent() && m_info->isOpen)
        backInfoUi();
    if (!onScreen())
        return;
    if (!m_nearAllListObj)
        return;
    // A nearby player who became a friend leaves the nearby page, shown in a row or not.
    bool dropped = false;
    for (const auto& info : notify.friends) {
        if (!info)
            continue;
        const auto at = std::find_if(m_nearEntries.begin(), m_nearEntries.end(),
                                     [&](const auto& near) { return near->playerId == info->playerId; });
        if (at == m_nearEntries.end())
            continue;
        // The player is removed from the model's map, the page's entries and the row map alike. If
        // the model kept the player, the next visit to page 0 would list them again, since
        // clickPageButton refills the entries from it.
        m_friends.nearByObj().erase(info->playerId);
        m_nearEntries.erase(at);
        m_nearAllListObj->erase(info->playerId);
        dropped = true;
    }
    // While the friends page is showing, the nearby entries change silently; setCount here would
    // give the friends list the wrong length.
    if (dropped && m_currentBag == 0)
        m_shown->setCount(m_nearEntries.size());
    refreshCount();
}

void FriendNewUI::onFriendStatueCheck(const PlayerFriendStatusResetNotify& notify)
{
    if (!notify.resetFlg)
        return;
    // The records are reset even while the window is hidden, so the next onShowUI draws the
    // buttons from fresh values.
    for (auto& [id, info] : m_friends.friendObj())
        if (info) {
            info->canPraiseFri = true;
            info->canRobFriSp = true;
        }
    if (onScreen() && m_currentBag == 1) {
        // Resetting to -1 gets past the same-page test in clickPageButton, which would otherwise
        // return without redrawing the rows.
        m_currentBag = -1;
        clickPageButton(1);
    }
}

std::string FriendNewUI::selfId() const
{
    const LocalPlayerInfo* info = self();
    return info ? info->playerId : std::string();
}

// Returns the row for a position in view, not for a player: the pool grows until that position
// exists, and the row is then refilled. Asking for position 4 with 3 rows in the pool makes two
// more. A row may serve both pages in turn, which is why isNear is passed again on each refill.
std::shared_ptr<FriendNewBar> FriendNewUI::pooledRow(std::size_t position, std::shared_ptr<FriendInfo> info,
                                                     bool isNear)
{
    while (m_barArray.size() <= position)
        m_barArray.push_back(std::make_shared<FriendNewBar>(*this, nullptr, isNear));
    const auto& row = m_barArray[position];
    // The row may still be marked as selected for the player it showed before.
    row->setIsSelected(false);
    row->refeshAllInfo(std::move(info), isNear);
    return row;
}

void FriendNewUI::onShowUI()
{
    KvUIBase::onShowUI();
    engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_UI_OPEN_SOUND_RES);
    refreshCount();
    // Forces a fresh listing on every opening, even if the friends page was the last one shown.
    m_currentBag = -1;
    clickPageButton(1);
    if (m_tabButtonList) {
        // Done after clickPageButton(1), so if this raises CHANGE, the handler's own
        // clickPageButton(1) finds the page already current and returns.
        m_tabButtonList->setSelectedIndex(1);
        // The tabs by their page, as a player's script asks for them.
        m_tabButtonList->validate();
        for (std::int32_t i = 0; i < m_tabButtonList->numTabs(); ++i)
            if (kit::Button* tab = m_tabButtonList->getTabAt(i))
                tab->setName("tab" + std::to_string(i));
    }
    drawFriendSp(selfFriendSp());
    m_environment.attachTopBar();
}

void FriendNewUI::onCloseUI()
{
    // Detaches the info panel immediately, so it is not still out when the window is opened again.
    m_infoSprite->removeChildren();
    KvUIBase::onCloseUI();
}

// Empties the model's friend maps and leaves the window's own entries alone; onShowUI rebuilds the
// friends page from the model.
void FriendNewUI::recoveryToInit()
{
    m_friends.setFriendObj({});
    m_friends.setBRobdObj({});
}

namespace {

// A page's players in the model's order, without the player's own entry.
template <class Players, class Entries>
void listPagePlayers(const Players& players, const std::string& me, Entries& entries)
{
    entries.clear();
    for (const auto& [id, player] : players)
        if (id != me && player)
            entries.push_back(player);
}

} // namespace

// Switches between page 0 (nearby) and page 1 (friends); other numbers and the current page are
// ignored. To redraw the current page, callers first set m_currentBag to -1. The info panel slides
// away on each real switch, since its player belongs to the page being left.
void FriendNewUI::clickPageButton(std::int32_t pageindex)
{
    if (pageindex == m_currentBag || (pageindex != 0 && pageindex != 1))
        return;
    backInfoUi();
    const bool nearby = pageindex == 0;
    ui::WindowKit::setVisible({m_btnFindFri.get(), m_btnRefresh.get()}, nearby);
    ui::WindowKit::setVisible({m_butTips.get(), m_btnGetSp.get(), m_spRecoverPiont.get(), m_bgCarve.get(), m_bgSp.get(),
                               m_num100.get(), m_num50.get(), m_num0.get()},
                              !nearby);
    m_flateenSprite->flatten();
    if (!nearby) {
        listFriends();
        return;
    }
    // On the first visit there is nothing to list yet, so m_currentBag keeps its old value and
    // onGetNearByAnswer completes the switch when the reply comes.
    if (!m_nearAllListObj) {
        m_environment.send(std::make_shared<PlayerGetNearByPlayerRequest>());
        return;
    }
    listPagePlayers(m_friends.nearByObj(), selfId(), m_nearEntries);
    m_currentBag = 0;
    m_shown->setCount(m_nearEntries.size());
}

void FriendNewUI::listFriends()
{
    listPagePlayers(m_friends.friendObj(), selfId(), m_friendEntries);
    m_currentBag = 1;
    m_shown->setCount(m_friendEntries.size());
}

// Redraws the rows for the range in view. Pool positions start at 0 for each call: with first = 7
// and count = 5, rows 0 to 4 show entries 7 to 11. The range must lie within the current page's
// entries, and on page 0 m_nearAllListObj must be engaged. The rows survive the clearing of the
// list and maps because m_barArray still owns them.
void FriendNewUI::showRows(std::size_t first, std::size_t count)
{
    m_friendList->clearAll(false);
    m_friendAllListObj.clear();
    if (m_nearAllListObj)
        m_nearAllListObj->clear();
    const bool nearby = m_currentBag == 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (nearby) {
            const auto& near = m_nearEntries[first + i];
            auto row = pooledRow(i, nearInfoToFriendInfo(*near), true);
            (*m_nearAllListObj)[near->playerId] = row;
            // A nearby player can already be a friend, and such a row must not offer adding again.
            if (m_friends.haveFriend(near->playerId))
                row->refreshAddFriend(false);
            m_friendList->addItem(row);
            continue;
        }
        const auto& info = m_friendEntries[first + i];
        auto row = pooledRow(i, info, false);
        m_friendAllListObj[info->playerId] = row;
        row->refreshAddFriend(false);
        m_friendList->addItem(row);
    }
}

// Slides the info panel out and clears the row selection. The slide starts from wherever the
// holder is, so calling this with the panel already out moves nothing visible. The panel is
// detached when the slide ends, and the holder is captured weakly because the window may be gone
// by then.
void FriendNewUI::backInfoUi()
{
    if (m_info)
        m_info->isOpen = false;
    const double base = m_bgBg1 ? m_bgBg1->x() : 0;
    auto tween = std::make_shared<scene::Tween>(m_infoSprite, 0.5, scene::Transitions::EASE_IN);
    tween->animate("x", base + INFO_OUT);
    std::weak_ptr<scene::Tween> weak = tween;
    std::weak_ptr<scene::Sprite> holder = m_infoSprite;
    tween->setOnComplete([weak, holder] {
        if (auto done = weak.lock())
            ui::WindowKit::stopOnUiJuggler(done);
        if (auto sprite = holder.lock())
            sprite->removeChildren();
    });
    ui::WindowKit::startOnUiJuggler(tween);
    for (const auto& [id, row] : m_friendAllListObj)
        if (row->isSelected())
            row->KvListBarBase::setIsSelected(false);
    if (m_nearAllListObj)
        for (const auto& [id, row] : *m_nearAllListObj)
            if (row->isSelected())
                row->KvListBarBase::setIsSelected(false);
}

// Shows the stamina by clipping the full bar. With a full width of 200 and a maximum of 120, a
// value of 30 leaves 50 visible, and 150 is clamped to 120 and shows all 200. The width is a
// double and is multiplied first, so the division does not truncate.
void FriendNewUI::drawFriendSp(std::int32_t value)
{
    if (!m_spRecoverPiont)
        return;
    const std::int32_t most = setting("friendSpMax");
    // Without a maximum there is nothing to fill.
    const double width = most > 0 ? m_sRecoverInitWidth * std::clamp(value, 0, most) / most : 0;
    const scene::Rectangle clip{0, 0, width, m_spRecoverPiont->height()};
    m_spRecoverPiont->setClipRect(&clip);
}

void FriendNewUI::refreshCount()
{
    if (m_friendNum)
        m_friendNum->setText(std::to_string(m_friends.friendsConst()) + "/" +
                             std::to_string(game::FriendNewManager::maxFriendsNum()));
}

// Checks the friend stamina first, then the player's own. With 7 held and 10 needed for one
// collection, the message names both numbers. A request goes out just while the player's own
// stamina is below the configured "initSp"; the result arrives in onFetchFriendSp.
void FriendNewUI::onGetSp()
{
    const std::int32_t friendSp = selfFriendSp();
    const std::int32_t one = setting("oneFetchFriendSp");
    if (friendSp < one) {
        ui::MessageManager::showLiteMessage(text("SpLack", {std::to_string(friendSp), std::to_string(one)}));
        return;
    }
    const LocalPlayerInfo* info = self();
    const std::int32_t initSp = base::JSONUtil::getInt(game::NumberSetting::configObj(), {"spSetting", "initSp"}, 0);
    if (info && info->sp < initSp) {
        m_environment.send(std::make_shared<PlayerFetchFriendSpRequest>());
        return;
    }
    ui::MessageManager::showLiteMessage(text("getSpfull"));
}

// Asks again even when a list is present; onGetNearByAnswer then replaces the whole page.
void FriendNewUI::onRefresh() { m_environment.send(std::make_shared<PlayerGetNearByPlayerRequest>()); }

void FriendNewUI::onFindFriend()
{
    // The flag has to be set before showUI, so that the window already knows where it was opened
    // from when it appears. If the instance is absent or of another type the cast gives null and
    // the flag is skipped.
    auto entry = std::dynamic_pointer_cast<game::ChangeCDKeyUI>(
        ui::KvUIManager::getRegedUIInstance(game::ChangeCDKeyUI::REG_UI_NAME));
    if (entry)
        entry->setOpenFromFriendNewUI(true);
    ui::KvUIManager::showUI(game::ChangeCDKeyUI::REG_UI_NAME, true, true);
}

void FriendNewUI::sendPraise(const std::string& playerId)
{
    auto request = std::make_shared<PlayerPraiseFriendRequest>();
    request->praisePlayerId = playerId;
    m_environment.send(request);
}

// The daily count is checked first, then the friend stamina. Below the maximum the praise goes out
// directly; at the maximum the player has to confirm first.
void FriendNewUI::onPraise(FriendNewBar& row)
{
    if (!row.thisfriendInfo())
        return;
    const std::int32_t used =
        game::PeriodCounterManager::getCounterNumOfDay(game::SystemCounterFlag::PRAISE_FRIEND_TIMES);
    if (used >= setting("praiseNumLimit")) {
        ui::MessageManager::showLiteMessage(text("fullPraise"));
        return;
    }
    // The id is copied out because rows are pooled: by the time the confirm box is answered, this
    // row may show another friend.
    const std::string id = row.thisfriendInfo()->playerId;
    if (selfFriendSp() < setting("friendSpMax")) {
        sendPraise(id);
        return;
    }
    std::weak_ptr<FriendNewUI> self = std::static_pointer_cast<FriendNewUI>(shared_from_this());
    ui::MessageManager::showConfirmMessage(
        text("clickPraise"), "",
        [self, id](ui::ConfirmBoxReturnInfo& result) {
            if (auto window = self.lock(); window && result.confirm)
                window->sendPraise(id);
        },
        {}, true);
}

void FriendNewUI::onRob(FriendNewBar& row)
{
    if (!row.thisfriendInfo())
        return;
    // Robbing is refused outright at the maximum, unlike praise, which can still be confirmed
    // there.
    if (selfFriendSp() >= setting("friendSpMax")) {
        ui::MessageManager::showLiteMessage(text("SpMax"));
        return;
    }
    auto request = std::make_shared<PlayerRobFriendSpRequest>();
    request->robPlayerId = row.thisfriendInfo()->playerId;
    m_environment.startBattle(request);
}

void FriendNewUI::onAddFriend(FriendNewBar& row)
{
    if (!row.thisfriendInfo() || !game::FriendNewManager::checkAddFriend())
        return;
    auto request = std::make_shared<PlayerAddFriendRequest>();
    request->targetPlayerId = row.thisfriendInfo()->playerId;
    m_environment.send(request);
}

void FriendNewUI::onRowSelected(FriendNewBar& row)
{
    if (!row.thisfriendInfo())
        return;
    auto request = std::make_shared<PlayerViewRemoteRequest>();
    request->viewType = 0;
    request->remotePlayerId = row.thisfriendInfo()->playerId;
    // Must be cleared before the request goes out, because onRemoteFriendAnswer ignores the reply
    // while the flag is set.
    if (m_info)
        m_info->setIsOpenFromRankUI(false);
    m_environment.send(request);
}

// Shows a green "+n" at the stamina bar that drifts 100 right and 50 up while fading to half.
// m_floats owns the label until the tween ends, so several can run at once.
void FriendNewUI::floatPraise(std::int32_t amount)
{
    auto label = std::make_shared<scene::TextField>(60, 60, "+" + std::to_string(amount),
                                                    ui::GameFontManager::NORMAL_FONT_NAME, 40, 0x00FF00, false);
    label->setTouchable(false);
    const double x = m_spRecoverPiont ? m_spRecoverPiont->x() : 0;
    const double y = m_spRecoverPiont ? m_spRecoverPiont->y() : 0;
    label->setX(x);
    label->setY(y);
    addChild(label);
    m_floats.push_back(label);
    auto tween = std::make_shared<scene::Tween>(label, FLOAT_SECONDS, scene::Transitions::EASE_OUT);
    tween->moveTo(x + 100, y - 50);
    tween->fadeTo(0.5);
    std::weak_ptr<scene::Tween> weak = tween;
    std::weak_ptr<FriendNewUI> self = std::static_pointer_cast<FriendNewUI>(shared_from_this());
    // The raw pointer serves to identify the label. It is used for removal after a match in
    // m_floats, which proves the label is still alive.
    scene::TextField* raw = label.get();
    tween->setOnComplete([weak, self, raw] {
        if (auto done = weak.lock())
            ui::WindowKit::stopOnUiJuggler(done);
        auto window = self.lock();
        if (!window)
            return;
        auto& floats = window->m_floats;
        const auto it = std::find_if(floats.begin(), floats.end(), [raw](const auto& f) { return f.get() == raw; });
        if (it == floats.end())
            return;
        // The label leaves the display list before the erase, as the erase may release the last
        // reference and leave raw dangling.
        window->removeChild(raw);
        floats.erase(it);
    });
    ui::WindowKit::startOnUiJuggler(tween);
}

std::string FriendNewUI::minutesText(std::int32_t cdSeconds)
{
    const double minutes = cdSeconds / 60.0;
    if (std::floor(minutes) == minutes)
        return std::to_string(static_cast<std::int64_t>(minutes));
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", minutes);
    return buffer;
}

std::string FriendNewUI::spTips(std::int32_t cdSeconds, std::int32_t friendSp, std::int32_t limit, std::int32_t total)
{
    // With a limit of 100 and 40 already collected, the tip shows 60 in green; once 100 are
    // collected it shows 0 in red.
    const std::int32_t left = limit - total;
    return text("sptips", {minutesText(cdSeconds), std::to_string(friendSp)}) + "\r\n" + text("canRecieveSP") +
           (left == 0 ? "<font color='#cc0000'>" : "<font color='#00ff00'>") + std::to_string(left) + "</font>";
}

// Lets nearby players use the same row type as friends. Just these six fields are filled and the
// rest keep FriendInfo's defaults, so the praise and rob flags here say nothing about the player.
// The result is a separate object, and changes to it do not reach the model.
std::shared_ptr<FriendInfo> FriendNewUI::nearInfoToFriendInfo(const NearByInfo& near)
{
    auto info = std::make_shared<FriendInfo>();
    info->playerId = near.playerId;
    info->friendName = near.friendName;
    info->sex = near.sex;
    info->level = near.level;
    info->currHeadIndex = near.currHeadIndex;
    info->vipLevel = near.vipLevel;
    return info;
}

} // namespace kv::social

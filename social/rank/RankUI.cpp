/*
 * Runs the ranking window: a tab picks a group of kinds, a button picks one kind, and the list
 * shows that kind's players. Choosing a button ends in sendSelectTyoe(), which shows a kept answer
 * or asks the server; rankingListAnswer() files what comes back and shows it if that kind is still
 * selected. setRankingInfo() refills rows from a fixed pool instead of making new ones. Tapping a
 * row requests that player's details, and the answer opens the info pop-up. Closing drops the kept
 * answers, so they live for one opening of the window.
 */
#include "social/rank/RankUI.h"

#include <algorithm>

#include "game/GameContext.h"
#include "game/player/LocalPlayerManager.h"
#include "kit/KitEventType.h"
#include "kit/ListCollection.h"
#include "kit/TabBar.h"
#include "net/GameClient.h"
#include "net/messages/login/player.h"
#include "net/messages/mail/rank.h"
#include "scene/display/Image.h"
#include "scene/display/Sprite.h"
#include "scene/text/TextField.h"
#include "scene_events/Event.h"
#include "social/friends/FriendNewInfoUI.h"
#include "social/rank/RankBar.h"
#include "social/rank/RankManager.h"
#include "ui/KvUIManager.h"
#include "ui/WindowName.h"
#include "ui/controls/KvButton.h"
#include "ui/kit/WindowKit.h"
#include "ui/layout/LayoutChild.h"
#include "ui/list/KvCommonList.h"
#include "ui/list/KvListChangeEvent.h"
#include "ui/text/DiversityManager.h"

namespace kv::social {

using namespace net::messages;

RankUI::RankUI(RankEnvironment& environment)
    : KvUIBase(LAYOUT)
    , m_environment(environment)
{
    member("bg_ranktxtTitle", m_bgRanktxtTitle);
    member("backButton", m_backButton);
    member("pointCommonList", m_pointCommonList);
    member("tabBarRank", m_tabBarRank);
    for (std::size_t i = 0; i < BUTTONS; ++i)
        member("taberButton" + std::to_string(i), m_taberButtonArray[i]);
}

// The pool holds rows that are not in the list at the moment, so they are destroyed from here, one
// by one.
RankUI::~RankUI()
{
    for (const auto& row : m_allRankBarArr)
        row->destroy();
}

ui::KvUIBase::DisplayObjectPtr RankUI::getOtherComponent(const ui::LayoutChild& child)
{
    if (child.childKind == ui::ChildKind::LocationPoint)
        return std::make_shared<scene::Sprite>();
    if (child.childKind == ui::ChildKind::Placeholder && child.base == ui::LayoutBase::Image &&
        child.kind != "UICommonImageTP")
        return ui::WindowKit::childImage(UI_RES, child);
    return nullptr;
}

void RankUI::onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object)
{
    // Parts named "bg_" move into the flattened sprite. That takes in the title,
    // "bg_ranktxtTitle", which is why setRankingInfo() flattens again after changing its text.
    if (object && child.name.find("bg_") != std::string::npos)
        m_flateenSprite->addChild(object);
}

void RankUI::onConstructed()
{
    m_playerCommonList = std::make_shared<ui::KvCommonList>(nullptr, LIST_WIDTH, LIST_HEIGHT);
    m_playerCommonList->setName("rankList");
    if (m_pointCommonList)
        m_pointCommonList->addChild(m_playerCommonList);
    // The pool is fixed for the window's life: one row past the list for the player's own.
    const std::int32_t rows = std::max(0, RankManager::rankMaxNum()) + 1;
    // With a maximum of 50 this makes 51 rows, "rank0" to "rank50". A zero or negative setting
    // still leaves one.
    for (std::int32_t i = 0; i < rows; ++i) {
        auto row = std::make_shared<RankBar>();
        row->setName("rank" + std::to_string(i));
        m_allRankBarArr.push_back(std::move(row));
    }
    for (const auto& button : m_taberButtonArray) {
        if (!button)
            continue;
        button->setVisible(false);
        m_taps.push_back(button->subscribe(scene::Event::TRIGGERED, [this, b = button.get()](scene::Event&) {
            setButtonSelected(b);
            rankToTop();
        }));
    }
    if (m_tabBarRank) {
        // The layout names the groups by key; the pack gives their words.
        std::vector<kit::ListCollection::Item> groups;
        // The order matters: showListByRank() takes index 0 as the ordinary group and index 1 as
        // the special one.
        for (const char* key : {"convention", "special"})
            groups.push_back({{"label", ui::DiversityManager::getString("rankUI", key)}});
        m_tabBarRank->setDataProvider(std::make_shared<kit::ListCollection>(std::move(groups)));
        m_taps.push_back(m_tabBarRank->subscribe(kit::KitEventType::CHANGE, [this](scene::Event&) { onSelectRank(); }));
    }
    if (m_backButton)
        m_taps.push_back(m_backButton->subscribe(scene::Event::TRIGGERED, [this](scene::Event&) { onClose(); }));
    m_taps.push_back(
        m_playerCommonList->subscribe(ui::KvListChangeEvent::CHANGE, [this](scene::Event&) { onSelectMercenary(); }));
    // Never removed: answers that arrive while the window is closed are still kept.
    if (net::GameClient* client = game::GameContext::gameClient()) {
        m_subscriptions.push_back(client->on<RankingListViewAnswer>(this, &RankUI::rankingListAnswer));
        m_subscriptions.push_back(client->on<PlayerViewRemoteAnswer>(this, &RankUI::onRemoteFriendAnswer));
    }
    // Flattened once the parse has filled it, then put at index 0 so the background lies behind
    // the other parts.
    m_flateenSprite->setTouchable(false);
    m_flateenSprite->flatten();
    addChildAt(m_flateenSprite, 0);
}

void RankUI::onShowUI()
{
    KvUIBase::onShowUI();
    const auto& self = game::LocalPlayerManager::localPlayerInfo();
    // The arena kind joins the first group once the player's level reaches the setting. The search
    // keeps it from being added again each time the window is shown, and the step comes before
    // showListByRank(0), which reads this data.
    if (self && static_cast<std::int32_t>(self->level) >= RankManager::arenaRankOpenLv() &&
        std::find(m_taberRuleData.begin(), m_taberRuleData.end(), RankingListType::ARENA) == m_taberRuleData.end())
        m_taberRuleData.push_back(RankingListType::ARENA);
    // This fills m_currTaberButton, so it must run before the first button is selected. Selecting
    // that button is what shows or requests the first list.
    showListByRank(0);
    if (!m_currTaberButton.empty())
        setButtonSelected(m_currTaberButton.front());
    if (m_tabBarRank) {
        m_tabBarRank->setSelectedIndex(0);
        // The tabs are made when the shown bar validates; each by a name of its own, as players' scripts tap it.
        m_tabBarRank->validate();
        for (std::int32_t i = 0; i < m_tabBarRank->numTabs(); ++i)
            if (auto* tab = m_tabBarRank->getTabAt(i))
                tab->setName("tab" + std::to_string(i));
    }
}

// An index other than 0 or 1 leaves the present buttons as they are.
void RankUI::showListByRank(std::int32_t index)
{
    if (index == 0)
        initRightTabar(m_taberRuleData);
    else if (index == 1)
        initRightTabar(m_taberSpecialData);
}

void RankUI::initRightTabar(const std::vector<std::int32_t>& data)
{
    // Both records are emptied first, so a button of the former group is no longer known to
    // setButtonSelected().
    m_currTaberButton.clear();
    m_buttonType.clear();
    for (const auto& button : m_taberButtonArray)
        if (button)
            button->setVisible(false);
    // Kind data[i] belongs to button i. Where the layout lacks that button the kind is skipped,
    // not moved to the next one, and kinds past BUTTONS get no button.
    for (std::size_t i = 0; i < data.size() && i < BUTTONS; ++i) {
        ui::KvButton* button = m_taberButtonArray[i].get();
        if (!button)
            continue;
        m_buttonType[button] = data[i];
        m_currTaberButton.push_back(button);
        button->setLabel(RankingListType::getRankRightButName(data[i]));
        button->setVisible(true);
    }
}

void RankUI::onSelectRank()
{
    // A negative index means no tab is selected; the buttons then stay, and the list just returns
    // to the top.
    if (m_tabBarRank && m_tabBarRank->selectedIndex() >= 0) {
        showListByRank(m_tabBarRank->selectedIndex());
        if (!m_currTaberButton.empty())
            setButtonSelected(m_currTaberButton.front());
    }
    rankToTop();
}

void RankUI::setButtonSelected(ui::KvButton* button)
{
    // A button outside the group now shown has no entry here, and selecting it changes nothing.
    const auto found = m_buttonType.find(button);
    if (found == m_buttonType.end())
        return;
    for (ui::KvButton* other : m_currTaberButton)
        other->setIsSelected(other == button);
    sendSelectTyoe(found->second);
}

void RankUI::sendSelectTyoe(std::int32_t type)
{
    // Set before any request goes out, because rankingListAnswer() compares each answer with it.
    // Until the answer arrives, the former list stays on show.
    m_selectedType = type;
    // The key is what counts: a kind whose answer was an empty list is also taken as answered and
    // is not asked for again.
    if (m_rankInfoObj.contains(type)) {
        setRankingInfo(type);
        return;
    }
    auto request = std::make_shared<RankingListViewRequest>();
    request->rankingListType = type;
    m_environment.send(std::move(request));
}

void RankUI::rankingListAnswer(const RankingListViewAnswer& cmd)
{
    const std::int32_t kind = cmd.rankingListType;
    m_rankInfoObj[kind] = cmd.rankingList;
    m_rankSelfLvObj[kind] = cmd.selfRank;
    if (cmd.selfRankInfo)
        m_rankSelfInfoObj[kind] = cmd.selfRankInfo;
    // A late answer of another list is kept for its button but does not replace the list shown.
    if (kind == m_selectedType)
        setRankingInfo(kind);
}

void RankUI::setRankingInfo(std::int32_t type)
{
    // Rows are reused, so a selected one would carry its highlight over to another player. This
    // has to come before clearAll(), while the list can still name its current item.
    if (auto current = m_playerCommonList->currentItem())
        current->setIsSelected(false);
    m_currentRankBarArr.clear();
    // The rows leave the list but must live on, for the loop below hands out the same objects
    // again.
    m_playerCommonList->clearAll(false);
    if (m_bgRanktxtTitle) {
        m_bgRanktxtTitle->setText(RankingListType::getRankName(type));
        m_flateenSprite->flatten();
    }
    // Both callers make sure the entry exists. For a missing kind the lookup would file an empty
    // list, which sendSelectTyoe() would later take for an answer.
    const auto& list = m_rankInfoObj[type];
    for (std::size_t i = 0; i < list.size(); ++i) {
        // A list longer than the pool shows what fits, and no own row.
        if (i >= m_allRankBarArr.size())
            return;
        RankBar* row = m_allRankBarArr[i].get();
        m_currentRankBarArr.push_back(row);
        row->refreshShow(list[i], type, static_cast<std::int32_t>(i) + 1);
        m_playerCommonList->addItem(m_allRankBarArr[i]);
    }
    const std::size_t n = list.size();
    const std::int32_t r = m_rankSelfLvObj[type];
    const auto own = m_rankSelfInfoObj.find(type);
    // The player's own row is added when the rank lies past the list's maximum. With a maximum of
    // 50, a full list and rank 73, n is 50, the last of the 51 pool rows is free, and it shows
    // place 73. Rank 50 or better adds nothing.
    if (r > RankManager::rankMaxNum() && own != m_rankSelfInfoObj.end() && own->second && n < m_allRankBarArr.size()) {
        RankBar* row = m_allRankBarArr[n].get();
        m_currentRankBarArr.push_back(row);
        row->refreshShow(own->second, type, r);
        m_playerCommonList->addItem(m_allRankBarArr[n]);
    }
}

void RankUI::onSelectMercenary()
{
    // With no current item the cast gives null and nothing is sent. The plain pointer stays good
    // afterwards, since the pool owns the row.
    auto* row = dynamic_cast<RankBar*>(m_playerCommonList->currentItem().get());
    if (!row || !row->remotInfo())
        return;
    auto request = std::make_shared<PlayerViewRemoteRequest>();
    request->remotePlayerId = row->remotInfo()->objectId;
    m_environment.send(std::move(request));
    // The pop-up shows the player's board only: no spar, no removal.
    if (auto popUp = infoPopUp())
        popUp->setIsOpenFromRankUI(true);
}

// Null when no such window is registered or the registered one is of another type; both callers
// check for it.
std::shared_ptr<FriendNewInfoUI> RankUI::infoPopUp()
{
    return std::dynamic_pointer_cast<FriendNewInfoUI>(
        ui::KvUIManager::getRegedUIInstance(ui::WindowName::FriendNewInfoUI));
}

void RankUI::onRemoteFriendAnswer(const PlayerViewRemoteAnswer&)
{
    // The answer's content is not used here; it just signals that the pop-up can open. The flag
    // set in onSelectMercenary() tells this window's requests from others, and a pop-up that
    // already has a parent is not shown a second time.
    auto popUp = infoPopUp();
    if (!popUp || !popUp->isOpenFromRankUI() || popUp->parent())
        return;
    ui::KvUIManager::showUI(ui::WindowName::FriendNewInfoUI, true, true);
    popUp->setpopUpBGEvent();
    popUp->setIsPopShow(true);
}

void RankUI::onClose()
{
    ui::KvUIManager::closeUI(REG_UI_NAME);
    // With the kept answers gone, the next opening finds no entry in sendSelectTyoe() and asks the
    // server again. An answer that lands after this point is filed anew and does count as kept.
    m_rankInfoObj.clear();
    m_rankSelfLvObj.clear();
    m_rankSelfInfoObj.clear();
    rankToTop();
}

void RankUI::rankToTop()
{
    // Does nothing while the list is missing or already at the top.
    if (m_playerCommonList && m_playerCommonList->verticalScrollPosition() > 0)
        m_playerCommonList->scrollToPosition(0, 0, 0);
}

} // namespace kv::social

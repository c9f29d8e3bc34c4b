/*
 * Shows one report row whose record type decides its texts and what its two buttons send. The
 * constructor chooses the labels, and onView() and onControl() branch on the same type and isWin,
 * so a change to one side must be made in the other. Each button sends one request through the
 * host's environment and leaves the row in the list.
 */
#include "social/news/BattleReportMCUI.h"

#include "kit/Button.h"
#include "net/messages/hero/battle.h"
#include "net/messages/social/friend.h"
#include "platform/Log.h"
#include "scene/text/TextField.h"
#include "scene_events/Event.h"
#include "social/friends/FriendManager.h"
#include "social/news/NewsEnvironment.h"

namespace kv::social {

using namespace net::messages;

// A null record is replaced by an empty one, so the handlers can use m_info unchecked.
BattleReportMCUI::BattleReportMCUI(NewsRowHost& news, std::shared_ptr<PlayerCompareMsg> info)
    : m_news(news)
    , m_info(info ? std::move(info) : std::make_shared<PlayerCompareMsg>())
{
    // Registered before build(), which fills these pointers from the layout. They may stay null,
    // hence the checks below.
    m_members.add("txtRemark", m_txtRemark);
    m_members.add("viewButton", m_viewButton);
    m_members.add("contorlButton", m_contorlButton);
    build(LAYOUT, false);
    const std::string& who = m_info->attackerName;
    std::string remark, view, control;
    if (m_info->type == PROVOCATION) {
        remark = text("FriendUI", "provokeText", {who});
        view = text("FriendUI", "acceptProvoke");
        control = text("FriendUI", "giveUpProvoke");
    } else if (m_info->type == DUEL) {
        // isWin is the friend's result, so the player's text is the reverse: true gives
        // "compareLose" and offers revenge, false gives "compareWin" and offers a provocation.
        remark = text("FriendUI", m_info->isWin ? "compareLose" : "compareWin", {who});
        view = text("FriendUI", "replay");
        control = text("FriendUI", m_info->isWin ? "revenge" : "provoke");
    }
    // The type is unsigned, so this lets through 0 and 1. A row of type 2 keeps the layout's own
    // texts, and its buttons only click.
    if (m_txtRemark && m_info->type <= PROVOCATION)
        m_txtRemark->setText(remark);
    if (auto* button = viewButton(); button && m_info->type <= PROVOCATION)
        button->setLabel(view);
    if (auto* button = contorlButton(); button && m_info->type <= PROVOCATION)
        button->setLabel(control);
    if (m_viewButton)
        m_viewButton->addEventListener(scene::Event::TRIGGERED, [this](scene::Event&) { onView(); });
    if (m_contorlButton)
        m_contorlButton->addEventListener(scene::Event::TRIGGERED, [this](scene::Event&) { onControl(); });
}

kit::Button* BattleReportMCUI::viewButton() const { return dynamic_cast<kit::Button*>(m_viewButton.get()); }
kit::Button* BattleReportMCUI::contorlButton() const { return dynamic_cast<kit::Button*>(m_contorlButton.get()); }

void BattleReportMCUI::onView()
{
    clickSound();
    if (m_info->type == PROVOCATION) {
        auto request = std::make_shared<PlayerCompareRequest>();
        request->targetPlayerId = m_info->attackerName;
        m_news.environment().send(request);
        platform::logInfo("news: provocation of " + m_info->attackerName + " accepted");
    } else if (m_info->type == DUEL) {
        auto request = std::make_shared<PlayerWarViewRequest>();
        request->warId = m_info->warId;
        // Noted before the request goes out, so the chosen battle is already known when an answer
        // comes.
        m_news.friends().selectBattleId = m_info->warId;
        m_news.environment().send(request);
    }
}

void BattleReportMCUI::onControl()
{
    clickSound();
    if (m_info->type == PROVOCATION) {
        auto request = std::make_shared<PlayerGiveupProvokeRequest>();
        request->warId = m_info->warId;
        m_news.environment().send(request);
        platform::logInfo("news: provocation of war " + m_info->warId + " given up");
    } else if (m_info->type == DUEL && m_info->isWin) {
        // Revenge sends the same request as accepting a provocation in onView(): a compare with
        // the attacker. After a duel the friend lost, the branch below sends a provocation
        // instead.
        auto request = std::make_shared<PlayerCompareRequest>();
        request->targetPlayerId = m_info->attackerName;
        m_news.environment().send(request);
        platform::logInfo("news: revenge on " + m_info->attackerName);
    } else if (m_info->type == DUEL) {
        auto request = std::make_shared<PlayerProvokeRequest>();
        request->targetPlayerId = m_info->attackerName;
        m_news.environment().send(request);
        platform::logInfo("news: " + m_info->attackerName + " provoked");
    }
}

} // namespace kv::social

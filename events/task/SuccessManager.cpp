/*
 * Turns configured rows into a lookup table and an ordered row list, then polls that list and asks
 * the server to finish what is due. initConfig fills the table, init or start supplies the sender
 * and the timer, and the two notify handlers keep the done records that the poll filters by. A
 * request changes no record by itself: an id counts as done only after a notify names it. The ask
 * times bridge that gap, so an unanswered id isn't sent again on the next tick.
 */
#include "events/task/SuccessManager.h"

#include <algorithm>

#include "events/EventServices.h"
#include "game/player/ConditionManager.h"
#include "net/GameClient.h"
#include "net/messages/mail/success.h"
#include "platform/EventLoop.h"

namespace kv::events {

using namespace net::messages;

SuccessManager::SuccessManager(AchievementViews* views)
    : m_views(views)
    , m_slot(&EventServices::success, this)
{
    m_successMap.SetObject();
}

SuccessManager::~SuccessManager() = default;

SuccessManager* SuccessManager::current() { return base::inRunSlot(&EventServices::success); }

// Rebuilds the table from nothing, so a row pointer obtained from getSuccessConfig before the call
// must not be used after it. A config that isn't an array leaves the table empty.
void SuccessManager::initConfig(const base::JsonValue& config)
{
    m_successMap.SetObject();
    m_order.clear();
    m_rows.clear();
    auto& a = m_successMap.GetAllocator();
    if (!config.IsArray())
        return;
    for (const auto& row : config.GetArray()) {
        if (!row.IsObject() || base::JSONUtil::getStr(row, {"kind"}) != "IconShow")
            continue;
        const auto id = row.FindMember("successId");
        if (id == row.MemberEnd() || !id->value.IsInt64() || id->value.GetInt64() < 0 || id->value.GetInt64() > 0xFFFF)
            continue;
        const std::int32_t successId = static_cast<std::int32_t>(id->value.GetInt64());
        const std::string key = std::to_string(successId);
        // AddMember doesn't look for an existing key, so the old row goes first and the last row
        // with an id wins. For ids 4, 9, 4 the order stays 4, 9, and 4 holds the third row.
        m_successMap.RemoveMember(key.c_str());
        m_successMap.AddMember(rapidjson::Value(key.c_str(), a), rapidjson::Value(row, a), a);
        if (std::find(m_order.begin(), m_order.end(), successId) == m_order.end())
            m_order.push_back(successId);
    }
    // Row pointers are taken only once the object is complete, because adding or removing members
    // can move the ones already stored.
    for (const std::int32_t id : m_order) {
        const auto found = m_successMap.FindMember(std::to_string(id).c_str());
        if (found != m_successMap.MemberEnd())
            m_rows.emplace_back(id, &found->value);
    }
}

void SuccessManager::init(net::GameClient& client, platform::EventLoop& loop)
{
    m_listeners.clear();
    // Ahead of every other listener: the records are current when the panels read them.
    m_listeners.push_back(client.on<PlayerFinishSuccessNotify>(this, &SuccessManager::onPlayerFinishSuccess, 0));
    m_listeners.push_back(client.on<PlayerSuccessInfoNotify>(this, &SuccessManager::onPlayerSuccessInfoCheck, 0));
    // The sender holds the client by reference, so the client must outlive the check.
    start(loop, [&client](const net::NetCommandPtr& cmd) { client.sendNetComamnd(cmd); });
}

void SuccessManager::start(platform::EventLoop& loop, Sender send)
{
    m_loop = &loop;
    m_send = std::move(send);
    m_checkNoviceGuideTimer = std::make_unique<platform::Timer>(loop);
    m_checkNoviceGuideTimer->startRepeating(static_cast<double>(CHECK_MS), [this] { checkCompleteSuccess(); });
}

// With the records gone, a finish notify is ignored until a full set arrives. Clearing the ask
// times keeps this player's waits from delaying requests for the next one.
void SuccessManager::clearPlayer()
{
    m_successRecorder.reset();
    m_askedAt.clear();
    m_playerLeft = true;
}

void SuccessManager::onPlayerSuccessInfoCheck(const PlayerSuccessInfoNotify& cmd)
{
    std::vector<std::int32_t> done;
    // A notify without a recorder still yields records, an empty done list, so later finish
    // notifies are accepted.
    if (cmd.successRecorder)
        done.assign(cmd.successRecorder->doneSuccesses.begin(), cmd.successRecorder->doneSuccesses.end());
    m_successRecorder = done;
    m_askedAt.clear();
    m_playerLeft = false;
    if (m_views)
        m_views->refreshSuccess(done);
}

void SuccessManager::onPlayerFinishSuccess(const PlayerFinishSuccessNotify& cmd)
{
    if (!m_successRecorder)
        return;
    const auto id = static_cast<std::int32_t>(cmd.successId);
    m_successRecorder->push_back(id);
    m_askedAt.erase(id);
    if (m_views)
        m_views->refreshSuccess({id});
}

// With levels 1 and 3 under one coverFlag and 3 done, level 1 is covered; level 3 is not covered
// by a done 1. Equal levels don't cover each other, a missing coverLevel counts as 0, and a row
// whose flag is missing or null is not covered.
bool SuccessManager::coveredByHigherDone(const base::JsonValue& row) const
{
    const auto flagAt = row.FindMember("coverFlag");
    if (flagAt == row.MemberEnd() || flagAt->value.IsNull())
        return false;
    const base::JsonValue* flag = &flagAt->value;
    const double level = base::JSONUtil::getNumber(row, {"coverLevel"}, 0);
    for (const auto& [otherId, other] : m_rows) {
        if (other == &row)
            continue;
        const auto otherFlag = other->FindMember("coverFlag");
        if (otherFlag != other->MemberEnd() && otherFlag->value == *flag &&
            base::JSONUtil::getNumber(other, {"coverLevel"}, 0) > level && successIsDone(otherId))
            return true;
    }
    return false;
}

void SuccessManager::checkCompleteSuccess()
{
    // Before the first records every achievement counts as not done: the world refuses one it already finished.
    // Once a player left, nobody is in the world to finish one for until the next player's records arrive.
    if (!m_send || m_playerLeft)
        return;
    const std::int64_t now = m_loop ? m_loop->now() : 0;
    for (const auto& [id, row] : m_rows) {
        if (base::JSONUtil::getBoolean(row, {"isDisabled"}, false) || successIsDone(id))
            continue;
        // An id asked for at 20000 is skipped at 29500 and may be asked for again at 30000.
        if (const auto asked = m_askedAt.find(id); asked != m_askedAt.end() && now - asked->second < ASK_AGAIN_MS)
            continue;
        if (!game::ConditionManager::holds(base::JSONUtil::getObject(row, {"condition"})))
            continue;
        if (coveredByHigherDone(*row))
            continue;
        // Noted before the send, so a confirmation handled during the send erases this entry
        // instead of being overwritten by it.
        m_askedAt[id] = now;
        sendFinishSuccess(id);
    }
}

// Notes no ask time itself, so a direct call doesn't hold back the next check.
void SuccessManager::sendFinishSuccess(std::int32_t successId)
{
    if (!m_send)
        return;
    auto request = std::make_shared<PlayerFinishSuccessRequest>();
    request->successId = static_cast<std::uint32_t>(successId);
    m_send(request);
}

bool SuccessManager::successIsDone(std::int32_t successId) const
{
    return m_successRecorder &&
           std::find(m_successRecorder->begin(), m_successRecorder->end(), successId) != m_successRecorder->end();
}

const base::JsonValue* SuccessManager::getSuccessConfig(std::int32_t successId) const
{
    for (const auto& [id, row] : m_rows)
        if (id == successId)
            return row;
    return nullptr;
}

std::vector<std::string> SuccessManager::getSucessIdAsArr() const
{
    std::vector<std::string> ids;
    for (const std::int32_t id : m_order)
        ids.push_back(std::to_string(id));
    return ids;
}

} // namespace kv::events

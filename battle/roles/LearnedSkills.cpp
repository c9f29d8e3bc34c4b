/*
 * Mirrors the player's skill levels and experience in two maps that the server's notifications
 * write and the getters read. The constructor subscribes and then enters the object in the battle
 * services' slot, through which current() finds it. An upgrade request changes neither map; new
 * values arrive with a later notification.
 */
#include "battle/roles/LearnedSkills.h"

#include "battle/BattleServices.h"
#include "net/GameClient.h"
#include "net/messages/bag/playerUpgrade.h"
#include "net/messages/login/player.h"

namespace kv::battle {

using net::messages::PlayerLearnedSkillNotify;
using net::messages::PlayerLearnedSkillsCheckNotify;

LearnedSkills::LearnedSkills(net::GameClient* client)
    : m_client(client)
{
    if (m_client) {
        m_learned = m_client->on<PlayerLearnedSkillNotify>(this, &LearnedSkills::onLearnedSkillNotify, 0);
        m_check = m_client->on<PlayerLearnedSkillsCheckNotify>(this, &LearnedSkills::onLearnedSkillsCheckNotify);
    }
    fillBattleSlot(&BattleServices::skills, this);
}

// The slot is emptied in the destructor's body, while the maps and subscriptions still exist.
LearnedSkills::~LearnedSkills() { emptyBattleSlot(&BattleServices::skills, this); }

LearnedSkills* LearnedSkills::current() { return inBattleSlot(&BattleServices::skills); }

void LearnedSkills::onLearnedSkillsCheckNotify(const PlayerLearnedSkillsCheckNotify& notify)
{
    // Both maps are emptied first, so a skill absent from the new lists falls back to 0.
    m_learnedSkills.clear();
    m_skillsExp.clear();
    for (const auto& [code, level] : notify.learnedSkills)
        m_learnedSkills[code] = static_cast<std::int32_t>(level);
    for (const auto& [code, exp] : notify.skillExps)
        m_skillsExp[code] = static_cast<std::int32_t>(exp);
}

void LearnedSkills::onLearnedSkillNotify(const PlayerLearnedSkillNotify& notify)
{
    // Values replace the old ones and are not added: level 2 followed by a notification of 3 gives
    // 3.
    m_learnedSkills[notify.skillCode] = static_cast<std::int32_t>(notify.skillLevel);
    m_skillsExp[notify.skillCode] = static_cast<std::int32_t>(notify.skillExp);
}

// The map's std::less<> allows the lookup by string_view without building a string. An unknown
// code gives 0, which SkillManager::hasLearnedSkill reads as not learned.
std::int32_t LearnedSkills::getSkillLevel(std::string_view skillCode) const
{
    auto found = m_learnedSkills.find(skillCode);
    return found == m_learnedSkills.end() ? 0 : found->second;
}

std::int32_t LearnedSkills::getSkillExp(std::string_view skillCode) const
{
    auto found = m_skillsExp.find(skillCode);
    return found == m_skillsExp.end() ? 0 : found->second;
}

void LearnedSkills::sendLearnSkillRequest(std::string_view skillCode, const net::KeyedMap<std::uint32_t>& items)
{
    if (!m_client)
        return;
    auto request = std::make_shared<net::messages::PlayerSkillUpgradeRequest>();
    request->skillCode = std::string(skillCode);
    request->items = items;
    m_client->sendNetComamnd(request);
}

void LearnedSkills::clearSkills()
{
    m_learnedSkills.clear();
    m_skillsExp.clear();
}

} // namespace kv::battle

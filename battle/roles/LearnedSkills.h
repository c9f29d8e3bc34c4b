#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "net/CommandSubscription.h"
#include "net/KeyedMap.h"
#include "net/NetCommand.h"

namespace kv::net {
class GameClient;
}

namespace kv::net::messages {
class PlayerLearnedSkillNotify;
class PlayerLearnedSkillsCheckNotify;
} // namespace kv::net::messages

namespace kv::battle {

// The run's learned skills as the server keeps them: a level and an experience per skill code, replaced whole
// by the check notification and updated skill by skill by the learned notification, and the upgrade request
// sent on the connection it listens to. The run makes one with its connection (after the first accepted login)
// and drops it before the connection; while it lives it is current(), which SkillManager's class-wide calls
// forward to.
class LearnedSkills {
public:
    // Without a client it hears nothing and sends nothing. With one it decodes both notifications and listens:
    // the single-skill one first of all listeners, the whole list last.
    explicit LearnedSkills(net::GameClient* client = nullptr);
    ~LearnedSkills();
    LearnedSkills(const LearnedSkills&) = delete;
    LearnedSkills& operator=(const LearnedSkills&) = delete;

    static LearnedSkills* current();

    void onLearnedSkillNotify(const net::messages::PlayerLearnedSkillNotify& notify);
    void onLearnedSkillsCheckNotify(const net::messages::PlayerLearnedSkillsCheckNotify& notify);
    std::int32_t getSkillLevel(std::string_view skillCode) const;
    std::int32_t getSkillExp(std::string_view skillCode) const;
    void sendLearnSkillRequest(std::string_view skillCode, const net::KeyedMap<std::uint32_t>& items);
    // The player's skills go (leaving the world); the listeners stay.
    void clearSkills();

private:
    std::map<std::string, std::int32_t, std::less<>> m_learnedSkills;
    std::map<std::string, std::int32_t, std::less<>> m_skillsExp;
    net::GameClient* m_client;
    net::CommandSubscription m_learned;
    net::CommandSubscription m_check;
};

} // namespace kv::battle

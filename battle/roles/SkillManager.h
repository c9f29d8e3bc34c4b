#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "net/CommandSubscription.h"
#include "net/KeyedMap.h"
#include "net/NetCommand.h"
#include "ui/effect/CommonEffect.h"
#include "ui/icon/IconRouteWindows.h"

namespace kv::net {
class GameClient;
}

namespace kv::net::messages {
class PlayerLearnedSkillNotify;
class PlayerLearnedSkillsCheckNotify;
} // namespace kv::net::messages

namespace kv::battle {

// The player's learned skills as the server keeps them: a level and an experience per skill code, replaced whole
// by the check notification and updated skill by skill by the learned notification. It sends the upgrade
// request and opens the upgrade screen on a learned skill. All static; clearAll forgets the player (leaving
// the world) and the connection.
class SkillManager {
public:
    static constexpr std::string_view UPGRADE_UI = ui::IUpgradeUI::REG_UI_NAME;
    static constexpr std::string_view OPEN_UI_SOUND = ui::CommonEffect::COMMON_UI_OPEN_SOUND_RES;

    SkillManager() = delete;
    // Decodes both notifications and listens: the single-skill one first of all listeners, the whole list last.
    static void initListener(net::GameClient& client);
    static void onLearnedSkillNotify(const net::messages::PlayerLearnedSkillNotify& notify);
    static void onLearnedSkillsCheckNotify(const net::messages::PlayerLearnedSkillsCheckNotify& notify);

    static std::int32_t getSkillLevel(std::string_view skillCode);
    static bool hasLearnedSkill(std::string_view skillCode) { return getSkillLevel(skillCode) > 0; }
    static std::int32_t getSkillExp(std::string_view skillCode);
    // `items`: item code to count, spent on the upgrade.
    static void sendLearnSkillRequest(std::string_view skillCode, const net::KeyedMap<std::uint32_t>& items);
    // The upgrade screen on a learned skill; otherwise the "notHaveSkill" note.
    static void showUpgradeSkill(std::string_view sCode);

    // The player's skills go (leaving the world).
    static void clearSkills();
    // The listeners go too.
    static void clearAll();

private:
    static std::map<std::string, std::int32_t, std::less<>> s_learnedSkills;
    static std::map<std::string, std::int32_t, std::less<>> s_skillsExp;
    static net::GameClient* s_client;
    static net::CommandSubscription s_learned;
    static net::CommandSubscription s_check;
};

} // namespace kv::battle

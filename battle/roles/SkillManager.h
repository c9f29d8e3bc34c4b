#pragma once

#include <cstdint>
#include <string_view>

#include "net/KeyedMap.h"
#include "ui/effect/CommonEffect.h"
#include "ui/icon/IconRouteWindows.h"

namespace kv::net::messages {
class PlayerLearnedSkillNotify;
class PlayerLearnedSkillsCheckNotify;
} // namespace kv::net::messages

namespace kv::battle {

// The learned skills' class-wide calls: each forwards to the run's LearnedSkills and holds nothing (without
// one no skill is learned and nothing is sent), and the upgrade screen opens on a learned skill.
class SkillManager {
public:
    static constexpr std::string_view UPGRADE_UI = ui::IUpgradeUI::REG_UI_NAME;
    static constexpr std::string_view OPEN_UI_SOUND = ui::CommonEffect::COMMON_UI_OPEN_SOUND_RES;

    SkillManager() = delete;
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
};

} // namespace kv::battle

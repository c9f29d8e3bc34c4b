/*
 * Answers from which player level a feature is open, and whether the local player has reached it.
 * openLevel maps a feature number to a number setting or to a question put to the registered
 * LevelGates, and checkCanOpen compares the result with the player's level. Nothing is cached
 * here, so a changed setting or feature answer counts at the next call.
 */
#include "game/misc/CheckLevelManager.h"

#include <string_view>

#include "base/JSONUtil.h"
#include "game/RunContext.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/NumberSetting.h"
#include "net/messages/records/player.h"

namespace kv::game {

// Holds a reference, so `levels` must outlive the gates.
LevelGates::LevelGates(const FeatureOpenLevels& levels)
    : m_levels(levels)
{
    RunContext::join(&RunContext::setLevelGates, this);
}

LevelGates::~LevelGates() { RunContext::leave(&RunContext::levelGates, &RunContext::setLevelGates, this); }

LevelGates* LevelGates::current() { return RunContext::slot(&RunContext::levelGates); }

namespace {

// A missing key gives 0, which leaves the feature open from the start, unless the caller passes
// another default.
std::int32_t setting(std::string_view key, std::int32_t defValue = 0)
{
    return base::JSONUtil::getInt(NumberSetting::configObj(), {key}, defValue);
}

std::int32_t setting(std::string_view object, std::string_view key, std::int32_t defValue)
{
    return base::JSONUtil::getInt(NumberSetting::configObj(), {object, key}, defValue);
}

// Takes a pointer to a virtual member, so the call still reaches the override of the object behind
// the gates.
std::int32_t ask(std::int32_t (FeatureOpenLevels::*level)() const)
{
    const LevelGates* gates = LevelGates::current();
    return gates ? (gates->levels().*level)() : 0;
}

} // namespace

std::int32_t CheckLevelManager::openLevel(std::int32_t type)
{
    switch (type) {
    case OpenLevelEem::TASK:
        return setting("taskOpenLevel");
    case OpenLevelEem::ADDSPEED:
        return setting("battleSpeedLevel");
    case OpenLevelEem::EQUIPLEVELUP:
        return setting("equipUpgradeLevel");
    case OpenLevelEem::HERO:
        return ask(&FeatureOpenLevels::heroOpenLevel);
    case OpenLevelEem::SROU:
        return ask(&FeatureOpenLevels::soulOpenLevel);
    case OpenLevelEem::ARENA:
        return ask(&FeatureOpenLevels::arenaOpenLevel);
    case OpenLevelEem::GEM:
        return setting("gemOpenLevel");
    case OpenLevelEem::ACTIVTIY:
        return setting("activityOpenLevel");
    case OpenLevelEem::WEAPONEQUIP:
        // Unlike the other settings, this one stays gated when it is missing: the default level is
        // 15.
        return setting("robSetting", "openLevel", WEAPON_EQUIP_DEFAULT_LEVEL);
    case OpenLevelEem::WEAPONLEVELUP:
        return setting("weaponUpgradeLevel");
    case OpenLevelEem::MERANALYZE:
        return setting("merAnalyzeOpenLevel");
    case OpenLevelEem::MERCENARYCOPY:
        return setting("mercCopyOpenLevel");
    case OpenLevelEem::SHOPRANDOM:
        return setting("normalShopOpenLevel");
    case OpenLevelEem::RANKING:
        return setting("rankingSetting", "openLevel", 0);
    case OpenLevelEem::EXPEDITION:
        return setting("expeditionOpenLevel");
    // An unknown number counts as ungated, so a new OpenLevelEem value needs its own case to have
    // any effect.
    default:
        return 0;
    }
}

std::int32_t CheckLevelManager::checkCanOpen(std::int32_t type)
{
    const std::int32_t level = openLevel(type);
    const auto& info = LocalPlayerManager::localPlayerInfo();
    const std::int64_t playerLevel = info ? static_cast<std::int64_t>(info->level) : 0;
    // With an opening level of 15, a player at 14 gets 15 back and a player at 15 gets -1. Without
    // a player the level is 0, so a feature with level 0 still answers -1.
    return playerLevel >= level ? -1 : level;
}

} // namespace kv::game

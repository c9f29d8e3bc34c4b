#pragma once

#include <memory>

#include "base/BaseServices.h"
#include "base/RunSlot.h"
#include "engine/sound/GameSound.h"
#include "events/EventServices.h"
#include "game/RunContext.h"
#include "game/item/BagModel.h"
#include "game/macro/MacroRunner.h"
#include "game/map/ActMapManager.h"
#include "game/misc/GiftCodes.h"
#include "game/player/CountDowns.h"
#include "game/player/DynamicVarStore.h"
#include "game/player/LocalPlayer.h"
#include "items/equip/EarnedTitles.h"
#include "shell/services/AnalyticsService.h"
#include "shell/services/AppLifecycle.h"
#include "shell/services/PlatformService.h"
#include "social/SocialServices.h"
#include "world/WorldServices.h"

namespace kv::game {
class PlayerWeaponManager;
class WeaponManager;
} // namespace kv::game
namespace kv::items {
class PlayerEquipmentManager;
class SoulManager;
} // namespace kv::items

namespace kv::app {

class ActivitySetup;
class ArenaSetup;
class CampaignSetup;
class HeroChallengeSetup;
class MailSetup;
class RemoteManager;
class RunRoleTables;
class WorldMapSetup;

// One run of the client: the state of the run that has been made an instance, built when ClientApp is made
// and dropped with it, its members in reverse order of their making. While it lives its members are the
// current instances the class-wide front ends forward to (GameSoundManager, PlatformManager, DataCollecterManager,
// DazManager, GameContext, LocalPlayerManager, DynamicVarManager, CountDownManager, ClientActionMacro,
// MiscManager) and the feature layers' services are the ways in of the run's models, so a second run in the same
// process starts from nothing of the first.
class GameSession {
public:
    GameSession();
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // The app layer's one way in: the session of the run, null before ClientApp makes one and after it goes.
    static GameSession* current();
    // The app's setups reached class-wide (leaving the world, the shop's remote configuration).
    base::RunSlot<ActivitySetup> activity;
    base::RunSlot<CampaignSetup> campaignSetup;
    base::RunSlot<MailSetup> mail;
    base::RunSlot<RemoteManager> remote;
    base::RunSlot<WorldMapSetup> worldMapSetup;
    // What the result screen reads of the arena and the hero challenge, while their setups live.
    base::RunSlot<ArenaSetup> arena;
    base::RunSlot<HeroChallengeSetup> heroChallenge;
    // What the roles' lookups and the icons read of the weapons, the soul and the worn equipment, while the
    // setups that own them live.
    base::RunSlot<game::WeaponManager> weaponTable;
    base::RunSlot<game::PlayerWeaponManager> weapons;
    base::RunSlot<items::SoulManager> soul;
    base::RunSlot<items::PlayerEquipmentManager> equipment;

    // The feature layers' ways in, made before every instance that fills their slots and dropped after them.
    world::WorldServices& world() { return m_world; }
    social::SocialServices& social() { return m_social; }
    events::EventServices& events() { return m_events; }

    engine::GameSound& sound() { return m_sound; }
    // The store SDK's front end; the client has no store adapter of its own, so nothing above the shell hears
    // the SDK's login.
    shell::PlatformService& platform() { return m_platform; }
    // Analytics; the user record it decides the first start with joins once the main module makes it.
    shell::AnalyticsService& analytics() { return m_analytics; }
    // The campaign's table and the progress the server pushes.
    game::CampaignModel& campaign() { return m_campaign; }
    // The player's main bag: every feature's counts and free cells, drawn by the bag screens.
    game::BagModel& bag() { return m_bag; }
    // The titles the player earned, drawn by the equipment screens.
    items::EarnedTitles& titles() { return m_titles; }

    // The lifecycle is made once the main module's user record and folders exist; it keeps its environment.
    shell::AppLifecycle& startLifecycle(std::unique_ptr<shell::LifecycleEnvironment> environment,
                                        shell::IUserConfig* userConfig, const platform::Files* files);
    shell::AppLifecycle* lifecycle() const { return m_lifecycle.get(); }

    // The game context and the player's state that listens to its connection (the variables, the countdowns,
    // the local player, who uses them, the macros the server sends him and the gift-code redemption) are made
    // once the storage and the connection's host exist (with the main module), and end before the services the
    // run started after them, the last made first; a second start replaces the first.
    game::RunContext& startGameContext(const platform::FileRoot* storage, platform::EventLoop* loop,
                                       net::GameClientHost host);
    void endGameContext();
    game::RunContext* gameContext() const { return m_context.get(); }
    game::LocalPlayer* localPlayer() const { return m_player.get(); }
    game::DynamicVarStore* vars() const { return m_vars.get(); }
    game::CountDowns* countDowns() const { return m_countDowns.get(); }
    game::MacroRunner* macros() const { return m_macros.get(); }
    game::GiftCodes* giftCodes() const { return m_giftCodes.get(); }

private:
    // Declared in the order they are made: the lifecycle goes before the environment it calls. The base layer's
    // run object is made first and dropped last, as every other layer reads it.
    base::BaseServices m_base;
    world::WorldServices m_world;
    social::SocialServices m_social;
    events::EventServices m_events;
    engine::GameSound m_sound;
    shell::PlatformService m_platform;
    shell::AnalyticsService m_analytics;
    // Robots drawn from one seed: two headless runs show the same walkers.
    game::CampaignModel m_campaign{{}, 1};
    // Lent to every game context the session makes.
    std::unique_ptr<RunRoleTables> m_roleTables;
    // Made before any context and outliving the windows that draw it.
    game::BagModel m_bag;
    items::EarnedTitles m_titles;
    std::unique_ptr<shell::LifecycleEnvironment> m_lifecycleEnvironment;
    std::unique_ptr<shell::AppLifecycle> m_lifecycle;
    std::unique_ptr<game::RunContext> m_context;
    std::unique_ptr<game::DynamicVarStore> m_vars;
    std::unique_ptr<game::CountDowns> m_countDowns;
    std::unique_ptr<game::LocalPlayer> m_player;
    std::unique_ptr<game::MacroRunner> m_macros;
    std::unique_ptr<game::GiftCodes> m_giftCodes;
};

} // namespace kv::app

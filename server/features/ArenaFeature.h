#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/WorldFeature.h"
#include "server/features/BattleResolver.h"

namespace kv::net::messages {
class PlayerArenaListNotify;
class RemotePlayerInfo;
} // namespace kv::net::messages

namespace kv::world {

// The stored battles a player may replay: the newest five per player, by war id. Arena battles are kept for
// both sides, so a defender replays the war that cost it its rank.
class WarArchive {
public:
    static constexpr std::size_t KEPT = 5;
    static void keep(WorldPlayer& anyone, const std::string& owner, const std::string& warId, const std::string& form);
    static std::optional<std::string> find(WorldPlayer& player, const std::string& warId);
};

// The arena of the local world: one ladder per world, kept in the store beside the accounts and filled with the
// content's robots the first time it is read; a player joins at the bottom once its level opens the arena. A
// challenge is checked here (challenges left, the target one of those the list offers and still on the rank
// it was shown at, the cool-down or its price), fought against the defender's saved team, and a win swaps the two
// ranks. Both sides get their battle message; the winner gets the points; the day's counters and the cool-down go to
// the attacker. The daily award goes by mail, by the award rank (the rank at the day's start). State: {"day": day,
// "used": n, "bought": n, "granted": n, "cdUntil": seconds, "awardDay": day, "awardRank": rank, "wars": count}.
class ArenaFeature : public WorldFeature {
public:
    static constexpr std::string_view NAME = "arena";
    static constexpr std::int32_t ARENA_BATTLE_TYPE = 1;
    static constexpr std::size_t OPPONENTS = 4;

    std::string_view name() const override { return NAME; }
    std::vector<net::CommandClass> requests() const override;
    void handle(WorldPlayer& player, const net::NetCommand& request) override;
    std::string_view schema() const override;
    void enterWorld(WorldPlayer& player) override;
    void tick(WorldPlayer& player) override;

    // One ladder row.
    struct Entry {
        std::int32_t rank = 0;
        std::string playerId;
        bool robot = false;
        std::string name;
        std::int32_t level = 1;
        std::int32_t head = -1;
        std::int32_t score = 0;
        // The hero the pedestals show.
        std::string leader;
    };
    // The list a player at `ownRank` sees: the `opponents` ranks above it, its own row, and the top three.
    static void fillList(const std::vector<Entry>& ladder, std::int32_t ownRank, std::size_t opponents,
                         net::messages::PlayerArenaListNotify& list);
    // The player's rank, 0 when not on the ladder.
    static std::int32_t rankOf(WorldPlayer& player, const std::string& playerId);
    // A saved team: the leader's record and the heroes of the formation of `preferKind` when saved, else of the
    // default one.
    static std::vector<BattleFighter> savedTeam(WorldPlayer& player, const WorldState::Player& who,
                                                std::int32_t preferKind = 0);
};

} // namespace kv::world

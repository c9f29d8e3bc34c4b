#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "server/WorldFeature.h"

namespace kv::net::messages {
class PlayBattleNotify;
}

namespace kv::world {

// Friend stamina between friends: praising a friend (once a friend a day, a number of praises a day) earns the
// praiser friend stamina and leaves the friend a praise mail and notice, whose acknowledgement earns the friend
// its share; raiding a friend is a battle against the friend's saved team whose win moves friend stamina from
// the friend to the raider (once a friend a day); friend stamina turns into stamina within the day's limit and
// a cool-down; sparring is a battle with no stakes, a few a day; another player's board and heroes can be viewed;
// friends are removed within a day's limit. Friends named by name (the older screens) or id invite each other to a
// battle of their saved teams, which waits a while; duels leave the defender a report, answered by a
// provocation or a give-up; stamina is presented once a friend a day and collected into stamina. The day's marks start
// again at the world's midnight, when the players in the world are told. Everything stays in the store's friend stamina
// tables, the other player's share too.
class FriendFeature : public WorldFeature {
public:
    static constexpr std::int32_t ROB_BATTLE_TYPE = 102;
    static constexpr std::int32_t SPAR_BATTLE_TYPE = 2;
    // Spars one player may start in a day.
    static constexpr std::int64_t SPARS_PER_DAY = 10;
    static constexpr std::string_view PRAISE_FLAG = "$praiseFriendTimes";
    static constexpr std::string_view REMOVE_FLAG = "$removeFriendTimes";
    // How long a battle invitation waits, and how many may wait for one player.
    static constexpr std::int64_t INVITATION_MS = 30'000;
    static constexpr std::int64_t MAX_INVITATIONS = 10;
    // The kinds of duel report, and how many reports a player keeps.
    static constexpr std::int64_t DUEL = 0;
    static constexpr std::int64_t PROVOCATION = 1;
    static constexpr std::int64_t KEPT_REPORTS = 9;

    std::string_view name() const override { return "friends"; }
    std::vector<net::CommandClass> requests() const override;
    void handle(WorldPlayer& player, const net::NetCommand& request) override;
    std::string_view schema() const override;
    void enterWorld(WorldPlayer& player) override;
    void tick(WorldPlayer& player) override;
    void left(std::string_view playerId) override
    {
        if (const auto it = m_days.find(playerId); it != m_days.end())
            m_days.erase(it);
    }

    // Whether the player may praise or raid the friend today (the marks the friend records carry).
    static bool canPraise(WorldPlayer& player, const std::string& friendId);
    static bool canRob(WorldPlayer& player, const std::string& friendId);
    // The removal limit of the day: false (and the player's counter sent) when it is reached; true counts one.
    static bool takeRemoval(WorldPlayer& player);
    // The player's id for an id or a name; empty when neither is known.
    static std::string resolveFriend(WorldPlayer& player, const std::string& idOrName);
    // A player's saved team power, as the player view shows it to anyone.
    static std::int32_t teamScoreOf(WorldPlayer& player, const WorldState::Player& who);
    // The player's owned hero of the best score (its item code), none without heroes.
    struct BestHero {
        std::string code;
        std::int32_t score = 0;
    };
    static BestHero bestHeroOf(WorldPlayer& player, const WorldState::Player& who);
    // How many friends the player has.
    static std::int32_t friendCountOf(WorldPlayer& player, const std::string& playerId);
    // A player's friend stamina as the world keeps it.
    static std::int32_t friendSpOf(WorldPlayer& player, const std::string& playerId);

private:
    void praise(WorldPlayer& player, const net::NetCommand& request);
    void accept(WorldPlayer& player, const net::NetCommand& request);
    void fetch(WorldPlayer& player);
    void rob(WorldPlayer& player, const net::NetCommand& request);
    void spar(WorldPlayer& player, const net::NetCommand& request);
    void view(WorldPlayer& player, const net::NetCommand& request);
    void viewHero(WorldPlayer& player, const net::NetCommand& request);
    void invite(WorldPlayer& player, const std::string& targetName);
    void answerInvitation(WorldPlayer& player, const std::string& sourceName, bool agreed);
    void expireInvitation(WorldPlayer& player, const std::string& sourceName);
    void sparReported(WorldPlayer& player, const WorldState::Player& defender,
                      const net::messages::PlayBattleNotify& war);
    void provoke(WorldPlayer& player, const std::string& targetName);
    void giveUpProvocation(WorldPlayer& player, const std::string& warId);
    void presentSp(WorldPlayer& player, const std::string& targetName);
    void fetchPresent(WorldPlayer& player, const std::string& id);
    // What waits for the player: invitations, duel reports, presents given today and to collect.
    void enterNews(WorldPlayer& player);
    // The day each player in the world last had its marks reset.
    std::map<std::string, std::int64_t, std::less<>> m_days;
};

} // namespace kv::world

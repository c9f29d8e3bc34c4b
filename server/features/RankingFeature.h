#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "server/WorldFeature.h"

namespace kv::net::messages {
class PlayBattleNotify;
class RankingInfo;
} // namespace kv::net::messages

namespace kv::world {

// The ranking lists over the world's player directory (6465 answered by 6466): by role level, gold, team power
// (as the player view shows it), best hero (naming it), longest combo, largest combo damage and friends made over
// every player, the arena list in ladder order (its robots included); society contributions are kept by nobody
// here and answer empty. A list holds the top maxRankingSize (numberSetting's rankingSetting); the player's own place
// comes as selfRank when it fits the wire's signed byte (else 0, so no own row is added) with the own record
// always. The own places in every list go out at entry, with each answer and whenever they move (6467).
//
// The lists over the accounts are kept in memory, each in its order, built when the world starts from the values
// the store keeps of each account (ranking_values, narrow rows), and the store marks the players whose ranked
// rows change (triggers, in the transaction of the change): a change costs the reading of the players it changed,
// and no request, the first after a start included, reads every account.
class RankingFeature : public WorldFeature {
public:
    static constexpr std::string_view NAME = "ranking";
    static constexpr std::int32_t MAX_SELF_RANK = 127;

    RankingFeature();
    ~RankingFeature() override;

    std::string_view name() const override { return NAME; }
    std::vector<net::CommandClass> requests() const override;
    std::string_view schema() const override;
    void handle(WorldPlayer& player, const net::NetCommand& request) override;
    void worldOpened(WorldPlayer& world) override;
    void enterWorld(WorldPlayer& player) override;
    void tick(WorldPlayer& player) override;
    void left(std::string_view playerId) override
    {
        if (const auto it = m_sent.find(playerId); it != m_sent.end())
            m_sent.erase(it);
    }

    // A player's place in each ranked kind (kind to place, 1 the first).
    using Places = std::map<std::int32_t, std::int32_t>;

    // The largest chain of linked skills in one battle record, counted as the client's result screen counts its
    // largest hit count and damage: a chain closes at a skill step whose junctionIndex is below 0, its hits are
    // the configured "hits" of its skills (both sides'), its damage the sum over its targets; a chain still open
    // at the end counts nothing.
    struct Combo {
        std::int32_t hits = 0;
        std::int32_t damage = 0;
    };
    using SkillHits = std::map<std::string, std::int32_t, std::less<>>;
    // Skill code to its configured hits, from the served skill table (the last row of a code wins).
    static SkillHits skillHits(const ContentFolder& content);
    static Combo comboOf(const net::messages::PlayBattleNotify& battle, const SkillHits& hits);
    // Raises the account's best combo and combo damage to those of a battle record it was sent; never lowers.
    static void keepCombos(WorldPlayer& player, std::string_view playerId,
                           const net::messages::PlayBattleNotify& battle);
    static void keepCombos(WorldPlayer& player, const net::messages::PlayBattleNotify& battle)
    {
        keepCombos(player, player.playerId(), battle);
    }
    // The account's kept best combo and combo damage (zeros when it has none).
    static Combo combosOf(WorldPlayer& player, std::string_view playerId);

private:
    struct Standings;
    // The standings as the store holds them: read whole the first time, then only the players the store marked.
    Standings& follow(WorldPlayer& player);
    Places placesOf(WorldPlayer& player);
    void sendPlaces(WorldPlayer& player, Places places);
    // The places each player in the world was last told.
    std::map<std::string, Places, std::less<>> m_sent;
    std::unique_ptr<Standings> m_standings;
};

} // namespace kv::world

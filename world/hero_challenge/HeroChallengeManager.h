#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "base/RecordDocument.h"
#include "base/RunSlot.h"
#include "game/player/ConditionManager.h"
#include "net/CommandSubscription.h"

namespace kv::net {
class GameClient;
}
namespace kv::net::messages {
class HeroChallengeNotify;
class HeroClearPeopleNotify;
class HeroGetAwardNotify;
} // namespace kv::net::messages

namespace kv::world {

class HeroChallengeEnvironment;
class WorldServices;

// The client's mirror of the player's floor tower: the table (config/heroChallenge.inf), the floors finished,
// the stars per floor, the floors with the special star, the star total, the star awards fetched and how many
// players cleared each floor. One instance per run; the table outlives a logout, the progress does not.
class HeroChallengeManager {
public:
    static constexpr std::string_view HERO_CHALLENGE_FAIL = "$heroFail";
    static constexpr std::string_view HERO_BUY_TIMES = "$heroBuyTimes";
    static constexpr std::string_view CONDITION_NAMES[] = {"heroFloorGE", "heroTotalStarGE", "hero3StarGE",
                                                           "heroFloorLE", "heroTotalStarLE", "hero3StarLE"};

    explicit HeroChallengeManager(HeroChallengeEnvironment* environment = nullptr);
    ~HeroChallengeManager();
    HeroChallengeManager(const HeroChallengeManager&) = delete;
    HeroChallengeManager& operator=(const HeroChallengeManager&) = delete;

    // The run's instance (in the world services), null outside one.
    static HeroChallengeManager* current();

    void initConfig(const rapidjson::Value* config);
    // Listens ahead of every window of the same codes and registers the named conditions.
    void initListener(net::GameClient& client);
    // The next account starts with none of this one's progress.
    void clear();

    const rapidjson::Value& config() const { return m_heroConfig; }
    const rapidjson::Value* getFloorConfig(std::int32_t floor) const;
    std::int32_t maxChallengeFloor() const;
    std::int32_t normalStarNumEachFloor() const;
    std::int32_t totalStarNum() const { return m_totalStarNum; }
    std::int32_t canFailTimes() const;
    std::int32_t getHeroOpenLevel() const;
    std::int32_t maxBuyTimes() const;
    std::int32_t getBuyCostGold(std::int32_t buyTimes) const;
    // Losses still allowed this period; negative once past them.
    std::int32_t totalLeftChallengeTimes() const;
    std::string currentChallengeMapId() const;
    const rapidjson::Value* specialAwardItem(std::int32_t stars) const;
    std::int32_t heroTotalStars() const { return m_heroTotalStars; }
    std::int32_t currMaxFloor() const { return m_currMaxFloor; }
    std::int32_t totalClearedFloors() const;
    // Floors with every normal star and the special star, each counted once.
    std::int32_t totalCleared3StarFloors() const;
    std::int32_t getStarNumInFloor(std::int32_t floor) const;
    bool hasSpecialStarInFloor(std::int32_t floor) const;
    std::int32_t getClearedPeople(std::int32_t floor) const;
    std::int32_t getFirstUnFullFloor() const;
    const std::optional<std::vector<std::int32_t>>& specialHeroFetched() const { return m_specialHeroFetched; }
    const std::optional<std::vector<std::int32_t>>& heroFinishedFloors() const { return m_heroFinishedFloors; }
    // The shown count of clearers: lower floors count more.
    static std::int32_t scaledClearers(std::int32_t floor, double count);

    // The six named conditions of the tower.
    void regCondition();
    void sendChallenge(std::int32_t floor);
    game::ConditionResult playerHeroConditionFun(const std::string& conditionName,
                                                 const base::JsonValue& checkValue) const;

    void onHeroChallengeNotify(const net::messages::HeroChallengeNotify& cmd);
    void onHeroGetAwardNotify(const net::messages::HeroGetAwardNotify& cmd);
    void onHeroClearPeopleNotify(const net::messages::HeroClearPeopleNotify& cmd);

    std::int32_t currentChallengeFloor = 0;

private:
    const rapidjson::Value* list(const char* key) const;

    HeroChallengeEnvironment* m_environment = nullptr;
    base::TableDocument m_heroConfig;
    std::map<std::int32_t, const rapidjson::Value*> m_specialAward;
    std::int32_t m_totalStarNum = 0;
    std::int32_t m_heroTotalStars = 0;
    std::int32_t m_currMaxFloor = 0;
    std::optional<std::vector<std::int32_t>> m_heroFinishedFloors;
    std::map<std::int32_t, std::int32_t> m_heroStars;
    std::vector<std::int32_t> m_heroSpecialStars;
    std::map<std::int32_t, std::int32_t> m_clearedMap;
    std::optional<std::vector<std::int32_t>> m_specialHeroFetched;
    std::vector<net::CommandSubscription> m_subscriptions;
    bool m_conditionsRegistered = false;
    base::RunSlotFill<WorldServices, HeroChallengeManager> m_slot;
};

} // namespace kv::world

#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "net/DIYCommand.h"
#include "net/KeyedMap.h"
#include "net/messages/Anchor.h"
#include "net/messages/CommandCodeEntry.h"

namespace kv::net {
class CommandSet;
struct CommandClass;
} // namespace kv::net

// Messages of the game.net.heroChallenge package.
namespace kv::net::messages {

// Command codes of the game.net.heroChallenge module.
struct CommandCodeHero {
    static constexpr std::int32_t HERO_CHALLENGE_REQUEST = 2304;
    static constexpr std::int32_t HERO_CHALLENGE_NOTIFY = 2305;
    static constexpr std::int32_t HERO_BUY_FAIL_TIMES_REQUEST = 2306;
    static constexpr std::int32_t HERO_GET_AWARD_REQUEST = 2308;
    static constexpr std::int32_t HERO_GET_AWARD_NOTIFY = 2309;
    static constexpr std::int32_t HERO_CLEAR_PEOPLE_NOTIFY = 2310;

    static constexpr std::array<CommandCodeEntry, 6> entries()
    {
        return {{
            {"HERO_CHALLENGE_REQUEST", HERO_CHALLENGE_REQUEST},
            {"HERO_CHALLENGE_NOTIFY", HERO_CHALLENGE_NOTIFY},
            {"HERO_BUY_FAIL_TIMES_REQUEST", HERO_BUY_FAIL_TIMES_REQUEST},
            {"HERO_GET_AWARD_REQUEST", HERO_GET_AWARD_REQUEST},
            {"HERO_GET_AWARD_NOTIFY", HERO_GET_AWARD_NOTIFY},
            {"HERO_CLEAR_PEOPLE_NOTIFY", HERO_CLEAR_PEOPLE_NOTIFY},
        }};
    }
};

class HeroChallengeRequest : public DIYCommand {
public:
    std::uint32_t floor = 0;
    KV_MESSAGE(HeroChallengeRequest, "game.net.heroChallenge.HeroChallengeRequest",
               CommandCodeHero::HERO_CHALLENGE_REQUEST, KV_FIELD(floor, "ushort"))
    KV_ANCHOR(HeroChallengeRequest)
};

class HeroChallengeNotify : public DIYCommand {
public:
    std::uint32_t currentChallenge = 0;
    std::vector<std::uint32_t> heroFinishedFloors;
    KeyedMap<std::uint32_t> heroStars;
    std::vector<std::uint32_t> heroSpecialStars;
    std::uint32_t heroTotalStars = 0;
    KV_MESSAGE(HeroChallengeNotify, "game.net.heroChallenge.HeroChallengeNotify",
               CommandCodeHero::HERO_CHALLENGE_NOTIFY, KV_FIELD(currentChallenge, "ushort"),
               KV_FIELD(heroFinishedFloors, "array(ushort)"), KV_FIELD(heroStars, "map(ushort,ubyte)"),
               KV_FIELD(heroSpecialStars, "array(ubyte)"), KV_FIELD(heroTotalStars, "ushort"))
    KV_ANCHOR(HeroChallengeNotify)
};

class HeroBuyFailTimesRequest : public DIYCommand {
public:
    KV_MESSAGE(HeroBuyFailTimesRequest, "game.net.heroChallenge.HeroBuyFailTimesRequest",
               CommandCodeHero::HERO_BUY_FAIL_TIMES_REQUEST)
    KV_ANCHOR(HeroBuyFailTimesRequest)
};

class HeroGetAwardRequest : public DIYCommand {
public:
    std::uint32_t stars = 0;
    KV_MESSAGE(HeroGetAwardRequest, "game.net.heroChallenge.HeroGetAwardRequest",
               CommandCodeHero::HERO_GET_AWARD_REQUEST, KV_FIELD(stars, "ushort"))
    KV_ANCHOR(HeroGetAwardRequest)
};

class HeroGetAwardNotify : public DIYCommand {
public:
    std::vector<std::uint32_t> specialHeroFetched;
    KV_MESSAGE(HeroGetAwardNotify, "game.net.heroChallenge.HeroGetAwardNotify", CommandCodeHero::HERO_GET_AWARD_NOTIFY,
               KV_FIELD(specialHeroFetched, "array(ushort)"))
    KV_ANCHOR(HeroGetAwardNotify)
};

class HeroClearPeopleNotify : public DIYCommand {
public:
    KeyedMap<std::int32_t> heroClearMap;
    KV_MESSAGE(HeroClearPeopleNotify, "game.net.heroChallenge.HeroClearPeopleNotify",
               CommandCodeHero::HERO_CLEAR_PEOPLE_NOTIFY, KV_FIELD(heroClearMap, "map(ushort,int)"))
    KV_ANCHOR(HeroClearPeopleNotify)
};

// Every message class of the package, for a feature that decodes them all.
const std::vector<CommandClass>& heroChallengeMessageClasses();
void registerHeroChallengeMessages(CommandSet& commands);

} // namespace kv::net::messages

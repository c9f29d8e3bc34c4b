#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "net/DIYCommand.h"
#include "net/KeyedMap.h"
#include "net/messages/Anchor.h"
#include "net/messages/CommandCodeEntry.h"

// Messages of the game.net.heroChallenge package.
namespace kv::net::messages {

// Command codes of the game.net.heroChallenge module.
KV_COMMAND_CODES(CommandCodeHero, "game.net.heroChallenge", (HERO_CHALLENGE_REQUEST, 2304),
                 (HERO_CHALLENGE_NOTIFY, 2305), (HERO_BUY_FAIL_TIMES_REQUEST, 2306), (HERO_GET_AWARD_REQUEST, 2308),
                 (HERO_GET_AWARD_NOTIFY, 2309), (HERO_CLEAR_PEOPLE_NOTIFY, 2310));

KV_MESSAGE_CLASS(HeroChallengeRequest, "game.net.heroChallenge.HeroChallengeRequest",
                 CommandCodeHero::HERO_CHALLENGE_REQUEST, (std::uint32_t, floor, "ushort"));

KV_MESSAGE_CLASS(HeroChallengeNotify, "game.net.heroChallenge.HeroChallengeNotify",
                 CommandCodeHero::HERO_CHALLENGE_NOTIFY, (std::uint32_t, currentChallenge, "ushort"),
                 (std::vector<std::uint32_t>, heroFinishedFloors, "array(ushort)"),
                 (KeyedMap<std::uint32_t>, heroStars, "map(ushort,ubyte)"),
                 (std::vector<std::uint32_t>, heroSpecialStars, "array(ubyte)"),
                 (std::uint32_t, heroTotalStars, "ushort"));

KV_MESSAGE_CLASS(HeroBuyFailTimesRequest, "game.net.heroChallenge.HeroBuyFailTimesRequest",
                 CommandCodeHero::HERO_BUY_FAIL_TIMES_REQUEST);

KV_MESSAGE_CLASS(HeroGetAwardRequest, "game.net.heroChallenge.HeroGetAwardRequest",
                 CommandCodeHero::HERO_GET_AWARD_REQUEST, (std::uint32_t, stars, "ushort"));

KV_MESSAGE_CLASS(HeroGetAwardNotify, "game.net.heroChallenge.HeroGetAwardNotify",
                 CommandCodeHero::HERO_GET_AWARD_NOTIFY,
                 (std::vector<std::uint32_t>, specialHeroFetched, "array(ushort)"));

KV_MESSAGE_CLASS(HeroClearPeopleNotify, "game.net.heroChallenge.HeroClearPeopleNotify",
                 CommandCodeHero::HERO_CLEAR_PEOPLE_NOTIFY, (KeyedMap<std::int32_t>, heroClearMap, "map(ushort,int)"));

// Every message class of the package, for a feature that decodes them all.
const std::vector<CommandClass>& heroChallengeMessageClasses();
void registerHeroChallengeMessages(CommandSet& commands);

} // namespace kv::net::messages

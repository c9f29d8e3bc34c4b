/*
 * Keeps the player's tower progress by copying server reports into members and answers questions
 * about it from them and the JSON table. initConfig loads the table that the floor, price and
 * award getters read; initListener then subscribes to the three reports and registers the named
 * conditions. Challenges go the other way: sendChallenge checks the floor's conditions, which can
 * come back into playerHeroConditionFun, and hands a request to the environment. Floors count from
 * 1, while the JSON arrays behind them count from 0.
 */
#include "world/hero_challenge/HeroChallengeManager.h"

#include <algorithm>
#include <cmath>

#include "base/JSONUtil.h"
#include "base/Numbers.h"
#include "game/player/PeriodCounterManager.h"
#include "net/GameClient.h"
#include "net/messages/map/heroChallenge.h"
#include "ui/box/MessageManager.h"
#include "ui/text/DiversityManager.h"
#include "world/WorldServices.h"
#include "world/hero_challenge/HeroChallengeEnvironment.h"

namespace kv::world {

using namespace net::messages;

namespace {

std::int32_t keyOf(const std::string& key) { return base::JSONUtil::parseIntValue(key); }

} // namespace

// The table starts as an empty object, so the getters have an object to look in before initConfig
// has run.
HeroChallengeManager::HeroChallengeManager(HeroChallengeEnvironment* environment)
    : m_environment(environment)
    , m_slot(&WorldServices::heroChallenge, this)
{
    m_heroConfig.SetObject();
}

HeroChallengeManager::~HeroChallengeManager()
{
    // The conditions call back into this instance: they go with it, unless a newer run's instance took them.
    if (!m_conditionsRegistered || (current() && current() != this))
        return;
    // Each name gets an empty function in place of the lambda that holds this pointer.
    for (const std::string_view name : CONDITION_NAMES)
        game::ConditionManager::regConditionFunction(name, {});
}

HeroChallengeManager* HeroChallengeManager::current() { return base::inRunSlot(&WorldServices::heroChallenge); }

void HeroChallengeManager::initConfig(const rapidjson::Value* config)
{
    m_heroConfig.SetObject();
    // The map holds pointers into m_heroConfig, so it is emptied as the old table goes and
    // refilled after the copy. If two awards share a starNum, the later one wins.
    m_specialAward.clear();
    if (config && config->IsObject())
        m_heroConfig.CopyFrom(*config, m_heroConfig.GetAllocator());
    if (const auto* awards = list("specialAward"))
        for (const auto& award : awards->GetArray())
            if (award.IsObject())
                m_specialAward[base::JSONUtil::getInt(&award, {"starNum"})] = &award;
    const auto* floors = list("floors");
    const auto* percents = list("clearHpPercent");
    // Each floor offers one star per HP percentage plus the special star: 2 percentages and 10
    // floors give (2 + 1) * 10 = 30.
    if (floors && percents)
        m_totalStarNum = static_cast<std::int32_t>((percents->Size() + 1) * floors->Size());
}

void HeroChallengeManager::initListener(net::GameClient& client)
{
    // Priority 0 puts each at the front of its code's list: the windows read the model updated.
    m_subscriptions.clear();
    // The list was emptied first, so after a repeated call it holds just this call's
    // subscriptions.
    m_subscriptions.push_back(
        client.on<HeroClearPeopleNotify>(this, &HeroChallengeManager::onHeroClearPeopleNotify, 0));
    m_subscriptions.push_back(client.on<HeroChallengeNotify>(this, &HeroChallengeManager::onHeroChallengeNotify, 0));
    m_subscriptions.push_back(client.on<HeroGetAwardNotify>(this, &HeroChallengeManager::onHeroGetAwardNotify, 0));
    regCondition();
}

void HeroChallengeManager::regCondition()
{
    // The flag tells the destructor that lambdas holding this pointer are registered and have to
    // be replaced.
    m_conditionsRegistered = true;
    for (const std::string_view name : CONDITION_NAMES)
        game::ConditionManager::regConditionFunction(
            name, [this](const std::string& conditionName, const base::JsonValue& checkValue) {
                return playerHeroConditionFun(conditionName, checkValue);
            });
}

// Resets progress only: the table, the award map into it and the star maximum stay. The two
// optionals become unset, which differs from an empty list: unset means no report has arrived
// since.
void HeroChallengeManager::clear()
{
    currentChallengeFloor = 0;
    m_heroTotalStars = 0;
    m_currMaxFloor = 0;
    m_heroFinishedFloors.reset();
    m_heroStars.clear();
    m_heroSpecialStars.clear();
    m_clearedMap.clear();
    m_specialHeroFetched.reset();
}

// Null covers both a missing key and a value that is not an array, so callers need one test before
// using Size or GetArray.
const rapidjson::Value* HeroChallengeManager::list(const char* key) const
{
    const auto* value = base::JSONUtil::getObject(&m_heroConfig, {key});
    return value && value->IsArray() ? value : nullptr;
}

const rapidjson::Value* HeroChallengeManager::getFloorConfig(std::int32_t floor) const
{
    const auto* floors = list("floors");
    // The test for floors below 1 comes before the unsigned cast, which would turn a negative
    // number into a huge one. With 10 floors, floor 10 reads index 9 and floor 11 gives null.
    if (!floors || floor < 1 || static_cast<rapidjson::SizeType>(floor) > floors->Size())
        return nullptr;
    const auto& entry = (*floors)[static_cast<rapidjson::SizeType>(floor - 1)];
    return entry.IsObject() ? &entry : nullptr;
}

std::int32_t HeroChallengeManager::maxChallengeFloor() const
{
    const auto* floors = list("floors");
    return floors ? static_cast<std::int32_t>(floors->Size()) : 0;
}

std::int32_t HeroChallengeManager::normalStarNumEachFloor() const
{
    const auto* percents = list("clearHpPercent");
    return percents ? static_cast<std::int32_t>(percents->Size()) : 0;
}

std::int32_t HeroChallengeManager::canFailTimes() const { return base::JSONUtil::getInt(&m_heroConfig, {"failTimes"}); }

std::int32_t HeroChallengeManager::getHeroOpenLevel() const
{
    return base::JSONUtil::getInt(&m_heroConfig, {"openLevel"});
}

std::int32_t HeroChallengeManager::maxBuyTimes() const
{
    const auto* costs = list("buyTimesCosts");
    return costs ? static_cast<std::int32_t>(costs->Size()) : 0;
}

// The index is the number of purchases already made, so 0 gives the first price. With costs 10 and
// 20, one purchase made gives 20, and two give 0 because the list is used up.
std::int32_t HeroChallengeManager::getBuyCostGold(std::int32_t buyTimes) const
{
    const auto* costs = list("buyTimesCosts");
    if (!costs || buyTimes < 0 || static_cast<rapidjson::SizeType>(buyTimes) >= costs->Size())
        return 0;
    return base::toInt32(base::JSONUtil::toNumber((*costs)[static_cast<rapidjson::SizeType>(buyTimes)]));
}

std::int32_t HeroChallengeManager::totalLeftChallengeTimes() const
{
    // An allowance of 3 with 1 bought and 2 lost leaves 3 + 1 - 2 = 2.
    return canFailTimes() + game::PeriodCounterManager::getCounterNumOfTiming(HERO_BUY_TIMES) -
           game::PeriodCounterManager::getCounterNumOfTiming(HERO_CHALLENGE_FAIL);
}

std::string HeroChallengeManager::currentChallengeMapId() const
{
    return base::JSONUtil::getStr(getFloorConfig(currentChallengeFloor), {"mapId"}, "m00");
}

// Finds an award only at exactly this star count, not the nearest one below. The pointer leads
// into the table and is valid until the next initConfig.
const rapidjson::Value* HeroChallengeManager::specialAwardItem(std::int32_t stars) const
{
    const auto found = m_specialAward.find(stars);
    return found == m_specialAward.end() ? nullptr : found->second;
}

// Returns the last floor number in the list, not the list's length, so it relies on the server
// sending floors in ascending order.
std::int32_t HeroChallengeManager::totalClearedFloors() const
{
    return m_heroFinishedFloors && !m_heroFinishedFloors->empty() ? m_heroFinishedFloors->back() : 0;
}

std::int32_t HeroChallengeManager::totalCleared3StarFloors() const
{
    // A floor counts once when it holds every normal star and the special star, whatever the star count.
    const std::int32_t full = normalStarNumEachFloor();
    std::int32_t count = 0;
    // Without the full > 0 test, a table lacking clearHpPercent would make any reported star count
    // enough.
    for (const auto& [floor, stars] : m_heroStars)
        if (full > 0 && stars >= full && hasSpecialStarInFloor(floor))
            ++count;
    return count;
}

std::int32_t HeroChallengeManager::getStarNumInFloor(std::int32_t floor) const
{
    const auto found = m_heroStars.find(floor);
    return found == m_heroStars.end() ? 0 : found->second;
}

bool HeroChallengeManager::hasSpecialStarInFloor(std::int32_t floor) const
{
    return std::find(m_heroSpecialStars.begin(), m_heroSpecialStars.end(), floor) != m_heroSpecialStars.end();
}

std::int32_t HeroChallengeManager::getClearedPeople(std::int32_t floor) const
{
    const auto found = m_clearedMap.find(floor);
    return found == m_clearedMap.end() ? 0 : found->second;
}

// Gives the lowest floor still short of a normal or special star, or -1 when there is none, which
// is also the answer for an empty table.
std::int32_t HeroChallengeManager::getFirstUnFullFloor() const
{
    const std::int32_t full = normalStarNumEachFloor();
    for (std::int32_t floor = 1; floor <= maxChallengeFloor(); ++floor)
        if (getStarNumInFloor(floor) < full || !hasSpecialStarInFloor(floor))
            return floor;
    return -1;
}

// Floor 1 multiplies by 1 + 50 * 0.08 = 5, so 10 clearers show as 50; floor 26 multiplies by 3.
// From floor 51 on, the max with 0 keeps the factor at 1.
std::int32_t HeroChallengeManager::scaledClearers(std::int32_t floor, double count)
{
    // In doubles: a floor number from the server can be anything, and 51 - floor overflowed.
    const double extra = std::max(0.0, (51.0 - floor) * 0.08);
    return base::toInt32(std::trunc(count * (1 + extra)));
}

void HeroChallengeManager::sendChallenge(std::int32_t floor)
{
    if (floor < 1)
        return;
    // Set before the conditions are checked, so it keeps the chosen floor after a refusal until
    // another challenge, a report or clear changes it.
    currentChallengeFloor = floor;
    const game::ConditionResult result = game::ConditionManager::checkConditionMap(
        base::JSONUtil::getObject(getFloorConfig(floor), {"challengeCondition"}));
    if (!result.result) {
        ui::MessageManager::showLiteMessage(result.failDetail);
        return;
    }
    auto request = std::make_shared<HeroChallengeRequest>();
    request->floor = static_cast<std::uint32_t>(floor);
    if (m_environment)
        m_environment->startBattle(std::move(request));
}

game::ConditionResult HeroChallengeManager::playerHeroConditionFun(const std::string& conditionName,
                                                                   const base::JsonValue& checkValue) const
{
    // An unknown name returns this value unchanged: refused, with no text.
    game::ConditionResult result(false, "");
    const double check = base::JSONUtil::toNumber(checkValue);
    double value = 0;
    bool atLeast = true;
    if (conditionName == "heroFloorGE" || conditionName == "heroFloorLE")
        value = totalClearedFloors();
    else if (conditionName == "heroTotalStarGE" || conditionName == "heroTotalStarLE")
        value = m_heroTotalStars;
    else if (conditionName == "hero3StarGE" || conditionName == "hero3StarLE")
        value = totalCleared3StarFloors();
    else
        return result;
    // Only the six full names reach this point, so a name not ending in GE ends in LE. With 12
    // floors cleared and a check of 10, heroFloorGE passes and heroFloorLE fails.
    atLeast = conditionName.ends_with("GE");
    result.result = atLeast ? value >= check : value <= check;
    if (!result.result) {
        const std::string args[] = {base::JSONUtil::toText(checkValue)};
        // The condition's own name is the text key, and the required value fills its placeholder.
        result.failDetail = ui::DiversityManager::getString("Condition", conditionName, args);
    }
    return result;
}

void HeroChallengeManager::onHeroChallengeNotify(const HeroChallengeNotify& cmd)
{
    currentChallengeFloor = static_cast<std::int32_t>(cmd.currentChallenge);
    std::vector<std::int32_t> finished;
    for (const std::uint32_t floor : cmd.heroFinishedFloors)
        finished.push_back(static_cast<std::int32_t>(floor));
    // The finished list is replaced whole, while the stars below are merged: a floor missing from
    // this report keeps its earlier stars until clear.
    m_heroFinishedFloors = std::move(finished);
    m_heroTotalStars = static_cast<std::int32_t>(cmd.heroTotalStars);
    // An empty list leaves the highest floor as it was, and the test also keeps back() from being
    // called on an empty vector.
    if (!m_heroFinishedFloors->empty())
        m_currMaxFloor = m_heroFinishedFloors->back();
    for (const auto& [floor, stars] : cmd.heroStars)
        m_heroStars[keyOf(floor)] = static_cast<std::int32_t>(stars);
    // The duplicate test keeps each floor in the list once, however often the server repeats it.
    for (const std::uint32_t floor : cmd.heroSpecialStars)
        if (!hasSpecialStarInFloor(static_cast<std::int32_t>(floor)))
            m_heroSpecialStars.push_back(static_cast<std::int32_t>(floor));
}

void HeroChallengeManager::onHeroGetAwardNotify(const HeroGetAwardNotify& cmd)
{
    std::vector<std::int32_t> fetched;
    for (const std::uint32_t stars : cmd.specialHeroFetched)
        fetched.push_back(static_cast<std::int32_t>(stars));
    // Even an empty report sets the optional, so readers can tell that nothing was fetched from
    // not yet knowing.
    m_specialHeroFetched = std::move(fetched);
}

void HeroChallengeManager::onHeroClearPeopleNotify(const HeroClearPeopleNotify& cmd)
{
    // The map's keys are floor numbers as text. What is stored is the scaled count, so
    // getClearedPeople needs no further scaling.
    for (const auto& [floor, count] : cmd.heroClearMap)
        m_clearedMap[keyOf(floor)] = scaledClearers(keyOf(floor), count);
}

} // namespace kv::world

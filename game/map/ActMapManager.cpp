/*
 * Holds the campaign's table and progress, and answers questions about both. Each table handed in
 * is copied and walked once, area by area, into four indexes from code to position and record, so
 * most look-ups by code are one hash search. Server notices overwrite the progress fields, and the
 * "is opened" tests compare an indexed position with the open one. The same state feeds the named
 * conditions, the elite counters' names and the data robots are made from. The table must be read
 * before notices arrive, since a player's level map and area are resolved through the index at
 * that moment.
 */
#include "game/map/ActMapManager.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "base/Numbers.h"
#include "base/Value.h"
#include "game/RunContext.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/NumberSetting.h"
#include "game/player/PeriodCounterManager.h"
#include "net/GameClient.h"
#include "net/messages/map/actMap.h"
#include "net/messages/records/player.h"
#include "shell/services/DataCollecterManager.h"

namespace kv::game {

namespace {

using base::JSONUtil;
using net::messages::CommandCodeActMap;

// Null, a non-object, a missing key and a value that is no array all come back as null, so calls
// can be nested without checks between them.
const rapidjson::Value* arrayAt(const rapidjson::Value* object, const char* key)
{
    if (!object || !object->IsObject())
        return nullptr;
    const auto found = object->FindMember(key);
    return found != object->MemberEnd() && found->value.IsArray() ? &found->value : nullptr;
}

// The key is looked up first, so a missing one gives an empty string without reaching getStr.
std::string textOf(const rapidjson::Value* object, const char* key)
{
    if (!object || !object->IsObject())
        return {};
    const auto found = object->FindMember(key);
    if (found == object->MemberEnd())
        return {};
    return base::JSONUtil::getStr(object, {key});
}

// Counts a missing list as 0, so loops over it do not run. The result is signed on purpose: "size
// - 1" of a missing list is -1, where an unsigned size would wrap to a huge number.
std::int32_t sizeOf(const rapidjson::Value* list) { return list ? static_cast<std::int32_t>(list->Size()) : 0; }

// A condition's value as text, as the table's loose equality compares it: a whole number without a point.
std::string looseText(const base::JsonValue& value)
{
    if (value.IsString())
        return std::string(value.GetString(), value.GetStringLength());
    if (value.IsBool())
        return value.GetBool() ? "true" : "false";
    // Integers are taken before the general number case, so they never pass through a double and
    // keep every digit.
    if (value.IsInt64())
        return std::to_string(value.GetInt64());
    if (value.IsNumber()) {
        const double d = value.GetDouble();
        // 3.0 is stored as a double and becomes "3" here, equal to the text of the integer 3. The
        // finite test and the 1e15 bound come before the cast, because casting a double outside
        // the 64-bit range is undefined.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15)
            return std::to_string(static_cast<std::int64_t>(d));
        return std::to_string(d);
    }
    return {};
}

// NaN stands for "not a number". Every ordered comparison with NaN is false, so a limit that
// cannot be read fails both the LE and the GE condition.
double looseNumber(const base::JsonValue& value)
{
    if (value.IsNumber())
        return value.GetDouble();
    if (value.IsBool())
        return value.GetBool() ? 1 : 0;
    if (value.IsString()) {
        char* end = nullptr;
        const std::string text(value.GetString(), value.GetStringLength());
        const double d = std::strtod(text.c_str(), &end);
        // The whole text must be consumed: "12" gives 12, "12a" gives NaN. Empty text needs its
        // own test, because strtod then stops at the terminator and would pass as 0.
        return end && *end == '\0' && !text.empty() ? d : std::nan("");
    }
    return std::nan("");
}

bool looseBool(const base::JsonValue& value)
{
    if (value.IsBool())
        return value.GetBool();
    if (value.IsString()) {
        const std::string text(value.GetString(), value.GetStringLength());
        // "true" is matched as a word since it does not parse as a number. "2" is true, while "0",
        // "false" and other words are false.
        return text == "true" || (!std::isnan(looseNumber(value)) && looseNumber(value) != 0);
    }
    const double d = looseNumber(value);
    // NaN differs from 0, so without the first test an unreadable value would count as true.
    return !std::isnan(d) && d != 0;
}

bool contains(const std::vector<std::string>& list, std::string_view code)
{
    return std::find(list.begin(), list.end(), code) != list.end();
}

} // namespace

// Joining the slot in the constructor makes the model reachable through current(), which the
// condition callbacks and ActMapManager rely on.
CampaignModel::CampaignModel(CampaignSurroundings surroundings, std::uint32_t robotSeed)
    : m_surroundings(std::move(surroundings))
    , m_robots(robotSeed)
{
    RunContext::join(&RunContext::setCampaign, this);
}

// After this body members are destroyed in reverse order of declaration, so the subscriptions go
// before the tables and progress their handlers use.
CampaignModel::~CampaignModel() { RunContext::leave(&RunContext::campaign, &RunContext::setCampaign, this); }

CampaignModel* CampaignModel::current() { return RunContext::slot(&RunContext::campaign); }

void CampaignModel::init(net::GameClient& client)
{
    using namespace net::messages;
    // Ten message classes are registered, but only the six subscribed below change this model.
    client.regNetCommand<ActLevelMapSelectRequest, ActMapInfoCheckNotify, ActMapPassCheckNotify, PassActMapRequest,
                         PassActMapAnswer, ActLevelMapPassNotify, FetchLevleMapAwardNotify, EliteActInfoCheckNotify,
                         ActMapFriendsNotify, EveryDayPassActNumNotify>();
    // A repeated init replaces the subscriptions held from the earlier one instead of adding a
    // second set.
    m_listeners.clear();
    m_listeners.push_back(client.on<ActMapInfoCheckNotify>(this, &CampaignModel::onActMapInfo, 0));
    m_listeners.push_back(client.on<ActMapPassCheckNotify>(this, &CampaignModel::onActMapPassCheck, 0));
    m_listeners.push_back(client.on<FetchLevleMapAwardNotify>(this, &CampaignModel::onFetchLevelMapAward, 0));
    m_listeners.push_back(client.on<EliteActInfoCheckNotify>(this, &CampaignModel::onEliteActInfo, 0));
    m_listeners.push_back(client.on<ActMapFriendsNotify>(this, &CampaignModel::onActMapFriends, 0));
    m_listeners.push_back(client.on<EveryDayPassActNumNotify>(this, &CampaignModel::everyDayPassActNumNotifyFun, 0));
    for (const std::string_view name : CONDITION_NAMES) {
        // The callback captures nothing and looks the model up when it is called, so it holds no
        // pointer to a model that may be gone. With no current model the condition fails.
        ConditionManager::regConditionFunction(name, [](const std::string& conditionName, const base::JsonValue& v) {
            if (const CampaignModel* model = CampaignModel::current())
                return model->checkCondition(conditionName, v);
            return ConditionResult(false);
        });
    }
}

// Walks areas, their level maps and their acts, noting for each record its parents and its
// position at each depth. Codes are matched exactly.
void CampaignModel::initConfig(const rapidjson::Value* config)
{
    if (!config)
        return;
    // The copy uses the table's own allocator, so it does not depend on the caller's document.
    // Each table sits behind a unique_ptr, so growing m_tables does not move the documents that
    // the indexes point into.
    auto table = std::make_unique<base::TableDocument>();
    table->CopyFrom(*config, table->GetAllocator());
    m_tables.push_back(std::move(table));
    // areas() reads the last table in m_tables, so the push above has to come first.
    const rapidjson::Value* list = areas();
    for (std::int32_t a = 0; a < sizeOf(list); ++a) {
        const rapidjson::Value& area = (*list)[static_cast<rapidjson::SizeType>(a)];
        // An area is its own record and its own parent; the level map and act positions stay -1.
        m_areaMap[textOf(&area, "areaCode")] = Place{&area, nullptr, &area, a, -1, -1};
        const rapidjson::Value* levelMaps = arrayAt(&area, "levelMapList");
        for (std::int32_t l = 0; l < sizeOf(levelMaps); ++l) {
            const rapidjson::Value& levelMap = (*levelMaps)[static_cast<rapidjson::SizeType>(l)];
            m_levelMap[textOf(&levelMap, "levelMapCode")] = Place{&levelMap, &levelMap, &area, a, l, -1};
            // An elite act is nested in its level map and not every level map has one. Its entry
            // is keyed by the elite code but points to the level map, so readers go on through
            // "eliteAct" for its details.
            const std::string elite = JSONUtil::getStr(&levelMap, {"eliteAct", "eliteActCode"});
            if (!elite.empty())
                m_levelEliteMap[elite] = Place{&levelMap, &levelMap, &area, a, l, -1};
            const rapidjson::Value* acts = arrayAt(&levelMap, "actMapList");
            for (std::int32_t c = 0; c < sizeOf(acts); ++c) {
                const rapidjson::Value& act = (*acts)[static_cast<rapidjson::SizeType>(c)];
                // Positions count from 0: the third act in the second level map of the first area
                // is stored as 0, 1, 2.
                m_actMap[textOf(&act, "actMapCode")] = Place{&act, &levelMap, &area, a, l, c};
            }
        }
    }
}

// Resets progress only; the tables, indexes, robot gear and subscriptions stay for the next
// player. A new progress field has to be added here as well.
void CampaignModel::clearPlayerState()
{
    // Zeros are a position, not "nothing open": the first act of the first level map still passes
    // actMapIsOpened after this.
    m_openAreaIndex = m_openLevelMapIndex = m_openActMapIndex = 0;
    m_playerAtActMapCode.clear();
    m_playerAtLevelMapCode.clear();
    m_playerAtAreaCode.clear();
    m_openEliteAreaIndex = m_openEliteActIndex = 0;
    m_openEliteActCode.clear();
    m_atEliteActCode.clear();
    m_arrivedEliteActCode.clear();
    m_fetchedEliteActs.clear();
    m_fetchedLevelMaps.clear();
    m_canFetchLevelMaps.clear();
    m_currActMapFriends.clear();
    m_everyDayPassActNum = 0;
    m_shownLevelMapCode.clear();
    m_isActNormal = false;
}

std::string CampaignModel::levelMapBattleMapCode() const
{
    const std::string& levelMap = !m_shownLevelMapCode.empty() ? m_shownLevelMapCode : m_playerAtLevelMapCode;
    return JSONUtil::getStr(getLevelMapConfig(levelMap), {"battleMapCode"});
}

// Null until a table whose root is an object has been read; callers go through sizeOf or a range
// check.
CampaignModel::Record CampaignModel::areas() const { return arrayAt(config(), "worldMap"); }

std::int32_t CampaignModel::spCost() const { return JSONUtil::getInt(config(), {"spCost"}); }

CampaignModel::Record CampaignModel::friendConfig() const
{
    Record setting = JSONUtil::getObject(config(), {"friendsSetting"});
    // A setting of another type is treated as absent, so the friend getters see either an object
    // or null.
    return setting && setting->IsObject() ? setting : nullptr;
}

bool CampaignModel::isOpenFriendShow() const { return JSONUtil::getBoolean(friendConfig(), {"openShow"}); }

// The 10 is the default handed to getInt for a missing "showNum".
std::int32_t CampaignModel::actMapShowNum() const { return JSONUtil::getInt(friendConfig(), {"showNum"}, 10); }

std::vector<std::string> CampaignModel::robotRandomleader() const
{
    std::vector<std::string> leaders;
    if (const rapidjson::Value* list = arrayAt(config(), "robotRandomleader")) {
        for (const auto& entry : list->GetArray()) {
            // Numeric codes are accepted as text, so 1001 becomes "1001". Entries that give no
            // text, such as null or nested lists, are dropped.
            if (std::string code = looseText(entry); !code.empty())
                leaders.push_back(std::move(code));
        }
    }
    return leaders;
}

double CampaignModel::loseBattleExpRate() const { return JSONUtil::getNumber(config(), {"loseBattleExpRate"}); }

// The number of clears already counted serves as the index, so the result is the price of the next
// clear.
std::int32_t CampaignModel::eliteActBuyClearCdMoney() const { return eliteActBuyClearCdMoney(clearCdTimes()); }

std::int32_t CampaignModel::eliteActBuyClearCdMoney(std::int32_t clearsBought) const
{
    const rapidjson::Value* prices = arrayAt(config(), "eliteActBuyClearCd");
    const std::int32_t n = sizeOf(prices);
    // This exit must precede the clamp, whose upper bound would otherwise be -1, below its lower
    // bound, which std::clamp does not allow.
    if (n == 0)
        return 0;
    // Past the end of the list the last price goes on. With prices 10, 20, 50, two clears bought
    // give 50 and so do seven; a negative count gives 10.
    const std::int32_t at = std::clamp(clearsBought, 0, n - 1);
    const rapidjson::Value& price = (*prices)[static_cast<rapidjson::SizeType>(at)];
    return price.IsNumber() ? base::toInt32Clamped(price.GetDouble()) : 0;
}

// Finds the first step whose distance reaches the one asked for, so the steps must be listed in
// ascending order. With steps at 100, 200 and 300, a distance of 150 takes the moveTime of the 200
// step, while 300 and above take the maxTime of the last. Without steps the answer is
// NO_MOVE_TIME.
std::int32_t CampaignModel::getNextMoveTime(std::int32_t distance) const
{
    const rapidjson::Value* times = arrayAt(friendConfig(), "moveTimes");
    if (!times || times->Empty())
        return NO_MOVE_TIME;
    const rapidjson::Value& last = (*times)[times->Size() - 1];
    if (distance >= JSONUtil::getInt(&last, {"distance"}))
        return JSONUtil::getInt(&last, {"maxTime"});
    for (const auto& entry : times->GetArray()) {
        if (JSONUtil::getInt(&entry, {"distance"}) >= distance)
            return JSONUtil::getInt(&entry, {"moveTime"});
    }
    return NO_MOVE_TIME;
}

// The index has a transparent hash and comparison, so a string_view is searched without building a
// string. The pointer survives rehashing, but a later table with the same code overwrites the
// Place it points to.
const CampaignModel::Place* CampaignModel::find(const Index& index, std::string_view code)
{
    const auto found = index.find(code);
    return found == index.end() ? nullptr : &found->second;
}

// A code the index lacks reads as an empty place: no records, every index -1.
const CampaignModel::Place& CampaignModel::placeAt(const Index& index, std::string_view code)
{
    // One shared empty place lets the getters below read a field without a null test, and the
    // returned reference stays valid after the call.
    static const Place none;
    const Place* p = find(index, code);
    return p ? *p : none;
}

// The records returned by this and the following getters are borrowed from the model's tables:
// they may be null and must not outlive the model.
CampaignModel::Record CampaignModel::getAreaConfig(std::string_view code) const
{
    return placeAt(m_areaMap, code).record;
}
CampaignModel::Record CampaignModel::getLevelMapConfig(std::string_view code) const
{
    return placeAt(m_levelMap, code).record;
}
// Returns the level map that contains the elite act, not the "eliteAct" object itself.
CampaignModel::Record CampaignModel::getLevelEliteMapConfig(std::string_view eliteCode) const
{
    return placeAt(m_levelEliteMap, eliteCode).levelMap;
}
CampaignModel::Record CampaignModel::getActMapConfig(std::string_view code) const
{
    return placeAt(m_actMap, code).record;
}
CampaignModel::Record CampaignModel::getLevelConfigByActMapCode(std::string_view actMapCode) const
{
    return placeAt(m_actMap, actMapCode).levelMap;
}
CampaignModel::Record CampaignModel::getActAreaConfig(std::string_view code) const
{
    return placeAt(m_actMap, code).area;
}
CampaignModel::Record CampaignModel::getAreaConfigByLevelMap(std::string_view code) const
{
    return placeAt(m_levelMap, code).area;
}
CampaignModel::Record CampaignModel::getAreaConfigByLevelEliteMap(std::string_view eliteCode) const
{
    return placeAt(m_levelEliteMap, eliteCode).area;
}
// Any index outside the list gives null, so a caller may step one past the last area and simply
// get "none".
CampaignModel::Record CampaignModel::getAreaConfigByIndex(std::int32_t index) const
{
    const rapidjson::Value* list = areas();
    if (index < 0 || index >= sizeOf(list))
        return nullptr;
    return &(*list)[static_cast<rapidjson::SizeType>(index)];
}
CampaignModel::Record CampaignModel::getLevelMapConfigByIndex(std::int32_t areaIndex, std::int32_t levelMapIndex) const
{
    const rapidjson::Value* levelMaps = arrayAt(getAreaConfigByIndex(areaIndex), "levelMapList");
    if (levelMapIndex < 0 || levelMapIndex >= sizeOf(levelMaps))
        return nullptr;
    return &(*levelMaps)[static_cast<rapidjson::SizeType>(levelMapIndex)];
}
std::string CampaignModel::getLevelMapCodeByActMapCode(std::string_view actMapCode) const
{
    return textOf(getLevelConfigByActMapCode(actMapCode), "levelMapCode");
}
std::int32_t CampaignModel::getActMapType(std::string_view code) const
{
    // -1 marks an act the table lacks, not one that merely has no "actType".
    Record act = getActMapConfig(code);
    return act ? JSONUtil::getInt(act, {"actType"}) : -1;
}

std::int32_t CampaignModel::getAreaIndex(std::string_view areaCode) const
{
    return placeAt(m_areaMap, areaCode).areaIndex;
}
std::int32_t CampaignModel::getAreaIndexByLevelMapCode(std::string_view levelMapCode) const
{
    return placeAt(m_levelMap, levelMapCode).areaIndex;
}
// Gives the level map's position within its area; the area's own index comes from
// getAreaIndexByLevelMapCode.
std::int32_t CampaignModel::getLevelMapAtAreaIndex(std::string_view levelMapCode) const
{
    return placeAt(m_levelMap, levelMapCode).levelMapIndex;
}
// Unlike the level map getter of similar name, this gives the index of the area itself.
std::int32_t CampaignModel::getActMapAtAreaIndex(std::string_view actMapCode) const
{
    return placeAt(m_actMap, actMapCode).areaIndex;
}
std::int32_t CampaignModel::getActMapAtLevelMapIndex(std::string_view actMapCode) const
{
    return placeAt(m_actMap, actMapCode).levelMapIndex;
}
std::int32_t CampaignModel::getActMapIndex(std::string_view actMapCode) const
{
    return placeAt(m_actMap, actMapCode).actIndex;
}
std::int32_t CampaignModel::getAreaIndexByLevelEliteMapCode(std::string_view eliteCode) const
{
    return placeAt(m_levelEliteMap, eliteCode).areaIndex;
}
// As with ordinary level maps, this is the position within the area, not the area's index.
std::int32_t CampaignModel::getLevelEliteMapAtAreaIndex(std::string_view eliteCode) const
{
    return placeAt(m_levelEliteMap, eliteCode).levelMapIndex;
}
// With three level maps, index 2 and above are last and 1 is not. An unknown area or an empty list
// also answers true, so a caller stepping forward stops.
bool CampaignModel::isLastLevel(std::int32_t areaIndex, std::int32_t levelMapIndex) const
{
    Record area = getAreaConfigByIndex(areaIndex);
    if (!area)
        return true;
    return levelMapIndex >= sizeOf(arrayAt(area, "levelMapList")) - 1;
}
// 0 means either a single act or none at all, so the result does not prove that an act exists.
std::int32_t CampaignModel::getMaxActMapIndex(std::int32_t areaIndex, std::int32_t levelMapIndex) const
{
    const rapidjson::Value* acts = arrayAt(getLevelMapConfigByIndex(areaIndex, levelMapIndex), "actMapList");
    return acts && !acts->Empty() ? sizeOf(acts) - 1 : 0;
}
// Measured on the level map of the player's current act, not on the furthest one opened.
std::int32_t CampaignModel::getNowMaxActMapIndex() const
{
    const Place* p = find(m_actMap, m_playerAtActMapCode);
    return p ? getMaxActMapIndex(p->areaIndex, p->levelMapIndex) : 0;
}

CampaignModel::Record CampaignModel::getNextActMapConfig(std::string_view code, bool) const
{
    const Place* p = find(m_actMap, code);
    if (!p)
        return nullptr;
    const rapidjson::Value* acts = arrayAt(p->levelMap, "actMapList");
    // In a level map of five acts, index 3 leads to 4, while index 4 has no next act and gives
    // null.
    if (p->actIndex + 1 >= sizeOf(acts))
        return nullptr;
    return &(*acts)[static_cast<rapidjson::SizeType>(p->actIndex + 1)];
}

// Gives the area in which the following act lies. Unlike getNextActMapConfig it does cross
// borders: the area changes only after the last act of the area's last level map.
CampaignModel::Record CampaignModel::getNextActMapAreaConfig(std::string_view actMapCode) const
{
    const Place* p = find(m_actMap, actMapCode);
    if (!p)
        return nullptr;
    if (p->actIndex < sizeOf(arrayAt(p->levelMap, "actMapList")) - 1)
        return p->area;
    if (p->levelMapIndex < sizeOf(arrayAt(p->area, "levelMapList")) - 1)
        return p->area;
    // After the last area the index is out of range and the result is null.
    return getAreaConfigByIndex(p->areaIndex + 1);
}

// Three gates in turn: the table's disabled flag, the required player level and the progress
// reached.
bool CampaignModel::areaIsOpened(std::string_view code) const
{
    const Place* p = find(m_areaMap, code);
    if (!p || JSONUtil::getBoolean(p->record, {"isDisabled"}))
        return false;
    const std::int32_t needed = JSONUtil::getInt(p->record, {"openPlayerLevel"});
    // The level gate applies only when a local player is known and the table asks for a level
    // above 0.
    if (const auto& info = LocalPlayerManager::localPlayerInfo();
        info && needed > 0 && static_cast<std::int32_t>(info->level) < needed)
        return false;
    // The area still in progress counts as open, hence "<=".
    return p->areaIndex <= m_openAreaIndex;
}

bool CampaignModel::eliteAreaIsOpened(std::string_view code) const
{
    const Place* p = find(m_areaMap, code);
    // Only elite progress counts here; the disabled flag and player level that areaIsOpened tests
    // are not looked at.
    return p && p->areaIndex <= m_openEliteAreaIndex;
}

bool CampaignModel::levelMapIsOpened(std::string_view code) const
{
    const Place* p = find(m_levelMap, code);
    // Compares area first, then level map, and strictly: the level map in progress does not count.
    // With area 1, level map 2 open, (1,1) and (0,9) pass and (1,2) does not. The hasPassActMap
    // condition depends on this.
    return p && std::tie(p->areaIndex, p->levelMapIndex) < std::tie(m_openAreaIndex, m_openLevelMapIndex);
}

bool CampaignModel::actMapIsOpened(std::string_view code) const
{
    const Place* p = find(m_actMap, code);
    // Here the open act itself counts. With (1,2,3) open, (1,2,3) and (1,1,9) pass while (1,2,4)
    // does not. The order of the three fields matters, since a higher area outweighs any act
    // index.
    return p && std::tie(p->areaIndex, p->levelMapIndex, p->actIndex) <=
                    std::tie(m_openAreaIndex, m_openLevelMapIndex, m_openActMapIndex);
}

std::string CampaignModel::openedActMapCode() const
{
    const rapidjson::Value* acts =
        arrayAt(getLevelMapConfigByIndex(m_openAreaIndex, m_openLevelMapIndex), "actMapList");
    // The open indexes come from the server and are not checked against the table when stored, so
    // they may lie outside it; the code is then empty.
    if (m_openActMapIndex < 0 || m_openActMapIndex >= sizeOf(acts))
        return {};
    return textOf(&(*acts)[static_cast<rapidjson::SizeType>(m_openActMapIndex)], "actMapCode");
}

bool CampaignModel::hasFetchedLevelMap(std::string_view code) const { return contains(m_fetchedLevelMaps, code); }
bool CampaignModel::canFetchLevelMap(std::string_view code) const { return contains(m_canFetchLevelMaps, code); }
bool CampaignModel::isFirstPass(std::string_view code) const
{
    // True once the level map is on either award list, whether its award has been fetched or still
    // waits.
    return hasFetchedLevelMap(code) || canFetchLevelMap(code);
}
bool CampaignModel::isBonusAtOnce(std::string_view actMapCode) const
{
    return isFirstPass(getLevelMapCodeByActMapCode(actMapCode)) &&
           JSONUtil::getBoolean(getActMapConfig(actMapCode), {"bonusAtOnce"});
}

std::string CampaignModel::getEliteMapCdFlag(std::int32_t areaIndex, std::int32_t levelMapIndex)
{
    // Area 0, level map 2 gives "$eltact0-2". The name is built from positions, so inserting or
    // reordering level maps in the table ties a counter to a different elite act.
    return "$eltact" + std::to_string(areaIndex) + "-" + std::to_string(levelMapIndex);
}
std::string CampaignModel::getEliteMapCdFlagByEliteCode(std::string_view eliteCode) const
{
    const Place* p = find(m_levelEliteMap, eliteCode);
    // An unknown code gives "$eltact-1--1", a name that no indexed level map produces.
    return p ? getEliteMapCdFlag(p->areaIndex, p->levelMapIndex) : getEliteMapCdFlag(-1, -1);
}
// This count and the two below live in PeriodCounterManager, so clearPlayerState does not reset
// them.
std::int32_t CampaignModel::useTimes() const
{
    return PeriodCounterManager::getCounterNumOfTiming(ELITEACT_CHALLENGE_TIMES);
}
std::int32_t CampaignModel::buyTimes() const
{
    return PeriodCounterManager::getCounterNumOfTiming(ELITEACT_CHALLENGE_BUY_TIMES);
}
std::int32_t CampaignModel::clearCdTimes() const
{
    return PeriodCounterManager::getCounterNumOfTiming(EELITEACT_CLEAR_CD_TIMES);
}
namespace {
std::int32_t vipExtra() { return JSONUtil::getInt(NumberSetting::curVipLevelObj(), {"addEliteActTime"}); }
} // namespace
std::int32_t CampaignModel::restoreTimesEachDay() const
{
    return JSONUtil::getInt(config(), {"eliteActChallengeNum"}) + vipExtra();
}
// A daily allowance of 6 with 2 bought and 3 used leaves 5. The result is not held at 0, so
// callers should test for "greater than 0" rather than for equality.
std::int32_t CampaignModel::remainTimes() const { return restoreTimesEachDay() + buyTimes() - useTimes(); }
std::int32_t CampaignModel::getEliteTotalTimes(std::string_view eliteCode) const
{
    std::int32_t total = JSONUtil::getInt(getLevelEliteMapConfig(eliteCode), {"eliteAct", "maxTimes"});
    // The VIP extra is added only when a local player is known and above VIP level 0; otherwise
    // the table's own limit stands.
    if (const auto& info = LocalPlayerManager::localPlayerInfo(); info && info->vipLevel > 0)
        total += vipExtra();
    return total;
}
std::int32_t CampaignModel::getEliteUsedTimes(std::string_view eliteCode) const
{
    return PeriodCounterManager::getCounterNumOfTiming(getEliteMapCdFlagByEliteCode(eliteCode));
}
// The limit and the counter are both found through the elite code, and the difference may be
// negative.
std::int32_t CampaignModel::getEliteLeftTimes(std::string_view eliteCode) const
{
    return getEliteTotalTimes(eliteCode) - getEliteUsedTimes(eliteCode);
}

// The names tested here have to match CONDITION_NAMES, which init registers: a name only in that
// list always fails, and one only here is never called through the registration.
ConditionResult CampaignModel::checkCondition(const std::string& name, const base::JsonValue& value) const
{
    ConditionResult result(false, "");
    const std::string text = looseText(value);
    // Codes are compared as text, so a number in the table can match a code. For atActMapIsHighest
    // the value states the wanted answer: false passes when the player is not at the furthest act.
    // The two daily limits include the number itself.
    if (name == "atActMapCode")
        result.result = m_playerAtActMapCode == text;
    else if (name == "notAtActMapCode")
        result.result = m_playerAtActMapCode != text;
    else if (name == "atLevelMapCode")
        result.result = m_playerAtLevelMapCode == text;
    else if (name == "notAtLevelMapCode")
        result.result = m_playerAtLevelMapCode != text;
    else if (name == "atAreaCode")
        result.result = m_playerAtAreaCode == text;
    else if (name == "notAtAreaCode")
        result.result = m_playerAtAreaCode != text;
    else if (name == "atActMapIsHighest")
        result.result = (m_playerAtActMapCode == openedActMapCode()) == looseBool(value);
    else if (name == "hasPassActMap")
        result.result = levelMapIsOpened(text);
    else if (name == "hasPassActEvent")
        result.result = actMapIsOpened(text);
    else if (name == "everyDayPassActLE")
        result.result = m_everyDayPassActNum <= looseNumber(value);
    else if (name == "everyDayPassActGE")
        result.result = m_everyDayPassActNum >= looseNumber(value);
    return result;
}

void CampaignModel::setPlayerAt(const std::string& actMapCode)
{
    // The act code is stored even when unknown, so it may name an act outside the level map and
    // area kept beside it.
    m_playerAtActMapCode = actMapCode;
    // An act the table does not hold keeps the level map and area the player stood in.
    if (const Place* p = find(m_actMap, actMapCode)) {
        m_playerAtLevelMapCode = textOf(p->levelMap, "levelMapCode");
        m_playerAtAreaCode = textOf(p->area, "areaCode");
    }
}

// Stores the open position first, then the player's, and reports both as one event.
void CampaignModel::onActMapInfo(const net::messages::ActMapInfoCheckNotify& cmd)
{
    m_openAreaIndex = static_cast<std::int32_t>(cmd.openAreaIndex);
    m_openLevelMapIndex = static_cast<std::int32_t>(cmd.openLevelMapIndex);
    m_openActMapIndex = static_cast<std::int32_t>(cmd.openActMapIndex);
    setPlayerAt(cmd.playerAtActMapCode);
    // An act the table lacks ends the handler here: the progress is stored but no event is sent.
    if (!find(m_actMap, cmd.playerAtActMapCode))
        return;
    auto record = std::make_shared<base::ValueObject>();
    // Derived from the three open indexes, so they must already hold this notice's values. The key
    // is spelled "highist" in the event.
    record->set("highist", base::Value(openedActMapCode()));
    record->set("now", base::Value(m_playerAtActMapCode));
    shell::DataCollecterManager::OnEvent(std::string(ACT_MAP_EVENT), base::Value(std::move(record)));
}

// Moves only the player; the open position waits for the next onActMapInfo.
void CampaignModel::onActMapPassCheck(const net::messages::ActMapPassCheckNotify& cmd)
{
    setPlayerAt(cmd.playerAtActMapCode);
}

void CampaignModel::onFetchLevelMapAward(const net::messages::FetchLevleMapAwardNotify& cmd)
{
    // Both lists are replaced whole, not merged, so a level map missing from the notice is no
    // longer on them.
    m_fetchedLevelMaps = cmd.fetchedLevelMaps;
    m_canFetchLevelMaps = cmd.canFetchLevelMaps;
}

void CampaignModel::onEliteActInfo(const net::messages::EliteActInfoCheckNotify& cmd)
{
    m_fetchedEliteActs = cmd.fetchedEliteActs;
    m_openEliteAreaIndex = static_cast<std::int32_t>(cmd.openEliteAreaIndex);
    m_openEliteActIndex = static_cast<std::int32_t>(cmd.openEliteActIndex);
    m_atEliteActCode = cmd.atEliteActCode;
    m_arrivedEliteActCode = cmd.arrivedEliteActCode;
    m_openEliteActCode = cmd.openEliteActCode;
}

void CampaignModel::onActMapFriends(const net::messages::ActMapFriendsNotify& cmd)
{
    // Built aside and moved in at the end, so the previous list stays complete while robots are
    // being made.
    Friends friends;
    // The inner max keeps a negative show number from turning into an enormous size when cast.
    friends.reserve(std::max<std::size_t>(cmd.friends.size(), static_cast<std::size_t>(std::max(0, actMapShowNum()))));
    for (const auto& player : cmd.friends) {
        if (player)
            friends.push_back(player);
    }
    // Counted after null entries are dropped, so robots fill their places too.
    const auto shown = static_cast<std::int32_t>(friends.size());
    // With 10 to show and 4 players, 6 robots are requested. With 12 players none are, and the
    // list is not cut to 10.
    if (shown < actMapShowNum()) {
        for (auto& robot : m_robots.createRobots(actMapShowNum() - shown, robotSurroundings()))
            friends.push_back(std::move(robot));
    }
    m_currActMapFriends = std::move(friends);
}

void CampaignModel::everyDayPassActNumNotifyFun(const net::messages::EveryDayPassActNumNotify& cmd)
{
    m_everyDayPassActNum = static_cast<std::int32_t>(cmd.everyDayPassActNum);
}

RobotSurroundings CampaignModel::robotSurroundings() const
{
    RobotSurroundings around;
    fillRobotSurroundings(around);
    return around;
}

void CampaignModel::fillRobotSurroundings(RobotSurroundings& around) const
{
    // Defaults for a run without a local player. They are written each time because the caller may
    // reuse the object and would otherwise keep old values.
    around.level = 1;
    around.vipLevel = 0;
    if (const auto& info = LocalPlayerManager::localPlayerInfo()) {
        around.level = static_cast<std::int32_t>(info->level);
        around.vipLevel = static_cast<std::int32_t>(info->vipLevel);
    }
    around.fightingNum = LocalPlayerManager::fightingNum();
    // The clamp comes before the cast, since -1 would become 4294967295 as an unsigned index.
    around.openAreaIndex = static_cast<std::uint32_t>(std::max(0, m_openAreaIndex));
    around.openLevelMapIndex = static_cast<std::uint32_t>(std::max(0, m_openLevelMapIndex));
    around.nowMaxActMapIndex = getNowMaxActMapIndex();
    // Written over the last fill's leaders, so that their strings keep their room.
    std::size_t leaders = 0;
    // Applies the same filter as robotRandomleader but does not call it, because that would build
    // a new vector on each fill. A change to the filter belongs in both.
    if (const rapidjson::Value* list = arrayAt(config(), "robotRandomleader")) {
        for (const auto& entry : list->GetArray()) {
            if (std::string code = looseText(entry); !code.empty()) {
                if (leaders < around.leaders.size())
                    around.leaders[leaders] = code;
                else
                    around.leaders.push_back(std::move(code));
                ++leaders;
            }
        }
    }
    // Cuts off what a longer earlier fill left behind: after five leaders, a fill with three keeps
    // only those three.
    around.leaders.resize(leaders);
    around.soulEquipCodes = m_surroundings.soulEquipCodes;
    around.weaponEquipCode = m_surroundings.robotWeaponCode;
    // Empty until setRobotWeapon has been called; the plain weapon code above is passed along
    // either way.
    around.drawWeapon = m_surroundings.robotWeapon;
}

// Returns a copy, so the text stays valid even if the model goes away; the model's own getter
// returns a reference.
std::string ActMapManager::playerAtActMapCode()
{
    const CampaignModel* m = model();
    return m ? m->playerAtActMapCode() : std::string();
}
std::int32_t ActMapManager::getActMapType(std::string_view code)
{
    const CampaignModel* m = model();
    // Without a model the answer is -1, the same as for an unknown act, so callers cannot tell the
    // two apart.
    return m ? m->getActMapType(code) : -1;
}
bool ActMapManager::isBonusAtOnce(std::string_view code)
{
    const CampaignModel* m = model();
    return m && m->isBonusAtOnce(code);
}
std::int32_t ActMapManager::spCost()
{
    const CampaignModel* m = model();
    return m ? m->spCost() : 0;
}
double ActMapManager::loseBattleExpRate()
{
    const CampaignModel* m = model();
    return m ? m->loseBattleExpRate() : 0;
}

} // namespace kv::game

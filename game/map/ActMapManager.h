#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <rapidjson/document.h>

#include "base/RecordDocument.h"
#include "game/map/RobotManager.h"
#include "game/player/ConditionManager.h"
#include "net/CommandSubscription.h"
#include "net/messages/records/remotePlayer.h"

namespace kv::net {
class GameClient;
}
namespace kv::net::messages {
class ActMapInfoCheckNotify;
class ActMapPassCheckNotify;
class FetchLevleMapAwardNotify;
class EliteActInfoCheckNotify;
class ActMapFriendsNotify;
class EveryDayPassActNumNotify;
} // namespace kv::net::messages

namespace kv::game {

// What the campaign model cannot know itself: the gear robots are made with. The weapon and soul models hand
// theirs in once read (setRobotWeapon, setRobotSoulEquipCodes); before that robots carry the plain weapon.
// The campaign screen refreshes its chest marker from its own listener, which runs after the model's.
struct CampaignSurroundings {
    std::string robotWeaponCode = "wbdj00";
    // Each robot's weapon, drawn from the player's weapons once they are known.
    std::function<std::string(const RobotSurroundings::Below& below)> robotWeapon;
    std::vector<std::string> soulEquipCodes;
};

// The campaign: its configuration table (areas, level maps, acts, elite acts) with every look-up over it, and
// the progress the server pushes (open position, the player's act, elite state, chests, today's passes, the
// players shown walking on the map). One per run, in its slot of the game context, where `ActMapManager` reaches it.
class CampaignModel {
public:
    using Record = const rapidjson::Value*;
    using Friends = std::vector<std::shared_ptr<net::messages::RemotePlayerInfo>>;

    static constexpr std::string_view ELITEACT_CHALLENGE_TIMES = "$eltclgtms";
    static constexpr std::string_view ELITEACT_CHALLENGE_BUY_TIMES = "$eltclgbuytms";
    static constexpr std::string_view EELITEACT_CLEAR_CD_TIMES = "$eltclecdtms";
    static constexpr std::string_view ACT_MAP_EVENT = "actMap";
    static constexpr std::int32_t NO_MOVE_TIME = 2147483647;

    explicit CampaignModel(CampaignSurroundings surroundings = {}, std::uint32_t robotSeed = std::random_device{}());
    ~CampaignModel();
    CampaignModel(const CampaignModel&) = delete;
    CampaignModel& operator=(const CampaignModel&) = delete;

    static CampaignModel* current();

    // Listens to the progress notices ahead of every other listener and registers the named conditions.
    void init(net::GameClient& client);
    // Copies the table and adds its records to the look-ups (a later duplicate wins); null keeps what there is.
    void initConfig(const rapidjson::Value* config);
    // The player left: nothing of the progress stays for the next one.
    void clearPlayerState();

    Record config() const { return !m_tables.empty() && m_tables.back()->IsObject() ? m_tables.back().get() : nullptr; }
    std::int32_t spCost() const;
    Record friendConfig() const;
    bool isOpenFriendShow() const;
    std::int32_t actMapShowNum() const;
    std::vector<std::string> robotRandomleader() const;
    double loseBattleExpRate() const;
    std::int32_t eliteActBuyClearCdMoney() const;
    std::int32_t eliteActBuyClearCdMoney(std::int32_t clearsBought) const;
    std::int32_t getNextMoveTime(std::int32_t distance) const;

    Record getAreaConfig(std::string_view code) const;
    Record getLevelMapConfig(std::string_view code) const;
    Record getLevelEliteMapConfig(std::string_view eliteCode) const;
    Record getActMapConfig(std::string_view code) const;
    Record getLevelConfigByActMapCode(std::string_view actMapCode) const;
    Record getActAreaConfig(std::string_view code) const;
    Record getAreaConfigByLevelMap(std::string_view code) const;
    Record getAreaConfigByLevelEliteMap(std::string_view eliteCode) const;
    Record getAreaConfigByIndex(std::int32_t index) const;
    Record getLevelMapConfigByIndex(std::int32_t areaIndex, std::int32_t levelMapIndex) const;
    std::string getLevelMapCodeByActMapCode(std::string_view actMapCode) const;
    std::int32_t getActMapType(std::string_view code) const;

    std::int32_t getAreaIndex(std::string_view areaCode) const;
    std::int32_t getAreaIndexByLevelMapCode(std::string_view levelMapCode) const;
    std::int32_t getLevelMapAtAreaIndex(std::string_view levelMapCode) const;
    std::int32_t getActMapAtAreaIndex(std::string_view actMapCode) const;
    std::int32_t getActMapAtLevelMapIndex(std::string_view actMapCode) const;
    std::int32_t getActMapIndex(std::string_view actMapCode) const;
    std::int32_t getAreaIndexByLevelEliteMapCode(std::string_view eliteCode) const;
    std::int32_t getLevelEliteMapAtAreaIndex(std::string_view eliteCode) const;
    bool isLastLevel(std::int32_t areaIndex, std::int32_t levelMapIndex) const;
    std::int32_t getMaxActMapIndex(std::int32_t areaIndex, std::int32_t levelMapIndex) const;
    std::int32_t getNowMaxActMapIndex() const;

    // The flag changes nothing: the next act never crosses into another level map.
    Record getNextActMapConfig(std::string_view code, bool isGetNextLevel = false) const;
    Record getNextActMapAreaConfig(std::string_view actMapCode) const;

    bool areaIsOpened(std::string_view code) const;
    bool eliteAreaIsOpened(std::string_view code) const;
    bool levelMapIsOpened(std::string_view code) const;
    bool actMapIsOpened(std::string_view code) const;

    std::int32_t openedAreaIndex() const { return m_openAreaIndex; }
    std::int32_t openedLevelMapIndex() const { return m_openLevelMapIndex; }
    std::int32_t openedActMapIndex() const { return m_openActMapIndex; }
    std::string openedActMapCode() const;
    const std::string& playerAtActMapCode() const { return m_playerAtActMapCode; }
    const std::string& playerAtLevelMapCode() const { return m_playerAtLevelMapCode; }
    const std::string& playerAtAreaCode() const { return m_playerAtAreaCode; }
    std::int32_t playerAtActMapIndex() const { return getActMapIndex(m_playerAtActMapCode); }
    std::int32_t openEliteAreaIndex() const { return m_openEliteAreaIndex; }
    std::int32_t openEliteActIndex() const { return m_openEliteActIndex; }
    const std::string& openEliteActCode() const { return m_openEliteActCode; }
    const std::string& atEliteActCode() const { return m_atEliteActCode; }
    const std::string& arrivedEliteCode() const { return m_arrivedEliteActCode; }
    const std::vector<std::string>& fetchedEliteActsArr() const { return m_fetchedEliteActs; }
    const std::vector<std::string>& fetchedLevelMaps() const { return m_fetchedLevelMaps; }
    const std::vector<std::string>& canFetchLevelMaps() const { return m_canFetchLevelMaps; }
    bool hasFetchedLevelMap(std::string_view levelMapCode) const;
    bool canFetchLevelMap(std::string_view levelMapCode) const;
    bool isFirstPass(std::string_view levelMapCode) const;
    bool isBonusAtOnce(std::string_view actMapCode) const;
    const Friends& actMapFriends() const { return m_currActMapFriends; }
    std::int32_t everyDayPassActNum() const { return m_everyDayPassActNum; }

    // Where the campaign screen stands: the level map it shows (empty while it shows none) and whether the
    // battle it last started is a normal stage's. A battle reads them here, not of the window.
    void setShownLevelMapCode(std::string code) { m_shownLevelMapCode = std::move(code); }
    const std::string& shownLevelMapCode() const { return m_shownLevelMapCode; }
    // The battle map of the level map shown, or of the player's when none is shown; empty without one.
    std::string levelMapBattleMapCode() const;
    void setActNormal(bool normal) { m_isActNormal = normal; }
    bool isActNormal() const { return m_isActNormal; }

    static std::string getEliteMapCdFlag(std::int32_t areaIndex, std::int32_t levelMapIndex);
    std::string getEliteMapCdFlagByEliteCode(std::string_view eliteCode) const;
    std::int32_t useTimes() const;
    std::int32_t buyTimes() const;
    std::int32_t clearCdTimes() const;
    std::int32_t restoreTimesEachDay() const;
    std::int32_t remainTimes() const;
    std::int32_t getEliteTotalTimes(std::string_view eliteCode) const;
    std::int32_t getEliteUsedTimes(std::string_view eliteCode) const;
    std::int32_t getEliteLeftTimes(std::string_view eliteCode) const;

    ConditionResult checkCondition(const std::string& conditionName, const base::JsonValue& checkValue) const;
    static constexpr std::array<std::string_view, 11> CONDITION_NAMES{
        "atActMapCode",    "notAtActMapCode",   "atLevelMapCode",    "notAtLevelMapCode",
        "atAreaCode",      "notAtAreaCode",     "atActMapIsHighest", "hasPassActMap",
        "hasPassActEvent", "everyDayPassActLE", "everyDayPassActGE"};

    void onActMapInfo(const net::messages::ActMapInfoCheckNotify& cmd);
    void onActMapPassCheck(const net::messages::ActMapPassCheckNotify& cmd);
    void onFetchLevelMapAward(const net::messages::FetchLevleMapAwardNotify& cmd);
    void onEliteActInfo(const net::messages::EliteActInfoCheckNotify& cmd);
    void onActMapFriends(const net::messages::ActMapFriendsNotify& cmd);
    void everyDayPassActNumNotifyFun(const net::messages::EveryDayPassActNumNotify& cmd);

    RobotManager& robots() { return m_robots; }
    RobotSurroundings robotSurroundings() const;
    // The same, written over `around`: a caller that keeps one for every robot it draws allocates nothing.
    void fillRobotSurroundings(RobotSurroundings& around) const;
    // The weapons model arrives after the campaign's: from then on robots wear the player's weapons.
    void setRobotWeapon(std::function<std::string(const RobotSurroundings::Below& below)> draw)
    {
        m_surroundings.robotWeapon = std::move(draw);
    }
    // The soul table's soul-equip codes in order, once it is read.
    void setRobotSoulEquipCodes(std::vector<std::string> codes) { m_surroundings.soulEquipCodes = std::move(codes); }

private:
    struct Place {
        Record record = nullptr;
        Record levelMap = nullptr;
        Record area = nullptr;
        std::int32_t areaIndex = -1;
        std::int32_t levelMapIndex = -1;
        std::int32_t actIndex = -1;
    };
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Index = std::unordered_map<std::string, Place, Hash, std::equal_to<>>;

    static const Place* find(const Index& index, std::string_view code);
    static const Place& placeAt(const Index& index, std::string_view code);
    Record areas() const;
    void setPlayerAt(const std::string& actMapCode);

    CampaignSurroundings m_surroundings;
    RobotManager m_robots;
    // Every table handed in, the last the current one: an earlier table's records stay in the look-ups, so the
    // table they point into stays too.
    std::vector<std::unique_ptr<base::TableDocument>> m_tables;
    Index m_areaMap;
    Index m_levelMap;
    Index m_levelEliteMap;
    Index m_actMap;

    std::int32_t m_openAreaIndex = 0;
    std::int32_t m_openLevelMapIndex = 0;
    std::int32_t m_openActMapIndex = 0;
    std::string m_playerAtActMapCode;
    std::string m_playerAtLevelMapCode;
    std::string m_playerAtAreaCode;
    std::int32_t m_openEliteAreaIndex = 0;
    std::int32_t m_openEliteActIndex = 0;
    std::string m_openEliteActCode;
    std::string m_atEliteActCode;
    std::string m_arrivedEliteActCode;
    std::vector<std::string> m_fetchedEliteActs;
    std::vector<std::string> m_fetchedLevelMaps;
    std::vector<std::string> m_canFetchLevelMaps;
    Friends m_currActMapFriends;
    std::int32_t m_everyDayPassActNum = 0;
    std::string m_shownLevelMapCode;
    bool m_isActNormal = false;
    std::vector<net::CommandSubscription> m_listeners;
};

// The class-wide way in for code that cannot be handed the model: each call reads the current run's model
// and answers "nothing" without one.
class ActMapManager {
public:
    ActMapManager() = delete;

    static CampaignModel* model() { return CampaignModel::current(); }
    static std::string playerAtActMapCode();
    static std::int32_t getActMapType(std::string_view code);
    static bool isBonusAtOnce(std::string_view code);
    static std::int32_t spCost();
    static double loseBattleExpRate();
};

} // namespace kv::game

#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/JSONUtil.h"
#include "game/hero/HeroCardBag.h"
#include "game/hero/MercenaryInfo.h"
#include "game/player/ConditionManager.h"
#include "net/NetCommand.h"

namespace kv::net {
class GameClient;
namespace messages {
class MercenaryCheckNotify;
class FightMercenaryNotify;
class MercenaryAttrIntChangeNotify;
class MercenaryEquipmentCheckNotify;
class GameItemInfo;
} // namespace messages
} // namespace kv::net

namespace kv::game {

// The client's model of the heroes: the hero configuration table (one row per version of a hero, several
// versions sharing a hero type), the server's hero records, the fighting heroes and what each hero wears, and
// the growth rules and named conditions every hero screen asks. It never sends a request. Class-wide, as the
// screens and tables call it: each call forwards to the current run's MercenaryState (RunContext::heroes), whose
// records clearAll empties per player; without a run there is no table and no record.
class MercenaryManager {
public:
    using InfoPtr = std::shared_ptr<MercenaryInfo>;
    using Row = base::JsonValue;
    using ItemPtr = std::shared_ptr<net::messages::GameItemInfo>;
    // Equipment kind -> item, null for an emptied slot.
    using EquipMap = std::map<std::int32_t, ItemPtr>;
    // A hero card found in the bag.
    struct HeroCard {
        std::string itemCode;
        std::int32_t bagIndex = 0;
        std::string mercenaryId;
        std::int32_t mercenaryType = -1;
        std::int32_t rank = 0;
        std::int32_t count = 0;
    };

    MercenaryManager() = delete;

    // Keeps a copy of the table (an array of rows); anything else empties the configuration.
    static void initConfig(const base::JsonValue* config);
    // Decodes the hero messages, listens to 1537, 1539, 1568 and 1078 ahead of every later listener and
    // registers the hero conditions.
    static void init(net::GameClient& client);
    static void init();
    // The bag the card finders read; null reads as an empty bag. The caller keeps it alive while set.
    static void setHeroCardBag(const HeroCardBag* bag);

    static void applyCheck(const net::messages::MercenaryCheckNotify& notify);
    static void onFightMercenaryCheck(const net::messages::FightMercenaryNotify& notify);
    static void onMercenaryAttrIntCheck(const net::messages::MercenaryAttrIntChangeNotify& notify);
    static void onEquipmentCheck(const net::messages::MercenaryEquipmentCheckNotify& notify);

    // Configuration: null, -1, "" or 0 for an unknown id or type.
    static const Row* getMercenaryConfig(std::string_view mId);
    static std::int32_t getMercenaryType(std::string_view mId);
    static std::string getMercenaryHead(std::string_view mId);
    // The rows of a type sorted by "rank"; null for an unknown type.
    static const std::vector<const Row*>* getMercenaryListByType(std::int32_t type);
    // Every hero type, in order of first appearance in the table.
    static const std::vector<std::int32_t>& mercenaryTypeList();
    static std::int32_t getMercenaryRowBytype(std::int32_t mType);
    static const Row* getRankSkill(std::string_view mId);
    static const Row* getAppellation(std::string_view mId);

    // Records: every hero the server listed by type (summoned or not; kept and updated in place), and the
    // summoned ones by id (a new record at every notification) and by type.
    static const std::map<std::int32_t, InfoPtr>& allMercenaryInfoMap();
    static InfoPtr allMercenaryInfoMapByType(std::int32_t type);
    static const std::map<std::string, InfoPtr, std::less<>>& MercenaryInfoList();
    static InfoPtr getMercenaryInfo(std::string_view mId);
    static bool haveMercenaryInfo(std::string_view mId) { return getMercenaryInfo(mId) != nullptr; }
    static InfoPtr getMercenaryInfoByType(std::int32_t type);
    static bool haveMercenaryInfoByType(std::int32_t type) { return getMercenaryInfoByType(type) != nullptr; }
    static bool isMercenaryHasCalled(std::int32_t type);
    static std::int32_t getMercenaryHasCalledNum();
    static std::int32_t hasaActivateMercenaryNumbers();
    static bool hasMercenarysRankGE(std::int32_t merCount, std::int32_t equRankGE);
    static std::int32_t starNumFun(std::int32_t starNum, bool andOrBoo = false);
    static std::int32_t rankNumFun(std::int32_t rank, bool andOrBoo = false);
    static bool getNewMercenary();
    static void setNewMercenary(bool value);

    // Fighting heroes and equipment.
    static const std::vector<std::string>& fightMercenaryIds();
    static std::int32_t fightMercenaryNum();
    static const EquipMap* mercenaryEquipMap(std::string_view merID);
    static const EquipMap* mercenaryEquipMapByType(std::int32_t merType);
    static bool mercenaryHaveEquipByTypeOr(std::int32_t merType, const std::vector<std::string>& equipArray);
    static bool mercenaryHaveEquipByTypeAnd(std::int32_t merType, const std::vector<std::string>& equipArray);
    static std::int32_t getOneMercenaryHasEquip(std::string_view equipCode);

    // Hero cards in the bag, first match in slot order.
    static bool refreshAllMercenaryInBag(std::string_view fitMercenaryId);
    static std::optional<HeroCard> getMercenaryInBagByItemCode(std::string_view itemCode);
    static std::optional<HeroCard> getMercenaryInBagCanFitbyType(const Row* mConfig);
    static std::optional<HeroCard> getMercenaryInBagByType(std::int32_t mercenaryType = -1, std::int32_t rank = 0);
    // The first card standing for that hero version; an empty id names no card.
    static std::optional<HeroCard> getMercenaryInBagById(std::string_view mercenaryId);
    // How many cards of an item code the bag holds, over all its slots.
    static std::int32_t heroCardCount(std::string_view itemCode);
    // The hero red dot: a card of a summoned hero lies in the bag, or a summoned hero can gain a star.
    static bool checkPrompt();

    // Growth rules.
    static double getMercenaryMaxGrowth(std::string_view mId, std::int32_t starNum);
    static double getMercenaryUpStarGold(std::string_view mId, std::int32_t starNum);
    static bool MercenaryIsMaxStrar(std::string_view mid);
    static double MercenaryIsMaxGrowValue(std::string_view mid);
    static bool isMercenaryCanCall(std::int32_t mType);
    static bool isMercenaryCanCalled();
    static std::int32_t getMercenaryFitChance(double grow);
    struct GrowAddValue {
        std::int32_t hp = 0;
        std::int32_t minDamage = 0;
        std::int32_t maxDamage = 0;
        std::int32_t defense = 0;
    };
    static std::optional<GrowAddValue> getMercenaryGrowAddValue(std::string_view mid, std::uint32_t level, double grow);
    static std::int32_t mercenaryGrowAddValue(double xValue, std::uint32_t level, double grow);
    static double getLevelUpAddValue(std::string_view mId, std::string_view attr, std::int32_t level);
    // The window shortcuts of item icons: the upgrade window at a summoned hero, the roster for a hero card.
    static void showUpgradeByType(std::int32_t type);
    static void showMercenaryFitByItem(std::string_view itemCode, std::int32_t bagIndex);

    // Named conditions.
    static void regCondition();
    static ConditionResult mercenaryConditionFun(const std::string& conditionName, const base::JsonValue& checkValue);
    static const std::vector<std::string_view>& conditionNames();

    // The player's records go (a new login); the configuration stays.
    static void clearAll();
    // The configuration and the listeners go too (the end of a run).
    static void clearConfig();
};

} // namespace kv::game

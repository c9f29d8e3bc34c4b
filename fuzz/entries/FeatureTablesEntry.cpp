// Arbitrary text as one of the configuration tables the feature screens read (the first byte picks the table,
// the rest is its JSON), loaded by the feature's own model, then every lookup a screen makes of it asked with
// the codes, ids and indices the table itself names and with ones it does not (negative, past the end, empty).
// A table the server's content writes wrongly is refused or read as empty; no lookup reads out of bounds.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <rapidjson/document.h>

#include "base/JSONUtil.h"
#include "events/lottery/LotteryManager.h"
#include "events/openserver/OpenServerManager.h"
#include "fuzz/entries/FuzzEntries.h"
#include "game/RunContext.h"
#include "game/arena/ArenaManager.h"
#include "game/hero/MercenaryCopyManager.h"
#include "game/item/GemManager.h"
#include "game/map/ActMapManager.h"
#include "game/weapon/WeaponManager.h"
#include "items/assemble/AssembleManager.h"
#include "items/soul/SoulManager.h"
#include "platform/Log.h"
#include "shop/ShopRandomManager.h"
#include "world/expedition/ExpeditionManager.h"
#include "world/hero_challenge/HeroChallengeManager.h"

namespace {

using kv::base::JsonValue;

// Both ends of the 32-bit range and a few values near zero. The lowest is written as a subtraction
// because the literal 2147483648 does not fit an int, so its negation would have a wider type.
constexpr std::array<std::int32_t, 8> kNumbers{-2147483647 - 1, -1, 0, 1, 2, 7, 100, 2147483647};

// Every string and integral number anywhere in the table (bounded), as the codes and indices to ask with.
struct Probes {
    // These two are asked with even when the table holds no string at all.
    std::vector<std::string> codes{"", "x"};
    // Eight numbers are there from the start and the walk stops adding at 64, so the table
    // contributes at most 56 of its own.
    std::vector<std::int32_t> numbers{kNumbers.begin(), kNumbers.end()};

    // Walks the value depth first, in document order, and keeps duplicates. For {"a":{"b":5}} it
    // adds the codes a and b and the number 5.
    void collect(const JsonValue& value, int depth = 0)
    {
        // The root is depth 0, so values down to depth 8 are read and those nested deeper are
        // passed over. The return comes before every branch, so once there are more than 64 codes
        // no further numbers are gathered either.
        if (depth > 8 || codes.size() > 64)
            return;
        // The explicit length keeps a string with a NUL byte inside it whole. Of the numbers, only
        // those stored as 32-bit integers are taken: 1.5 or 3000000000 adds nothing.
        if (value.IsString())
            codes.emplace_back(value.GetString(), value.GetStringLength());
        else if (value.IsInt() && numbers.size() < 64)
            numbers.push_back(value.GetInt());
        else if (value.IsArray())
            for (const JsonValue& item : value.GetArray())
                collect(item, depth + 1);
        else if (value.IsObject())
            for (const auto& member : value.GetObject()) {
                // Member names count as codes too, so a table keyed by code is probed with its own
                // keys.
                codes.emplace_back(member.name.GetString(), member.name.GetStringLength());
                collect(member.value, depth + 1);
            }
    }
};

// Does nothing for each callback, so the soul lookups run without a connection, sound or screen.
class QuietSoulSurroundings : public kv::items::SoulSurroundings {
public:
    void send(const kv::net::NetCommandPtr&) override { }
    void playEffectSound(std::string_view) override { }
    void showMessageBox(const std::string&) override { }
};

// Asks every id, then every id with each level, then every id and level with each skill. The table
// belongs to the caller and outlives the manager made here, as it does in the functions below.
void weapons(const JsonValue& table, const Probes& probes)
{
    kv::game::WeaponManager weapons;
    weapons.initConfig(&table);
    // The ids named by the rows are added to the probes, because the bounded walk may have stopped
    // before reaching them. An id found both ways is simply asked twice.
    std::vector<std::string> ids = probes.codes;
    for (const JsonValue* row : weapons.weaponArray())
        ids.push_back(kv::base::JSONUtil::getStr(row, {"weaponId"}));
    for (const std::string& id : ids) {
        (void)weapons.getConfig(id);
        (void)weapons.getWeaponSkills(id);
        (void)weapons.getWeaponFirthItemCode(id);
        (void)weapons.getWeaponEquipToWeaponId(id);
        (void)weapons.getWeaponEquipsByWeaponId(id);
        (void)weapons.getWeaponEquipConfig(id);
        // The list is fetched once per id, since it does not depend on the level.
        const auto skills = weapons.getWeaponSkillList(id);
        // Uses the eight fixed numbers and not the up to 64 probed ones, which keeps the product
        // of ids, levels and skills small.
        for (const std::int32_t level : kNumbers) {
            (void)weapons.getWeaponRoleModelId(id, level);
            (void)weapons.getWeaponUpgradeGold(id, level);
            (void)weapons.getWeaponAttrValue(id, level, "attack");
            (void)weapons.getWeaponLevelItemCode(id, level);
            (void)weapons.getWeaponEquipsByRank(level);
            // Without a list the skill lookups still run once, with a skill named x; an empty list
            // runs none. The conditional makes a copy, which the range-for keeps alive for the
            // whole loop.
            for (const std::string& skill : skills ? *skills : std::vector<std::string>{"x"}) {
                (void)weapons.getWeaponLv(id, skill);
                (void)weapons.getWeaponSkillLevel(id, skill, level);
            }
        }
    }
}

// Asks each rule index for its values, then uses the item codes found there as arguments of the
// per-item lookups.
void assembleRules(const JsonValue& table, const Probes& probes)
{
    // The callback answers with the length of the code, so an empty code gives 0 and "x" gives 1.
    // The answer differs between codes but is the same each time one is asked.
    kv::items::AssembleManager rules([](std::string_view code) { return static_cast<std::int32_t>(code.size()); });
    rules.initConfig(&table);
    for (const std::int32_t index : probes.numbers) {
        (void)rules.getConfig(index);
        (void)rules.getCostGold(index);
        (void)rules.getCostCoin(index);
        (void)rules.getMainTargetItem(index);
        (void)rules.getBaseChance(index);
        (void)rules.getMaxAddedItemNumber(index);
        (void)rules.getRemark(index);
        (void)rules.getIsMaxlevelBass(index);
        (void)rules.getIsMaxlevelMaterial(index);
        // Codes from each of the four lists go to all four lookups, so a target's code is also
        // asked for as a base, material or added item. A null list is replaced by the single code
        // x.
        for (const auto* codes : {rules.getTargetItems(index), rules.getBassItems(index), rules.getMaterialItems(index),
                                  rules.getAddedItems(index)})
            for (const std::string& code : codes ? *codes : std::vector<std::string>{"x"}) {
                (void)rules.getTargetItemNum(index, code);
                (void)rules.getBassItemNum(index, code);
                (void)rules.getMaterialItemNum(index, code);
                (void)rules.getAddedItemNum(index, code);
            }
        // The calls below cover a null list, this list and the shorter argument form.
        const std::vector<std::string> held{"x", ""};
        (void)rules.assembleRuleCanbe(index, true, nullptr, 1);
        (void)rules.assembleRuleCanbe(index, true, &held, 100);
        (void)rules.assembleRuleCanbe(index, false);
    }
}

void heroChallenge(const JsonValue& table, const Probes& probes)
{
    kv::world::HeroChallengeManager challenge;
    challenge.initConfig(&table);
    (void)challenge.maxChallengeFloor();
    (void)challenge.normalStarNumEachFloor();
    (void)challenge.canFailTimes();
    (void)challenge.getHeroOpenLevel();
    (void)challenge.maxBuyTimes();
    (void)challenge.getFirstUnFullFloor();
    // The halved argument is computed as a double, so even the lowest number gives -1073741824.0
    // without overflow.
    for (const std::int32_t floor : probes.numbers) {
        (void)challenge.getFloorConfig(floor);
        (void)challenge.getBuyCostGold(floor);
        (void)challenge.specialAwardItem(floor);
        (void)challenge.getStarNumInFloor(floor);
        (void)challenge.hasSpecialStarInFloor(floor);
        (void)kv::world::HeroChallengeManager::scaledClearers(floor, floor * 0.5);
        // The floor is set from the probe without a range check, so the map lookup also meets
        // negative and huge floors. The value stays set while the next round's lookups run.
        challenge.currentChallengeFloor = floor;
        (void)challenge.currentChallengeMapId();
    }
}

// Takes no probes because none of the lookups here has an argument.
void expedition(const JsonValue& table)
{
    kv::world::ExpeditionManager expedition;
    expedition.initConfig(&table);
    (void)expedition.initialTime();
    (void)expedition.remark();
    (void)expedition.buyTimesCostMoney();
    (void)expedition.expeMapList();
    (void)expedition.expeMaxTier();
}

void arena(const JsonValue& table, const Probes& probes)
{
    // Declared before the manager, so it exists while the manager is built, used and destroyed.
    // Keep this order.
    kv::game::RunContext runContext;
    kv::game::ArenaManager arena;
    arena.initConfig(&table);
    (void)arena.getChallengeNum();
    (void)arena.getOpenLevel();
    // The key goes in as a C string, so a code with a NUL byte inside is asked only up to that
    // byte.
    for (const std::string& key : probes.codes)
        (void)arena.configInt(key.c_str(), 3);
    for (const std::int32_t n : probes.numbers) {
        (void)arena.getBuyNumCost(n);
        (void)arena.getGainGoldsByfixed(n);
        (void)arena.getGainExpsByfixed(n);
        (void)arena.getGainCoinByfixed(n);
    }
}

void gemBoxes(const JsonValue& table, const Probes& probes)
{
    kv::game::RunContext runContext;
    kv::game::GemManager boxes;
    boxes.initConfig(&table);
    (void)boxes.goldConfig();
    (void)boxes.gemConfig();
    (void)boxes.needTipsConfig();
    (void)boxes.freeTimes();
    // Both boxes are priced with the flag off and on, four combinations in all.
    for (const auto box : {kv::game::GemManager::GOLD, kv::game::GemManager::PREMIUM}) {
        (void)boxes.price(box, false);
        (void)boxes.price(box, true);
    }
    for (const std::string& code : probes.codes)
        (void)boxes.isNeedTips(code);
    // The numbers are not fitted to the length of the lists, so -1 and 2147483647 are asked too.
    for (const std::int32_t n : probes.numbers) {
        (void)kv::game::GemManager::tierText(boxes.goldAnonConfigSortArray(), n);
        (void)kv::game::GemManager::tierText(boxes.gemAnonConfigSortArray(), n);
    }
}

void heroTrials(const JsonValue& table, const Probes& probes)
{
    using Trials = kv::game::MercenaryCopyManager;
    Trials trials;
    trials.init(&table);
    (void)trials.getOpenLevel();
    // A copy, so that further rows can be appended for the static helpers.
    std::vector<const JsonValue*> rows = trials.rows();
    // The helpers must also cope with being given no row.
    rows.push_back(nullptr);
    // Whatever the lookup answers is added unchecked, so a row may be gone through more than once.
    for (const std::int32_t n : probes.numbers)
        rows.push_back(trials.getMercenaryConfigByType(n));
    for (const JsonValue* row : rows) {
        (void)Trials::awardItems(row);
        (void)Trials::totalPercentage(row, nullptr);
        (void)Trials::rankPercentage(row, nullptr);
        for (const std::int32_t n : probes.numbers) {
            (void)Trials::difficulty(row, n);
            (void)Trials::spCost(row, n);
            (void)Trials::wave(row, n);
        }
    }
}

// Every code is tried in every lookup, whatever it names: the code of an area is also asked for as
// a level map, an elite map and an act map.
void campaign(const JsonValue& table, const Probes& probes)
{
    kv::game::RunContext runContext;
    kv::game::CampaignModel campaign({}, 7);
    campaign.initConfig(&table);
    (void)campaign.spCost();
    (void)campaign.friendConfig();
    (void)campaign.isOpenFriendShow();
    (void)campaign.actMapShowNum();
    (void)campaign.robotRandomleader();
    (void)campaign.loseBattleExpRate();
    (void)campaign.eliteActBuyClearCdMoney();
    (void)campaign.getNowMaxActMapIndex();
    for (const std::string& code : probes.codes) {
        (void)campaign.getAreaConfig(code);
        (void)campaign.getLevelMapConfig(code);
        (void)campaign.getLevelEliteMapConfig(code);
        (void)campaign.getActMapConfig(code);
        (void)campaign.getLevelConfigByActMapCode(code);
        (void)campaign.getActAreaConfig(code);
        (void)campaign.getAreaConfigByLevelMap(code);
        (void)campaign.getAreaConfigByLevelEliteMap(code);
        (void)campaign.getLevelMapCodeByActMapCode(code);
        (void)campaign.getActMapType(code);
        (void)campaign.getAreaIndex(code);
        (void)campaign.getAreaIndexByLevelMapCode(code);
        (void)campaign.getLevelMapAtAreaIndex(code);
        (void)campaign.getActMapAtAreaIndex(code);
        (void)campaign.getActMapAtLevelMapIndex(code);
        (void)campaign.getActMapIndex(code);
        (void)campaign.getAreaIndexByLevelEliteMapCode(code);
        (void)campaign.getLevelEliteMapAtAreaIndex(code);
        (void)campaign.getNextActMapConfig(code);
        (void)campaign.getNextActMapConfig(code, true);
        (void)campaign.getNextActMapAreaConfig(code);
        (void)campaign.areaIsOpened(code);
        (void)campaign.eliteAreaIsOpened(code);
        (void)campaign.levelMapIsOpened(code);
        (void)campaign.actMapIsOpened(code);
    }
    for (const std::int32_t a : probes.numbers) {
        (void)campaign.getAreaConfigByIndex(a);
        (void)campaign.getNextMoveTime(a);
        (void)campaign.eliteActBuyClearCdMoney(a);
        // The second index comes from the eight fixed numbers, which limits this to 64 times 8, or
        // 512, pairs.
        for (const std::int32_t b : kNumbers) {
            (void)campaign.getLevelMapConfigByIndex(a, b);
            (void)campaign.isLastLevel(a, b);
            (void)campaign.getMaxActMapIndex(a, b);
        }
    }
}

void lottery(const JsonValue& table, const Probes& probes)
{
    kv::events::LotteryManager lottery;
    lottery.initConfig(&table);
    (void)lottery.openLevel();
    for (const std::int32_t level : probes.numbers) {
        (void)lottery.getLotteryLevelConfig(level);
        // Each probed level is paired with indices at both ends of the range, where adding or
        // subtracting one would overflow.
        for (const std::int32_t index : kNumbers) {
            (void)lottery.getGoldCost(index, level);
            (void)lottery.getCoinCost(index, level);
            (void)lottery.getGainIntegral(index, level);
        }
    }
}

// Runs the same table through both ways in, as the loaded configuration and as pushed content.
void openServer(const JsonValue& table, const Probes& probes)
{
    kv::events::OpenServerManager events;
    events.initConfig(&table);
    (void)events.levelConfig();
    // The pushed content takes the same shape as the table.
    events.setDynamicConfig(table);
    for (const std::string& code : probes.codes)
        (void)events.dynamicConfigByCode(code);
    // Clearing comes last, so the lookups above run while the pushed content is still set.
    events.clearDynamicConfig();
}

void randomShop(const JsonValue& table, const Probes& probes)
{
    kv::shop::ShopRandomManager shop;
    shop.initConfig(&table);
    // The static fee lookup is handed the raw root value, which can be an array, a number or any
    // other JSON type.
    for (const std::int32_t n : probes.numbers) {
        (void)shop.getShopRandomRefresh(n);
        (void)kv::shop::ShopRandomManager::refreshFee(&table, n);
    }
}

void soul(const JsonValue& table, const Probes& probes)
{
    // Must be declared before the manager, which is given a reference to it; locals are destroyed
    // in reverse order, so it outlives the manager.
    QuietSoulSurroundings surroundings;
    kv::items::SoulManager soul(surroundings);
    soul.initConfig(&table);
    (void)soul.maxSoulLevel();
    (void)soul.maxStarLevel();
    (void)soul.openLevel();
    (void)soul.soulExpItems();
    // As with the weapons, the table's own equipment codes are added in case the bounded walk
    // missed them.
    std::vector<std::string> codes = probes.codes;
    for (std::string& code : soul.soulEquipCodes())
        codes.push_back(std::move(code));
    for (const std::int32_t level : probes.numbers) {
        (void)soul.getSoulUpNeedExp(level);
        (void)soul.getSoulUpNeedCoin(level);
        (void)soul.getSoulAttrConfig(level);
        // Levels come from the probes and stars from the fixed numbers, again to limit the pairs.
        for (const std::int32_t star : kNumbers)
            (void)soul.getSoulAttrObj(level, star);
    }
    for (const std::string& code : codes) {
        (void)soul.getSoulEquipConfig(code);
        (void)soul.getSoulEquipModelId(code);
        (void)soul.getSoulEquipFragmentItemCode(code);
        (void)soul.soulEquipOfFragment(code);
        (void)soul.hasSoulEquip(code);
        (void)soul.getSoulEquipFragmentCount(code);
    }
}

} // namespace

void kv::fuzz::fuzzFeatureTables(std::span<const std::uint8_t> data)
{
    // Needed before the first byte is read and before size() - 1, which would wrap around for
    // empty input.
    if (data.empty())
        return;
    platform::setLogLevel(platform::LogLevel::Off);
    rapidjson::Document table;
    const std::string_view text(reinterpret_cast<const char*>(data.data()) + 1, data.size() - 1);
    // The parser answers with an error text, so an empty answer means success. Anything that is
    // not JSON ends here.
    if (!base::JSONUtil::parse(table, text).empty())
        return;
    Probes probes;
    probes.collect(table);
    // A first byte of 14 gives 2, the hero challenge. A new table needs both a new case and a
    // larger divisor; without the larger divisor its case is never reached.
    switch (data[0] % 12) {
    case 0:
        return weapons(table, probes);
    case 1:
        return assembleRules(table, probes);
    case 2:
        return heroChallenge(table, probes);
    case 3:
        return expedition(table);
    case 4:
        return arena(table, probes);
    case 5:
        return gemBoxes(table, probes);
    case 6:
        return heroTrials(table, probes);
    case 7:
        return campaign(table, probes);
    case 8:
        return lottery(table, probes);
    case 9:
        return openServer(table, probes);
    case 10:
        return randomShop(table, probes);
    default:
        return soul(table, probes);
    }
}

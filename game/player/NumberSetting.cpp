/*
 * Answers questions about levels, prices and limits from one JSON table held by the current run.
 * NumberSettings::init copies the table, and the static NumberSetting getters reach it through the
 * run context at each call, so a pointer they return must not be kept past the next init or clear.
 * Where the run, the table or an entry is missing, they give a fallback such as 0 or null. Price
 * lists and libraries repeat their last entry past the end, while plain level tables do not. Some
 * answers also depend on the player record from LocalPlayerManager.
 */
#include "game/player/NumberSetting.h"

#include <algorithm>
#include <limits>

#include "base/JSONUtil.h"
#include "base/LooseJson.h"
#include "base/Numbers.h"
#include "base/RecordDocument.h"
#include "game/RunContext.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/PlayerAttributeEnum.h"
#include "net/messages/records/player.h"

namespace kv::game {

using base::JSONUtil;

namespace {

// A missing path and a value of another kind both give null, which entry and clamped accept and
// answer with 0.
const rapidjson::Value* array(const rapidjson::Value* obj, base::JsonPath path)
{
    const rapidjson::Value* v = JSONUtil::getObject(obj, path);
    return v && v->IsArray() ? v : nullptr;
}

// Entry i of an array as an int; 0 outside it.
std::int32_t entry(const rapidjson::Value* arr, std::int64_t i)
{
    // The 64-bit index lets callers subtract 1 from any 32-bit level without overflow; level 0
    // arrives as -1 and is caught here. The test has to precede the access, because RapidJSON only
    // asserts the bounds.
    if (!arr || i < 0 || i >= static_cast<std::int64_t>(arr->Size()))
        return 0;
    return base::loose::toInt(&(*arr)[static_cast<rapidjson::SizeType>(i)]);
}

// The price of the purchase after `times` made: the last price repeats.
std::int32_t clamped(const rapidjson::Value* arr, std::int32_t times)
{
    if (!arr || times < 0 || arr->Empty())
        return 0;
    // With prices 10, 20, 50, times 0 gives 10, times 2 gives 50 and times 7 gives 50 again.
    return entry(arr, std::min<std::int64_t>(times, arr->Size() - 1));
}

// Looks up a library by its code and uses the level directly as a zero-based index, without the
// subtraction of 1 that the level tables need. With entries 5, 8, 13, level 0 gives 5 and level 9
// gives 13.
std::int32_t libEntry(const rapidjson::Value* libs, std::string_view libCode, std::int32_t level)
{
    if (!libs || !libs->IsObject() || level < 0)
        return 0;
    // StringRef wraps the caller's characters without copying them; the length is passed because a
    // string_view need not end in a null character.
    const auto it = libs->FindMember(rapidjson::Value(rapidjson::StringRef(libCode.data(), libCode.size())));
    if (it == libs->MemberEnd() || !it->value.IsArray() || it->value.Empty())
        return 0;
    return entry(&it->value, std::min<std::int64_t>(level, it->value.Size() - 1));
}

} // namespace

void NumberSettings::init(const rapidjson::Value* config)
{
    // A null config keeps the table already loaded; clear is the way to drop it.
    if (!config)
        return;
    // The deep copy uses its own allocator, so the caller may free its document afterwards. The
    // old table is released only by the assignment at the end, once the copy is complete.
    auto copy = std::make_shared<base::TableDocument>();
    copy->CopyFrom(*config, copy->GetAllocator());
    // Has to be read before the move, which leaves copy empty.
    m_maxRoleLevel = JSONUtil::getInt(copy.get(), {"levelExp", "maxRoleLevel"}, 0);
    m_config = std::move(copy);
}

void NumberSettings::clear()
{
    // The cached level goes together with the table; otherwise maxRoleLevel would go on answering
    // for a table that is gone.
    m_config.reset();
    m_maxRoleLevel = 0;
}

namespace {

NumberSettings* settings()
{
    RunContext* run = RunContext::current();
    return run ? &run->numberSettings() : nullptr;
}

} // namespace

void NumberSetting::init(const JsonValue* config)
{
    // Without a run the config is dropped, so the run must exist before the table is loaded.
    if (NumberSettings* s = settings())
        s->init(config);
}

const NumberSetting::JsonValue* NumberSetting::configObj()
{
    const NumberSettings* s = settings();
    return s ? s->configObj() : nullptr;
}

std::int32_t NumberSetting::maxRoleLevel()
{
    const NumberSettings* s = settings();
    return s ? s->maxRoleLevel() : 0;
}

std::int32_t NumberSetting::getExpByLevel(std::int32_t level)
{
    // Levels count from 1 and the array from 0. With a maximum of 3, level 3 reads index 2 and
    // level 4 gives 0, even if the array is longer.
    if (level < 1 || level > maxRoleLevel())
        return 0;
    return entry(array(configObj(), {"levelExp", "roleLevelUpExp"}), level - 1);
}

const NumberSetting::JsonValue* NumberSetting::spConfig() { return JSONUtil::getObject(configObj(), {"spSetting"}); }

std::int32_t NumberSetting::friendPresentSp()
{
    // Falls back to 1, unlike the two getters below, which fall back to 0.
    return JSONUtil::getInt(configObj(), {"spSetting", "friendPresentSp"}, 1);
}
std::int32_t NumberSetting::recycleSp() { return JSONUtil::getInt(configObj(), {"spSetting", "recycleSp"}, 0); }
std::int32_t NumberSetting::buyGainSp() { return JSONUtil::getInt(configObj(), {"spSetting", "buyGainSp"}, 0); }

std::int32_t NumberSetting::getRecycleCostGold(std::int32_t times)
{
    return clamped(array(configObj(), {"spSetting", "recycleCostGold"}), times);
}

std::int32_t NumberSetting::getBuyCostGold(std::int32_t times)
{
    return clamped(array(configObj(), {"spSetting", "buyCostGold"}), times);
}

std::int32_t NumberSetting::getBuyMatchSpCostGold(std::int32_t times)
{
    return clamped(array(configObj(), {"spSetting", "buyMatchSpCostGold"}), times);
}

std::int32_t NumberSetting::maxMatchSpBuyTimes()
{
    // The length of the price list is itself the limit. getBuyMatchSpCostGold still quotes the
    // last price beyond it, so a price alone does not show that another purchase is allowed.
    const rapidjson::Value* arr = array(configObj(), {"spSetting", "buyMatchSpCostGold"});
    return arr ? static_cast<std::int32_t>(arr->Size()) : 0;
}

std::int32_t NumberSetting::maxSpBuyTimes()
{
    const std::int32_t base = JSONUtil::getInt(configObj(), {"spSetting", "maxBuyTimes"}, 0);
    // A base of 0 switches buying off whatever the VIP level: base 5 with 3 extra gives 8, but
    // base 0 with 3 extra stays 0.
    if (base == 0)
        return 0;
    return base + JSONUtil::getInt(curVipLevelObj(), {"addSpBuyTime"}, 0);
}

std::int32_t NumberSetting::getClearItemCount()
{
    const rapidjson::Value* items = JSONUtil::getObject(configObj(), {"spSetting", "buySpMacro", "receiveItems"});
    // The empty object is ruled out because only the first member is read below, whatever its key;
    // MemberBegin of an empty object must not be dereferenced.
    if (!items || !items->IsObject() || items->MemberCount() == 0)
        return 0;
    return base::loose::toInt(&items->MemberBegin()->value);
}

const NumberSetting::JsonValue* NumberSetting::curVipLevelObj()
{
    const rapidjson::Value* arr = array(configObj(), {"vipSetting", "vipLevelArray"});
    const auto& info = LocalPlayerManager::localPlayerInfo();
    if (!arr || !info)
        return nullptr;
    // VIP level 1 is row 0; level 0 becomes -1 and gives null, as does a level beyond the table.
    const std::int64_t i = static_cast<std::int64_t>(info->vipLevel) - 1;
    if (i < 0 || i >= static_cast<std::int64_t>(arr->Size()))
        return nullptr;
    const rapidjson::Value& row = (*arr)[static_cast<rapidjson::SizeType>(i)];
    return row.IsObject() ? &row : nullptr;
}

std::int32_t NumberSetting::bagInitOpen() { return JSONUtil::getInt(configObj(), {"bagSetting", "bagInitOpen"}, 0); }

std::int32_t NumberSetting::getOpenBagCost(std::int32_t fromIndex, std::int32_t toIndex)
{
    const rapidjson::Value* costs = array(configObj(), {"bagSetting", "openBagCost"});
    const std::int32_t initOpen = bagInitOpen();
    // A start below the initially open slots makes the whole cost 0, even if the range reaches
    // beyond them.
    if (!costs || fromIndex < initOpen || costs->Empty())
        return 0;
    std::int64_t total = 0;
    const std::int64_t last = costs->Size() - 1;
    // Both ends are included. With bagInitOpen 20 and costs 10, 20, the range 20 to 23 adds 10 +
    // 20 + 20 + 20 = 70. The 64-bit counter can step past the largest toIndex, and an end before
    // the start costs 0.
    for (std::int64_t i = fromIndex; i <= toIndex; ++i)
        total = base::toInt32(static_cast<double>(total + entry(costs, std::min(i - initOpen, last))));
    return static_cast<std::int32_t>(total);
}

std::int32_t NumberSetting::getSlotUpgradeGold(std::int32_t slotLevel)
{
    if (!JSONUtil::getObject(configObj(), {"weaponSetting"}))
        return 0;
    const rapidjson::Value* golds = array(configObj(), {"weaponSetting", "slotUpGolds"});
    if (!golds || golds->Empty())
        return 0;
    // With golds 100, 300, slot level 1 gives 100 and level 5 gives 300; level 0 becomes index -1,
    // for which entry returns 0.
    return entry(golds, std::min<std::int64_t>(static_cast<std::int64_t>(slotLevel) - 1, golds->Size() - 1));
}

const NumberSetting::JsonValue* NumberSetting::getAppellation(std::int32_t rank)
{
    const rapidjson::Value* rows = array(configObj(), {"equipmentRankSetting"});
    if (!rows)
        return nullptr;
    // Rows are matched by their rank and not by position. The first match wins, and a row without
    // a rank is skipped.
    for (const auto& row : rows->GetArray()) {
        const rapidjson::Value* r = JSONUtil::getValue(&row, {"rank"});
        if (r && base::loose::equals(r, static_cast<double>(rank)))
            return &row;
    }
    return nullptr;
}

const NumberSetting::JsonValue* NumberSetting::mercenarySettingConfig()
{
    return JSONUtil::getObject(configObj(), {"mercenarySetting"});
}

bool NumberSetting::isMercenaryUp()
{
    const rapidjson::Value* minLv = JSONUtil::getValue(configObj(), {"mercenarySetting", "equipAssembleMinLv"});
    const auto& info = LocalPlayerManager::localPlayerInfo();
    // A missing minimum means no restriction, and so does a missing player record.
    if (!minLv || !info)
        return true;
    // A minimum that does not read as a number becomes NaN, and a comparison with NaN is false:
    // unlike a missing one, it locks the feature.
    return static_cast<double>(info->level) >=
           base::loose::toNumber(minLv).value_or(std::numeric_limits<double>::quiet_NaN());
}

std::int32_t NumberSetting::getMercenaryLevelUpExp(std::int32_t level)
{
    const rapidjson::Value* exps = array(configObj(), {"mercenarySetting", "mercenaryLevelUpExp"});
    // Outside the table the cost is the largest int32 and not 0, which would make the next level
    // look free. With 3 entries, level 3 reads the last one and level 4 gets this value.
    if (!exps || level < 1 || level > static_cast<std::int64_t>(exps->Size()))
        return std::numeric_limits<std::int32_t>::max();
    return entry(exps, level - 1);
}

const NumberSetting::JsonValue* NumberSetting::rankSettingConfig()
{
    return JSONUtil::getObject(configObj(), {"rankingSetting"});
}

const NumberSetting::JsonValue* NumberSetting::forenoticeSettingConfig()
{
    return JSONUtil::getObject(configObj(), {"forenoticeSetting"});
}

const NumberSetting::JsonValue* NumberSetting::runningTextSettingConfig()
{
    return JSONUtil::getObject(configObj(), {"runningTextSetting"});
}

double NumberSetting::getEquipAbsorbExpRate() { return JSONUtil::getNumber(configObj(), {"equipAbsorbExpRate"}, 1.0); }

std::int32_t NumberSetting::getExpFromExpLib(std::string_view libCode, std::int32_t level)
{
    return libEntry(JSONUtil::getObject(configObj(), {"expLibs"}), libCode, level);
}

std::int32_t NumberSetting::getTotalExpFromExpLib(std::string_view libCode, std::int32_t currentLevel)
{
    const rapidjson::Value* libs = JSONUtil::getObject(configObj(), {"expLibs"});
    std::int32_t total = 0;
    // Adds levels 0 to currentLevel - 1, leaving out the current one. With entries 5, 8, 13, level
    // 2 gives 13 and level 4 gives 5 + 8 + 13 + 13 = 39. The sum is formed as a double and then
    // brought back to 32 bits, so no signed overflow occurs.
    for (std::int32_t i = 0; i < currentLevel; ++i)
        total = base::toInt32(static_cast<double>(total) + libEntry(libs, libCode, i));
    return total;
}

std::int32_t NumberSetting::getGoldFromExpLib(std::string_view libCode, std::int32_t level)
{
    return libEntry(JSONUtil::getObject(configObj(), {"goldLibs"}), libCode, level);
}

std::int32_t NumberSetting::getSkillBaseDamageByLv(std::int32_t level)
{
    // Level 1 reads index 0. Nothing is repeated here: a level past the end gives 0, unlike in the
    // libraries above.
    return entry(array(configObj(), {"skillBaseDamage"}), static_cast<std::int64_t>(level) - 1);
}

std::int32_t NumberSetting::getSkillUpGoldCostByLv(std::int32_t level)
{
    return entry(array(configObj(), {"skillUpGoldCost"}), static_cast<std::int64_t>(level) - 1);
}

std::int32_t NumberSetting::getPlayerMaxAttrValue(std::int32_t level)
{
    // Differs from the weapon limit below only in the coefficient; a missing one is passed on as
    // 0.
    const double c = JSONUtil::getNumber(configObj(), {"attrPoint", "playerMaxAttrCoes"}, 0);
    return base::toInt32(PlayerAttributeEnum::getAttributeMaxValue(level, c));
}

std::int32_t NumberSetting::getWeaponMaxAttrValue(std::int32_t lv)
{
    const double c = JSONUtil::getNumber(configObj(), {"attrPoint", "weaponMaxAttrCoes"}, 0);
    return base::toInt32(PlayerAttributeEnum::getAttributeMaxValue(lv, c));
}

void NumberSetting::clearAll()
{
    // Empties the settings of the current run only; the getters then give their fallbacks until
    // init loads a table again.
    if (NumberSettings* s = settings())
        s->clear();
}

} // namespace kv::game

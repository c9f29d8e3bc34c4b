/*
 * Hands each parsed configuration table to the handlers registered for it, in one fixed order.
 * Registration comes first: dispatch walks the rows, gets each document from the caller's parser,
 * and then either calls the handlers, keeps the document for kept(), or adds the name to the list
 * of broken tables. A failure in one table, whether in parsing or in a handler, is logged and the
 * walk goes on.
 */
#include "app/ConfigDispatch.h"

#include <array>
#include <exception>

#include "base/Debugger.h"
#include "base/LooseJson.h"
#include "platform/Log.h"

namespace kv::app {

namespace {

using K = ConfigDispatch::Kind;

// Row order is delivery order, so moving a row changes which tables have already been handed out
// when its handlers run. The owner text serves only the log; handlers are found by table name.
// Keep the array size equal to the number of rows: a larger size would add rows with empty names.
constexpr std::array<ConfigDispatch::Row, 37> kRows{{
    {"config/effectConfig.inf", "KvEffectManager.init", K::Array},
    {"config/particleEffectConfig.inf", "KvEffectManager.initParticle", K::Array},
    {"config/itemEquipment.inf", "GameItemManager.addItemConfig", K::Array},
    {"config/itemExpendable.inf", "GameItemManager.addItemConfig", K::Array},
    {"config/itemCollection.inf", "GameItemManager.addItemConfig", K::Array},
    {"config/itemMercenary.inf", "GameItemManager.addItemConfig", K::Array},
    {"config/itemWeaponEquip.inf", "GameItemManager.addItemConfig", K::Array},
    {"config/itemFragment.inf", "GameItemManager.addItemConfig", K::Array},
    {"config/modelConfig.inf", "KvModelConfig.init", K::Array},
    {"config/skillConfig.inf", "SkillConfig.init", K::Array},
    {"config/weaponConfig.inf", "WeaponManager.init", K::Array},
    {"config/assembleRule.inf", "AssembleManager.initConfig", K::Array},
    {"config/buffConfig.inf", "BuffManager.initConfig", K::Array},
    {"config/battleConfig.inf", "BattleManager.initConfig", K::Object},
    {"config/battleInfo.inf", "BattleManager.initBattleInfoConfig", K::Array},
    {"config/numberSetting.inf", "NumberSetting.init", K::Object},
    {"config/soulConfig.inf", "SoulManager.initConfig", K::Object},
    {"config/mercenaryConfig.inf", "MercenaryManager.initConfig", K::Array},
    {"config/arenaConfig.inf", "ArenaManager.initConfig", K::Object},
    {"config/battlePlotConfig.inf", "BattlePlotManager.initConfig", K::Array},
    {"config/noviceGuideConfig.inf", "NoviceGuideManager.initConfig", K::Array},
    {"config/musicConfig.inf", "GameSoundManager.initMusicConfig", K::Object},
    {"config/monsterConfig.inf", "MonsterManager.initConfig", K::Array},
    {"config/heroChallenge.inf", "HeroChallengeManager.initConfig", K::Object},
    {"config/lotteryConfig.inf", "LotteryManager.initConfig", K::Object},
    {"config/loginBonus.inf", "LoginBonusManager.initConfig", K::Object},
    {"config/taskList.inf", "TaskManager.initConfig", K::Array},
    {"config/actMapConfig.inf", "ActMapManager.initConfig", K::Object},
    {"config/store.inf", "ShopManager.initStore", K::Object},
    {"config/activityConfig.inf", "ActivityManager.initConfig", K::Object},
    {"config/successList.inf", "SuccessManager.initConfig", K::Array},
    {"config/shopConfig.inf", "ShopRandomManager.initConfig", K::Object},
    {"config/gemConfig.inf", "GemManager.initConfig", K::Object},
    {"config/openServerConfig.inf", "OpenServerManager.initConfig", K::Object},
    {"config/armoryConfig.inf", "ContinualSkillManager.initConfig", K::Array},
    {"config/soulTempleConfig.inf", "MercenaryCopyManager.init", K::Object},
    {"config/expeditionConfig.inf", "ExpeditionManager.initConfig", K::Object},
}};

// Holds the 37 dispatched tables and five more: "idc", "idw", the talent table and two map
// configurations. The order differs from kRows; weaponConfig, for one, comes before skillConfig
// here and after it there. A table added to kRows belongs here too.
constexpr std::array<std::string_view, 42> kBag{
    "idc",
    "idw",
    "config/effectConfig.inf",
    "config/particleEffectConfig.inf",
    "config/modelConfig.inf",
    "config/weaponConfig.inf",
    "config/skillConfig.inf",
    "mapConfig/login.inf",
    "config/itemEquipment.inf",
    "config/itemExpendable.inf",
    "config/itemCollection.inf",
    "config/itemMercenary.inf",
    "config/itemWeaponEquip.inf",
    "config/itemFragment.inf",
    "config/buffConfig.inf",
    "config/battleConfig.inf",
    "config/numberSetting.inf",
    "config/soulConfig.inf",
    "config/talentConfig.inf",
    "config/mercenaryConfig.inf",
    "config/arenaConfig.inf",
    "config/battlePlotConfig.inf",
    "config/battleInfo.inf",
    "config/noviceGuideConfig.inf",
    "config/musicConfig.inf",
    "config/monsterConfig.inf",
    "config/heroChallenge.inf",
    "config/lotteryConfig.inf",
    "config/loginBonus.inf",
    "config/taskList.inf",
    "mapConfig/x00.inf",
    "config/actMapConfig.inf",
    "config/assembleRule.inf",
    "config/store.inf",
    "config/activityConfig.inf",
    "config/successList.inf",
    "config/shopConfig.inf",
    "config/gemConfig.inf",
    "config/openServerConfig.inf",
    "config/armoryConfig.inf",
    "config/soulTempleConfig.inf",
    "config/expeditionConfig.inf",
};

} // namespace

// Both spans view constants that last as long as the program, so callers may keep them.
std::span<const ConfigDispatch::Row> ConfigDispatch::rows() { return kRows; }

std::span<const std::string_view> ConfigDispatch::bagResources() { return kBag; }

bool ConfigDispatch::usable(const rapidjson::Value* value)
{
    // A false value counts as broken, like a missing one; an empty array or object does not.
    return base::loose::truthy(value);
}

// The name must match a row exactly. Handlers add up instead of replacing each other: two for one
// table both run, in the order they registered.
bool ConfigDispatch::registerTable(std::string_view table, Handler handler)
{
    for (const Row& row : kRows) {
        if (row.table == table) {
            m_handlers[std::string(table)].push_back(std::move(handler));
            return true;
        }
    }
    return false;
}

// Handlers stay registered afterwards, so a second call delivers to them again.
std::vector<std::string> ConfigDispatch::dispatch(const Parser& parse)
{
    std::vector<std::string> broken;
    for (const Row& row : kRows) {
        std::shared_ptr<rapidjson::Document> doc;
        // A parser that throws leaves doc null, so the check below treats the table as missing.
        try {
            doc = parse(row.table);
        } catch (const std::exception& error) {
            base::Debugger::log("配置" + std::string(row.table) + "为空！ " + error.what());
        }
        if (!usable(doc.get())) {
            base::Debugger::log("配置" + std::string(row.table) + "为空！");
            broken.emplace_back(row.table);
            continue;
        }
        // The map compares with std::less<>, so the lookup takes the string_view without building
        // a string.
        const auto found = m_handlers.find(row.table);
        if (found == m_handlers.end()) {
            platform::logLine(platform::LogLevel::Debug, "config: " + std::string(row.table) + " kept; " +
                                                             std::string(row.owner) + " is not registered");
            // Sharing ownership keeps the document alive past this pass; a later dispatch may
            // replace it, which can end pointers that kept() gave out.
            m_kept[std::string(row.table)] = doc;
            continue;
        }
        // The pointer is borrowed from doc, which this pass releases at the end of the row. A
        // handler that needs the data later must copy it.
        const rapidjson::Value* value = doc.get();
        // An object such as {"a":1} in an Array row reaches its handlers as null and does not by
        // itself count as broken. Object rows get no such check, so their handlers see whatever
        // type was parsed.
        if (row.kind == Kind::Array && !doc->IsArray())
            value = nullptr;
        // A handler must not register for this same table while it runs: the list being walked
        // could be reallocated.
        for (const Handler& handler : found->second) {
            // Caught per handler, so one that throws does not keep the table from the next.
            try {
                handler(value);
            } catch (const std::exception& error) {
                base::Debugger::log("config: " + std::string(row.owner) + " refused " + std::string(row.table) + ": " +
                                    error.what());
                // Each table has one row, so a name already added for it can only be the last. Two
                // handlers refusing the same table give one entry.
                if (broken.empty() || broken.back() != row.table)
                    broken.emplace_back(row.table);
            }
        }
    }
    return broken;
}

const rapidjson::Document* ConfigDispatch::kept(std::string_view table) const
{
    const auto found = m_kept.find(table);
    // Null also covers a table that went to handlers, was broken, or has not been dispatched yet.
    return found == m_kept.end() ? nullptr : found->second.get();
}

} // namespace kv::app

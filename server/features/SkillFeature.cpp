/*
 * Keeps a player's skills as a JSON text in the player's state and serves one request, the
 * upgrade. On world entry the saved skills are loaded and sent without writing anything back. An
 * upgrade loads them again, checks the offer against the content tables, then takes the items,
 * charges the gold, raises the level and saves, in that order. The refusals all come before the
 * first change, so a refused upgrade leaves bag, gold and skills alone.
 */
#include "server/features/SkillFeature.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "base/JSONUtil.h"
#include "net/messages/bag/playerUpgrade.h"
#include "net/messages/login/player.h"
#include "net/messages/records/player.h"
#include "server/features/BagFeature.h"

namespace kv::world {

using namespace net::messages;
using base::JSONUtil;

namespace {

// Experience is the progress inside the current level, not a lifetime total: handle subtracts what
// a level needs when it is filled.
struct Learned {
    std::int32_t level = 0;
    std::int32_t exp = 0;
};

using Skills = std::map<std::string, Learned>;

// The state: {"skills": {"code": [level, exp], ...}}; nothing saved yet means the starting skills.
Skills load(const WorldPlayer& player)
{
    Skills skills;
    const std::string& text = player.state(SkillFeature::NAME);
    // The starting skills are only returned here, not stored; they reach the state with the first
    // upgrade that goes through.
    if (text.empty())
        return {{"10013", {1, 0}}, {"10007", {1, 0}}};
    rapidjson::Document doc;
    doc.Parse(text.c_str());
    // HasMember has to come before the lookup, since RapidJSON asserts when operator[] is given a
    // missing name.
    if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("skills") || !doc["skills"].IsObject())
        return skills;
    for (const auto& m : doc["skills"].GetObject()) {
        // An entry that is not exactly two ints is passed over and the others still load.
        if (!m.value.IsArray() || m.value.Size() != 2 || !m.value[0].IsInt() || !m.value[1].IsInt())
            continue;
        skills[m.name.GetString()] = {m.value[0].GetInt(), m.value[1].GetInt()};
    }
    return skills;
}

void save(WorldPlayer& player, const Skills& skills)
{
    rapidjson::Document doc(rapidjson::kObjectType);
    auto& a = doc.GetAllocator();
    rapidjson::Value list(rapidjson::kObjectType);
    for (const auto& [code, learned] : skills) {
        rapidjson::Value pair(rapidjson::kArrayType);
        pair.PushBack(learned.level, a).PushBack(learned.exp, a);
        // The code is copied into the document's allocator, and AddMember moves the pair, which is
        // empty afterwards.
        list.AddMember(rapidjson::Value(code.c_str(), a), pair, a);
    }
    doc.AddMember("skills", list, a);
    rapidjson::StringBuffer out;
    rapidjson::Writer<rapidjson::StringBuffer> writer(out);
    doc.Accept(writer);
    player.setState(SkillFeature::NAME, out.GetString());
}

// The served tables an upgrade reads.
constexpr std::array<std::string_view, 4> kItemTables = {"itemCollection.inf", "itemExpendable.inf",
                                                         "itemEquipment.inf", "itemMercenary.inf"};

// Read anew for an upgrade and dropped with it. The row pointers handed out below point into these
// documents, so they must not outlive the object.
struct Tables {
    rapidjson::Document skills;
    rapidjson::Document settings;
    std::array<rapidjson::Document, kItemTables.size()> items;

    explicit Tables(const ContentFolder& content)
    {
        readContentTable(content, "skillConfig.inf", skills);
        readContentTable(content, "numberSetting.inf", settings);
        for (std::size_t i = 0; i < kItemTables.size(); ++i)
            readContentTable(content, kItemTables[i], items[i]);
    }
    static const rapidjson::Value* find(const rapidjson::Document& table, const char* key, const std::string& code)
    {
        // A plain scan in which the first row with the code wins; a table that did not load as an
        // array finds nothing.
        if (table.IsArray())
            for (const auto& r : table.GetArray())
                if (r.IsObject() && JSONUtil::getStr(&r, {key}) == code)
                    return &r;
        return nullptr;
    }
    const rapidjson::Value* skill(const std::string& code) const { return find(skills, "skillCode", code); }
    const rapidjson::Value* item(const std::string& code) const
    {
        // The order of kItemTables decides when two tables share a code: the earlier one is used.
        for (const auto& table : items)
            if (const rapidjson::Value* r = find(table, "code", code))
                return r;
        return nullptr;
    }
    // An entry of a library by level, the last one past its end, 0 for a library the settings lack.
    std::int32_t lib(const char* libs, const std::string& code, std::int32_t level) const
    {
        return libraryEntry(settings, libs, code, level);
    }
};

std::int32_t levelRows(const rapidjson::Value* config)
{
    // Levels count from 1, so the number of rows is also the top level: 5 rows let a skill reach
    // level 5. Without rows the answer is 0 and handle refuses the upgrade as already at the top.
    const rapidjson::Value* rows = JSONUtil::getObject(config, {"levelInfo"});
    return rows && rows->IsArray() ? static_cast<std::int32_t>(rows->Size()) : 0;
}

bool accepts(const rapidjson::Value* accepted, const std::string& code)
{
    // Entries are compared as text; a skill without a list accepts nothing.
    return accepted && accepted->IsArray() &&
           std::any_of(accepted->Begin(), accepted->End(),
                       [&code](const rapidjson::Value& v) { return JSONUtil::toText(v) == code; });
}

} // namespace

std::vector<net::CommandClass> SkillFeature::requests() const
{
    return {net::CommandClass::of<PlayerSkillUpgradeRequest>()};
}

void SkillFeature::enterWorld(WorldPlayer& player)
{
    PlayerLearnedSkillsCheckNotify notify;
    for (const auto& [code, learned] : load(player)) {
        notify.learnedSkills.set(code, static_cast<std::uint32_t>(learned.level));
        notify.skillExps.set(code, static_cast<std::uint32_t>(learned.exp));
    }
    player.send(notify);
}

void SkillFeature::handle(WorldPlayer& player, const net::NetCommand& request)
{
    const auto* upgrade = dynamic_cast<const PlayerSkillUpgradeRequest*>(&request);
    if (!upgrade)
        return;
    Skills skills = load(player);
    const auto found = skills.find(upgrade->skillCode);
    // Captures by reference and reads through the iterator when called, so the same lambda tells
    // the old values on a refusal and the new ones at the end. A skill that was not learned goes
    // out with its code alone.
    const auto answer = [&] {
        PlayerLearnedSkillNotify notify;
        notify.skillCode = upgrade->skillCode;
        if (found != skills.end()) {
            notify.skillLevel = static_cast<std::uint32_t>(found->second.level);
            notify.skillExp = static_cast<std::uint32_t>(found->second.exp);
        }
        player.send(notify);
    };
    const auto refuse = [&](const std::string& why) {
        player.log("skill upgrade of " + upgrade->skillCode + " refused: " + why);
        answer();
    };
    if (found == skills.end())
        return refuse("not learned");
    // The tables are read only once the skill is known to be learned, which spares the reading for
    // a request that fails anyway.
    const Tables tables(player.content());
    const rapidjson::Value* config = tables.skill(upgrade->skillCode);
    if (!config)
        return refuse("no such skill in the content");
    // A reference into the skills map: changing it is what makes the later save write the new
    // level.
    Learned& learned = found->second;
    const std::int32_t maxLevel = levelRows(config);
    if (learned.level >= maxLevel)
        return refuse("at the top level");
    const rapidjson::Value* accepted = JSONUtil::getObject(config, {"upgradeItems"});
    std::map<std::string, std::uint32_t> offered;
    std::int64_t gained = 0;
    std::int64_t units = 0;
    for (const auto& [item, count] : upgrade->items) {
        if (count == 0)
            continue;
        if (!accepts(accepted, item))
            return refuse("material " + item + " is not accepted");
        // Units are summed by code so that the bag is asked once for the total of each item.
        offered[item] += count;
        // A negative baseExp counts as 0, so no material can lower the experience; the product is
        // taken in 64 bits.
        gained += std::int64_t{std::max(0, JSONUtil::getInt(tables.item(item), {"baseExp"}))} * count;
        units += count;
    }
    if (units == 0)
        return refuse("nothing offered");
    // The price is fixed at the level before the upgrade, even if the offer fills several levels.
    // With an entry of 50 and 4 units the cost is 200 gold.
    const std::int64_t gold =
        std::int64_t{tables.lib("goldLibs", JSONUtil::getStr(config, {"goldLibId"}), learned.level)} * units;
    if (gold > player.player().info.gold)
        return refuse(std::to_string(gold) + " gold asked");
    // Taking the items is the last step that can refuse, so it follows the gold check and precedes
    // the charge.
    if (!BagFeature::take(player, offered))
        return refuse("the bag does not hold the items offered");
    if (gold > 0)
        addGold(player, static_cast<std::int32_t>(-gold));
    // A level whose need is 0 (a library shorter than the levels, or none) is a level that cannot be filled.
    const std::string expLib = JSONUtil::getStr(config, {"expLibId"});
    std::int64_t exp = learned.exp + gained;
    // The remainder carries over. At level 1 with 30 experience and 250 gained, needs of 100 and
    // 150 turn 280 into 180 at level 2 and 30 at level 3.
    while (learned.level < maxLevel) {
        const std::int64_t need = tables.lib("expLibs", expLib, learned.level);
        if (need <= 0 || exp < need)
            break;
        exp -= need;
        ++learned.level;
    }
    // At the top level the leftover is dropped, as there is no next level to fill; below it the
    // value is limited to what the 32-bit field holds.
    learned.exp =
        learned.level >= maxLevel
            ? 0
            : static_cast<std::int32_t>(std::min<std::int64_t>(exp, std::numeric_limits<std::int32_t>::max()));
    save(player, skills);
    answer();
}

} // namespace kv::world

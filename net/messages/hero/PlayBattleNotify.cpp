/*
 * Converts a battle between its JSON configuration form and the PlayBattleNotify record. Reading
 * first checks that both teams are present, then fills the plain fields and leaves teams and steps
 * to the createFromConfig of their own records. Writing starts in battleConfigOf, which handles
 * the top level and uses ConfigWriter for the nested records. Both directions spell the key names
 * out as literals, so a key renamed on one side must be renamed on the other. The fields traceInfo
 * and _isconfigBa take no part in either direction.
 */
#include <rapidjson/document.h>

#include "base/Debugger.h"
#include "base/LooseJson.h"
#include "net/messages/hero/BattleConfigForm.h"
#include "net/messages/hero/battle.h"

namespace kv::net::messages {

using namespace base::loose;

std::shared_ptr<PlayBattleNotify> PlayBattleNotify::createFromConfig(const rapidjson::Value& config)
{
    // The config may come from the server (a recorded battle's JSON): a battle without its teams cannot be
    // played, so it is refused here rather than failing later in the battle screens.
    if (!config.IsObject()) {
        base::Debugger::log("PlayBattleNotify.createFromConfig: the battle config is not an object");
        return nullptr;
    }
    for (const char* key : {"leftTeam", "rightTeam"}) {
        const rapidjson::Value* team = member(config, key);
        // A key that is present but holds null, a string or an array is refused just like a
        // missing one.
        if (!team || !team->IsObject()) {
            base::Debugger::log(std::string("PlayBattleNotify.createFromConfig: no battle without \"") + key + "\"");
            return nullptr;
        }
    }

    auto battle = std::make_shared<PlayBattleNotify>();
    battle->battleID = textAt(config, "battleID");
    battle->battleType = static_cast<std::uint32_t>(intAt(config, "battleType"));
    battle->battleWin = boolAt(config, "battleWin");
    battle->exp = intAt(config, "exp");
    battle->gold = intAt(config, "gold");
    // A missing awardItems, or one that is not an object, leaves the map as constructed. An entry
    // such as "x": 3 stores the count 3 under the key "x".
    if (const auto* items = member(config, "awardItems"); truthy(items) && items->IsObject()) {
        for (const auto& entry : items->GetObject())
            battle->awardItemMap.set(entry.name.GetString(), static_cast<std::uint32_t>(toInt(&entry.value)));
    }
    // The same key is read twice, first as a flag and then as text; when the flag reads false the
    // field keeps its default.
    if (boolAt(config, "fixBattleId"))
        battle->fixBattleId = textAt(config, "fixBattleId");
    // The wire type declares ubyte keys, but names in a JSON object are strings, so the key is
    // stored as text here.
    if (const auto* hpItems = member(config, "awardHpItems"); hpItems && hpItems->IsObject()) {
        for (const auto& entry : hpItems->GetObject())
            battle->awardHpItems.set(entry.name.GetString(), toText(&entry.value));
    }
    // Dereferencing without a test relies on the loop above, which has already returned unless
    // both keys hold objects.
    battle->leftTeam = BattleTeamInfo::createFromConfig(*member(config, "leftTeam"));
    battle->rightTeam = BattleTeamInfo::createFromConfig(*member(config, "rightTeam"));
    if (const auto* steps = member(config, "battleInfo"); steps && steps->IsArray()) {
        for (const auto& step : steps->GetArray()) {
            // A step that converts to null is dropped and the rest keep their order, so with three
            // steps and a null second one, the third lands at index 1.
            if (auto point = BattlePointInfo::createFromConfig(step))
                battle->battleInfo.push_back(std::move(point));
        }
    }
    return battle;
}

namespace {

using Allocator = rapidjson::Document::AllocatorType;

// Builds the JSON values for the nested records: a team calls member for its fighters, and a point
// calls skill and member. Everything is allocated from the one allocator passed in, so the results
// may only be added to a tree that uses the same allocator.
class ConfigWriter {
public:
    explicit ConfigWriter(Allocator& a)
        : m_a(a)
    {
    }

    // Passing the allocator makes RapidJSON copy the characters, so the value does not depend on
    // the record staying alive.
    rapidjson::Value text(const std::string& s) { return rapidjson::Value(s.c_str(), m_a); }
    template <class T>
    rapidjson::Value numbers(const std::vector<T>& list)
    {
        // An empty list still gives an empty array, so the key is present in the output either
        // way.
        rapidjson::Value out(rapidjson::kArrayType);
        for (const T n : list)
            out.PushBack(rapidjson::Value(n), m_a);
        return out;
    }

    // Inside this class the name member means this method, not the lookup by key that
    // createFromConfig calls.
    rapidjson::Value member(const BattleMemberInfo& m)
    {
        rapidjson::Value out(rapidjson::kObjectType);
        out.AddMember("seat", m.seat, m_a);
        out.AddMember("row", m.row, m_a);
        out.AddMember("id", text(m.id), m_a);
        out.AddMember("name", text(m.name), m_a);
        out.AddMember("level", m.level, m_a);
        out.AddMember("sex", m.sex, m_a);
        out.AddMember("roleId", text(m.roleId), m_a);
        out.AddMember("roleType", m.roleType, m_a);
        out.AddMember("maxHp", m.maxHp, m_a);
        out.AddMember("hp", m.hp, m_a);
        rapidjson::Value weapons(rapidjson::kArrayType);
        for (const std::string& weapon : m.useWeapon)
            weapons.PushBack(text(weapon), m_a);
        // AddMember moves its value and leaves weapons null, so the array has to be filled before
        // this line. The other nested arrays and objects here follow the same order.
        out.AddMember("useWeapon", weapons, m_a);
        out.AddMember("weaponEquipCode", text(m.weaponEquipCode), m_a);
        out.AddMember("soulEquipCode", text(m.soulEquipCode), m_a);
        out.AddMember("buffs", numbers(m.buffs), m_a);
        return out;
    }

    rapidjson::Value team(const BattleTeamInfo& t)
    {
        rapidjson::Value out(rapidjson::kObjectType);
        out.AddMember("buffs", numbers(t.buffs), m_a);
        out.AddMember("maxEnergy", t.maxEnergy, m_a);
        rapidjson::Value members(rapidjson::kArrayType);
        // Null entries are skipped, so an index in the JSON array can differ from the one in
        // teamMember: with a null between two members, the second is written at index 1, not 2.
        for (const auto& m : t.teamMember)
            if (m)
                members.PushBack(member(*m), m_a);
        out.AddMember("teamMember", members, m_a);
        out.AddMember("teamName", text(t.teamName), m_a);
        out.AddMember("level", t.level, m_a);
        out.AddMember("currHeadIndex", t.currHeadIndex, m_a);
        out.AddMember("headRes", text(t.headRes), m_a);
        return out;
    }

    rapidjson::Value skill(const BattlePointSkillInfo& s)
    {
        rapidjson::Value out(rapidjson::kObjectType);
        out.AddMember("skillCode", text(s.skillCode), m_a);
        out.AddMember("isRevenge", s.isRevenge, m_a);
        out.AddMember("suckBlood", s.suckBlood, m_a);
        out.AddMember("skillDamageNumber", s.skillDamageNumber, m_a);
        out.AddMember("restoreNumber", s.restoreNumber, m_a);
        out.AddMember("junctionIndex", s.junctionIndex, m_a);
        rapidjson::Value targets(rapidjson::kArrayType);
        for (const auto& t : s.targets) {
            if (!t)
                continue;
            rapidjson::Value target(rapidjson::kObjectType);
            target.AddMember("skillTarget", text(t->skillTarget), m_a);
            // A target's numbers sit under the skill's own key names.
            target.AddMember("skillDamageNumber", t->damageNumber, m_a);
            target.AddMember("restoreNumber", t->healthNumber, m_a);
            target.AddMember("isCS", t->isCS, m_a);
            target.AddMember("isDodge", t->isDodge, m_a);
            target.AddMember("isBlock", t->isBlock, m_a);
            targets.PushBack(target, m_a);
        }
        out.AddMember("targets", targets, m_a);
        return out;
    }

    rapidjson::Value point(const BattlePointInfo& p)
    {
        rapidjson::Value out(rapidjson::kObjectType);
        out.AddMember("battlePointType", p.battlePointType, m_a);
        out.AddMember("pointTarget", text(p.pointTarget), m_a);
        // A null skillInfo leaves the key out instead of writing a JSON null; addMember below is
        // treated the same way.
        if (p.skillInfo)
            out.AddMember("skillInfo", skill(*p.skillInfo), m_a);
        out.AddMember("changeBuffs", numbers(p.changeBuffs), m_a);
        out.AddMember("energyAddL", p.energyAddL, m_a);
        out.AddMember("energyRemoveL", p.energyRemoveL, m_a);
        out.AddMember("energyAddR", p.energyAddR, m_a);
        out.AddMember("energyRemoveR", p.energyRemoveR, m_a);
        out.AddMember("plotId", text(p.plotId), m_a);
        out.AddMember("addOrRemoveToLeft", p.addOrRemoveToLeft, m_a);
        if (p.addMember)
            out.AddMember("addMember", member(*p.addMember), m_a);
        out.AddMember("removeMemberId", text(p.removeMemberId), m_a);
        out.AddMember("movableAddOrRemove", p.movableAddOrRemove, m_a);
        out.AddMember("immTarget", text(p.immTarget), m_a);
        out.AddMember("immDamageNumber", p.immDamageNumber, m_a);
        out.AddMember("immHealthNumber", p.immHealthNumber, m_a);
        out.AddMember("roundCount", p.roundCount, m_a);
        out.AddMember("waveCount", p.waveCount, m_a);
        out.AddMember("changeWeaponItemCode", text(p.changeWeaponItemCode), m_a);
        out.AddMember("fastChangeWeapon", p.fastChangeWeapon, m_a);
        return out;
    }

private:
    // Only a reference, so the document that owns the allocator must outlive the writer.
    Allocator& m_a;
};

} // namespace

rapidjson::Document battleConfigOf(const PlayBattleNotify& battle)
{
    rapidjson::Document doc(rapidjson::kObjectType);
    // All values come from the returned document's own allocator, so the tree stays valid after
    // the local writer is gone.
    Allocator& a = doc.GetAllocator();
    ConfigWriter w(a);
    doc.AddMember("battleID", w.text(battle.battleID), a);
    doc.AddMember("battleType", battle.battleType, a);
    doc.AddMember("battleWin", battle.battleWin, a);
    doc.AddMember("exp", battle.exp, a);
    doc.AddMember("gold", battle.gold, a);
    rapidjson::Value items(rapidjson::kObjectType);
    for (const auto& [code, count] : battle.awardItemMap)
        items.AddMember(w.text(code), rapidjson::Value(count), a);
    doc.AddMember("awardItems", items, a);
    // Left out when empty, as awardHpItems is below; the reader then keeps the field's default, so
    // the omission survives a round trip.
    if (!battle.fixBattleId.empty())
        doc.AddMember("fixBattleId", w.text(battle.fixBattleId), a);
    if (!battle.awardHpItems.empty()) {
        rapidjson::Value hpItems(rapidjson::kObjectType);
        for (const auto& [per, code] : battle.awardHpItems)
            hpItems.AddMember(w.text(per), w.text(code), a);
        doc.AddMember("awardHpItems", hpItems, a);
    }
    // Stands in for a null team. createFromConfig refuses a config without both team objects, so
    // each key has to be written even when the battle has no such team.
    const BattleTeamInfo empty;
    doc.AddMember("leftTeam", w.team(battle.leftTeam ? *battle.leftTeam : empty), a);
    doc.AddMember("rightTeam", w.team(battle.rightTeam ? *battle.rightTeam : empty), a);
    rapidjson::Value steps(rapidjson::kArrayType);
    // Skipping null steps matches the reader, which does not store them either.
    for (const auto& p : battle.battleInfo)
        if (p)
            steps.PushBack(w.point(*p), a);
    doc.AddMember("battleInfo", steps, a);
    return doc;
}

} // namespace kv::net::messages

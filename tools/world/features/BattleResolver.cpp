/*
 * Plays a whole battle out in memory and returns it as one JSON document: both teams at full
 * health, the ordered steps, the result and the prizes. resolveBattle copies the fighters into
 * Units, writes the opening teams, then runs rounds in which strikes, heals and burns change hit
 * points and append their step to the Writer in the same breath, so the step order is the playback
 * order. Chance comes from Dice alone, so equal setups give equal records. monstersOf is separate:
 * it turns a content table into fighters.
 */
#include "tools/world/features/BattleResolver.h"

#include <algorithm>
#include <optional>

namespace kv::world {

namespace {

// Step kinds, written by Writer::step as "battlePointType". The reader of the record tells steps
// apart by these numbers, so they are part of the format and can't be renumbered on one side only.
constexpr std::int32_t SKILL = 1;
constexpr std::int32_t IMMEDIATE_NUMBER = 3;
constexpr std::int32_t DIE = 4;
constexpr std::int32_t BUFF = 6;
constexpr std::int32_t ENERGY = 7;
constexpr std::int32_t ROUND_COUNT = 15;
constexpr std::int32_t WAVE_COUNT = 16;
constexpr std::int32_t MEMBER = 25;
// A buff id as it goes into "changeBuffs", not a step kind like the constants above it.
constexpr std::int32_t BURN_BUFF = 2;
// Skills of the demo table (config/skillConfig.inf) the client plays: a charge with two hits, a slash, a heal,
// and the shield, whose point adds the buff SHIELD_BUFF.
constexpr const char* kHeroSkill = "10013";
constexpr const char* kMonsterSkill = "10001";
constexpr const char* kHealSkill = "10007";
constexpr const char* kShieldSkill = "10011";
constexpr std::int32_t SHIELD_BUFF = 1;

// A fighter's state during the battle. It is filled by position ({f, f.maxHp, true}), so the order
// of the fields matters.
struct Unit {
    BattleFighter f;
    std::int32_t hp;
    bool left;
    // Counts the unit's actions: strikes, and the leader's heals too. It decides critical hits,
    // when the leader may heal again and when the burn buff is shown.
    std::int32_t strikes = 0;
};

// Builds JSON values with the allocator of the document they will end up in. It keeps a reference
// to that document, which therefore has to outlive it.
class Writer {
public:
    explicit Writer(rapidjson::Document& doc)
        : m_doc(doc)
        , m_steps(rapidjson::kArrayType)
    {
    }
    rapidjson::Document::AllocatorType& a() { return m_doc.GetAllocator(); }
    // Passing the allocator makes rapidjson copy the characters. Without it the value would only
    // point into a string that may be gone when the document is read.
    rapidjson::Value text(const std::string& s) { return rapidjson::Value(s.c_str(), a()); }
    rapidjson::Value step(std::int32_t type)
    {
        rapidjson::Value v(rapidjson::kObjectType);
        v.AddMember("battlePointType", type, a());
        return v;
    }
    // PushBack moves the value into the array and leaves the source null, so a step must be
    // complete before it is pushed.
    void push(rapidjson::Value v) { m_steps.PushBack(v, a()); }
    // Takes a snapshot: hp is the value at the time of the call, and later damage does not change
    // a member already written.
    rapidjson::Value member(const Unit& u)
    {
        rapidjson::Value m(rapidjson::kObjectType);
        m.AddMember("id", text(u.f.id), a());
        m.AddMember("name", text(u.f.name), a());
        m.AddMember("roleType", u.f.roleType, a());
        m.AddMember("roleId", text(u.f.roleId), a());
        m.AddMember("level", u.f.level, a());
        m.AddMember("sex", u.f.sex, a());
        m.AddMember("maxHp", u.f.maxHp, a());
        m.AddMember("hp", u.hp, a());
        m.AddMember("seat", u.f.seat, a());
        m.AddMember("row", u.f.row, a());
        return m;
    }
    rapidjson::Value& steps() { return m_steps; }

private:
    rapidjson::Document& m_doc;
    rapidjson::Value m_steps;
};

// A small linear congruential generator: the same seed, the same battle on every machine.
struct Dice {
    std::uint32_t state;
    std::uint32_t next()
    {
        // Unsigned arithmetic wraps modulo 2^32, which is what the generator relies on. The low
        // eight bits are dropped because they repeat in short cycles.
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }
    // Uniform in [lo, hi].
    std::int32_t between(std::int32_t lo, std::int32_t hi)
    {
        // The range is inclusive: for 40 to 60 the remainder is taken by 21, giving 40 + 0..20. An
        // empty or reversed range returns lo without drawing a number.
        return hi <= lo ? lo : lo + static_cast<std::int32_t>(next() % static_cast<std::uint32_t>(hi - lo + 1));
    }
};

} // namespace

// Every battle ends: a strike takes at least one hit point, and maxRounds bounds the loop in any
// case. The setup itself is not changed.
rapidjson::Document resolveBattle(const BattleSetup& setup)
{
    rapidjson::Document doc(rapidjson::kObjectType);
    Writer w(doc);
    // Seed 0 is replaced by 1, so those two seeds play the same battle.
    Dice dice{setup.seed ? setup.seed : 1};

    std::vector<Unit> left;
    for (const auto& f : setup.left)
        left.push_back({f, f.maxHp, true});
    std::vector<Unit> right;
    std::size_t wave = 0;
    if (!setup.waves.empty()) {
        for (const auto& f : setup.waves[0])
            right.push_back({f, f.maxHp, false});
    }
    // Has to run before the first round, since it writes the units' current hit points as the
    // opening state. Only the first wave appears in the right team; later waves arrive as MEMBER
    // steps.
    auto team = [&](const std::string& name, std::int32_t level, const std::vector<Unit>& units) {
        rapidjson::Value t(rapidjson::kObjectType);
        t.AddMember("teamName", w.text(name), w.a());
        t.AddMember("level", level, w.a());
        t.AddMember("maxEnergy", 4, w.a());
        t.AddMember("currHeadIndex", -1, w.a());
        rapidjson::Value members(rapidjson::kArrayType);
        for (const Unit& u : units)
            members.PushBack(w.member(u), w.a());
        t.AddMember("teamMember", members, w.a());
        return t;
    };
    doc.AddMember("battleID", w.text(setup.battleID), w.a());
    doc.AddMember("battleType", setup.battleType, w.a());
    doc.AddMember("leftTeam", team(setup.leftName, setup.leftLevel, left), w.a());
    doc.AddMember("rightTeam", team(setup.rightName, 1, right), w.a());

    auto alive = [](const std::vector<Unit>& units) {
        return std::any_of(units.begin(), units.end(), [](const Unit& u) { return u.hp > 0; });
    };
    // Targets are picked by position: the first standing unit takes the blows until it falls. The
    // pointer is valid only until the vector grows.
    auto firstAlive = [](std::vector<Unit>& units) -> Unit* {
        for (Unit& u : units) {
            if (u.hp > 0)
                return &u;
        }
        return nullptr;
    };
    auto die = [&](const Unit& u) {
        rapidjson::Value s = w.step(DIE);
        s.AddMember("pointTarget", w.text(u.f.id), w.a());
        w.push(std::move(s));
    };
    // Expects a target with hit points left. It appends the skill step first and the death step
    // after it, so the playback shows the blow before the fall.
    auto strike = [&](Unit& actor, Unit& target) {
        ++actor.strikes;
        // Every fifth action is critical if it is a strike. Heals count as well: a leader healing
        // at 9 moves to 10, and the next strike is number 11, without a critical.
        const bool crit = actor.strikes % 5 == 0;
        // Attack 50 rolls 40 to 60, and a critical then makes that 60 to 90. The divisions are
        // integer ones, so small attacks lose their fractions.
        std::int32_t damage = dice.between(actor.f.attack * 4 / 5, actor.f.attack * 6 / 5);
        if (crit)
            damage = damage * 3 / 2;
        // Damage is cut to what the target has left, so hit points stop at exactly 0 and the
        // number shown is the number lost. The lower bound keeps a zero attack from stalling the
        // battle.
        damage = std::max(1, std::min(damage, target.hp));
        target.hp -= damage;
        rapidjson::Value s = w.step(SKILL);
        s.AddMember("pointTarget", w.text(actor.f.id), w.a());
        rapidjson::Value skill(rapidjson::kObjectType);
        skill.AddMember("skillCode", w.text(actor.left ? kHeroSkill : kMonsterSkill), w.a());
        rapidjson::Value targets(rapidjson::kArrayType);
        rapidjson::Value t(rapidjson::kObjectType);
        t.AddMember("skillTarget", w.text(target.f.id), w.a());
        t.AddMember("skillDamageNumber", damage, w.a());
        t.AddMember("restoreNumber", 0, w.a());
        t.AddMember("isCS", crit, w.a());
        targets.PushBack(t, w.a());
        skill.AddMember("targets", targets, w.a());
        s.AddMember("skillInfo", skill, w.a());
        if (actor.left) {
            s.AddMember("energyAddL", 1, w.a());
        } else {
            s.AddMember("energyAddR", 1, w.a());
        }
        w.push(std::move(s));
        if (target.hp <= 0)
            die(target);
    };
    // A skill the actor casts on itself, with the hit points it gives back when it heals.
    auto selfSkill = [&](const Unit& actor, const char* code, std::optional<std::int32_t> restored) {
        rapidjson::Value s = w.step(SKILL);
        s.AddMember("pointTarget", w.text(actor.f.id), w.a());
        rapidjson::Value skill(rapidjson::kObjectType);
        skill.AddMember("skillCode", w.text(code), w.a());
        rapidjson::Value targets(rapidjson::kArrayType);
        rapidjson::Value t(rapidjson::kObjectType);
        t.AddMember("skillTarget", w.text(actor.f.id), w.a());
        // Without a restored amount both number fields are left out, as for the shield, instead of
        // being written as 0.
        if (restored) {
            t.AddMember("skillDamageNumber", 0, w.a());
            t.AddMember("restoreNumber", *restored, w.a());
        }
        targets.PushBack(t, w.a());
        skill.AddMember("targets", targets, w.a());
        s.AddMember("skillInfo", skill, w.a());
        return s;
    };
    auto heal = [&](Unit& actor) {
        // Gives back a quarter of the maximum but never more than is missing: with 400 at most,
        // 100 becomes 200, while 350 would become 400.
        const std::int32_t amount = std::min(actor.f.maxHp - actor.hp, std::max(1, actor.f.maxHp / 4));
        actor.hp += amount;
        rapidjson::Value s = selfSkill(actor, kHealSkill, amount);
        // The cost is written for the left side only, which holds because heal is called from the
        // left side's turn alone.
        s.AddMember("energyRemoveL", 2, w.a());
        w.push(std::move(s));
    };
    // A buff put on (a positive id) or taken off (its negative).
    auto changeBuff = [&](const Unit& u, std::int32_t change) {
        rapidjson::Value s = w.step(BUFF);
        s.AddMember("pointTarget", w.text(u.f.id), w.a());
        rapidjson::Value changes(rapidjson::kArrayType);
        changes.PushBack(change, w.a());
        s.AddMember("changeBuffs", changes, w.a());
        w.push(std::move(s));
    };
    // The shield's skill on the leader itself, then the buff its point names.
    auto shield = [&](const Unit& actor) {
        w.push(selfSkill(actor, kShieldSkill, std::nullopt));
        changeBuff(actor, SHIELD_BUFF);
    };

    {
        rapidjson::Value s = w.step(WAVE_COUNT);
        s.AddMember("waveCount", 1, w.a());
        w.push(std::move(s));
    }
    std::int32_t round = 1;
    // The next wave is brought in at the start of a round, not when the last monster falls. If
    // maxRounds runs out in between, the wave never appears and the battle is not won.
    for (; round <= setup.maxRounds && alive(left); ++round) {
        if (!alive(right)) {
            // Nothing is left to fight, so the loop stops before this round is announced.
            if (wave + 1 >= setup.waves.size())
                break;
            ++wave;
            rapidjson::Value banner = w.step(WAVE_COUNT);
            banner.AddMember("waveCount", static_cast<std::int32_t>(wave + 1), w.a());
            w.push(std::move(banner));
            // Newcomers are appended behind the fallen of earlier waves, which stay in the vector
            // with no hit points and are skipped everywhere. An empty wave adds nobody and still
            // uses up a round.
            for (const auto& f : setup.waves[wave]) {
                Unit u{f, f.maxHp, false};
                rapidjson::Value s = w.step(MEMBER);
                s.AddMember("addOrRemoveToLeft", false, w.a());
                s.AddMember("movableAddOrRemove", true, w.a());
                s.AddMember("addMember", w.member(u), w.a());
                w.push(std::move(s));
                right.push_back(std::move(u));
            }
        }
        rapidjson::Value counter = w.step(ROUND_COUNT);
        counter.AddMember("roundCount", round, w.a());
        w.push(std::move(counter));
        // The shield is a step for the playback only: strike does not look at buffs, so it lowers
        // no damage.
        if (!left.empty() && left.front().hp > 0) {
            if (setup.leaderShield && round == 1)
                shield(left.front());
            else if (!setup.leaderShield && round == 2)
                changeBuff(left.front(), SHIELD_BUFF);
        }
        // Everyone standing acts once, the left side first, in seat order.
        for (std::size_t i = 0; i < left.size() && alive(right); ++i) {
            Unit& actor = left[i];
            if (actor.hp <= 0)
                continue;
            // Only a unit of role type 0 heals, below a third of its maximum: with 400, at 133 but
            // not at 134. The odd count forces a strike between two heals, because the heal itself
            // makes the count even.
            if (actor.f.roleType == 0 && actor.hp * 3 < actor.f.maxHp && actor.strikes % 2 == 1) {
                heal(actor);
                ++actor.strikes;
                continue;
            }
            // The loop condition has just found a standing opponent, so firstAlive cannot return
            // null here.
            strike(actor, *firstAlive(right));
        }
        for (std::size_t i = 0; i < right.size() && alive(left); ++i) {
            Unit& actor = right[i];
            if (actor.hp <= 0)
                continue;
            strike(actor, *firstAlive(left));
        }
        // The last monster of a wave burns each round once it is hurt.
        if (alive(right)) {
            // Earlier waves lie further forward, so the back of the vector belongs to the newest
            // wave that had monsters.
            Unit& last = right.back();
            if (last.hp > 0 && last.hp < last.f.maxHp) {
                // Shows the buff icon step while the monster has struck exactly once. The burn
                // damage below depends on hit points alone, not on this step.
                if (last.strikes == 1)
                    changeBuff(last, BURN_BUFF);
                // A twentieth of the maximum, at least 1 and at most what is left: 200 burns 10 a
                // round, or 6 if only 6 remain. The burn can kill and so end the wave.
                const std::int32_t burn = std::min(last.hp, std::max(1, last.f.maxHp / 20));
                last.hp -= burn;
                rapidjson::Value s = w.step(IMMEDIATE_NUMBER);
                s.AddMember("immTarget", w.text(last.f.id), w.a());
                s.AddMember("immDamageNumber", burn, w.a());
                w.push(std::move(s));
                if (last.hp <= 0)
                    die(last);
            }
        }
        rapidjson::Value energy = w.step(ENERGY);
        energy.AddMember("energyAddL", 1, w.a());
        energy.AddMember("energyAddR", 1, w.a());
        w.push(std::move(energy));
    }
    if (!left.empty() && left.front().hp > 0 && left.front().strikes > 0) {
        // The shield's buff fades at the end.
        changeBuff(left.front(), -SHIELD_BUFF);
    }
    // All three parts are needed: clearing the first of two waves in the last round leaves wave at
    // 0, and 0 + 1 < 2 means no win.
    const bool win = alive(left) && !alive(right) && wave + 1 >= setup.waves.size();
    std::int32_t monsters = 0;
    for (const auto& group : setup.waves)
        monsters += static_cast<std::int32_t>(group.size());
    doc.AddMember("battleWin", win, w.a());
    // Pay follows the monsters of all waves: waves of three and two give 50 experience and 125
    // gold. A loss still pays 2 experience.
    doc.AddMember("exp", win ? 10 * monsters : 2, w.a());
    doc.AddMember("gold", win ? 25 * monsters : 0, w.a());
    // The object is written even after a loss, then empty, while "awardHpItems" further down is
    // left out altogether when there are none.
    rapidjson::Value awards(rapidjson::kObjectType);
    if (win) {
        for (const auto& [code, count] : setup.awardItems)
            awards.AddMember(w.text(code), rapidjson::Value(count), w.a());
    }
    doc.AddMember("awardItems", awards, w.a());
    if (!setup.awardHpItems.empty()) {
        rapidjson::Value hpItems(rapidjson::kObjectType);
        for (const auto& [per, code] : setup.awardHpItems)
            hpItems.AddMember(w.text(per), w.text(code), w.a());
        doc.AddMember("awardHpItems", hpItems, w.a());
    }
    // Moves the collected steps into the document and leaves the Writer's array null, so nothing
    // can be pushed after this.
    doc.AddMember("battleInfo", w.steps(), w.a());
    return doc;
}

// Rows that are no objects, lack a text code or have no positive hp are skipped, so the result can
// be shorter than the table. Id, seat and row are not set here.
std::vector<BattleFighter> monstersOf(const rapidjson::Value& table)
{
    std::vector<BattleFighter> out;
    if (!table.IsArray())
        return out;
    auto intOf = [](const rapidjson::Value& row, const char* key, std::int32_t def) {
        auto it = row.FindMember(key);
        // A number stored as text or as a fraction counts as absent and gives the default.
        return it != row.MemberEnd() && it->value.IsInt() ? it->value.GetInt() : def;
    };
    for (const auto& row : table.GetArray()) {
        if (!row.IsObject())
            continue;
        auto code = row.FindMember("monsterCode");
        if (code == row.MemberEnd() || !code->value.IsString() || code->value.GetStringLength() == 0)
            continue;
        BattleFighter f;
        f.roleType = 2;
        f.roleId = code->value.GetString();
        auto name = row.FindMember("name");
        f.name = name != row.MemberEnd() && name->value.IsString() ? name->value.GetString() : f.roleId;
        f.level = intOf(row, "level", 1);
        f.maxHp = intOf(row, "hp", 0);
        f.attack = intOf(row, "attack", 10);
        auto scale = row.FindMember("monsterScale");
        f.scale = scale != row.MemberEnd() && scale->value.IsNumber() ? scale->value.GetDouble() : 0;
        if (f.maxHp > 0)
            out.push_back(std::move(f));
    }
    return out;
}

} // namespace kv::world

/*
 * Plays out a whole battle in memory and writes it down as a list of steps for the client to show.
 * resolveBattle copies the setup's fighters into Units, whose hit points and strike counts change
 * from turn to turn, and appends steps as things happen, so the order of the list is the order of
 * events. The random numbers come from one Dice seeded by the setup. monstersOf turns table rows
 * into fighters for the waves, and playSteps applies a finished list of steps to hit points the
 * caller holds.
 */
#include "server/features/BattleResolver.h"

#include <algorithm>
#include <memory>

#include "net/messages/records/battleInfo.h"

namespace kv::world {

namespace {

using Step = net::messages::BattlePointType;
constexpr std::int32_t BURN_BUFF = 2;
// Skills of the demo table (config/skillConfig.inf) the client plays: a charge with two hits, a slash, a heal,
// and the shield, whose point adds the buff SHIELD_BUFF.
constexpr const char* kHeroSkill = "10013";
constexpr const char* kMonsterSkill = "10001";
constexpr const char* kHealSkill = "10007";
constexpr const char* kShieldSkill = "10011";
constexpr std::int32_t SHIELD_BUFF = 1;

// A fighter on the field: `f` stays as the setup gave it, `hp` is what is left. `strikes` counts
// heals as well as blows, and the critical hits, the weapon change and the heal are timed by it.
// `left` chooses the skill code and the side that gains energy.
struct Unit {
    BattleFighter f;
    std::int32_t hp;
    bool left;
    std::int32_t strikes = 0;
};

using net::messages::BattleMemberInfo;
using net::messages::BattlePointInfo;
using net::messages::BattlePointSkillInfo;
using net::messages::BattlePointSkillTargetInfo;
using net::messages::BattleTeamInfo;
using net::messages::PlayBattleNotify;

std::shared_ptr<BattlePointInfo> step(std::uint32_t type)
{
    auto point = std::make_shared<BattlePointInfo>();
    point->battlePointType = type;
    return point;
}

std::int32_t startHp(const BattleFighter& f) { return f.hp > 0 && f.hp < f.maxHp ? f.hp : f.maxHp; }

std::shared_ptr<BattleMemberInfo> memberOf(const Unit& u)
{
    auto m = std::make_shared<BattleMemberInfo>();
    m->id = u.f.id;
    m->name = u.f.name;
    m->roleType = static_cast<std::uint32_t>(u.f.roleType);
    m->roleId = u.f.roleId;
    m->level = static_cast<std::uint32_t>(u.f.level);
    m->sex = static_cast<std::uint32_t>(u.f.sex);
    m->maxHp = u.f.maxHp;
    m->hp = u.hp;
    m->seat = static_cast<std::uint32_t>(u.f.seat);
    m->row = static_cast<std::uint32_t>(u.f.row);
    m->weaponEquipCode = u.f.weaponEquipCode;
    m->useWeapon = u.f.useWeapon;
    return m;
}

std::shared_ptr<BattlePointSkillTargetInfo> targetOf(const std::string& id, std::int32_t damage, std::int32_t restored)
{
    auto t = std::make_shared<BattlePointSkillTargetInfo>();
    t->skillTarget = id;
    t->damageNumber = damage;
    t->healthNumber = restored;
    return t;
}

// A small linear congruential generator: the same seed, the same battle on every machine.
struct Dice {
    std::uint32_t state;
    std::uint32_t next()
    {
        state = state * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after short periods, so the lowest eight are
        // dropped before a remainder is taken.
        return state >> 8;
    }
    // Uniform in [lo, hi].
    std::int32_t between(std::int32_t lo, std::int32_t hi)
    {
        return hi <= lo ? lo : lo + static_cast<std::int32_t>(next() % static_cast<std::uint32_t>(hi - lo + 1));
    }
};

} // namespace

std::shared_ptr<PlayBattleNotify> resolveBattle(const BattleSetup& setup)
{
    auto battle = std::make_shared<PlayBattleNotify>();
    auto& steps = battle->battleInfo;
    // Seeds 0 and 1 give the same battle.
    Dice dice{setup.seed ? setup.seed : 1};

    std::vector<Unit> left;
    for (const auto& f : setup.left)
        left.push_back({f, startHp(f), true});
    std::vector<Unit> right;
    std::size_t wave = 0;
    if (!setup.waves.empty()) {
        for (const auto& f : setup.waves[0])
            right.push_back({f, startHp(f), false});
    }
    auto team = [&](const std::string& name, std::int32_t level, std::int32_t head, const std::vector<Unit>& units) {
        auto t = std::make_shared<BattleTeamInfo>();
        t->teamName = name;
        t->level = static_cast<std::uint32_t>(std::max(1, level));
        t->maxEnergy = 4;
        t->currHeadIndex = head;
        for (const Unit& u : units)
            t->teamMember.push_back(memberOf(u));
        return t;
    };
    battle->battleID = setup.battleID;
    battle->battleType = static_cast<std::uint32_t>(setup.battleType);
    // Both teams are recorded before the first blow, since memberOf reads the current hit points;
    // built after the loop they would show the state at the end. Later waves are not in rightTeam
    // and arrive through MEMBER steps.
    battle->leftTeam = team(setup.leftName, setup.leftLevel, setup.leftHead, left);
    battle->rightTeam = team(setup.rightName, setup.rightLevel, setup.rightHead, right);

    auto alive = [](const std::vector<Unit>& units) {
        return std::any_of(units.begin(), units.end(), [](const Unit& u) { return u.hp > 0; });
    };
    auto firstAlive = [](std::vector<Unit>& units) -> Unit* {
        for (Unit& u : units) {
            if (u.hp > 0)
                return &u;
        }
        return nullptr;
    };
    auto die = [&](const Unit& u) {
        auto s = step(Step::DIE);
        s->pointTarget = u.f.id;
        steps.push_back(std::move(s));
    };
    auto strike = [&](Unit& actor, Unit& target) {
        ++actor.strikes;
        const bool crit = actor.strikes % 5 == 0;
        // Attack 10 rolls 8 to 12, and a critical hit makes that 12 to 18, rounded down.
        std::int32_t damage = dice.between(actor.f.attack * 4 / 5, actor.f.attack * 6 / 5);
        if (crit)
            damage = damage * 3 / 2;
        // Capped at the target's remaining hit points, so the number shown is what was lost and hp
        // stops at 0; at least 1, so a fighter without attack still brings the battle forward.
        damage = std::max(1, std::min(damage, target.hp));
        target.hp -= damage;
        auto s = step(Step::SKILL);
        s->pointTarget = actor.f.id;
        s->skillInfo = std::make_shared<BattlePointSkillInfo>();
        s->skillInfo->skillCode = actor.left ? kHeroSkill : kMonsterSkill;
        auto t = targetOf(target.f.id, damage, 0);
        t->isCS = crit;
        s->skillInfo->targets.push_back(std::move(t));
        if (actor.left)
            s->energyAddL = 1;
        else
            s->energyAddR = 1;
        steps.push_back(std::move(s));
        if (target.hp <= 0)
            die(target);
    };
    // A skill the actor casts on itself, with the hit points it gives back when it heals.
    auto selfSkill = [&](const Unit& actor, const char* code, std::int32_t restored) {
        auto s = step(Step::SKILL);
        s->pointTarget = actor.f.id;
        s->skillInfo = std::make_shared<BattlePointSkillInfo>();
        s->skillInfo->skillCode = code;
        s->skillInfo->targets.push_back(targetOf(actor.f.id, 0, restored));
        return s;
    };
    auto heal = [&](Unit& actor) {
        // A quarter of the maximum, at least 1, but not past the maximum: at 20 of 100 it gives 25
        // and leaves 45.
        const std::int32_t amount = std::min(actor.f.maxHp - actor.hp, std::max(1, actor.f.maxHp / 4));
        actor.hp += amount;
        auto s = selfSkill(actor, kHealSkill, amount);
        s->energyRemoveL = 2;
        steps.push_back(std::move(s));
    };
    // A buff put on (a positive id) or taken off (its negative).
    auto changeBuff = [&](const Unit& u, std::int32_t change) {
        auto s = step(Step::BUFF);
        s->pointTarget = u.f.id;
        s->changeBuffs = {change};
        steps.push_back(std::move(s));
    };
    // The shield's skill on the leader itself, then the buff its point names.
    auto shield = [&](const Unit& actor) {
        steps.push_back(selfSkill(actor, kShieldSkill, 0));
        changeBuff(actor, SHIELD_BUFF);
    };
    auto waveBanner = [&](std::size_t number) {
        auto s = step(Step::WAVE_COUNT);
        s->waveCount = static_cast<std::uint32_t>(number);
        steps.push_back(std::move(s));
    };

    waveBanner(1);
    std::int32_t round = 1;
    // Ends when the rounds run out, the left side has fallen, or the last wave is beaten. A wave
    // beaten in one round is replaced at the start of the next, which is why that check stands
    // before the round counter is written.
    for (; round <= setup.maxRounds && alive(left); ++round) {
        if (!alive(right)) {
            if (wave + 1 >= setup.waves.size())
                break;
            ++wave;
            waveBanner(wave + 1);
            for (const auto& f : setup.waves[wave]) {
                // Later waves come in at full strength; their `hp` is not read, unlike the first
                // wave's.
                Unit u{f, f.maxHp, false};
                auto s = step(Step::MEMBER);
                s->addOrRemoveToLeft = false;
                s->movableAddOrRemove = true;
                s->addMember = memberOf(u);
                steps.push_back(std::move(s));
                // The fallen stay in the vector with 0 hit points and are skipped, so right.back()
                // is the last monster of the newest wave.
                right.push_back(std::move(u));
            }
        }
        auto counter = step(Step::ROUND_COUNT);
        counter->roundCount = static_cast<std::uint32_t>(round);
        steps.push_back(std::move(counter));
        // The buff is there to be shown: strike does not look at it, so the shield lowers no
        // damage.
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
            // A player below a third of its hit points heals: 33 of 100 does (99 < 100), 34 does
            // not (102). The odd count keeps it from healing twice running.
            if (actor.f.roleType == 0 && actor.hp * 3 < actor.f.maxHp && actor.strikes % 2 == 1) {
                heal(actor);
                // Counted as a turn so that the count becomes even and the next turn is a blow;
                // without this a weak player could heal turn after turn.
                ++actor.strikes;
                continue;
            }
            if (actor.f.roleType == 0 && actor.f.useWeapon.size() >= 2 && actor.strikes == 1) {
                auto change = step(Step::CHANGE_WEAPON);
                change->pointTarget = actor.f.id;
                change->changeWeaponItemCode = actor.f.useWeapon[1];
                steps.push_back(std::move(change));
            }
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
            Unit& last = right.back();
            if (last.hp > 0 && last.hp < last.f.maxHp) {
                if (last.strikes == 1)
                    changeBuff(last, BURN_BUFF);
                // A twentieth of the maximum, at least 1 and no more than is left: 10 a round for
                // a maximum of 200. The burn can kill and so decide the battle.
                const std::int32_t burn = std::min(last.hp, std::max(1, last.f.maxHp / 20));
                last.hp -= burn;
                auto s = step(Step::IMMEDIATE_NUMBER);
                s->immTarget = last.f.id;
                s->immDamageNumber = burn;
                steps.push_back(std::move(s));
                if (last.hp <= 0)
                    die(last);
            }
        }
        auto energy = step(Step::ENERGY);
        energy->energyAddL = 1;
        energy->energyAddR = 1;
        steps.push_back(std::move(energy));
    }
    if (!left.empty() && left.front().hp > 0 && left.front().strikes > 0) {
        // The shield's buff fades at the end.
        changeBuff(left.front(), -SHIELD_BUFF);
    }
    // The wave test matters when the rounds run out: with the first of three waves beaten in the
    // last round nobody stands on the right, yet 0 + 1 < 3 makes it a loss.
    const bool win = alive(left) && !alive(right) && wave + 1 >= setup.waves.size();
    std::int32_t monsters = 0;
    for (const auto& group : setup.waves)
        monsters += static_cast<std::int32_t>(group.size());
    battle->battleWin = win;
    // The monsters of all waves count, so two waves of three pay 60 experience and 150 gold; a
    // loss pays 2 and 0.
    battle->exp = win ? 10 * monsters : 2;
    battle->gold = win ? 25 * monsters : 0;
    if (win) {
        for (const auto& [code, count] : setup.awardItems)
            battle->awardItemMap.set(code, static_cast<std::uint32_t>(count));
    }
    for (const auto& [per, code] : setup.awardHpItems)
        battle->awardHpItems.set(per, code);
    return battle;
}

// Ids, seats and rows are left at their defaults. Steps name fighters by id, so the caller has to
// give distinct ids before the battle is resolved.
std::vector<BattleFighter> monstersOf(const rapidjson::Value& table)
{
    std::vector<BattleFighter> out;
    if (!table.IsArray())
        return out;
    // IsInt is false for 50.0 and for "50", so such a value falls back to the default; for hit
    // points that is 0, and the row is dropped below.
    auto intOf = [](const rapidjson::Value& row, const char* key, std::int32_t def) {
        auto it = row.FindMember(key);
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

// The map holds current and maximum hit points under the fighter's id. The maximum must not be
// negative, as std::clamp needs its lower bound not above the upper.
void playSteps(const net::messages::PlayBattleNotify& battle, HpById& hp)
{
    using net::messages::BattlePointType;
    const auto change = [&hp](const std::string& id, std::int64_t delta) {
        if (const auto it = hp.find(id); it != hp.end())
            it->second.first = std::clamp<std::int64_t>(it->second.first + delta, 0, it->second.second);
    };
    for (const auto& step : battle.battleInfo) {
        if (!step)
            continue;
        if (step->skillInfo)
            for (const auto& t : step->skillInfo->targets)
                if (t)
                    change(t->skillTarget, std::int64_t{t->healthNumber} - t->damageNumber);
        if (step->battlePointType == BattlePointType::IMMEDIATE_NUMBER)
            change(step->immTarget, std::int64_t{step->immHealthNumber} - step->immDamageNumber);
        // Takes 2^40 off, more than a 32-bit hit point value can hold, so the clamp lands on 0
        // whatever was left.
        if (step->battlePointType == BattlePointType::DIE)
            change(step->pointTarget, -(std::int64_t{1} << 40));
    }
}

} // namespace kv::world

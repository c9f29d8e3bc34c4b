/*
 * Resolves battles on the server and keeps their results in one JSON state per player, stored
 * under NAME. A fight reads that state, numbers itself from the battle count, builds both sides,
 * has resolveBattle decide the outcome, then records the war and writes the state back before
 * rewards are paid. Stage fights leave the payment to a later settleStage call, while the other
 * two entry points settle at once. The request handler works on the same state, showing kept wars
 * and spending the bonus draws that won battles earned. Each path changes its own loaded copy, so
 * every change must be made before setState.
 */
#include "server/features/BattleFeature.h"

#include <algorithm>
#include <map>
#include <optional>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "base/JSONUtil.h"
#include "net/messages/hero/BattleConfigForm.h"
#include "net/messages/hero/battle.h"
#include "net/messages/hero/battleBattleBonus.h"
#include "net/messages/login/player.h"
#include "net/messages/map/actMap.h"
#include "net/messages/records/player.h"
#include "net/messages/shop/GM.h"
#include "server/Currency.h"
#include "server/features/ArenaFeature.h"
#include "server/features/BattleResolver.h"
#include "server/features/BattleSeats.h"
#include "server/features/CampaignProgress.h"
#include "server/features/FighterFigures.h"
#include "server/features/FormationFeature.h"
#include "server/features/HeroRosterFeature.h"
#include "server/features/PlayerLevel.h"
#include "server/features/RankingFeature.h"
#include "server/features/TaskFeature.h"
#include "server/features/WeaponFeature.h"

namespace kv::world {

namespace {

using namespace net::messages;

// Used when the content folder has no monster table the world can read.
constexpr const char* kDemoMonsters = R"([
    {"monsterCode":"slime","name":"Slime","level":1,"hp":120,"attack":14},
    {"monsterCode":"wolf","name":"Wolf","level":2,"hp":160,"attack":20},
    {"monsterCode":"orc","name":"Orc","level":3,"hp":320,"attack":28,"monsterScale":1.4}])";

// The built-in table steps in both when the content table cannot be read and when it yields no
// fighters.
std::vector<BattleFighter> loadMonsters(const ContentFolder& content)
{
    rapidjson::Document table;
    if (readContentTable(content, "monsterConfig.inf", table)) {
        std::vector<BattleFighter> monsters = monstersOf(table);
        if (!monsters.empty())
            return monsters;
    }
    base::JSONUtil::parse(table, kDemoMonsters);
    return monstersOf(table);
}

// The heroes' experience rules of the content: what each level needs, how far past the player's level a hero
// may grow and each hero's own maximum level.
struct HeroGrowth {
    rapidjson::Document numbers;
    rapidjson::Document heroes;
    // An unreadable table becomes an empty object or array, so the lookups below find nothing and
    // return 0 instead of failing.
    explicit HeroGrowth(const ContentFolder& content)
    {
        if (!readContentTable(content, "numberSetting.inf", numbers))
            numbers.SetObject();
        if (!readContentTable(content, "mercenaryConfig.inf", heroes))
            heroes.SetArray();
    }
    // Experience needed to leave `level`; entry 0 of the list belongs to level 1, so level 3 reads
    // entry 2. A level outside the list or an entry that is not an integer gives 0, which ends the
    // levelling loop in growHeroes.
    std::int32_t need(std::int32_t level) const
    {
        const rapidjson::Value* list = base::JSONUtil::getObject(&numbers, {"mercenarySetting", "mercenaryLevelUpExp"});
        if (!list || !list->IsArray() || level < 1 || static_cast<rapidjson::SizeType>(level) > list->Size())
            return 0;
        const rapidjson::Value& v = (*list)[static_cast<rapidjson::SizeType>(level - 1)];
        return v.IsInt() ? v.GetInt() : 0;
    }
    std::int32_t overRoleLevel() const
    {
        return base::JSONUtil::getInt(&numbers, {"mercenarySetting", "mercenaryOverRoleLevel"}, 0);
    }
    // The first row with this id counts. An unknown hero gets 0, which pulls the cap in growHeroes
    // down to 0 or less, so that hero gains nothing.
    std::int32_t maxLevel(const std::string& id) const
    {
        if (heroes.IsArray()) {
            for (const auto& row : heroes.GetArray()) {
                if (base::JSONUtil::getStr(&row, {"id"}) == id)
                    return base::JSONUtil::getInt(&row, {"maxLevel"}, 0);
            }
        }
        return 0;
    }
};

// A won battle's experience for every hero that fought, each up to its cap; levels carry over.
void growHeroes(WorldPlayer& player, const std::vector<std::string>& fought, std::int32_t gain)
{
    if (gain <= 0 || fought.empty())
        return;
    // Built once for the whole roster, since the constructor reads two content tables.
    const HeroGrowth growth(player.content());
    const auto playerLevel = static_cast<std::int32_t>(player.player().info.level);
    std::vector<HeroRosterFeature::Hero> heroes = HeroRosterFeature::heroesOf(player);
    for (auto& hero : heroes) {
        if (std::find(fought.begin(), fought.end(), hero.id) == fought.end())
            continue;
        // The lower of two limits: with player level 10 and 5 levels allowed beyond it, a hero
        // whose own maximum is 12 stops at 12, one whose maximum is 60 stops at 15.
        const std::int32_t cap = std::min(playerLevel + growth.overRoleLevel(), growth.maxLevel(hero.id));
        // A hero already at the cap takes no experience, so none piles up for the day the cap
        // rises.
        if (hero.level >= cap)
            continue;
        hero.exp += gain;
        // One gain can cross several levels. With 50 held, 200 gained and needs of 100 and 120,
        // level 1 becomes level 3 with 30 left. A hero that reaches the cap here keeps the
        // remainder.
        for (std::int32_t need = growth.need(hero.level); need > 0 && hero.exp >= need && hero.level < cap;
             need = growth.need(hero.level)) {
            hero.exp -= need;
            ++hero.level;
        }
    }
    // The whole roster is saved and sent, including heroes that did not fight or were at their
    // cap.
    HeroRosterFeature::save(player, heroes);
    HeroRosterFeature::sendRoster(player, heroes);
}

// A missing or non-integer member reads as 0, so a fresh state needs no set-up. The state must be
// a JSON object, as rapidjson's FindMember requires.
std::int32_t intMember(const rapidjson::Value& state, const char* key)
{
    auto found = state.FindMember(key);
    return found != state.MemberEnd() && found->value.IsInt() ? found->value.GetInt() : 0;
}

void setInt(rapidjson::Document& state, const char* key, std::int32_t value)
{
    // AddMember appends without looking for the same key, so the old member has to go first or the
    // object would hold the key twice.
    state.RemoveMember(key);
    state.AddMember(rapidjson::Value(key, state.GetAllocator()), rapidjson::Value(value), state.GetAllocator());
}

// Limits just the number sent: a stored count of 300 goes out as 255 and stays 300 in the state.
void sendBonusTimes(WorldPlayer& player, std::int32_t times)
{
    BattleBonusTimesCheckNotify notify;
    notify.times = static_cast<std::uint32_t>(std::clamp(times, 0, 255));
    player.send(notify);
}

std::string toJSON(const rapidjson::Value& value)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return buffer.GetString();
}

// Puts the player alone on the left and splits the monsters into waves on the right. The count
// goes into the battle id and nowhere else, so it does not alter the fight.
BattleSetup setupFor(WorldPlayer& player, std::int32_t count, const std::vector<std::string>& wanted = {})
{
    const LocalPlayerInfo& info = player.player().info;
    BattleSetup setup;
    setup.battleID = "w" + std::to_string(count);
    setup.leftName = info.playerName;
    setup.leftLevel = static_cast<std::int32_t>(info.level);
    BattleFighter hero;
    hero.id = info.playerId;
    hero.name = info.playerName;
    hero.roleType = 0;
    // The fighter is at least level 1, while leftLevel above carries the record's level unchanged.
    hero.level = std::max(1, static_cast<std::int32_t>(info.level));
    hero.sex = static_cast<std::int32_t>(info.sex);
    FighterFigures::ofRole(player).fight(hero);
    WeaponFeature::BattleWeapons weapons = WeaponFeature::battleWeapons(player);
    hero.weaponEquipCode = std::move(weapons.weaponEquipCode);
    hero.useWeapon = std::move(weapons.useWeapon);
    setup.left.push_back(hero);
    std::vector<BattleFighter> monsters = loadMonsters(player.content());
    if (!wanted.empty()) {
        // A stage's own line-up, in its order; codes the monster table lacks stay out.
        std::vector<BattleFighter> chosen;
        for (const std::string& code : wanted) {
            const auto found = std::find_if(monsters.begin(), monsters.end(),
                                            [&code](const BattleFighter& m) { return m.roleId == code; });
            // Copied, not moved, so a line-up that names the same code twice gets two of that
            // monster.
            if (found != monsters.end())
                chosen.push_back(*found);
        }
        // When none of the wanted codes is known, the full monster table stays as the enemy side.
        if (!chosen.empty())
            monsters = std::move(chosen);
    }
    setup.rightName = monsters.empty() ? std::string() : monsters.back().name;
    // First wave: all but the last monster of the table; second wave: the last one, the boss.
    std::vector<BattleFighter> first;
    std::vector<BattleFighter> second;
    for (std::size_t i = 0; i < monsters.size(); ++i) {
        BattleFighter m = monsters[i];
        // A lone monster is not treated as a boss, so it stays in the first wave. Three monsters
        // make a wave of two and a wave of one; one monster makes a single wave.
        const bool boss = i + 1 == monsters.size() && monsters.size() > 1;
        auto& wave = boss ? second : first;
        // Numbered across both waves, not within each: m1 and m2 in the first, m3 in the second.
        // This also tells apart two copies of the same monster.
        m.id = "m" + std::to_string(i + 1);
        wave.push_back(std::move(m));
    }
    setup.waves.push_back(std::move(first));
    if (!second.empty())
        setup.waves.push_back(std::move(second));
    const BattleSeats seats = BattleSeats::of(player.content());
    BattleSeats::seat(setup.left, seats.left);
    for (auto& wave : setup.waves)
        BattleSeats::seat(wave, seats.right);
    // A 32-bit FNV-1a hash of the player id. The unsigned multiplication wraps by definition, and
    // the cast to unsigned char keeps bytes above 127 from being sign-extended, so the seed does
    // not depend on whether char is signed.
    std::uint32_t seed = 2166136261u;
    for (char c : info.playerId)
        seed = (seed ^ static_cast<unsigned char>(c)) * 16777619u;
    // The account decides the battle: the same fight again is the same battle.
    setup.seed = seed;
    return setup;
}

// The hero table's battle rows (0 front, 2 back) by hero id.
std::map<std::string, std::int32_t> heroRows(const ContentFolder& content)
{
    std::map<std::string, std::int32_t> rows;
    rapidjson::Document table;
    if (!readContentTable(content, "mercenaryConfig.inf", table) || !table.IsArray())
        return rows;
    // Values outside 0 to 2 are pulled to the nearest end, so 5 becomes 2. When an id appears
    // twice, the later row wins.
    for (const auto& row : table.GetArray())
        rows[base::JSONUtil::getStr(&row, {"id"})] = std::clamp(base::JSONUtil::getInt(&row, {"row"}), 0, 2);
    return rows;
}

// A campaign stage: the player and the heroes of the player's default formation, the leader first, against
// the demo monsters. A hero the player no longer owns stays home.
BattleSetup stageSetupFor(WorldPlayer& player, std::int32_t count, const std::vector<std::string>& monsters = {})
{
    BattleSetup setup = setupFor(player, count, monsters);
    setup.battleType = BattleFeature::FIGHT_BATTLE_TYPE;
    // Campaign battles award what their enemies drop.
    setup.awardItems = {{"potionRed", 1}, {"oreIron", 2}, {"potionBlue", 1}};
    const FormationFeature::Formations formations = FormationFeature::load(player);
    const auto kind = formations.kinds.find(formations.defaultKind);
    // Without a default formation the player fights alone, already seated by setupFor.
    if (kind == formations.kinds.end())
        return setup;
    const std::vector<HeroRosterFeature::Hero> owned = HeroRosterFeature::heroesOf(player);
    const std::map<std::string, std::int32_t> rows = heroRows(player.content());
    for (const auto& [site, type] : kind->second) {
        const auto& wanted = type; // clang 14 cannot capture a structured binding
        // Formations name heroes by type, not by id; the first owned hero of that type takes the
        // place.
        const auto hero =
            std::find_if(owned.begin(), owned.end(), [&wanted](const auto& h) { return h.type == wanted; });
        if (hero == owned.end())
            continue;
        BattleFighter fighter;
        // The player's own fighter uses the bare player id, so the hero id is appended to keep the
        // two apart.
        fighter.id = player.playerId() + "_" + hero->id;
        // The leader has role type 0 and heroes have 1. settle() picks out the heroes that fought
        // by this value and reads their ids from roleId, so the two must be set together.
        fighter.roleType = 1;
        fighter.roleId = hero->id;
        fighter.name = hero->id;
        fighter.level = std::max(1, hero->level);
        FighterFigures::ofHero(player, *hero).fight(fighter);
        const auto row = rows.find(hero->id);
        // A hero missing from the table stands in the front row.
        fighter.row = row == rows.end() ? 0 : row->second;
        setup.left.push_back(std::move(fighter));
    }
    // setupFor seated the leader alone, so the side is seated again now that the heroes and their
    // rows are in.
    BattleSeats::seat(setup.left, BattleSeats::of(player.content()).left);
    return setup;
}

// The number of battles kept so far, 0 for a fresh state. Callers add 1 for the new battle, so the
// first one is w1.
std::int32_t battlesOf(const rapidjson::Document& state)
{
    if (auto found = state.FindMember("battles"); found != state.MemberEnd() && found->value.IsInt())
        return found->value.GetInt();
    return 0;
}

// Keeps the battle as the account's last war, in the configuration form the war view shows, and counts it.
void keepWar(rapidjson::Document& state, const PlayBattleNotify& war, std::int32_t count)
{
    auto& a = state.GetAllocator();
    state.RemoveMember("battles");
    state.AddMember("battles", count, a);
    state.RemoveMember("lastWar");
    const rapidjson::Document form = net::messages::battleConfigOf(war);
    // The form owns its memory and is gone when this function returns, so it is deep-copied into
    // the state's allocator. One war is held here at a time; the next battle replaces it.
    state.AddMember("lastWar", rapidjson::Value(form, a), a);
}

// What a finished battle gives: gold and experience always, and for a win the heroes' growth and one
// bonus-card draw. The result screen shows what the player now has, so this goes after the battle.
void settle(WorldPlayer& player, const PlayBattleNotify& war)
{
    const bool won = war.battleWin;
    // Negative gains count as 0, so a battle cannot take gold or experience away here.
    const std::int32_t exp = std::max(0, war.exp);
    const std::int32_t gold = std::max(0, war.gold);
    if (won) {
        std::vector<std::string> fought;
        if (war.leftTeam) {
            // The fighters come from the war record, not from the current formation. Empty places
            // are skipped, and role type 1 leaves the leader out.
            for (const auto& member : war.leftTeam->teamMember) {
                if (member && member->roleType == 1)
                    fought.push_back(member->roleId);
            }
        }
        // Has to be read before the heroes grow, because sendChange needs the earlier power to
        // compare with.
        const std::int32_t power = CombatPower::of(player);
        // Each hero gets the full amount, not a share: 100 experience with three heroes gives 100
        // to each. This runs before the player's own gain is added, so the hero cap uses the level
        // the player had going in.
        growHeroes(player, fought, exp);
        CombatPower::sendChange(player, power);
    }
    if (gold > 0 || exp > 0) {
        player.updateRecord([gold, exp](LocalPlayerInfo& info) {
            info.gold = addCapped(info.gold, gold);
            info.exp = addCapped(info.exp, exp);
        });
        // Both calls follow the record update, and both run when either gain is above 0, so one of
        // them may be passed 0.
        sendGoldChange(player, gold);
        settleExpGain(player, exp);
    }
    // Outside the block above, so a win that pays nothing still counts for tasks.
    if (won)
        TaskFeature::count(player, TaskFeature::WINS);
}

// Counts a won battle's bonus-card draw into the state; the new count when it changed.
std::optional<std::int32_t> earnDraw(rapidjson::Document& state, const PlayBattleNotify& war)
{
    // A loss leaves the state untouched. After a win the change lives in the loaded document
    // alone; the caller must save it and send the new count.
    if (!war.battleWin)
        return std::nullopt;
    const std::int32_t times = intMember(state, "bonusTimes") + 1;
    setInt(state, "bonusTimes", times);
    return times;
}

} // namespace

std::vector<net::CommandClass> BattleFeature::requests() const
{
    // Each class listed here has its own branch in handle(); a new request needs both.
    return {net::CommandClass::of<PlayerWarViewRequest>(), net::CommandClass::of<ViewBattleBonusReq>(),
            net::CommandClass::of<GetBattleBonusReq>()};
}

std::vector<std::string> BattleFeature::bonusItems(const ContentFolder& content)
{
    std::vector<std::string> items;
    rapidjson::Document table;
    if (readContentTable(content, "itemExpendable.inf", table) && table.IsArray()) {
        for (const auto& row : table.GetArray()) {
            // Takes the first three rows that have a code, in table order, and passes over rows
            // without one.
            if (std::string code = base::JSONUtil::getStr(&row, {"code"}); !code.empty() && items.size() < 3)
                items.push_back(std::move(code));
        }
    }
    // Keeps the list from ever being empty, which the remainder in handle() relies on when it
    // picks the prize.
    if (items.empty())
        items = {"potionRed", "potionBlue", "bookFire"};
    return items;
}

void BattleFeature::enterWorld(WorldPlayer& player)
{
    rapidjson::Document state;
    player.readState(NAME, state);
    // Draws left from earlier battles are announced again on entry; a fresh state announces 0.
    sendBonusTimes(player, intMember(state, "bonusTimes"));
    CombatPower::sendCurrent(player);
}

BattleFeature::StageBattle BattleFeature::fightStage(WorldPlayer& player, const CampaignStage& stage, double loseRate)
{
    rapidjson::Document state;
    player.readState(NAME, state);
    const std::int32_t count = battlesOf(state) + 1;
    BattleSetup setup = stageSetupFor(player, count, stage.monsters);
    // A stage with no battle type of its own keeps the campaign type set by stageSetupFor, and its
    // awardHpItems are not applied.
    if (stage.battleType > 0) {
        setup.battleType = stage.battleType;
        setup.awardHpItems = stage.awardHpItems;
    }
    const std::shared_ptr<PlayBattleNotify> notify = resolveBattle(setup);
    // The battle record carries the stage's gains, which the result screen shows and settle() pays.
    const double share = notify->battleWin ? 1.0 : std::clamp(loseRate, 0.0, 1.0);
    // Replaces whatever the resolver put there. A win carries the full amount; a loss at rate 0.5
    // turns 75 into 37, as the cast drops the fraction.
    notify->exp = static_cast<std::int32_t>(stage.passExp * share);
    notify->gold = static_cast<std::int32_t>(stage.passGold * share);
    // Must come after the gains are set, or the kept war would show different numbers from the
    // battle sent below.
    keepWar(state, *notify, count);
    // earnDraw raises the count inside the state, so it has to run before setState.
    StageBattle battle{notify, stage.earnsBonusDraw ? earnDraw(state, *notify) : std::nullopt};
    player.setState(NAME, toJSON(state));
    RankingFeature::keepCombos(player, *notify);
    player.send(*notify);
    return battle;
}

void BattleFeature::settleStage(WorldPlayer& player, const StageBattle& battle)
{
    // A stage result without a war pays nothing. Nothing marks a battle as paid, so each one
    // should be settled a single time.
    if (!battle.war)
        return;
    settle(player, *battle.war);
    if (battle.draws)
        sendBonusTimes(player, *battle.draws);
}

void BattleFeature::handle(WorldPlayer& player, const net::NetCommand& request)
{
    rapidjson::Document state;
    // Nothing saved yet, or a state that does not read: a fresh start.
    player.readState(NAME, state);
    auto& a = state.GetAllocator();
    if (const auto* view = dynamic_cast<const PlayerWarViewRequest*>(&request)) {
        PlayerWarViewAnswer answer;
        answer.warId = view->warId;
        // The archive is asked first. If it has no such war, the answer shows the last war kept in
        // the state, whichever id was asked for.
        if (auto kept = WarArchive::find(player, view->warId))
            answer.warInfo = std::move(*kept);
        else if (auto war = state.FindMember("lastWar"); war != state.MemberEnd() && war->value.IsObject())
            answer.warInfo = toJSON(war->value);
        // Checked last on purpose of order: a record found here replaces the one chosen above.
        if (auto robWar = WeaponFeature::robWar(player, view->warId))
            answer.warInfo = std::move(*robWar);
        player.send(answer);
        return;
    }
    if (dynamic_cast<const ViewBattleBonusReq*>(&request)) {
        ViewBattleBonusAnw answer;
        // Numbered from the draws already spent, so after four draws the cards are b5. Viewing
        // changes nothing, and asking again before a draw gives the same number.
        answer.bonusSN = "b" + std::to_string(intMember(state, "bonusDrawn") + 1);
        answer.items = bonusItems(player.content());
        player.send(answer);
        player.log("bonus cards " + answer.bonusSN + " dealt");
        return;
    }
    if (const auto* pick = dynamic_cast<const GetBattleBonusReq*>(&request)) {
        GetBattleBonusAnw answer;
        answer.again = pick->again;
        const std::int32_t times = intMember(state, "bonusTimes");
        // No draw left: an empty prize list, which the cards show as nothing won.
        if (times >= 1) {
            const std::int32_t drawn = intMember(state, "bonusDrawn");
            answer.items = bonusItems(player.content());
            // Prizes go round the list in turn instead of by chance: with three items and four
            // draws spent, the index is 4 % 3 = 1, the second item.
            answer.itemIndex = static_cast<std::uint32_t>(drawn % static_cast<std::int32_t>(answer.items.size()));
            setInt(state, "bonusTimes", times - 1);
            setInt(state, "bonusDrawn", drawn + 1);
            auto won = state.FindMember("bonusWon");
            // The list is created at the first draw, and a member of another kind is replaced by
            // an empty array.
            if (won == state.MemberEnd() || !won->value.IsArray()) {
                state.RemoveMember("bonusWon");
                state.AddMember("bonusWon", rapidjson::Value(rapidjson::kArrayType), a);
                // Adding a member may move the object's storage, so the iterator has to be looked
                // up again.
                won = state.FindMember("bonusWon");
            }
            // The code is copied into the state's allocator because the answer owns the original
            // string. Repeated prizes are listed each time.
            won->value.PushBack(rapidjson::Value(answer.items[answer.itemIndex].c_str(), a), a);
            player.setState(NAME, toJSON(state));
        }
        player.send(answer);
        // Sent after the prize, and also when the last draw was used, so the client sees 0.
        if (times >= 1)
            sendBonusTimes(player, times - 1);
    }
}

void BattleFeature::fight(WorldPlayer& player, std::int32_t battleType, GM_CommandAnswer& answer)
{
    rapidjson::Document state;
    player.readState(NAME, state);
    const std::int32_t count = battlesOf(state) + 1;
    BattleSetup setup = stageSetupFor(player, count);
    // A negative type is taken as 0.
    setup.battleType = std::max(0, battleType);
    // The item awards set by stageSetupFor belong to the campaign type, so other types drop them.
    if (setup.battleType != FIGHT_BATTLE_TYPE)
        setup.awardItems.clear();
    // The guide's fights show a skill with a buff from the start.
    setup.leaderShield = true;
    const std::shared_ptr<PlayBattleNotify> notify = resolveBattle(setup);
    const PlayBattleNotify& war = *notify;
    keepWar(state, war, count);
    // Counted before the state is saved below, while the number itself is sent after settlement.
    const std::optional<std::int32_t> draws = earnDraw(state, war);
    player.setState(NAME, toJSON(state));
    answer.result = "ok " + war.battleID;
    // The command is answered first, then the battle goes out, then its rewards.
    player.send(answer);
    RankingFeature::keepCombos(player, war);
    if (notify)
        player.send(*notify);
    settle(player, war);
    if (draws)
        sendBonusTimes(player, *draws);
    player.log("battle " + war.battleID + (war.battleWin ? " won" : " lost"));
}

// Differs from fight() in that it awards no items, earns no bonus draw even on a win, and sends no
// command answer. The returned war is already settled, so a caller must not pay it again.
std::shared_ptr<PlayBattleNotify> BattleFeature::fightFor(WorldPlayer& player, std::int32_t battleType)
{
    rapidjson::Document state;
    player.readState(NAME, state);
    const std::int32_t count = battlesOf(state) + 1;
    BattleSetup setup = stageSetupFor(player, count);
    setup.battleType = std::max(0, battleType);
    setup.awardItems.clear();
    const std::shared_ptr<PlayBattleNotify> war = resolveBattle(setup);
    keepWar(state, *war, count);
    player.setState(NAME, toJSON(state));
    RankingFeature::keepCombos(player, *war);
    player.send(*war);
    settle(player, *war);
    return war;
}

} // namespace kv::world

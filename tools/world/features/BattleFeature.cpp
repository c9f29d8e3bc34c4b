#include "tools/world/features/BattleFeature.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "base/JSONUtil.h"
#include "net/messages/hero/battle.h"
#include "net/messages/hero/battleBattleBonus.h"
#include "net/messages/login/player.h"
#include "net/messages/records/player.h"
#include "net/messages/shop/GM.h"
#include "tools/world/features/BattleResolver.h"
#include "tools/world/features/FormationFeature.h"
#include "tools/world/features/HeroRosterFeature.h"

namespace kv::world {

namespace {

using namespace net::messages;

// Used when the content folder has no monster table the world can read.
constexpr const char* kDemoMonsters = R"([
    {"monsterCode":"slime","name":"Slime","level":1,"hp":120,"attack":14},
    {"monsterCode":"wolf","name":"Wolf","level":2,"hp":160,"attack":20},
    {"monsterCode":"orc","name":"Orc","level":3,"hp":320,"attack":28,"monsterScale":1.4}])";

std::vector<BattleFighter> loadMonsters(const std::filesystem::path& content)
{
    rapidjson::Document table;
    if (!content.empty()) {
        std::ifstream in(content / "config" / "monsterConfig.inf", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        if (in && base::JSONUtil::parse(table, text.str()).empty()) {
            std::vector<BattleFighter> monsters = monstersOf(table);
            if (!monsters.empty())
                return monsters;
        }
    }
    base::JSONUtil::parse(table, kDemoMonsters);
    return monstersOf(table);
}

bool readTable(const std::filesystem::path& content, const char* name, rapidjson::Document& table)
{
    if (content.empty())
        return false;
    std::ifstream in(content / "config" / name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return in && base::JSONUtil::parse(table, text.str()).empty();
}

// The heroes' experience rules of the content: what each level needs, how far past the player's level a hero
// may grow and each hero's own maximum level.
struct HeroGrowth {
    rapidjson::Document numbers;
    rapidjson::Document heroes;
    explicit HeroGrowth(const std::filesystem::path& content)
    {
        if (!readTable(content, "numberSetting.inf", numbers))
            numbers.SetObject();
        if (!readTable(content, "mercenaryConfig.inf", heroes))
            heroes.SetArray();
    }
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

// The heroes standing in the player's default formation, by site.
std::vector<std::pair<std::int32_t, HeroRosterFeature::Hero>> formationHeroes(WorldPlayer& player)
{
    std::vector<std::pair<std::int32_t, HeroRosterFeature::Hero>> out;
    const FormationFeature::Formations formations = FormationFeature::load(player);
    const auto kind = formations.kinds.find(formations.defaultKind);
    if (kind == formations.kinds.end())
        return out;
    const std::vector<HeroRosterFeature::Hero> heroes = HeroRosterFeature::heroesOf(player);
    for (const auto& [site, type] : kind->second) {
        for (const auto& hero : heroes) {
            if (hero.type == type) {
                out.emplace_back(site, hero);
                break;
            }
        }
    }
    return out;
}

// A won battle's experience for every hero that fought, each up to its cap; levels carry over.
void growHeroes(WorldPlayer& player, const std::vector<std::string>& fought, std::int32_t gain)
{
    if (gain <= 0 || fought.empty())
        return;
    const HeroGrowth growth(player.content());
    const auto playerLevel = static_cast<std::int32_t>(player.player().info.level);
    std::vector<HeroRosterFeature::Hero> heroes = HeroRosterFeature::heroesOf(player);
    for (auto& hero : heroes) {
        if (std::find(fought.begin(), fought.end(), hero.id) == fought.end())
            continue;
        const std::int32_t cap = std::min(playerLevel + growth.overRoleLevel(), growth.maxLevel(hero.id));
        if (hero.level >= cap)
            continue;
        hero.exp += gain;
        for (std::int32_t need = growth.need(hero.level); need > 0 && hero.exp >= need && hero.level < cap;
             need = growth.need(hero.level)) {
            hero.exp -= need;
            ++hero.level;
        }
    }
    HeroRosterFeature::save(player, heroes);
    HeroRosterFeature::sendRoster(player, heroes);
}

std::int32_t intMember(const rapidjson::Value& state, const char* key)
{
    auto found = state.FindMember(key);
    return found != state.MemberEnd() && found->value.IsInt() ? found->value.GetInt() : 0;
}

void setInt(rapidjson::Document& state, const char* key, std::int32_t value)
{
    state.RemoveMember(key);
    state.AddMember(rapidjson::Value(key, state.GetAllocator()), rapidjson::Value(value), state.GetAllocator());
}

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

BattleSetup setupFor(WorldPlayer& player, std::int32_t count)
{
    const LocalPlayerInfo& info = player.player().info;
    BattleSetup setup;
    setup.battleID = "w" + std::to_string(count);
    setup.battleType = BattleFeature::FIGHT_BATTLE_TYPE;
    setup.leftName = info.playerName;
    setup.leftLevel = static_cast<std::int32_t>(info.level);
    BattleFighter hero;
    hero.id = info.playerId;
    hero.name = info.playerName;
    hero.roleType = 0;
    hero.level = std::max(1, static_cast<std::int32_t>(info.level));
    hero.sex = static_cast<std::int32_t>(info.sex);
    hero.maxHp = 360 + 40 * hero.level;
    hero.attack = 44 + 6 * hero.level;
    hero.seat = 1;
    setup.left.push_back(hero);
    for (const auto& [site, member] : formationHeroes(player)) {
        BattleFighter fighter;
        fighter.id = member.id;
        fighter.name = member.id;
        fighter.roleType = 1;
        fighter.roleId = member.id;
        fighter.level = member.level;
        fighter.maxHp = 200 + 30 * member.level;
        fighter.attack = 24 + 4 * member.level;
        fighter.seat = site;
        setup.left.push_back(std::move(fighter));
    }
    std::vector<BattleFighter> monsters = loadMonsters(player.content());
    setup.rightName = monsters.empty() ? std::string() : monsters.back().name;
    // First wave: all but the last monster of the table; second wave: the last one, the boss.
    std::vector<BattleFighter> first;
    std::vector<BattleFighter> second;
    for (std::size_t i = 0; i < monsters.size(); ++i) {
        BattleFighter m = monsters[i];
        const bool boss = i + 1 == monsters.size() && monsters.size() > 1;
        auto& wave = boss ? second : first;
        m.id = "m" + std::to_string(i + 1);
        m.seat = static_cast<std::int32_t>(wave.size());
        wave.push_back(std::move(m));
    }
    setup.waves.push_back(std::move(first));
    if (!second.empty())
        setup.waves.push_back(std::move(second));
    std::uint32_t seed = 2166136261u;
    for (char c : info.playerId)
        seed = (seed ^ static_cast<unsigned char>(c)) * 16777619u;
    // The account decides the battle: the same fight again is the same battle.
    setup.seed = seed;
    return setup;
}

} // namespace

std::vector<net::CommandClass> BattleFeature::requests() const
{
    return {net::CommandClass::of<GM_CommandRequest>(), net::CommandClass::of<PlayerWarViewRequest>(),
            net::CommandClass::of<ViewBattleBonusReq>(), net::CommandClass::of<GetBattleBonusReq>()};
}

std::vector<std::string> BattleFeature::bonusItems(const std::filesystem::path& content)
{
    std::vector<std::string> items;
    rapidjson::Document table;
    if (readTable(content, "itemExpendable.inf", table) && table.IsArray()) {
        for (const auto& row : table.GetArray()) {
            if (std::string code = base::JSONUtil::getStr(&row, {"code"}); !code.empty() && items.size() < 3)
                items.push_back(std::move(code));
        }
    }
    if (items.empty())
        items = {"potionRed", "potionBlue", "bookFire"};
    return items;
}

void BattleFeature::enterWorld(WorldPlayer& player)
{
    rapidjson::Document state;
    if (base::JSONUtil::parse(state, player.state(NAME)).empty() && state.IsObject())
        sendBonusTimes(player, intMember(state, "bonusTimes"));
    else
        sendBonusTimes(player, 0);
}

void BattleFeature::handle(WorldPlayer& player, const net::NetCommand& request)
{
    rapidjson::Document state;
    // Nothing saved yet, or a state that does not read: a fresh start.
    if (!base::JSONUtil::parse(state, player.state(NAME)).empty() || !state.IsObject())
        state.SetObject();
    auto& a = state.GetAllocator();

    if (const auto* view = dynamic_cast<const PlayerWarViewRequest*>(&request)) {
        PlayerWarViewAnswer answer;
        answer.warId = view->warId;
        if (auto war = state.FindMember("lastWar"); war != state.MemberEnd() && war->value.IsObject())
            answer.warInfo = toJSON(war->value);
        player.send(answer);
        return;
    }
    if (dynamic_cast<const ViewBattleBonusReq*>(&request)) {
        ViewBattleBonusAnw answer;
        answer.bonusSN = "b" + std::to_string(intMember(state, "bonusDrawn") + 1);
        answer.items = bonusItems(player.content());
        player.send(answer);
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
            answer.itemIndex = static_cast<std::uint32_t>(drawn % static_cast<std::int32_t>(answer.items.size()));
            setInt(state, "bonusTimes", times - 1);
            setInt(state, "bonusDrawn", drawn + 1);
            auto won = state.FindMember("bonusWon");
            if (won == state.MemberEnd() || !won->value.IsArray()) {
                state.RemoveMember("bonusWon");
                state.AddMember("bonusWon", rapidjson::Value(rapidjson::kArrayType), a);
                won = state.FindMember("bonusWon");
            }
            won->value.PushBack(rapidjson::Value(answer.items[answer.itemIndex].c_str(), a), a);
            player.setState(NAME, toJSON(state));
        }
        player.send(answer);
        if (times >= 1)
            sendBonusTimes(player, times - 1);
        return;
    }
    const auto* gm = dynamic_cast<const GM_CommandRequest*>(&request);
    if (!gm)
        return;
    GM_CommandAnswer answer;
    std::istringstream words(gm->cmdLine);
    std::string command;
    words >> command;
    if (command != "fight") {
        answer.result = "unknown command: " + command;
        player.send(answer);
        return;
    }
    std::int32_t count = 1;
    if (auto found = state.FindMember("battles"); found != state.MemberEnd() && found->value.IsInt())
        count = found->value.GetInt() + 1;
    rapidjson::Document war = resolveBattle(setupFor(player, count));
    std::shared_ptr<PlayBattleNotify> notify = PlayBattleNotify::createFromConfig(war);
    state.RemoveMember("battles");
    state.AddMember("battles", count, a);
    state.RemoveMember("lastWar");
    state.AddMember("lastWar", rapidjson::Value(war, a), a);
    const bool won = war["battleWin"].GetBool();
    const std::int32_t bonusTimes = intMember(state, "bonusTimes") + (won ? 1 : 0);
    setInt(state, "bonusTimes", bonusTimes);
    player.setState(NAME, toJSON(state));
    answer.result = std::string("ok ") + war["battleID"].GetString();
    player.send(answer);
    if (notify)
        player.send(*notify);
    if (won) {
        // What the result screen shows is what the player now has.
        std::vector<std::string> fought;
        for (const auto& member : war["leftTeam"]["teamMember"].GetArray()) {
            if (base::JSONUtil::getInt(&member, {"roleType"}) == 1)
                fought.push_back(base::JSONUtil::getStr(&member, {"roleId"}));
        }
        growHeroes(player, fought, war["exp"].GetInt());
        const std::int32_t gold = war["gold"].GetInt();
        const std::int32_t exp = war["exp"].GetInt();
        player.updateRecord([gold, exp](LocalPlayerInfo& info) {
            info.gold += gold;
            info.exp += exp;
        });
        PlayerGoldCheckNotify goldNotify;
        goldNotify.gold = player.player().info.gold;
        goldNotify.goldChange = gold;
        player.send(goldNotify);
        PlayerExpCheckNotify expNotify;
        expNotify.exp = player.player().info.exp;
        expNotify.expChange = exp;
        player.send(expNotify);
        sendBonusTimes(player, bonusTimes);
    }
    player.log("battle " + std::string(war["battleID"].GetString()) + (war["battleWin"].GetBool() ? " won" : " lost"));
}

} // namespace kv::world

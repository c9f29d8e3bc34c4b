/*
 * Runs the "fight" command and shows the last battle again on request, both from one JSON state
 * per player. For a fight, handle() has setupFor() build the two sides, resolveBattle() work out
 * the result, and then stores that result with a running battle count before sending it. A war
 * view request only reads the stored result back. The state is an object with the members
 * "battles" and "lastWar".
 */
#include "tools/world/features/BattleFeature.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "base/JSONUtil.h"
#include "net/messages/hero/battle.h"
#include "net/messages/records/player.h"
#include "net/messages/shop/GM.h"
#include "tools/world/features/BattleResolver.h"

namespace kv::world {

namespace {

using namespace net::messages;

// Used when the content folder has no monster table the world can read.
constexpr const char* kDemoMonsters = R"([
    {"monsterCode":"slime","name":"Slime","level":1,"hp":120,"attack":14},
    {"monsterCode":"wolf","name":"Wolf","level":2,"hp":160,"attack":20},
    {"monsterCode":"orc","name":"Orc","level":3,"hp":320,"attack":28,"monsterScale":1.4}])";

// Reads the file anew on each call, and so for each fight: an edited table counts from the next
// fight on. An empty content path, a file that does not open, text that does not parse and a table
// yielding no monsters all end at the demo list.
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

std::string toJSON(const rapidjson::Value& value)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return buffer.GetString();
}

// A stage of the campaign map.
constexpr std::int32_t CAMPAIGN_STAGE = 12;

BattleSetup setupFor(const WorldPlayer& player, std::int32_t count)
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
    // Level 0 is raised to 1, which gives 400 hp and 50 attack. Level 3 gives 360 + 120 = 480 hp
    // and 44 + 18 = 62 attack.
    hero.level = std::max(1, static_cast<std::int32_t>(info.level));
    hero.sex = static_cast<std::int32_t>(info.sex);
    hero.maxHp = 360 + 40 * hero.level;
    hero.attack = 44 + 6 * hero.level;
    hero.seat = 1;
    setup.left.push_back(hero);
    std::vector<BattleFighter> monsters = loadMonsters(player.content());
    setup.rightName = monsters.empty() ? std::string() : monsters.back().name;
    // First wave: all but the last monster of the table; second wave: the last one, the boss.
    std::vector<BattleFighter> first;
    std::vector<BattleFighter> second;
    // Ids run on across both waves while seats restart at 0 in each. The demo table gives m1 and
    // m2 in seats 0 and 1, then m3 alone in seat 0 of the second wave. A single monster is no boss
    // and stays in the first wave, so there is no second.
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
    // An FNV-1a hash of the player id. The cast to unsigned char keeps bytes above 127 from being
    // sign-extended, which would change the seed between platforms with signed and unsigned char.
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
    return {net::CommandClass::of<GM_CommandRequest>(), net::CommandClass::of<PlayerWarViewRequest>()};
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
        // Without a stored battle warInfo is left as constructed, and the answer still goes out
        // with the requested warId.
        if (auto war = state.FindMember("lastWar"); war != state.MemberEnd() && war->value.IsObject())
            answer.warInfo = toJSON(war->value);
        player.send(answer);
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
    // A stored count of 4 makes this battle number 5, with the id "w5"; a missing or non-integer
    // count starts again at 1.
    std::int32_t count = 1;
    if (auto found = state.FindMember("battles"); found != state.MemberEnd() && found->value.IsInt())
        count = found->value.GetInt() + 1;
    // "fight 12": a battle of that type; campaign battles award what their enemies drop.
    std::int32_t type = 0;
    // A plain "fight" or a word that is no number leaves the type at 0, and a negative one is
    // raised to 0 below.
    words >> type;
    BattleSetup setup = setupFor(player, count);
    setup.battleType = std::max(0, type);
    if (setup.battleType == CAMPAIGN_STAGE)
        setup.awardItems = {{"potionRed", 1}, {"oreIron", 2}, {"potionBlue", 1}};
    rapidjson::Document war = resolveBattle(setup);
    std::shared_ptr<PlayBattleNotify> notify = PlayBattleNotify::createFromConfig(war);
    // AddMember does not look for an existing name, so without the removal each fight would add a
    // duplicate member.
    state.RemoveMember("battles");
    state.AddMember("battles", count, a);
    state.RemoveMember("lastWar");
    // A deep copy into the state's allocator: war owns its memory through its own allocator and is
    // still read below for the answer and the log.
    state.AddMember("lastWar", rapidjson::Value(war, a), a);
    player.setState(NAME, toJSON(state));
    answer.result = std::string("ok ") + war["battleID"].GetString();
    player.send(answer);
    // When no notify could be built from the result, the player gets the text answer alone; the
    // battle is stored either way.
    if (notify)
        player.send(*notify);
    player.log("battle " + std::string(war["battleID"].GetString()) + (war["battleWin"].GetBool() ? " won" : " lost"));
}

} // namespace kv::world

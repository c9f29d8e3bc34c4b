/*
 * Reads the campaign's stages from the content table, finds the first one the player has not won,
 * charges stamina for a stage and reports position, stamina and combat power to the player.
 * Nothing is cached: each call reads the table again, and the player's position is derived from
 * the list of passed codes handed in. The combat power is likewise recomputed on demand from the
 * player's level and heroes, so a caller has to note the score before a change to be able to
 * report the difference.
 */
#include "tools/world/features/CampaignProgress.h"

#include <algorithm>

#include "base/JSONUtil.h"
#include "net/messages/login/player.h"
#include "net/messages/map/actMap.h"
#include "net/messages/records/player.h"
#include "tools/world/WorldFeature.h"
#include "tools/world/features/HeroRosterFeature.h"

namespace kv::world {

namespace {

// Returns null for a missing key, a wrong type or a parent that is no object. The parent check
// comes first because rapidjson's FindMember may only be called on an object.
const rapidjson::Value* arrayAt(const rapidjson::Value& object, const char* key)
{
    if (!object.IsObject())
        return nullptr;
    auto found = object.FindMember(key);
    return found != object.MemberEnd() && found->value.IsArray() ? &found->value : nullptr;
}

// An act without a boss battle keeps type 0 and no prizes. An act without a code comes back with
// an empty one, which stages uses to drop it.
CampaignStage stageOf(const rapidjson::Value& act)
{
    CampaignStage stage;
    stage.code = base::JSONUtil::getStr(&act, {"actMapCode"});
    const rapidjson::Value* boss = base::JSONUtil::getObject(&act, {"bossBattle"});
    if (!boss || !boss->IsObject())
        return stage;
    stage.battleType = std::max(0, base::JSONUtil::getInt(boss, {"battleType"}));
    if (const rapidjson::Value* items = base::JSONUtil::getObject(boss, {"awardHpItems"}); items && items->IsObject()) {
        for (const auto& item : items->GetObject()) {
            if (item.value.IsString())
                stage.awardHpItems.emplace_back(item.name.GetString(), item.value.GetString());
        }
    }
    return stage;
}

// A null or malformed list counts as nothing passed, so a new player stands at the first stage.
bool passedHas(const rapidjson::Value* passed, const std::string& code)
{
    if (!passed || !passed->IsArray())
        return false;
    return std::any_of(passed->Begin(), passed->End(),
                       [&code](const rapidjson::Value& v) { return v.IsString() && code == v.GetString(); });
}

} // namespace

std::int32_t CampaignProgress::spCost(const std::filesystem::path& content)
{
    rapidjson::Document table;
    if (!readContentTable(content, "actMapConfig.inf", table))
        return 0;
    return std::max(0, base::JSONUtil::getInt(&table, {"spCost"}));
}

// With cost 6, a player with 10 goes to 4 and is told -6; one with 5 keeps 5 and is told a change
// of 0. A free stage sends nothing when it succeeds.
bool CampaignProgress::chargeStamina(WorldPlayer& player)
{
    const std::int32_t cost = spCost(player.content());
    const net::messages::LocalPlayerInfo& info = player.player().info;
    const bool enough = info.sp >= cost;
    if (enough && cost > 0)
        player.updateRecord([cost](net::messages::LocalPlayerInfo& record) { record.sp -= cost; });
    if (!enough || cost > 0) {
        net::messages::PlayerSpCheckNotify check;
        // Read again from the player, so the message carries the stamina after the charge.
        check.sp = static_cast<std::uint32_t>(std::max(0, player.player().info.sp));
        check.maxSP = static_cast<std::uint32_t>(std::max(0, player.player().info.maxSP));
        check.spChange = enough ? -cost : 0;
        player.send(check);
    }
    return enough;
}

// Flattens areas, level maps and acts in table order, and that order is the walking order playerAt
// depends on. A broken branch is skipped without losing the rest.
std::vector<CampaignStage> CampaignProgress::stages(const std::filesystem::path& content)
{
    std::vector<CampaignStage> out;
    rapidjson::Document table;
    if (readContentTable(content, "actMapConfig.inf", table)) {
        if (const rapidjson::Value* areas = arrayAt(table, "worldMap")) {
            for (const auto& area : areas->GetArray()) {
                const rapidjson::Value* levelMaps = arrayAt(area, "levelMapList");
                if (!levelMaps)
                    continue;
                for (const auto& levelMap : levelMaps->GetArray()) {
                    const rapidjson::Value* acts = arrayAt(levelMap, "actMapList");
                    if (!acts)
                        continue;
                    for (const auto& act : acts->GetArray()) {
                        if (CampaignStage stage = stageOf(act); !stage.code.empty())
                            out.push_back(std::move(stage));
                    }
                }
            }
        }
    }
    // Guarantees at least one stage, so callers get a valid position even without content.
    if (out.empty())
        out.push_back(CampaignStage{std::string(FIRST_STAGE), 0, {}});
    return out;
}

CampaignStage CampaignProgress::stage(const std::vector<CampaignStage>& stages, const std::string& code)
{
    const auto found =
        std::find_if(stages.begin(), stages.end(), [&code](const CampaignStage& s) { return s.code == code; });
    return found != stages.end() ? *found : CampaignStage{code, 0, {}};
}

// Looks for the first gap, not the furthest win: with the first and third of three stages passed
// the result is 1. An empty list gives 0, which must not be used as an index.
std::size_t CampaignProgress::playerAt(const std::vector<CampaignStage>& stages, const rapidjson::Value* passed)
{
    for (std::size_t i = 0; i < stages.size(); ++i) {
        if (!passedHas(passed, stages[i].code))
            return i;
    }
    return stages.empty() ? 0 : stages.size() - 1;
}

void CampaignProgress::sendInfo(WorldPlayer& player, const rapidjson::Value* passed)
{
    const std::vector<CampaignStage> all = stages(player.content());
    const std::size_t at = playerAt(all, passed);
    net::messages::ActMapInfoCheckNotify notify;
    // The index is capped at 255 while the code is not: at position 300 the message says 255
    // together with the code of stage 300.
    notify.openActMapIndex = static_cast<std::uint32_t>(std::min<std::size_t>(at, 255));
    notify.playerAtActMapCode = all.empty() ? std::string() : all[at].code;
    player.send(notify);
}

void CampaignProgress::sendPassCheck(WorldPlayer& player, const rapidjson::Value* passed)
{
    const std::vector<CampaignStage> all = stages(player.content());
    net::messages::ActMapPassCheckNotify notify;
    notify.playerAtActMapCode = all.empty() ? std::string() : all[playerAt(all, passed)].code;
    player.send(notify);
}

// A hero of level 5 with 30 experience adds 530. The sum is kept in 64 bits and capped at half the
// 32-bit range before it is narrowed.
std::int32_t CombatPower::heroScore(WorldPlayer& player)
{
    std::int64_t score = 0;
    for (const auto& hero : HeroRosterFeature::heroesOf(player))
        score += static_cast<std::int64_t>(PER_HERO_LEVEL) * std::max(1, hero.level) + std::max(0, hero.exp);
    return static_cast<std::int32_t>(std::min<std::int64_t>(score, INT32_MAX / 2));
}

// A level 3 player with a hero score of 530 has 3 * 200 + 530 = 1130. The template arguments keep
// the arithmetic in 64 bits until the cap.
std::int32_t CombatPower::of(WorldPlayer& player)
{
    const auto level = static_cast<std::int64_t>(player.player().info.level);
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(PER_PLAYER_LEVEL * std::max<std::int64_t>(1, level) + heroScore(player), INT32_MAX));
}

// Take `before` from CombatPower::of ahead of the change: 1130 before and 1230 now sends a change
// of 100. A falling score gives a negative change.
void CombatPower::sendChange(WorldPlayer& player, std::int32_t before)
{
    const std::int32_t now = of(player);
    if (now == before)
        return;
    net::messages::PlayerScoreChangeNotify notify;
    notify.totalScore = now;
    notify.changeScore = now - before;
    notify.mercenaryScore = heroScore(player);
    player.send(notify);
}

void CombatPower::sendCurrent(WorldPlayer& player)
{
    net::messages::PlayerScoreChangeNotify notify;
    notify.totalScore = of(player);
    notify.mercenaryScore = heroScore(player);
    player.send(notify);
}

} // namespace kv::world

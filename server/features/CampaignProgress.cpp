/*
 * Turns the content's campaign table into a flat list of stages in walking order, and computes the
 * player's combat power. The stage list is built anew on each call to stages(), and the lookups
 * work on the list handed to them, so an index is meaningful only for lists built from the same
 * table. Missing or malformed table parts fall back to defaults instead of failing. Charging
 * stamina changes the player's record first and then reports the result. The power score is
 * derived from level and heroes on demand, so a caller that wants to announce a change must take
 * the score before making it.
 */
#include "server/features/CampaignProgress.h"

#include <algorithm>

#include "base/JSONUtil.h"
#include "net/messages/login/player.h"
#include "net/messages/map/actMap.h"
#include "net/messages/records/player.h"
#include "server/WorldFeature.h"
#include "server/features/HeroRosterFeature.h"

namespace kv::world {

namespace {

// Null covers a non-object, an absent key and a value that is no array, so callers treat all three
// as an empty list. The object check comes first because FindMember may only be called on an
// object.
const rapidjson::Value* arrayAt(const rapidjson::Value& object, const char* key)
{
    if (!object.IsObject())
        return nullptr;
    auto found = object.FindMember(key);
    return found != object.MemberEnd() && found->value.IsArray() ? &found->value : nullptr;
}

// Fills what the act's own row tells; the indexes, level map code, level gate and last-act mark
// depend on the surrounding rows and are set by stages().
CampaignStage stageOf(const rapidjson::Value& act)
{
    CampaignStage stage;
    stage.code = base::JSONUtil::getStr(&act, {"actMapCode"});
    stage.actType = base::JSONUtil::getInt(&act, {"actType"});
    stage.bonusAtOnce = base::JSONUtil::getBoolean(&act, {"bonusAtOnce"});
    // A negative gain in the table counts as 0, so passing an act can't take experience or gold
    // away.
    stage.passExp = std::max(0, base::JSONUtil::getInt(&act, {"passExp"}));
    stage.passGold = std::max(0, base::JSONUtil::getInt(&act, {"passGold"}));
    if (const rapidjson::Value* monsters = arrayAt(act, "monsters")) {
        for (const auto& code : monsters->GetArray()) {
            if (code.IsString())
                stage.monsters.emplace_back(code.GetString());
        }
    }
    const rapidjson::Value* boss = base::JSONUtil::getObject(&act, {"bossBattle"});
    // Without a boss battle the stage keeps battleType 0, an ordinary battle, and no HP prizes.
    if (!boss || !boss->IsObject())
        return stage;
    stage.battleType = std::max(0, base::JSONUtil::getInt(boss, {"battleType"}));
    if (const rapidjson::Value* items = base::JSONUtil::getObject(boss, {"awardHpItems"}); items && items->IsObject()) {
        // The member names are the HP percentages and the values the item codes; pairs whose value
        // is no string are dropped.
        for (const auto& item : items->GetObject()) {
            if (item.value.IsString())
                stage.awardHpItems.emplace_back(item.name.GetString(), item.value.GetString());
        }
    }
    return stage;
}

} // namespace

std::int32_t CampaignProgress::spCost(const ContentFolder& content)
{
    const rapidjson::Document* table = contentTable(content, "actMapConfig.inf");
    if (!table)
        return 0;
    return std::max(0, base::JSONUtil::getInt(table, {"spCost"}));
}

bool CampaignProgress::chargeStamina(WorldPlayer& player)
{
    const std::int32_t cost = spCost(player.content());
    const net::messages::LocalPlayerInfo& info = player.player().info;
    const bool enough = info.sp >= cost;
    // A cost of 0 leaves the record untouched, and the bar is then told nothing either.
    if (enough && cost > 0)
        player.updateRecord([cost](net::messages::LocalPlayerInfo& record) { record.sp -= cost; });
    if (!enough || cost > 0) {
        // The stamina is read again after the charge, so the bar shows what is left. With a cost
        // of 5, a player holding 12 is told 7 with a change of -5; one holding 3 is told 3 with a
        // change of 0 and the call returns false.
        net::messages::PlayerSpCheckNotify check;
        check.sp = static_cast<std::uint32_t>(std::max(0, player.player().info.sp));
        check.maxSP = static_cast<std::uint32_t>(std::max(0, player.player().info.maxSP));
        check.spChange = enough ? -cost : 0;
        player.send(check);
    }
    return enough;
}

// Walks areas, level maps and acts in file order, which makes a stage's place in the result its
// walking-order index.
std::vector<CampaignStage> CampaignProgress::stages(const ContentFolder& content)
{
    std::vector<CampaignStage> out;
    rapidjson::Document table;
    if (readContentTable(content, "actMapConfig.inf", table)) {
        if (const rapidjson::Value* areas = arrayAt(table, "worldMap")) {
            std::uint32_t a = 0;
            for (const auto& area : areas->GetArray()) {
                const rapidjson::Value* levelMaps = arrayAt(area, "levelMapList");
                std::uint32_t l = 0;
                // A level map list that is missing gives no rounds, yet the area still takes its
                // index; the act loop below works alike.
                for (rapidjson::SizeType i = 0; levelMaps && i < levelMaps->Size(); ++i) {
                    const rapidjson::Value& levelMap = (*levelMaps)[i];
                    const rapidjson::Value* acts = arrayAt(levelMap, "actMapList");
                    std::uint32_t c = 0;
                    for (rapidjson::SizeType j = 0; acts && j < acts->Size(); ++j) {
                        const rapidjson::Value& act = (*acts)[j];
                        CampaignStage stage = stageOf(act);
                        stage.areaIndex = a;
                        stage.levelMapIndex = l;
                        // The count goes up here, before the comparison with the list's size
                        // below: for the last of 3 acts actIndex becomes 2 and c becomes 3, which
                        // marks it as the last.
                        stage.actIndex = c++;
                        stage.levelMapCode = base::JSONUtil::getStr(&levelMap, {"levelMapCode"});
                        stage.playerLevel = base::JSONUtil::getInt(&levelMap, {"playerLevel"});
                        stage.lastOfLevelMap = c == acts->Size();
                        // An act without a code is left out but has already used its index, so the
                        // indexes keep matching the table's rows: a nameless second act leaves 0
                        // and 2.
                        if (!stage.code.empty())
                            out.push_back(std::move(stage));
                    }
                    ++l;
                }
                ++a;
            }
        }
    }
    // The result is never empty, so callers may rely on a first stage.
    if (out.empty()) {
        CampaignStage first;
        first.code = std::string(FIRST_STAGE);
        first.lastOfLevelMap = true;
        out.push_back(std::move(first));
    }
    return out;
}

CampaignStage CampaignProgress::stage(const std::vector<CampaignStage>& stages, const std::string& code)
{
    const std::int32_t at = indexOf(stages, code);
    if (at >= 0)
        return stages[static_cast<std::size_t>(at)];
    // The stand-alone stage keeps the struct's defaults: no gains, no level gate and not the last
    // of a level map.
    CampaignStage unknown;
    unknown.code = code;
    return unknown;
}

std::int32_t CampaignProgress::indexOf(const std::vector<CampaignStage>& stages, std::string_view code)
{
    // With a code listed twice the first one wins.
    const auto found =
        std::find_if(stages.begin(), stages.end(), [&code](const CampaignStage& s) { return s.code == code; });
    return found == stages.end() ? -1 : static_cast<std::int32_t>(found - stages.begin());
}

double CampaignProgress::loseRate(const ContentFolder& content)
{
    const rapidjson::Document* table = contentTable(content, "actMapConfig.inf");
    if (!table)
        return 0;
    // Limited to 0 to 1, so a loss pays neither a negative amount nor more than a win.
    return std::clamp(base::JSONUtil::getNumber(table, {"loseBattleExpRate"}), 0.0, 1.0);
}

std::int32_t CombatPower::heroScore(WorldPlayer& player)
{
    std::int64_t score = 0;
    for (const auto& hero : HeroRosterFeature::heroesOf(player))
        score += static_cast<std::int64_t>(PER_HERO_LEVEL) * std::max(1, hero.level) + std::max(0, hero.exp);
    // Summed in 64 bits and capped at half the 32-bit range before narrowing, so a large roster
    // can't wrap to a negative score.
    return static_cast<std::int32_t>(std::min<std::int64_t>(score, INT32_MAX / 2));
}

std::int32_t CombatPower::of(WorldPlayer& player)
{
    const auto level = static_cast<std::int64_t>(player.player().info.level);
    // Player level 5 with a hero score of 440 gives 200 * 5 + 440 = 1440. The sum is again made in
    // 64 bits and capped.
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(PER_PLAYER_LEVEL * std::max<std::int64_t>(1, level) + heroScore(player), INT32_MAX));
}

// `before` must come from of() ahead of the change to level or heroes. The difference is signed:
// from 1440 to 1540 it sends 100, and a drop sends a negative number.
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

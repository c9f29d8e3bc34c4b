/*
 * Serves four hero requests (level-up, skill level-up, score preview and rank-up) and holds the
 * helpers that store skills, open new ones and fill in attributes. The three requests that change
 * a hero share one pattern: load a copy of the records, find the owned hero, and run a chain of
 * refusal tests whose last one takes the payment. Then they change the copy, save it and send it.
 * A refusal sends the unchanged record instead. Skills are a map from code to level inside the
 * hero, so a raised skill is saved with its record.
 */
#include "server/features/HeroGrowthFeature.h"

#include <algorithm>

#include "base/JSONUtil.h"
#include "net/messages/bag/items.h"
#include "net/messages/hero/mercenary.h"
#include "net/messages/login/player.h"
#include "net/messages/records/mercenary.h"
#include "server/features/BagFeature.h"
#include "server/features/EquipFeature.h"

namespace kv::world {

namespace {

using Hero = HeroRosterFeature::Hero;
using base::JSONUtil;

// Null when `rows` is not an array or has no such id. The pointer leads into `rows` and is valid
// only as long as that table is.
const rapidjson::Value* rowOf(const rapidjson::Value& rows, const std::string& id)
{
    if (!rows.IsArray())
        return nullptr;
    for (const auto& row : rows.GetArray())
        if (JSONUtil::getStr(&row, {"id"}) == id)
            return &row;
    return nullptr;
}

// An entry of a number-settings list; 0 past its end.
std::int32_t listEntry(const rapidjson::Value* list, std::int64_t index)
{
    // The index is checked in 64 bits and narrowed only once it is known to be in range, so a
    // negative or huge index gives 0 instead of wrapping round to some entry.
    if (!list || !list->IsArray() || index < 0 || index >= static_cast<std::int64_t>(list->Size()))
        return 0;
    const auto& value = (*list)[static_cast<rapidjson::SizeType>(index)];
    // A negative entry counts as 0, because charge would turn a negative price into a gain of
    // gold. An entry not stored as an integer is 0 as well.
    return value.IsInt() ? std::max(0, value.GetInt()) : 0;
}

// The gold of a gold library at a level; the library's last entry beyond its end.
std::int32_t libraryGold(const rapidjson::Value& settings, const std::string& lib, std::int32_t level)
{
    const auto* list = JSONUtil::getObject(&settings, {"goldLibs", lib});
    if (!list || !list->IsArray() || list->Empty())
        return 0;
    // In a library of four entries, level 2 reads entry 2, while level 3 and each level above it
    // read entry 3.
    return listEntry(list, std::min<std::int64_t>(level, list->Size() - 1));
}

// The player level a skill's levels count from (entry 0 of its levels); 0 for an unknown skill.
std::int32_t skillBaseLevel(const rapidjson::Value& skills, const std::string& code)
{
    if (!skills.IsArray())
        return 0;
    for (const auto& row : skills.GetArray())
        if (JSONUtil::getStr(&row, {"skillCode"}) == code)
            return JSONUtil::getInt(&row, {"levelInfo", 0, "playerLevel"});
    return 0;
}

// A record with no stars is known but not owned, and is not found here. The pointer leads into
// `heroes`, so the vector must not be resized while it is in use.
Hero* ownedHero(std::vector<Hero>& heroes, const std::string& id)
{
    const auto it =
        std::find_if(heroes.begin(), heroes.end(), [&id](const Hero& h) { return h.id == id && h.starNum > 0; });
    return it == heroes.end() ? nullptr : &*it;
}

// Takes `price` from the player's gold; false (and nothing taken) when the player has less.
bool charge(WorldPlayer& player, std::int32_t price)
{
    if (player.player().info.gold < price)
        return false;
    addGold(player, -price);
    return true;
}

} // namespace

std::vector<net::CommandClass> HeroGrowthFeature::requests() const
{
    return {net::CommandClass::of<net::messages::MercenaryUpgradeReq>(),
            net::CommandClass::of<net::messages::PlayerLearnMercenarySkillRequest>(),
            net::CommandClass::of<net::messages::MercenaryFitScoreRequest>(),
            net::CommandClass::of<net::messages::MercenaryUpgradeRankReq>()};
}

void HeroGrowthFeature::handle(WorldPlayer& player, const net::NetCommand& request)
{
    using namespace net::messages;
    if (const auto* up = dynamic_cast<const MercenaryUpgradeReq*>(&request))
        levelUp(player, up->mercenaryId);
    else if (const auto* learn = dynamic_cast<const PlayerLearnMercenarySkillRequest*>(&request))
        learnSkill(player, learn->mercenaryId, learn->skillCode);
    else if (const auto* score = dynamic_cast<const MercenaryFitScoreRequest*>(&request))
        nextScore(player, score->mercenaryId);
    else if (const auto* rank = dynamic_cast<const MercenaryUpgradeRankReq*>(&request))
        rankUp(player, rank->mercenaryId);
}

void HeroGrowthFeature::levelUp(WorldPlayer& player, const std::string& mercenaryId)
{
    std::vector<Hero> heroes = HeroRosterFeature::recordsOf(player);
    Hero* hero = ownedHero(heroes, mercenaryId);
    const rapidjson::Value& rows = contentValue(player.content(), "mercenaryConfig.inf");
    const rapidjson::Value& settings = contentValue(player.content(), "numberSetting.inf");
    const rapidjson::Value* row = hero ? rowOf(rows, hero->id) : nullptr;
    std::string refusal;
    std::int32_t price = 0;
    if (!row) {
        refusal = "no owned hero";
    } else {
        // The price goes by the current level: rising from 9 to 10 costs entry 9. It is kept
        // outside the chain because the success log prints it too.
        price = libraryGold(settings, JSONUtil::getStr(row, {"goldLib"}), hero->level);
        // Both limits stop at equality: with a player at level 10, a hero at 9 may rise to 10 and
        // a hero at 10 is refused. charge stands last because it takes the gold as it tests; a
        // check after it could refuse a hero already paid for.
        if (hero->level >= JSONUtil::getInt(row, {"maxLevel"}))
            refusal = "at the top level";
        else if (hero->level >= static_cast<std::int32_t>(player.player().info.level))
            refusal = "not below the player's level";
        else if (!charge(player, price))
            refusal = "not enough gold";
    }
    if (!refusal.empty()) {
        player.log("level-up of " + mercenaryId + " refused: " + refusal);
        HeroRosterFeature::sendRoster(player, hero ? std::vector<Hero>{*hero} : std::vector<Hero>{});
        return;
    }
    ++hero->level;
    // Experience gathered towards the old level is dropped, not carried over.
    hero->exp = 0;
    HeroRosterFeature::save(player, {*hero});
    player.log("hero " + hero->id + " now at level " + std::to_string(hero->level) + " for " + std::to_string(price) +
               " gold");
    HeroRosterFeature::sendRoster(player, {*hero});
}

void HeroGrowthFeature::learnSkill(WorldPlayer& player, const std::string& mercenaryId, const std::string& skillCode)
{
    std::vector<Hero> heroes = HeroRosterFeature::recordsOf(player);
    Hero* hero = ownedHero(heroes, mercenaryId);
    // Without a hero the iterator is only a placeholder, and the `!hero` test below keeps it from
    // being compared with anything. Otherwise it points into hero->skills, so raising it further
    // down changes the record that is saved.
    const auto learned = hero ? hero->skills.find(skillCode) : std::map<std::string, std::int32_t>::iterator{};
    std::string refusal;
    if (!hero || learned == hero->skills.end()) {
        refusal = "no such learned skill";
    } else {
        const rapidjson::Value& skills = contentValue(player.content(), "skillConfig.inf");
        const rapidjson::Value& settings = contentValue(player.content(), "numberSetting.inf");
        const std::int32_t base = skillBaseLevel(skills, skillCode);
        // The hero level the skill's current level stands for; the next level needs a hero above it.
        const std::int64_t needs = base > 0 ? std::int64_t{learned->second} + base - 1 : 0;
        // With a base of 10 and the skill at level 5, `needs` is 14: the hero must be at level 15
        // or above and the price is entry 13 of skillUpGoldCost. Past the end of that list the
        // price is 0. The ceiling of 255 is the one readSkills clamps to, so a level reached here
        // survives a reload.
        if (base <= 0)
            refusal = "the skill has no levels";
        else if (learned->second >= 255)
            refusal = "at the top skill level";
        else if (needs >= hero->level)
            refusal = "hero level too low";
        else if (!charge(player, listEntry(JSONUtil::getObject(&settings, {"skillUpGoldCost"}), needs - 1)))
            refusal = "not enough gold";
    }
    if (!refusal.empty()) {
        player.log("skill " + skillCode + " of " + mercenaryId + " refused: " + refusal);
        HeroRosterFeature::sendRoster(player, hero ? std::vector<Hero>{*hero} : std::vector<Hero>{});
        return;
    }
    ++learned->second;
    HeroRosterFeature::save(player, {*hero});
    player.log("skill " + skillCode + " of " + hero->id + " now at level " + std::to_string(learned->second));
    HeroRosterFeature::sendRoster(player, {*hero});
}

void HeroGrowthFeature::nextScore(WorldPlayer& player, const std::string& mercenaryId)
{
    std::vector<Hero> heroes = HeroRosterFeature::recordsOf(player);
    const Hero* hero = ownedHero(heroes, mercenaryId);
    net::messages::MercenaryFitScoreAnswer answer;
    // Nothing is charged or saved for a preview. Without an owned hero the answer is still sent,
    // with its score left at the default.
    if (hero) {
        const rapidjson::Value& rows = contentValue(player.content(), "mercenaryConfig.inf");
        Hero next = *hero;
        // Only whether rankUpId is filled matters, not whether its row exists: a score of 1000
        // becomes 1250 with it and stays 1000 without. rankUp below finds its target in
        // nextMercanaryId instead.
        const std::string nextId = JSONUtil::getStr(rowOf(rows, hero->id), {"rankUpId"});
        // The next version keeps level and stars and counts one more star's worth.
        answer.score = HeroRosterFeature::scoreOf(next) + (nextId.empty() ? 0 : 250);
    }
    player.send(answer);
}

// Moves a hero at the top level of its version to the version in nextMercanaryId. Only the id and
// the rank change, so level, growth, stars and skills carry over.
void HeroGrowthFeature::rankUp(WorldPlayer& player, const std::string& mercenaryId)
{
    std::vector<Hero> heroes = HeroRosterFeature::recordsOf(player);
    Hero* hero = ownedHero(heroes, mercenaryId);
    const rapidjson::Value& rows = contentValue(player.content(), "mercenaryConfig.inf");
    const rapidjson::Value* row = hero ? rowOf(rows, hero->id) : nullptr;
    const std::string next = JSONUtil::getStr(row, {"nextMercanaryId"});
    const rapidjson::Value* nextRow = next.empty() ? nullptr : rowOf(rows, next);
    const std::string card = JSONUtil::getStr(row, {"rankUpNeedId"});
    const std::int32_t gate = JSONUtil::getInt(row, {"promotionLevel"});
    std::string refusal;
    // BagFeature::take stands last because it removes the card as it tests; an earlier place could
    // cost the card on a refused rank-up. A row without rankUpNeedId needs no card, and a
    // promotionLevel below 1 asks for no player level.
    if (!row)
        refusal = "no owned hero";
    else if (hero->level < JSONUtil::getInt(row, {"maxLevel"}))
        refusal = "below the top level";
    else if (!nextRow || JSONUtil::getInt(nextRow, {"type"}, -1) != hero->type)
        refusal = "no next version";
    else if (gate >= 1 && static_cast<std::int32_t>(player.player().info.level) < gate)
        refusal = "player level";
    else if (!card.empty() && !BagFeature::take(player, {{card, 1}}))
        refusal = "no rank-up card";
    net::messages::ItemUpgradeRankAnswer answer;
    answer.itemType = MERCENARY_TYPE;
    // A refusal names the id that was asked for and does not set isDone; a success names the new
    // version.
    if (!refusal.empty()) {
        player.log("rank-up of " + mercenaryId + " refused: " + refusal);
        answer.itemId = mercenaryId;
        player.send(answer);
        HeroRosterFeature::sendRoster(player, hero ? std::vector<Hero>{*hero} : std::vector<Hero>{});
        return;
    }
    // The old id is copied before it is overwritten, because followVersion needs both ids to carry
    // the worn pieces over to the new version.
    const std::string before = hero->id;
    hero->id = next;
    hero->rank = JSONUtil::getInt(nextRow, {"rank"}, hero->rank);
    HeroRosterFeature::save(player, {*hero});
    EquipFeature::followVersion(player, before, next);
    player.log("hero " + before + " ranked up to " + next + (card.empty() ? "" : " for a card " + card));
    HeroRosterFeature::sendRoster(player, {*hero});
    answer.itemId = next;
    answer.isDone = true;
    player.send(answer);
}

std::map<std::string, std::int32_t> HeroGrowthFeature::readSkills(const rapidjson::Value* entry)
{
    std::map<std::string, std::int32_t> skills;
    const auto* saved = JSONUtil::getObject(entry, {"skills"});
    if (!saved || !saved->IsObject())
        return skills;
    // Saved levels are forced into 1 to 255, so 0 becomes 1 and 300 becomes 255. A value that is
    // not an integer is skipped, and the hero then lacks that skill.
    for (const auto& member : saved->GetObject())
        if (member.value.IsInt())
            skills[member.name.GetString()] = std::clamp(member.value.GetInt(), 1, 255);
    return skills;
}

// Writes one member, so the caller must have a JSON object open in `writer`. A hero without skills
// gets an empty object, and the map's order keeps the codes sorted.
void HeroGrowthFeature::writeSkills(rapidjson::Writer<rapidjson::StringBuffer>& writer,
                                    const std::map<std::string, std::int32_t>& skills)
{
    writer.Key("skills");
    writer.StartObject();
    for (const auto& [code, level] : skills) {
        writer.Key(code.c_str());
        writer.Int(level);
    }
    writer.EndObject();
}

// Changes the heroes in place but does not save them; true tells the caller that there is
// something to save. A second run on the same heroes adds nothing and returns false.
bool HeroGrowthFeature::learnOpenedSkills(const rapidjson::Value& rows, std::vector<Hero>& heroes)
{
    bool added = false;
    for (Hero& hero : heroes) {
        const auto* ranks =
            hero.starNum > 0 ? JSONUtil::getObject(rowOf(rows, hero.id), {"equipmentRankSetting"}) : nullptr;
        if (!ranks || !ranks->IsArray())
            continue;
        for (const auto& rank : ranks->GetArray()) {
            const auto* open = JSONUtil::getObject(&rank, {"openSkills"});
            // Settings up to and including the hero's equipRank count: at rank 3 the skills of
            // ranks 1, 2 and 3 open, so one missed at an earlier rank is caught up.
            if (JSONUtil::getInt(&rank, {"rank"}) > hero.equipRank || !open || !open->IsArray())
                continue;
            for (const auto& skill : open->GetArray()) {
                const std::string code = JSONUtil::getStr(&skill, {"skillCode"});
                // emplace leaves a skill that is already there alone, so one at level 7 is not set
                // back to 1.
                if (!code.empty() && hero.skills.emplace(code, 1).second)
                    added = true;
            }
        }
    }
    return added;
}

// Only level and skills are read; rank, stars and growth do not alter these numbers. At level 10 a
// hero has strength 28, vitality 40, wisdom 26 and agility 15, and the values from hit to
// firstSpeed are the same for each hero.
void HeroGrowthFeature::fillAttributes(const Hero& hero, net::messages::MercenaryInfo& info)
{
    const std::int32_t level = hero.level;
    info.strength = 8 + 2 * level;
    info.vitality = 10 + 3 * level;
    info.wisdom = 6 + 2 * level;
    info.agility = 5 + level;
    info.hit = 95;
    info.dodge = 5;
    info.crit = 5;
    info.tough = 3;
    info.firstSpeed = 100;
    for (const auto& [code, skillLevel] : hero.skills)
        info.skills.set(code, static_cast<std::uint32_t>(skillLevel));
}

} // namespace kv::world

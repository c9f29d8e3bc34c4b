/*
 * Keeps a player's skills as JSON text in the player's state and raises them for items from the
 * bag. Entry and upgrade both load that text afresh, so no copy is held between requests. An
 * upgrade adds up the offer, checks the skill, takes the items and only then saves. Accepted or
 * refused, it is answered with the skill's present standing.
 */
#include "tools/world/features/SkillFeature.h"

#include <algorithm>
#include <map>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "net/messages/bag/playerUpgrade.h"
#include "net/messages/login/player.h"
#include "tools/world/features/BagFeature.h"

namespace kv::world {

using namespace net::messages;

namespace {

// The experience is what has been gathered inside the current level, so it starts again from the
// remainder at each level-up.
struct Learned {
    std::int32_t level = 0;
    std::int32_t exp = 0;
};

using Skills = std::map<std::string, Learned>;

// The state: {"skills": {"code": [level, exp], ...}}; nothing saved yet means the starting skills.
Skills load(const WorldPlayer& player)
{
    Skills skills;
    const std::string& text = player.state("skills");
    // Only an empty state means a new player; text without a readable "skills" object gives an
    // empty map, not the starting pair.
    if (text.empty())
        return {{"10013", {1, 0}}, {"10007", {1, 0}}};
    rapidjson::Document doc;
    doc.Parse(text.c_str());
    if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("skills") || !doc["skills"].IsObject())
        return skills;
    for (const auto& m : doc["skills"].GetObject()) {
        // An entry that is not exactly two integers is skipped alone, and the others still load.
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
        list.AddMember(rapidjson::Value(code.c_str(), a), pair, a);
    }
    doc.AddMember("skills", list, a);
    rapidjson::StringBuffer out;
    rapidjson::Writer<rapidjson::StringBuffer> writer(out);
    doc.Accept(writer);
    player.setState("skills", out.GetString());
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
    auto found = skills.find(upgrade->skillCode);
    // What the client offers is checked against the bag and taken from it; an empty offer gives nothing.
    std::map<std::string, std::uint32_t> offered;
    // 64 bits wide, because a 32-bit count times EXP_PER_ITEM can pass the 32-bit range.
    std::int64_t gained = 0;
    for (const auto& [item, count] : upgrade->items) {
        // Zero counts are left out, so an offer of nothing but zeros counts as empty and is
        // refused.
        if (count == 0)
            continue;
        offered[item] += count;
        gained += static_cast<std::int64_t>(count) * EXP_PER_ITEM;
    }
    // The skill is checked before the bag is touched: a refusal here costs the player no items.
    if (found == skills.end() || found->second.level >= MAX_LEVEL) {
        player.log("skill upgrade of " + upgrade->skillCode + " refused: not learned or at the top level");
    } else if (offered.empty() || !BagFeature::take(player, offered)) {
        player.log("skill upgrade of " + upgrade->skillCode + " refused: the bag does not hold the items offered");
    } else {
        Learned& learned = found->second;
        std::int64_t exp = learned.exp + gained;
        // One offer may pay for several levels. Level 3 with 80 experience and 15 items gives 80 +
        // 150 = 230, which ends at level 5 with 30.
        while (exp >= EXP_PER_LEVEL && learned.level < MAX_LEVEL) {
            exp -= EXP_PER_LEVEL;
            ++learned.level;
        }
        // Experience beyond the top level is dropped; below it the loop has left less than
        // EXP_PER_LEVEL, so the cast loses nothing.
        learned.exp = learned.level >= MAX_LEVEL ? 0 : static_cast<std::int32_t>(exp);
        save(player, skills);
    }
    PlayerLearnedSkillNotify notify;
    notify.skillCode = upgrade->skillCode;
    // A skill the player has not learned is answered by its code alone, with level and experience
    // left at the message's defaults.
    if (found != skills.end()) {
        notify.skillLevel = static_cast<std::uint32_t>(found->second.level);
        notify.skillExp = static_cast<std::uint32_t>(found->second.exp);
    }
    player.send(notify);
}

} // namespace kv::world

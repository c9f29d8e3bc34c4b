#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "server/WorldFeature.h"
#include "server/features/HeroRosterFeature.h"

namespace kv::net::messages {
class MercenaryInfo;
}

namespace kv::world {

// How an owned hero grows on its detail screen: a level-up (MercenaryUpgradeReq) for the gold of the hero row's
// gold library at its level, below the row's top level and below the player's level; a learned skill one level
// up (PlayerLearnMercenarySkillRequest) for the number settings' skill cost, once the hero's level is above
// what the skill's level needs; and the score the hero would have at its next version
// (MercenaryFitScoreRequest). A hero at its row's top level moves to the row's next version
// (MercenaryUpgradeRankReq, answered with 791 of kind 32) once the player has the row's promotion level, for the
// row's rank-up card when it names one; the hero keeps its level, stars, growth, skills and what it wears. The
// world checks and charges everything and keeps the result in the hero records.
class HeroGrowthFeature : public WorldFeature {
public:
    // The item kind a hero's rank-up answer (791) names.
    static constexpr std::int32_t MERCENARY_TYPE = 32;

    std::string_view name() const override { return "heroGrowth"; }
    std::vector<net::CommandClass> requests() const override;
    void handle(WorldPlayer& player, const net::NetCommand& request) override;

    // The hero records' skills, as the roster saves them.
    static std::map<std::string, std::int32_t> readSkills(const rapidjson::Value* entry);
    static void writeSkills(rapidjson::Writer<rapidjson::StringBuffer>& writer,
                            const std::map<std::string, std::int32_t>& skills);
    // Every skill that an owned hero's equipment rank has opened is known, at level 1 when new; true when one
    // was added. `rows` is the hero table.
    static bool learnOpenedSkills(const rapidjson::Value& rows, std::vector<HeroRosterFeature::Hero>& heroes);
    // The attributes a record shows, from the hero's level, and its skills.
    static void fillAttributes(const HeroRosterFeature::Hero& hero, net::messages::MercenaryInfo& info);

private:
    void levelUp(WorldPlayer& player, const std::string& mercenaryId);
    void learnSkill(WorldPlayer& player, const std::string& mercenaryId, const std::string& skillCode);
    void nextScore(WorldPlayer& player, const std::string& mercenaryId);
    void rankUp(WorldPlayer& player, const std::string& mercenaryId);
};

} // namespace kv::world

#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/messages/records/equip.h"
#include "server/WorldBag.h"
#include "server/WorldFeature.h"

namespace kv::world {

// What the player's role and each hero wear, and their equipment rank. A new character wears the starting set of
// the six shown kinds; each hero, the first time the world is asked about it, the pieces its row's
// "initEquipments" names. World entry sends the role's worn items (289), the roster every summoned hero's (1078);
// a hero's are sent again when asked (1076, answered with 1078). Using an equipment item from the
// bag (801) wears it and puts the worn one in its cell; a take-off (1074) moves a worn item into a free cell,
// refused while the bag has none. A rank-up (1075) needs all six kinds filled with items that allow it, a rank
// below 7 and the gold of the next rank's row, which it charges; the new figures go out before its answer (1077).
class EquipFeature : public WorldFeature {
public:
    static constexpr std::string_view NAME = "equip";
    static constexpr std::int32_t MAX_RANK = 7;
    static constexpr std::int32_t EQUIPMENT_TYPE = 4;
    static constexpr std::uint32_t OWNER_PLAYER = 1;
    static constexpr std::uint32_t OWNER_HERO = 2;
    // The hit points and score each equipment rank above the first adds to a hero.
    static constexpr std::int32_t HERO_RANK_HP = 40;
    // The language pack's "sysPrompt" entry a rank-up refused for want of gold is told with.
    static constexpr std::int32_t PROMPT_NO_GOLD = 7;
    // The shown kinds and their starting items.
    static const std::vector<std::pair<std::uint32_t, std::string>> STARTING_SET;

    using Worn = std::map<std::uint32_t, BagItem>;

    std::string_view name() const override { return NAME; }
    std::vector<net::CommandClass> requests() const override;
    void handle(WorldPlayer& player, const net::NetCommand& request) override;
    void enterWorld(WorldPlayer& player) override;

    // What an owner wears ("" for the role, else the hero id); the starting set saved the first time.
    static Worn wornOf(WorldPlayer& player, const std::string& owner);
    // What the feature's saved state (its text) keeps for the owner; nothing before the starting set was saved.
    static std::optional<Worn> keptWorn(const std::string& saved, const std::string& owner);
    // One hero's entry of 1078.
    static std::shared_ptr<net::messages::MercEquipmentInfo> heroEntry(WorldPlayer& player, const std::string& heroId);
    // Wears the equipment item of a bag cell, for the bag's use request; false when the cell holds no item the
    // role can wear (the bag refuses the use then).
    static bool wear(WorldPlayer& player, std::uint32_t cell, const BagItem& item, const rapidjson::Value& row);
    // Replaces what an owner wears in one kind, saves it and sends it (the role's 289, a hero's 1078).
    static void replaceWorn(WorldPlayer& player, const std::string& owner, std::uint32_t kind, const BagItem& item);
    // What a hero wears goes with it to its next version (a rank-up changes the hero's id); sent as a 1078.
    static void followVersion(WorldPlayer& player, const std::string& fromId, const std::string& toId);
    // The hit points an equipment rank adds.
    static std::int32_t rankHp(const ContentFolder& content, std::int32_t rank);

private:
    void takeOff(WorldPlayer& player, std::uint32_t kind);
    void rankUp(WorldPlayer& player, const std::string& ownerId, std::uint32_t ownerType);
    void view(WorldPlayer& player, const std::string& heroId);
    static void save(WorldPlayer& player, const std::string& owner, const Worn& worn);
    static void sendRole(WorldPlayer& player, const std::map<std::uint32_t, const BagItem*>& kinds);
};

} // namespace kv::world

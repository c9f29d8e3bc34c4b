#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/hero/MercenaryManager.h"
#include "net/CommandSubscription.h"

namespace kv::game {

// The hero model's state, one block so that the per-player and per-run resets each name every part of it: the
// table for the run, the records for the player. The run's RunContext holds it.
struct MercenaryState {
    using Row = base::JsonValue;

    std::shared_ptr<rapidjson::Document> config;
    std::map<std::string, const Row*, std::less<>> configMap;
    std::vector<std::int32_t> types;
    std::map<std::int32_t, std::vector<const Row*>> typeMap;
    // Formation row by the text of the type, as the table spells it.
    std::map<std::string, std::int32_t, std::less<>> rows;

    std::map<std::int32_t, MercenaryManager::InfoPtr> allInfoByType;
    std::map<std::string, MercenaryManager::InfoPtr, std::less<>> infoById;
    std::map<std::int32_t, MercenaryManager::InfoPtr> infoTypeMap;
    // The id under which each summoned type stands in infoById: at most one per type.
    std::map<std::int32_t, std::string> summonedIdByType;
    std::map<std::string, std::shared_ptr<MercenaryManager::EquipMap>, std::less<>> equipById;
    std::map<std::int32_t, std::shared_ptr<MercenaryManager::EquipMap>> equipByType;
    std::vector<std::string> fightIds;
    std::int32_t fightNum = 0;
    bool getNewMercenary = false;

    const HeroCardBag* bag = nullptr;
    std::vector<net::CommandSubscription> listeners;
};

} // namespace kv::game

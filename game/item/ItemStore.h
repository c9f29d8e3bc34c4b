#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "base/RecordDocument.h"
#include "net/CommandSubscription.h"
#include "scene_events/EventDispatcher.h"

namespace kv::net::messages {
class GameItemInfo;
}

namespace kv::game {

// The item model's state for one run (GameItemManager forwards to it): the item tables filled from content and
// the player's records with their change listeners. The run's RunContext holds it.
struct ItemStore {
    struct StoredItem {
        std::shared_ptr<net::messages::GameItemInfo> info;
        // The record's change event goes through this; made with the record, so listeners of an id never move.
        std::unique_ptr<scene::EventDispatcher> changes;
    };

    // Each table is copied whole and indexed, so the rows live as long as the configuration.
    std::vector<std::unique_ptr<base::TableDocument>> tables;
    std::map<std::string, const rapidjson::Value*, std::less<>> byCode;
    std::map<std::string, StoredItem, std::less<>> items;
    // Per item code: attribute id to the summed per-level gain.
    std::map<std::string, std::map<std::int32_t, double>, std::less<>> upgradeSums;
    std::vector<net::CommandSubscription> listeners;
};

} // namespace kv::game

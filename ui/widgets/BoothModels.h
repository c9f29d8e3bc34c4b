#pragma once

#include <memory>
#include <string>

namespace kv::engine {
class KvCreature;
class KvTextureManager;
} // namespace kv::engine

namespace kv::net::messages {
class RemotePlayerInfo;
}

namespace kv::ui {

// How booths show another player's leading hero. The hero model belongs to the hero feature, above this
// library, which implements this and hands it to the run's window system.
class BoothModels {
public:
    virtual ~BoothModels() = default;
    // The leading hero of the record as a model; null shows none.
    virtual std::shared_ptr<engine::KvCreature> makeModel(const net::messages::RemotePlayerInfo& info) = 0;
    // The hero shown for a record that names none.
    virtual std::string defaultLeaderMerId() = 0;
    // The texture manager the heroes' models load with; null: the engine's.
    virtual engine::KvTextureManager* roleTextureManager() = 0;
};

} // namespace kv::ui

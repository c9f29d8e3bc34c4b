#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/EventLoop.h"
#include "server/GameServer.h"
#include "server/WorldState.h"

namespace kv::fuzz {

// The local world the world_session target plays its inputs against, made once for the fuzzing process
// (libFuzzer calls the entry millions of times in it): the store in memory, the server and the loop they and the
// peer run on. reset() returns it to as made, so no input depends on the ones before: the store emptied in
// place (no file, no sync, no schema made again), the server renewed in place (no sessions, session ids, login
// guards or features' memory carry over).
class FuzzWorld {
public:
    FuzzWorld();
    // One hostile peer: connects, sends the bytes, closes its side; every session of it must then end.
    void play(std::span<const std::uint8_t> data);
    void reset();

    // Few rounds of the password derivation: the target checks the handling, not the cost.
    world::WorldState state{{}, 2};
    platform::ManualLoop loop;
    std::unique_ptr<world::GameServer> server;
};

} // namespace kv::fuzz

#pragma once

#include <cstdint>
#include <vector>

#include "net/DIYObject.h"
#include "net/messages/Anchor.h"

// Wire records of the game.success package: fields only; behaviour belongs to the features that own them.
namespace kv::net::messages {

class SuccessRecorder : public DIYObject {
    KV_RECORD(SuccessRecorder, "game.success.SuccessRecorder",
              (std::vector<std::uint32_t>, doneSuccesses, "array(ushort)"))
    KV_ANCHOR(SuccessRecorder)
};

} // namespace kv::net::messages

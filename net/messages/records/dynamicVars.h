#pragma once

#include <cstdint>
#include <string>

#include "net/DIYObject.h"
#include "net/KeyedMap.h"
#include "net/messages/Anchor.h"

// Wire records of the game.dynamicVars package: fields only; behaviour belongs to the features that own them.
namespace kv::net::messages {

class DynamicVars : public DIYObject {
    KV_RECORD(DynamicVars, "game.dynamicVars.DynamicVars", (KeyedMap<bool>, boolVars, "map(string,boolean)"),
              (KeyedMap<std::int32_t>, intVars, "map(string,vint)"),
              (KeyedMap<std::string>, strVars, "map(string,string)"))
    KV_ANCHOR(DynamicVars)
};

} // namespace kv::net::messages

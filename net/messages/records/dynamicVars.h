#pragma once

#include <cstdint>
#include <string>

#include "net/DIYObject.h"
#include "net/KeyedMap.h"
#include "net/messages/Anchor.h"

// Wire records of the game.dynamicVars package: fields only; behaviour belongs to the features that own them.
namespace kv::net::messages {

class DynamicVars : public DIYObject {
public:
    KeyedMap<bool> boolVars;
    KeyedMap<std::int32_t> intVars;
    KeyedMap<std::string> strVars;
    KV_RECORD(DynamicVars, "game.dynamicVars.DynamicVars", KV_FIELD(boolVars, "map(string,boolean)"),
              KV_FIELD(intVars, "map(string,vint)"), KV_FIELD(strVars, "map(string,string)"))
    KV_ANCHOR(DynamicVars)
};

} // namespace kv::net::messages

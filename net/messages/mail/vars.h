#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/DIYCommand.h"
#include "net/KeyedMap.h"
#include "net/messages/Anchor.h"
#include "net/messages/CommandCodeEntry.h"
#include "net/messages/records/dynamicVars.h"

namespace kv::net {
class CommandSet;
struct CommandClass;
} // namespace kv::net

// Messages of the game.net.vars package.
namespace kv::net::messages {

// Command codes of the game.net.vars module.
struct CommandCodeVars {
    static constexpr std::int32_t PLAYER_DYNAMIC_VAR_CHECK_NOTIFY = 1296;
    static constexpr std::int32_t PLAYER_DYNAMIC_VAR_CHANGE_NOTIFY = 1297;
    static constexpr std::int32_t PLAYER_DYNAMIC_VAR_CLEAR_NOTIFY = 1298;
    static constexpr std::int32_t SYSTEM_DYNAMIC_VAR_CHANGE_NOTIFY = 1302;
    static constexpr std::int32_t SYSTEM_DYNAMIC_VAR_CLEAR_NOTIFY = 1303;

    static constexpr std::array<CommandCodeEntry, 5> entries()
    {
        return {{
            {"PLAYER_DYNAMIC_VAR_CHECK_NOTIFY", PLAYER_DYNAMIC_VAR_CHECK_NOTIFY},
            {"PLAYER_DYNAMIC_VAR_CHANGE_NOTIFY", PLAYER_DYNAMIC_VAR_CHANGE_NOTIFY},
            {"PLAYER_DYNAMIC_VAR_CLEAR_NOTIFY", PLAYER_DYNAMIC_VAR_CLEAR_NOTIFY},
            {"SYSTEM_DYNAMIC_VAR_CHANGE_NOTIFY", SYSTEM_DYNAMIC_VAR_CHANGE_NOTIFY},
            {"SYSTEM_DYNAMIC_VAR_CLEAR_NOTIFY", SYSTEM_DYNAMIC_VAR_CLEAR_NOTIFY},
        }};
    }
};

class PlayerDynamicVarCheckNotify : public DIYCommand {
public:
    std::shared_ptr<DynamicVars> playerVars;
    KV_MESSAGE(PlayerDynamicVarCheckNotify, "game.net.vars.PlayerDynamicVarCheckNotify",
               CommandCodeVars::PLAYER_DYNAMIC_VAR_CHECK_NOTIFY, KV_FIELD(playerVars, "game.dynamicVars.DynamicVars"))
    KV_ANCHOR(PlayerDynamicVarCheckNotify)
};

class PlayerDynamicVarChangeNotify : public DIYCommand {
public:
    KeyedMap<bool> boolVars;
    KeyedMap<std::int32_t> intVars;
    KeyedMap<std::string> strVars;
    KV_MESSAGE(PlayerDynamicVarChangeNotify, "game.net.vars.PlayerDynamicVarChangeNotify",
               CommandCodeVars::PLAYER_DYNAMIC_VAR_CHANGE_NOTIFY, KV_FIELD(boolVars, "map(string,boolean)"),
               KV_FIELD(intVars, "map(string,vint)"), KV_FIELD(strVars, "map(string,string)"))
    KV_ANCHOR(PlayerDynamicVarChangeNotify)
};

class PlayerDynamicVarClearNotify : public DIYCommand {
public:
    std::vector<std::string> boolVars;
    std::vector<std::string> intVars;
    std::vector<std::string> strVars;
    KV_MESSAGE(PlayerDynamicVarClearNotify, "game.net.vars.PlayerDynamicVarClearNotify",
               CommandCodeVars::PLAYER_DYNAMIC_VAR_CLEAR_NOTIFY, KV_FIELD(boolVars, "array(string)"),
               KV_FIELD(intVars, "array(string)"), KV_FIELD(strVars, "array(string)"))
    KV_ANCHOR(PlayerDynamicVarClearNotify)
};

class SystemDynamicVarChangeNotify : public DIYCommand {
public:
    KeyedMap<bool> boolVars;
    KeyedMap<std::int32_t> intVars;
    KeyedMap<std::string> strVars;
    KV_MESSAGE(SystemDynamicVarChangeNotify, "game.net.vars.SystemDynamicVarChangeNotify",
               CommandCodeVars::SYSTEM_DYNAMIC_VAR_CHANGE_NOTIFY, KV_FIELD(boolVars, "map(string,boolean)"),
               KV_FIELD(intVars, "map(string,vint)"), KV_FIELD(strVars, "map(string,string)"))
    KV_ANCHOR(SystemDynamicVarChangeNotify)
};

class SystemDynamicVarClearNotify : public DIYCommand {
public:
    std::vector<std::string> boolVars;
    std::vector<std::string> intVars;
    std::vector<std::string> strVars;
    KV_MESSAGE(SystemDynamicVarClearNotify, "game.net.vars.SystemDynamicVarClearNotify",
               CommandCodeVars::SYSTEM_DYNAMIC_VAR_CLEAR_NOTIFY, KV_FIELD(boolVars, "array(string)"),
               KV_FIELD(intVars, "array(string)"), KV_FIELD(strVars, "array(string)"))
    KV_ANCHOR(SystemDynamicVarClearNotify)
};

// Every message class of the package, for a feature that decodes them all.
const std::vector<CommandClass>& varsMessageClasses();
void registerVarsMessages(CommandSet& commands);

} // namespace kv::net::messages

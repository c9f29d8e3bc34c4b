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

// Messages of the game.net.vars package.
namespace kv::net::messages {

// Command codes of the game.net.vars module.
KV_COMMAND_CODES(CommandCodeVars, "game.net.vars", (PLAYER_DYNAMIC_VAR_CHECK_NOTIFY, 1296),
                 (PLAYER_DYNAMIC_VAR_CHANGE_NOTIFY, 1297), (PLAYER_DYNAMIC_VAR_CLEAR_NOTIFY, 1298),
                 (SYSTEM_DYNAMIC_VAR_CHANGE_NOTIFY, 1302), (SYSTEM_DYNAMIC_VAR_CLEAR_NOTIFY, 1303));

KV_MESSAGE_CLASS(PlayerDynamicVarCheckNotify, "game.net.vars.PlayerDynamicVarCheckNotify",
                 CommandCodeVars::PLAYER_DYNAMIC_VAR_CHECK_NOTIFY,
                 (std::shared_ptr<DynamicVars>, playerVars, "game.dynamicVars.DynamicVars"));

KV_MESSAGE_CLASS(PlayerDynamicVarChangeNotify, "game.net.vars.PlayerDynamicVarChangeNotify",
                 CommandCodeVars::PLAYER_DYNAMIC_VAR_CHANGE_NOTIFY, (KeyedMap<bool>, boolVars, "map(string,boolean)"),
                 (KeyedMap<std::int32_t>, intVars, "map(string,vint)"),
                 (KeyedMap<std::string>, strVars, "map(string,string)"));

KV_MESSAGE_CLASS(PlayerDynamicVarClearNotify, "game.net.vars.PlayerDynamicVarClearNotify",
                 CommandCodeVars::PLAYER_DYNAMIC_VAR_CLEAR_NOTIFY,
                 (std::vector<std::string>, boolVars, "array(string)"),
                 (std::vector<std::string>, intVars, "array(string)"),
                 (std::vector<std::string>, strVars, "array(string)"));

KV_MESSAGE_CLASS(SystemDynamicVarChangeNotify, "game.net.vars.SystemDynamicVarChangeNotify",
                 CommandCodeVars::SYSTEM_DYNAMIC_VAR_CHANGE_NOTIFY, (KeyedMap<bool>, boolVars, "map(string,boolean)"),
                 (KeyedMap<std::int32_t>, intVars, "map(string,vint)"),
                 (KeyedMap<std::string>, strVars, "map(string,string)"));

KV_MESSAGE_CLASS(SystemDynamicVarClearNotify, "game.net.vars.SystemDynamicVarClearNotify",
                 CommandCodeVars::SYSTEM_DYNAMIC_VAR_CLEAR_NOTIFY,
                 (std::vector<std::string>, boolVars, "array(string)"),
                 (std::vector<std::string>, intVars, "array(string)"),
                 (std::vector<std::string>, strVars, "array(string)"));

// Every message class of the package, for a feature that decodes them all.
const std::vector<CommandClass>& varsMessageClasses();
void registerVarsMessages(CommandSet& commands);

} // namespace kv::net::messages

#pragma once

#include <rapidjson/document.h>

#include "net/messages/hero/battle.h"

namespace kv::net::messages {

// The configuration form of a battle (what PlayBattleNotify::createFromConfig reads, and what a stored war's
// JSON holds), written from the records: createFromConfig(battleConfigOf(b)) gives back `b`'s fields. Kept
// beside the reader so the form's key names live in one place; the local world stores and shows its wars
// through it.
rapidjson::Document battleConfigOf(const PlayBattleNotify& battle);

} // namespace kv::net::messages

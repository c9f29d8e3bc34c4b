#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/JSONUtil.h"
#include "engine/skill/SkillRecord.h"

namespace kv::engine {

// The registry of skill configurations by "skillCode", filled from "config/skillConfig.inf" at start-up, and the
// preload lists of a skill's effects and sounds. The table is the run's engine's (KvEng::skillTable()); these
// calls forward to it, and without an engine no skill is known.
//
// Each skill is copied and pre-parsed once (SkillRecord): players read typed points, never the table by name.
// An element that is no object or has no code is skipped with a log line; a later equal code replaces an
// earlier one.
class SkillConfig {
public:
    SkillConfig() = delete;

    // Registers every object of the array, in order; a value that is no array registers nothing.
    static void init(const base::JsonValue& config);
    static std::shared_ptr<const SkillRecord> getSkillConfig(std::string_view code);
    // The effect codes of the timeline ("effect" entries' "effCode", "moveEffect" entries' "effCode" then
    // "endEffCode"), sing before cast, each once in order of first appearance; null for an unknown code.
    // Absent and empty codes are left out.
    static std::optional<std::vector<std::string>> getSkillEffectList(std::string_view code);
    // The "playSound" entries' "soundRes" likewise.
    static std::optional<std::vector<std::string>> getSkillSoundResList(std::string_view code);

    // Hands the run's engine (made if none yet) the services that give creatures their skill timelines
    // (SkillController) and look skills up here.
    static void installSkillServices();
    // Empties the registry; the engine stays.
    static void clearAll();
};

} // namespace kv::engine

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <rapidjson/document.h>

#include "base/JSONUtil.h"
#include "base/RecordDocument.h"

namespace kv::engine {

// What a skill point's key asks for. Keys are matched once, when the configuration is loaded, against a fixed
// table; a key the table does not know (and a list-valued key whose list is empty) is Other: it reaches the
// owner's onSkillControl hook and the "OtherSkillControl" event.
enum class SkillKey : std::uint8_t {
    Effect,
    MoveEffect,
    PlaySound,
    OtherEffect,
    SetAlpha,
    PlayAction,
    SetPartVisible,
    FaceToTarget,
    NumberEffect,
    ControlTime,
    MapShake,
    MapBGMask,
    TimeP,
    Other,
};

// One key of a point, in document order, with its value as parsed.
struct SkillPointKey {
    SkillKey kind = SkillKey::Other;
    std::string name;
    const base::JsonValue* value = nullptr;
};

// One skill point, read once at load: when it fires and what it does.
struct SkillPoint {
    // Null for an entry that is no object (it fires nothing).
    const base::JsonValue* object = nullptr;
    // The percentage of the phase at which it fires; none for a missing or non-numeric "timeP", which holds
    // back this point and every later one of its phase.
    std::optional<double> timeP;
    std::vector<SkillPointKey> keys;
    // "numberEffect"'s "damageNumber" and "healthNumber" as numbers; 0 when absent or not numeric.
    double damageNumber = 0;
    double healthNumber = 0;
};

// A registered skill: its configuration object (owned here, so the points' values stay valid for as long as
// anyone plays the skill) and its two phases pre-parsed.
struct SkillRecord {
    std::string skillCode;
    base::RecordDocument document;
    bool hasVisual = false;
    std::vector<SkillPoint> sing;
    std::vector<SkillPoint> cast;
    std::int32_t singTime = 0;
    std::int32_t castTime = 0;
    // The last point of the whole skill (cast before sing) whose numbers hand out damage, and healing: it shows
    // the rest of each target's total, so the amounts shown add up to it exactly.
    const SkillPoint* lastDamagePoint = nullptr;
    const SkillPoint* lastHealthPoint = nullptr;
    // Some point has no usable "timeP" (logged once when the skill is loaded).
    bool blockedPoint = false;

    const base::JsonValue& object() const { return document; }

    // Null for an element that is no object or has no "skillCode".
    static std::shared_ptr<SkillRecord> parse(const base::JsonValue& element);
    static SkillKey kindOf(std::string_view key, const base::JsonValue& value);
};

} // namespace kv::engine

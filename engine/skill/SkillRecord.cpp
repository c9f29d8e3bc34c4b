/*
 * Turns one skill's configuration element into a SkillRecord that playback can walk without
 * looking keys up by name again. SkillRecord::parse copies the element into the record's own
 * document, then parsePhase builds the points of the sing and cast lists from that copy, sorting
 * each key through kindOf. The points hold raw pointers into the document, and the last-number
 * pointers lead into the finished phase lists, so neither may be changed once parse has returned.
 */
#include "engine/skill/SkillRecord.h"

#include <array>
#include <utility>

#include "base/LooseJson.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace kv::engine {

namespace {

struct KeyRow {
    std::string_view name;
    SkillKey kind;
    bool list; // handled only as a non-empty list
};

// The keys a point may hold that the controller itself handles. Nothing else is looked up by name.
constexpr std::array<KeyRow, 13> kKeys{{
    {"effect", SkillKey::Effect, true},
    {"moveEffect", SkillKey::MoveEffect, true},
    {"playSound", SkillKey::PlaySound, true},
    {"otherEffect", SkillKey::OtherEffect, true},
    {"setAlpha", SkillKey::SetAlpha, false},
    {"playAction", SkillKey::PlayAction, true},
    {"setPartVisible", SkillKey::SetPartVisible, true},
    {"faceToTarget", SkillKey::FaceToTarget, false},
    {"numberEffect", SkillKey::NumberEffect, false},
    {"controlTime", SkillKey::ControlTime, false},
    {"mapShake", SkillKey::MapShake, false},
    {"mapBGMask", SkillKey::MapBGMask, false},
    {"timeP", SkillKey::TimeP, false},
}};

// Builds one point per list entry, in list order; a missing or non-array list gives an empty
// phase. The entries must belong to the record's own document, because their addresses are kept.
// The flag is only ever raised, so one variable can gather the result of both phases.
std::vector<SkillPoint> parsePhase(const base::JsonValue* list, bool& blocked)
{
    std::vector<SkillPoint> points;
    if (!list || !list->IsArray())
        return points;
    points.reserve(list->Size());
    for (const base::JsonValue& entry : list->GetArray()) {
        SkillPoint& point = points.emplace_back();
        // An entry that is no object still takes its place as an empty point, so indexes match the
        // configured list; it does not raise the flag.
        if (!entry.IsObject())
            continue;
        point.object = &entry;
        point.timeP = base::loose::numberAt(entry, "timeP");
        blocked = blocked || !point.timeP;
        for (auto it = entry.MemberBegin(); it != entry.MemberEnd(); ++it) {
            const std::string_view name(it->name.GetString(), it->name.GetStringLength());
            point.keys.push_back({SkillRecord::kindOf(name, it->value), std::string(name), &it->value});
        }
        if (const base::JsonValue* numbers = base::loose::member(entry, "numberEffect");
            numbers && numbers->IsObject()) {
            point.damageNumber = base::loose::numberAt(*numbers, "damageNumber").value_or(0);
            point.healthNumber = base::loose::numberAt(*numbers, "healthNumber").value_or(0);
        }
    }
    return points;
}

// Walks backwards to the last point with an amount above zero: for amounts 30, 70, 0 it returns
// the second point. Null when no point has one.
const SkillPoint* lastWith(const std::vector<SkillPoint>& points, double SkillPoint::*amount)
{
    for (auto it = points.rbegin(); it != points.rend(); ++it) {
        if ((*it).*amount > 0)
            return &*it;
    }
    return nullptr;
}

} // namespace

SkillKey SkillRecord::kindOf(std::string_view key, const base::JsonValue& value)
{
    for (const KeyRow& row : kKeys) {
        if (row.name != key)
            continue;
        // An empty list, or a value of another type, turns a list key into Other: "effect" with []
        // is Other, while "setAlpha" keeps its kind whatever its value.
        if (row.list && !(value.IsArray() && value.Size() > 0))
            return SkillKey::Other;
        return row.kind;
    }
    return SkillKey::Other;
}

std::shared_ptr<SkillRecord> SkillRecord::parse(const base::JsonValue& element)
{
    if (!element.IsObject())
        return nullptr;
    const std::string code = base::loose::textAt(element, "skillCode");
    if (code.empty())
        return nullptr;
    auto record = std::make_shared<SkillRecord>();
    record->skillCode = code;
    // Re-parsed, not CopyFrom: a table parsed in place keeps its texts in its own buffer, which goes with it,
    // and a plain copy would still point there. The table was depth-checked when it was parsed.
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    element.Accept(writer);
    record->document.Parse<rapidjson::kParseIterativeFlag>(buffer.GetString(), buffer.GetSize());
    // From here on only the copy is read; a pointer into the caller's element could outlive it.
    const base::JsonValue& object = record->document;
    record->singTime = base::loose::intAt(object, "singTime");
    record->castTime = base::loose::intAt(object, "castTime");
    const base::JsonValue* visual = base::loose::member(object, "visual");
    record->hasVisual = visual && visual->IsObject();
    if (record->hasVisual) {
        record->sing = parsePhase(base::loose::member(*visual, "sing"), record->blockedPoint);
        record->cast = parsePhase(base::loose::member(*visual, "cast"), record->blockedPoint);
    }
    // Taken only after both phase lists are in place, as growing or replacing a list would leave
    // these pointers dangling. Sing is searched only when cast hands out no damage.
    record->lastDamagePoint = lastWith(record->cast, &SkillPoint::damageNumber);
    if (!record->lastDamagePoint)
        record->lastDamagePoint = lastWith(record->sing, &SkillPoint::damageNumber);
    record->lastHealthPoint = lastWith(record->cast, &SkillPoint::healthNumber);
    if (!record->lastHealthPoint)
        record->lastHealthPoint = lastWith(record->sing, &SkillPoint::healthNumber);
    return record;
}

} // namespace kv::engine

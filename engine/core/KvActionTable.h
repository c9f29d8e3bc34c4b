#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <rapidjson/document.h>

namespace kv::engine {

// One frame point of an action, read once from the model configuration so that the per-frame timeline never
// touches JSON. Values are read the way the configuration utilities read them: the value as text, parsed.
struct KvFramePoint {
    std::int32_t frame = 0;
    // Percent of the action's time; NaN when the key is absent (the point is never reached).
    double timeP = 0;
    // The depth offset from this point on; absent keeps the offset.
    std::optional<double> depth;
    std::int32_t rootOffsetX = 0;
    std::int32_t rootOffsetY = 0;
    double scaleX = 1;
    double scaleY = 1;
    double skewX = 0;
    double skewY = 0;
    // Degrees, as configured.
    double rotation = 0;
};

struct KvActionRecord {
    std::string name;
    std::int32_t actTime = 0;
    // The record's resource base; absent means the owner's naming rule.
    std::optional<std::string> res;
    // False when "framePoint" is missing or not an array: the action is shown but never moves.
    bool hasPoints = false;
    std::vector<KvFramePoint> framePoint;
};

// The "action" map of a model record: action name to record, in the map's order. Immutable once built, and
// shared (by std::shared_ptr) between the displays of one model and the controllers still playing it.
class KvActionTable {
public:
    // Every member of an object whose value is not null; an empty table for anything else.
    static std::shared_ptr<const KvActionTable> fromJson(const rapidjson::Value& actionMap);
    // Tests and tools: the same from JSON text; null when it does not parse.
    static std::shared_ptr<const KvActionTable> fromJsonText(std::string_view text);

    const KvActionRecord* find(std::string_view act) const;
    const std::vector<KvActionRecord>& actions() const { return m_actions; }

private:
    std::vector<KvActionRecord> m_actions;
};

} // namespace kv::engine

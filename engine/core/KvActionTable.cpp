/*
 * Builds an action table from JSON and looks actions up by name. fromJsonText parses the text and
 * hands it to fromJson, which fills one record per action name and calls readPoint for each frame
 * point. Unreadable fields fall back to defaults rather than failing the load; only text that does
 * not parse gives null.
 */
#include "engine/core/KvActionTable.h"

#include <limits>

#include "base/JSONUtil.h"
#include "base/LooseJson.h"

namespace kv::engine {
namespace {

// The configuration utilities read integers and numbers from the value's text: a missing, null, object or
// array value has none and takes the default.
std::int32_t intOf(const rapidjson::Value* value)
{
    return base::JSONUtil::parseIntValue(base::loose::toText(value), 0);
}
double numberOf(const rapidjson::Value* value, double defValue)
{
    return base::JSONUtil::parseNumber(base::loose::toText(value), defValue);
}

KvFramePoint readPoint(const rapidjson::Value& point)
{
    KvFramePoint result;
    if (!point.IsObject()) {
        // The broken point keeps its place in the list, but NaN never compares as due, so the
        // controller's walk stops in front of it. As the first point it is still applied, since
        // the walk tests from index 1.
        result.timeP = std::numeric_limits<double>::quiet_NaN();
        return result;
    }
    result.frame = intOf(base::loose::member(point, "frame"));
    const rapidjson::Value* timeP = base::loose::member(point, "timeP");
    // A default of 0 would make a point without a time due at once.
    result.timeP = numberOf(timeP && !timeP->IsNull() ? timeP : nullptr, std::numeric_limits<double>::quiet_NaN());
    // A missing depth leaves the display's depth alone, whereas one that is present but unreadable
    // counts as 0 and moves it back there.
    if (const rapidjson::Value* depth = base::loose::member(point, "depth"))
        result.depth = numberOf(depth, 0);
    result.rootOffsetX = intOf(base::loose::member(point, "rootOffsetX"));
    result.rootOffsetY = intOf(base::loose::member(point, "rootOffsetY"));
    result.scaleX = numberOf(base::loose::member(point, "scaleX"), 1);
    result.scaleY = numberOf(base::loose::member(point, "scaleY"), 1);
    result.skewX = numberOf(base::loose::member(point, "skewX"), 0);
    result.skewY = numberOf(base::loose::member(point, "skewY"), 0);
    result.rotation = numberOf(base::loose::member(point, "rotation"), 0);
    return result;
}

} // namespace

std::shared_ptr<const KvActionTable> KvActionTable::fromJson(const rapidjson::Value& actionMap)
{
    auto table = std::make_shared<KvActionTable>();
    if (!actionMap.IsObject())
        return table;
    for (auto it = actionMap.MemberBegin(); it != actionMap.MemberEnd(); ++it) {
        // A null member makes no record, so the action stays unknown; a number or string still
        // makes one under its name.
        if (it->value.IsNull())
            continue;
        KvActionRecord record;
        record.name.assign(it->name.GetString(), it->name.GetStringLength());
        if (it->value.IsObject()) {
            const rapidjson::Value& value = it->value;
            record.actTime = intOf(base::loose::member(value, "actTime"));
            if (const rapidjson::Value* res = base::loose::member(value, "res"); res && !res->IsNull())
                record.res = base::loose::toText(res);
            if (const rapidjson::Value* points = base::loose::member(value, "framePoint");
                points && points->IsArray()) {
                record.hasPoints = true;
                record.framePoint.reserve(points->Size());
                for (const rapidjson::Value& point : points->GetArray())
                    record.framePoint.push_back(readPoint(point));
            }
        }
        // A later duplicate key replaces the earlier record, as a map would.
        bool replaced = false;
        // For the keys walk, hit, walk the list ends with two records: walk stays first but holds
        // the later data.
        for (KvActionRecord& existing : table->m_actions) {
            if (existing.name == record.name) {
                existing = std::move(record);
                replaced = true;
                break;
            }
        }
        if (!replaced)
            table->m_actions.push_back(std::move(record));
    }
    return table;
}

std::shared_ptr<const KvActionTable> KvActionTable::fromJsonText(std::string_view text)
{
    // The table copies its strings out of the document, which may therefore go at the end of this
    // function.
    rapidjson::Document document;
    if (!base::JSONUtil::parse(document, text).empty())
        return nullptr;
    return fromJson(document);
}

const KvActionRecord* KvActionTable::find(std::string_view act) const
{
    for (const KvActionRecord& record : m_actions) {
        // fromJson keeps names unique, so the first match is the only one. The pointer is good
        // only while the table lives.
        if (record.name == act)
            return &record;
    }
    return nullptr;
}

} // namespace kv::engine

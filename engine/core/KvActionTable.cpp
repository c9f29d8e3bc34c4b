#include "engine/core/KvActionTable.h"

#include <limits>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "base/JSONUtil.h"

namespace kv::engine {
namespace {

// The value as text, as the configuration utilities see it: strings as they are, numbers in decimal, and
// "null" for a missing or null value (which parses as no number).
std::string textOf(const rapidjson::Value* value)
{
    if (!value || value->IsNull())
        return "null";
    if (value->IsString())
        return std::string(value->GetString(), value->GetStringLength());
    if (value->IsBool())
        return value->GetBool() ? "true" : "false";
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value->Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

const rapidjson::Value* member(const rapidjson::Value& object, const char* key)
{
    auto it = object.FindMember(key);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

std::int32_t intOf(const rapidjson::Value* value) { return base::JSONUtil::parseIntValue(textOf(value), 0); }
double numberOf(const rapidjson::Value* value, double defValue)
{
    return base::JSONUtil::parseNumber(textOf(value), defValue);
}

KvFramePoint readPoint(const rapidjson::Value& point)
{
    KvFramePoint result;
    if (!point.IsObject()) {
        result.timeP = std::numeric_limits<double>::quiet_NaN();
        return result;
    }
    result.frame = intOf(member(point, "frame"));
    const rapidjson::Value* timeP = member(point, "timeP");
    result.timeP = numberOf(timeP && !timeP->IsNull() ? timeP : nullptr, std::numeric_limits<double>::quiet_NaN());
    if (const rapidjson::Value* depth = member(point, "depth"))
        result.depth = numberOf(depth, 0);
    result.rootOffsetX = intOf(member(point, "rootOffsetX"));
    result.rootOffsetY = intOf(member(point, "rootOffsetY"));
    result.scaleX = numberOf(member(point, "scaleX"), 1);
    result.scaleY = numberOf(member(point, "scaleY"), 1);
    result.skewX = numberOf(member(point, "skewX"), 0);
    result.skewY = numberOf(member(point, "skewY"), 0);
    result.rotation = numberOf(member(point, "rotation"), 0);
    return result;
}

} // namespace

std::shared_ptr<const KvActionTable> KvActionTable::fromJson(const rapidjson::Value& actionMap)
{
    auto table = std::make_shared<KvActionTable>();
    if (!actionMap.IsObject())
        return table;
    for (auto it = actionMap.MemberBegin(); it != actionMap.MemberEnd(); ++it) {
        if (it->value.IsNull())
            continue;
        KvActionRecord record;
        record.name.assign(it->name.GetString(), it->name.GetStringLength());
        if (it->value.IsObject()) {
            const rapidjson::Value& value = it->value;
            record.actTime = intOf(member(value, "actTime"));
            if (const rapidjson::Value* res = member(value, "res"); res && !res->IsNull())
                record.res = textOf(res);
            if (const rapidjson::Value* points = member(value, "framePoint"); points && points->IsArray()) {
                record.hasPoints = true;
                record.framePoint.reserve(points->Size());
                for (const rapidjson::Value& point : points->GetArray())
                    record.framePoint.push_back(readPoint(point));
            }
        }
        // A later duplicate key replaces the earlier record, as a map would.
        bool replaced = false;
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
    rapidjson::Document document;
    if (!base::JSONUtil::parse(document, text).empty())
        return nullptr;
    return fromJson(document);
}

const KvActionRecord* KvActionTable::find(std::string_view act) const
{
    for (const KvActionRecord& record : m_actions) {
        if (record.name == act)
            return &record;
    }
    return nullptr;
}

} // namespace kv::engine

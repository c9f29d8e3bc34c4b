#include "net/messages/ConfigJson.h"

#include <cmath>
#include <cstdlib>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "base/Numbers.h"

namespace kv::net::messages::configjson {

const rapidjson::Value* member(const rapidjson::Value& object, const char* key)
{
    if (!object.IsObject())
        return nullptr;
    const auto it = object.FindMember(key);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

bool truthy(const rapidjson::Value* value)
{
    if (!value || value->IsNull())
        return false;
    if (value->IsBool())
        return value->GetBool();
    if (value->IsNumber()) {
        const double d = value->GetDouble();
        return d != 0 && !std::isnan(d);
    }
    if (value->IsString())
        return value->GetStringLength() > 0;
    return true;
}

std::int32_t toInt(const rapidjson::Value* value)
{
    if (!value)
        return 0;
    if (value->IsInt())
        return value->GetInt();
    if (value->IsNumber())
        return base::toInt32(value->GetDouble());
    if (value->IsBool())
        return value->GetBool() ? 1 : 0;
    if (value->IsString()) {
        const char* text = value->GetString();
        char* end = nullptr;
        const double d = std::strtod(text, &end);
        while (end && (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r'))
            ++end;
        return end && end != text && *end == '\0' ? base::toInt32(d) : 0;
    }
    return 0;
}

std::string toText(const rapidjson::Value* value)
{
    if (!value || value->IsNull() || value->IsObject() || value->IsArray())
        return {};
    if (value->IsString())
        return std::string(value->GetString(), value->GetStringLength());
    if (value->IsBool())
        return value->GetBool() ? "true" : "false";
    if (value->IsInt64())
        return std::to_string(value->GetInt64());
    if (value->IsUint64())
        return std::to_string(value->GetUint64());
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value->Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

} // namespace kv::net::messages::configjson

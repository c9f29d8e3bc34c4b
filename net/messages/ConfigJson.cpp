/*
 * Looks up members of parsed JSON and converts them. A null pointer from member() is valid input
 * to the converters, which is what lets intAt, boolAt and textAt chain the two without a check.
 */
#include "net/messages/ConfigJson.h"

#include "base/JSONUtil.h"
#include "base/Numbers.h"

namespace kv::net::messages::configjson {

const rapidjson::Value* member(const rapidjson::Value& object, const char* key)
{
    // FindMember requires an object, so other kinds must leave here.
    if (!object.IsObject())
        return nullptr;
    const auto it = object.FindMember(key);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

bool truthy(const rapidjson::Value* value) { return value && base::JSONUtil::toBoolean(*value); }

std::int32_t toInt(const rapidjson::Value* value)
{
    if (!value || value->IsObject() || value->IsArray())
        return 0;
    // For example, 4294967298.7 truncates to 4294967298 and wraps to 2.
    return base::toInt32(base::JSONUtil::toNumber(*value));
}

std::string toText(const rapidjson::Value* value)
{
    if (!value || value->IsNull() || value->IsObject() || value->IsArray())
        return {};
    return base::JSONUtil::toText(*value);
}

} // namespace kv::net::messages::configjson

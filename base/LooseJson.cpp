#include "base/LooseJson.h"

#include <cmath>

#include "base/JSONUtil.h"
#include "base/Numbers.h"

namespace kv::base::loose {

const rapidjson::Value* member(const rapidjson::Value& object, std::string_view key)
{
    if (!object.IsObject())
        return nullptr;
    const auto it = object.FindMember(rapidjson::StringRef(key.data(), key.size()));
    return it == object.MemberEnd() ? nullptr : &it->value;
}

const rapidjson::Value* member(const rapidjson::Value* object, std::string_view key)
{
    return object ? member(*object, key) : nullptr;
}

bool truthy(const rapidjson::Value* value) { return value && JSONUtil::toBoolean(*value); }

std::int32_t toInt(const rapidjson::Value* value)
{
    if (!value || value->IsObject() || value->IsArray())
        return 0;
    return toInt32(JSONUtil::toNumber(*value));
}

std::optional<double> toNumber(const rapidjson::Value* value)
{
    if (!value || value->IsObject() || value->IsArray())
        return std::nullopt;
    const double number = JSONUtil::toNumber(*value);
    if (std::isnan(number))
        return std::nullopt;
    return number;
}

std::string toText(const rapidjson::Value* value)
{
    if (!value || value->IsNull() || value->IsObject() || value->IsArray())
        return {};
    return JSONUtil::toText(*value);
}

bool equals(const rapidjson::Value* value, double n)
{
    if (!value || value->IsNull())
        return false;
    const std::optional<double> number = toNumber(value);
    return number && *number == n;
}

} // namespace kv::base::loose

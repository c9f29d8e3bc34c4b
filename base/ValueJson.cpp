/*
 * Builds a RapidJSON document from a dynamic value by a recursive walk in which each container
 * adds one level of depth. Strings and keys are copied into the document's allocator, so the
 * result does not depend on the source value staying alive. When a level hits the depth limit,
 * false travels up through the callers and the public call replaces the partly built document with
 * null.
 */
#include "base/ValueJson.h"

#include "base/JSONUtil.h"

namespace kv::base {
namespace {

bool valueToJson(const Value& value, JsonValue& out, rapidjson::Document::AllocatorType& allocator, unsigned depth = 0)
{
    switch (value.kind()) {
    case Value::Kind::Boolean:
        out.SetBool(value.toBoolean());
        break;
    case Value::Kind::Integer:
        out.SetInt64(value.toInt64());
        break;
    case Value::Kind::Number:
        out.SetDouble(value.toNumber());
        break;
    case Value::Kind::String:
        // The explicit length keeps zero bytes inside the text.
        out.SetString(value.string()->data(), static_cast<rapidjson::SizeType>(value.string()->size()), allocator);
        break;
    case Value::Kind::Array:
        // Only containers are checked, so a plain value may still sit at the limit itself. This
        // also ends the walk of a value that contains itself.
        if (depth >= JSONUtil::kMaxDepth)
            return false;
        out.SetArray();
        // A null pointer leaves the array empty instead of making it null.
        if (auto items = value.arrayItems()) {
            for (const Value& item : *items) {
                JsonValue element;
                if (!valueToJson(item, element, allocator, depth + 1))
                    return false;
                out.PushBack(element, allocator);
            }
        }
        break;
    case Value::Kind::Object:
        if (depth >= JSONUtil::kMaxDepth)
            return false;
        out.SetObject();
        if (auto entries = value.objectEntries()) {
            for (const auto& [key, item] : entries->entries()) {
                JsonValue name(key.data(), static_cast<rapidjson::SizeType>(key.size()), allocator);
                JsonValue element;
                if (!valueToJson(item, element, allocator, depth + 1))
                    return false;
                // RapidJSON moves name and element into the object, leaving both null.
                out.AddMember(name, element, allocator);
            }
        }
        break;
    default:
        out.SetNull(); // undefined, null and byte arrays have no JSON form
        break;
    }
    return true;
}

} // namespace

bool ValueJson::toJson(const Value& value, rapidjson::Document& out)
{
    if (valueToJson(value, out, out.GetAllocator()))
        return true;
    out.SetNull();
    return false;
}

} // namespace kv::base

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <rapidjson/document.h>

// One member of parsed JSON read with the loose conversions configuration files, tables and records were
// written for. Never throws: a missing key or a value of another kind gives the zero of the conversion.
namespace kv::base::loose {

// The member of an object, or null when the value is no object (or null) or lacks the key. A member that holds
// a JSON null is returned as it is.
const rapidjson::Value* member(const rapidjson::Value& object, std::string_view key);
const rapidjson::Value* member(const rapidjson::Value* object, std::string_view key);

// false, 0, NaN, "" and null are false, and so is a missing value; everything else (objects and arrays
// included) is true.
bool truthy(const rapidjson::Value* value);
// Numbers truncated and wrapped to 32 bits; numeric text parsed as a number; true is 1; anything else 0.
std::int32_t toInt(const rapidjson::Value* value);
// The number (numeric text parsed, true 1, null 0); nothing when missing, an object, an array or no number.
std::optional<double> toNumber(const rapidjson::Value* value);
// Text as is, numbers and booleans in their text form; null, missing, objects and arrays give "".
std::string toText(const rapidjson::Value* value);

// Loose equality with a number: a missing value and null equal nothing; the rest compares by its number, so a
// value that reads as none (NaN, an object, an array) never equals.
bool equals(const rapidjson::Value* value, double n);
inline bool equals(const rapidjson::Value* value, bool b) { return equals(value, b ? 1.0 : 0.0); }

inline bool boolAt(const rapidjson::Value& object, std::string_view key) { return truthy(member(object, key)); }
inline std::int32_t intAt(const rapidjson::Value& object, std::string_view key) { return toInt(member(object, key)); }
inline std::optional<double> numberAt(const rapidjson::Value& object, std::string_view key)
{
    return toNumber(member(object, key));
}
inline std::string textAt(const rapidjson::Value& object, std::string_view key) { return toText(member(object, key)); }

} // namespace kv::base::loose

#pragma once

#include <cstdint>
#include <string>

#include <rapidjson/document.h>

// Reading the configuration form of records (parsed JSON, possibly from the server) with the loose
// conversions that form was written for. Never throws: a missing key or a value of another kind gives the
// zero of the conversion.
namespace kv::net::messages::configjson {

// The member of an object, or null when the value is no object or lacks the key.
const rapidjson::Value* member(const rapidjson::Value& object, const char* key);

// false, 0, NaN, "" and null are false; everything else (objects and arrays included) is true.
bool truthy(const rapidjson::Value* value);
// Numbers truncated and wrapped to 32 bits; numeric text parsed as a number; true is 1; anything else 0.
std::int32_t toInt(const rapidjson::Value* value);
// Text as is, numbers and booleans in their text form; null, missing, objects and arrays give "".
std::string toText(const rapidjson::Value* value);

inline std::int32_t intAt(const rapidjson::Value& object, const char* key) { return toInt(member(object, key)); }
inline bool boolAt(const rapidjson::Value& object, const char* key) { return truthy(member(object, key)); }
inline std::string textAt(const rapidjson::Value& object, const char* key) { return toText(member(object, key)); }

} // namespace kv::net::messages::configjson

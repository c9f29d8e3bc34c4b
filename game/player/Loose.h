#pragma once

#include <cstdint>
#include <string>

#include "base/JSONUtil.h"

namespace kv::game {

// The loose conversions that configuration values go through: condition values and table cells may be numbers,
// numeric texts, booleans or anything else, and each reader wants one kind.
namespace loose {

// A number, NaN for what does not read as one (a non-numeric text, an object); null reads as 0.
inline double toNumber(const base::JsonValue& v) { return base::JSONUtil::toNumber(v); }
// Truncated toward zero and wrapped to 32 bits; NaN, infinities and non-numbers give 0.
std::int32_t toInt(const base::JsonValue& v);
// False for false, 0, NaN, "" and null; true for everything else (the text "false" included).
inline bool truthy(const base::JsonValue& v) { return base::JSONUtil::toBoolean(v); }
inline std::string toText(const base::JsonValue& v) { return base::JSONUtil::toText(v); }
// Loose equality with a number: null equals nothing; anything else compares by its number (NaN never equal).
bool equals(const base::JsonValue& v, double n);
inline bool equals(const base::JsonValue& v, bool b) { return equals(v, b ? 1.0 : 0.0); }

} // namespace loose

} // namespace kv::game

/*
 * Converts loosely typed configuration values to 32-bit integers and compares them with numbers.
 */
#include "game/player/Loose.h"

#include "base/Numbers.h"

namespace kv::game::loose {

std::int32_t toInt(const base::JsonValue& v) { return base::toInt32(toNumber(v)); }

bool equals(const base::JsonValue& v, double n)
{
    // toNumber reads null as 0, so without this test null would equal 0 and false.
    if (v.IsNull())
        return false;
    return toNumber(v) == n;
}

} // namespace kv::game::loose

/*
 * Rounds up to a power of two by doubling from 1: 5 passes 2 and 4 and gives 8.
 */
#include "scene_events/SceneUtils.h"

namespace kv::scene {

std::int32_t getNextPowerOfTwo(std::int32_t number)
{
    if (number > 0 && (number & (number - 1)) == 0)
        return number;
    std::int32_t result = 1;
    // The bound stops the shift before it overflows.
    while (result < number && result < (1 << 30))
        result <<= 1;
    return result;
}

} // namespace kv::scene

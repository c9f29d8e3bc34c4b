/*
 * Makes any attempt to construct the class fail with an exception.
 */
#include "engine/effect/effectControl/KvTransitions.h"

#include "base/Errors.h"

namespace kv::engine {

KvTransitions::KvTransitions() { throw base::AbstractClassError(); }

} // namespace kv::engine

#pragma once

#include "base/KeyedMap.h"

namespace kv::net {

// What a "map(K,V)" field holds: values keyed by the text form of the wire key ("1" for the integer 1), in
// arrival order, the later of two equal keys winning.
template <class V>
using KeyedMap = base::KeyedMap<V>;

} // namespace kv::net

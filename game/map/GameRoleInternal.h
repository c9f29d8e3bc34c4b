// What the role files share: a member of a config object that may be missing.
#pragma once

#include "base/LooseJson.h"

namespace kv::game::role_detail {

inline const base::JsonValue* member(const base::JsonValue* obj, const char* key)
{
    return obj ? base::loose::member(*obj, key) : nullptr;
}

} // namespace kv::game::role_detail

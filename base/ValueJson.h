#pragma once

#include <rapidjson/document.h>

#include "base/Value.h"

namespace kv::base {

// The JSON form of a dynamic value, so that a serialised table reads through JSONUtil like a parsed one.
class ValueJson {
public:
    ValueJson() = delete;

    // Undefined, null and byte arrays become JSON null. False (and the document null) when the value nests
    // deeper than JSONUtil::kMaxDepth: a decoded object may nest, or refer to itself, without bound.
    static bool toJson(const Value& value, rapidjson::Document& out);
};

} // namespace kv::base

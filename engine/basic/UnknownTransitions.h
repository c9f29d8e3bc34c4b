#pragma once

#include <string_view>

namespace kv::engine {

// True the first time the current run's engine meets the unknown effect transition `name`, so each is logged
// once a run; always true without an engine. Apart from KvEng.h so that the effect controls need not include it.
bool firstUnknownTransition(std::string_view name);

} // namespace kv::engine

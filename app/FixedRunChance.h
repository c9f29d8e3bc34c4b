#pragma once

#include <cstdint>
#include <string_view>

namespace kv::app {

// Chance in a fixed-step run: the same from run to run for one account, yet each account draws its own, so
// that many new accounts started alike on one world do not all ask for the same random role names. A run
// without an account keeps the seed 1 its screenshots were taken with.
std::uint64_t fixedRunSeed(std::string_view account);
// Makes base::Environment's random source that seed's generator.
void seedFixedRunChance(std::string_view account);

} // namespace kv::app

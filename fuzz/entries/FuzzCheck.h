#pragma once

#include "base/Value.h"

namespace kv::fuzz {

// Aborts with the broken invariant's description: libFuzzer keeps the input, a replay test fails.
void fuzzCheck(bool holds, const char* invariant);

// Faults found by fuzzing whose fix belongs to another part of the client and has not landed yet (each named
// where a target checks passOverPendingFaults()). While passing over them (the default: the libFuzzer programs
// and the seed replays), a target skips the one check that would stop it, so fuzzing goes on finding new faults;
// the replays of fuzz/regressions/ turn this off and check everything.
void setPassOverPendingFaults(bool pass);
bool passOverPendingFaults();

// Deep equality of two values: arrays, objects and byte arrays by content (not identity), NaN equal to NaN.
// With numbersByValue an integer and a double of the same value are equal (an encoding that writes integral
// doubles as integers).
bool sameValue(const base::Value& a, const base::Value& b, bool numbersByValue = false);

} // namespace kv::fuzz

#pragma once

#include <cstdint>

namespace kv::base {

// Gives back to the system the pages the allocator holds free. What a battle's screens, records and (with a
// software renderer) textures held is freed in the middle of the heap when the battle ends, and stays resident
// until something reuses it. About 1-2 ms of the main thread: call it where a screen has just gone, never every
// frame. False when nothing was given back (or the allocator cannot).
bool trimHeap();
// How many times trimHeap() was called in this process.
std::uint64_t heapTrims();

} // namespace kv::base

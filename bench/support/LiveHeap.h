#pragma once

// What the heap holds at a moment, by where it was allocated. With KV_LIVE_HEAP=1 in the environment, every
// malloc of the program (the drivers' and libraries' too) is followed from its start: blocks of 4 KiB and over
// each with its call stack, smaller ones sampled by bytes (one stack in about 16 KiB allocated, weighed as 16
// KiB). printLiveHeap() prints, on stderr, the live bytes by library and by source folder of the first frame of
// ours, and the sites holding most. Without the variable the allocator is only forwarded to.
namespace kv::bench {
// `moment` names the printout; `sites` is how many sites to print (KV_LIVE_HEAP=N above 1 asks for N).
void printLiveHeap(const char* moment, int sites = 25);
} // namespace kv::bench

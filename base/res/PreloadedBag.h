#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kv::base {

// Where a preloaded bag's art waits once it has loaded.
enum class PreloadedArt {
    InMemory, // at hand for the screens
    OnDisk, // its pictures and binary files leave memory for their local copies, read when a screen shows
};

// Makes the named bag of these resources (descriptors, see Urd) and starts loading it, once a run: a later
// call finds the bag made and does nothing. For the art of screens the run makes now and shows later. A load
// that cannot start is logged after `owner`; without a resource manager nothing happens.
void preloadBag(std::string_view name, const std::vector<std::string>& resources, PreloadedArt art,
                std::string_view owner);

} // namespace kv::base

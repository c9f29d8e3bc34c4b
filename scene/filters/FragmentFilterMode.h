#pragma once

#include <string_view>

namespace kv::scene {

// Where a filter's output goes relative to the filtered object. Constants only.
class FragmentFilterMode {
public:
    FragmentFilterMode() = delete;

    // The output first, the object over it (glows, drop shadows).
    static constexpr std::string_view BELOW = "below";
    // The output alone; the default.
    static constexpr std::string_view REPLACE = "replace";
    // The object first, the output over it.
    static constexpr std::string_view ABOVE = "above";
};

} // namespace kv::scene

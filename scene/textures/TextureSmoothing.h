/*
 * Names the texture smoothing modes as string constants and checks a string against them.
 */
#pragma once

#include <string_view>

#include "base/Errors.h"

namespace kv::scene {

class TextureSmoothing {
public:
    static constexpr std::string_view NONE = "none";
    static constexpr std::string_view BILINEAR = "bilinear";
    static constexpr std::string_view TRILINEAR = "trilinear";

    TextureSmoothing() { throw base::AbstractClassError(); }

    // The match is exact, case included: "Bilinear" is not valid.
    static bool isValid(std::string_view smoothing)
    {
        return smoothing == NONE || smoothing == BILINEAR || smoothing == TRILINEAR;
    }
};

} // namespace kv::scene

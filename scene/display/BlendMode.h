#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "base/Errors.h"
#include "platform/gpu/GpuTypes.h"

namespace kv::scene {

// Blend-mode names and the GPU blend factors of each, one table for straight and one for premultiplied alpha.
// "auto" has no factors: it means "the mode of whatever is drawn around it" and is resolved before a lookup.
class BlendMode {
public:
    static constexpr std::string_view AUTO = "auto";
    static constexpr std::string_view NONE = "none";
    static constexpr std::string_view NORMAL = "normal";
    static constexpr std::string_view ADD = "add";
    static constexpr std::string_view MULTIPLY = "multiply";
    static constexpr std::string_view SCREEN = "screen";
    static constexpr std::string_view ERASE = "erase";
    static constexpr std::string_view BELOW = "below";

    using Factors = std::pair<platform::BlendFactor, platform::BlendFactor>;

    BlendMode() { throw base::AbstractClassError(); }

    // ArgumentError "Invalid blend mode" for a name without an entry ("auto" included).
    static const Factors& getBlendFactors(std::string_view mode, bool premultipliedAlpha = true);
    // Stores the pair in the chosen table, and in the other one too when that has no entry of the name.
    static void registerMode(const std::string& name, platform::BlendFactor sourceFactor,
                             platform::BlendFactor destFactor, bool premultipliedAlpha = true);
    // Mode and smoothing names are a few letters and compared for every quad drawn: a plain loop beats a
    // library compare call.
    static bool sameName(std::string_view a, std::string_view b)
    {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (a[i] != b[i])
                return false;
        }
        return true;
    }

private:
    using Table = std::map<std::string, Factors, std::less<>>;
    static Table* blendFactors();
};

} // namespace kv::scene

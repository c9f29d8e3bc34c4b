#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/JSONUtil.h"

namespace kv::engine {

// The values of one time point of an effect layer; each track kind applies only its own group.
class KvEffectTimePointPar {
public:
    std::string transition = "linear";
    std::int32_t x = 0;
    std::int32_t y = 0;
    double scaleX = 1;
    double scaleY = 1;
    double alpha = 1;
    double skewX = 0;
    double skewY = 0;
    std::int32_t pivotX = 0;
    std::int32_t pivotY = 0;
    double rotation = 0;
    std::int32_t frame = 0;
    std::int32_t uvX = 0;
    std::int32_t uvY = 0;
    std::int32_t uvWidth = 10;
    std::int32_t uvHeight = 10;
    bool repeat = false;

    static constexpr std::array<std::string_view, 10> transComparArray = {
        "x", "y", "pivotX", "pivotY", "skewX", "skewY", "scaleX", "scaleY", "rotation", "alpha"};
    static constexpr std::array<std::string_view, 1> frameComparArray = {"frame"};
    static constexpr std::array<std::string_view, 5> uvComparArray = {"uvX", "uvY", "uvWidth", "uvHeight", "repeat"};

    // Every group's fields; the transition stays.
    void copyFrom(const KvEffectTimePointPar* other);
    // The entry's own keys of the three groups (and "transition"); absent keys keep their values.
    void copyFromConfigObj(const base::JsonValue* entry);

    // A field by name as a number (repeat as 0 or 1); NaN for a name that is no field.
    double field(std::string_view name) const;

    static bool comparTimePointPar(const KvEffectTimePointPar* a, const KvEffectTimePointPar* b,
                                   const std::string_view* names, std::size_t count);
    static bool isTransParDifferent(const KvEffectTimePointPar* a, const KvEffectTimePointPar* b);
    static bool isFrameParDifferent(const KvEffectTimePointPar* a, const KvEffectTimePointPar* b);
    static bool isUVParDifferent(const KvEffectTimePointPar* a, const KvEffectTimePointPar* b);
};

} // namespace kv::engine

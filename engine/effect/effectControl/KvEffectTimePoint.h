#pragma once

#include <cstdint>
#include <memory>

#include "engine/effect/effectControl/KvEffectTimePointPar.h"

namespace kv::engine {

// One point of a track: its values hold from timeMS (included) for timeLimitMS (excluded).
class KvEffectTimePoint {
public:
    explicit KvEffectTimePoint(std::int32_t time, std::shared_ptr<KvEffectTimePointPar> par = nullptr)
        : timeMS(time)
        , par(std::move(par))
    {
    }
    void dispose() { par.reset(); }

    std::int32_t timeMS = 0;
    std::int32_t timeLimitMS = 0;
    std::shared_ptr<KvEffectTimePointPar> par;
};

} // namespace kv::engine

#pragma once

#include <cstdint>
#include <memory>

namespace kv::engine {

class KvEffectTimePoint;
class KvEffectTimePointPar;

// What a layer knows of one of its tracks.
class IKvEffectControl {
public:
    virtual ~IKvEffectControl() = default;
    virtual bool enabled() const = 0;
    virtual void start() = 0;
    virtual std::shared_ptr<KvEffectTimePoint>
    addTimePoint(std::int32_t timeMS, std::shared_ptr<KvEffectTimePointPar> par, std::int32_t timeLimit = 0) = 0;
    virtual void removeTimePoint(const std::shared_ptr<KvEffectTimePoint>& point) = 0;
    virtual void effectTimeInv(std::int32_t timeMS, std::int32_t timeInv) = 0;
    virtual void sortTimePoint(bool refreshTimeLimit = false) = 0;
    virtual void refreshCurrentTimePoint() = 0;
    virtual void dispose() = 0;
    // Forgets where it was, as a new track: its effect is shown again from the start.
    virtual void rewind() { }
    virtual std::int32_t controlStartTime() const = 0;
    virtual std::int32_t controlTimeLimit() const = 0;
};

} // namespace kv::engine

#pragma once

#include <cstdint>

namespace kv::engine {

class KvEffect;

// What an effect asks of the mover that flies it across the map.
class IKvEffectMover {
public:
    virtual ~IKvEffectMover() = default;
    virtual void onAddToEffect(KvEffect* effect) = 0;
    virtual void advanTime(std::int32_t timeMS) = 0;
    virtual void destory() = 0;
};

} // namespace kv::engine

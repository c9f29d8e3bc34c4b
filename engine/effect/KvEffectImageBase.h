#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "base/JSONUtil.h"
#include "engine/core/KvDisplay.h"
#include "engine/effect/DisplayPose.h"
#include "engine/effect/effectControl/IKvEffectControl.h"
#include "scene/animation/IAnimatable.h"

namespace kv::engine {

// One layer of an effect: an engine image driven by up to three tracks. It is visible exactly while the effect
// time lies inside its window (the earliest track start over the longest track length). A layer without tracks
// is never inside and never shown.
class KvEffectImageBase : public KvDisplay, public scene::IAnimatable {
public:
    static constexpr std::int32_t NO_WINDOW = std::numeric_limits<std::int32_t>::max();

    explicit KvEffectImageBase(std::shared_ptr<KvTexture> texture);

    std::int32_t timeMS() const { return m_timeMS; }
    void setTimeMS(std::int32_t value) { m_timeMS = value; }
    std::int32_t timeLimit() const { return m_timeLimit; }
    void setTimeLimit(std::int32_t value) { m_timeLimit = value; }
    const std::vector<std::shared_ptr<IKvEffectControl>>& kvEffectControls() const { return m_effectControls; }
    bool hasTracks() const { return !m_effectControls.empty(); }

    // The tracks of one layer entry of an effect configuration.
    virtual void buildEffectControls(const base::JsonValue& entry);
    virtual void addEffectControl(std::shared_ptr<IKvEffectControl> control);
    virtual void start() { restart(); }
    virtual void restart() { m_currentTimeMS = 0; }
    void advanceTime(double time) override;
    virtual void effectTimeInv(std::int32_t timeMS, std::int32_t timeInv);
    // As before its first step, its tracks rewound: the effect is shown again from its start.
    void restartForReuse();

    void setTexture(std::shared_ptr<scene::Texture> value) override;
    void dispose() override;

private:
    std::vector<std::shared_ptr<IKvEffectControl>> m_effectControls;
    std::int32_t m_currentTimeMS = 0;
    std::int32_t m_timeMS = 0;
    std::int32_t m_timeLimit = 0;
    bool m_outsideTime = false;
    double m_fraction = 0;
    // Taken before the first step moves the layer.
    bool m_posed = false;
    DisplayPose m_pose;
    std::int32_t m_poseFrame = 0;
};

} // namespace kv::engine

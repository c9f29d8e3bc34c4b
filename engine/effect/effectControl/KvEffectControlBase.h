#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/effect/effectControl/IKvEffectControl.h"
#include "engine/effect/effectControl/KvEffectTimePoint.h"

namespace kv::engine {

class KvEffectImageBase;
class KvTween;

// A track: time points in ascending order whose intervals reach the next point's start. Each step finds the
// point whose interval holds the time and applies it when it becomes current.
//
// Stepping is bounded: a time in a gap between two intervals makes no point current (it never steps back and
// forth without end), and reaching or passing the last point applies its values once.
class KvEffectControlBase : public IKvEffectControl, public std::enable_shared_from_this<KvEffectControlBase> {
public:
    explicit KvEffectControlBase(KvEffectImageBase* layer);
    ~KvEffectControlBase() override = default;

    const std::vector<std::shared_ptr<KvEffectTimePoint>>& timePoints() const { return m_timePoints; }
    bool enabled() const override { return m_enabled; }
    void setEnabled(bool value) { m_enabled = value; }
    std::int32_t controlStartTime() const override { return m_controlStartTime; }
    std::int32_t controlTimeLimit() const override { return m_controlTimeLimit; }
    KvEffectImageBase* ownerEffect() const { return m_ownerEffect; }
    const std::shared_ptr<KvEffectTimePoint>& currentTimePoint() const { return m_currentTimePoint; }

    void start() override { }
    std::shared_ptr<KvEffectTimePoint> addTimePoint(std::int32_t timeMS, std::shared_ptr<KvEffectTimePointPar> par,
                                                    std::int32_t timeLimit = 0) override;
    void removeTimePoint(const std::shared_ptr<KvEffectTimePoint>& point) override;
    virtual void refreshControlTime();
    void sortTimePoint(bool refreshTimeLimit = false) override;
    void effectTimeInv(std::int32_t timeMS, std::int32_t timeInv) override;
    void refreshCurrentTimePoint() override;
    void dispose() override;
    void rewind() override;

protected:
    virtual void currentTimePointChanged(const KvEffectTimePoint&) { }
    virtual void setToTimePoint(const KvEffectTimePoint&) { }
    // True when the current point is settled; `direction` is +1 or -1 when it moved.
    bool locateCurrentTimePoint(std::int32_t timeMS, int& direction);
    void setCurrentTimePointInTime(std::int32_t timeMS);
    void clearCurrentTimePoint();
    // The last point's values, once until another point becomes current.
    void applyLastOnce();

    // The transition of a record, or linear with one log line per unknown name: bad data never aborts a frame.
    static std::string_view checkedTransition(const KvEffectTimePointPar& par);

    KvEffectImageBase* m_ownerEffect = nullptr;
    std::vector<std::shared_ptr<KvEffectTimePoint>> m_timePoints;
    std::shared_ptr<KvEffectTimePoint> m_currentTimePoint;
    std::int32_t m_currentTimePointIndex = 0;
    std::shared_ptr<KvEffectTimePoint> m_nextTimePoint;
    std::int32_t m_controlStartTime = 0;
    std::int32_t m_controlTimeLimit = 0;
    bool m_outsideTime = false;
    bool m_enabled = true;
    bool m_lastApplied = false;
};

} // namespace kv::engine

#pragma once

#include <cstdint>
#include <memory>

#include "engine/effect/effectControl/KvEffectControlBase.h"
#include "engine/effect/effectControl/KvTween.h"
#include "scene_events/geom/Point.h"
#include "scene_events/geom/Rectangle.h"

namespace kv::engine {

// Position, pivot, scale, skew, alpha and rotation of the layer. One tween for the track's whole life.
class KvEffectControlTransform : public KvEffectControlBase {
public:
    using KvEffectControlBase::KvEffectControlBase;
    void effectTimeInv(std::int32_t timeMS, std::int32_t timeInv) override;
    void dispose() override;
    void rewind() override;
    const std::shared_ptr<KvTween>& tween() const { return m_tween; }

protected:
    void currentTimePointChanged(const KvEffectTimePoint& point) override;
    void setToTimePoint(const KvEffectTimePoint& point) override;

private:
    std::shared_ptr<KvTween> m_tween;
};

// The layer's animation frame; the layer only ever receives whole frame numbers.
class KvEffectControlFrame : public KvEffectControlBase {
public:
    using KvEffectControlBase::KvEffectControlBase;
    void effectTimeInv(std::int32_t timeMS, std::int32_t timeInv) override;
    void dispose() override;
    void rewind() override;
    std::int32_t currentFrame() const { return m_currentFrame; }
    // Shows the frame on the layer; nothing once the layer is gone.
    void setCurrentFrame(std::int32_t frame);

protected:
    void currentTimePointChanged(const KvEffectTimePoint& point) override;
    void setToTimePoint(const KvEffectTimePoint& point) override;

private:
    std::shared_ptr<KvTween> m_tween;
    std::int32_t m_currentFrame = 0;
};

// A window into the layer's texture shown at one texel per pixel.
class KvEffectControlUV : public KvEffectControlBase {
public:
    using KvEffectControlBase::KvEffectControlBase;
    void effectTimeInv(std::int32_t timeMS, std::int32_t timeInv) override;
    void rewind() override;

    std::int32_t uvX() const;
    void setUvX(std::int32_t value);
    std::int32_t uvY() const;
    void setUvY(std::int32_t value);
    std::int32_t uvWidth() const;
    void setUvWidth(std::int32_t value);
    std::int32_t uvHeight() const;
    void setUvHeight(std::int32_t value);
    // A window of width or height 0 keeps the coordinates shown before.
    void showRectangleTexture();

protected:
    void currentTimePointChanged(const KvEffectTimePoint& point) override;
    void setToTimePoint(const KvEffectTimePoint& point) override;

private:
    std::shared_ptr<KvTween> m_tween;
    bool m_tweening = false; // m_tween runs toward the next point (it is kept between points for reuse)
    scene::Rectangle m_rect{0, 0, 0, 0};
    bool m_rectChanged = false;
};

} // namespace kv::engine

/*
 * Applies time points to a layer as transform values, an animation frame or a rectangle of its
 * texture. In each track currentTimePointChanged writes the point's own values first, then aims a
 * KvTween at the next point's values, and effectTimeInv seeks that tween to the time since the
 * current point began. The transform tween writes straight to the layer, while the frame and
 * texture tweens write to the track, which passes the result on. A tween is created when a point
 * first needs one, then reset and reused.
 */
#include "engine/effect/effectControl/KvEffectControls.h"

#include "base/Numbers.h"
#include "engine/effect/KvEffectImageBase.h"
#include "scene/textures/Texture.h"

namespace kv::engine {

namespace {

// Covers both track types in one go, so a missing name of either type restores the whole set. The
// setters take integers, hence the conversion from the tween's double.
void registerTrackProperties()
{
    // Registered on first need, and again after a test cleared the registry.
    using scene::TweenProperties;
    TweenProperties::registerProperty<KvEffectControlFrame>(
        "currentFrame", &KvEffectControlFrame::currentFrame,
        [](KvEffectControlFrame& t, double v) { t.setCurrentFrame(base::toInt32(v)); });
    TweenProperties::registerProperty<KvEffectControlUV>(
        "uvX", &KvEffectControlUV::uvX, [](KvEffectControlUV& t, double v) { t.setUvX(base::toInt32(v)); });
    TweenProperties::registerProperty<KvEffectControlUV>(
        "uvY", &KvEffectControlUV::uvY, [](KvEffectControlUV& t, double v) { t.setUvY(base::toInt32(v)); });
    TweenProperties::registerProperty<KvEffectControlUV>(
        "uvWidth", &KvEffectControlUV::uvWidth, [](KvEffectControlUV& t, double v) { t.setUvWidth(base::toInt32(v)); });
    TweenProperties::registerProperty<KvEffectControlUV>(
        "uvHeight", &KvEffectControlUV::uvHeight,
        [](KvEffectControlUV& t, double v) { t.setUvHeight(base::toInt32(v)); });
}

// The track must already be owned by a shared_ptr, otherwise shared_from_this throws. The cast
// brings back T, the type its properties are registered under.
template <class T>
scene::TweenTarget trackTarget(T* track)
{
    std::shared_ptr<T> self = std::static_pointer_cast<T>(track->shared_from_this());
    scene::TweenTarget target(self);
    // One name stands for the whole set, because registerTrackProperties adds them all together.
    // This has to happen before the caller's animate, which silently skips a property it cannot
    // find.
    if (!scene::TweenProperties::has(target, std::is_same_v<T, KvEffectControlFrame> ? "currentFrame" : "uvX"))
        registerTrackProperties();
    return target;
}

// A null layer gives an empty target, on which KvTween::animate adds nothing.
scene::TweenTarget layerTarget(KvEffectImageBase* layer)
{
    return layer ? scene::TweenTarget(layer->shared_from_this()) : scene::TweenTarget();
}

} // namespace

// --- transform

void KvEffectControlTransform::setToTimePoint(const KvEffectTimePoint& point)
{
    KvEffectImageBase* layer = m_ownerEffect;
    // par is null when the point was built without values or has been disposed; the layer then
    // keeps what it shows.
    const KvEffectTimePointPar* p = point.par.get();
    if (!layer || !p)
        return;
    layer->setX(p->x);
    layer->setY(p->y);
    layer->setPivotX(p->pivotX);
    layer->setPivotY(p->pivotY);
    layer->setScaleX(p->scaleX);
    layer->setScaleY(p->scaleY);
    layer->setSkewX(p->skewX);
    layer->setSkewY(p->skewY);
    layer->setAlpha(p->alpha);
    layer->setRotation(p->rotation);
}

void KvEffectControlTransform::currentTimePointChanged(const KvEffectTimePoint& point)
{
    // Puts the old segment to rest before any early return below. A tween reset to no target has
    // no properties left, so later seeks write nothing even though the object is kept.
    if (m_tween)
        m_tween->reset(nullptr, 0);
    // Has to come before the tween's first step: the tween reads its start values from the layer,
    // so they must already be this point's values.
    setToTimePoint(point);
    if (!m_nextTimePoint || !point.par || !m_nextTimePoint->par || !m_ownerEffect)
        return;
    const KvEffectTimePointPar& cur = *point.par;
    const KvEffectTimePointPar& next = *m_nextTimePoint->par;
    if (!m_tween)
        m_tween = std::make_shared<KvTween>(nullptr, 0);
    // The limit is in milliseconds and the tween counts seconds, so a limit of 500 gives a run of
    // 0.5.
    m_tween->reset(layerTarget(m_ownerEffect), point.timeLimitMS / 1000.0, checkedTransition(cur));
    // A change in one coordinate animates both; the unchanged one runs from its value to the same
    // value.
    if (next.x != cur.x || next.y != cur.y)
        m_tween->moveTo(next.x, next.y);
    // Values equal at both points get no entry in the tween and stay as setToTimePoint left them.
    const auto animate = [&](const char* name, double a, double b) {
        if (a != b)
            m_tween->animate(name, b);
    };
    animate("pivotX", cur.pivotX, next.pivotX);
    animate("pivotY", cur.pivotY, next.pivotY);
    animate("scaleX", cur.scaleX, next.scaleX);
    animate("scaleY", cur.scaleY, next.scaleY);
    animate("skewX", cur.skewX, next.skewX);
    animate("skewY", cur.skewY, next.skewY);
    animate("alpha", cur.alpha, next.alpha);
    animate("rotation", cur.rotation, next.rotation);
}

void KvEffectControlTransform::effectTimeInv(std::int32_t timeMS, std::int32_t timeInv)
{
    KvEffectControlBase::effectTimeInv(timeMS, timeInv);
    // The tween wants time since the point began, not effect time: at 1250 with a point at 1000 it
    // is sought to 250. Subtracting as doubles keeps the difference from overflowing 32 bits.
    if (m_tween && m_currentTimePoint)
        m_tween->advanceTime(base::toInt32(static_cast<double>(timeMS) - m_currentTimePoint->timeMS));
}

void KvEffectControlTransform::rewind()
{
    KvEffectControlBase::rewind();
    if (m_tween)
        m_tween->reset(nullptr, 0);
}

void KvEffectControlTransform::dispose()
{
    KvEffectControlBase::dispose();
    // tween() lets others copy the pointer, so the tween is emptied before it is released; a
    // remaining holder is left with one that writes nothing.
    if (m_tween)
        m_tween->reset(nullptr, 0);
    m_tween.reset();
}

// --- frame

void KvEffectControlFrame::setCurrentFrame(std::int32_t frame)
{
    if (!m_ownerEffect)
        return;
    // Stored only when there is a layer, so currentFrame() reports the last frame handed to it.
    m_currentFrame = frame;
    m_ownerEffect->setFrame(frame);
}

void KvEffectControlFrame::setToTimePoint(const KvEffectTimePoint& point)
{
    if (point.par)
        setCurrentFrame(point.par->frame);
}

void KvEffectControlFrame::currentTimePointChanged(const KvEffectTimePoint& point)
{
    if (m_tween)
        m_tween->reset(nullptr, 0);
    setToTimePoint(point);
    // Equal frames need no tween, and the one reset above stays idle through the segment.
    if (!m_nextTimePoint || !point.par || !m_nextTimePoint->par || m_nextTimePoint->par->frame == point.par->frame)
        return;
    if (!m_tween)
        m_tween = std::make_shared<KvTween>(nullptr, 0);
    m_tween->reset(trackTarget(this), point.timeLimitMS / 1000.0, checkedTransition(*point.par));
    // Rounds before the setter converts to an integer: halfway from frame 2 to frame 5 on a linear
    // curve is 3.5, which is written as 4.
    m_tween->setRoundToInt(true);
    m_tween->animate("currentFrame", m_nextTimePoint->par->frame);
}

void KvEffectControlFrame::effectTimeInv(std::int32_t timeMS, std::int32_t timeInv)
{
    KvEffectControlBase::effectTimeInv(timeMS, timeInv);
    if (m_tween && m_currentTimePoint)
        m_tween->advanceTime(base::toInt32(static_cast<double>(timeMS) - m_currentTimePoint->timeMS));
}

void KvEffectControlFrame::rewind()
{
    KvEffectControlBase::rewind();
    if (m_tween)
        m_tween->reset(nullptr, 0);
    // Clears the track's own record without calling setFrame.
    m_currentFrame = 0;
}

void KvEffectControlFrame::dispose()
{
    KvEffectControlBase::dispose();
    if (m_tween)
        m_tween->reset(nullptr, 0);
    m_tween.reset();
}

// --- texture window

std::int32_t KvEffectControlUV::uvX() const { return base::toInt32(m_rect.x); }
std::int32_t KvEffectControlUV::uvY() const { return base::toInt32(m_rect.y); }
std::int32_t KvEffectControlUV::uvWidth() const { return base::toInt32(m_rect.width); }
std::int32_t KvEffectControlUV::uvHeight() const { return base::toInt32(m_rect.height); }

// Like the other three setters, it only stores the value and marks the rectangle;
// showRectangleTexture does the drawing work. The mark is kept once set, so a later setter with an
// unchanged value cannot clear it.
void KvEffectControlUV::setUvX(std::int32_t value)
{
    m_rectChanged = m_rectChanged || value != m_rect.x;
    m_rect.x = value;
}

void KvEffectControlUV::setUvY(std::int32_t value)
{
    m_rectChanged = m_rectChanged || value != m_rect.y;
    m_rect.y = value;
}

void KvEffectControlUV::setUvWidth(std::int32_t value)
{
    m_rectChanged = m_rectChanged || value != m_rect.width;
    m_rect.width = value;
}

void KvEffectControlUV::setUvHeight(std::int32_t value)
{
    m_rectChanged = m_rectChanged || value != m_rect.height;
    m_rect.height = value;
}

void KvEffectControlUV::setToTimePoint(const KvEffectTimePoint& point)
{
    if (!point.par)
        return;
    // Writes the fields directly and leaves m_rectChanged alone, so a caller that wants the window
    // shown must set the flag itself.
    m_rect.x = point.par->uvX;
    m_rect.y = point.par->uvY;
    m_rect.width = point.par->uvWidth;
    m_rect.height = point.par->uvHeight;
}

void KvEffectControlUV::currentTimePointChanged(const KvEffectTimePoint& point)
{
    // The one tween is reset and reused: a point change allocates nothing once it exists.
    if (m_tween)
        m_tween->reset(nullptr, 0);
    m_tweening = false;
    setToTimePoint(point);
    // Forced because setToTimePoint bypasses the setters. Without it the point's window would not
    // reach the layer.
    m_rectChanged = true;
    // Shown at once, since a track without a next point gets no tween step to do it.
    showRectangleTexture();
    if (!m_nextTimePoint || !point.par || !m_nextTimePoint->par)
        return;
    const KvEffectTimePointPar& cur = *point.par;
    const KvEffectTimePointPar& next = *m_nextTimePoint->par;
    if (!m_tween)
        m_tween = std::make_shared<KvTween>(nullptr, 0);
    m_tween->reset(trackTarget(this), point.timeLimitMS / 1000.0, checkedTransition(cur));
    m_tweening = true;
    // Keeps the window on whole texels; a step that rounds to the values already held leaves the
    // layer untouched.
    m_tween->setRoundToInt(true);
    if (next.uvX != cur.uvX)
        m_tween->animate("uvX", next.uvX);
    if (next.uvY != cur.uvY)
        m_tween->animate("uvY", next.uvY);
    if (next.uvWidth != cur.uvWidth)
        m_tween->animate("uvWidth", next.uvWidth);
    if (next.uvHeight != cur.uvHeight)
        m_tween->animate("uvHeight", next.uvHeight);
}

void KvEffectControlUV::rewind()
{
    KvEffectControlBase::rewind();
    if (m_tween)
        m_tween->reset(nullptr, 0);
    m_tweening = false;
    // The empty rectangle goes with a cleared flag, so showRectangleTexture does nothing until a
    // point or a setter marks a new window.
    m_rect = scene::Rectangle{0, 0, 0, 0};
    m_rectChanged = false;
}

void KvEffectControlUV::effectTimeInv(std::int32_t timeMS, std::int32_t timeInv)
{
    KvEffectControlBase::effectTimeInv(timeMS, timeInv);
    if (m_tweening && m_tween && m_currentTimePoint) {
        m_tween->advanceTime(base::toInt32(static_cast<double>(timeMS) - m_currentTimePoint->timeMS));
        // Comes after the tween step, which may have changed up to four values through the
        // setters; the layer is updated once for all of them.
        showRectangleTexture();
    }
}

void KvEffectControlUV::showRectangleTexture()
{
    if (!m_rectChanged || !m_ownerEffect)
        return;
    m_rectChanged = false;
    const double w = uvWidth();
    const double h = uvHeight();
    const std::shared_ptr<scene::Texture>& texture = m_ownerEffect->texture();
    // Keeps the divisions below from dividing by zero.
    if (w == 0 || h == 0 || !texture || texture->width() == 0 || texture->height() == 0)
        return;
    // Corners 1 to 3 follow the window's size: 64 by 32 puts them at (64, 0), (0, 32) and (64,
    // 32). Vertex 0 is not moved here.
    m_ownerEffect->setVertexPosition(1, uvWidth(), 0);
    m_ownerEffect->setVertexPosition(2, 0, uvHeight());
    m_ownerEffect->setVertexPosition(3, uvWidth(), uvHeight());
    const double px = uvX() / w;
    const double py = uvY() / h;
    // The window's extent as a fraction of the texture: 32 texels out of 128 give 0.25.
    const double du = w / texture->width();
    const double dv = h / texture->height();
    m_ownerEffect->setTexCoords(0, scene::Point{px, py});
    m_ownerEffect->setTexCoords(1, scene::Point{px + du, py});
    m_ownerEffect->setTexCoords(2, scene::Point{px, py + dv});
    m_ownerEffect->setTexCoords(3, scene::Point{px + du, py + dv});
}

} // namespace kv::engine

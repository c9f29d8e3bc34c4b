#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/SinCos.h"
#include "scene_events/EventDispatcher.h"
#include "scene_events/geom/Matrix.h"
#include "scene_events/geom/Point.h"
#include "scene_events/geom/Rectangle.h"

namespace kv::scene {

class DisplayObjectContainer;
class FragmentFilter;
class QuadBatch;
class RenderSupport;
class Stage;

// The base of everything in the scene graph: placement (position, pivot, scale, skew, rotation), alpha,
// visibility, touchability, blend mode, name, filter and the link to the parent. It caches its transformation
// matrix and rebuilds it only after a change, converts coordinates between connected objects, hit-tests and
// keeps its "enterFrame" registration with the stage in step with its listeners.
//
// Display objects are shared: make them with std::make_shared. The parent's child list owns them; parent()
// is a plain pointer that the container clears on removal. The class is abstract (its constructor is
// protected); render and getBounds must be given by a subclass.
class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
public:
    static constexpr double TWO_PI = 6.283185307179586;

    ~DisplayObject() override;

    // Disposes the filter and drops every listener (and with them the stage's enter-frame registration).
    // It does not detach the object from its parent.
    virtual void dispose();
    void removeFromParent(bool dispose = false);

    // The matrix from this object's space into targetSpace's; null is the space the topmost ancestor lives in.
    // ArgumentError "Object not connected to target" between different trees.
    void getTransformationMatrix(const DisplayObject* targetSpace, Matrix& resultMatrix) const;
    Matrix getTransformationMatrix(const DisplayObject* targetSpace) const;
    // Axis-aligned bounds in targetSpace. AbstractMethodError here.
    virtual void getBounds(const DisplayObject* targetSpace, Rectangle& resultRect) const;
    Rectangle getBounds(const DisplayObject* targetSpace) const;
    // This object or null; containers answer the child hit.
    virtual DisplayObject* hitTest(const Point& localPoint, bool forTouch = false);
    Point localToGlobal(const Point& localPoint) const;
    Point globalToLocal(const Point& globalPoint) const;
    // Draws through the render support with the ancestors' accumulated alpha. AbstractMethodError here.
    virtual void render(RenderSupport& support, double parentAlpha);
    // Not virtual, and kept up to date by the setters: drawing asks every object each frame.
    bool hasVisibleArea() const { return m_hasVisibleArea; }
    // For an object that draws itself through one quad batch of its own: that batch, up to date, so that a
    // flattened ancestor can compile the object like a batch. Null for every other object.
    virtual QuadBatch* batchForFlattening() { return nullptr; }
    void alignPivot(std::string_view hAlign = "center", std::string_view vAlign = "center");

    // Framework-internal: only containers call it.
    void setParent(DisplayObjectContainer* value);
    static bool isEquivalent(double a, double b, double epsilon = 0.0001) { return a - epsilon < b && a + epsilon > b; }
    // Into [-π, π]; both ends are kept.
    static double normalizeAngle(double angle);

    // The cached matrix into the parent's space; do not keep the reference across changes.
    const Matrix& transformationMatrix() const
    {
        if (m_orientationChanged)
            updateTransformationMatrix();
        return m_transformationMatrix;
    }
    // Framework-internal, for containers drawing their children: the same matrix, left in `result` rather than
    // the cache when it must be made again. An object that moves every frame makes it every frame anyway, and
    // the cache lies on a cache line that drawing would otherwise not touch.
    const Matrix& drawnMatrix(Matrix& result) const
    {
        if (!m_orientationChanged || m_skewed)
            return transformationMatrix();
        unskewedMatrix(result);
        return result;
    }
    // Framework-internal, for containers drawing their children: when both objects turned since their matrices
    // were made, works out both turns at once (a child and the next).
    static void updateTurnsOf(const DisplayObject& first, const DisplayObject& second)
    {
        if (first.turnOutdated() && second.turnOutdated()) {
            base::SinCos firstTurn;
            base::SinCos secondTurn;
            base::sinCos2(first.m_rotation, second.m_rotation, firstTurn, secondTurn);
            first.keepTurn(firstTurn);
            second.keepTurn(secondTurn);
        }
    }
    // Framework-internal: asks the memory for what drawing reads of this object (see the fields), before it is
    // drawn.
    void prefetchDrawnState() const
    {
        const char* from = reinterpret_cast<const char*>(&m_x);
        for (int offset = 0; offset < kDrawnStateBytes; offset += 64)
            __builtin_prefetch(from + offset);
        __builtin_prefetch(from + kDrawnStateBytes - 1);
    }
    // Decomposes the matrix into placement values; the getter then answers exactly this matrix.
    virtual void setTransformationMatrix(const Matrix& matrix);
    bool useHandCursor() const { return m_useHandCursor; }
    void setUseHandCursor(bool value);
    Rectangle bounds() const;

    virtual double width() const;
    virtual void setWidth(double value);
    virtual double height() const;
    virtual void setHeight(double value);
    double x() const { return m_x; }
    virtual void setX(double value);
    double y() const { return m_y; }
    virtual void setY(double value);
    double pivotX() const { return m_pivotX; }
    virtual void setPivotX(double value);
    double pivotY() const { return m_pivotY; }
    virtual void setPivotY(double value);
    double scaleX() const { return m_scaleX; }
    virtual void setScaleX(double value);
    double scaleY() const { return m_scaleY; }
    virtual void setScaleY(double value);
    double skewX() const { return m_skewX; }
    virtual void setSkewX(double value);
    double skewY() const { return m_skewY; }
    virtual void setSkewY(double value);
    double rotation() const { return m_rotation; }
    virtual void setRotation(double value);
    double alpha() const { return m_alpha; }
    virtual void setAlpha(double value);
    bool visible() const { return m_visible; }
    void setVisible(bool value)
    {
        m_visible = value;
        updateHasVisibleArea();
    }
    bool touchable() const { return m_touchable; }
    void setTouchable(bool value) { m_touchable = value; }
    const std::string& blendMode() const { return m_blendMode; }
    void setBlendMode(std::string_view value)
    {
        m_blendMode = value;
        m_blendModeAuto = value == "auto";
        updateDrawsAsPlainImage();
    }
    const std::string& name() const { return m_name; }
    void setName(std::string_view value) { m_name = value; }
    const std::shared_ptr<FragmentFilter>& filter() const { return m_filter; }
    // The previous filter is not disposed. Leaving the stage, the object's filter gives back its textures.
    virtual void setFilter(std::shared_ptr<FragmentFilter> value);

    DisplayObjectContainer* parent() const { return m_parent; }
    // The topmost ancestor (this object when it has none).
    DisplayObject* base();
    // The ancestor whose parent is the stage, or null off the stage.
    DisplayObject* root();
    Stage* stage();
    // A flattened sprite above draws this object from batches of its own, which hold its textures.
    bool underFlattenedSprite() const;
    // Framework-internal: an image that draws the plain way (no filter, the blend mode around it), which its
    // container pours straight into the current quad batch instead of calling render.
    bool drawsAsPlainImage() const { return m_drawsAsPlainImage; }
    const DisplayObject* base() const { return const_cast<DisplayObject*>(this)->base(); }
    const Stage* stage() const { return const_cast<DisplayObject*>(this)->stage(); }

    using EventDispatcher::addEventListener;
    using EventDispatcher::removeEventListener;
    void addEventListener(std::string_view type, Listener listener) override;
    void removeEventListener(std::string_view type, const ListenerKey& key) override;
    void removeEventListeners(std::string_view type = {}) override;
    // "removedFromStage" is not dispatched at all while the object has no stage.
    void dispatchEvent(Event& event) override;
    EventDispatcher* bubbleParent() const override;

    // Framework-internal hooks of the enter-frame registration.
    void addEnterFrameListenerToStage();
    void removeEnterFrameListenerFromStage();

protected:
    DisplayObject() = default;
    void onTouch(Event& event);
    // Called by the image constructor: Image::render is final, so its container may draw it directly.
    void markAsImage()
    {
        m_image = true;
        updateDrawsAsPlainImage();
    }

private:
    void releaseFilterTextures();
    void setOrientationChanged() { m_orientationChanged = true; }
    // One flag for the three, read for every child drawn.
    void updateDrawsAsPlainImage() { m_drawsAsPlainImage = m_image && m_blendModeAuto && !m_filter; }
    void updateHasVisibleArea() { m_hasVisibleArea = m_alpha != 0 && m_visible && m_scaleX != 0 && m_scaleY != 0; }
    bool turnOutdated() const { return m_rotationChanged && m_rotation != 0; }
    void keepTurn(base::SinCos turn) const
    {
        m_rotationChanged = false;
        m_rotationCos = turn.cos;
        m_rotationSin = turn.sin;
    }
    // Inline for the common case, no skew: drawing composes the result with the parent's matrix at once.
    void updateTransformationMatrix() const
    {
        if (m_skewed) {
            updateSkewedMatrix();
            return;
        }
        m_orientationChanged = false;
        unskewedMatrix(m_transformationMatrix);
    }
    // The matrix of an unskewed object from its placement, as the cache holds it. Inline in drawing's loop.
    [[gnu::always_inline]] void unskewedMatrix(Matrix& m) const
    {
        // Before the placement is read: nothing else need then be kept across the call.
        if (turnOutdated())
            keepTurn(base::sinCos(m_rotation));
        if (m_rotation == 0) {
            m.setTo(m_scaleX, 0, 0, m_scaleY, m_x - m_pivotX * m_scaleX, m_y - m_pivotY * m_scaleY);
            return;
        }
        const double cs = m_rotationCos;
        const double sn = m_rotationSin;
        const double a = m_scaleX * cs;
        const double b = m_scaleX * sn;
        const double c = m_scaleY * -sn;
        const double d = m_scaleY * cs;
        m.setTo(a, b, c, d, m_x - m_pivotX * a - m_pivotY * c, m_y - m_pivotX * b - m_pivotY * d);
    }
    void updateSkewedMatrix() const;

    // From m_x on, the bytes drawing reads of an image: the placement and flags below, and the image's texture,
    // flags and edges that follow them.
    static constexpr int kDrawnStateBytes = 192;

    // What drawing reads of every object each frame comes last, packed into as few cache lines as it fits, so
    // that the drawn state a subclass keeps (an image's texture and corners) follows it: a frame over thousands
    // of objects waits on memory for each line. Names, parent, filter, skew and the cached matrix go first:
    // the plain image path computes its matrix from the placement instead of reading the cache.
    std::string m_blendMode = "auto";
    std::string m_name;
    DisplayObjectContainer* m_parent = nullptr;
    std::shared_ptr<FragmentFilter> m_filter;
    mutable Matrix m_transformationMatrix;
    double m_skewX = 0;
    double m_skewY = 0;
    double m_x = 0;
    double m_y = 0;
    double m_pivotX = 0;
    double m_pivotY = 0;
    double m_scaleX = 1;
    double m_scaleY = 1;
    double m_rotation = 0;
    double m_alpha = 1;
    // The sine and cosine of m_rotation, computed again only after it changed: moving or scaling an object
    // needs no trigonometry.
    mutable double m_rotationCos = 1;
    mutable double m_rotationSin = 0;
    mutable bool m_orientationChanged = false;
    mutable bool m_rotationChanged = false;
    // m_skewX or m_skewY is not 0.
    bool m_skewed = false;
    bool m_visible = true;
    bool m_touchable = true;
    bool m_useHandCursor = false;
    bool m_image = false;
    bool m_blendModeAuto = true;
    bool m_drawsAsPlainImage = false;
    bool m_hasVisibleArea = true;
};

} // namespace kv::scene

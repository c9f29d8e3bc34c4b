#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "scene/display/DisplayObjectContainer.h"

namespace kv::scene {

class QuadBatch;

// The plain container. Flattening compiles the subtree into quad batches at the next draw and draws those
// until unflatten (or another flatten); hit tests and bounds always use the live children. A clipping
// rectangle, in the sprite's own space, cuts drawing, hit tests and bounds.
class Sprite : public DisplayObjectContainer {
public:
    Sprite() = default;
    ~Sprite() override;

    void dispose() override;
    void flatten();
    void unflatten();
    bool isFlattened() const { return m_flattenedContents || m_flattenRequested; }
    // A flattening asked for compiled now rather than at the next draw, with the batches' GPU buffers when a
    // render host has a context: a sprite flattened ahead of its showing (while a screen prepares) then makes
    // nothing when it is first drawn or flattened again with as much in it.
    void compileFlattening();
    // Room made ahead (while a screen prepares) for `sprites` flattened for the first time, each into as many as
    // `batchesEach` batches: their lists and, through QuadBatch::warmPool, their batches.
    static void warmFlattening(std::size_t sprites, std::size_t batchesEach = 1);
    // The sprite's own rectangle (changing it changes the clipping), or null.
    Rectangle* clipRect() { return m_clipRect ? &*m_clipRect : nullptr; }
    // Stores a copy; null removes clipping.
    void setClipRect(const Rectangle* value);
    // The clipping rectangle's bounds in targetSpace; false without a clipping rectangle.
    bool getClipRect(const DisplayObject* targetSpace, Rectangle& resultRect) const;

    using DisplayObjectContainer::getBounds;
    void getBounds(const DisplayObject* targetSpace, Rectangle& resultRect) const override;
    DisplayObject* hitTest(const Point& localPoint, bool forTouch = false) override;
    void render(RenderSupport& support, double parentAlpha) override;

private:
    void disposeFlattenedContents();

    std::optional<std::vector<std::shared_ptr<QuadBatch>>> m_flattenedContents;
    bool m_flattenRequested = false;
    std::optional<Rectangle> m_clipRect;
};

} // namespace kv::scene

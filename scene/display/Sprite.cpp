/*
 * Draws a container's subtree either live or from compiled quad batches, and cuts it to an
 * optional rectangle. A flatten request is only a flag; render or compileFlattening, whichever
 * runs first, does the compiling and clears it. Undoing the flattening, disposing and destruction
 * return the batches and their list to pools shared by the whole process. Those pools are used
 * here without a lock, so these calls belong on one thread.
 */
#include "scene/display/Sprite.h"

#include <algorithm>

#include "scene/core/RenderSupport.h"
#include "scene/display/QuadBatch.h"
#include "scene/display/QuadBatchPools.h"
#include "scene/display/Stage.h"
#include "scene/utils/MatrixUtil.h"
#include "scene/utils/RectangleUtil.h"

namespace kv::scene {

namespace {

using Batches = std::vector<std::shared_ptr<QuadBatch>>;

constexpr std::size_t kSpareLists = 16;
// A list longer than this is not worth keeping.
constexpr std::size_t kSpareListRoom = 64;

std::vector<Batches>& spareLists() { return quadBatchPools().lists; }

// The list handed out is empty but keeps the room it had. With nothing spare the caller gets one
// without storage, which grows as it is filled.
Batches takeList()
{
    auto& lists = spareLists();
    if (lists.empty())
        return {};
    Batches list = std::move(lists.back());
    lists.pop_back();
    return list;
}

// Refuses a list without storage, one with room for more than 64, and any beyond the sixteenth. A
// refused list is not moved from: it stays with the caller, whose reset frees it.
void giveBackList(Batches&& list)
{
    auto& lists = spareLists();
    if (list.capacity() == 0 || list.capacity() > kSpareListRoom || lists.size() >= kSpareLists)
        return;
    if (lists.capacity() < kSpareLists)
        lists.reserve(kSpareLists);
    // Clearing drops the pointers but not the capacity, which is the reason for keeping the list.
    list.clear();
    lists.push_back(std::move(list));
}

} // namespace

Sprite::~Sprite() { disposeFlattenedContents(); }

void Sprite::warmFlattening(std::size_t sprites, std::size_t batchesEach)
{
    auto& lists = spareLists();
    if (lists.capacity() < kSpareLists)
        lists.reserve(kSpareLists);
    // Capped at 64 because giveBackList refuses roomier lists. For 20 sprites of 100 batches this
    // tops the lists up to 16, each with room for 64, and asks the batch pool for 20 * 64 = 1280.
    batchesEach = std::clamp<std::size_t>(batchesEach, 1, kSpareListRoom);
    for (Batches& list : lists) {
        if (list.capacity() < batchesEach)
            list.reserve(batchesEach);
    }
    while (lists.size() < std::min(sprites, kSpareLists)) {
        lists.emplace_back();
        lists.back().reserve(batchesEach);
    }
    QuadBatch::warmPool(sprites * batchesEach);
}

void Sprite::dispose()
{
    disposeFlattenedContents();
    DisplayObjectContainer::dispose();
}

// A second call finds the optional empty and returns, so the destructor may follow dispose. The
// batches go back first, since giveBackList clears the list that holds them.
void Sprite::disposeFlattenedContents()
{
    if (!m_flattenedContents)
        return;
    for (auto& batch : *m_flattenedContents)
        QuadBatch::giveBack(std::move(batch));
    giveBackList(std::move(*m_flattenedContents));
    m_flattenedContents.reset();
}

void Sprite::flatten()
{
    m_flattenRequested = true;
    broadcastEventWith(Event::FLATTEN);
}

void Sprite::compileFlattening()
{
    if (!m_flattenRequested)
        return;
    if (!m_flattenedContents)
        m_flattenedContents.emplace(takeList());
    QuadBatch::compile(*this, *m_flattenedContents);
    // Cleared after compiling, so a compile that throws leaves the request standing for the next
    // draw.
    m_flattenRequested = false;
    for (const auto& batch : *m_flattenedContents)
        batch->prepareBuffers();
}

void Sprite::unflatten()
{
    m_flattenRequested = false;
    disposeFlattenedContents();
}

void Sprite::setClipRect(const Rectangle* value)
{
    if (value)
        m_clipRect = *value;
    else
        m_clipRect.reset();
}

// Any corner can become an extreme once rotated or skewed, so all four are transformed and their
// upright bounds taken. A 100 by 100 rectangle turned by 45 degrees gives bounds about 141.4 wide
// and high. Without a clipping rectangle resultRect is left untouched.
bool Sprite::getClipRect(const DisplayObject* targetSpace, Rectangle& resultRect) const
{
    if (!m_clipRect)
        return false;
    Matrix matrix;
    getTransformationMatrix(targetSpace, matrix);
    const Rectangle& clip = *m_clipRect;
    const Point corners[4] = {
        MatrixUtil::transformCoords(matrix, clip.x, clip.y),
        MatrixUtil::transformCoords(matrix, clip.x, clip.bottom()),
        MatrixUtil::transformCoords(matrix, clip.right(), clip.y),
        MatrixUtil::transformCoords(matrix, clip.right(), clip.bottom()),
    };
    double minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const Point& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    resultRect.setTo(minX, minY, maxX - minX, maxY - minY);
    return true;
}

void Sprite::getBounds(const DisplayObject* targetSpace, Rectangle& resultRect) const
{
    DisplayObjectContainer::getBounds(targetSpace, resultRect);
    Rectangle clip;
    if (getClipRect(targetSpace, clip))
        RectangleUtil::intersect(resultRect, clip, resultRect);
}

DisplayObject* Sprite::hitTest(const Point& localPoint, bool forTouch)
{
    if (m_clipRect && !m_clipRect->containsPoint(localPoint))
        return nullptr;
    return DisplayObjectContainer::hitTest(localPoint, forTouch);
}

void Sprite::render(RenderSupport& support, double parentAlpha)
{
    if (m_clipRect) {
        Rectangle stageClip;
        getClipRect(stage() ? static_cast<const DisplayObject*>(stage()) : nullptr, stageClip);
        const Rectangle& clip = support.pushClipRect(stageClip);
        // This return does not reach the pop at the end, so it takes its own rectangle off the
        // stack.
        if (clip.isEmpty()) {
            support.popClipRect();
            return;
        }
    }

    if (m_flattenedContents || m_flattenRequested) {
        if (!m_flattenedContents)
            m_flattenedContents.emplace(takeList());
        if (m_flattenRequested) {
            QuadBatch::compile(*this, *m_flattenedContents);
            support.applyClipRect();
            m_flattenRequested = false;
        }
        // The base render is bypassed on this path, so the sprite's own alpha is multiplied in
        // here: 0.5 under a parent at 0.5 draws at 0.25.
        const double alpha = parentAlpha * this->alpha();
        const Matrix& mvpMatrix = support.mvpMatrix();
        // Quads already collected lie beneath this sprite and must be drawn before its batches.
        support.finishQuadBatch();
        support.raiseDrawCount(static_cast<std::uint32_t>(m_flattenedContents->size()));
        for (const auto& batch : *m_flattenedContents) {
            const std::string& mode = batch->blendMode();
            batch->renderCustom(mvpMatrix, alpha, mode == "auto" ? support.blendMode() : mode);
        }
    } else {
        DisplayObjectContainer::render(support, parentAlpha);
    }

    if (m_clipRect)
        support.popClipRect();
}

} // namespace kv::scene

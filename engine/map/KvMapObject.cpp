/*
 * Places an object on its layer by root y and keeps it there as the root moves. The setters store
 * a coordinate and then setXY derives the drawn position from root plus pivot, while the shadow is
 * shifted back onto the root. Insertion scans the layer from the bottom; later moves swap the
 * object with its neighbours until the order holds again.
 */
#include "engine/map/KvMapObject.h"

#include <cmath>

#include "engine/map/KvMap.h"
#include "engine/map/KvMapLayer.h"
#include "scene/display/Image.h"
#include "scene/textures/Texture.h"

namespace kv::engine {

namespace {

// NaN equals nothing, so it passes the setters' equality test; stored as 0, it cannot spread into
// positions or depth comparisons.
double orZero(double value) { return std::isnan(value) ? 0 : value; }

} // namespace

KvMapObject::KvMapObject(std::string_view modelId, KvTextureManager* textureManager)
    : KvComplex(modelId, textureManager)
{
}

bool KvMapObject::showShadow() const { return m_shadowImage && m_shadowImage->visible(); }

void KvMapObject::setShowShadow(bool value)
{
    if (!value) {
        dropShadow();
        return;
    }
    // Needs a shadow texture set beforehand, and keeps an existing shadow instead of making a
    // second.
    if (!m_shadowTexture || m_shadowImage)
        return;
    m_shadowImage = std::make_shared<scene::Image>(m_shadowTexture);
    m_shadowImage->setPivotX(m_shadowTexture->width() * 0.5);
    m_shadowImage->setPivotY(m_shadowTexture->height() * 0.5);
    // Index 0 draws the shadow beneath the object's other parts.
    addChildAt(m_shadowImage, 0);
}

// Out of the object as well: a disposed image left among the children would still be drawn.
void KvMapObject::dropShadow()
{
    if (!m_shadowImage)
        return;
    if (m_shadowImage->parent() == this)
        removeChild(m_shadowImage.get(), true);
    else
        m_shadowImage->dispose();
    m_shadowImage.reset();
}

void KvMapObject::setRootPX(double value)
{
    if (value == m_rootPX)
        return;
    m_rootPX = orZero(value);
    setXY();
}

void KvMapObject::setRootPY(double value)
{
    if (value == m_rootPY)
        return;
    m_rootPY = orZero(value);
    // The position is updated before sorting because compareDepth falls back on y when root y is
    // equal.
    setXY();
    switchToRightDepth();
}

void KvMapObject::setPivotPX(double value)
{
    if (value == m_pivotPX)
        return;
    m_pivotPX = orZero(value);
    setXY();
}

void KvMapObject::setPivotPY(double value)
{
    if (value == m_pivotPY)
        return;
    m_pivotPY = orZero(value);
    setXY();
}

void KvMapObject::setXY()
{
    setX(m_rootPX + m_pivotPX);
    setY(m_rootPY + m_pivotPY);
    if (m_shadowImage) {
        // With root x 300 and pivot x -40 the object sits at 260 and the shadow at 40 inside it,
        // which is 300 again.
        m_shadowImage->setX(-m_pivotPX);
        m_shadowImage->setY(-m_pivotPY);
    }
}

void KvMapObject::addToLayer(KvMapLayer& layer)
{
    layer.addChildAt(std::static_pointer_cast<KvMapObject>(shared_from_this()), findIndexToInsert(layer));
    if (KvMap* map = layer.parentMap())
        onAddedToMap(map);
}

std::int32_t KvMapObject::findIndexToInsert(const scene::DisplayObjectContainer& mapLayer) const
{
    const std::int32_t count = mapLayer.numChildren();
    std::int32_t i = 0;
    for (; i < count; ++i) {
        const scene::DisplayObject* child = mapLayer.getChildAt(i);
        // Among root y 100, 200 and 300, an object at 250 passes two children and gets index 2. A
        // child that is not a map object also ends the walk.
        if (child == this || !KvMap::compareDepth(this, child))
            break;
    }
    return i;
}

void KvMapObject::switchToRightDepth()
{
    scene::DisplayObjectContainer* layer = parent();
    if (!layer)
        return;
    std::int32_t i = layer->getChildIndex(this);
    std::int32_t step = 1;
    // One look at the neighbour below picks the direction: down if the object is not in front of
    // it, otherwise up. With 100, 200, 300 and the first moved to 250, it swaps past 200, stops at
    // 300 and ends at index 1.
    if (i >= 1 && !KvMap::compareDepth(this, layer->getChildAt(i - 1))) {
        layer->swapChildrenAt(i - 1, i);
        --i;
        step = -1;
    }
    const std::int32_t count = layer->numChildren();
    for (;;) {
        const std::int32_t j = i + step;
        if (j < 0 || j >= count)
            break;
        const bool inFront = KvMap::compareDepth(this, layer->getChildAt(j));
        if (step > 0 ? !inFront : inFront)
            break;
        layer->swapChildrenAt(i, j);
        i = j;
    }
}

void KvMapObject::destroy()
{
    if (isDestoryed())
        return;
    // Leaving the parent may drop the last owner while this call still runs.
    const std::shared_ptr<scene::DisplayObject> keepAlive = weak_from_this().lock();
    m_shadowTexture.reset();
    dropShadow();
    KvComplex::destroy();
    m_parentMap = nullptr;
}

} // namespace kv::engine

/*
 * Keeps an ordered list of shared child objects and passes frame steps, hit tests, coverage checks
 * and drawing down to them. The list shares ownership of the children while each child holds a
 * plain pointer back to its parent, so a change to the list has to update both sides. Drawing runs
 * from first to last and hit testing from last to first, so the object seen on top is the one hit.
 */
#include "platform/overlay/NativeSprite.h"

#include <algorithm>
#include <array>

namespace kv::platform {

// Children can outlive the container through other shared references, so their back pointers are
// cleared here instead of being left dangling.
NativeSprite::~NativeSprite()
{
    for (auto& child : m_children)
        child->m_parent = nullptr;
}

std::shared_ptr<NativeDisplayObject> NativeSprite::addChild(std::shared_ptr<NativeDisplayObject> child)
{
    return addChildAt(std::move(child), m_children.size());
}

std::shared_ptr<NativeDisplayObject> NativeSprite::addChildAt(std::shared_ptr<NativeDisplayObject> child,
                                                              std::size_t index)
{
    if (!child || child.get() == this)
        return child;
    // Unlinked first, so a child is never in two lists. If the old parent is this container, the
    // list shrinks here, which is why the index is clamped only afterwards: moving the first of
    // three children to index 3 clamps to 2, the new end.
    if (child->m_parent)
        child->m_parent->removeChild(child.get());
    index = std::min(index, m_children.size());
    m_children.insert(m_children.begin() + static_cast<std::ptrdiff_t>(index), child);
    child->m_parent = this;
    // Asked after linking, because stage() climbs the parent pointers. A subtree built off the
    // stage is told when its top is added to it.
    if (stage())
        child->addedToStage();
    return child;
}

bool NativeSprite::removeChild(const NativeDisplayObject* child)
{
    const int index = getChildIndex(child);
    if (index < 0)
        return false;
    // Kept alive until it is unlinked: the container may hold the last reference.
    auto keep = m_children[static_cast<std::size_t>(index)];
    m_children.erase(m_children.begin() + index);
    keep->m_parent = nullptr;
    return true;
}

void NativeSprite::removeChildren()
{
    auto children = std::move(m_children);
    m_children.clear();
    for (auto& child : children)
        child->m_parent = nullptr;
}

int NativeSprite::getChildIndex(const NativeDisplayObject* child) const
{
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        if (m_children[i].get() == child)
            return static_cast<int>(i);
    }
    return -1;
}

double NativeSprite::naturalWidth() const
{
    // Starting from 0 gives an empty container no width and ignores what lies left of the origin:
    // a child at x -30 with width 20 leaves the result at 0.
    double result = 0;
    for (const auto& child : m_children)
        result = std::max(result, child->x() + child->width());
    return result;
}

double NativeSprite::naturalHeight() const
{
    double result = 0;
    for (const auto& child : m_children)
        result = std::max(result, child->y() + child->height());
    return result;
}

NativeOverlay* NativeDisplayObject::stage() const
{
    const NativeDisplayObject* top = this;
    while (top->m_parent)
        top = top->m_parent;
    return top->m_rootOf;
}

void NativeSprite::addedToStage()
{
    NativeDisplayObject::addedToStage();
    for (std::size_t i = 0; i < numChildren(); ++i)
        getChildAt(i)->addedToStage();
}

void NativeSprite::enterFrame()
{
    NativeDisplayObject::enterFrame();
    // A child removed by another's frame work is not stepped; the snapshot keeps them alive meanwhile. A few
    // children are held on the stack, so a frame allocates nothing.
    constexpr std::size_t kOnStack = 8;
    // Children added during the pass are not in the snapshot, so this pass does not step them.
    // From nine children on, the snapshot is a copied vector.
    const std::size_t count = m_children.size();
    if (count <= kOnStack) {
        std::array<std::shared_ptr<NativeDisplayObject>, kOnStack> children;
        std::copy(m_children.begin(), m_children.end(), children.begin());
        for (std::size_t i = 0; i < count; ++i) {
            if (children[i]->parent() == this)
                children[i]->enterFrame();
        }
        return;
    }
    const auto children = m_children;
    for (const auto& child : children) {
        if (child->parent() == this)
            child->enterFrame();
    }
}

NativeDisplayObject* NativeSprite::hitTest(double px, double py)
{
    if (!visible() || scaleX() == 0 || scaleY() == 0)
        return nullptr;
    // From the parent's space into this container's own: with x 100 and scale 2, px 140 becomes
    // 20. A zero scale has already returned, as it would divide by zero.
    const double lx = (px - x()) / scaleX();
    const double ly = (py - y()) / scaleY();
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it) {
        if (NativeDisplayObject* hit = (*it)->hitTest(lx, ly))
            return hit;
    }
    // The base test gets the original point, since hitTest() takes its point in the parent's
    // space.
    return NativeDisplayObject::hitTest(px, py);
}

bool NativeSprite::coversWhenDrawn(const NativeTransform& at, double width, double height) const
{
    // One child has to cover the whole frame by itself; several that cover it only together still
    // give false.
    return std::any_of(m_children.begin(), m_children.end(),
                       [&](const auto& child) { return child->coversFrame(at, width, height); });
}

void NativeSprite::draw(PixelBuffer& frame, const NativeTransform& at) const
{
    for (const auto& child : m_children)
        child->render(frame, at);
}

} // namespace kv::platform

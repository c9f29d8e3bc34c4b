/*
 * Keeps an ordered list of children, where a later index draws on top, and draws, measures,
 * hit-tests and notifies the subtree through it. The list owns the children, while each child
 * points back to its container; adding and removing keep the two in step. Removal events go out
 * while the child is still linked, added events once it is. Listeners run in the middle of these
 * changes and may alter the tree, so positions are looked up or bounded again afterwards.
 * Broadcasts first collect their receivers and then call them.
 */
#include "scene/display/DisplayObjectContainer.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

#include "base/Errors.h"
#include "scene/core/RenderSupport.h"
#include "scene/display/BlendMode.h"
#include "scene/display/Image.h"
#include "scene/filters/FragmentFilter.h"
#include "scene/utils/MatrixUtil.h"

namespace kv::scene {

namespace {
const char* const kInvalidIndex = "Invalid child index";
const char* const kNotAChild = "Not a child of this container";
} // namespace

// Children may live on through other shared pointers, so their plain parent pointers are cleared
// before this object is gone. No events are sent and the children are not disposed.
DisplayObjectContainer::~DisplayObjectContainer()
{
    for (const auto& child : m_children)
        child->setParent(nullptr);
}

void DisplayObjectContainer::dispose()
{
    for (std::size_t i = m_children.size(); i-- > 0;) {
        // Disposing one child may run code that shortens the list, so the index is checked again
        // at each step.
        if (i < m_children.size())
            m_children[i]->dispose();
    }
    DisplayObject::dispose();
}

DisplayObject* DisplayObjectContainer::addChild(const std::shared_ptr<DisplayObject>& child)
{
    // For an object that is already a child this moves it to the end: with three children, index 3
    // is cut to 2 once the child has been taken out.
    return addChildAt(child, numChildren());
}

DisplayObject* DisplayObjectContainer::addChildAt(const std::shared_ptr<DisplayObject>& child, std::int32_t index)
{
    // An index equal to the number of children is allowed and appends.
    if (index < 0 || index > numChildren())
        throw base::RangeError(kInvalidIndex);
    if (!child)
        throw base::ArgumentError("Child must not be null");
    if (child->parent() == this) {
        setChildIndex(child.get(), index);
        return child.get();
    }
    // setParent makes the same check, but only after the child has left its old parent and entered
    // this list. Testing here refuses the call before anything has changed.
    for (const DisplayObject* ancestor = this; ancestor; ancestor = ancestor->parent()) {
        if (ancestor == child.get())
            throw base::ArgumentError("An object cannot be added as a child to itself or one of its children "
                                      "(or children's children, etc.)");
    }
    // The argument is a reference and may be the old parent's own list slot, as childAt returns
    // it. The removal below erases that slot, so a copy keeps the child alive.
    std::shared_ptr<DisplayObject> keep = child;
    child->removeFromParent();
    // The old parent's listeners may have changed this list.
    index = std::min(index, numChildren());
    m_children.insert(m_children.begin() + index, keep);
    drawAllChildren();
    // Linked before the events, so that "added" can bubble up through this container and the
    // child's listeners can already reach the stage.
    keep->setParent(this);
    keep->dispatchEventWith(Event::ADDED, true);
    if (stage()) {
        // A container passes the event to its whole subtree, since its descendants reach the stage
        // along with it; a single object needs only its own dispatch.
        if (auto* container = dynamic_cast<DisplayObjectContainer*>(keep.get()))
            container->broadcastEventWith(Event::ADDED_TO_STAGE);
        else
            keep->dispatchEventWith(Event::ADDED_TO_STAGE);
    }
    return keep.get();
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChild(const DisplayObject* child, bool dispose)
{
    const std::int32_t index = getChildIndex(child);
    // Not a child here: nothing is removed, no event is sent and the dispose flag has no effect.
    // The caller still gets an owning pointer to the object, or null for null.
    if (index == -1)
        return child ? const_cast<DisplayObject*>(child)->weak_from_this().lock() : nullptr;
    return removeChildAt(index, dispose);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChildAt(std::int32_t index, bool dispose)
{
    if (index < 0 || index >= numChildren())
        throw base::RangeError(kInvalidIndex);
    // A copy, since the erase below may drop the list's reference while the child is still needed
    // for disposal and as the result.
    std::shared_ptr<DisplayObject> child = m_children[static_cast<std::size_t>(index)];
    // Both events go out before the parent link is cut: "removed" needs it to bubble, and
    // DisplayObject drops "removedFromStage" for an object that has no stage.
    child->dispatchEventWith(Event::REMOVED, true);
    if (stage()) {
        if (auto* container = dynamic_cast<DisplayObjectContainer*>(child.get()))
            container->broadcastEventWith(Event::REMOVED_FROM_STAGE);
        else
            child->dispatchEventWith(Event::REMOVED_FROM_STAGE);
    }
    child->setParent(nullptr);
    // Listeners may have reordered or removed children.
    auto it = std::find(m_children.begin(), m_children.end(), child);
    // The position is found again by identity, as the index may be stale; a listener may even have
    // removed the child already.
    if (it != m_children.end())
        m_children.erase(it);
    drawAllChildren();
    // Disposal drops the child's listeners, so it comes after the events they are meant to hear.
    if (dispose)
        child->dispose();
    return child;
}

void DisplayObjectContainer::removeChildren(std::int32_t beginIndex, std::int32_t endIndex, bool dispose)
{
    // An end outside the list means the last child. With five children, (1, -1) removes indexes 1
    // to 4 and (1, 3) removes 1, 2 and 3: both ends are included.
    if (endIndex < 0 || endIndex >= numChildren())
        endIndex = numChildren() - 1;
    // Covers the empty list too, where the end has become -1 and a begin of 0 already lies past
    // it.
    if (beginIndex > endIndex)
        return;
    if (beginIndex < 0)
        throw base::RangeError(kInvalidIndex);
    // The children leave in ascending order with their events, as removeChildAt(beginIndex) would have them,
    // but the list is compacted once at the end: erasing from the front one child at a time is quadratic.
    const auto first = m_children.begin() + beginIndex;
    // A copy of the range: listeners may change m_children during the loop, and the children must
    // stay alive until their events are sent.
    const std::vector<std::shared_ptr<DisplayObject>> leaving(first, first + (endIndex - beginIndex + 1));
    std::unordered_set<const DisplayObject*> left;
    left.reserve(leaving.size());
    // Drops the slots of the children that left. A child a listener added back is a child again: it keeps one
    // slot, the one it was added at (the later one).
    const auto compact = [this, &left] {
        std::unordered_set<const DisplayObject*> kept;
        ChildList remaining;
        remaining.reserve(m_children.size());
        // Runs backwards so that the later of two slots is met first. Removing A and B from A B C,
        // with a listener that appends A again, leaves the list A B C A; the walk keeps the last A
        // and C, drops B and the first A, and ends with C A.
        for (auto it = m_children.rbegin(); it != m_children.rend(); ++it) {
            const DisplayObject* child = it->get();
            // Children that were not taken out are kept without further tests. One that was needs
            // this container as its parent again, and then only its first slot met counts.
            if (left.contains(child) && (child->parent() != this || !kept.insert(child).second))
                continue;
            remaining.push_back(std::move(*it));
        }
        std::reverse(remaining.begin(), remaining.end());
        m_children = std::move(remaining);
        drawAllChildren();
    };
    try {
        for (const auto& child : leaving) {
            if (child->parent() != this)
                continue; // a listener took it away already
            child->dispatchEventWith(Event::REMOVED, true);
            if (stage()) {
                if (auto* container = dynamic_cast<DisplayObjectContainer*>(child.get()))
                    container->broadcastEventWith(Event::REMOVED_FROM_STAGE);
                else
                    child->dispatchEventWith(Event::REMOVED_FROM_STAGE);
            }
            // From here until compact runs the child has no parent but still fills its slot, so
            // the set remembers which slots are to be dropped.
            child->setParent(nullptr);
            left.insert(child.get());
            if (dispose)
                child->dispose();
        }
    } catch (...) {
        // A throwing listener stops the removal where it is, as it would stop removeChildAt.
        compact();
        throw;
    }
    compact();
}

DisplayObject* DisplayObjectContainer::getChildAt(std::int32_t index) const { return childAt(index).get(); }

// The reference points into the list and lasts only until the list next changes.
const std::shared_ptr<DisplayObject>& DisplayObjectContainer::childAt(std::int32_t index) const
{
    if (index < 0 || index >= numChildren())
        throw base::RangeError(kInvalidIndex);
    return m_children[static_cast<std::size_t>(index)];
}

// Looks at direct children only; among equal names the lowest index wins.
DisplayObject* DisplayObjectContainer::getChildByName(std::string_view name) const
{
    for (const auto& child : m_children) {
        if (child->name() == name)
            return child.get();
    }
    return nullptr;
}

// Compares addresses one by one, so the cost grows with the number of children. The answer is -1
// when there is no match.
std::int32_t DisplayObjectContainer::getChildIndex(const DisplayObject* child) const
{
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        if (m_children[i].get() == child)
            return static_cast<std::int32_t>(i);
    }
    return -1;
}

void DisplayObjectContainer::setChildIndex(const DisplayObject* child, std::int32_t index)
{
    const std::int32_t oldIndex = getChildIndex(child);
    if (oldIndex == index)
        return;
    if (oldIndex == -1)
        throw base::ArgumentError(kNotAChild);
    std::shared_ptr<DisplayObject> keep = m_children[static_cast<std::size_t>(oldIndex)];
    m_children.erase(m_children.begin() + oldIndex);
    const std::int32_t size = numChildren();
    // The index applies to the list without the child, and a negative one counts back from that
    // list's end. Moving A to -1 in A B C D leaves B C D, gives index 2 and results in B C A D.
    if (index < 0)
        index = std::max(size + index, 0);
    // An index past the end puts the child last instead of failing.
    index = std::min(index, size);
    m_children.insert(m_children.begin() + index, std::move(keep));
    drawAllChildren();
}

void DisplayObjectContainer::swapChildren(const DisplayObject* child1, const DisplayObject* child2)
{
    const std::int32_t index1 = getChildIndex(child1);
    const std::int32_t index2 = getChildIndex(child2);
    if (index1 == -1 || index2 == -1)
        throw base::ArgumentError(kNotAChild);
    swapChildrenAt(index1, index2);
}

void DisplayObjectContainer::swapChildrenAt(std::int32_t index1, std::int32_t index2)
{
    // Called for their range checks only: both indexes are proven before either slot is touched.
    childAt(index1);
    childAt(index2);
    std::swap(m_children[static_cast<std::size_t>(index1)], m_children[static_cast<std::size_t>(index2)]);
    drawAllChildren();
}

void DisplayObjectContainer::sortChildren(const CompareFunction& compareFunction)
{
    // Its own buffer: the comparison may sort another container meanwhile.
    ChildList buffer(m_children.size());
    // While the sort runs, slots of the list are moved out and stand empty for a time. The
    // comparison must therefore leave this container's list alone and work with the two objects it
    // is given.
    mergeSort(m_children, compareFunction, 0, m_children.size(), buffer);
    drawAllChildren();
}

// The range is half-open: (2, 5) draws the children at 2, 3 and 4. An end beyond the list is cut
// by render. Only drawing looks at it; bounds and hit tests still go through the whole list. The
// numbers are positions, so methods here that change the list call drawAllChildren afterwards.
void DisplayObjectContainer::setDrawnRange(std::int32_t begin, std::int32_t end)
{
    m_drawnBegin = static_cast<std::size_t>(std::max(begin, 0));
    m_drawnEnd = static_cast<std::size_t>(std::max(end, begin));
}

void DisplayObjectContainer::mergeSort(ChildList& input, const CompareFunction& compareFunction, std::size_t startIndex,
                                       std::size_t length, ChildList& buffer)
{
    if (length < 2)
        return;
    // An odd length puts the extra element in the right half: 5 splits into 2 and 3.
    const std::size_t halfLength = length / 2;
    const std::size_t endIndex = startIndex + length;
    mergeSort(input, compareFunction, startIndex, halfLength, buffer);
    mergeSort(input, compareFunction, startIndex + halfLength, length - halfLength, buffer);
    std::size_t l = startIndex;
    std::size_t r = startIndex + halfLength;
    for (std::size_t i = 0; i < length; ++i) {
        // An exhausted side is ruled out before the comparison, which would otherwise read past
        // its half. Taking the left one on a result of 0 keeps equal children in their former
        // order, so overlapping siblings do not change places.
        const bool takeLeft =
            l < startIndex + halfLength && (r >= endIndex || compareFunction(*input[l], *input[r]) <= 0);
        buffer[i] = std::move(takeLeft ? input[l++] : input[r++]);
    }
    // The buffer is filled from 0 whatever the start index. One buffer serves the whole recursion,
    // because both halves are finished and copied back before a merge begins.
    for (std::size_t i = 0; i < length; ++i)
        input[startIndex + i] = std::move(buffer[i]);
}

// Climbs from the child, so the cost is its depth and not the size of this subtree. The container
// counts as containing itself; null gives false.
bool DisplayObjectContainer::contains(const DisplayObject* child) const
{
    for (const DisplayObject* current = child; current; current = current->parent()) {
        if (current == this)
            return true;
    }
    return false;
}

DisplayObjectContainer::Receiver DisplayObjectContainer::receiverOf(DisplayObject* object)
{
    // The second member holds a share of the object, so a listener that removes it cannot destroy
    // it while it waits for its turn. The plain pointer is the one that gets called.
    return Receiver{object, object->weak_from_this().lock()};
}

void DisplayObjectContainer::broadcastEvent(Event& event)
{
    // Receivers are called one by one through the subtree; with bubbling, each of those calls
    // would climb the parent chain again and reach the same ancestors repeatedly.
    if (event.bubbles())
        throw base::ArgumentError("Broadcast of bubbling events is prohibited");
    // One list serves every broadcast and is kept, so that a frame's "enterFrame" and the "addedToStage" of a
    // sprite new to the stage allocate nothing once it has grown. A nested broadcast (from any container)
    // appends after our receivers and cuts back to its own start, so ours stay put; the list may still
    // reallocate, hence indexes rather than iterators.
    // Cut back also when a listener throws, or the list would keep its receivers alive.
    static thread_local std::vector<Receiver> receivers;
    struct CutBack {
        std::vector<Receiver>& list;
        std::size_t size;
        ~CutBack() { list.resize(size); }
    } cutBack{receivers, receivers.size()};
    const std::size_t fromIndex = cutBack.size;
    getChildEventListeners(this, event.type(), receivers);
    // Fixed before the first call, so objects added by listeners during the broadcast are not
    // called. If ours fill 0 to 2, a nested broadcast starts at 3 and shrinks the list to 3 again.
    const std::size_t toIndex = receivers.size();
    for (std::size_t i = fromIndex; i < toIndex; ++i)
        receivers[i].object->dispatchEvent(event);
}

void DisplayObjectContainer::broadcastEventWith(std::string_view type, std::any data)
{
    std::unique_ptr<Event> event = Event::fromPool(type, false, std::move(data));
    try {
        // The event goes back to the pool on both ways out, after a normal return and before an
        // exception travels on.
        broadcastEvent(*event);
    } catch (...) {
        Event::toPool(std::move(event));
        throw;
    }
    Event::toPool(std::move(event));
}

void DisplayObjectContainer::getChildEventListeners(DisplayObject* object, std::string_view eventType,
                                                    std::vector<Receiver>& listeners)
{
    // A container comes before its children, so it hears the event first. Its children are
    // searched even when it has no listener itself.
    if (object->hasEventListener(eventType))
        listeners.push_back(receiverOf(object));
    if (auto* container = dynamic_cast<DisplayObjectContainer*>(object)) {
        for (const auto& child : container->m_children)
            getChildEventListeners(child.get(), eventType, listeners);
    }
}

void DisplayObjectContainer::getBounds(const DisplayObject* targetSpace, Rectangle& resultRect) const
{
    const std::size_t numChildren = m_children.size();
    // An empty container still has a position: a rectangle of size 0 at its own origin, seen from
    // targetSpace.
    if (numChildren == 0) {
        Matrix matrix;
        getTransformationMatrix(targetSpace, matrix);
        resultRect.setTo(matrix.tx, matrix.ty, 0, 0);
        return;
    }
    if (numChildren == 1) {
        m_children[0]->getBounds(targetSpace, resultRect);
        return;
    }
    constexpr double kMax = std::numeric_limits<double>::max();
    // Starting from the opposite extremes lets the first child replace all four. Children spanning
    // 10 to 30 and 25 to 60 give x 10 and width 50. Hidden children count as well.
    double minX = kMax, maxX = -kMax, minY = kMax, maxY = -kMax;
    for (const auto& child : m_children) {
        // The caller's rectangle serves as scratch space here and receives the union only after
        // the loop.
        child->getBounds(targetSpace, resultRect);
        minX = std::min(minX, resultRect.x);
        maxX = std::max(maxX, resultRect.right());
        minY = std::min(minY, resultRect.y);
        maxY = std::max(maxY, resultRect.bottom());
    }
    resultRect.setTo(minX, minY, maxX - minX, maxY - minY);
}

DisplayObject* DisplayObjectContainer::hitTest(const Point& localPoint, bool forTouch)
{
    if (forTouch && (!visible() || !touchable()))
        return nullptr;
    // Last to first, the reverse of drawing, so the topmost child answers where several overlap. A
    // point that hits no child gives null, since the container has no area of its own.
    for (std::size_t i = m_children.size(); i-- > 0;) {
        DisplayObject* child = m_children[i].get();
        Matrix toChild;
        getTransformationMatrix(child, toChild);
        const Point childPoint = toChild.transformPoint(localPoint);
        // The children decide whether there is a hit; a touch group then answers with itself in
        // place of the object found. Plain hit tests still return the inner object.
        if (DisplayObject* target = child->hitTest(childPoint, forTouch))
            return forTouch && m_touchGroup ? this : target;
    }
    return nullptr;
}

[[gnu::flatten]] void DisplayObjectContainer::render(RenderSupport& support, double parentAlpha)
{
    // Alpha multiplies down the tree: 0.5 inside 0.5 draws at 0.25. Children receive this product
    // and apply their own alpha to it.
    const double alpha = parentAlpha * this->alpha();
    const std::size_t numChildren = m_children.size();
    // Held by value: a child's blend mode may be assigned over the support's.
    const std::string blendMode = support.blendMode();
    // Each child starts from this container's model-view matrix, set again rather than pushed and popped.
    const Matrix modelView = support.modelViewMatrix();
    support.forgetBatchedImages();
    const std::size_t drawnEnd = std::min(numChildren, m_drawnEnd);
    Matrix drawn;
    // The current size is tested along with the starting one, since drawing a child may shorten
    // the list. Children appended meanwhile wait for the next frame.
    for (std::size_t i = m_drawnBegin; i < drawnEnd && i < m_children.size(); ++i) {
        DisplayObject* child = m_children[i].get();
        // A few children ahead, so that their lines arrive while this one draws.
        if (i + 6 < drawnEnd && i + 6 < m_children.size())
            m_children[i + 6]->prefetchDrawnState();
        // Works ahead for the next child. If both turned, their sines and cosines are computed
        // together and the next pass finds its own done; if only one did, it is handled when its
        // matrix is built.
        if (i + 1 < m_children.size())
            DisplayObject::updateTurnsOf(*child, *m_children[i + 1]);
        // False for an object that is hidden, has alpha 0 or is scaled to 0 on either axis, so its
        // whole subtree is skipped.
        if (!child->hasVisibleArea())
            continue;
        // The flag is set only for objects that marked themselves as images, which is what makes
        // the static_cast below valid. A filter or a blend mode other than "auto" clears it.
        if (child->drawsAsPlainImage()) {
            // Nothing but the image's own state is looked at: it goes straight into the current batch.
            support.batchImage(static_cast<Image&>(*child), alpha,
                               MatrixUtil::prepended(modelView, child->drawnMatrix(drawn)));
            continue;
        }
        support.forgetBatchedImages();
        // The previous child may have left its own matrix here, so the container's is put back
        // before this child's is applied on top.
        support.modelViewMatrix() = modelView;
        support.transformMatrix(*child);
        support.setBlendMode(child->blendMode());
        // With a filter set, the filter takes over the drawing and is given the child, so the
        // child's render is not called from here.
        if (const auto& filter = child->filter())
            filter->render(*child, support, alpha);
        else
            child->render(support, alpha);
        // Most children leave the mode alone: compare rather than copy the name back each time.
        if (!BlendMode::sameName(support.blendMode(), blendMode))
            support.setBlendMode(blendMode);
    }
    // Leaves the caller the matrix it came with, also after the last child changed it.
    support.modelViewMatrix() = modelView;
}

} // namespace kv::scene

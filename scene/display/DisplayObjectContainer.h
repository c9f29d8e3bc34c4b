#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "scene/display/DisplayObject.h"

namespace kv::scene {

// A display object with an ordered list of children: index 0 is drawn first (bottom), hit tests go topmost
// first. It announces insertions and removals with "added"/"removed" (bubbling) and "addedToStage"/
// "removedFromStage" (to the whole subtree), broadcasts events to its subtree and bounds, hit-tests and draws
// through its children. Abstract: Sprite and Stage are the concrete kinds.
class DisplayObjectContainer : public DisplayObject {
public:
    using ChildList = std::vector<std::shared_ptr<DisplayObject>>;
    // A comparison of two children: negative, 0 or positive.
    using CompareFunction = std::function<double(DisplayObject&, DisplayObject&)>;

    // Children that outlive the container (held elsewhere) are left without a parent.
    ~DisplayObjectContainer() override;

    // Disposes every child (last first; they stay in the list), then itself.
    void dispose() override;

    // RangeError "Invalid child index" outside 0..numChildren. Every insertion goes through addChildAt, so a
    // container that keeps its children in an order of its own overrides that one.
    DisplayObject* addChild(const std::shared_ptr<DisplayObject>& child);
    virtual DisplayObject* addChildAt(const std::shared_ptr<DisplayObject>& child, std::int32_t index);
    // The child is returned (and kept alive by the result); a non-child is ignored and returned as well.
    std::shared_ptr<DisplayObject> removeChild(const DisplayObject* child, bool dispose = false);
    std::shared_ptr<DisplayObject> removeChildAt(std::int32_t index, bool dispose = false);
    // An end below 0 or past the last child means the last child.
    void removeChildren(std::int32_t beginIndex = 0, std::int32_t endIndex = -1, bool dispose = false);
    DisplayObject* getChildAt(std::int32_t index) const;
    const std::shared_ptr<DisplayObject>& childAt(std::int32_t index) const;
    DisplayObject* getChildByName(std::string_view name) const;
    std::int32_t getChildIndex(const DisplayObject* child) const;
    // No range check: past the end puts the child last, a negative index counts back from the end.
    void setChildIndex(const DisplayObject* child, std::int32_t index);
    void swapChildren(const DisplayObject* child1, const DisplayObject* child2);
    void swapChildrenAt(std::int32_t index1, std::int32_t index2);
    // Stable.
    void sortChildren(const CompareFunction& compareFunction);
    bool contains(const DisplayObject* child) const;
    // Non-bubbling events only (ArgumentError otherwise). The receivers are fixed before any listener runs and
    // kept alive until the broadcast ends.
    void broadcastEvent(Event& event);
    void broadcastEventWith(std::string_view type, std::any data = {});
    std::int32_t numChildren() const { return static_cast<std::int32_t>(m_children.size()); }
    // Room for that many children, so that adding up to them makes nothing: for a container that takes
    // short-lived children while its owner plays (effects on a role, say), made ready with the owner.
    void reserveChildren(std::size_t count) { m_children.reserve(count); }
    bool touchGroup() const { return m_touchGroup; }
    void setTouchGroup(bool value) { m_touchGroup = value; }

    using DisplayObject::getBounds;
    void getBounds(const DisplayObject* targetSpace, Rectangle& resultRect) const override;
    DisplayObject* hitTest(const Point& localPoint, bool forTouch = false) override;
    void render(RenderSupport& support, double parentAlpha) override;
    // Framework-internal: the owner keeps every child outside [begin, end) hidden, so a draw need not look at
    // them (a list of thousands of rows draws as fast as its visible few). Any change to the list of children
    // ends it.
    void setDrawnRange(std::int32_t begin, std::int32_t end);

    // Framework-internal: a receiver of a broadcast.
    struct Receiver {
        DisplayObject* object;
        std::shared_ptr<DisplayObject> keepAlive;
    };
    virtual void getChildEventListeners(DisplayObject* object, std::string_view eventType,
                                        std::vector<Receiver>& listeners);

    // The stable top-down merge sort behind sortChildren.
    static void mergeSort(ChildList& input, const CompareFunction& compareFunction, std::size_t startIndex,
                          std::size_t length, ChildList& buffer);

protected:
    DisplayObjectContainer() = default;
    static Receiver receiverOf(DisplayObject* object);

private:
    void drawAllChildren()
    {
        m_drawnBegin = 0;
        m_drawnEnd = SIZE_MAX;
    }

    ChildList m_children;
    std::size_t m_drawnBegin = 0;
    std::size_t m_drawnEnd = SIZE_MAX;
    bool m_touchGroup = false;
};

} // namespace kv::scene

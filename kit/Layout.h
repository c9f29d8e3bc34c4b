#pragma once

#include "scene_events/EventDispatcher.h"

namespace kv::scene {
class DisplayObjectContainer;
}

namespace kv::kit {

// What a layout pass measured: the size of the placed content, paddings included.
struct LayoutResult {
    double contentWidth = 0;
    double contentHeight = 0;
};

// Places the children of a container inside a view port of a given size (NaN on a side the container
// measures instead). A change to a layout's settings dispatches "change", so its owner lays out again.
class Layout : public scene::EventDispatcher {
public:
    ~Layout() override = default;
    virtual LayoutResult layout(scene::DisplayObjectContainer& items, double viewWidth, double viewHeight) = 0;
    // Whether the owner may hide the children that lie wholly outside the visible part of the view port.
    bool manageVisibility() const { return m_manageVisibility; }
    void setManageVisibility(bool value)
    {
        if (m_manageVisibility == value)
            return;
        m_manageVisibility = value;
        changed();
    }

protected:
    void changed();

private:
    bool m_manageVisibility = false;
};

} // namespace kv::kit

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kit/Control.h"

namespace kv::scene {
class Juggler;
class TouchEvent;
} // namespace kv::scene

namespace kv::kit {

class Layout;

// A view port onto content larger than itself. Content goes into an inner sprite (the view port) that a
// layout places; the container clips it to its own size and moves it to scroll.
//
// Touch: a touch that moves less than minimumDragDistance is a tap and never scrolls; once it moves further
// along a scrollable axis the content follows the finger from where the touch began, and the content stops
// taking touches until the finger lifts, so a drag never taps. Beyond an edge the content follows with
// resistance (elasticity) and snaps back on release; a release at speed throws the content on, slowing down
// by decelerationRate per millisecond, to rest or to the edge. A new touch stops a throw.
//
// Animations run on the juggler given, else on the scene graph's current one. "scroll" is sent whenever a
// position changes, "scrollStart" when a drag or an animation begins, "scrollComplete" when it comes to rest.
class ScrollContainer : public Control {
public:
    static constexpr std::string_view SCROLL_POLICY_AUTO = "auto";
    static constexpr std::string_view SCROLL_POLICY_ON = "on";
    static constexpr std::string_view SCROLL_POLICY_OFF = "off";
    static constexpr std::string_view SCROLL = "scroll";
    static constexpr std::string_view SCROLL_START = "scrollStart";
    static constexpr std::string_view SCROLL_COMPLETE = "scrollComplete";

    ScrollContainer();
    ~ScrollContainer() override;

    // Content, kept in the view port in layout order.
    scene::DisplayObject* addContent(const std::shared_ptr<scene::DisplayObject>& child);
    scene::DisplayObject* addContentAt(const std::shared_ptr<scene::DisplayObject>& child, std::int32_t index);
    std::shared_ptr<scene::DisplayObject> removeContent(const scene::DisplayObject* child, bool dispose = false);
    std::int32_t numContents() const;
    scene::DisplayObject* getContentAt(std::int32_t index) const;
    scene::Sprite* viewPort() const { return m_viewPort.get(); }

    const std::shared_ptr<Layout>& layout() const { return m_layout; }
    void setLayout(std::shared_ptr<Layout> value);
    // Layout passes run so far.
    std::int32_t layoutCount() const { return m_layoutCount; }

    const std::string& horizontalScrollPolicy() const { return m_horizontalScrollPolicy; }
    void setHorizontalScrollPolicy(std::string_view value);
    const std::string& verticalScrollPolicy() const { return m_verticalScrollPolicy; }
    void setVerticalScrollPolicy(std::string_view value);

    double horizontalScrollPosition() const { return m_horizontalScrollPosition; }
    void setHorizontalScrollPosition(double value);
    double verticalScrollPosition() const { return m_verticalScrollPosition; }
    void setVerticalScrollPosition(double value);
    double minHorizontalScrollPosition() const { return 0; }
    double maxHorizontalScrollPosition() const { return m_maxHorizontalScrollPosition; }
    double minVerticalScrollPosition() const { return 0; }
    double maxVerticalScrollPosition() const { return m_maxVerticalScrollPosition; }
    double contentWidth() const { return m_contentWidth; }
    double contentHeight() const { return m_contentHeight; }

    // Scrolls to the positions (NaN keeps an axis), at once when duration is 0, else eased over duration
    // seconds. Positions are kept within the scroll range.
    void scrollToPosition(double horizontal, double vertical, double duration = 0);
    // Ends a drag's effect, a throw or an animation where the content is now.
    void stopScrolling();
    bool isScrolling() const { return m_animation != nullptr || m_isDragging; }
    bool isDragging() const { return m_isDragging; }

    bool clipContent() const { return m_clipContent; }
    void setClipContent(bool value);
    bool hasElasticEdges() const { return m_hasElasticEdges; }
    void setHasElasticEdges(bool value) { m_hasElasticEdges = value; }
    double elasticity() const { return m_elasticity; }
    void setElasticity(double value) { m_elasticity = value; }
    double elasticSnapDuration() const { return m_elasticSnapDuration; }
    void setElasticSnapDuration(double value) { m_elasticSnapDuration = value; }
    double decelerationRate() const { return m_decelerationRate; }
    void setDecelerationRate(double value) { m_decelerationRate = value; }
    double minimumDragDistance() const { return m_minimumDragDistance; }
    void setMinimumDragDistance(double value) { m_minimumDragDistance = value; }
    bool snapScrollPositionsToPixels() const { return m_snapScrollPositionsToPixels; }
    void setSnapScrollPositionsToPixels(bool value);

    scene::Juggler* juggler() const;
    void setJuggler(scene::Juggler* value) { m_juggler = value; }

    scene::DisplayObject* hitTest(const scene::Point& localPoint, bool forTouch = false) override;

protected:
    void draw() override;

private:
    class Animation;
    struct Sample {
        double time;
        double x;
        double y;
    };
    // A row's place in the view port as last measured.
    struct RowExtent {
        double left;
        double top;
        double right;
        double bottom;
    };
    // How the measured rows run: when both edges along an axis never go back, the rows in view are one run
    // found by bisection.
    enum class RowOrder { None, Vertical, Horizontal };

    void onTouch(scene::TouchEvent& event);
    void onContentResize();
    void onLayoutChange();
    void onRemovedFromStage();
    bool canScrollHorizontally() const;
    bool canScrollVertically() const;
    // The position a drag to `raw` shows: within the range, or beyond it with resistance.
    double dragPosition(double raw, double max) const;
    void setPositions(double horizontal, double vertical);
    void refreshViewPort();
    void measureRows();
    void forgetRows() { m_rowsMeasured = false; }
    void startAnimation(std::shared_ptr<Animation> animation);
    void endDrag(double time);
    void finishAnimation();

    std::shared_ptr<scene::Sprite> m_viewPort;
    std::shared_ptr<Layout> m_layout;
    std::shared_ptr<Animation> m_animation;
    scene::Juggler* m_juggler = nullptr;
    std::string m_horizontalScrollPolicy{SCROLL_POLICY_AUTO};
    std::string m_verticalScrollPolicy{SCROLL_POLICY_AUTO};
    double m_horizontalScrollPosition = 0;
    double m_verticalScrollPosition = 0;
    double m_maxHorizontalScrollPosition = 0;
    double m_maxVerticalScrollPosition = 0;
    double m_contentWidth = 0;
    double m_contentHeight = 0;
    double m_elasticity = 0.33;
    double m_elasticSnapDuration = 0.5;
    double m_decelerationRate = 0.998;
    double m_minimumDragDistance = 10;
    bool m_clipContent = true;
    bool m_hasElasticEdges = true;
    bool m_snapScrollPositionsToPixels = false;
    bool m_isLayingOut = false;
    bool m_hasHiddenContent = false;
    bool m_isDragging = false;
    bool m_isDraggingHorizontally = false;
    bool m_isDraggingVertically = false;
    std::int32_t m_layoutCount = 0;
    std::int32_t m_touchPointID = -1;
    double m_startTouchX = 0;
    double m_startTouchY = 0;
    double m_startHorizontalScrollPosition = 0;
    double m_startVerticalScrollPosition = 0;
    std::vector<Sample> m_samples;
    // Rows are measured after a layout pass and when they change, never on a scroll step; only the rows
    // entering or leaving the view are touched.
    std::vector<RowExtent> m_rows;
    RowOrder m_rowOrder = RowOrder::None;
    bool m_rowsMeasured = false;
    std::int32_t m_shownBegin = 0;
    std::int32_t m_shownEnd = 0;
};

} // namespace kv::kit

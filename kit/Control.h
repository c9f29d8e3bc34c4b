#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "kit/TokenList.h"
#include "scene/display/Sprite.h"

namespace kv::kit {

// The base of every control: deferred validation, explicit and measured size, minimum and maximum sizes,
// a minimum touch area, the enabled flag and the style name list the theme reads.
//
// Setters only record what changed (invalidate); the control lays itself out once, in validate(), which runs
// before the control draws (or when a caller asks for it). Writing ten properties in a frame thus costs one
// layout pass. Sizes: an explicit size set through setWidth/setHeight wins; otherwise the control measures
// itself in draw() and reports it through setSizeInternal, clamped to its minimum and maximum sizes.
//
// Set-up happens once: on the first validation or when the control first joins a stage, whichever comes
// first; the theme styles the control before that, when it is added under the watched root.
class Control : public scene::Sprite {
public:
    // What changed since the last layout pass; a pass sees the flags of its own changes through isInvalid.
    enum InvalidationFlag : std::uint32_t {
        INVALIDATION_FLAG_DATA = 1u << 0,
        INVALIDATION_FLAG_SIZE = 1u << 1,
        INVALIDATION_FLAG_STATE = 1u << 2,
        INVALIDATION_FLAG_STYLES = 1u << 3,
        INVALIDATION_FLAG_SKIN = 1u << 4,
        INVALIDATION_FLAG_LAYOUT = 1u << 5,
        INVALIDATION_FLAG_SELECTED = 1u << 6,
        INVALIDATION_FLAG_TEXT_RENDERER = 1u << 7,
        INVALIDATION_FLAG_SCROLL_POLICY = 1u << 8,
        INVALIDATION_FLAG_FOCUS = 1u << 9,
        INVALIDATION_FLAG_ALL = 0xFFFFFFFFu,
    };
    // Runs once on the control, after any theme styling and before its own set-up.
    using Initializer = std::function<void(Control&)>;

    Control();
    ~Control() override;

    void invalidate(std::uint32_t flags = INVALIDATION_FLAG_ALL);
    bool isInvalid(std::uint32_t flags = INVALIDATION_FLAG_ALL) const;
    // Runs the layout pass when anything is invalid; a validation started from inside one is ignored.
    void validate();
    // Layout passes run so far (tests and benchmarks count them).
    std::int32_t validationCount() const { return m_validationCount; }
    bool isInitialized() const { return m_isInitialized; }
    bool isCreated() const { return m_isCreated; }

    // Explicit sizes (NaN when unset). Setting NaN returns the side to measuring.
    double explicitWidth() const { return m_explicitWidth; }
    double explicitHeight() const { return m_explicitHeight; }
    // The laid-out size, unscaled.
    double actualWidth() const { return m_actualWidth; }
    double actualHeight() const { return m_actualHeight; }
    double width() const override { return m_actualWidth * std::abs(scaleX()); }
    void setWidth(double value) override;
    double height() const override { return m_actualHeight * std::abs(scaleY()); }
    void setHeight(double value) override;
    void setSize(double width, double height);

    double minWidth() const { return m_minWidth; }
    void setMinWidth(double value);
    double minHeight() const { return m_minHeight; }
    void setMinHeight(double value);
    double maxWidth() const { return m_maxWidth; }
    void setMaxWidth(double value);
    double maxHeight() const { return m_maxHeight; }
    void setMaxHeight(double value);
    // Touches within this area, centred on the control, hit it even where it is drawn smaller.
    double minTouchWidth() const { return m_minTouchWidth; }
    void setMinTouchWidth(double value) { m_minTouchWidth = value; }
    double minTouchHeight() const { return m_minTouchHeight; }
    void setMinTouchHeight(double value) { m_minTouchHeight = value; }

    bool isEnabled() const { return m_isEnabled; }
    virtual void setIsEnabled(bool value);

    // The style names, in the order the theme applies their initialisers.
    TokenList& nameList() { return m_nameList; }
    const TokenList& nameList() const { return m_nameList; }
    // The names as one space-separated text; setting it replaces the list.
    std::string styleName() const { return m_nameList.value(); }
    void setStyleName(std::string_view value) { m_nameList.setValue(value); }

    const Initializer& initializer() const { return m_initializer; }
    void setInitializer(Initializer value) { m_initializer = std::move(value); }

    // Framework-internal: set by the theme once it styled the control, so that re-adding does not restyle it.
    bool isStyledByTheme() const { return m_isStyledByTheme; }
    void setStyledByTheme(bool value) { m_isStyledByTheme = value; }

    using scene::DisplayObject::getBounds;
    void getBounds(const scene::DisplayObject* targetSpace, scene::Rectangle& resultRect) const override;
    scene::DisplayObject* hitTest(const scene::Point& localPoint, bool forTouch = false) override;
    void render(scene::RenderSupport& support, double parentAlpha) override;

protected:
    // One-time set-up: create sub-parts that live as long as the control.
    virtual void initialize() { }
    // The layout pass: read isInvalid(...) and refresh what changed.
    virtual void draw() { }
    // Stores a measured size (an explicit size wins; the rest is clamped to the min/max sizes). True when the
    // size changed; then the control is invalidated with the size flag (when canInvalidate) and "resize" is sent.
    bool setSizeInternal(double width, double height, bool canInvalidate);
    // Clips what is drawn to the control's actual size, or lets it show in full.
    void clipToActualSize(bool clip);
    // With it on, a touch hit anywhere in the (minimum touch) area hits the control itself, not a child.
    void setQuickHitAreaEnabled(bool value) { m_isQuickHitAreaEnabled = value; }
    // The setters' one rule: a property set to what it holds invalidates nothing.
    template <class T, class V>
    void setAndInvalidate(T& member, V&& value, std::uint32_t flags)
    {
        if (member == value)
            return;
        member = std::forward<V>(value);
        invalidate(flags);
    }

private:
    void initializeNow();
    void onAddedToStage();

    static constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    static constexpr double kInf = std::numeric_limits<double>::infinity();

    std::uint32_t m_invalidationFlags = INVALIDATION_FLAG_ALL;
    // The flags the running pass handles (isInvalid answers these during draw()).
    std::uint32_t m_validatingFlags = 0;
    bool m_isValidating = false;
    bool m_isInitialized = false;
    bool m_isCreated = false;
    bool m_isEnabled = true;
    bool m_isQuickHitAreaEnabled = false;
    bool m_isStyledByTheme = false;
    std::int32_t m_validationCount = 0;
    double m_explicitWidth = kNaN;
    double m_explicitHeight = kNaN;
    double m_actualWidth = 0;
    double m_actualHeight = 0;
    double m_minWidth = 0;
    double m_minHeight = 0;
    double m_maxWidth = kInf;
    double m_maxHeight = kInf;
    double m_minTouchWidth = 0;
    double m_minTouchHeight = 0;
    TokenList m_nameList;
    Initializer m_initializer;
};

} // namespace kv::kit

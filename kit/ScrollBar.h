#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "kit/Control.h"

namespace kv::scene {
class TouchEvent;
}

namespace kv::kit {

class Button;

// A value between minimum and maximum chosen with four parts: a decrement and an increment button (one step
// each), a track (a tap pages by `page` towards the touch) and a thumb (dragged along the track; its length
// shows page against the range). Values stay within the range and, with a step, on multiples of it from
// minimum. "change" on every change of value. The parts carry the style names below for the theme.
class ScrollBar : public Control {
public:
    static constexpr std::string_view DIRECTION_HORIZONTAL = "horizontal";
    static constexpr std::string_view DIRECTION_VERTICAL = "vertical";
    static constexpr std::string_view DEFAULT_CHILD_NAME_THUMB = "kit-scroll-bar-thumb";
    static constexpr std::string_view DEFAULT_CHILD_NAME_MINIMUM_TRACK = "kit-scroll-bar-minimum-track";
    static constexpr std::string_view DEFAULT_CHILD_NAME_DECREMENT_BUTTON = "kit-scroll-bar-decrement-button";
    static constexpr std::string_view DEFAULT_CHILD_NAME_INCREMENT_BUTTON = "kit-scroll-bar-increment-button";

    ScrollBar();
    ~ScrollBar() override;

    const std::string& direction() const { return m_direction; }
    void setDirection(std::string_view value);
    double value() const { return m_value; }
    void setValue(double value);
    double minimum() const { return m_minimum; }
    void setMinimum(double value);
    double maximum() const { return m_maximum; }
    void setMaximum(double value);
    double step() const { return m_step; }
    void setStep(double value);
    double page() const { return m_page; }
    void setPage(double value);

    Button* thumb() const { return m_thumb.get(); }
    Button* minimumTrack() const { return m_minimumTrack.get(); }
    Button* decrementButton() const { return m_decrementButton.get(); }
    Button* incrementButton() const { return m_incrementButton.get(); }

protected:
    void initialize() override;
    void draw() override;

private:
    bool isVertical() const { return m_direction == DIRECTION_VERTICAL; }
    double clampValue(double value) const;
    void onDecrement();
    void onIncrement();
    void onTrackTouch(scene::TouchEvent& event);
    void onThumbTouch(scene::TouchEvent& event);
    // The track's free length (track minus thumb) and where it starts.
    double trackStart() const;
    double trackFree() const;

    std::string m_direction{DIRECTION_HORIZONTAL};
    double m_value = 0;
    double m_minimum = 0;
    double m_maximum = 0;
    double m_step = 0;
    double m_page = 0;
    std::shared_ptr<Button> m_thumb;
    std::shared_ptr<Button> m_minimumTrack;
    std::shared_ptr<Button> m_decrementButton;
    std::shared_ptr<Button> m_incrementButton;
    std::int32_t m_thumbTouchID = -1;
    double m_thumbTouchOffset = 0;
    double m_thumbLength = 0;
};

} // namespace kv::kit

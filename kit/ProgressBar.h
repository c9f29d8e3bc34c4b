#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "kit/Control.h"
#include "scene_events/geom/Point.h"

namespace kv::kit {

// A bar that shows value between minimum and maximum: a background skin the size of the bar and a fill skin
// stretched from its original length to the inner length as the value grows (along the direction: left to
// right, or bottom to top). Disabled, it shows the disabled skins where given. Without a size of its own it
// takes its background's original size.
class ProgressBar : public Control {
public:
    static constexpr std::string_view DIRECTION_HORIZONTAL = "horizontal";
    static constexpr std::string_view DIRECTION_VERTICAL = "vertical";
    using DisplayObjectPtr = std::shared_ptr<scene::DisplayObject>;

    void dispose() override;

    const std::string& direction() const { return m_direction; }
    void setDirection(std::string_view value);
    double minimum() const { return m_minimum; }
    void setMinimum(double value);
    double maximum() const { return m_maximum; }
    void setMaximum(double value);
    // Clamped to [minimum, maximum]; a change sends "change".
    double value() const { return m_value; }
    void setValue(double value);

    const DisplayObjectPtr& backgroundSkin() const { return m_backgroundSkin; }
    void setBackgroundSkin(DisplayObjectPtr value);
    const DisplayObjectPtr& backgroundDisabledSkin() const { return m_backgroundDisabledSkin; }
    void setBackgroundDisabledSkin(DisplayObjectPtr value);
    const DisplayObjectPtr& fillSkin() const { return m_fillSkin; }
    void setFillSkin(DisplayObjectPtr value);
    const DisplayObjectPtr& fillDisabledSkin() const { return m_fillDisabledSkin; }
    void setFillDisabledSkin(DisplayObjectPtr value);
    scene::DisplayObject* currentBackground() const { return m_currentBackground.get(); }
    scene::DisplayObject* currentFill() const { return m_currentFill.get(); }

    double paddingTop() const { return m_paddingTop; }
    void setPaddingTop(double value);
    double paddingRight() const { return m_paddingRight; }
    void setPaddingRight(double value);
    double paddingBottom() const { return m_paddingBottom; }
    void setPaddingBottom(double value);
    double paddingLeft() const { return m_paddingLeft; }
    void setPaddingLeft(double value);

protected:
    void draw() override;

private:
    void replaceSkin(DisplayObjectPtr& slot, scene::Point& original, DisplayObjectPtr value);
    void refreshSkins();
    void show(DisplayObjectPtr& current, const DisplayObjectPtr& wanted, std::int32_t index);
    void setPaddingValue(double& member, double value);

    std::string m_direction{DIRECTION_HORIZONTAL};
    double m_minimum = 0;
    double m_maximum = 1;
    double m_value = 0;
    double m_paddingTop = 0;
    double m_paddingRight = 0;
    double m_paddingBottom = 0;
    double m_paddingLeft = 0;
    DisplayObjectPtr m_backgroundSkin;
    DisplayObjectPtr m_backgroundDisabledSkin;
    DisplayObjectPtr m_fillSkin;
    DisplayObjectPtr m_fillDisabledSkin;
    scene::Point m_originalBackgroundSize;
    scene::Point m_originalBackgroundDisabledSize;
    scene::Point m_originalFillSize;
    scene::Point m_originalFillDisabledSize;
    DisplayObjectPtr m_currentBackground;
    DisplayObjectPtr m_currentFill;
};

} // namespace kv::kit

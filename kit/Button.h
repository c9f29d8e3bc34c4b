#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "kit/Control.h"
#include "kit/LabelProperties.h"

namespace kv::scene {
class Event;
class TouchEvent;
} // namespace kv::scene

namespace kv::kit {

class TextFieldTextRenderer;

// A push button with a skin and a label per state. A touch that begins on it presses it ("down"); sliding off
// releases the look ("up") and sliding back presses it again; lifting the finger on it sends "triggered" once
// (and, for a toggle, flips the selection and sends "change"); lifting it elsewhere sends nothing. A mouse
// over it shows "hover". A disabled button shows its disabled look and ignores touches.
//
// Skins and label properties are looked up per state: the state's own, else the default one; a selected
// button first tries the selected state's own, then the default selected one, then the unselected rules.
// Without a size of its own the button measures its label plus paddings, at least its skin's original size
// and its minimum size.
class Button : public Control {
public:
    static constexpr std::string_view STATE_UP = "up";
    static constexpr std::string_view STATE_DOWN = "down";
    static constexpr std::string_view STATE_HOVER = "hover";
    static constexpr std::string_view STATE_DISABLED = "disabled";

    using DisplayObjectPtr = std::shared_ptr<scene::DisplayObject>;
    using LabelFactory = std::function<std::shared_ptr<TextFieldTextRenderer>()>;

    Button();
    ~Button() override;
    // Disposes every skin it holds, shown or not, and the label.
    void dispose() override;

    const std::string& label() const { return m_label; }
    void setLabel(std::string_view value);
    const std::string& currentState() const { return m_currentState; }

    bool isToggle() const { return m_isToggle; }
    void setIsToggle(bool value) { m_isToggle = value; }
    bool isSelected() const { return m_isSelected; }
    void setIsSelected(bool value);
    void setIsEnabled(bool value) override;

    // Skins, by state. The button owns the skins it shows (they become its children while shown).
    const DisplayObjectPtr& defaultSkin() const { return m_skins[DEFAULT]; }
    void setDefaultSkin(DisplayObjectPtr value) { setSkin(DEFAULT, std::move(value)); }
    const DisplayObjectPtr& upSkin() const { return m_skins[UP]; }
    void setUpSkin(DisplayObjectPtr value) { setSkin(UP, std::move(value)); }
    const DisplayObjectPtr& downSkin() const { return m_skins[DOWN]; }
    void setDownSkin(DisplayObjectPtr value) { setSkin(DOWN, std::move(value)); }
    const DisplayObjectPtr& hoverSkin() const { return m_skins[HOVER]; }
    void setHoverSkin(DisplayObjectPtr value) { setSkin(HOVER, std::move(value)); }
    const DisplayObjectPtr& disabledSkin() const { return m_skins[DISABLED]; }
    void setDisabledSkin(DisplayObjectPtr value) { setSkin(DISABLED, std::move(value)); }
    const DisplayObjectPtr& defaultSelectedSkin() const { return m_skins[DEFAULT_SELECTED]; }
    void setDefaultSelectedSkin(DisplayObjectPtr value) { setSkin(DEFAULT_SELECTED, std::move(value)); }
    const DisplayObjectPtr& selectedUpSkin() const { return m_skins[SELECTED_UP]; }
    void setSelectedUpSkin(DisplayObjectPtr value) { setSkin(SELECTED_UP, std::move(value)); }
    const DisplayObjectPtr& selectedDownSkin() const { return m_skins[SELECTED_DOWN]; }
    void setSelectedDownSkin(DisplayObjectPtr value) { setSkin(SELECTED_DOWN, std::move(value)); }
    const DisplayObjectPtr& selectedHoverSkin() const { return m_skins[SELECTED_HOVER]; }
    void setSelectedHoverSkin(DisplayObjectPtr value) { setSkin(SELECTED_HOVER, std::move(value)); }
    const DisplayObjectPtr& selectedDisabledSkin() const { return m_skins[SELECTED_DISABLED]; }
    void setSelectedDisabledSkin(DisplayObjectPtr value) { setSkin(SELECTED_DISABLED, std::move(value)); }
    // The skin shown now (after validation), or null.
    scene::DisplayObject* currentSkin() const { return m_currentSkin.get(); }

    // Label properties, by state; editing them through these references invalidates the button's styles.
    LabelProperties& defaultLabelProperties() { return labelProperties(DEFAULT); }
    LabelProperties& upLabelProperties() { return labelProperties(UP); }
    LabelProperties& downLabelProperties() { return labelProperties(DOWN); }
    LabelProperties& hoverLabelProperties() { return labelProperties(HOVER); }
    LabelProperties& disabledLabelProperties() { return labelProperties(DISABLED); }
    LabelProperties& defaultSelectedLabelProperties() { return labelProperties(DEFAULT_SELECTED); }
    LabelProperties& selectedUpLabelProperties() { return labelProperties(SELECTED_UP); }
    LabelProperties& selectedDownLabelProperties() { return labelProperties(SELECTED_DOWN); }
    LabelProperties& selectedHoverLabelProperties() { return labelProperties(SELECTED_HOVER); }
    LabelProperties& selectedDisabledLabelProperties() { return labelProperties(SELECTED_DISABLED); }

    // Makes the label; replacing it makes a new label at the next validation. Without one, a plain renderer.
    const LabelFactory& labelFactory() const { return m_labelFactory; }
    void setLabelFactory(LabelFactory value);
    TextFieldTextRenderer* labelTextRenderer() const { return m_labelTextRenderer.get(); }
    // The size the label's text takes; given to the label when it is created and kept over the label
    // properties' text format from then on (NaN: the text format's size).
    double fontSize() const { return m_fontSize; }
    void setFontSize(double value);

    double paddingTop() const { return m_paddingTop; }
    void setPaddingTop(double value) { setLayoutValue(m_paddingTop, value); }
    double paddingRight() const { return m_paddingRight; }
    void setPaddingRight(double value) { setLayoutValue(m_paddingRight, value); }
    double paddingBottom() const { return m_paddingBottom; }
    void setPaddingBottom(double value) { setLayoutValue(m_paddingBottom, value); }
    double paddingLeft() const { return m_paddingLeft; }
    void setPaddingLeft(double value) { setLayoutValue(m_paddingLeft, value); }
    void setPadding(double value);
    // Room kept between an icon and the label (the kit's buttons carry no icon yet, so it sizes nothing).
    double gap() const { return m_gap; }
    void setGap(double value) { setLayoutValue(m_gap, value); }
    // Shifts the centred label.
    double labelOffsetX() const { return m_labelOffsetX; }
    void setLabelOffsetX(double value) { setLayoutValue(m_labelOffsetX, value); }
    double labelOffsetY() const { return m_labelOffsetY; }
    void setLabelOffsetY(double value) { setLayoutValue(m_labelOffsetY, value); }

protected:
    enum SkinSlot {
        DEFAULT,
        UP,
        DOWN,
        HOVER,
        DISABLED,
        DEFAULT_SELECTED,
        SELECTED_UP,
        SELECTED_DOWN,
        SELECTED_HOVER,
        SELECTED_DISABLED,
        SLOT_COUNT
    };

    void draw() override;
    // Stores the state and invalidates; writing the current state changes nothing.
    virtual void setCurrentState(std::string_view value);
    // Fits the current skin to the button (the skin-scaling step of every layout pass after a change of
    // style, state or size).
    virtual void scaleSkin();
    // Places the label inside the paddings, centred, then shifted by the label offsets; a caption too long for
    // a button of fixed width is drawn smaller to fit.
    virtual void layoutContent();
    // Measures when no size is given; true when the size changed.
    bool autoSizeIfNeeded();

private:
    void setSkin(SkinSlot slot, DisplayObjectPtr value);
    LabelProperties& labelProperties(SkinSlot slot);
    void setLayoutValue(double& member, double value);
    SkinSlot stateSlot() const;
    const DisplayObjectPtr& skinForState() const;
    const LabelProperties& labelPropertiesForState() const;
    void createLabel();
    void refreshSkin();
    void refreshLabel();
    void onTouch(scene::TouchEvent& event);
    void onRemovedFromStage();

    static constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    // The share of a fixed-width button's inner width a caption may take before it is drawn smaller.
    static constexpr double kCaptionRoom = 0.86;

    std::string m_label;
    std::string m_currentState{STATE_UP};
    bool m_isToggle = false;
    bool m_isSelected = false;
    std::int32_t m_touchPointID = -1;
    std::array<DisplayObjectPtr, SLOT_COUNT> m_skins;
    // The size each skin had when it was given, before the button stretched it.
    std::array<scene::Point, SLOT_COUNT> m_originalSkinSizes{};
    std::array<LabelProperties, SLOT_COUNT> m_labelProperties;
    DisplayObjectPtr m_currentSkin;
    LabelFactory m_labelFactory;
    std::shared_ptr<TextFieldTextRenderer> m_labelTextRenderer;
    double m_fontSize = kNaN;
    double m_paddingTop = 0;
    double m_paddingRight = 0;
    double m_paddingBottom = 0;
    double m_paddingLeft = 0;
    double m_gap = 0;
    double m_labelOffsetX = 0;
    double m_labelOffsetY = 0;
};

} // namespace kv::kit

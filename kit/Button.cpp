/*
 * Draws a labelled push button and turns touches on it into state changes and events. Setters only
 * store a value and raise an invalidation flag; draw() later reads the flags and brings label,
 * skin, size and layout up to date, in that order, because each step reads what the one before
 * produced. Touch handling works the same way: it writes the state, and the look follows at the
 * next validation. State and selection together pick one slot, which indexes the skins, their
 * original sizes and the label properties alike.
 */
#include "kit/Button.h"

#include <cmath>

#include "kit/KitEventType.h"
#include "kit/TextFieldTextRenderer.h"
#include "scene/display/Stage.h"
#include "scene/touch/TouchEvent.h"
#include "scene/touch/TouchPhase.h"
#include "scene_events/Event.h"

namespace kv::kit {

Button::Button()
{
    setQuickHitAreaEnabled(true);
    addEventListener(scene::TouchEvent::TOUCH, this, &Button::onTouch);
    addEventListener(scene::Event::REMOVED_FROM_STAGE, this, &Button::onRemovedFromStage);
}

Button::~Button() = default;

// The skin on show is a child of the button, so it is left to Control::dispose(); the loop covers
// the ones that are off the display list.
void Button::dispose()
{
    for (auto& skin : m_skins) {
        if (skin && skin != m_currentSkin)
            skin->dispose();
    }
    Control::dispose();
}

void Button::setLabel(std::string_view value) { setAndInvalidate(m_label, value, INVALIDATION_FLAG_DATA); }

void Button::setIsSelected(bool value)
{
    // Returning here keeps CHANGE for real changes, so a listener that writes the same value back
    // does not start a loop.
    if (m_isSelected == value)
        return;
    m_isSelected = value;
    invalidate(INVALIDATION_FLAG_SELECTED);
    dispatchEventWith(KitEventType::CHANGE);
}

void Button::setIsEnabled(bool value)
{
    if (value == isEnabled())
        return;
    Control::setIsEnabled(value);
    // Forgets a finger still held down, so a press begun before the switch cannot trigger the
    // button afterwards.
    m_touchPointID = -1;
    setTouchable(value);
    if (!value)
        setCurrentState(STATE_DISABLED);
    else if (m_currentState == STATE_DISABLED)
        setCurrentState(STATE_UP);
}

void Button::setLabelFactory(LabelFactory value)
{
    m_labelFactory = std::move(value);
    invalidate(INVALIDATION_FLAG_TEXT_RENDERER);
}

void Button::setFontSize(double value)
{
    // NaN never equals itself, so the second test is what stops NaN written over NaN from
    // invalidating the styles again.
    if (m_fontSize == value || (std::isnan(value) && std::isnan(m_fontSize)))
        return;
    m_fontSize = value;
    invalidate(INVALIDATION_FLAG_STYLES);
}

void Button::setPadding(double value)
{
    setPaddingTop(value);
    setPaddingRight(value);
    setPaddingBottom(value);
    setPaddingLeft(value);
}

void Button::setLayoutValue(double& member, double value)
{
    if (member == value)
        return;
    member = value;
    invalidate(INVALIDATION_FLAG_STYLES);
}

void Button::setSkin(SkinSlot slot, DisplayObjectPtr value)
{
    if (m_skins[slot] == value)
        return;
    // A replaced skin that is on show must leave the display list now: once the slot is
    // overwritten, the slot no longer leads to it.
    if (m_skins[slot] && m_skins[slot] == m_currentSkin) {
        removeChild(m_currentSkin.get());
        m_currentSkin.reset();
    }
    m_skins[slot] = std::move(value);
    // Measured before scaleSkin() can stretch the skin. Automatic sizing reads this copy; with the
    // live size, a button once widened for a long label could not shrink back.
    m_originalSkinSizes[slot] =
        m_skins[slot] ? scene::Point{m_skins[slot]->width(), m_skins[slot]->height()} : scene::Point{};
    invalidate(INVALIDATION_FLAG_SKIN);
}

LabelProperties& Button::labelProperties(SkinSlot slot)
{
    // Invalidates before the caller has edited anything, so fetch the reference anew for each
    // edit; one kept past a validation changes the properties without a redraw.
    invalidate(INVALIDATION_FLAG_STYLES);
    return m_labelProperties[slot];
}

void Button::setCurrentState(std::string_view value)
{
    setAndInvalidate(m_currentState, value, INVALIDATION_FLAG_STATE);
}

Button::SkinSlot Button::stateSlot() const
{
    if (m_currentState == STATE_DOWN)
        return m_isSelected ? SELECTED_DOWN : DOWN;
    if (m_currentState == STATE_HOVER)
        return m_isSelected ? SELECTED_HOVER : HOVER;
    if (m_currentState == STATE_DISABLED)
        return m_isSelected ? SELECTED_DISABLED : DISABLED;
    return m_isSelected ? SELECTED_UP : UP;
}

// Selected: the state's selected value, the default selected one, then the unselected rules.
const Button::DisplayObjectPtr& Button::skinForState() const
{
    const SkinSlot slot = stateSlot();
    if (m_isSelected) {
        if (m_skins[slot])
            return m_skins[slot];
        if (m_skins[DEFAULT_SELECTED])
            return m_skins[DEFAULT_SELECTED];
    }
    // Relies on the enum listing the selected states in the same order as the plain ones:
    // SELECTED_HOVER is 8, and 8 - 6 + 1 gives 3, HOVER. Reordering SkinSlot breaks this.
    const SkinSlot unselected = m_isSelected ? SkinSlot(slot - SELECTED_UP + UP) : slot;
    return m_skins[unselected] ? m_skins[unselected] : m_skins[DEFAULT];
}

// Follows the skins' lookup order, with an empty set counting as not given. One whole set is
// chosen; sets are not merged.
const LabelProperties& Button::labelPropertiesForState() const
{
    const SkinSlot slot = stateSlot();
    if (m_isSelected) {
        if (!m_labelProperties[slot].empty())
            return m_labelProperties[slot];
        if (!m_labelProperties[DEFAULT_SELECTED].empty())
            return m_labelProperties[DEFAULT_SELECTED];
    }
    const SkinSlot unselected = m_isSelected ? SkinSlot(slot - SELECTED_UP + UP) : slot;
    return m_labelProperties[unselected].empty() ? m_labelProperties[DEFAULT] : m_labelProperties[unselected];
}

void Button::createLabel()
{
    if (m_labelTextRenderer) {
        removeChild(m_labelTextRenderer.get(), true);
        m_labelTextRenderer.reset();
    }
    m_labelTextRenderer = m_labelFactory ? m_labelFactory() : nullptr;
    // A factory that returns null also ends up with the plain renderer, so the rest of draw() can
    // use the label without checking it.
    if (!m_labelTextRenderer)
        m_labelTextRenderer = std::make_shared<TextFieldTextRenderer>();
    if (!std::isnan(m_fontSize))
        m_labelTextRenderer->setFontSize(m_fontSize);
    addChild(m_labelTextRenderer);
}

void Button::refreshSkin()
{
    const DisplayObjectPtr& skin = skinForState();
    if (skin == m_currentSkin)
        return;
    if (m_currentSkin)
        removeChild(m_currentSkin.get());
    m_currentSkin = skin;
    // Index 0 puts the skin behind the label.
    if (m_currentSkin)
        addChildAt(m_currentSkin, 0);
}

void Button::refreshLabel()
{
    labelPropertiesForState().applyTo(*m_labelTextRenderer);
    // Applied again after the label properties, which may bring a size of their own.
    if (!std::isnan(m_fontSize))
        m_labelTextRenderer->setFontSize(m_fontSize);
    m_labelTextRenderer->setVisible(!m_label.empty());
}

void Button::draw()
{
    // The first pass has no renderer yet and so counts as invalid, which makes every step below
    // run once.
    const bool textRendererInvalid = isInvalid(INVALIDATION_FLAG_TEXT_RENDERER) || !m_labelTextRenderer;
    const bool dataInvalid = isInvalid(INVALIDATION_FLAG_DATA);
    const bool stylesInvalid = isInvalid(INVALIDATION_FLAG_STYLES);
    const bool stateInvalid = isInvalid(INVALIDATION_FLAG_STATE | INVALIDATION_FLAG_SELECTED);
    const bool skinInvalid = isInvalid(INVALIDATION_FLAG_SKIN);
    bool sizeInvalid = isInvalid(INVALIDATION_FLAG_SIZE);

    if (textRendererInvalid)
        createLabel();
    if (textRendererInvalid || dataInvalid)
        m_labelTextRenderer->setText(m_label);
    if (textRendererInvalid || stylesInvalid || stateInvalid || skinInvalid)
        refreshSkin();
    if (textRendererInvalid || stylesInvalid || stateInvalid || dataInvalid)
        refreshLabel();
    // autoSizeIfNeeded() stands on the left so that it runs even when the size is already invalid;
    // swapped, the short circuit would skip the measuring.
    sizeInvalid = autoSizeIfNeeded() || sizeInvalid;
    if (textRendererInvalid || stylesInvalid || stateInvalid || skinInvalid || dataInvalid || sizeInvalid) {
        scaleSkin();
        layoutContent();
    }
}

bool Button::autoSizeIfNeeded()
{
    const bool needsWidth = std::isnan(explicitWidth());
    const bool needsHeight = std::isnan(explicitHeight());
    if (!needsWidth && !needsHeight)
        return false;
    double labelWidth = 0;
    double labelHeight = 0;
    if (!m_label.empty()) {
        m_labelTextRenderer->validate();
        labelWidth = m_labelTextRenderer->actualWidth();
        labelHeight = m_labelTextRenderer->actualHeight();
    }
    // Stays 0 by 0 when no skin is shown, leaving the label and paddings to decide. With a label
    // 60 wide, paddings of 10 and a skin 100 wide, the width is max(80, 100) = 100.
    scene::Point skinSize;
    for (int slot = 0; slot < SLOT_COUNT; ++slot) {
        if (m_skins[slot] && m_skins[slot] == m_currentSkin)
            skinSize = m_originalSkinSizes[slot];
    }
    double width = explicitWidth();
    if (needsWidth)
        width = std::max(labelWidth + m_paddingLeft + m_paddingRight, skinSize.x);
    double height = explicitHeight();
    if (needsHeight)
        height = std::max(labelHeight + m_paddingTop + m_paddingBottom, skinSize.y);
    return setSizeInternal(width, height, false);
}

void Button::scaleSkin()
{
    if (!m_currentSkin)
        return;
    m_currentSkin->setX(0);
    m_currentSkin->setY(0);
    if (m_currentSkin->width() != actualWidth())
        m_currentSkin->setWidth(actualWidth());
    if (m_currentSkin->height() != actualHeight())
        m_currentSkin->setHeight(actualHeight());
}

void Button::layoutContent()
{
    if (!m_labelTextRenderer || m_label.empty())
        return;
    m_labelTextRenderer->validate();
    const double innerWidth = actualWidth() - m_paddingLeft - m_paddingRight;
    const double innerHeight = actualHeight() - m_paddingTop - m_paddingBottom;
    const double labelWidth = m_labelTextRenderer->actualWidth();
    // A caption longer than a button of fixed width is drawn smaller, inside the skin's rims, rather than
    // over them: designers size buttons for one language's captions and another's run longer.
    const double room = innerWidth * kCaptionRoom;
    // With a fixed width of 100 and side paddings of 10, the inner width is 80 and the room 68.8;
    // a label 86 wide gets scale 0.8 and starts at x 15.6 before the offset. A shorter caption
    // sets the scale back to 1.
    const double scale = !std::isnan(explicitWidth()) && room > 0 && labelWidth > room ? room / labelWidth : 1.0;
    m_labelTextRenderer->setScaleX(scale);
    m_labelTextRenderer->setScaleY(scale);
    m_labelTextRenderer->setX(m_paddingLeft + (innerWidth - labelWidth * scale) / 2 + m_labelOffsetX);
    m_labelTextRenderer->setY(m_paddingTop + (innerHeight - m_labelTextRenderer->actualHeight() * scale) / 2 +
                              m_labelOffsetY);
}

void Button::onTouch(scene::TouchEvent& event)
{
    if (!isEnabled()) {
        m_touchPointID = -1;
        return;
    }
    // While one finger is followed, others are ignored until it lifts.
    if (m_touchPointID >= 0) {
        scene::Touch* touch = event.getTouch(this, std::nullopt, m_touchPointID);
        if (!touch)
            return;
        scene::Stage* stage = this->stage();
        scene::DisplayObject* hit = nullptr;
        // Testing from the stage means an object lying over the button counts as outside it. Off
        // the stage there is no hit, so lifting the finger triggers nothing.
        if (stage)
            hit = stage->hitTest(scene::Point{touch->globalX(), touch->globalY()}, true);
        const bool isInBounds = hit && contains(hit);
        if (touch->phase() == scene::TouchPhase::MOVED) {
            setCurrentState(isInBounds ? STATE_DOWN : STATE_UP);
        } else if (touch->phase() == scene::TouchPhase::ENDED) {
            // Cleared before any event goes out, so listeners find the button already released. A
            // toggle flips before TRIGGERED, whose listeners therefore read the new selection.
            m_touchPointID = -1;
            setCurrentState(STATE_UP);
            if (isInBounds) {
                if (m_isToggle)
                    setIsSelected(!m_isSelected);
                dispatchEventWith(KitEventType::TRIGGERED);
            }
        }
        return;
    }
    if (scene::Touch* touch = event.getTouch(this, scene::TouchPhase::BEGAN)) {
        m_touchPointID = touch->id();
        setCurrentState(STATE_DOWN);
        return;
    }
    if (event.getTouch(this, scene::TouchPhase::HOVER)) {
        setCurrentState(STATE_HOVER);
        return;
    }
    // Reached when no touch begins or hovers on the button, as when the mouse leaves it.
    setCurrentState(STATE_UP);
}

void Button::onRemovedFromStage()
{
    // The followed finger may lift while the button is off the stage; keeping its id would leave
    // the button waiting for it and deaf to new presses.
    m_touchPointID = -1;
    if (isEnabled())
        setCurrentState(STATE_UP);
}

} // namespace kv::kit

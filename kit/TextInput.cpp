/*
 * Edits one line of text, held as UTF-16 units in m_units, with a selection given by a begin, an
 * end and an anchor. Gaining focus connects the input to the native stage, whose key, text and
 * composition events then reach it; losing focus disconnects it. Edits go through insert() and
 * removeRange(), which change the units, place the caret and send a change event. draw() turns
 * this state into what is seen: bullets for a password, the composition at the caret, and only the
 * stretch of text around the caret. Selection indices count units, not characters.
 */
#include "kit/TextInput.h"

#include <algorithm>

#include "base/Utf16.h"
#include "kit/KitEventType.h"
#include "platform/stage/NativeInput.h"
#include "platform/stage/NativeStage.h"
#include "platform/text/TextEngine.h"
#include "platform/text/TextLayout.h"
#include "scene/core/SceneGraph.h"
#include "scene/display/Quad.h"
#include "scene/display/Stage.h"
#include "scene/text/TextField.h"
#include "scene/touch/TouchEvent.h"
#include "scene/touch/TouchPhase.h"
#include "scene_events/Event.h"

namespace kv::kit {

namespace {

// Space in points left and right of the text, and above and below it in the default height.
constexpr double kTextMargin = 4;

// A character beyond U+FFFF takes two units, a high one followed by a low one; these tests let the
// index and length code keep such pairs together.
bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

} // namespace

TextInput::TextInput()
{
    // The whole box takes the tap, text or not.
    setQuickHitAreaEnabled(true);
    addEventListener(scene::TouchEvent::TOUCH, this, &TextInput::onTouch);
    addEventListener(scene::Event::REMOVED_FROM_STAGE, this, &TextInput::onRemovedFromStage);
}

TextInput::~TextInput()
{
    disconnect();
    if (m_focusStage)
        m_focusStage->removeEventListenersOf(this);
}

void TextInput::dispose()
{
    setFocus(false);
    for (DisplayObjectPtr* skin : {&m_backgroundSkin, &m_backgroundFocusedSkin, &m_backgroundDisabledSkin}) {
        // A skin that is not on display has no parent, so disposing of the children would miss it;
        // the one on display is left to them.
        if (*skin && !(*skin)->parent())
            (*skin)->dispose();
    }
    Control::dispose();
}

void TextInput::initialize()
{
    m_textField = std::make_shared<scene::TextField>(1, 1);
    m_promptField = std::make_shared<scene::TextField>(1, 1);
    m_measure = std::make_unique<platform::TextEngine>();
    m_measure->setWordWrap(false);
    // With no wrapping and no bounds, the engine reports the natural width of one line, which
    // draw() uses to place the caret.
    m_measure->setSize(platform::LayoutBox::kUnbounded, platform::LayoutBox::kUnbounded);
    for (scene::TextField* field : {m_textField.get(), m_promptField.get()}) {
        // What a player types is shown as typed.
        field->setIsHtml(false);
        field->setHAlign("left");
        field->setTouchable(false);
    }
    m_promptField->setAlpha(0.5);
    m_selection = std::make_shared<scene::Quad>(1, 1, 0x3399FF);
    m_selection->setAlpha(0.4);
    m_selection->setTouchable(false);
    m_caret = std::make_shared<scene::Quad>(1, 1, 0);
    m_caret->setTouchable(false);
    // The order of adding is the order of drawing: the selection lies under the text and the caret
    // over it. draw() puts the background at index 0, below them all.
    addChild(m_selection);
    addChild(m_textField);
    addChild(m_promptField);
    addChild(m_caret);
}

std::string TextInput::text() const { return base::utf16ToUtf8(m_units); }

void TextInput::setText(std::string_view value)
{
    const std::u16string before = m_units;
    m_units.clear();
    // insert() replaces the selected range, so the old selection must be zeroed along with the
    // text it pointed into. Going through insert() gives a set text the same filter and length
    // limit as a typed one.
    m_selectionBegin = m_selectionEnd = 0;
    insert(base::utf8ToUtf16(value));
    m_selectionAnchor = m_selectionBegin = m_selectionEnd = static_cast<std::int32_t>(m_units.size());
    if (m_units == before)
        invalidate(INVALIDATION_FLAG_DATA);
}

// Zero, which a negative value becomes too, means no limit. The limit counts UTF-16 units and acts
// on the next insertion; text already there is not cut.
void TextInput::setMaxChars(std::int32_t value) { m_maxChars = std::max(0, value); }

void TextInput::setDisplayAsPassword(bool value)
{
    setAndInvalidate(m_displayAsPassword, value, INVALIDATION_FLAG_DATA);
}

void TextInput::setPrompt(std::string_view value) { setAndInvalidate(m_prompt, value, INVALIDATION_FLAG_DATA); }

void TextInput::setTextEditorProperties(TextEditorProperties value)
{
    m_textEditorProperties = std::move(value);
    invalidate(INVALIDATION_FLAG_STYLES);
}

void TextInput::setBackgroundSkin(DisplayObjectPtr value)
{
    setAndInvalidate(m_backgroundSkin, std::move(value), INVALIDATION_FLAG_SKIN);
}

void TextInput::setBackgroundFocusedSkin(DisplayObjectPtr value)
{
    setAndInvalidate(m_backgroundFocusedSkin, std::move(value), INVALIDATION_FLAG_SKIN);
}

void TextInput::setBackgroundDisabledSkin(DisplayObjectPtr value)
{
    setAndInvalidate(m_backgroundDisabledSkin, std::move(value), INVALIDATION_FLAG_SKIN);
}

void TextInput::setIsEnabled(bool value)
{
    if (!value)
        setFocus(false);
    Control::setIsEnabled(value);
}

platform::NativeStage* TextInput::nativeStage() const
{
    if (m_nativeStage)
        return m_nativeStage;
    scene::SceneGraph* graph = scene::SceneGraph::current();
    return graph ? graph->nativeStage() : nullptr;
}

void TextInput::setNativeStage(platform::NativeStage* value)
{
    if (m_nativeStage == value)
        return;
    // connect() does nothing while a connection is open, so a focused input must leave the old
    // stage before it joins the new one. No focus events are sent for the move.
    const bool focused = m_hasFocus;
    if (focused)
        disconnect();
    m_nativeStage = value;
    if (focused)
        connect();
}

void TextInput::setFocus(bool value)
{
    if (value && !isEnabled())
        return;
    if (m_hasFocus == value)
        return;
    m_hasFocus = value;
    if (value) {
        connect();
        if (scene::Stage* stage = this->stage()) {
            // Remembered so that the listener comes off the stage it was put on, whatever stage()
            // returns by then.
            m_focusStage = stage;
            stage->addEventListener(scene::TouchEvent::TOUCH, this, &TextInput::onStageTouch);
        }
    } else {
        m_composition.clear();
        disconnect();
        if (m_focusStage) {
            m_focusStage->removeEventListener(scene::TouchEvent::TOUCH, this, &TextInput::onStageTouch);
            m_focusStage = nullptr;
        }
    }
    invalidate(INVALIDATION_FLAG_FOCUS);
    dispatchEventWith(value ? KitEventType::FOCUS_IN : KitEventType::FOCUS_OUT);
}

void TextInput::connect()
{
    platform::NativeStage* stage = nativeStage();
    // Without a native stage the input still counts as focused, but no keys or text arrive. A
    // second call while connected would add the slots twice.
    if (!stage || m_connectedStage)
        return;
    m_connectedStage = stage;
    m_keySlot = stage->onKey.connect([this](platform::NativeKey& key) { onKey(key); });
    m_textSlot = stage->onTextInput.connect([this](const std::string& text) { onTextInput(text); });
    m_editingSlot = stage->onTextEditing.connect(
        [this](const std::string& text, std::int32_t cursor) { onTextEditing(text, cursor); });
    stage->startTextInput();
}

void TextInput::disconnect()
{
    if (!m_connectedStage)
        return;
    m_connectedStage->onKey.disconnect(m_keySlot);
    m_connectedStage->onTextInput.disconnect(m_textSlot);
    m_connectedStage->onTextEditing.disconnect(m_editingSlot);
    m_connectedStage->stopTextInput();
    m_connectedStage = nullptr;
}

void TextInput::selectRange(std::int32_t begin, std::int32_t end)
{
    const auto size = static_cast<std::int32_t>(m_units.size());
    begin = std::clamp(begin, 0, size);
    // The end is clamped to the begin, so a reversed range becomes a caret: 5 to 2 gives 5 to 5.
    end = std::clamp(end, begin, size);
    m_selectionAnchor = m_selectionBegin = begin;
    m_selectionEnd = end;
    invalidate(INVALIDATION_FLAG_SELECTED);
}

std::string TextInput::composition() const { return base::utf16ToUtf8(m_composition); }

void TextInput::insert(std::u16string_view text)
{
    std::u16string accepted;
    accepted.reserve(text.size());
    for (char16_t unit : text) {
        // Control characters are dropped, line breaks and tabs among them, so pasted lines run
        // together into one.
        if (unit >= 0x20 && unit != 0x7F)
            accepted.push_back(unit);
    }
    // What remains once the selection is replaced. With a limit of 10, 8 units and 3 of them
    // selected, 5 remain and there is room for 5. A full text is tested for first because the
    // unsigned subtraction would wrap.
    const std::size_t kept = m_units.size() - static_cast<std::size_t>(m_selectionEnd - m_selectionBegin);
    if (m_maxChars > 0) {
        const std::size_t room =
            kept >= static_cast<std::size_t>(m_maxChars) ? 0 : static_cast<std::size_t>(m_maxChars) - kept;
        if (accepted.size() > room) {
            accepted.resize(room);
            // Never keep half of a character.
            if (!accepted.empty() && isHighSurrogate(accepted.back()))
                accepted.pop_back();
        }
    }
    // Nothing to add and nothing selected means no change and no event. With a selection, an
    // insertion left empty by the filter or the limit still deletes it.
    if (accepted.empty() && m_selectionBegin == m_selectionEnd)
        return;
    m_units.replace(static_cast<std::size_t>(m_selectionBegin),
                    static_cast<std::size_t>(m_selectionEnd - m_selectionBegin), accepted);
    m_selectionBegin += static_cast<std::int32_t>(accepted.size());
    m_selectionAnchor = m_selectionEnd = m_selectionBegin;
    invalidate(INVALIDATION_FLAG_DATA);
    dispatchEventWith(KitEventType::CHANGE);
}

void TextInput::removeRange(std::int32_t begin, std::int32_t end)
{
    // Backspace at the start and delete at the end arrive here as empty ranges and finish without
    // an event. Other bounds are taken as given, so callers must keep them within the text.
    if (begin >= end)
        return;
    m_units.erase(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin));
    m_selectionAnchor = m_selectionBegin = m_selectionEnd = begin;
    invalidate(INVALIDATION_FLAG_DATA);
    dispatchEventWith(KitEventType::CHANGE);
}

std::int32_t TextInput::previousIndex(std::int32_t index) const
{
    if (index <= 0)
        return 0;
    --index;
    // With a pair at 1 and 2, stepping back from 3 first reaches 2, the low half, and goes on to
    // 1.
    if (index > 0 && isLowSurrogate(m_units[static_cast<std::size_t>(index)]) &&
        isHighSurrogate(m_units[static_cast<std::size_t>(index - 1)]))
        --index;
    return index;
}

std::int32_t TextInput::nextIndex(std::int32_t index) const
{
    const auto size = static_cast<std::int32_t>(m_units.size());
    if (index >= size)
        return size;
    ++index;
    if (index < size && isLowSurrogate(m_units[static_cast<std::size_t>(index)]) &&
        isHighSurrogate(m_units[static_cast<std::size_t>(index - 1)]))
        ++index;
    return index;
}

void TextInput::moveCaret(std::int32_t index, bool extend)
{
    // The anchor stays put while the caret moves, and the caret may end up on either side: anchor
    // 3 with the caret at 1 selects 1 to 3.
    if (extend) {
        m_selectionBegin = std::min(m_selectionAnchor, index);
        m_selectionEnd = std::max(m_selectionAnchor, index);
    } else {
        m_selectionAnchor = m_selectionBegin = m_selectionEnd = index;
    }
    invalidate(INVALIDATION_FLAG_SELECTED);
}

void TextInput::onKey(platform::NativeKey& key)
{
    // While a composition is open, keys belong to the input method; acting on them would edit the
    // committed text underneath it.
    if (!key.down || !m_hasFocus || !m_composition.empty())
        return;
    namespace Key = platform::KeyCode;
    const std::int32_t size = static_cast<std::int32_t>(m_units.size());
    const bool hasSelection = m_selectionBegin != m_selectionEnd;
    // The moving end of the selection.
    const std::int32_t caret = m_selectionAnchor == m_selectionBegin ? m_selectionEnd : m_selectionBegin;
    // With ctrl held, unlisted keys are swallowed too, so ctrl with an arrow does not move the
    // caret.
    if (key.ctrlKey) {
        switch (key.keyCode) {
        case 'A':
            selectRange(0, size);
            break;
        case 'C':
        case 'X':
            // A password is never copied out.
            if (hasSelection && !m_displayAsPassword && m_connectedStage) {
                m_connectedStage->setClipboardText(
                    base::utf16ToUtf8(m_units.substr(static_cast<std::size_t>(m_selectionBegin),
                                                     static_cast<std::size_t>(m_selectionEnd - m_selectionBegin))));
                if (key.keyCode == 'X')
                    removeRange(m_selectionBegin, m_selectionEnd);
            }
            break;
        case 'V':
            if (m_connectedStage)
                insert(base::utf8ToUtf16(m_connectedStage->clipboardText()));
            break;
        default:
            break;
        }
        return;
    }
    switch (key.keyCode) {
    case Key::BACKSPACE:
        if (hasSelection)
            removeRange(m_selectionBegin, m_selectionEnd);
        else
            removeRange(previousIndex(m_selectionBegin), m_selectionBegin);
        break;
    case Key::DELETE:
        if (hasSelection)
            removeRange(m_selectionBegin, m_selectionEnd);
        else
            removeRange(m_selectionBegin, nextIndex(m_selectionBegin));
        break;
    case Key::LEFT:
        // Without shift, the first press closes a selection at the arrow's side instead of moving
        // by a character. With shift and 2 to 5 anchored at 2, the caret goes from 5 to 4 and the
        // range becomes 2 to 4.
        if (hasSelection && !key.shiftKey)
            moveCaret(m_selectionBegin, false);
        else
            moveCaret(previousIndex(caret), key.shiftKey);
        break;
    case Key::RIGHT:
        if (hasSelection && !key.shiftKey)
            moveCaret(m_selectionEnd, false);
        else
            moveCaret(nextIndex(caret), key.shiftKey);
        break;
    case Key::HOME:
        moveCaret(0, key.shiftKey);
        break;
    case Key::END:
        moveCaret(size, key.shiftKey);
        break;
    case Key::ENTER:
        dispatchEventWith(ENTER);
        break;
    default:
        break;
    }
}

void TextInput::onTextInput(const std::string& text)
{
    if (!m_hasFocus)
        return;
    // The commit replaces the composition, so that goes first. insert() may find nothing to add
    // and return early; the data is marked invalid below all the same, to take the composition off
    // the display.
    m_composition.clear();
    insert(base::utf8ToUtf16(text));
    invalidate(INVALIDATION_FLAG_DATA);
}

void TextInput::onTextEditing(const std::string& text, std::int32_t cursor)
{
    if (!m_hasFocus)
        return;
    // Held apart from m_units, so text(), the length limit and the change event do not see it
    // until it is committed.
    m_composition = base::utf8ToUtf16(text);
    m_compositionCursor = std::clamp(cursor, 0, static_cast<std::int32_t>(m_composition.size()));
    invalidate(INVALIDATION_FLAG_DATA);
}

void TextInput::onTouch(scene::TouchEvent& event)
{
    if (!isEnabled())
        return;
    if (event.getTouch(this, scene::TouchPhase::ENDED))
        setFocus(true);
}

void TextInput::onStageTouch(scene::TouchEvent& event)
{
    // A press anywhere else on the stage takes the focus away.
    scene::Touch* touch = event.getTouch(m_focusStage, scene::TouchPhase::BEGAN);
    if (touch && !event.getTouch(this))
        setFocus(false);
}

void TextInput::onRemovedFromStage() { setFocus(false); }

std::u16string TextInput::shownUnits() const
{
    std::u16string shown;
    if (m_displayAsPassword) {
        for (std::size_t i = 0; i < m_units.size(); ++i) {
            // One bullet per character: the low half of a pair adds none, so a plain letter and a
            // pair, three units, show two bullets.
            if (!isLowSurrogate(m_units[i]) || i == 0 || !isHighSurrogate(m_units[i - 1]))
                shown.push_back(u'\u2022');
        }
    } else {
        shown = m_units;
    }
    return shown;
}

const std::string& TextInput::displayedText() const
{
    static const std::string kEmpty;
    // This is the stretch draw() last put in the field, which for a long text is less than text();
    // before initialize() it is empty.
    return m_textField ? m_textField->text() : kEmpty;
}

bool TextInput::isPromptShown() const { return m_promptField && m_promptField->visible(); }

void TextInput::draw()
{
    const bool stylesInvalid = isInvalid(INVALIDATION_FLAG_STYLES);
    const bool dataInvalid = isInvalid(INVALIDATION_FLAG_DATA);
    const bool focusInvalid = isInvalid(INVALIDATION_FLAG_FOCUS);
    const bool stateInvalid = isInvalid(INVALIDATION_FLAG_STATE);
    const bool skinInvalid = isInvalid(INVALIDATION_FLAG_SKIN);
    const bool sizeInvalid = isInvalid(INVALIDATION_FLAG_SIZE);

    if (stylesInvalid) {
        for (scene::TextField* field : {m_textField.get(), m_promptField.get()}) {
            field->setFontName(m_textEditorProperties.fontName);
            field->setFontSize(m_textEditorProperties.fontSize);
            field->setColor(m_textEditorProperties.color);
        }
        platform::TextFormat format;
        format.font = m_textEditorProperties.fontName;
        format.size = m_textEditorProperties.fontSize;
        m_measure->setDefaultTextFormat(format);
        m_caret->setColor(m_textEditorProperties.color);
    }

    // The composition shows at the caret, inside the text, until it is committed.
    std::u16string shown = shownUnits();
    std::size_t caretUnits =
        static_cast<std::size_t>(m_selectionAnchor == m_selectionBegin ? m_selectionEnd : m_selectionBegin);
    auto shownIndex = [this](std::size_t units) {
        // A bullet stands for a whole character, so a password's index counts characters.
        if (!m_displayAsPassword)
            return units;
        std::size_t bullets = 0;
        for (std::size_t i = 0; i < units && i < m_units.size(); ++i) {
            if (!isLowSurrogate(m_units[i]) || i == 0 || !isHighSurrogate(m_units[i - 1]))
                ++bullets;
        }
        return bullets;
    };
    caretUnits = shownIndex(caretUnits);
    if (!m_composition.empty()) {
        // With the caret at 2 in abcd, the composition xy and its cursor at 1, abxycd is shown and
        // the caret goes to 3.
        const std::size_t at = std::min(caretUnits, shown.size());
        shown.insert(at, m_composition);
        caretUnits = at + static_cast<std::size_t>(m_compositionCursor);
    }
    if (dataInvalid || focusInvalid || stylesInvalid)
        m_promptField->setText(m_prompt);
    m_promptField->setVisible(m_units.empty() && m_composition.empty() && !m_hasFocus && !m_prompt.empty());

    if (skinInvalid || stateInvalid || focusInvalid) {
        DisplayObjectPtr wanted = m_backgroundSkin;
        // Disabled outranks focused, and a state without a skin of its own falls back to the plain
        // one.
        if (!isEnabled() && m_backgroundDisabledSkin)
            wanted = m_backgroundDisabledSkin;
        else if (m_hasFocus && m_backgroundFocusedSkin)
            wanted = m_backgroundFocusedSkin;
        if (m_currentBackground != wanted.get()) {
            if (m_currentBackground)
                removeChild(m_currentBackground);
            m_currentBackground = wanted.get();
            if (wanted)
                addChildAt(wanted, 0);
        }
    }

    double width = explicitWidth();
    double height = explicitHeight();
    // A size not asked for comes from the plain skin even when another one is shown. Without a
    // plain skin, a font size of 16 gives a height of 24.
    if (std::isnan(width))
        width = m_backgroundSkin ? m_backgroundSkin->width() : 160;
    if (std::isnan(height))
        height = m_backgroundSkin ? m_backgroundSkin->height() : m_textEditorProperties.fontSize + 2 * kTextMargin;
    setSizeInternal(width, height, false);

    const double fieldWidth = std::max(1.0, actualWidth() - 2 * kTextMargin);
    const double fieldHeight = std::max(1.0, actualHeight());
    // Asking a text field its size draws its text, so the size given is remembered instead.
    if (sizeInvalid || m_fieldWidth != fieldWidth || m_fieldHeight != fieldHeight) {
        m_fieldWidth = fieldWidth;
        m_fieldHeight = fieldHeight;
        for (scene::TextField* field : {m_textField.get(), m_promptField.get()}) {
            field->setWidth(fieldWidth);
            field->setHeight(fieldHeight);
            field->setX(kTextMargin);
        }
    }
    if (m_currentBackground) {
        m_currentBackground->setWidth(actualWidth());
        m_currentBackground->setHeight(actualHeight());
    }

    // One line shows a window of the text that keeps the caret in view, so the cost of a pass does not grow
    // with the length of the text. No glyph is narrower than about a quarter of the font size.
    const bool editing = m_hasFocus && isEnabled();
    // An estimate of the most units that fit: a field of 152 at font size 16 gives 152 / 4 = 38.
    // The divisor is held at 1 or more and the result at 8 or more.
    const auto capacity = static_cast<std::size_t>(
        std::max(8.0, std::ceil(fieldWidth / std::max(1.0, m_textEditorProperties.fontSize * 0.25))));
    // The window otherwise stays where it was. It jumps back to the caret when the caret moves
    // left of it, and to the start of the text when there is no editing.
    if (!editing || caretUnits < m_viewStart)
        m_viewStart = editing ? caretUnits : 0;
    // A caret at 100 with the window at 0 and a capacity of 38 moves the window to 62, which
    // bounds the text to be measured.
    if (caretUnits > m_viewStart + capacity)
        m_viewStart = caretUnits - capacity;
    // A window starting on the low half of a pair would show a broken character. The clamp matters
    // when the text has shrunk since the last pass, as substr() throws on a start beyond the end.
    auto keepWhole = [&] {
        m_viewStart = std::min(m_viewStart, shown.size());
        if (m_viewStart > 0 && m_viewStart < shown.size() && isLowSurrogate(shown[m_viewStart]))
            --m_viewStart;
    };
    keepWhole();
    auto offsetOf = [&](std::size_t units) {
        // An index left of the window sits at the field's edge, so a selection that starts out of
        // view is drawn from there.
        if (units <= m_viewStart)
            return kTextMargin;
        m_measure->setText(base::utf16ToUtf8(shown.substr(m_viewStart, std::min(units, shown.size()) - m_viewStart)));
        // The field draws its text inside a 2-point gutter.
        return kTextMargin + 2 + m_measure->textWidth();
    };
    double caretX = kTextMargin;
    if (editing) {
        caretX = offsetOf(caretUnits);
        // The capacity only bounds the count; wide glyphs can still push the caret past the right
        // edge, so here the measured width decides. A caret at 36 with the window at 0 tries 18,
        // then 27.
        while (caretX > kTextMargin + fieldWidth && m_viewStart < caretUnits) {
            // Half a field at a time, so the next characters typed fit without moving the window again.
            m_viewStart += std::max<std::size_t>(1, (caretUnits - m_viewStart) / 2);
            keepWhole();
            caretX = offsetOf(caretUnits);
        }
    }
    // Twice the capacity leaves text to the right of the caret to fill the field, while a long
    // text still costs no more than that.
    m_textField->setText(base::utf16ToUtf8(shown.substr(std::min(m_viewStart, shown.size()), capacity * 2)));

    // Caret and selection: where the shown text up to an index ends.
    m_caret->setVisible(editing && m_selectionBegin == m_selectionEnd);
    m_selection->setVisible(editing && m_selectionBegin != m_selectionEnd);
    if (!editing)
        return;
    const double lineHeight = m_textEditorProperties.fontSize * 1.2;
    // Centres the line: a height of 24 and a font size of 16 give a line of 19.2 and a top of 2.4.
    // A line taller than the box starts at 0.
    const double top = std::max(0.0, (actualHeight() - lineHeight) / 2);
    if (m_caret->visible()) {
        m_caret->setX(caretX);
        m_caret->setY(top);
        m_caret->setWidth(1);
        m_caret->setHeight(lineHeight);
    } else {
        // The stored indices count units of the real text, so a password's must be turned into
        // bullets first.
        const double left = offsetOf(shownIndex(static_cast<std::size_t>(m_selectionBegin)));
        const double right = offsetOf(shownIndex(static_cast<std::size_t>(m_selectionEnd)));
        m_selection->setX(left);
        m_selection->setY(top);
        m_selection->setWidth(std::max(1.0, right - left));
        m_selection->setHeight(lineHeight);
    }
}

} // namespace kv::kit

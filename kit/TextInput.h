#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "kit/Control.h"
#include "platform/stage/Signal.h"

namespace kv::platform {
class NativeStage;
class TextEngine;
struct NativeKey;
} // namespace kv::platform

namespace kv::scene {
class Quad;
class TextField;
class TouchEvent;
} // namespace kv::scene

namespace kv::kit {

// How the editor draws its text.
struct TextEditorProperties {
    std::uint32_t color = 0x000000;
    std::string fontName = "Verdana";
    double fontSize = 16;
};

// A one-line text entry. A tap focuses it ("focusIn"): the platform's text entry starts and the caret shows;
// a tap elsewhere on the stage, removal or setFocus(false) ends it ("focusOut"). Typed and pasted text is
// plain text (markup stays as typed), control characters are dropped, and maxChars (0: no limit) bounds the
// length in UTF-16 units, the unit stored data counts, never splitting a character. An input method's
// composition shows at the caret but is not part of text() until the platform commits it. Keys: backspace,
// delete, left/right (with shift: select), home/end, Ctrl+A/C/X/V; enter sends "enter". Every change of
// text() sends "change".
//
// Indices (caret, selection) are in UTF-16 units.
class TextInput : public Control {
public:
    static constexpr std::string_view ENTER = "enter";
    // Shown for each character of a password.
    static constexpr std::string_view PASSWORD_BULLET = "\u2022";

    TextInput();
    ~TextInput() override;
    void dispose() override;

    std::string text() const;
    // Replaces the text (clipped to maxChars); the caret goes to the end.
    void setText(std::string_view value);
    std::int32_t maxChars() const { return m_maxChars; }
    void setMaxChars(std::int32_t value);
    bool displayAsPassword() const { return m_displayAsPassword; }
    void setDisplayAsPassword(bool value);
    const std::string& prompt() const { return m_prompt; }
    void setPrompt(std::string_view value);
    const TextEditorProperties& textEditorProperties() const { return m_textEditorProperties; }
    void setTextEditorProperties(TextEditorProperties value);

    using DisplayObjectPtr = std::shared_ptr<scene::DisplayObject>;
    const DisplayObjectPtr& backgroundSkin() const { return m_backgroundSkin; }
    void setBackgroundSkin(DisplayObjectPtr value);
    const DisplayObjectPtr& backgroundFocusedSkin() const { return m_backgroundFocusedSkin; }
    void setBackgroundFocusedSkin(DisplayObjectPtr value);
    const DisplayObjectPtr& backgroundDisabledSkin() const { return m_backgroundDisabledSkin; }
    void setBackgroundDisabledSkin(DisplayObjectPtr value);
    // The skin shown now (after validation): disabled, else focused, else the plain one (each falling back
    // to the plain one).
    scene::DisplayObject* currentBackground() const { return m_currentBackground; }

    bool hasFocus() const { return m_hasFocus; }
    void setFocus(bool value);
    std::int32_t selectionBeginIndex() const { return m_selectionBegin; }
    std::int32_t selectionEndIndex() const { return m_selectionEnd; }
    void selectRange(std::int32_t begin, std::int32_t end);
    // The input method's text in progress (not part of text()).
    std::string composition() const;

    // What the text field shows now (after validation): the window of the text around the caret, with any
    // composition; and whether the prompt shows.
    const std::string& displayedText() const;
    bool isPromptShown() const;
    scene::TextField* textField() const { return m_textField.get(); }
    scene::Quad* caret() const { return m_caret.get(); }

    // The native stage that feeds the keyboard; the scene graph's current one unless set.
    platform::NativeStage* nativeStage() const;
    void setNativeStage(platform::NativeStage* value);

    void setIsEnabled(bool value) override;

protected:
    void initialize() override;
    void draw() override;

private:
    void onTouch(scene::TouchEvent& event);
    void onStageTouch(scene::TouchEvent& event);
    void onRemovedFromStage();
    void onKey(platform::NativeKey& key);
    void onTextInput(const std::string& text);
    void onTextEditing(const std::string& text, std::int32_t cursor);
    void connect();
    void disconnect();
    // Replaces the selection with `text` (filtered and clipped); sends "change" when text() changed.
    void insert(std::u16string_view text);
    void removeRange(std::int32_t begin, std::int32_t end);
    std::int32_t previousIndex(std::int32_t index) const;
    std::int32_t nextIndex(std::int32_t index) const;
    void moveCaret(std::int32_t index, bool extend);
    std::u16string shownUnits() const;

    std::u16string m_units;
    std::u16string m_composition;
    std::int32_t m_compositionCursor = 0;
    std::int32_t m_maxChars = 0;
    bool m_displayAsPassword = false;
    bool m_hasFocus = false;
    std::string m_prompt;
    TextEditorProperties m_textEditorProperties;
    std::int32_t m_selectionBegin = 0;
    std::int32_t m_selectionEnd = 0;
    // The fixed end of a selection grown with shift.
    std::int32_t m_selectionAnchor = 0;
    // The first shown unit of the window of text the field shows.
    std::size_t m_viewStart = 0;
    double m_fieldWidth = -1;
    double m_fieldHeight = -1;
    DisplayObjectPtr m_backgroundSkin;
    DisplayObjectPtr m_backgroundFocusedSkin;
    DisplayObjectPtr m_backgroundDisabledSkin;
    scene::DisplayObject* m_currentBackground = nullptr;
    std::shared_ptr<scene::TextField> m_textField;
    std::shared_ptr<scene::TextField> m_promptField;
    // Lays out (never draws) the text before an index, for the caret and the selection.
    std::unique_ptr<platform::TextEngine> m_measure;
    std::shared_ptr<scene::Quad> m_caret;
    std::shared_ptr<scene::Quad> m_selection;
    platform::NativeStage* m_nativeStage = nullptr;
    platform::NativeStage* m_connectedStage = nullptr;
    platform::Signal<>::Id m_keySlot = 0;
    platform::Signal<>::Id m_textSlot = 0;
    platform::Signal<>::Id m_editingSlot = 0;
    scene::DisplayObject* m_focusStage = nullptr;
};

} // namespace kv::kit

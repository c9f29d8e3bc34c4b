#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/stage/Signal.h"
#include "platform/text/StyledText.h"
#include "platform/text/TextEngine.h"
#include "platform/text/TextFormat.h"
#include "scene/display/Sprite.h"

namespace kv::platform {
class NativeStage;
struct NativeKey;
} // namespace kv::platform

namespace kv::scene {
class Image;
class Quad;
class TouchEvent;
} // namespace kv::scene

namespace kv::social {

// The text of a rich-text field: code points with a format each, laid out and drawn by the platform's text
// engine inside its box, scrolled by whole lines. It remembers its length after every change the program
// makes, so that a user edit knows how many characters it added or removed. As an input it takes the focus on
// a tap and reads typed text and keys from the native stage: typed text passes the typing restriction and the
// text-input check (which may refuse it whole), then is inserted at the caret. An input has a selection (grown
// with shift and the arrows, or all of it with Ctrl+A; copied with Ctrl+C, cut with Ctrl+X): typing, pasting and
// deleting replace it, as two edits (the selection removed, then the text inserted), so that a listener that
// knows only the caret and the change of length still follows every character. A text that is not typed into
// follows the finger: a drag scrolls it by whole lines.
//
// Indices are code points of the raw text.
class TextRenderer : public scene::Sprite {
public:
    static constexpr std::string_view DYNAMIC = "dynamic";
    static constexpr std::string_view INPUT = "input";

    TextRenderer();
    ~TextRenderer() override;
    void dispose() override;

    const std::u32string& chars() const { return m_chars; }
    std::int32_t length() const { return static_cast<std::int32_t>(m_chars.size()); }
    std::string text() const { return platform::encodeUtf8(m_chars); }
    const platform::TextFormat& formatAt(std::int32_t index) const;
    // The text as markup that reads back as it stands: a paragraph per line, a font tag per run of one format
    // (face, size, colour, bold, italic, underline), the characters escaped. `leaveOut` is never written.
    std::string htmlText(char32_t leaveOut = 0) const;

    // Program changes: the text takes the given format (the default when none).
    void setText(std::u32string_view value);
    void appendText(std::u32string_view value, const platform::TextFormat* format = nullptr);
    void appendStyled(const platform::StyledText& value);
    // Replaces [begin, end) (clamped to the text) in the default format.
    void replaceText(std::int32_t begin, std::int32_t end, std::u32string_view value);
    void setTextFormat(const platform::TextFormat& format, std::int32_t begin, std::int32_t end);
    void clear();

    const platform::TextFormat& defaultTextFormat() const { return m_defaultTextFormat; }
    void setDefaultTextFormat(const platform::TextFormat& format);
    // The kept default format becomes the one typed text gets again.
    void recoverDefaultFormat() { }

    std::string_view type() const { return m_type; }
    void setType(std::string_view value);
    bool multiline() const { return m_multiline; }
    void setMultiline(bool value);
    // Characters that typing never inserts.
    void setRefused(std::u32string value) { m_refused = std::move(value); }
    const std::u32string& refused() const { return m_refused; }
    // Asked before typed text is inserted; false refuses the whole text.
    using TextInputCheck = std::function<bool(std::u32string_view typed)>;
    void setTextInputCheck(TextInputCheck check) { m_textInputCheck = std::move(check); }

    std::int32_t caretIndex() const { return m_caret; }
    // Selects the empty range at the index.
    void setCaretIndex(std::int32_t index);
    std::int32_t selectionBeginIndex() const { return std::min(m_anchor, m_caret); }
    std::int32_t selectionEndIndex() const { return std::max(m_anchor, m_caret); }
    // Selects [begin, end) (clamped to the text); the caret stands at end.
    void setSelection(std::int32_t begin, std::int32_t end);
    std::int32_t oldLength() const { return m_oldLength; }

    void setSize(double width, double height);
    double boxWidth() const { return m_width; }
    double boxHeight() const { return m_height; }

    // Lines, 1-based like a classic field's scroll position.
    std::int32_t numLines();
    std::int32_t scrollV() const { return m_scrollV; }
    void setScrollV(std::int32_t value);
    std::int32_t maxScrollV();
    std::int32_t bottomScrollV();
    std::int32_t getLineOffset(std::int32_t line);
    std::int32_t getLineLength(std::int32_t line);
    platform::LineMetrics getLineMetrics(std::int32_t line);
    std::int32_t getLineIndexOfChar(std::int32_t index);
    bool getCharBoundaries(std::int32_t index, platform::TextEngine::CharBounds& bounds);
    double scrollHeight() const { return m_scrollHeight; }
    void calcScrollHeight();
    // Scrolls to the line that starts nearest to `height` pixels below the top of the text.
    void scrollToHeight(double height);

    // User edits, as the keyboard makes them (tests type through the native stage, these are its handlers).
    void typeText(std::u32string_view typed);
    void backspace();
    void deleteForward();
    // Shift+arrows: the caret moves and the selection's other end stays.
    void moveCaret(std::int32_t index, bool extend);

    // Listeners of a user edit (after the renderer's own bookkeeping) and of a scroll; a front listener runs
    // before those added earlier.
    using Listener = std::function<void()>;
    std::uint64_t addChangeListener(Listener listener, bool front = false);
    void removeChangeListener(std::uint64_t id);
    std::uint64_t addScrollListener(Listener listener);

    bool hasFocus() const { return m_connectedStage != nullptr; }
    void setFocus(bool value);
    // How many times the text was drawn (benchmarks and tests).
    std::int32_t drawCount() const { return m_drawCount; }

    void render(scene::RenderSupport& support, double parentAlpha) override;
    // The whole box takes touches (an input is tapped to type into it).
    scene::DisplayObject* hitTest(const scene::Point& localPoint, bool forTouch = false) override;
    // Lays out and draws now when the text changed.
    void redraw();

private:
    std::uint32_t formatId(const platform::TextFormat& format);
    void changed();
    void userEdit(std::int32_t caret);
    void layoutNow();
    void onKey(platform::NativeKey& key);
    void onTouch(scene::TouchEvent& event);
    void onDrag(scene::TouchEvent& event);
    void onStageTouch(scene::TouchEvent& event);
    void notify(std::vector<std::pair<std::uint64_t, Listener>>& listeners);
    void placeCaret();
    void placeSelection();
    // Removes the selection as one user edit; false when it was empty.
    bool removeSelection();

    std::u32string m_chars;
    std::vector<std::uint32_t> m_formatOf; // per character, an index into m_formats
    std::vector<platform::TextFormat> m_formats;
    platform::TextFormat m_defaultTextFormat;
    std::string m_type{DYNAMIC};
    bool m_multiline = true;
    std::u32string m_refused;
    TextInputCheck m_textInputCheck;
    std::int32_t m_caret = 0;
    // The selection's fixed end; the caret is the other.
    std::int32_t m_anchor = 0;
    std::int32_t m_length = 0;
    std::int32_t m_oldLength = 0;
    double m_width = 100;
    double m_height = 100;
    std::int32_t m_scrollV = 1;
    double m_scrollHeight = 0;
    bool m_layoutDirty = true;
    bool m_drawDirty = true;
    std::int32_t m_drawCount = 0;
    platform::TextEngine m_engine;
    std::shared_ptr<scene::Image> m_image;
    std::shared_ptr<scene::Quad> m_caretQuad;
    std::vector<std::shared_ptr<scene::Quad>> m_selectionQuads;
    std::vector<std::pair<std::uint64_t, Listener>> m_changeListeners;
    std::vector<std::pair<std::uint64_t, Listener>> m_scrollListeners;
    std::uint64_t m_nextListener = 1;
    platform::NativeStage* m_connectedStage = nullptr;
    platform::Signal<>::Id m_keySlot = 0;
    platform::Signal<>::Id m_textSlot = 0;
    scene::DisplayObject* m_focusStage = nullptr;
    // A drag of the text: the finger's first height and the scrolled height then.
    std::int32_t m_dragTouch = -1;
    double m_dragFrom = 0;
    double m_dragScrollHeight = 0;
};

} // namespace kv::social

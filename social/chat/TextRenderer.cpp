/*
 * Holds text as code points with a parallel list of format ids, lays it out on demand through the
 * text engine and draws it as one image under the caret and the selection bands. Text edits end in
 * changed(), which marks layout and drawing stale; a line query or the next frame then brings the
 * layout up to date through layoutNow(), and redraw() repaints. Edits by the user also run the
 * change listeners, while edits by code do not. Scrolling goes by whole lines: m_scrollV is the
 * first visible line counted from 1, and m_scrollHeight is the height of the lines above it. Keys
 * and typed text arrive while the field has focus, which ties it to the native stage.
 */
#include "social/chat/TextRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/StringUtil.h"
#include "platform/stage/NativeInput.h"
#include "platform/stage/NativeStage.h"
#include "platform/text/TextLayout.h"
#include "scene/core/SceneGraph.h"
#include "scene/display/Image.h"
#include "scene/display/Quad.h"
#include "scene/display/Stage.h"
#include "scene/textures/ConcreteTexture.h"
#include "scene/textures/Texture.h"
#include "scene/touch/Touch.h"
#include "scene/touch/TouchEvent.h"
#include "scene/touch/TouchPhase.h"

namespace kv::social {

namespace {

// The upper bound is length itself and not length - 1, since a caret may stand after the last
// character: with length 4, index 9 gives 4 and -1 gives 0.
std::int32_t clampIndex(std::int32_t index, std::int32_t length) { return std::clamp(index, 0, length); }

bool isControl(char32_t c) { return c < 0x20 || c == 0x7F; }

} // namespace

TextRenderer::TextRenderer()
{
    m_defaultTextFormat.font = "Arial";
    m_defaultTextFormat.size = 12;
    m_defaultTextFormat.color = 0;
    // Puts the default format in the table from the start, so that id 0 exists.
    m_formats.push_back(m_defaultTextFormat);
    m_engine.setSize(m_width, m_height);
    addEventListener(scene::TouchEvent::TOUCH, this, &TextRenderer::onTouch);
}

// The focus connections capture this, so they have to be cut before the object goes. After
// dispose() this call returns early, as the focus is already gone.
TextRenderer::~TextRenderer() { setFocus(false); }

void TextRenderer::dispose()
{
    setFocus(false);
    scene::Sprite::dispose();
}

const platform::TextFormat& TextRenderer::formatAt(std::int32_t index) const
{
    // The index just past the last character is out of range too and gives the default format, as
    // does any index into empty text.
    if (index < 0 || index >= length())
        return m_defaultTextFormat;
    return m_formats[m_formatOf[static_cast<std::size_t>(index)]];
}

namespace {

// The style tags markup gives a run, in the order they open (they close in reverse).
struct StyleTag {
    bool platform::TextFormat::*on;
    std::string_view name;
};
constexpr StyleTag kStyleTags[] = {
    {&platform::TextFormat::bold, "b"}, {&platform::TextFormat::italic, "i"}, {&platform::TextFormat::underline, "u"}};

std::string openingTags(const platform::TextFormat& format)
{
    // Exactly room for the hash sign, six hex digits and the terminator; the mask on the next line
    // keeps the number to six digits.
    char colour[8];
    std::snprintf(colour, sizeof colour, "#%06X", static_cast<unsigned>(format.color & 0xFFFFFF));
    char size[32];
    // The g form drops trailing zeros: 12.0 is written as 12 and 12.5 as 12.5.
    std::snprintf(size, sizeof size, "%g", format.size);
    // A face is a family name; a quote in it would end the attribute.
    std::string face = format.font.substr(0, 128);
    std::erase_if(face, [](char c) { return c == '"' || c == '<' || c == '>' || c == '&'; });
    std::string out = "<font face=\"" + face + "\" size=\"" + size + "\" color=\"" + colour + "\">";
    for (const StyleTag& tag : kStyleTags)
        if (format.*tag.on)
            out.append("<").append(tag.name).append(">");
    return out;
}

std::string closingTags(const platform::TextFormat& format)
{
    std::string out;
    // Walks the table backwards so the tags nest: bold underlined text opens b then u, and closes
    // u then b.
    for (auto tag = std::rbegin(kStyleTags); tag != std::rend(kStyleTags); ++tag)
        if (format.*tag->on)
            out.append("</").append(tag->name).append(">");
    return out + "</font>";
}

} // namespace

// One pass writes a paragraph per line of text and, inside it, a font run per stretch of equal
// format ids. Empty text gives one empty paragraph. A leaveOut of 0 leaves nothing out.
std::string TextRenderer::htmlText(char32_t leaveOut) const
{
    std::string out = "<p>";
    // Signed and wider than the ids, so that -1 can stand for no open run without matching an id.
    std::int64_t open = -1; // the format of the run being written
    std::u32string run;
    // Does nothing when no run is open, so two line breaks in a row give an empty paragraph and no
    // stray closing tags.
    const auto close = [&] {
        if (open < 0)
            return;
        out += base::StringUtil::htmlRender(platform::encodeUtf8(run));
        out += closingTags(m_formats[static_cast<std::size_t>(open)]);
        run.clear();
        open = -1;
    };
    for (std::size_t i = 0; i < m_chars.size(); ++i) {
        const char32_t c = m_chars[i];
        if (c == U'\n') {
            close();
            out += "</p><p>";
            continue;
        }
        // Skipped before the formats are compared, so a left-out character does not split the run
        // around it: ids 0, 3, 0 with the middle one left out give a single run.
        if (leaveOut != 0 && c == leaveOut)
            continue;
        if (open != m_formatOf[i]) {
            close();
            open = m_formatOf[i];
            out += openingTags(m_formats[m_formatOf[i]]);
        }
        run.push_back(c);
    }
    close();
    return out + "</p>";
}

// Equal formats share one id, which lets the runs be found by comparing ids. An id is an index
// into m_formats and stays valid until clear(), as the table otherwise only grows.
std::uint32_t TextRenderer::formatId(const platform::TextFormat& format)
{
    for (std::size_t i = 0; i < m_formats.size(); ++i)
        if (m_formats[i] == format)
            return static_cast<std::uint32_t>(i);
    m_formats.push_back(format);
    return static_cast<std::uint32_t>(m_formats.size() - 1);
}

// Has to follow each change to m_chars. Until it runs, m_length still holds the length before the
// edit, which userEdit() relies on. A caret at 10 in text cut to 4 characters moves to 4.
void TextRenderer::changed()
{
    m_length = length();
    m_caret = clampIndex(m_caret, m_length);
    m_anchor = clampIndex(m_anchor, m_length);
    m_layoutDirty = true;
    m_drawDirty = true;
}

// The caret is kept where it was, as far as the new text reaches. Text beyond kMaxChars is cut
// off.
void TextRenderer::setText(std::u32string_view value)
{
    m_chars.assign(value.substr(0, platform::TextEngine::kMaxChars));
    m_formatOf.assign(m_chars.size(), formatId(m_defaultTextFormat));
    changed();
}

void TextRenderer::appendText(std::u32string_view value, const platform::TextFormat* format)
{
    // The min keeps the unsigned subtraction from wrapping to a huge number. Text that does not
    // fit is cut, not refused.
    const std::size_t room =
        platform::TextEngine::kMaxChars - std::min(m_chars.size(), platform::TextEngine::kMaxChars);
    value = value.substr(0, room);
    const std::uint32_t id = formatId(format ? *format : m_defaultTextFormat);
    m_chars.append(value);
    m_formatOf.insert(m_formatOf.end(), value.size(), id);
    changed();
}

// The text is taken span by span, so characters outside the spans are not added. Each span must
// begin within value.text, or substr throws.
void TextRenderer::appendStyled(const platform::StyledText& value)
{
    for (const auto& span : value.spans) {
        const std::u32string_view part = std::u32string_view(value.text).substr(span.begin, span.end - span.begin);
        // Worked out again for each span, as the one before used some of it up; once the text is
        // full, later spans add no characters.
        const std::size_t room =
            platform::TextEngine::kMaxChars - std::min(m_chars.size(), platform::TextEngine::kMaxChars);
        const std::u32string_view kept = part.substr(0, room);
        const std::uint32_t id = formatId(span.format);
        m_chars.append(kept);
        m_formatOf.insert(m_formatOf.end(), kept.size(), id);
    }
    changed();
}

// Accepts the ends in either order: 5 to 2 replaces the same three characters as 2 to 5. The new
// text takes the default format, whatever format the replaced text had. The caret does not follow
// the edit; it is just clamped to the new length.
void TextRenderer::replaceText(std::int32_t begin, std::int32_t end, std::u32string_view value)
{
    begin = clampIndex(begin, length());
    end = clampIndex(end, length());
    if (end < begin)
        std::swap(begin, end);
    // The characters about to go count as free room, so replacing three in a full text can put in
    // three.
    const std::size_t room = platform::TextEngine::kMaxChars - (m_chars.size() - static_cast<std::size_t>(end - begin));
    value = value.substr(0, room);
    m_chars.replace(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin), value);
    // The ids are erased and inserted at the same place and in the same number as the characters;
    // both lists must keep equal length, since one index serves both.
    m_formatOf.erase(m_formatOf.begin() + begin, m_formatOf.begin() + end);
    m_formatOf.insert(m_formatOf.begin() + begin, value.size(), formatId(m_defaultTextFormat));
    changed();
}

// Unlike replaceText(), ends given in reverse order are not swapped, and no character changes. The
// caret and m_length stay valid, because the text itself is the same.
void TextRenderer::setTextFormat(const platform::TextFormat& format, std::int32_t begin, std::int32_t end)
{
    begin = clampIndex(begin, length());
    end = clampIndex(end, length());
    const std::uint32_t id = formatId(format);
    for (std::int32_t i = begin; i < end; ++i)
        m_formatOf[static_cast<std::size_t>(i)] = id;
    m_layoutDirty = true;
    m_drawDirty = true;
}

void TextRenderer::clear()
{
    m_chars.clear();
    m_formatOf.clear();
    // Formats of sprites gone are forgotten with them.
    m_formats.assign(1, m_defaultTextFormat);
    m_caret = m_anchor = 0;
    changed();
    m_oldLength = 0;
    // The scroll listeners are not told of this reset.
    m_scrollV = 1;
    m_scrollHeight = 0;
}

// Characters already in the text keep the format they were given; the new default goes to text
// added afterwards without a format of its own.
void TextRenderer::setDefaultTextFormat(const platform::TextFormat& format)
{
    m_defaultTextFormat = format;
    m_drawDirty = true;
}

void TextRenderer::setType(std::string_view value)
{
    // Any value other than INPUT counts as DYNAMIC. One of the two constants is stored, not the
    // caller's view, whose characters may not live long enough.
    m_type = value == INPUT ? INPUT : DYNAMIC;
    if (m_type != INPUT)
        setFocus(false);
}

void TextRenderer::setMultiline(bool value)
{
    m_multiline = value;
    m_engine.setWordWrap(value);
    m_layoutDirty = true;
    m_drawDirty = true;
}

void TextRenderer::setCaretIndex(std::int32_t index)
{
    m_caret = m_anchor = clampIndex(index, length());
    m_drawDirty = true;
}

// The anchor is the end that stays and the caret the end that moves, so begin may be greater than
// end.
void TextRenderer::setSelection(std::int32_t begin, std::int32_t end)
{
    m_anchor = clampIndex(begin, length());
    m_caret = clampIndex(end, length());
    m_drawDirty = true;
}

// With extend the anchor stays put and the selection stretches from it to the caret; without it
// the selection collapses. Callers may pass an index one step outside the text, such as -1 for a
// left move at the start.
void TextRenderer::moveCaret(std::int32_t index, bool extend)
{
    if (extend) {
        m_caret = clampIndex(index, length());
        m_drawDirty = true;
    } else {
        setCaretIndex(index);
    }
}

void TextRenderer::setSize(double width, double height)
{
    // At least 1 each way, so the engine is not asked for an empty or negative box.
    m_width = std::max(1.0, width);
    m_height = std::max(1.0, height);
    m_engine.setSize(m_width, m_height);
    m_layoutDirty = true;
    m_drawDirty = true;
}

// Called first by the line and character queries, so they answer for the current text without the
// caller asking for a layout.
void TextRenderer::layoutNow()
{
    if (!m_layoutDirty)
        return;
    // Cleared before the work, because maxScrollV() below calls back into this method and would
    // otherwise recurse without end.
    m_layoutDirty = false;
    platform::StyledText styled;
    std::size_t i = 0;
    while (i < m_chars.size()) {
        std::size_t j = i + 1;
        // Joins neighbours of equal id into one span: ids 0, 0, 1, 0 give three spans, of 2, 1 and
        // 1 characters.
        while (j < m_chars.size() && m_formatOf[j] == m_formatOf[i])
            ++j;
        styled.append(std::u32string_view(m_chars).substr(i, j - i), m_formats[m_formatOf[i]]);
        i = j;
    }
    m_engine.setDefaultTextFormat(m_defaultTextFormat);
    m_engine.setStyledText(std::move(styled));
    // The new text may have fewer lines than the old scroll position needs. The scroll height has
    // to be summed after this, from the corrected line and the new line heights.
    m_scrollV = std::clamp(m_scrollV, 1, std::max(1, maxScrollV()));
    calcScrollHeight();
}

std::int32_t TextRenderer::numLines()
{
    layoutNow();
    return std::max(1, m_engine.numLines());
}

std::int32_t TextRenderer::maxScrollV()
{
    layoutNow();
    const auto& lines = m_engine.layout().lines();
    const auto n = static_cast<std::int32_t>(lines.size());
    if (n == 0)
        return 1;
    const double room = m_height - 2 * platform::LayoutBox::kGutter;
    // The first line from which the rest fits the box; the last line when even it alone does not.
    double below = lines[static_cast<std::size_t>(n - 1)].height;
    std::int32_t s = n;
    while (s > 1 && below + lines[static_cast<std::size_t>(s - 2)].height <= room) {
        below += lines[static_cast<std::size_t>(s - 2)].height;
        --s;
    }
    return s;
}

void TextRenderer::setScrollV(std::int32_t value)
{
    // maxScrollV() lays out first, so a stale scroll position is already corrected when it is
    // compared below.
    const std::int32_t clamped = std::clamp(value, 1, maxScrollV());
    if (clamped == m_scrollV)
        return;
    m_scrollV = clamped;
    // Brought up to date before the listeners run, so that they see a scroll height that matches
    // the new line.
    calcScrollHeight();
    m_drawDirty = true;
    notify(m_scrollListeners);
}

std::int32_t TextRenderer::bottomScrollV()
{
    layoutNow();
    const auto& lines = m_engine.layout().lines();
    const double room = m_height - 2 * platform::LayoutBox::kGutter;
    double used = 0;
    std::int32_t last = m_scrollV;
    for (std::size_t i = static_cast<std::size_t>(m_scrollV - 1); i < lines.size(); ++i) {
        used += lines[i].height;
        // i counts from 0, so the first visible line is m_scrollV - 1 and fails the second test:
        // it counts as shown even when it is higher than the box.
        if (used > room && static_cast<std::int32_t>(i) >= m_scrollV)
            break;
        last = static_cast<std::int32_t>(i) + 1;
    }
    return last;
}

// Lines count from 0 here and in the other line queries, but from 1 in the scroll positions.
std::int32_t TextRenderer::getLineOffset(std::int32_t line)
{
    layoutNow();
    const auto& lines = m_engine.layout().lines();
    if (line < 0 || line >= static_cast<std::int32_t>(lines.size()))
        return -1;
    return static_cast<std::int32_t>(lines[static_cast<std::size_t>(line)].begin);
}

std::int32_t TextRenderer::getLineLength(std::int32_t line)
{
    layoutNow();
    const auto& lines = m_engine.layout().lines();
    if (line < 0 || line >= static_cast<std::int32_t>(lines.size()))
        return 0;
    // Measured to where the next line begins, so a line break between the two belongs to this
    // line; the last line runs to the end of the text.
    const std::size_t next = static_cast<std::size_t>(line) + 1 < lines.size()
                                 ? lines[static_cast<std::size_t>(line) + 1].begin
                                 : m_chars.size();
    return static_cast<std::int32_t>(next - lines[static_cast<std::size_t>(line)].begin);
}

platform::LineMetrics TextRenderer::getLineMetrics(std::int32_t line)
{
    layoutNow();
    return m_engine.lineMetrics(line);
}

std::int32_t TextRenderer::getLineIndexOfChar(std::int32_t index)
{
    layoutNow();
    // A negative index is caught before the cast, which would turn it into a huge position.
    return index < 0 ? -1 : m_engine.lineIndexOfChar(static_cast<std::size_t>(index));
}

bool TextRenderer::getCharBoundaries(std::int32_t index, platform::TextEngine::CharBounds& bounds)
{
    layoutNow();
    return index >= 0 && m_engine.charBoundaries(static_cast<std::size_t>(index), bounds);
}

void TextRenderer::calcScrollHeight()
{
    m_scrollHeight = 0;
    if (m_chars.empty())
        return;
    const auto& lines = m_engine.layout().lines();
    for (std::int32_t i = 0; i + 2 <= m_scrollV && i < static_cast<std::int32_t>(lines.size()); ++i)
        m_scrollHeight += lines[static_cast<std::size_t>(i)].height;
}

void TextRenderer::scrollToHeight(double height)
{
    layoutNow();
    const auto& lines = m_engine.layout().lines();
    std::int32_t line = 1;
    double above = 0;
    while (static_cast<std::size_t>(line) < lines.size() &&
           above + lines[static_cast<std::size_t>(line - 1)].height * 0.5 <= height) {
        above += lines[static_cast<std::size_t>(line - 1)].height;
        ++line;
    }
    setScrollV(line);
}

// Callers change m_chars and m_formatOf first, then pass the caret they want. The old length is
// saved before changed() overwrites it, and the listeners run last, when text, caret and lengths
// agree.
void TextRenderer::userEdit(std::int32_t caret)
{
    m_oldLength = m_length;
    changed();
    m_caret = m_anchor = clampIndex(caret, m_length);
    notify(m_changeListeners);
}

// True means the selection was removed and the listeners were told, so a delete key has nothing
// more to do.
bool TextRenderer::removeSelection()
{
    const std::int32_t begin = selectionBeginIndex();
    const std::int32_t end = selectionEndIndex();
    if (begin == end)
        return false;
    m_chars.erase(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin));
    m_formatOf.erase(m_formatOf.begin() + begin, m_formatOf.begin() + end);
    userEdit(begin);
    return true;
}

// Typed and pasted text both come through here. Refused characters are dropped one by one, while
// the check and the length limit accept or refuse the rest as a whole.
void TextRenderer::typeText(std::u32string_view typed)
{
    if (m_type != INPUT)
        return;
    std::u32string kept;
    for (const char32_t c : typed)
        if (!isControl(c) && m_refused.find(c) == std::u32string::npos && (m_multiline || c != U'\n'))
            kept.push_back(c);
    if (kept.empty())
        return;
    if (m_textInputCheck && !m_textInputCheck(kept))
        return;
    const std::size_t selected = static_cast<std::size_t>(selectionEndIndex() - selectionBeginIndex());
    // Tested before the selection is removed, so text that does not fit leaves the field as it
    // was.
    if (m_chars.size() - selected + kept.size() > platform::TextEngine::kMaxChars)
        return;
    removeSelection();
    // Read after the removal, which moves the caret to the start of the selection. For the
    // listeners, typing over a selection is two edits.
    const auto at = static_cast<std::size_t>(m_caret);
    m_chars.insert(at, kept);
    m_formatOf.insert(m_formatOf.begin() + static_cast<std::ptrdiff_t>(at), kept.size(), formatId(m_defaultTextFormat));
    userEdit(m_caret + static_cast<std::int32_t>(kept.size()));
}

void TextRenderer::backspace()
{
    // The order matters: a field that is not INPUT must stop before removeSelection() can erase
    // anything. With a selection, one key press removes just that and no further character.
    if (m_type != INPUT || removeSelection() || m_caret <= 0)
        return;
    const auto at = static_cast<std::size_t>(m_caret - 1);
    m_chars.erase(at, 1);
    m_formatOf.erase(m_formatOf.begin() + static_cast<std::ptrdiff_t>(at));
    userEdit(m_caret - 1);
}

void TextRenderer::deleteForward()
{
    if (m_type != INPUT || removeSelection() || m_caret >= length())
        return;
    const auto at = static_cast<std::size_t>(m_caret);
    m_chars.erase(at, 1);
    m_formatOf.erase(m_formatOf.begin() + static_cast<std::ptrdiff_t>(at));
    userEdit(m_caret);
}

std::uint64_t TextRenderer::addChangeListener(Listener listener, bool front)
{
    // Change and scroll listeners draw their ids from one counter, so an id belongs to a single
    // listener.
    const std::uint64_t id = m_nextListener++;
    if (front)
        m_changeListeners.insert(m_changeListeners.begin(), {id, std::move(listener)});
    else
        m_changeListeners.emplace_back(id, std::move(listener));
    return id;
}

void TextRenderer::removeChangeListener(std::uint64_t id)
{
    std::erase_if(m_changeListeners, [id](const auto& entry) { return entry.first == id; });
}

std::uint64_t TextRenderer::addScrollListener(Listener listener)
{
    const std::uint64_t id = m_nextListener++;
    m_scrollListeners.emplace_back(id, std::move(listener));
    return id;
}

// A listener removed during the walk is still called this once, and one added during it waits for
// the next notice.
void TextRenderer::notify(std::vector<std::pair<std::uint64_t, Listener>>& listeners)
{
    // A listener may add or remove listeners: walk a copy.
    const auto snapshot = listeners;
    for (const auto& entry : snapshot)
        if (entry.second)
            entry.second();
}

// Taking focus needs type INPUT and a native stage; without them the call leaves the field
// unfocused and reports nothing.
void TextRenderer::setFocus(bool value)
{
    if (value == hasFocus())
        return;
    if (value) {
        if (m_type != INPUT)
            return;
        scene::SceneGraph* graph = scene::SceneGraph::current();
        platform::NativeStage* stage = graph ? graph->nativeStage() : nullptr;
        if (!stage)
            return;
        // Kept so that losing focus disconnects from this same stage, even if another scene graph
        // is current by then.
        m_connectedStage = stage;
        m_keySlot = stage->onKey.connect([this](platform::NativeKey& key) { onKey(key); });
        m_textSlot = stage->onTextInput.connect(
            [this](const std::string& text) { typeText(platform::decodeUtf8(text, platform::TextEngine::kMaxChars)); });
        stage->startTextInput();
        if (scene::Stage* sceneStage = this->stage()) {
            // Remembered, because the field may be off the stage by the time the listener has to
            // be removed. A field on no stage still gets keys, but touches elsewhere do not end
            // its focus.
            m_focusStage = sceneStage;
            sceneStage->addEventListener(scene::TouchEvent::TOUCH, this, &TextRenderer::onStageTouch);
        }
    } else {
        m_connectedStage->onKey.disconnect(m_keySlot);
        m_connectedStage->onTextInput.disconnect(m_textSlot);
        m_connectedStage->stopTextInput();
        m_connectedStage = nullptr;
        if (m_focusStage) {
            m_focusStage->removeEventListener(scene::TouchEvent::TOUCH, this, &TextRenderer::onStageTouch);
            m_focusStage = nullptr;
        }
    }
    m_drawDirty = true;
}

void TextRenderer::onTouch(scene::TouchEvent& event)
{
    if (m_type != INPUT) {
        onDrag(event);
        return;
    }
    // Focus comes when the finger lifts, not when it goes down.
    if (event.getTouch(this, scene::TouchPhase::ENDED))
        setFocus(true);
}

void TextRenderer::onDrag(scene::TouchEvent& event)
{
    if (m_dragTouch < 0) {
        if (scene::Touch* touch = event.getTouch(this, scene::TouchPhase::BEGAN)) {
            m_dragTouch = touch->id();
            m_dragFrom = touch->getLocation(this).y;
            m_dragScrollHeight = m_scrollHeight;
        }
        return;
    }
    // Looks for the touch that began the drag, so other fingers do not disturb it.
    scene::Touch* touch = event.getTouch(this, std::nullopt, m_dragTouch);
    if (!touch)
        return;
    if (touch->phase() == scene::TouchPhase::ENDED) {
        m_dragTouch = -1;
        return;
    }
    // The text moves with the finger: a drag down brings earlier lines.
    if (touch->phase() == scene::TouchPhase::MOVED)
        scrollToHeight(m_dragScrollHeight - (touch->getLocation(this).y - m_dragFrom));
}

void TextRenderer::onStageTouch(scene::TouchEvent& event)
{
    scene::Touch* touch = event.getTouch(m_focusStage, scene::TouchPhase::BEGAN);
    // A touch that also lies on this field keeps the focus.
    if (touch && !event.getTouch(this))
        setFocus(false);
}

void TextRenderer::onKey(platform::NativeKey& key)
{
    if (!key.down)
        return;
    namespace Key = platform::KeyCode;
    switch (key.keyCode) {
    case Key::BACKSPACE:
        backspace();
        break;
    case Key::DELETE:
        deleteForward();
        break;
    case Key::LEFT:
        moveCaret(m_caret - 1, key.shiftKey);
        break;
    case Key::RIGHT:
        moveCaret(m_caret + 1, key.shiftKey);
        break;
    case Key::HOME:
        // Goes to the start of the whole text, not of the line; END likewise goes to the end of
        // the text.
        moveCaret(0, key.shiftKey);
        break;
    case Key::END:
        moveCaret(length(), key.shiftKey);
        break;
    default:
        if (!key.ctrlKey || !m_connectedStage)
            break;
        if (key.keyCode == 'A') {
            setSelection(0, length());
        } else if (key.keyCode == 'C' || key.keyCode == 'X') {
            const std::int32_t begin = selectionBeginIndex();
            // Without a selection the clipboard keeps what it held.
            if (begin != selectionEndIndex())
                m_connectedStage->setClipboardText(platform::encodeUtf8(std::u32string_view(m_chars).substr(
                    static_cast<std::size_t>(begin), static_cast<std::size_t>(selectionEndIndex() - begin))));
            // Cutting comes after the copy, since it removes the range the copy reads.
            if (key.keyCode == 'X')
                removeSelection();
        } else if (key.keyCode == 'V') {
            // Pasting goes through typeText(), so the same refusals and length limit hold as for
            // typing.
            typeText(platform::decodeUtf8(m_connectedStage->clipboardText(), platform::TextEngine::kMaxChars));
        }
        break;
    }
}

void TextRenderer::placeCaret()
{
    if (!hasFocus()) {
        if (m_caretQuad)
            m_caretQuad->setVisible(false);
        return;
    }
    if (!m_caretQuad) {
        m_caretQuad = std::make_shared<scene::Quad>(2, m_defaultTextFormat.size, m_defaultTextFormat.color);
        m_caretQuad->setTouchable(false);
        addChild(m_caretQuad);
    }
    platform::TextEngine::CharBounds bounds;
    double x = platform::LayoutBox::kGutter;
    double y = platform::LayoutBox::kGutter;
    // The caret stands at the left edge of the character it precedes. At the end of the text there
    // is none, so it takes the right edge of the last one; in empty text it stays at the gutter.
    if (getCharBoundaries(m_caret, bounds)) {
        x = bounds.x;
        y = bounds.y;
    } else if (m_caret > 0 && getCharBoundaries(m_caret - 1, bounds)) {
        x = bounds.x + bounds.width;
        y = bounds.y;
    }
    m_caretQuad->setX(std::round(x));
    // Character bounds are those of the unscrolled text, so the height scrolled away is taken off.
    m_caretQuad->setY(std::round(y - m_scrollHeight));
    m_caretQuad->setVisible(true);
}

void TextRenderer::placeSelection()
{
    // The bands are kept and reused: all are hidden first, then as many as needed are placed and
    // shown, and new ones are made when they run out.
    for (const auto& quad : m_selectionQuads)
        quad->setVisible(false);
    const std::int32_t begin = selectionBeginIndex();
    const std::int32_t end = selectionEndIndex();
    if (!hasFocus() || begin == end)
        return;
    // One band per line the selection covers, from its first selected character to its last.
    std::size_t used = 0;
    std::int32_t i = begin;
    while (i < end) {
        const std::int32_t line = getLineIndexOfChar(i);
        // A selection from 2 to 9 over two lines of five characters gives one band for 2 to 5 and
        // one for 5 to 9.
        const std::int32_t lineEnd = std::min(end, getLineOffset(line) + getLineLength(line));
        platform::TextEngine::CharBounds first;
        platform::TextEngine::CharBounds last;
        // Also guarantees that the loop ends: a line of -1 has offset -1 and length 0, so lineEnd
        // would not move past i.
        if (lineEnd <= i || !getCharBoundaries(i, first) || !getCharBoundaries(lineEnd - 1, last))
            break;
        if (used == m_selectionQuads.size()) {
            auto quad = std::make_shared<scene::Quad>(1, 1, 0x3399FF);
            quad->setAlpha(0.4);
            quad->setTouchable(false);
            addChild(quad);
            m_selectionQuads.push_back(std::move(quad));
        }
        scene::Quad& band = *m_selectionQuads[used++];
        band.setX(std::round(first.x));
        band.setY(std::round(first.y - m_scrollHeight));
        band.setWidth(std::max(1.0, std::round(last.x + last.width - first.x)));
        band.setHeight(std::max(1.0, first.height));
        band.setVisible(true);
        i = lineEnd;
    }
}

void TextRenderer::redraw()
{
    // Done before the flag is tested, because it also settles the scroll height that the drawing
    // and the caret use.
    layoutNow();
    if (!m_drawDirty)
        return;
    m_drawDirty = false;
    ++m_drawCount;
    // The negative offset moves the text up by the lines scrolled away. When no bitmap comes back,
    // the last image stays.
    auto bitmap = m_engine.render(m_width, m_height, 0, -m_scrollHeight);
    if (bitmap) {
        auto texture = scene::Texture::fromBitmapData(bitmap, false, false, 1, "bgra", false);
        // After a lost context the text is drawn again from what the renderer keeps.
        if (scene::ConcreteTexture* root = texture->root()) {
            root->setTag("chat text");
            root->setOnRestore([this, root] {
                if (const auto pixels = m_engine.render(m_width, m_height, 0, -m_scrollHeight))
                    root->uploadBitmapData(*pixels);
            });
        }
        if (!m_image) {
            m_image = std::make_shared<scene::Image>(texture);
            m_image->setTouchable(false);
            // At the bottom of the child list, so that the caret and the bands lie over the text.
            addChildAt(m_image, 0);
        } else {
            // The old texture is disposed of after the image has let go of it, so the image does
            // not hold a dead one; each redraw makes a new texture, and the old ones would
            // otherwise pile up.
            const std::shared_ptr<scene::Texture> old = m_image->texture();
            m_image->setTexture(texture);
            m_image->readjustSize();
            if (old)
                old->dispose();
        }
    }
    // The caret and the bands are placed nowhere else, so whatever moves them has to set
    // m_drawDirty.
    placeCaret();
    placeSelection();
}

scene::DisplayObject* TextRenderer::hitTest(const scene::Point& localPoint, bool forTouch)
{
    if (forTouch && (!visible() || !touchable()))
        return nullptr;
    // The whole box counts as hit, blank parts included, and the answer is the field and not a
    // child, so a touch beside the text can still focus or drag it. The right and bottom edges are
    // outside.
    if (localPoint.x >= 0 && localPoint.y >= 0 && localPoint.x < m_width && localPoint.y < m_height)
        return this;
    return nullptr;
}

void TextRenderer::render(scene::RenderSupport& support, double parentAlpha)
{
    // Comes before the children are drawn, so that a change shows in this same frame.
    redraw();
    scene::Sprite::render(support, parentAlpha);
}

} // namespace kv::social

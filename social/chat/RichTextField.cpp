/*
 * Shows text with sprites set in it by giving each sprite one placeholder character, sized to fit,
 * and drawing the sprite over that character. Two maps keyed by character index, one of sprites
 * and one of their source names, have to follow the text through edits: insertSprite and replace
 * shift them for edits made in code, changeHandler for typed ones. Placing the sprites waits for
 * the frame, where render settles the scroll, lays out the text and then positions what is
 * visible. Saved sprite positions leave the placeholders out of the count, and ShortcutPlugin
 * turns typed codes into sprites through replace.
 */
#include "social/chat/RichTextField.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include <pugixml.hpp>

#include "platform/Log.h"
#include "platform/text/HtmlParser.h"
#include "platform/text/TextLayout.h"

namespace kv::social {

namespace {

constexpr std::int32_t kNoIndex = -1;

// Halves go up on both sides of zero: 2.5 gives 3 and -2.5 gives -2, where std::round would give
// -3. A sprite partly above or left of the origin is thus rounded in the same direction as the
// others.
std::int32_t roundPixel(double v) { return static_cast<std::int32_t>(std::floor(v + 0.5)); }

std::u32string decode(std::string_view utf8) { return platform::decodeUtf8(utf8, platform::TextEngine::kMaxChars); }

} // namespace

// Only the entries above `above` move, re-keyed in place from the far end (a growth) or the near end (a
// shrink) so no key lands on one not moved yet: a change near the end of the text costs what it moves.
template <class Map>
bool shiftKeys(Map& map, std::int32_t above, std::int32_t by)
{
    // The bound is exclusive: an entry keyed exactly `above` stays where it is.
    auto first = map.upper_bound(above);
    if (first == map.end() || by == 0)
        return first != map.end();
    std::vector<typename Map::node_type> nodes;
    for (auto it = first; it != map.end();)
        nodes.push_back(map.extract(it++));
    for (auto& node : nodes) {
        node.key() += by;
        // The nodes come out in ascending order and go back behind the entries that stayed, so the
        // end is the right hint. For a shrink, the caller must first have removed the entries in
        // the deleted range, or a moved key could meet one of them and be lost.
        map.insert(map.end(), std::move(node));
    }
    return true;
}

// ---- SpriteRenderer

SpriteRenderer::SpriteRenderer(RichTextField& field)
    : m_field(field)
    , m_container(std::make_shared<scene::Sprite>())
{
    m_container->setTouchable(false);
}

// The request is a single flag, so several changes before a frame cost one placement of the
// sprites.
void SpriteRenderer::onEnterFrame()
{
    if (!m_renderRequested)
        return;
    m_renderRequested = false;
    doRender();
}

void SpriteRenderer::doRender()
{
    // A scroll still owed asks for a render itself: this one covers it.
    m_field.settleScroll();
    m_renderRequested = false;
    ++m_renderCount;
    m_container->setY(-m_field.textfield().scrollHeight());
    renderVisibleSprites();
}

void SpriteRenderer::renderVisibleSprites()
{
    m_container->removeChildren();
    if (m_sprites.empty())
        return;
    TextRenderer& text = m_field.textfield();
    // scrollV and bottomScrollV count lines from 1, the line calls below from 0. The range from
    // first to last includes both ends, hence the final minus one.
    const std::int32_t firstLine = text.scrollV() - 1;
    const std::int32_t lastLine = text.bottomScrollV() - 1;
    const std::int32_t first = text.getLineOffset(firstLine);
    const std::int32_t last = text.getLineOffset(lastLine) + text.getLineLength(lastLine) - 1;
    if (first < 0)
        return;
    // Only the visible lines' sprites, found through the registry rather than by scanning characters.
    for (auto it = m_sprites.lower_bound(first); it != m_sprites.end() && it->first <= last; ++it)
        if (m_field.isSpriteAt(it->first))
            renderSprite(it->second, it->first);
}

void SpriteRenderer::renderSprite(const std::shared_ptr<scene::DisplayObject>& owned, std::int32_t index)
{
    TextRenderer& text = m_field.textfield();
    platform::TextEngine::CharBounds bounds;
    if (!text.getCharBoundaries(index, bounds))
        return;
    scene::DisplayObject& sprite = *owned;
    const double w = sprite.width();
    const double h = sprite.height();
    sprite.setX(roundPixel(bounds.x + (bounds.width - w) * 0.5));
    double a = (bounds.height - h) * 0.5;
    // The sprite is centred in its character's box, unless that leaves its bottom above the
    // baseline; then it is lowered to stand on it. With a box 20 high, a sprite 10 high and an
    // ascent of 16, centring gives 5 and a bottom at 15, so the offset becomes 6.
    const double ascent = text.getLineMetrics(text.getLineIndexOfChar(index)).ascent;
    if (ascent > a + h)
        a = ascent - h;
    // The container sits at minus scrollHeight, so adding the whole part of it here cancels the
    // shift except for its fraction.
    sprite.setY(roundPixel(bounds.y + a) + std::trunc(text.scrollHeight()));
    m_container->addChild(owned);
}

// changeIndex is where the last inserted character ends up, so taking changeLength off gives the
// last index that stays. Two characters typed at 1 arrive as changeIndex 2 and length 2: keys
// above 0 move, and a sprite at 3 goes to 5. The result tells whether any sprite lay beyond the
// bound.
bool SpriteRenderer::adjustSpritesIndex(std::int32_t changeIndex, std::int32_t changeLength)
{
    return shiftKeys(m_sprites, changeIndex - changeLength, changeLength);
}

void SpriteRenderer::insertSprite(std::shared_ptr<scene::DisplayObject> sprite, std::int32_t index)
{
    // One display object can stand at one index only; a second insertion of the same object is
    // ignored.
    if (!m_held.insert(sprite.get()).second)
        return;
    std::shared_ptr<scene::DisplayObject>& slot = m_sprites[index];
    if (slot)
        m_held.erase(slot.get());
    slot = std::move(sprite);
}

void SpriteRenderer::removeSprite(std::int32_t index)
{
    const auto it = m_sprites.find(index);
    if (it == m_sprites.end())
        return;
    it->second->removeFromParent();
    // Has to go together with the map entry: m_held keeps bare addresses, and a stale one would
    // turn away a later sprite allocated at the same address.
    m_held.erase(it->second.get());
    m_sprites.erase(it);
}

scene::DisplayObject* SpriteRenderer::getSprite(std::int32_t index) const
{
    const auto it = m_sprites.find(index);
    return it == m_sprites.end() ? nullptr : it->second.get();
}

std::int32_t SpriteRenderer::getSpriteIndex(const scene::DisplayObject* sprite) const
{
    for (const auto& [index, owned] : m_sprites)
        if (owned.get() == sprite)
            return index;
    return kNoIndex;
}

void SpriteRenderer::clear()
{
    m_container->removeChildren();
    m_sprites.clear();
    m_held.clear();
}

void SpriteRenderer::exportXML(pugi::xml_node& parent, const std::map<std::int32_t, std::string>& sources) const
{
    pugi::xml_node list = parent.append_child("sprites");
    std::int32_t i = 0;
    for (const auto& [index, sprite] : m_sprites) {
        pugi::xml_node node = list.append_child("sprite");
        const auto src = sources.find(index);
        node.append_attribute("src") = src == sources.end() ? "" : src->second.c_str();
        // Earlier sprites are taken off the index, giving the position in the text without
        // placeholders. Sprites at 2 and 5 are written as 2 and 4, and insertSprites adds the
        // difference back on reading.
        node.append_attribute("index") = std::to_string(index - i).c_str();
        ++i;
    }
}

// ---- RichTextField

RichTextField::RichTextField(std::shared_ptr<const SpriteSource> sources)
    : m_sources(std::move(sources))
    , m_textRenderer(std::make_shared<TextRenderer>())
    , m_spriteRenderer(*this)
{
    addChild(m_textRenderer);
    addChild(m_spriteRenderer.container());
    setSize(100, 100);
    setType(DYNAMIC);
    m_formatCalculator.setSize(platform::LayoutBox::kUnbounded, platform::LayoutBox::kUnbounded);
    m_formatCalculator.setWordWrap(false);
    // isSpriteAt knows a sprite by this character alone, so one entered as ordinary text would
    // count as a sprite with nothing registered for it.
    m_textRenderer->setRefused(std::u32string(1, PLACEHOLDER));
}

RichTextField::~RichTextField() = default;

void RichTextField::setType(std::string_view value)
{
    m_textRenderer->setType(value);
    // The listeners are added once, on the constructor's call, and so before a plugin can add its
    // own. The type is checked when a change arrives, so a later switch to or from INPUT needs no
    // new registration.
    if (!m_listening) {
        m_listening = true;
        m_textRenderer->addScrollListener([this] { m_spriteRenderer.render(); });
        m_textRenderer->addChangeListener([this] {
            if (m_textRenderer->type() == INPUT)
                changeHandler();
        });
    }
}

void RichTextField::setSize(double width, double height)
{
    if (width == m_width && height == m_height)
        return;
    m_width = width;
    m_height = height;
    m_textRenderer->setSize(width, height);
    const scene::Rectangle clip{0, 0, width, height};
    setClipRect(&clip);
    m_spriteRenderer.render();
}

bool RichTextField::isSpriteAt(std::int64_t index) const
{
    if (index < 0 || index >= contentLength())
        return false;
    return m_textRenderer->chars()[static_cast<std::size_t>(index)] == PLACEHOLDER;
}

std::string RichTextField::text() const
{
    std::u32string plain = m_textRenderer->chars();
    std::erase(plain, PLACEHOLDER);
    return platform::encodeUtf8(plain);
}

std::string RichTextField::spriteSource(std::int32_t index) const
{
    const auto it = m_sourceOf.find(index);
    return it == m_sourceOf.end() ? std::string() : it->second;
}

void RichTextField::setDefaultTextFormat(const platform::TextFormat& format)
{
    m_placeholderColor = format.color;
    m_textRenderer->setDefaultTextFormat(format);
    // The cached advances are keyed by size alone, so a change of face makes them wrong.
    m_placeholderAdvance.clear();
}

platform::TextFormat RichTextField::calcPlaceholderFormat(double width, double height)
{
    platform::TextFormat format = defaultTextFormat();
    format.color = m_placeholderColor;
    format.size = std::max(1.0, height + 2 * m_placeholderMarginV);
    format.bold = format.italic = format.underline = false;
    format.letterSpacing = 0;
    // The placeholder's advance depends on the face and the size alone: measured once a size, not laid out
    // again for every smiley.
    auto known = m_placeholderAdvance.find(format.size);
    if (known == m_placeholderAdvance.end()) {
        m_formatCalculator.setDefaultTextFormat(format);
        m_formatCalculator.setText("\u3000");
        known = m_placeholderAdvance.emplace(format.size, m_formatCalculator.layout().advanceAt(0)).first;
    }
    const double advance = known->second;
    // The spacing makes up the difference between the measured advance and the room the sprite
    // needs. For a sprite 30 wide with a margin of 1 and an advance of 26 it is 30 - 26 + 2 = 6,
    // so the character takes up 32.
    format.letterSpacing = width - advance + 2 * m_placeholderMarginH;
    return format;
}

void RichTextField::moveSources(std::int32_t changeIndex, std::int32_t changeLength)
{
    shiftKeys(m_sourceOf, changeIndex - changeLength, changeLength);
}

bool RichTextField::insertSprite(std::string_view src, std::int64_t index, bool autoRender, bool cache)
{
    std::shared_ptr<scene::DisplayObject> sprite = m_sources ? m_sources->make(src) : nullptr;
    if (!sprite) {
        platform::logWarning("Specific sprite:" + std::string(src) + " is not a valid display object!");
        return false;
    }
    (void)cache; // sprites are drawn from textures already; nothing to cache
    // Taller sprites are shrunk in proportion, never enlarged: at a lineHeight of 16, one of 40 by
    // 32 becomes 20 by 16. This comes before the placeholder's format is worked out, which uses
    // the final size.
    if (lineHeight > 0 && sprite->height() > lineHeight) {
        const double scale = lineHeight / sprite->height();
        sprite->setWidth(sprite->width() * scale);
        sprite->setHeight(lineHeight);
    }
    if (index < 0 || index > contentLength())
        index = contentLength();
    const auto at = static_cast<std::int32_t>(index);
    m_textRenderer->replaceText(at, at, std::u32string(1, PLACEHOLDER));
    m_textRenderer->setTextFormat(calcPlaceholderFormat(sprite->width(), sprite->height()), at, at + 1);
    // Both maps are shifted before the new entry is added; the other way round, the new sprite
    // would be moved off its own placeholder.
    m_spriteRenderer.adjustSpritesIndex(at, 1);
    moveSources(at, 1);
    m_spriteRenderer.insertSprite(std::move(sprite), at);
    m_sourceOf[at] = std::string(src);
    if (autoRender)
        m_spriteRenderer.render();
    return true;
}

bool RichTextField::insertSprites(std::vector<SpriteDescriptor> list, std::int32_t startIndex, std::int32_t maxIndex,
                                  bool newline)
{
    std::stable_sort(list.begin(), list.end(), [](const SpriteDescriptor& a, const SpriteDescriptor& b) {
        return a.index.value_or(-1) < b.index.value_or(-1);
    });
    // A span below zero would never let the correction settle: its sprites go to the start.
    const std::int64_t span = std::max(0, maxIndex - startIndex);
    // Out-of-range descriptors go after the others, at the end, in their order: one pass, not one move each.
    const auto inRange = [span](const SpriteDescriptor& d) { return d.index && *d.index >= 0 && *d.index <= span; };
    const auto tail = std::stable_partition(list.begin(), list.end(), inRange);
    for (auto it = tail; it != list.end(); ++it)
        it->index = span;
    for (std::size_t e = 0; e < list.size(); ++e) {
        SpriteDescriptor& d = list[e];
        // Descriptor positions count text only, and each sprite already inserted has pushed the
        // rest along by one. With startIndex 0, positions 2 and 4 land at 2 and 5. This holds only
        // because the list is in ascending order.
        std::int64_t pos = startIndex + static_cast<std::int64_t>(e);
        if (newline && *d.index > 0 && *d.index < span)
            pos -= 1;
        if (!insertSprite(d.src, *d.index + pos, false, d.cache))
            return false;
    }
    return true;
}

void RichTextField::append(std::string_view newText, const std::vector<SpriteDescriptor>* newSprites, bool autoWordWrap,
                           const platform::TextFormat* format)
{
    const std::int32_t firstLine = m_textRenderer->scrollV();
    const std::int32_t old = contentLength();
    std::int32_t start = old;
    std::int32_t added = 0;
    if (!newText.empty() || autoWordWrap) {
        std::u32string value = decode(newText);
        std::replace(value.begin(), value.end(), U'\r', U'\n');
        m_textRenderer->recoverDefaultFormat();
        if (html) {
            // A paragraph per append: a line feed before it when text is there already.
            if (old > 0) {
                m_textRenderer->appendText(U"\n", format);
                start = old + 1;
            }
            m_textRenderer->appendStyled(platform::HtmlParser::parse(
                platform::encodeUtf8(value), format ? *format : defaultTextFormat(), platform::TextEngine::kMaxChars));
            added = contentLength() - start;
        } else {
            if (autoWordWrap)
                value.push_back(U'\n');
            m_textRenderer->appendText(value, format);
            // Measured from the real length, without the closing line feed, so sprites lacking a
            // valid position land before it. Appending "hello" to 10 characters gives a length of
            // 16 but an added of 5, and such a sprite goes in at 15.
            added = contentLength() - old - (autoWordWrap ? 1 : 0);
        }
    }
    if (newSprites)
        insertSprites(*newSprites, start, start + added, false);
    if (autoScroll) {
        // The bottom is known only once the text is laid out: that waits for the frame (or whoever asks
        // first), so lines appended together cost one layout, not one each.
        m_scrollToEnd = true;
    } else if (m_textRenderer->scrollV() != firstLine) {
        m_textRenderer->setScrollV(firstLine);
    }
    if (newSprites)
        m_spriteRenderer.render();
}

void RichTextField::replace(std::int32_t startIndex, std::int32_t endIndex, std::string_view newText,
                            const std::vector<SpriteDescriptor>* newSprites)
{
    const std::int32_t old = contentLength();
    std::u32string value = decode(newText);
    std::erase(value, PLACEHOLDER);
    startIndex = std::clamp(startIndex, 0, old);
    // A range that ends before it starts becomes empty, which makes the call a plain insertion at
    // startIndex.
    const std::int32_t end = std::clamp(std::min(old, endIndex), startIndex, old);
    m_textRenderer->replaceText(startIndex, end, value);
    const std::int32_t change = contentLength() - old;
    // The number of characters the new text really took. Replacing 2 to 5 in a text of 10 with
    // "ab" gives a change of -1 and an added of 2.
    const std::int32_t added = change + (end - startIndex);
    for (std::int32_t i = startIndex; i < end; ++i) {
        m_spriteRenderer.removeSprite(i);
        m_sourceOf.erase(i);
    }
    // Sprites after the range move by the change; those before it stay.
    bool moved = false;
    if (change != 0) {
        // The bound works out as end - 1, so sprites from end onwards move. It follows the removal
        // above, as a moved key may land inside the old range, and precedes insertSprites, which
        // shifts the later ones again for itself.
        moved = m_spriteRenderer.adjustSpritesIndex(end - 1 + change, change);
        moveSources(end - 1 + change, change);
    }
    if (newSprites)
        insertSprites(*newSprites, startIndex, startIndex + added, false);
    if (moved || (newSprites && !newSprites->empty()))
        m_spriteRenderer.render();
}

// Works out a typed edit from the caret and the change in length, as the edit has already been
// made. Growth by b means the new text ends at the caret.
void RichTextField::changeHandler()
{
    const std::int32_t a = m_textRenderer->caretIndex();
    const std::int32_t b = contentLength() - m_textRenderer->oldLength();
    if (b > 0) {
        m_spriteRenderer.adjustSpritesIndex(a - 1, b);
        moveSources(a - 1, b);
    } else {
        // After a deletion the caret stands where the removed text began. Cutting 2 characters at
        // 1 gives a of 1 and b of -2: entries 1 and 2 go, then keys above 1 move, so a sprite at 5
        // ends at 3.
        for (std::int32_t i = a; i < a - b; ++i) {
            m_spriteRenderer.removeSprite(i);
            m_sourceOf.erase(i);
        }
        m_spriteRenderer.adjustSpritesIndex(a + b, b);
        moveSources(a + b, b);
    }
    m_spriteRenderer.render();
}

void RichTextField::clear()
{
    m_spriteRenderer.clear();
    m_sourceOf.clear();
    m_textRenderer->clear();
}

std::string RichTextField::exportXML() const
{
    pugi::xml_document doc;
    pugi::xml_node rtf = doc.append_child("rtf");
    // The markup itself, when the field shows markup: its colours and faces travel with it.
    const std::string written = html ? m_textRenderer->htmlText(PLACEHOLDER) : text();
    rtf.append_child(html ? "htmlText" : "text").text().set(written.c_str());
    m_spriteRenderer.exportXML(rtf, m_sourceOf);
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw | pugi::format_no_declaration);
    return out.str();
}

bool RichTextField::importXML(std::string_view xml)
{
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.data(), xml.size()))
        return false;
    const pugi::xml_node rtf = doc.child("rtf");
    if (!rtf)
        return false;
    // An absent element reads as an empty string, so joining the two takes whichever was written.
    // Whether it is then parsed as markup depends on this field's html flag, not on the element's
    // name.
    std::string content = rtf.child("htmlText").text().get();
    content += rtf.child("text").text().get();
    std::vector<SpriteDescriptor> sprites;
    for (const pugi::xml_node sprite : rtf.child("sprites").children("sprite")) {
        SpriteDescriptor d;
        d.src = sprite.attribute("src").as_string();
        // Plain positions of the added text as they stand: markup read into a field adds no line feed before
        // its first paragraph (one only between paragraphs), so no position moves by one here.
        d.index = sprite.attribute("index").as_llong();
        sprites.push_back(std::move(d));
    }
    // The content is added after any text already in the field; a caller who wants it replaced has
    // to call clear first.
    append(content, &sprites, false, nullptr);
    return true;
}

void RichTextField::addPlugin(std::shared_ptr<IRTFPlugin> plugin)
{
    if (!plugin)
        return;
    plugin->setup(*this);
    m_plugins.push_back(std::move(plugin));
}

void RichTextField::settleScroll()
{
    if (!m_scrollToEnd)
        return;
    // Cleared before scrolling, since setScrollV may call back through the scroll listener, and
    // this scroll must not still be owed then.
    m_scrollToEnd = false;
    const std::int32_t bottom = m_textRenderer->maxScrollV();
    if (m_textRenderer->scrollV() != bottom)
        m_textRenderer->setScrollV(bottom);
}

void RichTextField::render(scene::RenderSupport& support, double parentAlpha)
{
    // The order matters: sprites are placed from character bounds and the scroll position, so both
    // must be final before onEnterFrame, and the sprites in place before the children are drawn.
    settleScroll();
    m_textRenderer->redraw();
    m_spriteRenderer.onEnterFrame();
    scene::Sprite::render(support, parentAlpha);
}

// ---- ShortcutPlugin

void ShortcutPlugin::setup(RichTextField& target)
{
    // A plugin serves one field at a time: setting it up on another takes its listener off the
    // former one. A listener id of 0 means none is registered.
    if (m_target && m_listener)
        m_target->textfield().removeChangeListener(m_listener);
    m_listener = 0;
    m_target = &target;
    m_enabled = false;
    setEnabled(true);
}

void ShortcutPlugin::setEnabled(bool value)
{
    if (m_target && value && !m_listener) {
        // The conversion runs after the field has moved its sprites for the edit.
        m_listener = m_target->textfield().addChangeListener([this] {
            if (m_target->caretIndex() > 0)
                convertShortcut();
        });
    } else if (m_target && !value && m_listener) {
        m_target->textfield().removeChangeListener(m_listener);
        m_listener = 0;
    }
    m_enabled = value;
}

void ShortcutPlugin::addShortcut(const std::vector<Shortcut>& shortcuts)
{
    // Order counts: convertShortcut tries the codes in the order added, and after a one-character
    // edit the first match ends the search.
    m_shortcuts.insert(m_shortcuts.end(), shortcuts.begin(), shortcuts.end());
}

void ShortcutPlugin::convertShortcut()
{
    if (!m_target)
        return;
    TextRenderer& text = m_target->textfield();
    // Taken once before the loop, because each replacement changes the length. A deletion gives a
    // negative value and converts nothing, so deleting text cannot set off a conversion.
    const std::int32_t d = m_target->contentLength() - text.oldLength();
    if (d < 0)
        return;
    std::int32_t caret = m_target->caretIndex();
    for (const Shortcut& record : m_shortcuts) {
        const std::u32string code = decode(record.shortcut);
        if (code.empty())
            continue;
        const auto length = static_cast<std::int32_t>(code.size());
        const std::u32string& content = text.chars();
        // Finds the last occurrence starting at or before the caret, so each code is converted at
        // most once per change, even when pasted text holds it several times.
        const std::size_t p = content.rfind(code, static_cast<std::size_t>(std::max(0, caret)));
        if (p == std::u32string::npos)
            continue;
        const std::vector<SpriteDescriptor> sprite{{record.src, std::nullopt, false}};
        m_target->replace(static_cast<std::int32_t>(p), static_cast<std::int32_t>(p) + length, "", &sprite);
        // The code shrinks to one placeholder: after a 3-character code ending at the caret, 8
        // becomes 6, just behind the sprite.
        caret -= length - 1;
        if (d == 1)
            break;
    }
    m_target->setCaretIndex(caret);
}

} // namespace kv::social

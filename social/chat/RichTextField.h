#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/text/TextFormat.h"
#include "scene/display/Sprite.h"
#include "social/chat/TextRenderer.h"

namespace pugi {
class xml_node;
}

namespace kv::social {

class RichTextField;

// Makes the display object a sprite's source names; a name it does not know gives null. Sources are an
// allow-list of names, never a class named by data.
class SpriteSource {
public:
    virtual ~SpriteSource() = default;
    virtual std::shared_ptr<scene::DisplayObject> make(std::string_view src) const = 0;
};

// A sprite to place into text just added: its source, and its position in that text's plain characters
// (missing or out of range: after the others, at the end).
struct SpriteDescriptor {
    std::string src;
    std::optional<std::int64_t> index;
    bool cache = false;
};

// Reacts to the user's edits of the field it is set up on.
class IRTFPlugin {
public:
    virtual ~IRTFPlugin() = default;
    virtual void setup(RichTextField& target) = 0;
    virtual bool enabled() const = 0;
    virtual void setEnabled(bool value) = 0;
};

// The sprites of a field by raw index, drawn over the text's visible lines at the characters they stand on,
// once per frame however often they were asked for.
class SpriteRenderer {
public:
    explicit SpriteRenderer(RichTextField& field);

    void render() { m_renderRequested = true; }
    bool renderRequested() const { return m_renderRequested; }
    // Draws now when asked for since the last frame.
    void onEnterFrame();
    void doRender();
    // Moves every sprite above changeIndex - changeLength by changeLength; true when one moved.
    bool adjustSpritesIndex(std::int32_t changeIndex, std::int32_t changeLength);
    void insertSprite(std::shared_ptr<scene::DisplayObject> sprite, std::int32_t index);
    void removeSprite(std::int32_t index);
    scene::DisplayObject* getSprite(std::int32_t index) const;
    std::int32_t getSpriteIndex(const scene::DisplayObject* sprite) const;
    void clear();
    const std::shared_ptr<scene::Sprite>& container() const { return m_container; }
    std::int32_t numSprites() const { return static_cast<std::int32_t>(m_sprites.size()); }
    const std::map<std::int32_t, std::shared_ptr<scene::DisplayObject>>& sprites() const { return m_sprites; }
    // How many times the sprites were laid out (one per frame at most).
    std::int32_t renderCount() const { return m_renderCount; }
    void exportXML(pugi::xml_node& parent, const std::map<std::int32_t, std::string>& sources) const;

private:
    void renderVisibleSprites();
    void renderSprite(const std::shared_ptr<scene::DisplayObject>& sprite, std::int32_t index);

    RichTextField& m_field;
    std::shared_ptr<scene::Sprite> m_container;
    std::map<std::int32_t, std::shared_ptr<scene::DisplayObject>> m_sprites;
    // The sprites held, so that holding one twice is refused without a scan.
    std::unordered_set<const scene::DisplayObject*> m_held;
    bool m_renderRequested = false;
    std::int32_t m_renderCount = 0;
};

// A text field that mixes text with inline sprites: each sprite stands on one placeholder character (U+3000)
// whose format is as wide and high as the sprite, and is drawn in a layer over the text at that character.
// Raw positions count the placeholders; plain positions (text(), textLength()) leave them out.
class RichTextField : public scene::Sprite {
public:
    static constexpr std::string_view DYNAMIC = TextRenderer::DYNAMIC;
    static constexpr std::string_view INPUT = TextRenderer::INPUT;
    static constexpr std::string_view version = "2.0.2";
    static constexpr char32_t PLACEHOLDER = U'\u3000';

    explicit RichTextField(std::shared_ptr<const SpriteSource> sources);
    ~RichTextField() override;

    // Appends text (html when `html` is on) and places the sprites in it.
    void append(std::string_view newText, const std::vector<SpriteDescriptor>* newSprites = nullptr,
                bool autoWordWrap = false, const platform::TextFormat* format = nullptr);
    void replace(std::int32_t startIndex, std::int32_t endIndex, std::string_view newText,
                 const std::vector<SpriteDescriptor>* newSprites = nullptr);
    // False (and the text unchanged) when the source names no sprite; the error is logged.
    bool insertSprites(std::vector<SpriteDescriptor> newSprites, std::int32_t startIndex, std::int32_t maxIndex,
                       bool newline = false);
    bool insertSprite(std::string_view src, std::int64_t index = -1, bool autoRender = true, bool cache = false);
    platform::TextFormat calcPlaceholderFormat(double width, double height);
    void setSize(double width, double height);
    bool isSpriteAt(std::int64_t index) const;
    void clear();

    std::string_view type() const { return m_textRenderer->type(); }
    void setType(std::string_view value);
    TextRenderer& textfield() const { return *m_textRenderer; }
    SpriteRenderer& spriteRenderer() { return m_spriteRenderer; }
    void setPlaceholderMarginH(std::int32_t value) { m_placeholderMarginH = value; }
    void setPlaceholderMarginV(std::int32_t value) { m_placeholderMarginV = value; }
    double viewWidth() const { return m_width; }
    double viewHeight() const { return m_height; }
    std::string content() const { return m_textRenderer->text(); }
    std::int32_t contentLength() const { return m_textRenderer->length(); }
    std::string text() const;
    std::int32_t textLength() const { return contentLength() - numSprites(); }
    scene::DisplayObject* getSprite(std::int32_t index) const { return m_spriteRenderer.getSprite(index); }
    // The source a registered sprite was made from ("" when none).
    std::string spriteSource(std::int32_t index) const;
    std::int32_t numSprites() const { return m_spriteRenderer.numSprites(); }
    std::int32_t caretIndex() const { return m_textRenderer->caretIndex(); }
    void setCaretIndex(std::int32_t index) { m_textRenderer->setCaretIndex(index); }
    const platform::TextFormat& defaultTextFormat() const { return m_textRenderer->defaultTextFormat(); }
    void setDefaultTextFormat(const platform::TextFormat& format);

    // <rtf><text>…</text><sprites><sprite src="…" index="…"/></sprites></rtf>, indices in plain positions; a
    // field that shows markup writes <htmlText> with the markup instead of <text>.
    std::string exportXML() const;
    // False when the document does not parse.
    bool importXML(std::string_view xml);
    void addPlugin(std::shared_ptr<IRTFPlugin> plugin);

    bool html = false;
    std::int32_t lineHeight = 0;
    bool autoScroll = false;

    // Scrolls to the end when appends asked for it since the last time (autoScroll); the frame does it.
    void settleScroll();
    void render(scene::RenderSupport& support, double parentAlpha) override;

private:
    void changeHandler();
    void moveSources(std::int32_t changeIndex, std::int32_t changeLength);

    std::shared_ptr<const SpriteSource> m_sources;
    std::uint32_t m_placeholderColor = 0;
    std::int32_t m_placeholderMarginH = 1;
    std::int32_t m_placeholderMarginV = 0;
    std::shared_ptr<TextRenderer> m_textRenderer;
    SpriteRenderer m_spriteRenderer;
    platform::TextEngine m_formatCalculator;
    // The placeholder's advance by its size, under the current default format.
    std::map<double, double> m_placeholderAdvance;
    std::vector<std::shared_ptr<IRTFPlugin>> m_plugins;
    std::map<std::int32_t, std::string> m_sourceOf;
    double m_width = -1;
    double m_height = -1;
    bool m_listening = false;
    bool m_scrollToEnd = false;
};

// Turns typed codes into sprites: when an edit of the input adds characters, the last occurrence of a code
// that starts at or before the caret is replaced by its sprite (one per keystroke, one per code for a paste).
class ShortcutPlugin : public IRTFPlugin, public std::enable_shared_from_this<ShortcutPlugin> {
public:
    struct Shortcut {
        std::string shortcut;
        std::string src;
    };

    void setup(RichTextField& target) override;
    bool enabled() const override { return m_enabled; }
    void setEnabled(bool value) override;
    void addShortcut(const std::vector<Shortcut>& shortcuts);
    void convertShortcut();

private:
    bool m_enabled = false;
    RichTextField* m_target = nullptr;
    std::uint64_t m_listener = 0;
    std::vector<Shortcut> m_shortcuts;
};

} // namespace kv::social

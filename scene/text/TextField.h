#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/text/TextFilter.h"
#include "platform/text/TextFormat.h"
#include "scene/display/DisplayObjectContainer.h"
#include "scene_events/geom/Rectangle.h"

namespace kv::platform {
class BitmapData;
class TextEngine;
} // namespace kv::platform

namespace kv::scene {

class BitmapFont;
class Image;
class QuadBatch;
class Sprite;
class Texture;

// A block of text in a box (its hit area). A font name under which a bitmap font is registered draws glyph
// quads into a quad batch child ("composed" text); any other name is a system font, laid out and drawn by the
// platform's text engine into a bitmap that becomes a texture shown by an image child ("rendered" text). The
// path is chosen when the font name is set.
//
// Writes only mark the field dirty; it redraws once, before it is drawn or measured, or when a parent is
// flattened. Writing the value a property already has changes nothing. A rendered texture is re-rendered
// from the kept text after a lost GPU context, and never exceeds the profile's texture size: the resolution is
// lowered first, then the bitmap is clipped.
//
// Off the stage a rendered text keeps its layout (size, text bounds) but no texture: leaving the stage gives it
// back (unless a flattened sprite above holds it), measuring there makes none, and the next draw renders it
// again, in that frame, from the box its last layout started from.
//
// Drawing and measuring never throw: a redraw that fails (a bitmap font unregistered since, too many glyphs,
// no GPU context) is logged once and the field draws what it has; an explicit redraw() raises the error.
class TextField : public DisplayObjectContainer {
public:
    static constexpr std::string_view BITMAP_FONT_DATA_NAME = "scene.display.TextField.BitmapFonts";
    // Transparent, so that a lookup by a name in lower case builds no key.
    struct FontKeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using FontRegistry = std::unordered_map<std::string, std::shared_ptr<BitmapFont>, FontKeyHash, std::equal_to<>>;

    TextField(std::int32_t width, std::int32_t height, std::string_view text = {},
              std::string_view fontName = "Verdana", double fontSize = 12, std::uint32_t color = 0, bool bold = false);
    ~TextField() override;

    void dispose() override;
    using DisplayObject::getBounds;
    void getBounds(const DisplayObject* targetSpace, Rectangle& resultRect) const override;
    DisplayObject* hitTest(const Point& localPoint, bool forTouch = false) override;
    void render(RenderSupport& support, double parentAlpha) override;
    void setWidth(double value) override;
    void setHeight(double value) override;

    // Redraws now when dirty, texture included; raises what the redraw raises (the field then stays dirty).
    void redraw();
    // Rendered text whose texture was given back (off the stage) or not made yet: the next draw makes it.
    bool textureReleased() const { return m_textureReleased; }
    // A field leaving the stage gives its texture back, unless it keeps it: one waiting in a bounded pool to be
    // shown again at once, its next text drawn into the same texture.
    void setKeepsTextureOffStage(bool value) { m_keepsTextureOffStage = value; }
    bool requiresRedraw() const { return m_requiresRedraw; }
    bool isRenderedText() const { return m_isRenderedText; }

    // The text's own bounds in local points.
    Rectangle textBounds();

    const std::string& text() const { return m_text; }
    void setText(std::string_view value);
    const std::string& fontName() const { return m_fontName; }
    void setFontName(std::string_view value);
    double fontSize() const { return m_fontSize; }
    void setFontSize(double value);
    std::uint32_t color() const { return m_color; }
    void setColor(std::uint32_t value);
    // ArgumentError "Invalid horizontal align: " / "Invalid vertical align: " + value.
    const std::string& hAlign() const { return m_hAlign; }
    void setHAlign(std::string_view value);
    const std::string& vAlign() const { return m_vAlign; }
    void setVAlign(std::string_view value);
    bool border() const { return m_border != nullptr; }
    void setBorder(bool value);
    bool bold() const { return m_bold; }
    void setBold(bool value);
    bool italic() const { return m_italic; }
    void setItalic(bool value);
    bool underline() const { return m_underline; }
    void setUnderline(bool value);
    bool kerning() const { return m_kerning; }
    void setKerning(bool value);
    bool autoScale() const { return m_autoScale; }
    void setAutoScale(bool value);
    const std::string& autoSize() const { return m_autoSize; }
    void setAutoSize(std::string_view value);
    bool batchable() const { return m_batchable; }
    void setBatchable(bool value);
    // The text engine's filters (rendered text only): base::Error "The TextField.nativeFilters property cannot
    // be used on Bitmap fonts." on a bitmap-font field. A null list is an empty one.
    const std::vector<platform::TextFilter>& nativeFilters() const { return m_nativeFilters; }
    void setNativeFilters(const std::vector<platform::TextFilter>* value);
    void setNativeFilters(const std::vector<platform::TextFilter>& value) { setNativeFilters(&value); }
    // Rendered text only: the text is the engine's HTML subset (tags it does not know are shown as text and
    // nothing is ever loaded). Off by default.
    bool isHtml() const { return m_html; }
    void setIsHtml(bool value);

    // The children the field drew with, or null (tests and benchmarks look at them).
    QuadBatch* quadBatch() const { return m_quadBatch.get(); }
    Image* image() const { return m_image.get(); }
    const Rectangle& hitArea() const { return m_hitArea; }

    // The texture format of rendered text: the current render host's ("bgraPacked4444" unless set on it).
    static const std::string& defaultTextureFormat();
    static void setDefaultTextureFormat(std::string_view value);

    // The registry of the current render host's context. Registering without a current host raises
    // MissingContextError; looking up without one finds nothing.
    static std::string registerBitmapFont(std::shared_ptr<BitmapFont> bitmapFont, std::string_view name = {});
    static void unregisterBitmapFont(std::string_view name, bool dispose = true);
    static std::shared_ptr<BitmapFont> getBitmapFont(std::string_view name);
    // The engine every field renders with, one field at a time.
    static platform::TextEngine& nativeTextField();

protected:
    // Called with the engine configured and before anything is measured; nothing here.
    virtual void formatText(platform::TextEngine& textField, const platform::TextFormat& format);
    virtual std::shared_ptr<platform::BitmapData> renderText(double scale, Rectangle& resultTextBounds);
    virtual void autoScaleNativeTextField(platform::TextEngine& textField);
    virtual Point calculateFilterOffset(platform::TextEngine& textField, std::string_view hAlign,
                                        std::string_view vAlign);

private:
    void markDirty() { m_requiresRedraw = true; }
    // Writing the value a property has changes nothing.
    template <class T>
    void assignDirty(T& member, T value)
    {
        if (member != value) {
            member = value;
            markDirty();
        }
    }
    void onFlatten();
    void onRemovedFromStage();
    // The redraw of drawing (withTexture) and of measuring: a failure is logged once instead of raised.
    void redrawQuietly(bool withTexture);
    // Measuring makes a texture only on the stage.
    void redrawForMeasure();
    void redrawContents(bool withTexture);
    // Without a texture, only the layout is made.
    void createRenderedContents(bool withTexture);
    // Disposes the rendered texture and hides its image; the layout stays.
    void releaseTexture();
    void createComposedContents();
    void updateBorder();
    bool isHorizontalAutoSize() const;
    bool isVerticalAutoSize() const;
    // A null bitmap when it would be larger than maxSide pixels and `neededSide` is given: the largest side is
    // stored there instead. Otherwise the bitmap, clipped to maxSide.
    std::shared_ptr<platform::BitmapData> renderTextWithin(double scale, Rectangle& resultTextBounds,
                                                           std::int32_t maxSide, double* neededSide);
    void disposeImageTexture();
    static FontRegistry* registry(bool create);
    // The registered font under a key already in lower case.
    static std::shared_ptr<BitmapFont> findBitmapFont(std::string_view key);

    double m_fontSize;
    std::uint32_t m_color;
    std::string m_text;
    std::string m_fontName;
    // m_fontName as the registry files it, made when the name changes rather than at every redraw.
    std::string m_fontKey;
    std::string m_hAlign = "center";
    std::string m_vAlign = "center";
    bool m_bold;
    bool m_italic = false;
    bool m_underline = false;
    bool m_autoScale = false;
    std::string m_autoSize = "none";
    bool m_kerning = true;
    std::vector<platform::TextFilter> m_nativeFilters;
    bool m_requiresRedraw = false;
    bool m_isRenderedText = false;
    bool m_textureReleased = false;
    bool m_keepsTextureOffStage = false;
    std::optional<Rectangle> m_textBounds;
    bool m_batchable = false;
    Rectangle m_hitArea;
    // The hit area the last rendered layout started from (it ends snapped to the bitmap's pixels).
    Rectangle m_layoutBox;
    std::shared_ptr<Sprite> m_border;
    std::shared_ptr<Image> m_image;
    std::shared_ptr<QuadBatch> m_quadBatch;
    bool m_html = false;
    // The last error a quiet redraw logged, so that a field that cannot draw logs once, not every frame.
    std::string m_loggedError;
    // The scale of the texture on show, for re-rendering it after a lost context.
    double m_renderedScale = 1;
};

} // namespace kv::scene

#include "scene/text/TextField.h"

#include <algorithm>
#include <cmath>

#include "base/Errors.h"
#include "platform/Log.h"
#include "platform/image/BitmapData.h"
#include "platform/text/TextEngine.h"
#include "scene/core/RenderHost.h"
#include "scene/display/Image.h"
#include "scene/display/Quad.h"
#include "scene/display/QuadBatch.h"
#include "scene/display/Sprite.h"
#include "scene/text/BitmapFont.h"
#include "scene/text/TextFieldAutoSize.h"
#include "scene/textures/ConcreteTexture.h"
#include "scene/textures/SubTexture.h"
#include "scene/textures/Texture.h"
#include "scene/utils/HAlign.h"
#include "scene/utils/RectangleUtil.h"
#include "scene/utils/VAlign.h"
#include "scene_events/SceneUtils.h"

namespace kv::scene {
namespace {

constexpr double kUnbounded = 2147483647;

// The largest texture side of the host's profile: 4096 for the extended profile, 2048 otherwise.
std::int32_t maxTextureSide()
{
    RenderHost* host = RenderHost::current();
    return host && host->profile() == "baselineExtended" ? 4096 : 2048;
}

platform::TextAlign toTextAlign(std::string_view hAlign)
{
    if (hAlign == HAlign::CENTER)
        return platform::TextAlign::Center;
    if (hAlign == HAlign::RIGHT)
        return platform::TextAlign::Right;
    return platform::TextAlign::Left;
}

Rectangle unite(const Rectangle& a, const Rectangle& b)
{
    if (a.isEmpty())
        return b;
    if (b.isEmpty())
        return a;
    const double left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    return {left, top, std::max(a.right(), b.right()) - left, std::max(a.bottom(), b.bottom()) - top};
}

} // namespace

TextField::TextField(std::int32_t width, std::int32_t height, std::string_view text, std::string_view fontName,
                     double fontSize, std::uint32_t color, bool bold)
    : m_fontSize(fontSize)
    , m_color(color)
    , m_text(text)
    , m_bold(bold)
    , m_hitArea{0, 0, static_cast<double>(width), static_cast<double>(height)}
{
    setFontName(fontName);
    addEventListener(Event::FLATTEN, this, &TextField::onFlatten);
    addEventListener(Event::REMOVED_FROM_STAGE, this, &TextField::onRemovedFromStage);
}

TextField::~TextField()
{
    // The texture's restore action refers to this field: it must not outlive it.
    disposeImageTexture();
}

void TextField::disposeImageTexture()
{
    if (m_image && m_image->texture())
        m_image->texture()->dispose();
}

void TextField::dispose()
{
    removeEventListener(Event::FLATTEN, this, &TextField::onFlatten);
    removeEventListener(Event::REMOVED_FROM_STAGE, this, &TextField::onRemovedFromStage);
    disposeImageTexture();
    // The glyph batch, the image and the border are children: the container disposes each once.
    DisplayObjectContainer::dispose();
}

// --- registry ---

TextField::FontRegistry* TextField::registry(bool create)
{
    RenderHost* host = RenderHost::current();
    if (!host) {
        if (create)
            throw base::MissingContextError();
        return nullptr;
    }
    auto& data = host->contextData();
    // Looked up at every redraw of a bitmap-font field: the key is made once, not per lookup.
    static const std::string dataName(BITMAP_FONT_DATA_NAME);
    auto it = data.find(dataName);
    if (it == data.end()) {
        if (!create)
            return nullptr;
        it = data.emplace(dataName, std::make_shared<FontRegistry>()).first;
    }
    auto* fonts = std::any_cast<std::shared_ptr<FontRegistry>>(&it->second);
    if (!fonts && create) {
        // Something else took the key: the registry takes it back rather than fail every registration.
        it->second = std::make_shared<FontRegistry>();
        fonts = std::any_cast<std::shared_ptr<FontRegistry>>(&it->second);
    }
    return fonts ? fonts->get() : nullptr;
}

namespace {

// Font names are filed and looked up in lower case: layouts and code spell them as they like ("NumberFont2").
// Into a kept string, whose room a later name of the same length reuses.
void assignFontKey(std::string& key, std::string_view name)
{
    key = name;
    for (char& c : key)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
}

std::string fontKey(std::string_view name)
{
    std::string key;
    assignFontKey(key, name);
    return key;
}

bool isFontKey(std::string_view name)
{
    return std::none_of(name.begin(), name.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

} // namespace

std::string TextField::registerBitmapFont(std::shared_ptr<BitmapFont> bitmapFont, std::string_view name)
{
    if (!bitmapFont)
        throw base::ArgumentError("Parameter bitmapFont must be non-null");
    std::string key = fontKey(name.empty() ? std::string_view(bitmapFont->name()) : name);
    (*registry(true))[key] = std::move(bitmapFont);
    return key;
}

void TextField::unregisterBitmapFont(std::string_view name, bool dispose)
{
    FontRegistry* fonts = registry(false);
    if (!fonts)
        return;
    const auto it = fonts->find(fontKey(name));
    if (it == fonts->end())
        return;
    if (dispose && it->second)
        it->second->dispose();
    fonts->erase(it);
}

std::shared_ptr<BitmapFont> TextField::getBitmapFont(std::string_view name)
{
    return isFontKey(name) ? findBitmapFont(name) : findBitmapFont(fontKey(name));
}

std::shared_ptr<BitmapFont> TextField::findBitmapFont(std::string_view key)
{
    FontRegistry* fonts = registry(false);
    if (!fonts)
        return nullptr;
    const auto it = fonts->find(key);
    return it == fonts->end() ? nullptr : it->second;
}

platform::TextEngine& TextField::nativeTextField()
{
    // One system-font engine for the process: its fonts and caches are the machine's, not a run's.
    static platform::TextEngine engine;
    return engine;
}

const std::string& TextField::defaultTextureFormat()
{
    static const std::string withoutHost{RenderHost::kDefaultTextTextureFormat};
    const RenderHost* host = RenderHost::current();
    return host ? host->textTextureFormat() : withoutHost;
}

void TextField::setDefaultTextureFormat(std::string_view value)
{
    Texture::toGpuFormat(value); // refuses an unknown name
    // A setting of the run's host: without one no text is rendered, and nothing would keep it.
    if (RenderHost* host = RenderHost::current())
        host->setTextTextureFormat(value);
    else
        platform::logWarning("TextField: no render host to set the text texture format on");
}

// --- properties ---

void TextField::setText(std::string_view value)
{
    if (m_text != value) {
        m_text = value;
        markDirty();
    }
}

void TextField::setFontName(std::string_view value)
{
    if (value == m_fontName && !m_fontName.empty())
        return;
    if (value == BitmapFont::MINI && !getBitmapFont(BitmapFont::MINI)) {
        // Without a context the mini font is made at the first redraw instead.
        RenderHost* host = RenderHost::current();
        if (host && host->contextValid())
            registerBitmapFont(std::make_shared<BitmapFont>(), BitmapFont::MINI);
    }
    m_fontName = value;
    // A field switched between fonts (a pooled number) keeps the room of its key.
    assignFontKey(m_fontKey, value);
    markDirty();
    m_isRenderedText = value != BitmapFont::MINI && !findBitmapFont(m_fontKey);
}

void TextField::setFontSize(double value) { assignDirty(m_fontSize, value); }
void TextField::setColor(std::uint32_t value) { assignDirty(m_color, value); }
void TextField::setBold(bool value) { assignDirty(m_bold, value); }
void TextField::setItalic(bool value) { assignDirty(m_italic, value); }
void TextField::setUnderline(bool value) { assignDirty(m_underline, value); }
void TextField::setKerning(bool value) { assignDirty(m_kerning, value); }
void TextField::setAutoScale(bool value) { assignDirty(m_autoScale, value); }
void TextField::setIsHtml(bool value) { assignDirty(m_html, value); }

void TextField::setHAlign(std::string_view value)
{
    if (!HAlign::isValid(value))
        throw base::ArgumentError("Invalid horizontal align: " + std::string(value));
    if (m_hAlign != value) {
        m_hAlign = value;
        markDirty();
    }
}

void TextField::setVAlign(std::string_view value)
{
    if (!VAlign::isValid(value))
        throw base::ArgumentError("Invalid vertical align: " + std::string(value));
    if (m_vAlign != value) {
        m_vAlign = value;
        markDirty();
    }
}

void TextField::setAutoSize(std::string_view value)
{
    if (m_autoSize != value) {
        m_autoSize = value;
        markDirty();
    }
}

void TextField::setBatchable(bool value)
{
    m_batchable = value;
    if (m_quadBatch)
        m_quadBatch->setBatchable(value);
}

void TextField::setNativeFilters(const std::vector<platform::TextFilter>* value)
{
    if (!m_isRenderedText)
        throw base::Error("The TextField.nativeFilters property cannot be used on Bitmap fonts.");
    m_nativeFilters = value ? *value : std::vector<platform::TextFilter>{};
    markDirty();
}

void TextField::setWidth(double value)
{
    // The hit area is the field's size; the scale stays as it is.
    m_hitArea.width = value;
    markDirty();
}

void TextField::setHeight(double value)
{
    m_hitArea.height = value;
    markDirty();
}

void TextField::setBorder(bool value)
{
    if (value && !m_border) {
        m_border = std::make_shared<Sprite>();
        addChild(m_border);
        for (int i = 0; i < 4; ++i)
            m_border->addChild(std::make_shared<Quad>(1.0, 1.0));
        updateBorder();
    } else if (!value && m_border) {
        removeChild(m_border.get(), true);
        m_border.reset();
    }
}

bool TextField::isHorizontalAutoSize() const
{
    return m_autoSize == TextFieldAutoSize::HORIZONTAL || m_autoSize == TextFieldAutoSize::BOTH_DIRECTIONS;
}

bool TextField::isVerticalAutoSize() const
{
    return m_autoSize == TextFieldAutoSize::VERTICAL || m_autoSize == TextFieldAutoSize::BOTH_DIRECTIONS;
}

// --- drawing ---

void TextField::redraw() { redrawContents(true); }

void TextField::redrawContents(bool withTexture)
{
    if (withTexture && m_textureReleased && !m_requiresRedraw) {
        // Made again from the box the layout was given, not the whole pixels it snapped that box to: the same
        // pixels as before.
        m_hitArea.width = m_layoutBox.width;
        m_hitArea.height = m_layoutBox.height;
        markDirty();
    }
    if (!m_requiresRedraw)
        return;
    if (m_isRenderedText)
        createRenderedContents(withTexture);
    else
        createComposedContents();
    updateBorder();
    m_requiresRedraw = false;
    m_loggedError.clear();
}

void TextField::redrawQuietly(bool withTexture)
{
    if (!m_requiresRedraw && !(withTexture && m_textureReleased))
        return;
    try {
        redrawContents(withTexture);
    } catch (const std::exception& error) {
        if (m_loggedError != error.what()) {
            m_loggedError = error.what();
            platform::logError("[SceneGraph] text field \"" + m_fontName + "\" not drawn: " + m_loggedError);
        }
    }
}

void TextField::redrawForMeasure()
{
    if (m_requiresRedraw)
        redrawQuietly(stage() != nullptr);
}

void TextField::onFlatten() { redrawQuietly(true); }

void TextField::onRemovedFromStage()
{
    if (!m_keepsTextureOffStage && !underFlattenedSprite())
        releaseTexture();
}

void TextField::releaseTexture()
{
    if (!m_isRenderedText || m_textureReleased)
        return;
    if (m_image) {
        disposeImageTexture();
        m_image->setVisible(false);
    }
    m_textureReleased = true;
}

void TextField::render(RenderSupport& support, double parentAlpha)
{
    redrawQuietly(true);
    DisplayObjectContainer::render(support, parentAlpha);
}

void TextField::getBounds(const DisplayObject* targetSpace, Rectangle& resultRect) const
{
    // Measuring shows the current text: the lazy redraw is part of reading the bounds.
    const_cast<TextField*>(this)->redrawForMeasure();
    Matrix matrix;
    getTransformationMatrix(targetSpace, matrix);
    RectangleUtil::getBounds(m_hitArea, matrix, resultRect);
}

DisplayObject* TextField::hitTest(const Point& localPoint, bool forTouch)
{
    if (forTouch && (!visible() || !touchable()))
        return nullptr;
    return m_hitArea.containsPoint(localPoint) ? this : nullptr;
}

Rectangle TextField::textBounds()
{
    redrawForMeasure();
    if (!m_textBounds) {
        Rectangle bounds;
        if (m_quadBatch)
            m_quadBatch->getBounds(m_quadBatch.get(), bounds);
        m_textBounds = bounds;
    }
    return *m_textBounds;
}

void TextField::createComposedContents()
{
    if (m_image) {
        removeChild(m_image.get(), true);
        disposeImageTexture();
        m_image.reset();
    }
    m_textureReleased = false;
    if (!m_quadBatch) {
        m_quadBatch = std::make_shared<QuadBatch>();
        m_quadBatch->setTouchable(false);
        addChild(m_quadBatch);
    } else {
        m_quadBatch->reset();
    }

    std::shared_ptr<BitmapFont> font = findBitmapFont(m_fontKey);
    if (!font && m_fontName == BitmapFont::MINI) {
        font = std::make_shared<BitmapFont>();
        registerBitmapFont(font, BitmapFont::MINI);
    }
    if (!font)
        throw base::Error("Bitmap font not registered: " + m_fontName);

    double width = m_hitArea.width;
    double height = m_hitArea.height;
    std::string_view hAlign = m_hAlign;
    std::string_view vAlign = m_vAlign;
    if (isHorizontalAutoSize()) {
        width = kUnbounded;
        hAlign = HAlign::LEFT;
    }
    if (isVerticalAutoSize()) {
        height = kUnbounded;
        vAlign = VAlign::TOP;
    }
    font->fillQuadBatch(*m_quadBatch, width, height, m_text, m_fontSize, m_color, hAlign, vAlign, m_autoScale,
                        m_kerning);
    m_quadBatch->setBatchable(m_batchable);

    if (m_autoSize != TextFieldAutoSize::NONE) {
        Rectangle bounds;
        m_quadBatch->getBounds(m_quadBatch.get(), bounds);
        m_textBounds = bounds;
        if (isHorizontalAutoSize())
            m_hitArea.width = bounds.x + bounds.width;
        if (isVerticalAutoSize())
            m_hitArea.height = bounds.y + bounds.height;
    } else {
        m_textBounds.reset();
    }
}

namespace {

// What the image draws of a text's bitmap: its ink and a texel around it, which smoothing samples at the ink's
// edge, framed where it lies in the whole bitmap. The rest is transparent black, which blending leaves as it
// was, and a software renderer would pay the fill of a label's whole box for it. No ink, nothing drawn.
struct ShownPart {
    Rectangle region;
    Rectangle frame;
};

ShownPart shownPart(const platform::BitmapData& bitmap, double scale)
{
    const platform::BitmapData::Ink& ink = bitmap.ink();
    std::int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (!ink.empty()) {
        x0 = std::max(ink.x0 - 1, 0);
        y0 = std::max(ink.y0 - 1, 0);
        x1 = std::min(ink.x1 + 1, bitmap.width());
        y1 = std::min(ink.y1 + 1, bitmap.height());
    }
    return {{x0 / scale, y0 / scale, (x1 - x0) / scale, (y1 - y0) / scale},
            {-x0 / scale, -y0 / scale, bitmap.width() / scale, bitmap.height() / scale}};
}

// A changed text that fits the texture the image has is drawn into it: a new texture on every change costs a
// GPU allocation and a free. Returns what the image shows (the bitmap's part of the texture), or null (nothing
// written) when the bitmap is larger, for another scale or format, or a texture whose context is gone.
std::shared_ptr<Texture> drawnIntoTexture(const std::shared_ptr<Texture>& current,
                                          const std::shared_ptr<platform::BitmapData>& bitmap, double scale)
{
    ConcreteTexture* root = current ? current->root() : nullptr;
    if (!root || root->scale() != scale || root->format() != TextField::defaultTextureFormat() || root->mipMapping() ||
        bitmap->width() > root->nativeWidth() || bitmap->height() > root->nativeHeight())
        return nullptr;
    try {
        // Only the bitmap's part is written: the image never shows the rest, where a longer text may remain.
        if (!root->uploadBitmapDataPart(*bitmap))
            return nullptr;
    } catch (const base::MissingContextError&) {
        return nullptr;
    }
    // The image's texture is a part of the root that owns the root.
    auto* part = dynamic_cast<SubTexture*>(current.get());
    const std::shared_ptr<Texture> whole = part ? part->parent() : current;
    const ShownPart shown = shownPart(*bitmap, scale);
    // A part the image alone shows takes the new size itself; one held elsewhere too (a flattened batch) stays
    // as it is for that holder.
    if (part && part->ownsParent() && !part->rotated() && current.use_count() == 1) {
        part->setRegion(shown.region, &shown.frame);
        return current;
    }
    return std::make_shared<SubTexture>(whole, &shown.region, true, &shown.frame);
}

} // namespace

void TextField::createRenderedContents(bool withTexture)
{
    if (m_quadBatch) {
        removeChild(m_quadBatch.get(), true);
        m_quadBatch.reset();
    }
    if (!m_textBounds)
        m_textBounds = Rectangle{};
    m_layoutBox = m_hitArea;

    RenderHost* host = RenderHost::current();
    if (!host || !host->contextValid())
        throw base::MissingContextError();
    double scale = host->contentScaleFactor();
    if (!(scale > 0))
        scale = 1;

    // An outsized text is drawn at a lower resolution so that its texture fits the GPU; what still does not
    // fit after a few tries is clipped.
    const std::int32_t maxSide = maxTextureSide();
    double needed = 0;
    std::shared_ptr<platform::BitmapData> bitmap;
    for (int attempt = 0; !bitmap; ++attempt) {
        bitmap = renderTextWithin(scale, *m_textBounds, maxSide, attempt < 3 ? &needed : nullptr);
        if (!bitmap)
            scale *= 0.99 * maxSide / needed;
    }

    m_hitArea.width = bitmap->width() / scale;
    m_hitArea.height = bitmap->height() / scale;
    if (!withTexture) {
        // The layout is all a field off the stage needs; the pixels are rendered again when it is drawn.
        releaseTexture();
        return;
    }
    if (m_image && m_renderedScale == scale && !m_textureReleased) {
        if (auto shown = drawnIntoTexture(m_image->texture(), bitmap, scale)) {
            // The texture's restore action re-renders this field from its text; the part shown before is
            // dropped without disposing the texture it shares.
            // A part resized in place is the same texture in a new size: the corners follow either way.
            m_image->setTexture(shown);
            m_image->readjustSize();
            return;
        }
    }
    std::shared_ptr<Texture> whole;
    if (host->profile() == "baselineConstrained") {
        // Room to the next power of two on each side, which a picture stored near its own size lacks: a longer
        // text of the same label is drawn into it instead of making a texture at each growth.
        const double roomWidth = getNextPowerOfTwo(bitmap->width()) / scale;
        const double roomHeight = getNextPowerOfTwo(bitmap->height()) / scale;
        whole = Texture::empty(roomWidth, roomHeight, true, false, false, scale, defaultTextureFormat(), false);
        whole->root()->uploadBitmapData(*bitmap);
    } else {
        whole = Texture::fromBitmapData(bitmap, false, false, scale, defaultTextureFormat(), false);
    }
    const ShownPart shown = shownPart(*bitmap, scale);
    std::shared_ptr<Texture> texture = std::make_shared<SubTexture>(whole, &shown.region, true, &shown.frame);
    m_renderedScale = scale;

    // Re-rendered from the kept text rather than keeping the bitmap: a label costs no CPU memory once drawn.
    ConcreteTexture* root = texture->root();
    root->setTag("text");
    root->setOnRestore([this, root] {
        if (!m_textBounds)
            m_textBounds = Rectangle{};
        const auto pixels = renderTextWithin(m_renderedScale, *m_textBounds, maxTextureSide(), nullptr);
        root->uploadBitmapData(*pixels);
    });
    bitmap.reset();

    if (!m_image) {
        m_image = std::make_shared<Image>(texture);
        m_image->setTouchable(false);
        addChild(m_image);
    } else {
        disposeImageTexture();
        m_image->setTexture(texture);
        m_image->readjustSize();
        m_image->setVisible(true);
    }
    m_textureReleased = false;
}

std::shared_ptr<platform::BitmapData> TextField::renderText(double scale, Rectangle& resultTextBounds)
{
    return renderTextWithin(scale, resultTextBounds, maxTextureSide(), nullptr);
}

std::shared_ptr<platform::BitmapData> TextField::renderTextWithin(double scale, Rectangle& resultTextBounds,
                                                                  std::int32_t maxSide, double* neededSide)
{
    double width = m_hitArea.width * scale;
    double height = m_hitArea.height * scale;
    std::string_view hAlign = m_hAlign;
    std::string_view vAlign = m_vAlign;
    if (isHorizontalAutoSize()) {
        width = kUnbounded;
        hAlign = HAlign::LEFT;
    }
    if (isVerticalAutoSize()) {
        height = kUnbounded;
        vAlign = VAlign::TOP;
    }

    platform::TextFormat format;
    format.font = m_fontName;
    format.size = m_fontSize * scale;
    format.color = m_color;
    format.bold = m_bold;
    format.italic = m_italic;
    format.underline = m_underline;
    format.align = toTextAlign(hAlign);
    format.kerning = m_kerning;

    platform::TextEngine& engine = nativeTextField();
    engine.setDefaultTextFormat(format);
    engine.setSize(width, height);
    engine.setWordWrap(true);
    engine.setVerticalAlign(platform::TextVAlign::Top);
    engine.setFilters(m_nativeFilters);
    if (m_html)
        engine.setHtmlText(m_text);
    else
        engine.setText(m_text);
    // The engine finds fonts through fontconfig, packaged or not, so there is no second place to look.

    formatText(engine, format);
    if (m_autoScale)
        autoScaleNativeTextField(engine);

    const double textWidth = engine.textWidth();
    const double textHeight = engine.textHeight();
    if (isHorizontalAutoSize()) {
        width = std::ceil(textWidth + 5);
        engine.setWidth(width);
    }
    if (isVerticalAutoSize()) {
        height = std::ceil(textHeight + 4);
        engine.setHeight(height);
    }
    if (!(width >= 1))
        width = 1;
    if (!(height >= 1))
        height = 1;

    double xOffset = 0;
    if (hAlign == HAlign::LEFT)
        xOffset = 2;
    else if (hAlign == HAlign::CENTER)
        xOffset = (width - textWidth) / 2;
    else if (hAlign == HAlign::RIGHT)
        xOffset = width - textWidth - 2;
    double yOffset = 0;
    if (vAlign == VAlign::TOP)
        yOffset = 2;
    else if (vAlign == VAlign::CENTER)
        yOffset = (height - textHeight) / 2;
    else if (vAlign == VAlign::BOTTOM)
        yOffset = height - textHeight - 2;

    const Point filterOffset = calculateFilterOffset(engine, hAlign, vAlign);

    if (neededSide && (width > maxSide || height > maxSide)) {
        *neededSide = std::max(width, height);
        engine.setText("");
        return nullptr;
    }
    // The engine puts the first line 2 px below the box's top by itself, hence the - 2.
    // Drawn in the layout its texture takes, so that the upload copies it.
    const auto texels = Texture::toGpuFormat(defaultTextureFormat()) == platform::TextureFormat::BGRAPacked4444
                            ? platform::BitmapData::TexelLayout::Rgba4444
                            : platform::BitmapData::TexelLayout::Rgba8888;
    auto bitmap = engine.render(std::trunc(width), std::trunc(height), filterOffset.x,
                                filterOffset.y + std::trunc(yOffset) - 2, maxSide, texels);
    engine.setText("");

    resultTextBounds.setTo((xOffset + filterOffset.x) / scale, (yOffset + filterOffset.y) / scale, textWidth / scale,
                           textHeight / scale);
    return bitmap;
}

void TextField::formatText(platform::TextEngine&, const platform::TextFormat&) { }

void TextField::autoScaleNativeTextField(platform::TextEngine& textField)
{
    double size = textField.defaultTextFormat().size;
    const auto maxHeight = std::trunc(textField.height() - 4);
    const auto maxWidth = std::trunc(textField.width() - 4);
    while (textField.textWidth() > maxWidth || textField.textHeight() > maxHeight) {
        if (size <= 4)
            break;
        platform::TextFormat format = textField.defaultTextFormat();
        format.size = size;
        textField.setTextFormat(format, platform::TextFormat::Size);
        size -= 1;
    }
}

Point TextField::calculateFilterOffset(platform::TextEngine& textField, std::string_view hAlign,
                                       std::string_view vAlign)
{
    Point result{0, 0};
    const std::vector<platform::TextFilter>& filters = textField.filters();
    if (filters.empty())
        return result;
    const double textWidth = textField.textWidth();
    const double textHeight = textField.textHeight();
    Rectangle bounds;
    for (const platform::TextFilter& filter : filters) {
        // Only a drop shadow has a direction and a distance.
        const bool shadow = filter.kind == platform::TextFilter::Kind::DropShadow;
        const double angle = shadow ? filter.angle * M_PI / 180 : 0;
        const double distance = shadow ? filter.distance : 0;
        const double marginX = filter.blurX * 1.33;
        const double marginY = filter.blurY * 1.33;
        const Rectangle rect{std::cos(angle) * distance - marginX / 2, std::sin(angle) * distance - marginY / 2,
                             textWidth + marginX, textHeight + marginY};
        bounds = unite(bounds, rect);
    }
    if (hAlign == HAlign::LEFT && bounds.x < 0)
        result.x = -bounds.x;
    else if (hAlign == HAlign::RIGHT && bounds.x > 0)
        result.x = -(bounds.x + bounds.width - textWidth);
    if (vAlign == VAlign::TOP && bounds.y < 0)
        result.y = -bounds.y;
    else if (vAlign == VAlign::BOTTOM && bounds.y > 0)
        result.y = -(bounds.y + bounds.height - textHeight);
    return result;
}

void TextField::updateBorder()
{
    if (!m_border)
        return;
    const double width = m_hitArea.width;
    const double height = m_hitArea.height;
    auto line = [&](int index) { return static_cast<Quad*>(m_border->getChildAt(index)); };
    Quad* top = line(0);
    Quad* right = line(1);
    Quad* bottom = line(2);
    Quad* left = line(3);
    top->setWidth(width);
    top->setHeight(1);
    right->setWidth(1);
    right->setHeight(height);
    bottom->setWidth(width);
    bottom->setHeight(1);
    left->setWidth(1);
    left->setHeight(height);
    top->setX(0);
    top->setY(0);
    right->setX(width - 1);
    right->setY(0);
    bottom->setX(0);
    bottom->setY(height - 1);
    left->setX(0);
    left->setY(0);
    for (int i = 0; i < 4; ++i)
        line(i)->setColor(m_color);
}

} // namespace kv::scene

#include "platform/overlay/NativeOverlay.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include "platform/Log.h"
#include "platform/Utf8.h"
#include "platform/overlay/NativeSprite.h"

namespace kv::platform {
namespace {

// One FreeType library and one face per family, for the life of the process.
struct Fonts {
    FT_Library library = nullptr;
    std::map<std::string, FT_Face> faces;

    Fonts()
    {
        if (FT_Init_FreeType(&library) != 0) {
            logError("overlay: FreeType does not start; native text is not drawn");
            library = nullptr;
        }
    }

    FT_Face face(const std::string& family)
    {
        auto it = faces.find(family);
        if (it != faces.end())
            return it->second;
        FT_Face result = nullptr;
        if (library) {
            std::string path = findFile(family);
            if (path.empty() || FT_New_Face(library, path.c_str(), 0, &result) != 0) {
                logWarning("overlay: no font for \"" + family + "\"");
                result = nullptr;
            }
        }
        faces[family] = result;
        return result;
    }

    static std::string findFile(const std::string& family)
    {
        FcConfig* config = FcInitLoadConfigAndFonts();
        if (!config)
            return {};
        std::string path;
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
            FcChar8* file = nullptr;
            if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
                path = reinterpret_cast<const char*>(file);
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
        FcConfigDestroy(config);
        return path;
    }
};

Fonts& fonts()
{
    static Fonts instance;
    return instance;
}

std::u32string decodeUtf8(const std::string& text) { return Utf8::toUtf32(text); }

struct Line {
    std::u32string text;
    double width = 0;
};

double advance(FT_Face face, char32_t cp)
{
    if (!face || FT_Load_Char(face, cp, FT_LOAD_DEFAULT) != 0)
        return 0;
    return static_cast<double>(face->glyph->advance.x) / 64.0;
}

// Breaks at spaces and explicit line breaks; a word wider than the field breaks between characters
// (Chinese text has no spaces).
std::vector<Line> layout(FT_Face face, const std::u32string& text, double maxWidth, bool wrap)
{
    std::vector<Line> lines(1);
    std::size_t lastSpace = std::u32string::npos;
    for (char32_t cp : text) {
        if (cp == U'\n' || cp == U'\r') {
            lines.emplace_back();
            lastSpace = std::u32string::npos;
            continue;
        }
        const double w = advance(face, cp);
        Line& line = lines.back();
        if (wrap && line.width + w > maxWidth && !line.text.empty()) {
            Line next;
            if (cp != U' ' && lastSpace != std::u32string::npos) {
                next.text = line.text.substr(lastSpace + 1);
                line.text.resize(lastSpace);
            }
            line.width = 0;
            for (char32_t c : line.text)
                line.width += advance(face, c);
            for (char32_t c : next.text)
                next.width += advance(face, c);
            lines.push_back(std::move(next));
            lastSpace = std::u32string::npos;
            if (cp == U' ')
                continue;
        }
        if (cp == U' ')
            lastSpace = lines.back().text.size();
        lines.back().text.push_back(cp);
        lines.back().width += w;
    }
    return lines;
}

double lineHeight(double size) { return std::ceil(size * 1.25); }

void blend(PixelBuffer& frame, std::int32_t x, std::int32_t y, std::uint32_t rgb, std::uint32_t alpha)
{
    if (x < 0 || y < 0 || x >= frame.width || y >= frame.height || alpha == 0)
        return;
    std::uint8_t* p = &frame.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(frame.width) +
                                   static_cast<std::size_t>(x)) * 4];
    const std::uint32_t channels[3] = {(rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF};
    for (int c = 0; c < 3; ++c)
        p[c] = static_cast<std::uint8_t>((channels[c] * alpha + p[c] * (255 - alpha) + 127) / 255);
    p[3] = static_cast<std::uint8_t>(alpha + (p[3] * (255 - alpha) + 127) / 255);
}

} // namespace

void NativeTextField::fitHeight()
{
    FT_Face face = fonts().face(font);
    const double centre = y + height / 2;
    if (face)
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(std::max(1.0, size)));
    const auto lines = layout(face, decodeUtf8(text), width, wordWrap);
    height = static_cast<double>(lines.size()) * lineHeight(size) + 4;
    y = centre - height / 2;
}

NativeOverlay::NativeOverlay() : m_root(std::make_shared<NativeSprite>()) { m_root->m_rootOf = this; }

NativeOverlay::~NativeOverlay()
{
    m_root->removeChildren();
    m_root->m_rootOf = nullptr;
}

void NativeOverlay::setStageSize(std::int32_t width, std::int32_t height)
{
    if (width == m_stageWidth && height == m_stageHeight)
        return;
    m_stageWidth = width;
    m_stageHeight = height;
    onResize.emit();
}

void NativeOverlay::setFrameRate(double fps)
{
    m_frameRate = std::isfinite(fps) ? std::clamp(fps, 1.0, 120.0) : 30.0;
}

void NativeOverlay::advanceTime(double seconds)
{
    if (!std::isfinite(seconds) || seconds <= 0)
        return;
    const double period = 1.0 / m_frameRate;
    m_frameClock = std::min(m_frameClock + seconds, period * kMaxFramesPerAdvance);
    // A small tolerance, so that 1/30 s steps at 30 frames per second never lose a frame to rounding.
    while (m_frameClock >= period - 1e-9) {
        m_frameClock = std::max(0.0, m_frameClock - period);
        m_root->enterFrame();
    }
}

bool NativeOverlay::click(double stageX, double stageY)
{
    const double lx = (stageX - m_x) / m_scaleX;
    const double ly = (stageY - m_y) / m_scaleY;
    NativeDisplayObject* hit = m_root->hitTest(lx, ly);
    if (!hit)
        return false;
    auto keep = hit->shared_from_this();
    hit->click();
    return true;
}

void NativeOverlay::addTextField(std::shared_ptr<NativeTextField> field) { m_textFields.push_back(std::move(field)); }

void NativeOverlay::addImage(std::shared_ptr<NativeImage> image) { m_images.push_back(std::move(image)); }

void NativeOverlay::removeAll()
{
    m_images.clear();
    m_textFields.clear();
}

void NativeOverlay::composite(PixelBuffer& frame) const
{
    compositeItems(frame);
    m_root->render(frame, NativeTransform{m_x, m_y, m_scaleX, m_scaleY});
}

void NativeOverlay::compositeItems(PixelBuffer& frame) const
{
    for (const auto& image : m_images) {
        const PixelBuffer& src = image->pixels;
        for (std::int32_t sy = 0; sy < src.height; ++sy) {
            for (std::int32_t sx = 0; sx < src.width; ++sx) {
                const std::uint32_t px = src.pixel(sx, sy);
                const auto dx = static_cast<std::int32_t>(std::floor(m_x + (image->x + sx) * m_scaleX));
                const auto dy = static_cast<std::int32_t>(std::floor(m_y + (image->y + sy) * m_scaleY));
                blend(frame, dx, dy, px >> 8, px & 0xFF);
            }
        }
    }
    for (const auto& field : m_textFields) {
        const auto left = static_cast<std::int32_t>(std::floor(m_x + field->x * m_scaleX));
        const auto top = static_cast<std::int32_t>(std::floor(m_y + field->y * m_scaleY));
        const auto w = static_cast<std::int32_t>(std::ceil(field->width * m_scaleX));
        const auto h = static_cast<std::int32_t>(std::ceil(field->height * m_scaleY));
        if (field->background) {
            for (std::int32_t yy = top; yy < top + h; ++yy)
                for (std::int32_t xx = left; xx < left + w; ++xx)
                    blend(frame, xx, yy, field->backgroundColor, 255);
        }
        FT_Face face = fonts().face(field->font);
        if (!face)
            continue;
        const double pixelSize = std::max(1.0, field->size * m_scaleY);
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
        const auto lines = layout(face, decodeUtf8(field->text), field->width * m_scaleX, field->wordWrap);
        double baseline = top + 2 + pixelSize;
        for (const Line& line : lines) {
            double pen = left + (field->centred ? (w - line.width) / 2 : 2.0);
            for (char32_t cp : line.text) {
                if (FT_Load_Char(face, cp, FT_LOAD_RENDER) != 0)
                    continue;
                const FT_GlyphSlot g = face->glyph;
                const auto gx = static_cast<std::int32_t>(std::floor(pen)) + g->bitmap_left;
                const auto gy = static_cast<std::int32_t>(std::floor(baseline)) - g->bitmap_top;
                for (unsigned row = 0; row < g->bitmap.rows; ++row) {
                    for (unsigned col = 0; col < g->bitmap.width; ++col) {
                        const std::uint8_t a =
                            g->bitmap.buffer[static_cast<std::ptrdiff_t>(row) * g->bitmap.pitch + col];
                        const std::int32_t px = gx + static_cast<std::int32_t>(col);
                        const std::int32_t py = gy + static_cast<std::int32_t>(row);
                        if (px >= left && px < left + w && py >= top && py < top + h)
                            blend(frame, px, py, field->color, a);
                    }
                }
                pen += static_cast<double>(g->advance.x) / 64.0;
            }
            baseline += lineHeight(pixelSize);
        }
    }
}

} // namespace kv::platform

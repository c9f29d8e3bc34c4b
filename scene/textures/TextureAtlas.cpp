/*
 * Turns atlas XML into a table of named regions and makes sub-textures from them. parseAtlasXml
 * reads the numbers through parseNumber and passes each entry to addRegion, which callers can also
 * use directly. Lookups by name go through find, and getTexture makes a region's texture on demand
 * and keeps it in the table entry. getNames sorts the names on first use and caches the list;
 * addRegion and removeRegion drop that cache, and any new method that changes the set of names
 * must do the same.
 */
#include "scene/textures/TextureAtlas.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include <pugixml.hpp>

#include "platform/Log.h"

namespace kv::scene {
namespace {

// The order for std::sort: characters compare without case, then the shorter name comes first,
// then bytes decide. "run" precedes "Run1", and "run10" precedes "run2" because '1' is below '2'.
bool lessIgnoringCase(const std::string& a, const std::string& b)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int ca = std::tolower(static_cast<unsigned char>(a[i]));
        const int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb)
            return ca < cb;
    }
    if (a.size() != b.size())
        return a.size() < b.size();
    // Names that differ only in case must not count as equal, or std::sort, which is not stable,
    // could leave them in either order. "Hero" comes before "hero".
    return a < b;
}

} // namespace

TextureAtlas::TextureAtlas(std::shared_ptr<Texture> texture, std::string_view atlasXml)
    : m_atlasTexture(std::move(texture))
{
    // The texture is already set here, as parsing divides by its scale. Inside a constructor
    // virtual calls stay in this class, so a subclass's parseAtlasXml or addRegion is not used for
    // this XML.
    if (!atlasXml.empty())
        parseAtlasXml(atlasXml);
}

double TextureAtlas::parseNumber(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    const std::size_t start = i;
    bool negative = false;
    // std::from_chars accepts no leading plus, so the sign is taken off here and applied at the
    // end.
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    const std::size_t digitsStart = i;
    std::size_t digits = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
        ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
            ++i, ++digits;
    }
    // Without a digit only a leading Infinity, spelled exactly so, still counts as a number; "."
    // and "abc" give NaN.
    if (digits == 0) {
        if (text.substr(digitsStart, 8) == "Infinity")
            return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        return std::numeric_limits<double>::quiet_NaN();
    }
    // An exponent counts only when digits follow it.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        // j looks ahead and i follows only once a digit is found, so "3em" reads as 3 and "2e3x"
        // as 2000.
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        if (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) {
            while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j])))
                ++j;
            i = j;
        }
    }
    (void)start;
    std::string literal(text.substr(digitsStart, i - digitsStart));
    if (literal.front() == '.')
        literal.insert(literal.begin(), '0');
    double value = 0;
    const auto [end, error] = std::from_chars(literal.data(), literal.data() + literal.size(), value);
    if (error == std::errc::result_out_of_range)
        value = std::numeric_limits<double>::infinity();
    else if (error != std::errc())
        return std::numeric_limits<double>::quiet_NaN();
    (void)end;
    return negative ? -value : value;
}

void TextureAtlas::parseAtlasXml(std::string_view atlasXml)
{
    pugi::xml_document document;
    // parse_default reads no DOCTYPE and expands no entities beyond the five predefined ones.
    const pugi::xml_parse_result result = document.load_buffer(atlasXml.data(), atlasXml.size(), pugi::parse_default);
    if (!result) {
        platform::logError(std::string("[SceneGraph] Invalid atlas XML: ") + result.description());
        return;
    }
    // An entry 64 pixels wide in an atlas of scale 2 is stored as 32 points.
    const double scale = m_atlasTexture ? m_atlasTexture->scale() : 1.0;
    const pugi::xml_node root = document.document_element();
    for (pugi::xml_node node = root.child("SubTexture"); node; node = node.next_sibling("SubTexture")) {
        auto number = [&](const char* name) { return parseNumber(node.attribute(name).as_string()) / scale; };
        const std::string name = node.attribute("name").as_string();
        const Rectangle region{number("x"), number("y"), number("width"), number("height")};
        const Rectangle frame{number("frameX"), number("frameY"), number("frameWidth"), number("frameHeight")};
        std::string rotatedText = node.attribute("rotated").as_string();
        std::transform(rotatedText.begin(), rotatedText.end(), rotatedText.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        // Absent attributes arrive as NaN, and NaN > 0 is false, so an entry lacking a frame width
        // or height ends up with no frame.
        const bool hasFrame = frame.width > 0 && frame.height > 0;
        addRegion(name, region, hasFrame ? &frame : nullptr, rotatedText == "true");
    }
}

const TextureInfo* TextureAtlas::find(std::string_view name) const
{
    auto it = m_textureInfos.find(name);
    return it == m_textureInfos.end() ? nullptr : &it->second;
}

void TextureAtlas::dispose()
{
    if (m_atlasTexture)
        m_atlasTexture->dispose();
}

std::shared_ptr<Texture> TextureAtlas::getTexture(std::string_view name) const
{
    const TextureInfo* info = find(name);
    if (!info || !m_atlasTexture)
        return nullptr;
    if (!info->made)
        info->made =
            Texture::fromTexture(m_atlasTexture, &info->region, info->frame ? &*info->frame : nullptr, info->rotated);
    return info->made;
}

std::vector<std::shared_ptr<Texture>>& TextureAtlas::getTextures(std::string_view prefix,
                                                                 std::vector<std::shared_ptr<Texture>>& result)
{
    std::vector<std::string> names;
    getNames(prefix, names);
    for (const std::string& name : names)
        result.push_back(getTexture(name));
    return result;
}

std::vector<std::shared_ptr<Texture>> TextureAtlas::getTextures(std::string_view prefix)
{
    std::vector<std::shared_ptr<Texture>> result;
    getTextures(prefix, result);
    return result;
}

std::vector<std::string>& TextureAtlas::getNames(std::string_view prefix, std::vector<std::string>& result)
{
    // The map itself is in byte order, where "Z" precedes "a", so the listing order needs its own
    // sorted copy.
    if (!m_textureNames) {
        std::vector<std::string> names;
        names.reserve(m_textureInfos.size());
        for (const auto& [name, info] : m_textureInfos)
            names.push_back(name);
        std::sort(names.begin(), names.end(), lessIgnoringCase);
        m_textureNames = std::move(names);
    }
    // The prefix test respects case, unlike the sort: "hero" does not find "Hero_1".
    for (const std::string& name : *m_textureNames)
        if (std::string_view(name).substr(0, prefix.size()) == prefix)
            result.push_back(name);
    return result;
}

std::vector<std::string> TextureAtlas::getNames(std::string_view prefix)
{
    std::vector<std::string> result;
    getNames(prefix, result);
    return result;
}

// The pointer leads into the table entry: it is good until the region is removed, and shows the
// new values if addRegion replaces the region.
const Rectangle* TextureAtlas::getRegion(std::string_view name) const
{
    const TextureInfo* info = find(name);
    return info ? &info->region : nullptr;
}

const Rectangle* TextureAtlas::getFrame(std::string_view name) const
{
    const TextureInfo* info = find(name);
    return info && info->frame ? &*info->frame : nullptr;
}

bool TextureAtlas::getRotation(std::string_view name) const
{
    const TextureInfo* info = find(name);
    return info && info->rotated;
}

void TextureAtlas::addRegion(const std::string& name, const Rectangle& region, const Rectangle* frame, bool rotated)
{
    TextureInfo info;
    info.region = region;
    if (frame)
        info.frame = *frame;
    info.rotated = rotated;
    // Overwriting an existing name also empties its cached texture, so the next getTexture makes
    // one from the new rectangles.
    m_textureInfos[name] = info;
    m_textureNames.reset();
}

void TextureAtlas::removeRegion(std::string_view name)
{
    if (auto it = m_textureInfos.find(name); it != m_textureInfos.end()) {
        m_textureInfos.erase(it);
        m_textureNames.reset();
    }
}

} // namespace kv::scene

#include "platform/Utf8.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include <simdjson.h>

namespace kv::platform {

std::size_t Utf8::decodeOne(const unsigned char* p, std::size_t n, char32_t& cp)
{
    if (n == 0)
        return 0;
    const unsigned char lead = p[0];
    if (lead < 0x80) {
        cp = lead;
        return 1;
    }
    std::size_t length;
    char32_t value;
    // The second byte's range depends on the lead: it excludes overlongs (E0, F0), surrogates (ED) and
    // values above U+10FFFF (F4) without decoding first.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0; // a continuation byte, C0, C1 or F5-FF
    }
    if (n < length || p[1] < low || p[1] > high)
        return 0;
    value = (value << 6) | (p[1] & 0x3F);
    for (std::size_t k = 2; k < length; ++k) {
        if ((p[k] & 0xC0) != 0x80)
            return 0;
        value = (value << 6) | (p[k] & 0x3F);
    }
    cp = value;
    return length;
}

char32_t Utf8::next(std::string_view text, std::size_t& offset)
{
    char32_t cp = 0;
    const std::size_t length =
        decodeOne(reinterpret_cast<const unsigned char*>(text.data()) + offset, text.size() - offset, cp);
    if (length == 0) {
        ++offset;
        return kReplacement;
    }
    offset += length;
    return cp;
}

std::size_t Utf8::firstInvalid(std::string_view text)
{
    // Well-formed text, the usual case, is checked many bytes at a time; a fault is then found byte by byte.
    if (simdjson::validate_utf8(text.data(), text.size()))
        return std::string_view::npos;
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        // JSON structure and numbers are ASCII: skip eight bytes at a time and land straight on the first byte
        // with its high bit set, so ASCII between short runs of Chinese costs no byte-by-byte steps.
        while (i + 8 <= n) {
            std::uint64_t word;
            std::memcpy(&word, p + i, 8);
            const std::uint64_t high = word & 0x8080808080808080ULL;
            if (high != 0) {
                if constexpr (std::endian::native == std::endian::little)
                    i += static_cast<std::size_t>(std::countr_zero(high)) / 8;
                break;
            }
            i += 8;
        }
        while (i < n && p[i] < 0x80)
            ++i;
        // A run of sequences up to the next ASCII byte.
        while (i < n && p[i] >= 0x80) {
            const unsigned char lead = p[i];
            // Chinese text is three-byte sequences with leads E1-EC and EE-EF, whose second byte needs no range
            // check beyond being a continuation byte.
            if (((lead >= 0xE1 && lead <= 0xEC) || lead >= 0xEE) && lead <= 0xEF && i + 3 <= n &&
                (p[i + 1] & 0xC0) == 0x80 && (p[i + 2] & 0xC0) == 0x80) {
                i += 3;
                continue;
            }
            char32_t cp;
            const std::size_t length = decodeOne(p + i, n - i, cp);
            if (length == 0)
                return i;
            i += length;
        }
    }
    return std::string_view::npos;
}

std::string Utf8::sanitize(std::string_view text, std::size_t* replaced)
{
    std::size_t bad = firstInvalid(text);
    if (replaced)
        *replaced = 0;
    if (bad == std::string_view::npos)
        return std::string(text);
    std::string out;
    out.reserve(text.size() + 16);
    std::size_t count = 0;
    std::size_t start = 0;
    while (bad != std::string_view::npos) {
        out.append(text.substr(start, bad - start));
        append(out, kReplacement);
        ++count;
        start = bad + 1;
        const std::size_t rest = firstInvalid(text.substr(start));
        bad = rest == std::string_view::npos ? rest : start + rest;
    }
    out.append(text.substr(start));
    if (replaced)
        *replaced = count;
    return out;
}

std::u32string Utf8::toUtf32(std::string_view text)
{
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();)
        out.push_back(next(text, i));
    return out;
}

void Utf8::append(std::string& out, char32_t cp)
{
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        cp = kReplacement;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

} // namespace kv::platform

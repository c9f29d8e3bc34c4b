/*
 * Works out the kind of a resource from its address text alone: the ending after the last dot is
 * lower-cased and looked up in a fixed table, and no file is opened. The views returned point at
 * string literals, so they stay valid after the call. A separate switch gives the texture suffix
 * that an operating system loads.
 */
#include "base/res/ResourceType.h"

#include <array>
#include <cctype>
#include <utility>

namespace kv::base {

namespace {

// Exactly the extension table; no extension maps to "dir", "prog" or "vdo", and no "mc" row since the client
// loads no timeline-animation files.
constexpr std::array<std::pair<std::string_view, std::string_view>, 22> kExt2Type = {{
    {"lib", ResourceType::LIB},   {"jpg", ResourceType::IMAGE}, {"jpeg", ResourceType::IMAGE},
    {"png", ResourceType::IMAGE}, {"bmp", ResourceType::IMAGE}, {"dib", ResourceType::IMAGE},
    {"gif", ResourceType::IMAGE}, {"tif", ResourceType::IMAGE}, {"tiff", ResourceType::IMAGE},
    {"tga", ResourceType::IMAGE}, {"txt", ResourceType::TEXT},  {"inf", ResourceType::TEXT},
    {"ini", ResourceType::TEXT},  {"bin", ResourceType::BIN},   {"f3d", ResourceType::BIN},
    {"atf", ResourceType::BIN},   {"pvrf", ResourceType::BIN},  {"etcf", ResourceType::BIN},
    {"dxtf", ResourceType::BIN},  {"wav", ResourceType::SOUND}, {"wma", ResourceType::SOUND},
    {"mp3", ResourceType::SOUND},
}};

std::string lowered(std::string_view text)
{
    // tolower is undefined for negative values, so each byte passes through unsigned char first.
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

} // namespace

std::string_view ResourceType::getTypeAuto(std::string_view url)
{
    const auto dot = url.rfind('.');
    if (dot == std::string_view::npos)
        return TEXT;
    // For "a/B.PNG" dot is 3 and ext becomes "png", which gives IMAGE. An address ending in a dot
    // leaves ext empty, matches no row and falls through to TEXT.
    const std::string ext = lowered(url.substr(dot + 1));
    for (const auto& [key, type] : kExt2Type) {
        if (key == ext)
            return type;
    }
    return TEXT;
}

bool ResourceType::isAtfRes(std::string_view resId) { return strEndsWith(lowered(resId), AtfFileSuffixEnum::ATF); }

bool ResourceType::strEndsWith(std::string_view str1, std::string_view str2)
{
    // The size test has to come first: with a shorter str1 the subtraction would wrap round and
    // substr would throw.
    return str1.size() >= str2.size() && str1.substr(str1.size() - str2.size()) == str2;
}

std::string_view AtfFileSuffixEnum::forOS(std::int32_t os)
{
    switch (os) {
    case OSEnum::IOS:
        return PVR;
    case OSEnum::ANDROID:
    case OSEnum::LINUX:
        return ETC;
    // WINDOWS ends up here too, so it uses entries as listed.
    default:
        return "";
    }
}

} // namespace kv::base

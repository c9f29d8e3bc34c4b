#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kv::base {

// The kinds of resource and the file-extension table that picks one for an address.
class ResourceType {
public:
    static constexpr std::string_view AUTO = "";
    static constexpr std::string_view DIR = "dir";
    static constexpr std::string_view LIB = "lib";
    static constexpr std::string_view IMAGE = "img";
    static constexpr std::string_view MOVIECLIP = "mc";
    static constexpr std::string_view TEXT = "txt";
    static constexpr std::string_view BIN = "bin";
    static constexpr std::string_view PROG = "prog";
    static constexpr std::string_view SOUND = "snd";
    static constexpr std::string_view VIDEO = "vdo";

    // The type for a file address by the text after its last "." (so "x.png?v=2" and "a.b/c" are text);
    // TEXT when there is none or it is not in the table.
    static std::string_view getTypeAuto(std::string_view url);
    // True when resId, lower-cased, ends with ".atf".
    static bool isAtfRes(std::string_view resId);

private:
    static bool strEndsWith(std::string_view str1, std::string_view str2);
};

// The file suffix of each texture flavour. ".atf" is the generic container; ".pvrf", ".etcf" and ".dxtf" hold
// the PVRTC, ETC and DXT flavours of the same texture.
class AtfFileSuffixEnum {
public:
    static constexpr std::string_view PNG = ".png";
    static constexpr std::string_view ATF = ".atf";
    static constexpr std::string_view PVR = ".pvrf";
    static constexpr std::string_view ETC = ".etcf";
    static constexpr std::string_view DXT = ".dxtf";

    // The flavour a system loads in place of a generic texture, or "" to use the entry as listed.
    // LINUX takes ETC: the client draws through OpenGL ES 3, whose core ETC2 decoding also reads ETC1 data.
    static std::string_view forOS(std::int32_t os);
};

class OSEnum {
public:
    static constexpr std::int32_t WINDOWS = 0;
    static constexpr std::int32_t IOS = 1;
    static constexpr std::int32_t ANDROID = 2;
    static constexpr std::int32_t LINUX = 3;
};

class EnvironmentEnum {
public:
    static constexpr std::int32_t BROWSER = 0; // only the resource host
    static constexpr std::int32_t APP = 1; // an installed application with local storage
};

} // namespace kv::base

// kv_texture_tool: makes a compressed-texture file (the "ATF" container with our payload, see
// platform/gpu/CompressedTexture.h) from a PNG or JPEG whose sides are powers of two.
//
//   kv_texture_tool [--format bgra|compressed|compressedAlpha] [--codec etc2|dxt] [--no-mips] IN.png OUT.atf
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/gpu/CompressedTexture.h"
#include "platform/image/Image.h"

namespace {

// Hands back 2, so a caller can write "return usage()" and give a bad command line its own exit
// status; failures in reading, decoding, converting or writing exit with 1. The --help branch
// prints the same text but drops the value and exits with 0.
int usage()
{
    std::fprintf(stderr, "usage: kv_texture_tool [--format bgra|compressed|compressedAlpha] [--codec etc2|dxt] "
                         "[--no-mips] IN.png OUT.atf\n");
    return 2;
}

} // namespace

// Works in strict sequence: arguments, input bytes, decoded image, converted file in memory,
// output. Each stage returns on failure before the next one starts.
int main(int argc, char** argv)
{
    using namespace kv::platform;
    TextureFormat format = TextureFormat::Compressed;
    PayloadCodec codec = PayloadCodec::Etc2;
    bool mips = true;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help") {
            // The value is consumed by the ++i below. An option standing last has no value, so it
            // fails the i + 1 < argc test and falls through to the leading dash branch, which
            // prints the usage.
            usage();
            return 0;
        } else if (arg == "--format" && i + 1 < argc) {
            const std::string value = argv[++i];
            if (value == "bgra")
                format = TextureFormat::BGRA;
            else if (value == "compressed")
                format = TextureFormat::Compressed;
            else if (value == "compressedAlpha")
                format = TextureFormat::CompressedAlpha;
            else
                return usage();
        } else if (arg == "--codec" && i + 1 < argc) {
            const std::string value = argv[++i];
            if (value == "etc2")
                codec = PayloadCodec::Etc2;
            else if (value == "dxt")
                codec = PayloadCodec::Dxt;
            else
                return usage();
        } else if (arg == "--no-mips") {
            mips = false;
        } else if (!arg.empty() && arg[0] == '-') {
            return usage();
        } else {
            files.push_back(arg);
        }
    }
    if (files.size() != 2)
        return usage();

    std::ifstream in(files[0], std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that cannot be opened leaves the fail bit set without the end-of-file bit, and this
    // is where it is caught. An empty file passes and is left to decodeImage.
    if (!in.good() && !in.eof()) {
        std::fprintf(stderr, "kv_texture_tool: cannot read %s\n", files[0].c_str());
        return 1;
    }
    std::string error;
    const auto image = decodeImage(bytes, error);
    if (!image) {
        std::fprintf(stderr, "kv_texture_tool: %s: %s\n", files[0].c_str(), error.c_str());
        return 1;
    }
    std::vector<std::uint8_t> file;
    // The conversion runs before the output is opened, so an exception here leaves an existing
    // output file untouched.
    try {
        file = writeCompressedTexture(image->pixels, image->width, image->height, format, codec, mips);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kv_texture_tool: %s: %s\n", files[0].c_str(), e.what());
        return 1;
    }
    std::ofstream out(files[1], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    // One test covers both a failed open and a failed write, because writing to a stream that did
    // not open changes nothing.
    if (!out) {
        std::fprintf(stderr, "kv_texture_tool: cannot write %s\n", files[1].c_str());
        return 1;
    }
    return 0;
}

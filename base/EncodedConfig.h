#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/CryptoUtil.h"
#include "base/Inflater.h"

// Configuration files ship as plain UTF-8 JSON or encoded: the zlib stream of the text with its first 8-byte
// block enciphered as one DES block under the "configKey" setting. Nothing marks an encoded file; a look at
// five bytes tells the two apart.
//
// Nothing here throws for bad data: a failure returns nullopt with an error text, and is logged.
namespace kv::base {

class EncodedConfig {
public:
    using Bytes = std::vector<std::uint8_t>;

    EncodedConfig() = delete;

    // Bounds against compression bombs that real content never meets: more than 512 MiB, or more than 1000
    // times the packed size (zlib cannot exceed about 1032:1) once past 1 MiB. A hit is Inflater::TooLarge.
    static constexpr std::size_t kDefaultMaxUnpackedBytes = std::size_t{512} * 1024 * 1024;
    static constexpr std::size_t kMaxRatio = 1000;
    static constexpr std::size_t kRatioFloor = 1024 * 1024;
    // The current run's limit (BaseServices), the default without one; the setter is logged and ignored
    // without one.
    static std::size_t maxUnpackedBytes();
    static void setMaxUnpackedBytes(std::size_t bytes);

    static bool isAsciiChar(std::int32_t c) { return c >= 0 && c < 128; }
    // The five-rule test: fewer than 5 bytes is plain; a first byte other than "{" or "[" is encoded; a
    // non-ASCII byte among bytes 1-3 is encoded; a last byte of "}", "]", space, CR or LF is plain; else encoded.
    static bool isEncodedConfigData(std::span<const std::uint8_t> bytes);

    // The text of a configuration file: nullopt for an empty buffer (error left empty). An encoded-looking
    // buffer is unpacked on a copy; on success bytes is replaced by the unpacked bytes, so a second call reads
    // them as plain when they look plain (a JSON document does). When unpacking fails but the buffer is UTF-8 text (a
    // plain file that starts with a byte-order mark or white space), that text is returned. Otherwise nullopt with the
    // error; bytes is never left half-changed. A leading UTF-8 byte-order mark is dropped from the returned text.
    static std::optional<std::string> parseResourceText(Bytes& bytes, std::string* error = nullptr);

    // Deciphers the first block (key empty: the default key) and inflates the zlib stream within the bounds
    // above. For resources known to be encoded (no test). `status` tells a bomb (TooLarge) from damage.
    static std::optional<Bytes> unpack(std::span<const std::uint8_t> encoded, std::span<const std::uint8_t> key = {},
                                       std::string* error = nullptr, Inflater::Status* status = nullptr);
    // The inverse: zlib-compresses and enciphers the first block. For tools and tests that make encoded files.
    // Throws Error when no key is available.
    static Bytes pack(std::span<const std::uint8_t> plain, std::span<const std::uint8_t> key = {});
    static Bytes pack(std::string_view text, std::span<const std::uint8_t> key = {});

    // True when the bytes are well-formed UTF-8 without NUL or other control bytes than tab, CR and LF.
    static bool looksLikeText(std::span<const std::uint8_t> bytes);
};

} // namespace kv::base

/*
 * Turns configuration bytes, plain or encoded, into text, and makes encoded data from plain bytes.
 * parseResourceText starts with the cheap byte test, then tries unpack, and only when that fails
 * checks whether the buffer is readable text after all. unpack deciphers the leading block before
 * it inflates, since pack compresses before it enciphers. An Error raised while unpacking becomes
 * a reason text and an empty result, whereas pack lets its errors reach the caller.
 */
#include "base/EncodedConfig.h"

#include <zlib.h>

#include "base/Inflater.h"

#include "base/Debugger.h"
#include "base/Errors.h"
#include "base/Utf16.h"

namespace kv::base {
namespace {

bool hasBom(std::span<const std::uint8_t> bytes)
{
    return bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF;
}

std::string textOf(std::span<const std::uint8_t> bytes)
{
    if (hasBom(bytes))
        bytes = bytes.subspan(3);
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

} // namespace

bool EncodedConfig::isEncodedConfigData(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < 5)
        return false;
    if (bytes[0] != 0x7B && bytes[0] != 0x5B)
        return true;
    // Enciphered data can begin with 0x7B or 0x5B by chance, so the next three bytes must be ASCII
    // too. Plain text starting 7B 22 C3 A9 therefore tests as encoded, and parseResourceText
    // recovers it through looksLikeText once unpacking fails.
    for (std::size_t i = 1; i <= 3; ++i) {
        if (!isAsciiChar(bytes[i]))
            return true;
    }
    switch (bytes.back()) {
    case 0x7D:
    case 0x5D:
    case 0x20:
    case 0x0D:
    case 0x0A:
        return false;
    default:
        return true;
    }
}

bool EncodedConfig::looksLikeText(std::span<const std::uint8_t> bytes)
{
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (c < 0x20 && c != '\t' && c != '\r' && c != '\n')
                return false;
            ++i;
            continue;
        }
        const std::size_t start = i;
        const char32_t cp = decodeUtf8(text, i);
        // A genuine U+FFFD in the text takes three bytes, so a replacement character after an
        // advance of only one marks a malformed sequence.
        if (cp == 0xFFFD && i - start == 1)
            return false;
    }
    return true;
}

std::optional<EncodedConfig::Bytes> EncodedConfig::unpack(std::span<const std::uint8_t> encoded,
                                                          std::span<const std::uint8_t> key, std::string* error,
                                                          Inflater::Status* status)
{
    std::string reason;
    // Stays Damaged for short input and for a caught Error; only a failed inflate supplies its own
    // status.
    Inflater::Status kind = Inflater::Status::Damaged;
    try {
        if (encoded.size() < 8) {
            reason = "encoded data is shorter than one block";
        } else {
            Bytes head(encoded.begin(), encoded.begin() + 8);
            CryptoUtil::decryptDES(head, key);
            // A copy: the caller's bytes stay as they were whatever happens.
            Bytes whole;
            // The stream is the 8 deciphered bytes followed by the untouched rest: 20 bytes of
            // input give 8 + 12.
            whole.reserve(encoded.size());
            whole.insert(whole.end(), head.begin(), head.end());
            whole.insert(whole.end(), encoded.begin() + 8, encoded.end());
            Inflater::Result out = Inflater::inflate(whole, {maxUnpackedBytes(), kMaxRatio, kRatioFloor});
            if (out.ok())
                return std::move(out.bytes);
            reason = std::move(out.error);
            kind = out.status;
        }
    } catch (const Error& e) {
        reason = e.message();
    }
    if (error)
        *error = "cannot unpack encoded data: " + reason;
    if (status)
        *status = kind;
    return std::nullopt;
}

EncodedConfig::Bytes EncodedConfig::pack(std::span<const std::uint8_t> plain, std::span<const std::uint8_t> key)
{
    // The buffer starts at the worst-case size; compress2 then overwrites size with the length it
    // wrote, and the resize drops the unused tail before enciphering.
    uLongf size = compressBound(static_cast<uLong>(plain.size()));
    Bytes out(size);
    if (compress2(out.data(), &size, plain.data(), static_cast<uLong>(plain.size()), Z_BEST_COMPRESSION) != Z_OK)
        throw Error("cannot compress the data");
    out.resize(size);
    CryptoUtil::encryptDES(out, key);
    return out;
}

EncodedConfig::Bytes EncodedConfig::pack(std::string_view text, std::span<const std::uint8_t> key)
{
    return pack(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), key);
}

std::optional<std::string> EncodedConfig::parseResourceText(Bytes& bytes, std::string* error)
{
    if (bytes.empty())
        return std::nullopt;
    if (!isEncodedConfigData(bytes))
        return textOf(bytes);
    std::string reason;
    // bytes is replaced only after success, because the text check below still needs the original
    // buffer.
    if (auto unpacked = unpack(bytes, {}, &reason)) {
        bytes = std::move(*unpacked);
        return textOf(bytes);
    }
    // Plain text that only looks encoded: a byte-order mark, leading white space, a last byte such as a tab.
    if (looksLikeText(bytes))
        return textOf(bytes);
    Debugger::log(reason);
    if (error)
        *error = std::move(reason);
    return std::nullopt;
}

} // namespace kv::base

/*
 * Turns linked program binaries into checked files and back, so that a later run can skip
 * compiling. key() hashes the driver identity and the sources into the hex text that names the
 * file; digestOf() turns that text back into the bytes kept in the header, which load() compares
 * before it returns anything. A FileError is caught in load(), store() and forget(), so a storage
 * failure looks to the caller like a missing entry.
 */
#include "platform/gpu/ProgramBinaryCache.h"

#include <array>
#include <cstring>

#include "platform/Log.h"

namespace kv::platform {
namespace {

constexpr std::array<std::uint8_t, 4> kMagic{'K', 'V', 'P', 'B'};
constexpr std::uint32_t kVersion = 1;
constexpr std::size_t kDigestSize = 16;
// 4 + 4 + 16 + 4 + 4 = 32 bytes: the version sits at offset 4, the digest at 8, the format at 24,
// the length at 28 and the binary from 32 on. load() and store() both depend on this order.
constexpr std::size_t kHeaderSize = kMagic.size() + 4 + kDigestSize + 4 + 4;

// Low byte first whatever the host's own byte order: 1 becomes 01 00 00 00.
void putU32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::uint32_t getU32(const std::uint8_t* in)
{
    // Each byte is widened to unsigned before its shift, so a top byte of 0x80 or more does not
    // run into the sign bit of an int.
    return std::uint32_t(in[0]) | std::uint32_t(in[1]) << 8 | std::uint32_t(in[2]) << 16 | std::uint32_t(in[3]) << 24;
}

// The key's digest bytes; none when the key is not 64 hex digits.
std::optional<std::array<std::uint8_t, kDigestSize>> digestOf(const std::string& key)
{
    // Two hex digits per byte, so a key has exactly 32 characters. Only lower case is accepted
    // below, which is what key() writes.
    if (key.size() != kDigestSize * 2)
        return std::nullopt;
    std::array<std::uint8_t, kDigestSize> digest{};
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        return -1;
    };
    for (std::size_t i = 0; i < kDigestSize; ++i) {
        const int high = nibble(key[2 * i]);
        const int low = nibble(key[2 * i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        // The first digit is the high half: 'a' and '3' give 10 << 4 | 3, which is 0xa3.
        digest[i] = static_cast<std::uint8_t>(high << 4 | low);
    }
    return digest;
}

} // namespace

ProgramBinaryCache::ProgramBinaryCache(FileRoot root, std::string folder)
    : m_root(std::move(root))
    , m_folder(std::move(folder))
{
}

std::string ProgramBinaryCache::key(std::string_view driver, std::string_view vertexSource,
                                    std::string_view fragmentSource)
{
    // Lengths go in first, so no shift of text between the parts gives the same key.
    std::string material;
    // The parts "ab" and "c" become "2:ab1:c", while "a" and "bc" become "1:a2:bc".
    for (std::string_view part : {driver, vertexSource, fragmentSource}) {
        material += std::to_string(part.size());
        material += ':';
        material.append(part);
    }
    // Two 64-bit FNV-1a hashes from different offsets: collisions between a program's few sources are not a
    // worry (nobody chooses them to collide, and the driver checks what it loads), and a cryptographic digest
    // would start a crypto library on the way to the first frame.
    std::uint64_t first = 0xcbf29ce484222325ull;
    std::uint64_t second = 0x84222325cbf29ce4ull;
    for (const char c : material) {
        first = (first ^ static_cast<std::uint8_t>(c)) * 0x100000001b3ull;
        second = (second ^ static_cast<std::uint8_t>(c)) * 0x100000001b3ull;
        // Multiplication carries bits only upwards; this step brings high bits back down, so the
        // two hashes differ in more than their start.
        second ^= second >> 29;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string result;
    for (const std::uint64_t half : {first, second})
        for (int shift = 60; shift >= 0; shift -= 4)
            result += kHex[(half >> shift) & 15];
    return result;
}

std::string ProgramBinaryCache::pathOf(const std::string& key) const { return m_folder + "/" + key + ".bin"; }

std::optional<ProgramBinaryCache::Entry> ProgramBinaryCache::load(const std::string& key) const
{
    const auto digest = digestOf(key);
    if (!digest)
        return std::nullopt;
    std::optional<std::vector<std::uint8_t>> bytes;
    try {
        bytes = m_root.read(pathOf(key));
    } catch (const FileError& e) {
        logWarning(std::string("program cache: ") + e.what());
        return std::nullopt;
    }
    // No file is the ordinary case for a program not stored yet, so it is not logged.
    if (!bytes)
        return std::nullopt;
    const std::vector<std::uint8_t>& data = *bytes;
    // The size test has to come first: for a short file the && chain stops there, and the reads at
    // fixed offsets never run.
    const bool headerOk = data.size() >= kHeaderSize && std::equal(kMagic.begin(), kMagic.end(), data.begin()) &&
                          getU32(data.data() + 4) == kVersion &&
                          std::memcmp(data.data() + 8, digest->data(), kDigestSize) == 0;
    // The stated length must match what follows the header, so a cut-off file and one with extra
    // bytes are both refused: a file of 100 bytes must state 68.
    if (!headerOk || getU32(data.data() + 8 + kDigestSize + 4) != data.size() - kHeaderSize) {
        logWarning("program cache: ignoring a broken entry " + pathOf(key));
        return std::nullopt;
    }
    Entry entry;
    entry.format = getU32(data.data() + 8 + kDigestSize);
    entry.binary.assign(data.begin() + static_cast<std::ptrdiff_t>(kHeaderSize), data.end());
    return entry;
}

void ProgramBinaryCache::store(const std::string& key, const Entry& entry) const
{
    const auto digest = digestOf(key);
    // The header's length field has 32 bits, so a larger binary could not be described and is not
    // stored.
    if (!digest || entry.binary.size() > 0xFFFFFFFFu)
        return;
    std::vector<std::uint8_t> data(kMagic.begin(), kMagic.end());
    data.reserve(kHeaderSize + entry.binary.size());
    putU32(data, kVersion);
    data.insert(data.end(), digest->begin(), digest->end());
    putU32(data, entry.format);
    putU32(data, static_cast<std::uint32_t>(entry.binary.size()));
    data.insert(data.end(), entry.binary.begin(), entry.binary.end());
    try {
        m_root.write(pathOf(key), data);
    } catch (const FileError& e) {
        logWarning(std::string("program cache: not stored: ") + e.what());
    }
}

void ProgramBinaryCache::forget(const std::string& key) const
{
    try {
        m_root.remove(pathOf(key));
    } catch (const FileError&) {
    }
}

} // namespace kv::platform

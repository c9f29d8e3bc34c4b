/*
 * Opens a zip archive held in memory and hands out its entries one at a time, checking names,
 * links and sizes on the way. open takes over the bytes, checks the entry count, collects the
 * stored names and notes the first symbolic link; read then judges one entry and inflates it under
 * the limits. The running total m_total is shared by the reads, so an entry's outcome can depend
 * on those read before it.
 */
#include "shell/ResourcePackage.h"

#include <algorithm>
#include <cstring>

#include <zip.h>

namespace kv::shell {
namespace {

// Upper bound, 65536 bytes, on the declared size used to choose the read buffer.
constexpr std::uint64_t kChunkBytes = 64 << 10;

// Multiplies but stops at UINT64_MAX instead of wrapping, since a wrapped product would turn a
// huge cap into a tiny one. A ratio of 0 gives 0 and skips the division.
std::uint64_t times(std::uint64_t size, std::uint64_t ratio)
{
    return ratio != 0 && size > UINT64_MAX / ratio ? UINT64_MAX : size * ratio;
}

// Builds the value byte by byte, independent of the host's byte order: 0x34, 0x12 gives 0x1234.
// The caller must ensure that two bytes are readable, or four for le32.
std::uint32_t le16(const std::uint8_t* p) { return p[0] | (std::uint32_t{p[1]} << 8); }
std::uint32_t le32(const std::uint8_t* p) { return le16(p) | (le16(p + 2) << 16); }

// The central directory's names, or nothing when it cannot be walked (ZIP64 and damaged archives: libzip's own
// reading still applies to them).
std::vector<std::string> centralNames(const std::vector<std::uint8_t>& bytes)
{
    const std::size_t size = bytes.size();
    if (size < 22)
        return {};
    // The end record takes 22 bytes plus a comment of up to 65535, so it can't start earlier than
    // this. For 100000 bytes the lowest start is 34443.
    const std::size_t lowest = size > 22 + 65535 ? size - 22 - 65535 : 0;
    // Walks backwards. The extra 1 offsets the decrement in the condition, so the first position
    // tried is size - 22 and the last is lowest.
    for (std::size_t at = size - 22 + 1; at-- > lowest;) {
        const std::uint8_t* eocd = &bytes[at];
        if (le32(eocd) != 0x06054b50)
            continue;
        const std::uint32_t count = le16(eocd + 10);
        std::size_t offset = le32(eocd + 16);
        std::vector<std::string> names;
        for (std::uint32_t i = 0; i < count; ++i) {
            // The fixed part of a header is 46 bytes and must fit before its fields are read. Any
            // mismatch drops the whole list, as a partial one would not line up with the entry
            // indexes.
            if (offset + 46 > size || le32(&bytes[offset]) != 0x02014b50)
                return {};
            const std::size_t nameLength = le16(&bytes[offset + 28]);
            const std::size_t extra = le16(&bytes[offset + 30]);
            const std::size_t comment = le16(&bytes[offset + 32]);
            if (offset + 46 + nameLength > size)
                return {};
            // Built from the stored length, so a NUL inside the name survives for the comparison
            // in read().
            names.emplace_back(reinterpret_cast<const char*>(&bytes[offset + 46]), nameLength);
            // The next header follows the three variable parts: a name of 8, extra data of 4 and
            // no comment advance by 58.
            offset += 46 + nameLength + extra + comment;
        }
        return names;
    }
    return {};
}

} // namespace

ResourcePackage::~ResourcePackage()
{
    // Closes the archive without writing. The destructor body runs before the members are
    // destroyed, so m_bytes still exists while libzip lets go of it.
    if (m_archive)
        zip_discard(static_cast<zip_t*>(m_archive));
}

std::unique_ptr<ResourcePackage> ResourcePackage::open(std::vector<std::uint8_t> bytes, std::string& error,
                                                       Limits limits)
{
    std::unique_ptr<ResourcePackage> package(new ResourcePackage());
    package->m_bytes = std::move(bytes);
    package->m_limits = limits;
    zip_error_t zipError;
    zip_error_init(&zipError);
    // The 0 tells libzip not to free the buffer, and it reads from it in place. The bytes must
    // therefore stay in m_bytes, unchanged, for as long as the archive is open.
    zip_source_t* source = zip_source_buffer_create(package->m_bytes.data(), package->m_bytes.size(), 0, &zipError);
    if (!source) {
        error = zip_error_strerror(&zipError);
        zip_error_fini(&zipError);
        return nullptr;
    }
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &zipError);
    if (!archive) {
        error = zip_error_strerror(&zipError);
        zip_error_fini(&zipError);
        // A failed open leaves the source with the caller; after a successful one the archive owns
        // it.
        zip_source_free(source);
        return nullptr;
    }
    zip_error_fini(&zipError);
    package->m_archive = archive;
    package->m_count = zip_get_num_entries(archive, 0);
    // From here on the package owns the archive, so an early return closes it through the
    // destructor.
    if (package->m_count < 0 || package->m_count > limits.maxEntries) {
        error = "the archive holds " + std::to_string(package->m_count) + " entries, more than " +
                std::to_string(limits.maxEntries);
        return nullptr;
    }
    package->m_rawNames = centralNames(package->m_bytes);
    // Names are matched by index, so a list of another length is useless; with it cleared, read()
    // skips the comparison.
    if (static_cast<std::int64_t>(package->m_rawNames.size()) != package->m_count)
        package->m_rawNames.clear();
    // Stops at the first link. The package still opens, and the link's name is kept, or "entry 3"
    // for a nameless entry at index 3.
    for (std::int64_t i = 0; i < package->m_count && package->m_linkEntry.empty(); ++i)
        if (package->isLink(i)) {
            const char* name = zip_get_name(archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
            package->m_linkEntry = name && *name ? name : "entry " + std::to_string(i);
        }
    return package;
}

bool ResourcePackage::isLink(std::int64_t index) const
{
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(static_cast<zip_t*>(m_archive), static_cast<zip_uint64_t>(index), 0, &opsys,
                                         &attributes) != 0)
        return false;
    // A Unix entry keeps its file mode in the high half; 0120000 is a symbolic link.
    constexpr zip_uint32_t kTypeMask = 0170000;
    constexpr zip_uint32_t kLink = 0120000;
    // For attributes 0xA1FF0000 the high half is 0120777, and masking leaves 0120000, a link.
    // Entries from other systems give false, since their high half need not be a Unix mode.
    return opsys == ZIP_OPSYS_UNIX && ((attributes >> 16) & kTypeMask) == kLink;
}

// Accepts relative, slash-separated names without control characters, backslashes, or "." and ".."
// parts. "a/b/" passes as a folder name, while "a//b" and "/a" are refused.
bool ResourcePackage::isSafeEntryName(std::string_view name)
{
    if (name.empty() || name.front() == '/')
        return false;
    for (const char c : name) {
        if (c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return false;
    }
    std::size_t start = 0;
    bool first = true;
    // The <= lets the loop visit the empty part after a trailing slash: for "a/" the second turn
    // starts at 2, the size, and sees an empty last part.
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos)
            end = name.size();
        const std::string_view part = name.substr(start, end - start);
        const bool last = end == name.size();
        if (part.empty() && !(last && !first))
            return false;
        if (part == "." || part == "..")
            return false;
        // A colon is refused in the first part only, so "C:/x" fails and "a/b:c" passes.
        if (first && part.find(':') != std::string_view::npos)
            return false;
        first = false;
        start = end + 1;
    }
    return true;
}

// Tests run from cheap to costly, and the name and link tests come before any data is inflated.
// Failures come back in the entry's error text, with a specific status where one is set, and not
// as exceptions.
ResourcePackage::Entry ResourcePackage::read(std::int64_t index)
{
    Entry entry;
    auto* archive = static_cast<zip_t*>(m_archive);
    if (index < 0 || index >= m_count) {
        entry.error = "no entry " + std::to_string(index);
        return entry;
    }
    const auto at = static_cast<zip_uint64_t>(index);
    const char* name = zip_get_name(archive, at, ZIP_FL_ENC_RAW);
    if (!name) {
        entry.error = zip_strerror(archive);
        return entry;
    }
    entry.name = name;
    // libzip hands a NUL in a name on as some other byte: the stored name decides.
    if (!m_rawNames.empty() &&
        (m_rawNames[static_cast<std::size_t>(index)] != entry.name || entry.name.find('\0') != std::string::npos)) {
        entry.status = Entry::Status::BadName;
        entry.error = "a NUL in the entry name";
        return entry;
    }
    if (!isSafeEntryName(entry.name)) {
        entry.status = Entry::Status::BadName;
        entry.error = "the entry name leaves its folder";
        return entry;
    }
    if (isLink(index)) {
        entry.status = Entry::Status::Link;
        entry.error = "the entry is a symbolic link";
        return entry;
    }
    if (entry.name.back() == '/') {
        entry.status = Entry::Status::Folder;
        return entry;
    }
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, at, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) {
        entry.error = zip_strerror(archive);
        return entry;
    }
    // Subtracting avoids an overflow in m_total + stat.size. It relies on m_total staying within
    // maxTotalBytes, which holds here because an entry is added only after passing this test. With
    // a total limit of 100 and 70 used, 30 bytes pass and 31 don't.
    if (stat.size > m_limits.maxEntryBytes || stat.size > m_limits.maxTotalBytes - m_total) {
        entry.status = Entry::Status::TooLarge;
        entry.error = "the entry declares " + std::to_string(stat.size) + " bytes, more than allowed";
        return entry;
    }
    zip_file_t* file = zip_fopen_index(archive, at, 0);
    if (!file) {
        entry.error = zip_strerror(archive);
        return entry;
    }
    // What the entry may inflate to: its declared size, within a ratio of what it takes in the archive (a
    // small entry may compress as well as it likes), and the package's own ratio over all its entries.
    const std::uint64_t compressed = (stat.valid & ZIP_STAT_COMP_SIZE) ? stat.comp_size : stat.size;
    // With 1000 free bytes and a ratio of 10, an entry of 50 compressed bytes may reach 1000, and
    // one of 200 may reach 2000.
    const std::uint64_t entryRatioCap = std::max(m_limits.ratioFreeBytes, times(compressed, m_limits.maxRatio));
    const std::uint64_t packageRatioCap = std::max(m_limits.ratioFreeBytes, times(m_bytes.size(), m_limits.maxRatio));
    // Read in bounded chunks, so a declared size the data never reaches costs nothing.
    std::vector<std::uint8_t> chunk(std::min<std::uint64_t>(stat.size, kChunkBytes) + 1);
    // The buffer's extra byte keeps it non-empty for a zero-size entry and exposes surplus data:
    // an entry declaring 10 bytes is read into 11, so an eleventh byte makes got exceed the
    // declared size.
    std::uint64_t got = 0;
    for (;;) {
        const zip_int64_t n = zip_fread(file, chunk.data(), chunk.size());
        if (n < 0) {
            entry.error = std::string("read failed: ") + zip_file_strerror(file);
            break;
        }
        if (n == 0)
            break;
        got += static_cast<std::uint64_t>(n);
        // Both limits are tested before the chunk is appended, so entry.bytes doesn't grow past
        // them.
        if (got > stat.size) {
            entry.status = Entry::Status::TooLarge;
            entry.error = "the entry holds more than its declared size";
            break;
        }
        // Adding m_total makes the package cap cover all entries read so far, not just this one.
        if (got > entryRatioCap || m_total + got > packageRatioCap) {
            entry.status = Entry::Status::TooLarge;
            entry.error = "the entry inflates past " + std::to_string(m_limits.maxRatio) +
                          " times the size it takes in the package";
            break;
        }
        entry.bytes.insert(entry.bytes.end(), chunk.begin(), chunk.begin() + n);
    }
    // Every way out of the loop is a break, so the file is closed on failure too.
    zip_fclose(file);
    if (entry.error.empty() && got != stat.size)
        entry.error =
            "the entry holds " + std::to_string(got) + " bytes, not the " + std::to_string(stat.size) + " it declares";
    if (!entry.error.empty()) {
        // Drops what was read before the failure, so a caller can't mistake partial data for the
        // entry.
        entry.bytes = {};
        return entry;
    }
    // Only complete entries count towards the total. Reading the same entry twice counts it twice.
    m_total += got;
    entry.status = Entry::Status::Ok;
    return entry;
}

} // namespace kv::shell

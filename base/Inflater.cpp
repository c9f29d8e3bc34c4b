#include "base/Inflater.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>

#include <libdeflate.h>
#include <sys/mman.h>
#include <zlib.h>

namespace kv::base {

std::size_t Inflater::capFor(std::size_t inputSize, const Limits& limits)
{
    std::size_t cap = limits.maxBytes;
    if (limits.maxRatio > 0) {
        const std::size_t byRatio = inputSize > std::numeric_limits<std::size_t>::max() / limits.maxRatio
                                        ? std::numeric_limits<std::size_t>::max()
                                        : inputSize * limits.maxRatio;
        cap = std::min(cap, std::max(byRatio, limits.ratioFloor));
    }
    return cap;
}

namespace {

// zlib's streaming inflate: slower than libdeflate, but it tells a truncated stream from a damaged one.
Inflater::Result inflateStreaming(std::span<const std::uint8_t> input, std::size_t cap)
{
    using Status = Inflater::Status;
    Inflater::Result result;
    const auto fail = [&result](Status status, std::string error) {
        result.status = status;
        result.error = std::move(error);
        result.bytes.clear();
        return std::move(result);
    };
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return fail(Status::Damaged, "cannot start inflating");
    std::vector<std::uint8_t>& out = result.bytes;
    out.resize(std::min<std::size_t>(cap, std::max<std::size_t>(input.size() * 4, 1024)));
    const std::uint8_t* next = input.data();
    std::size_t left = input.size();
    std::size_t produced = 0;
    for (;;) {
        if (produced == out.size()) {
            if (out.size() >= cap) {
                // Full at the cap: larger than allowed unless the stream ends right here.
                unsigned char probe = 0;
                stream.next_out = &probe;
                stream.avail_out = 1;
                const int status = ::inflate(&stream, Z_NO_FLUSH);
                if (status == Z_STREAM_END && stream.avail_out == 1)
                    break;
                inflateEnd(&stream);
                return fail(Status::TooLarge, "unpacked data exceeds " + std::to_string(cap) + " bytes");
            }
            out.resize(std::min(cap, out.size() * 2));
        }
        // zlib counts in 32 bits: feed larger buffers in slices.
        const auto inSlice = static_cast<uInt>(std::min<std::size_t>(left, std::numeric_limits<uInt>::max()));
        const auto outSlice =
            static_cast<uInt>(std::min<std::size_t>(out.size() - produced, std::numeric_limits<uInt>::max()));
        stream.next_in = const_cast<Bytef*>(next);
        stream.avail_in = inSlice;
        stream.next_out = out.data() + produced;
        stream.avail_out = outSlice;
        const int status = ::inflate(&stream, Z_NO_FLUSH);
        next += inSlice - stream.avail_in;
        left -= inSlice - stream.avail_in;
        produced += outSlice - stream.avail_out;
        if (status == Z_STREAM_END)
            break;
        if (status == Z_BUF_ERROR && left == 0 && stream.avail_out > 0) {
            inflateEnd(&stream);
            return fail(Status::Truncated, "the compressed data is truncated");
        }
        if (status != Z_OK && status != Z_BUF_ERROR) {
            std::string reason = stream.msg ? stream.msg : zError(status);
            inflateEnd(&stream);
            return fail(Status::Damaged, "the compressed data is damaged (" + reason + ")");
        }
    }
    inflateEnd(&stream);
    out.resize(produced);
    if (out.capacity() - produced < Inflater::kRoomAfter)
        out.reserve(produced + Inflater::kRoomAfter);
    return result;
}

struct DecompressorDeleter {
    void operator()(libdeflate_decompressor* decompressor) const { libdeflate_free_decompressor(decompressor); }
};

// Deflate cannot pack tighter than about 1032:1, so no stream needs more room than this.
constexpr std::size_t kDeflateMaxRatio = 1032;
// Above this the room is not reserved; zlib's streaming inflate takes over.
constexpr std::size_t kMaxScratchBytes = std::size_t{1} << 30;

// The room one inflate writes into before its bytes are copied out at their exact size: address space reserved
// once per thread (grown when a stream could need more), so a stream is inflated in one pass whatever its
// packing ratio. A fresh page costs a fault, far more than copying it, so the first 8 MiB written stay with
// the thread for the next inflate; anything written past them is handed back at once.
class ScratchRoom {
public:
    ScratchRoom() = default;
    ScratchRoom(const ScratchRoom&) = delete;
    ScratchRoom& operator=(const ScratchRoom&) = delete;
    ~ScratchRoom() { unmap(); }

    // At least `bytes` of writable room, or nullptr.
    std::uint8_t* reserve(std::size_t bytes)
    {
        if (bytes <= m_size)
            return m_base;
        unmap();
        const std::size_t size = std::max<std::size_t>((bytes + kGrain - 1) / kGrain * kGrain, kMinimum);
        void* base = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (base == MAP_FAILED)
            return nullptr;
        m_base = static_cast<std::uint8_t*>(base);
        m_size = size;
        return m_base;
    }

    // Pages past the first few MiB go back to the kernel; those stay for the next inflate.
    void release(std::size_t written)
    {
        const std::size_t pages = std::min(m_size, (written + kPage - 1) / kPage * kPage);
        if (pages > kKept)
            madvise(m_base + kKept, pages - kKept, MADV_DONTNEED);
    }

private:
    static constexpr std::size_t kPage = 4096;
    static constexpr std::size_t kGrain = std::size_t{2} << 20;
    static constexpr std::size_t kMinimum = std::size_t{64} << 20;
    static constexpr std::size_t kKept = std::size_t{8} << 20;

    void unmap()
    {
        if (m_base)
            munmap(m_base, m_size);
        m_base = nullptr;
        m_size = 0;
    }

    std::uint8_t* m_base = nullptr;
    std::size_t m_size = 0;
};

constexpr std::size_t kZlibHeaderBytes = 2;
constexpr std::size_t kZlibTrailerBytes = 4;

// What libdeflate's zlib reader asks of a stream's head: deflate, a window it allows, a good check, no preset
// dictionary, and room for the trailer.
bool hasZlibHeader(std::span<const std::uint8_t> input)
{
    if (input.size() < kZlibHeaderBytes + kZlibTrailerBytes)
        return false;
    const unsigned cmf = input[0];
    const unsigned flg = input[1];
    return (cmf & 0x0F) == 8 && (cmf >> 4) <= 7 && ((cmf << 8) | flg) % 31 == 0 && (flg & 0x20) == 0;
}

// The big-endian Adler-32 after a raw stream of `used` bytes.
std::uint32_t trailerOf(std::span<const std::uint8_t> input, std::size_t used)
{
    const std::uint8_t* p = input.data() + kZlibHeaderBytes + used;
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// Copies the bytes out in slices, each summed first: the sum streams the slice into the first-level cache, so
// the copy reads it from there and only the writes go further out. Summing after the copy, or in slices larger
// than that cache, reads the whole room from the last level twice.
std::uint32_t copyChecked(const std::uint8_t* from, std::size_t size, std::vector<std::uint8_t>& to)
{
    constexpr std::size_t kSlice = 16 << 10;
    to.reserve(size + Inflater::kRoomAfter);
    std::uint32_t adler = 1;
    for (std::size_t at = 0; at < size; at += kSlice) {
        const std::size_t n = std::min(kSlice, size - at);
        adler = libdeflate_adler32(adler, from + at, n);
        to.insert(to.end(), from + at, from + at + n);
    }
    return adler;
}

Inflater::Result tooLarge(std::size_t cap)
{
    Inflater::Result result;
    result.status = Inflater::Status::TooLarge;
    result.error = "unpacked data exceeds " + std::to_string(cap) + " bytes";
    return result;
}

} // namespace

Inflater::Result Inflater::inflate(std::span<const std::uint8_t> input, const Limits& limits, std::size_t sizeHint)
{
    const std::size_t cap = capFor(input.size(), limits);
    // One decompressor per thread: making one costs a heap block and its set-up on every small body.
    thread_local std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> decompressor(
        libdeflate_alloc_decompressor());
    if (!decompressor)
        return inflateStreaming(input, cap);
    Result result;
    std::size_t used = 0;
    std::size_t produced = 0;
    if (sizeHint > 0) {
        result.bytes.reserve(std::min(sizeHint, cap) + kRoomAfter);
        result.bytes.resize(std::min(sizeHint, cap));
        const libdeflate_result status = libdeflate_zlib_decompress_ex(
            decompressor.get(), input.data(), input.size(), result.bytes.data(), result.bytes.size(), &used, &produced);
        if (status == LIBDEFLATE_SUCCESS) {
            result.bytes.resize(produced);
            return result;
        }
        if (status != LIBDEFLATE_INSUFFICIENT_SPACE)
            return inflateStreaming(input, cap); // damaged or cut short: zlib says which
        if (sizeHint >= cap)
            return tooLarge(cap);
        result.bytes = {};
    }
    // libdeflate needs all its room up front, and no guess of the size fits every packing ratio (a guess too
    // small starts over). The scratch room holds the most the stream can need; the bytes are copied out once.
    const std::size_t room = std::min(cap, input.size() > kMaxScratchBytes / kDeflateMaxRatio
                                               ? kMaxScratchBytes
                                               : std::max<std::size_t>(input.size() * kDeflateMaxRatio, 4096));
    thread_local ScratchRoom scratchRoom;
    std::uint8_t* scratch = room <= kMaxScratchBytes && hasZlibHeader(input) ? scratchRoom.reserve(room) : nullptr;
    if (scratch) {
        // The raw stream behind the header: its check value is taken while the bytes are copied out, instead
        // of in a pass of its own.
        const libdeflate_result status =
            libdeflate_deflate_decompress_ex(decompressor.get(), input.data() + kZlibHeaderBytes,
                                             input.size() - kZlibHeaderBytes, scratch, room, &used, &produced);
        const bool whole = status == LIBDEFLATE_SUCCESS && kZlibHeaderBytes + used + kZlibTrailerBytes <= input.size();
        const bool checked = whole && copyChecked(scratch, produced, result.bytes) == trailerOf(input, used);
        scratchRoom.release(status == LIBDEFLATE_SUCCESS ? produced : room);
        if (checked)
            return result;
        if (status == LIBDEFLATE_SUCCESS)
            return inflateStreaming(input, cap); // no check value, or a wrong one: zlib says which
        if (status != LIBDEFLATE_INSUFFICIENT_SPACE)
            return inflateStreaming(input, cap);
        if (room >= cap)
            return tooLarge(cap);
    }
    // No block that large: zlib grows its output as it goes.
    return inflateStreaming(input, cap);
}

} // namespace kv::base

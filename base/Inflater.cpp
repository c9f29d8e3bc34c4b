#include "base/Inflater.h"

#include <algorithm>
#include <limits>
#include <memory>

#include <libdeflate.h>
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
    return result;
}

struct DecompressorDeleter {
    void operator()(libdeflate_decompressor* decompressor) const { libdeflate_free_decompressor(decompressor); }
};

} // namespace

Inflater::Result Inflater::inflate(std::span<const std::uint8_t> input, const Limits& limits, std::size_t sizeHint)
{
    const std::size_t cap = capFor(input.size(), limits);
    std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> decompressor(libdeflate_alloc_decompressor());
    if (!decompressor)
        return inflateStreaming(input, cap);
    // libdeflate needs the whole output buffer up front. Start from the hint, or from a ratio that holds most
    // text; when that is too small, start over four times larger, up to the cap.
    std::size_t room = sizeHint > 0 ? sizeHint : std::max<std::size_t>(input.size() * kGuessRatio, 4096);
    room = std::min(room, cap);
    Result result;
    for (;;) {
        result.bytes.resize(room);
        std::size_t used = 0;
        std::size_t produced = 0;
        const libdeflate_result status = libdeflate_zlib_decompress_ex(decompressor.get(), input.data(), input.size(),
                                                                       result.bytes.data(), room, &used, &produced);
        if (status == LIBDEFLATE_SUCCESS) {
            result.bytes.resize(produced);
            return result;
        }
        if (status != LIBDEFLATE_INSUFFICIENT_SPACE)
            return inflateStreaming(input, cap); // damaged or cut short: zlib says which
        if (room >= cap) {
            result.bytes = {};
            result.status = Status::TooLarge;
            result.error = "unpacked data exceeds " + std::to_string(cap) + " bytes";
            return result;
        }
        room = room > cap / 4 ? cap : room * 4;
    }
}

} // namespace kv::base

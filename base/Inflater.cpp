#include "base/Inflater.h"

#include <algorithm>
#include <limits>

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

Inflater::Result Inflater::inflate(std::span<const std::uint8_t> input, const Limits& limits)
{
    Result result;
    const std::size_t cap = capFor(input.size(), limits);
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

} // namespace kv::base

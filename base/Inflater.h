#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The one zlib inflate of the client, with limits against compression bombs. Both limits bound the output:
// an absolute size, and a ratio to the input size (zlib's own ceiling is about 1032:1, so only crafted data
// meets a ratio near it). A small floor keeps the ratio from refusing tiny inputs.
namespace kv::base {

class Inflater {
public:
    Inflater() = delete;

    enum class Status { Ok, Damaged, Truncated, TooLarge };

    struct Limits {
        std::size_t maxBytes = 0;
        std::size_t maxRatio = 0; // 0: no ratio bound
        std::size_t ratioFloor = 0; // the ratio bound never goes below this many bytes
    };

    struct Result {
        Status status = Status::Ok;
        std::vector<std::uint8_t> bytes;
        std::string error; // empty when status is Ok
        bool ok() const { return status == Status::Ok; }
    };

    // The output allowed for an input of this size.
    static std::size_t capFor(std::size_t inputSize, const Limits& limits);

    // The bytes inflated keep at least this much spare capacity after them: a reader that reads whole blocks
    // past the end (the JSON reader) then reads them where they lie instead of copying them first.
    static constexpr std::size_t kRoomAfter = 64;

    // Inflates one zlib stream; bytes after the end of the stream are ignored. Never throws for bad data.
    // sizeHint: the expected output size when the caller knows it (0: unknown). With no hint, or one large
    // enough, the stream is inflated once whatever its packing ratio; a hint too small costs one more pass.
    static Result inflate(std::span<const std::uint8_t> zlibStream, const Limits& limits, std::size_t sizeHint = 0);
};

} // namespace kv::base

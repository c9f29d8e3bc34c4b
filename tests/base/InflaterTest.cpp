#include "base/Inflater.h"

#include <gtest/gtest.h>
#include <zlib.h>

namespace kv::base {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes deflated(const std::string& text)
{
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    Bytes out(size);
    compress(out.data(), &size, reinterpret_cast<const Bytef*>(text.data()), static_cast<uLong>(text.size()));
    out.resize(size);
    return out;
}

TEST(Inflater, StatusesAndLimits)
{
    const std::string text(100000, 'x');
    const Bytes good = deflated(text);
    Bytes trailing = good;
    trailing.push_back(0x42);
    Bytes truncated = good;
    truncated.resize(truncated.size() - 3);
    Bytes damaged = good;
    damaged[0] = 0x00; // no zlib header
    using S = Inflater::Status;
    struct Case {
        const char* what;
        Bytes input;
        Inflater::Limits limits;
        S status;
    };
    const Case cases[] = {
        {"whole stream", good, {1 << 20, 0, 0}, S::Ok},
        {"exactly at the size cap", good, {100000, 0, 0}, S::Ok},
        {"one byte over the size cap", good, {99999, 0, 0}, S::TooLarge},
        {"bytes after the stream are ignored", trailing, {1 << 20, 0, 0}, S::Ok},
        {"truncated", truncated, {1 << 20, 0, 0}, S::Truncated},
        {"damaged header", damaged, {1 << 20, 0, 0}, S::Damaged},
        {"empty", Bytes{}, {1 << 20, 0, 0}, S::Truncated},
        {"over the ratio", good, {1 << 20, 10, 0}, S::TooLarge},
        {"ratio floor lets small bombs pass", good, {1 << 20, 10, 100000}, S::Ok},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Inflater::Result result = Inflater::inflate(c.input, c.limits);
        EXPECT_EQ(result.status, c.status) << result.error;
        EXPECT_EQ(result.error.empty(), c.status == S::Ok);
        if (c.status == S::Ok)
            EXPECT_EQ(std::string(result.bytes.begin(), result.bytes.end()), text);
        else
            EXPECT_TRUE(result.bytes.empty());
    }
}

} // namespace
} // namespace kv::base

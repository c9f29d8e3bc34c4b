/*
 * Feeds hand-built byte arrays to AtfData and checks the format, size and texture count it reads,
 * or the error it throws. Byte 6 tells the two header layouts apart: 255 means the newer one, with
 * its fields from byte 12 on, and any other value is itself the format of the older one. Sides are
 * stored as exponents of two, so 9 and 8 stand for 512x256.
 */
#include <gtest/gtest.h>

#include "base/Errors.h"
#include "scene/textures/AtfData.h"

using namespace kv::scene;

namespace {

ByteArrayPtr bytes(std::vector<std::uint8_t> data) { return std::make_shared<const ByteArray>(std::move(data)); }

// A newer-variant header: byte 5 flags, byte 6 255, then format, exponents and count at 12.
std::vector<std::uint8_t> newer(std::uint8_t flags, std::uint8_t format, std::uint8_t ew, std::uint8_t eh,
                                std::uint8_t count)
{
    return {'A', 'T', 'F', 0, 0, flags, 255, 0, 0, 0, 0, 0, format, ew, eh, count};
}

} // namespace

TEST(AtfData, HeaderVectors)
{
    struct Case {
        const char* what;
        std::vector<std::uint8_t> data;
        const char* format;
        std::int32_t width, height, numTextures;
    };
    // Worked cases for byte 5 of the newer layout: 0x14 has bit 0 clear and 0x14 >> 1 = 10, which
    // replaces the count byte 3. 0x0B has bit 0 set, so the result is 1 whatever the other bits
    // and the count byte 12 say.
    const Case cases[] = {
        {"older variant", {'A', 'T', 'F', 0, 0, 0, 2, 9, 8, 10}, "compressed", 512, 256, 10},
        {"older variant keeps the count despite byte 5",
         {'A', 'T', 'F', 0, 0, 7, 4, 1, 1, 3},
         "compressedAlpha",
         2,
         2,
         3},
        {"bit 0 of byte 5: top level only", newer(0x0B, 3, 4, 4, 12), "compressed", 16, 16, 1},
        {"count from byte 5", newer(0x14, 1, 4, 4, 3), "bgra", 16, 16, 10},
        {"byte 5 zero: the count byte stands", newer(0, 5, 2, 3, 4), "compressedAlpha", 4, 8, 4},
        {"exponent 0 gives 1", newer(0, 0, 0, 0, 1), "bgra", 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const AtfData data(bytes(c.data));
        EXPECT_EQ(data.format(), c.format);
        EXPECT_EQ(data.width(), c.width);
        EXPECT_EQ(data.height(), c.height);
        EXPECT_EQ(data.numTextures(), c.numTextures);
        EXPECT_EQ(data.data()->size(), c.data.size());
    }
}

TEST(AtfData, Errors)
{
    EXPECT_TRUE(AtfData::isAtfData({'A', 'T', 'F'}));
    EXPECT_FALSE(AtfData::isAtfData({'A', 'T'}));
    // Three bytes pass the signature check, so the constructor fails only when it reads on. In the
    // next case the 255 selects the newer layout, whose format byte at 12 lies past the eight
    // bytes given.
    EXPECT_THROW(AtfData(bytes({'A', 'T', 'F'})), kv::base::EOFError);
    EXPECT_THROW(AtfData(bytes({'A', 'T', 'F', 0, 0, 0, 255, 0})), kv::base::EOFError);
    try {
        AtfData(bytes({'P', 'N', 'G', 0, 0, 0, 1, 1, 1, 1}));
        FAIL();
    } catch (const kv::base::ArgumentError& e) {
        EXPECT_STREQ(e.what(), "Invalid ATF data");
    }
    // 0x82 is format 2 with the top bit set; it must be refused, not masked down to a valid code.
    for (std::uint8_t code : {std::uint8_t(6), std::uint8_t(0x82)}) {
        try {
            AtfData(bytes(newer(0, code, 1, 1, 1)));
            FAIL();
        } catch (const kv::base::ArgumentError&) {
            FAIL() << "not an argument error";
        } catch (const kv::base::Error& e) {
            EXPECT_STREQ(e.what(), "Invalid ATF format");
        }
    }
    // A hostile exponent does not shift past the integer.
    EXPECT_EQ(AtfData(bytes(newer(0, 1, 40, 31, 1))).width(), 0);
}

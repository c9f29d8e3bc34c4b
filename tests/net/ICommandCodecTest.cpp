#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net/AMF3Codec.h"
#include "net/AMF3Command.h"
#include "net/DIYCodec.h"
#include "platform/Log.h"
#include "tests/net/TestRecords.h"

using namespace kv;
using namespace kv::net;

namespace {

class Ping : public AMF3Command {
public:
    static constexpr std::string_view kClassPath = "test.codec.Ping";
    Ping()
        : AMF3Command(611)
    {
    }
};

struct CodecCase {
    const char* name;
    std::function<std::unique_ptr<ICommandCodec>()> make;
    std::vector<std::uint8_t> breaking;
    const char* reason;
    std::function<std::vector<std::uint8_t>(ICommandCodec&)> goodMessage;
};

std::vector<CodecCase> codecs()
{
    auto commands = std::make_shared<CommandSet>();
    commands->addCommandClasses<test::GoldNotify, Ping>();
    auto bytesOf = [](const ByteArrayEx& b) { return std::vector<std::uint8_t>(b.bytes().begin(), b.bytes().end()); };
    return {
        {"DIYCodec",
         [commands] { return std::make_unique<DIYCodec>(commands); },
         {0x03},
         "frame length 3 below 4",
         [bytesOf](ICommandCodec& c) { return bytesOf(c.encode(test::GoldNotify())); }},
        {"AMF3Codec",
         [commands] { return std::make_unique<AMF3Codec>(commands); },
         {0x12},
         "unknown type marker 18",
         [bytesOf](ICommandCodec& c) { return bytesOf(c.encode(Ping())); }},
    };
}

} // namespace

TEST(ICommandCodec, EveryCodecBreaksItsStreamTheSameWay)
{
    for (const CodecCase& c : codecs()) {
        SCOPED_TRACE(c.name);
        platform::LogCapture capture;
        auto codec = c.make();
        std::vector<std::string> reasons;
        codec->setBrokenStreamHandler([&](const std::string& why) { reasons.push_back(why); });
        const auto good = c.goodMessage(*codec);

        EXPECT_FALSE(codec->decode(c.breaking));
        EXPECT_TRUE(codec->streamBroken());
        EXPECT_EQ(codec->brokenReason(), c.reason);
        EXPECT_TRUE(capture.contains(std::string(c.name) + ": broken stream, " + c.reason));
        // Broken: data is ignored and the handler is not called again.
        EXPECT_FALSE(codec->decode(good));
        EXPECT_FALSE(codec->decode(c.breaking));
        EXPECT_EQ(reasons, std::vector<std::string>{c.reason});

        codec->reset();
        EXPECT_FALSE(codec->streamBroken());
        EXPECT_EQ(codec->brokenReason(), "");
        const auto list = codec->decode(good);
        ASSERT_TRUE(list);
        EXPECT_EQ(list->size(), 1u);
    }
}

TEST(ICommandCodec, AHandlerMayReplaceItselfWhileItRuns)
{
    for (const CodecCase& c : codecs()) {
        SCOPED_TRACE(c.name);
        platform::LogCapture capture;
        auto codec = c.make();
        std::string seen;
        // Captures too large for std::function's inline room: replacing the handler frees them.
        const std::string tag(200, 'h');
        codec->setBrokenStreamHandler([&codec, &seen, tag](const std::string& why) {
            codec->setBrokenStreamHandler({});
            seen = tag + why;
        });
        codec->decode(c.breaking);
        EXPECT_EQ(seen, tag + c.reason);
    }
}

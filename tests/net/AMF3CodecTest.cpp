#include <gtest/gtest.h>

#include <vector>

#include "base/Errors.h"
#include "base/amf3/AMF3Writer.h"
#include "net/AMF3Codec.h"
#include "net/AMF3Command.h"
#include "platform/Log.h"
#include "tests/net/TestRecords.h"

using namespace kv;
using namespace kv::net;

namespace {

class StageCommand : public AMF3Command {
public:
    static constexpr std::string_view kClassPath = "test.amf3.StageCommand";
    StageCommand()
        : AMF3Command(611)
    {
    }
};

base::Bytes valueBytes(std::int32_t code, std::int32_t n)
{
    base::Value value = base::Value::object();
    value.objectEntries()->set("code", base::Value(code));
    value.objectEntries()->set("n", base::Value(n));
    return base::AMF3Writer::encode(value);
}

std::vector<std::uint8_t> joined(std::initializer_list<base::Bytes> parts)
{
    std::vector<std::uint8_t> out;
    for (const auto& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

struct Fixture {
    Fixture()
    {
        commands->addCommandClass(CommandClass::of<StageCommand>());
        commands->addCommandClass(CommandClass::of<test::GoldNotify>()); // code 261, not an AMF3 message
    }
    std::shared_ptr<CommandSet> commands = std::make_shared<CommandSet>();
    AMF3Codec codec{commands};
};

std::int32_t nOf(const NetCommandPtr& cmd) { return std::static_pointer_cast<AMF3Command>(cmd)->fields["n"].toInt32(); }

} // namespace

TEST(AMF3Command, CarriesItsCodeAsItsOnlyEntry)
{
    StageCommand command;
    EXPECT_EQ(command.code(), 611);
    ASSERT_EQ(command.fields.objectEntries()->size(), 1u);
    EXPECT_EQ(command.fields["code"], base::Value(611));
}

TEST(AMF3Codec, EncodesFieldsAndRefusesOtherMessages)
{
    Fixture f;
    platform::LogCapture capture;
    StageCommand command;
    command.fields.objectEntries()->set("stage", base::Value("a"));
    const ByteArrayEx bytes = f.codec.encode(command);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.bytes().begin(), bytes.bytes().end()),
              base::AMF3Writer::encode(command.fields));
    EXPECT_TRUE(capture.contains("amf3 encode length: " + std::to_string(bytes.length())));

    EXPECT_THROW(f.codec.encode(test::GoldNotify()), base::Error);
    EXPECT_TRUE(capture.contains("amf3 command encode error: [object GoldNotify]"));
}

TEST(AMF3Codec, DecodesEveryValueOfAnArrivalAndSkipsUnknownCodes)
{
    Fixture f;
    platform::LogCapture capture;
    const auto list = f.codec.decode(joined({valueBytes(611, 1), valueBytes(261, 2), valueBytes(99, 3),
                                             base::AMF3Writer::encode(base::Value(nullptr)), valueBytes(611, 4)}));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ(nOf((*list)[0]), 1);
    EXPECT_EQ(nOf((*list)[1]), 4);
    EXPECT_TRUE(capture.contains("unable to decode command, code = 261"));
    EXPECT_TRUE(capture.contains("unable to decode command, code = 99"));
    EXPECT_FALSE(f.codec.decode(std::vector<std::uint8_t>{}));
}

TEST(AMF3Codec, AValueCutAtAnyByteIsDecodedOnceTheRestArrives)
{
    const auto stream = joined({valueBytes(611, 1), valueBytes(611, 2)});
    const std::size_t firstLength = valueBytes(611, 1).size();
    for (std::size_t cut = 1; cut < stream.size(); ++cut) {
        SCOPED_TRACE(cut);
        Fixture f;
        const auto head = f.codec.decode(std::span(stream).first(cut));
        const auto tail = f.codec.decode(std::span(stream).subspan(cut));
        std::vector<std::int32_t> got;
        for (const auto* list : {&head, &tail}) {
            if (*list) {
                for (const auto& cmd : **list)
                    got.push_back(nOf(cmd));
            }
        }
        EXPECT_EQ(got, (std::vector<std::int32_t>{1, 2}));
        EXPECT_EQ(head ? head->size() : 0u, cut >= firstLength ? 1u : 0u);
        EXPECT_FALSE(f.codec.streamBroken());
    }
}

TEST(AMF3Codec, ConsumedBytesAreDroppedOnceTheBufferIsLarge)
{
    Fixture f;
    std::vector<std::uint8_t> stream;
    while (stream.size() < static_cast<std::size_t>(AMF3Codec::MAX_BUFFER_SIZE)) {
        const auto bytes = valueBytes(611, 5);
        stream.insert(stream.end(), bytes.begin(), bytes.end());
    }
    const auto partial = valueBytes(611, 6);
    stream.insert(stream.end(), partial.begin(), partial.end() - 1);
    ASSERT_TRUE(f.codec.decode(stream));
    EXPECT_EQ(f.codec.receiveBuffer().length(), partial.size() - 1);
    EXPECT_EQ(f.codec.receiveBuffer().position(), 0u);
    const auto rest = f.codec.decode(std::span(partial).last(1));
    ASSERT_TRUE(rest);
    EXPECT_EQ(nOf((*rest)[0]), 6);
}

// A large value in small pieces: the held bytes are appended, never copied afresh on each arrival (that made
// the cost grow with the square of the size), the value is read once whole.
TEST(AMF3Codec, ALargeValueInPiecesIsHeldWithoutCopiesAndReadOnce)
{
    Fixture f;
    base::Value big = base::Value::object();
    big.objectEntries()->set("code", base::Value(611));
    base::Value rows = base::Value::array();
    for (int i = 0; i < 30000; ++i)
        rows.arrayItems()->push_back(base::Value("row " + std::to_string(i)));
    big.objectEntries()->set("rows", rows);
    const auto stream = joined({valueBytes(611, 1), base::AMF3Writer::encode(big), valueBytes(611, 2)});
    ASSERT_GT(stream.size(), 4u * AMF3Codec::MAX_BUFFER_SIZE);
    std::vector<std::int32_t> got;
    std::vector<const std::uint8_t*> buffers;
    std::size_t bigValues = 0;
    constexpr std::size_t kPiece = 4096;
    for (std::size_t at = 0; at < stream.size(); at += kPiece) {
        if (const auto list = f.codec.decode(std::span(stream).subspan(at, std::min(kPiece, stream.size() - at)))) {
            for (const auto& cmd : *list) {
                const auto& fields = std::static_pointer_cast<AMF3Command>(cmd)->fields;
                if (fields["rows"].isArray()) {
                    ++bigValues;
                    const auto& items = *fields["rows"].arrayItems();
                    ASSERT_EQ(items.size(), 30000u);
                    EXPECT_EQ(items[0].toString(), "row 0");
                    EXPECT_EQ(items[29999].toString(), "row 29999");
                } else {
                    got.push_back(nOf(cmd));
                }
            }
        }
        const auto* data = f.codec.receiveBuffer().bytes().data();
        if (buffers.empty() || buffers.back() != data)
            buffers.push_back(data);
    }
    EXPECT_EQ(got, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(bigValues, 1u);
    EXPECT_FALSE(f.codec.streamBroken());
    // The buffer only grows geometrically while the value is held.
    EXPECT_LE(buffers.size(), 16u);
    EXPECT_EQ(f.codec.receiveBuffer().length(), 0u);
}

TEST(AMF3Codec, UnreadableOrEndlessValuesBreakTheStream)
{
    {
        Fixture f;
        std::string reason;
        f.codec.setBrokenStreamHandler([&](const std::string& why) { reason = why; });
        const auto list = f.codec.decode(joined({valueBytes(611, 1), base::Bytes{0x12}, valueBytes(611, 2)}));
        ASSERT_TRUE(list);
        EXPECT_EQ(list->size(), 1u); // what came before the bad value
        EXPECT_TRUE(f.codec.streamBroken());
        EXPECT_EQ(reason, "unknown type marker 18");
        EXPECT_FALSE(f.codec.decode(valueBytes(611, 3)));
        f.codec.reset();
        EXPECT_TRUE(f.codec.decode(valueBytes(611, 3)));
    }
    {
        // An unfinished value may not grow without end.
        auto commands = std::make_shared<CommandSet>();
        AMF3Codec codec(commands, 100);
        const std::vector<std::uint8_t> opening = {0x06, 0xFF, 0xFF, 0xFF, 0x7F};
        EXPECT_FALSE(codec.decode(opening));
        EXPECT_FALSE(codec.streamBroken());
        EXPECT_FALSE(codec.decode(std::vector<std::uint8_t>(100, 'a')));
        EXPECT_TRUE(codec.streamBroken());
    }
}

TEST(AMF3Codec, AReferenceBombBreaksTheStreamInsteadOfTheProcess)
{
    // {code: 611, x: [xml text of 10,000 bytes, then 5,000 references to it]}: 20 KB that would copy 50 MB.
    base::Bytes bomb = {0x0A, 0x0B, 0x01, 0x09, 'c',  'o',  'd',  'e',  0x04, 0x84, 0x63,
                        0x03, 'x',  0x09, 0xCE, 0x11, 0x01, 0x0B, 0x81, 0x9C, 0x21};
    bomb.insert(bomb.end(), 10000, 'x');
    for (int i = 1; i < 5000; ++i) {
        bomb.push_back(0x0B);
        bomb.push_back(0x04); // object reference 2: the text (0 is the object, 1 the array)
    }
    bomb.push_back(0x01);

    Fixture f;
    platform::LogCapture capture;
    std::string reason;
    f.codec.setBrokenStreamHandler([&](const std::string& why) { reason = why; });
    EXPECT_FALSE(f.codec.decode(joined({bomb, valueBytes(611, 1)})));
    EXPECT_TRUE(f.codec.streamBroken());
    EXPECT_EQ(reason, "value too large when expanded");
}

/*
 * Checks how messages become frames and how a stream of received bytes becomes messages again. A
 * frame is a variable-length size, a two-byte code whose top bit marks a compressed body, a
 * two-byte digest and the body. The codec keeps unfinished input between decode() calls, so many
 * tests feed it in pieces and look at what each call returns. A bad body costs only its own frame,
 * while a bad length or an oversized body breaks the stream until reset(). Later tests cover the
 * reuse of message objects through the pool and the fast field readers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "net/DIYCodec.h"
#include "net/DigestSettings.h"
#include "platform/Log.h"
#include "tests/net/TestRecords.h"

namespace kv::net {
namespace {

using Bytes = std::vector<std::uint8_t>;
Bytes contents(const ByteArray& b) { return Bytes(b.bytes().begin(), b.bytes().end()); }

// Development values only.
constexpr std::int32_t kDevKey = 0x5A3C;

class DIYCodecTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The digest key is found by the short class name, without the package. Settings are
        // installed for the whole process, so TearDown puts the defaults back for the next test.
        DigestSettings settings;
        settings.keys["KeyedLoginRequest"] = kDevKey;
        DigestSettings::install(settings);
        commands = std::make_shared<CommandSet>();
        commands
            ->addCommandClasses<test::PassStageRequest, test::EmptyMessage, test::GoldNotify, test::SkillsNotify,
                                test::ListNotify, test::BlobMessage, test::KeyedLoginRequest, test::ResultMessage>();
        // The codec shares this set rather than taking a snapshot, so a class added to it later in
        // a test is known to the codec as well.
        codec = std::make_unique<DIYCodec>(commands);
    }
    void TearDown() override { DigestSettings::install({}); }

    // Builds a frame by hand so that tests can send codes, digests and bodies that encode() would
    // not produce. The digest is written as given, not computed.
    static Bytes frame(std::uint32_t code, std::uint32_t digest, const Bytes& body)
    {
        ByteArrayEx b;
        // The size counts the code and the digest, two bytes each, and the body, but not the size
        // field itself.
        b.writeVariableInt(static_cast<std::int32_t>(body.size() + 4));
        b.writeShort(static_cast<std::int32_t>(code));
        b.writeShort(static_cast<std::int32_t>(digest));
        b.writeRaw(body.data(), body.size());
        return contents(b);
    }
    // A whole frame of 13 bytes: one for the size, four for the header and eight for the two ints.
    // The encoder has an empty set, since encoding needs no registered class.
    static Bytes goldFrame(std::int32_t gold)
    {
        test::GoldNotify n;
        n.gold = gold;
        n.goldChange = -gold;
        DIYCodec encoder(std::make_shared<CommandSet>());
        return contents(encoder.encode(n));
    }
    static Bytes join(std::initializer_list<Bytes> parts)
    {
        Bytes out;
        for (const auto& p : parts)
            out.insert(out.end(), p.begin(), p.end());
        return out;
    }
    // Lists the gold values in order of arrival; no list gives an empty result. Use it only where
    // all decoded messages are GoldNotify, because the cast is dereferenced directly.
    std::vector<std::int32_t> golds(const std::optional<CommandList>& list)
    {
        std::vector<std::int32_t> out;
        if (list) {
            for (const auto& c : *list)
                out.push_back(std::dynamic_pointer_cast<test::GoldNotify>(c)->gold);
        }
        return out;
    }

    std::shared_ptr<CommandSet> commands;
    std::unique_ptr<DIYCodec> codec;
};

TEST_F(DIYCodecTest, FrameOfCode611WithFiveByteBody)
{
    test::PassStageRequest request;
    request.stageId = 0x01020304;
    request.mode = 5;
    // 611 is 0x0263. The size is 4 + 5 = 9, and the digest is zero because this message has no
    // key.
    EXPECT_EQ(contents(codec->encode(request)), (Bytes{0x09, 0x02, 0x63, 0x00, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05}));
}

TEST_F(DIYCodecTest, EmptyBodyIsLengthFourOnly)
{
    EXPECT_EQ(contents(codec->encode(test::EmptyMessage())), (Bytes{0x04, 0x01, 0x01, 0x00, 0x00}));
    // A frame without a body is still a message, so a size of exactly 4 is the smallest valid one.
    const auto list = codec->decode(Bytes{0x04, 0x01, 0x01, 0x00, 0x00});
    ASSERT_TRUE(list);
    EXPECT_EQ(list->at(0)->code(), 257);
}

TEST_F(DIYCodecTest, BodyOf124BytesTakesTwoLengthBytes)
{
    test::BlobMessage message;
    message.blob.setLength(123); // count byte + 123 bytes
    const Bytes frameBytes = contents(codec->encode(message));
    // The size is 124 + 4 = 128, the first value that does not fit in seven bits, so it is written
    // as 80 01.
    ASSERT_EQ(frameBytes.size(), 2u + 4u + 124u);
    EXPECT_EQ(frameBytes[0], 0x80);
    EXPECT_EQ(frameBytes[1], 0x01);
    const auto list = codec->decode(frameBytes);
    ASSERT_TRUE(list);
    EXPECT_EQ(std::dynamic_pointer_cast<test::BlobMessage>(list->at(0))->blob.length(), 123u);
}

TEST_F(DIYCodecTest, CompressedCodeIsInflatedAndDecoded)
{
    ByteArray body;
    // The body's stageId happens to be 611 as well; the code of the message comes from the header.
    body.writeInt(611);
    body.writeByte(9);
    body.compress();
    // 0x8263 is 0x8000 | 611. The flag has to be removed before the class is looked up, so code()
    // gives plain 611 below.
    const auto list = codec->decode(frame(0x8263, 0, contents(body)));
    ASSERT_TRUE(list);
    const auto request = std::dynamic_pointer_cast<test::PassStageRequest>(list->at(0));
    ASSERT_TRUE(request);
    EXPECT_EQ(request->code(), 611);
    EXPECT_EQ(request->stageId, 611);
    EXPECT_EQ(request->mode, 9u);
}

TEST_F(DIYCodecTest, DigestOfKeyedMessageOnTheWireBytes)
{
    test::KeyedLoginRequest login;
    login.user = "player";
    login.ssKey = 77;
    const Bytes encoded = contents(codec->encode(login));
    ByteArrayEx body = login.toBytes();
    const std::int32_t expected = body.getDigest(kDevKey);
    // With a one-byte size the digest stands at indexes 3 and 4, high byte first.
    EXPECT_EQ((encoded[3] << 8) | encoded[4], expected);
    // Zero is what a message without a key carries, so it would not show that the key was used.
    EXPECT_NE(expected, 0);
    ASSERT_TRUE(codec->decode(encoded));

    // A received keyed message with a compressed body: the digest covers the compressed bytes.
    ByteArrayEx compressed = login.toBytes();
    compressed.compress();
    // The digest is taken after compress(), in the order a receiver works: check the bytes as they
    // came, then inflate them.
    const std::int32_t compressedDigest = compressed.getDigest(kDevKey);
    const auto list =
        codec->decode(frame(0x8000 | 17, static_cast<std::uint32_t>(compressedDigest), contents(compressed)));
    ASSERT_TRUE(list);
    EXPECT_EQ(std::dynamic_pointer_cast<test::KeyedLoginRequest>(list->at(0))->user, "player");
}

TEST_F(DIYCodecTest, UnkeyedMessageHasZeroDigest)
{
    const Bytes encoded = goldFrame(5);
    EXPECT_EQ(encoded[3], 0);
    EXPECT_EQ(encoded[4], 0);
}

TEST_F(DIYCodecTest, EncodeCompressesFromTheThreshold)
{
    // The body is 302 bytes, two for the count and 300 of data, well over this threshold. The
    // threshold belongs to one codec, so a second codec on the same set still sends the body as it
    // is.
    codec->setCompressThreshold(10);
    test::BlobMessage message;
    message.blob.setLength(300);
    const Bytes encoded = contents(codec->encode(message));
    EXPECT_EQ(contents(DIYCodec(commands).encode(message))[2] & 0x80, 0) << "another connection keeps its own";
    EXPECT_EQ(encoded[2] & 0x80, 0x80);
    const auto list = codec->decode(encoded);
    ASSERT_TRUE(list);
    EXPECT_EQ(std::dynamic_pointer_cast<test::BlobMessage>(list->at(0))->blob.length(), 300u);
}

TEST_F(DIYCodecTest, EncodeRefusesNonFieldListMessages)
{
    // Derives from NetCommand directly and so has no field list to write the body from.
    struct Other : NetCommand {
        std::int32_t code() const override { return 1; }
    };
    EXPECT_THROW(codec->encode(Other()), base::Error);
}

TEST_F(DIYCodecTest, TwoFramesAndAHalf)
{
    const Bytes third = goldFrame(3);
    // Four bytes of the third frame are its size, its code and half of its digest.
    const Bytes data = join({goldFrame(1), goldFrame(2), Bytes(third.begin(), third.begin() + 4)});
    EXPECT_EQ(golds(codec->decode(data)), (std::vector<std::int32_t>{1, 2}));
    // One more byte completes the header but not the body. With no message finished, the result is
    // nullopt and not an empty list.
    EXPECT_EQ(codec->decode(Bytes(third.begin() + 4, third.begin() + 5)), std::nullopt);
    EXPECT_EQ(golds(codec->decode(Bytes(third.begin() + 5, third.end()))), (std::vector<std::int32_t>{3}));
}

std::ptrdiff_t linesWith(const platform::LogCapture& log, std::string_view fragment)
{
    return std::count_if(log.lines().begin(), log.lines().end(),
                         [fragment](const std::string& line) { return line.find(fragment) != std::string::npos; });
}

TEST_F(DIYCodecTest, UnknownCodesAreSkippedInThePass)
{
    platform::LogCapture log;
    Bytes data;
    // All the unknown frames arrive in one call. Their size fields are sound, so the codec can
    // step over each one and still reach the known frame at the end.
    for (int i = 0; i < 1000; ++i)
        data = join({data, frame(999, 0, {1, 2, 3})});
    data = join({data, goldFrame(8)});
    EXPECT_EQ(golds(codec->decode(data)), (std::vector<std::int32_t>{8}));
    EXPECT_TRUE(log.contains("command read error, invalid command code: 999"));
    EXPECT_EQ(linesWith(log, "invalid command code: 999"), 1) << "a repeated code is logged once";
}

TEST_F(DIYCodecTest, ManyUnknownCodesLogABoundedNumberOfLines)
{
    platform::LogCapture log;
    Bytes data;
    // The codes 3000 to 3499 are all different, so logging each code once would still give 500
    // lines. The limit keeps a peer from filling the log.
    for (int i = 0; i < 500; ++i)
        data = join({data, frame(3000 + i, 0, {1})});
    data = join({data, goldFrame(5)});
    EXPECT_EQ(golds(codec->decode(data)), (std::vector<std::int32_t>{5}));
    EXPECT_EQ(linesWith(log, "invalid command code"), 33) << "32 codes and the line that says no more are logged";
}

TEST_F(DIYCodecTest, CodeOfANonFieldListClassIsSkipped)
{
    struct Plain : NetCommand {
        std::int32_t code() const override { return 4000; }
    };
    // The set accepts this class, but it is no DIYCommand and cannot be filled from a body, so the
    // codec treats its code like an unknown one.
    commands->addCommandClass(CommandClass{"test.net.Plain", [] { return NetCommandPtr(std::make_shared<Plain>()); }});
    platform::LogCapture log;
    EXPECT_EQ(golds(codec->decode(join({frame(4000, 0, {}), goldFrame(6)}))), (std::vector<std::int32_t>{6}));
    EXPECT_TRUE(log.contains("command read error, invalid command code: 4000"));
}

TEST_F(DIYCodecTest, DroppedFramesDoNotStopThePass)
{
    platform::LogCapture log;
    // The three faults are a body that is not zlib data, a body of four bytes where GoldNotify
    // needs eight, and a keyed message with a wrong digest. Good frames stand between them to show
    // that each fault ends at its own frame.
    const Bytes badZlib = frame(0x8000 | 261, 0, {1, 2, 3, 4});
    const Bytes shortBody = frame(261, 0, {0, 0, 0, 1});
    const Bytes badDigest = frame(17, 1, {0x00, 0x00, 0x01});
    const auto list =
        codec->decode(join({goldFrame(1), badZlib, goldFrame(2), shortBody, goldFrame(3), badDigest, goldFrame(4)}));
    EXPECT_EQ(golds(list), (std::vector<std::int32_t>{1, 2, 3, 4}));
    EXPECT_TRUE(log.contains("==== DIYCodec.readOneCommand() uncompress error!"));
    EXPECT_TRUE(log.contains("command crc error!"));
    EXPECT_TRUE(log.contains("DIYObject.fromBytes() error: "));
}

TEST_F(DIYCodecTest, BrokenStreams)
{
    struct Case {
        const char* what;
        Bytes data;
    };
    // A size below 4 cannot cover the code and the digest. 81 80 80 08 is 8 * 2097152 + 1 =
    // 16777217, one more than 16 MiB. In the last case the first five bytes all ask for another,
    // which is more than a 32-bit value can need. After such a size the start of the next frame is
    // unknown, so none of these can be skipped like a bad body.
    const Case cases[] = {
        {"length 0", {0x00, 0x01, 0x02}},
        {"length 3", {0x03, 0x01, 0x02, 0x00}},
        {"negative length", {0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 0x00}},
        {"length over the cap", {0x81, 0x80, 0x80, 0x08}},
        {"length field of six bytes", {0x80, 0x80, 0x80, 0x80, 0x80, 0x00}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform::LogCapture log;
        std::string reported;
        codec->reset();
        // Set anew in each round, since the handler writes to a string that lives only for that
        // round.
        codec->setBrokenStreamHandler([&](const std::string& reason) { reported = reason; });
        const auto list = codec->decode(join({goldFrame(1), c.data, goldFrame(2)}));
        // The frame before the fault is still delivered; the one after it is not.
        EXPECT_EQ(golds(list), (std::vector<std::int32_t>{1}));
        EXPECT_TRUE(codec->streamBroken());
        EXPECT_FALSE(reported.empty());
        EXPECT_EQ(codec->receiveBuffer().length(), 0u);
        // Even a good frame is refused while the stream is broken, until reset() allows input
        // again.
        EXPECT_EQ(codec->decode(goldFrame(3)), std::nullopt);
        codec->reset();
        EXPECT_EQ(golds(codec->decode(goldFrame(4))), (std::vector<std::int32_t>{4}));
    }
}

TEST_F(DIYCodecTest, InflatedBodyOverTheCapBreaksTheStream)
{
    // The cap is 1000 here. The body is compressed from 5000 equal bytes, so the frame itself
    // stays small and it is the inflated size that goes over. Unlike data that cannot be inflated,
    // this breaks the whole stream.
    DIYCodec small(commands, 1000);
    ByteArray body;
    body.setLength(5000);
    body.compress();
    small.decode(frame(0x8000 | 900, 0, contents(body)));
    EXPECT_TRUE(small.streamBroken());
}

TEST_F(DIYCodecTest, ResetDropsAPartialFrame)
{
    const Bytes first = goldFrame(1);
    EXPECT_EQ(codec->decode(Bytes(first.begin(), first.begin() + 6)), std::nullopt);
    // Without the reset, the next bytes would be taken as the rest of the first frame's body.
    codec->reset();
    EXPECT_EQ(golds(codec->decode(goldFrame(2))), (std::vector<std::int32_t>{2}));
}

TEST_F(DIYCodecTest, CompactionAtExactly512KiB)
{
    test::BlobMessage big;
    big.blob.setLength(400000);
    const Bytes first = contents(codec->encode(big));
    big.blob.setLength(200000);
    const Bytes second = contents(codec->encode(big));
    // The first frame has 400010 bytes: 400000 of data and three each for the count and the size,
    // with four for the header. That leaves 124277 or 124278 bytes of the second frame, which
    // bring the buffer to one byte below 512 KiB and to exactly 512 KiB.
    for (std::size_t total : {std::size_t{524287}, std::size_t{524288}}) {
        SCOPED_TRACE(total);
        codec->reset();
        const std::size_t partial = total - first.size();
        const auto list =
            codec->decode(join({first, Bytes(second.begin(), second.begin() + static_cast<long>(partial))}));
        ASSERT_TRUE(list);
        EXPECT_EQ(list->size(), 1u);
        if (total == 524287) {
            // Below the limit the consumed frame stays in the buffer and the position points
            // behind it.
            EXPECT_EQ(codec->receiveBuffer().length(), 524287u);
            EXPECT_EQ(codec->receiveBuffer().position(), first.size());
        } else {
            // At the limit the consumed bytes are dropped and the unfinished frame moves to the
            // front, so the position must become 0 as well.
            EXPECT_EQ(codec->receiveBuffer().length(), partial);
            EXPECT_EQ(codec->receiveBuffer().position(), 0u);
        }
        // The second frame must be completed correctly whether or not its first part was moved.
        const auto rest = codec->decode(Bytes(second.begin() + static_cast<long>(partial), second.end()));
        ASSERT_TRUE(rest);
        EXPECT_EQ(std::dynamic_pointer_cast<test::BlobMessage>(rest->at(0))->blob.length(), 200000u);
    }
}

// A stream of mixed frames, cut at every byte boundary and at random chunk sizes, yields every message
// exactly once and in order.
class StreamCutTest : public DIYCodecTest {
protected:
    void SetUp() override
    {
        // Has to run first: it makes the codec that encodes the stream below.
        DIYCodecTest::SetUp();
        std::vector<std::shared_ptr<DIYCommand>> messages;
        auto gold = std::make_shared<test::GoldNotify>();
        gold->gold = 1000;
        messages.push_back(gold);
        messages.push_back(std::make_shared<test::EmptyMessage>());
        auto skills = std::make_shared<test::SkillsNotify>();
        skills->skills.set("a", 1);
        skills->matrix.set("2", 3);
        messages.push_back(skills);
        auto list = std::make_shared<test::ListNotify>();
        list->names = {"one", "two"};
        list->role = std::make_shared<test::LocalRoleRecord>();
        list->role->name = "r";
        messages.push_back(list);
        auto blob = std::make_shared<test::BlobMessage>();
        blob->blob.setLength(300); // a two-byte length field
        messages.push_back(blob);
        auto login = std::make_shared<test::KeyedLoginRequest>();
        login->user = "u";
        messages.push_back(login);
        for (const auto& m : messages) {
            // expected and codes run in parallel, one entry per frame. Messages are compared by
            // the bytes they encode to, which covers their fields without a comparison for each
            // class.
            expected.push_back(contents(m->toBytes()));
            codes.push_back(m->code());
            const Bytes f = contents(codec->encode(*m));
            stream.insert(stream.end(), f.begin(), f.end());
        }
        // One compressed frame, built by hand since outgoing bodies are not compressed by default.
        ByteArrayEx body = gold->toBytes();
        body.compress();
        const Bytes f = frame(0x8000 | 261, 0, contents(body));
        stream.insert(stream.end(), f.begin(), f.end());
        // The expected body is the uncompressed one, because compression must not show once the
        // frame is decoded.
        expected.push_back(contents(gold->toBytes()));
        codes.push_back(261);
    }

    // Feeds the stream in pieces. Cuts are end offsets in rising order, and the last must be
    // stream.size(), or the final frames never arrive. Cuts {5, 20} give bytes 0 to 4 and then 5
    // to 19.
    void check(const std::vector<std::size_t>& cuts)
    {
        codec->reset();
        CommandList got;
        std::size_t from = 0;
        for (std::size_t cut : cuts) {
            if (auto list = codec->decode(std::span(stream).subspan(from, cut - from)))
                got.insert(got.end(), list->begin(), list->end());
            from = cut;
        }
        ASSERT_EQ(got.size(), expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i]->code(), codes[i]);
            EXPECT_EQ(contents(std::dynamic_pointer_cast<DIYCommand>(got[i])->toBytes()), expected[i]);
        }
        // An unread rest would mean that the codec had lost count of the frame borders.
        EXPECT_EQ(codec->receiveBuffer().bytesAvailable(), 0u);
    }

    Bytes stream;
    std::vector<Bytes> expected;
    std::vector<std::int32_t> codes;
};

TEST_F(StreamCutTest, EveryByteBoundary)
{
    // Cuts 0 and stream.size() are included, so an empty first or last piece is covered too.
    for (std::size_t cut = 0; cut <= stream.size(); ++cut) {
        SCOPED_TRACE(cut);
        check({cut, stream.size()});
    }
}

TEST_F(StreamCutTest, ByteByByte)
{
    std::vector<std::size_t> cuts;
    for (std::size_t i = 1; i <= stream.size(); ++i)
        cuts.push_back(i);
    check(cuts);
}

TEST_F(StreamCutTest, RandomChunks)
{
    // A fixed seed makes a failing round come back on the next run.
    std::mt19937 random(20261216);
    for (int round = 0; round < 200; ++round) {
        std::vector<std::size_t> cuts;
        std::size_t at = 0;
        while (at < stream.size()) {
            // Pieces of 1 to 64 bytes. The added 1 makes each step move forward, so the loop ends;
            // min() brings the last cut to exactly the end of the stream.
            at = std::min(stream.size(), at + 1 + random() % 64);
            cuts.push_back(at);
        }
        check(cuts);
    }
}

} // namespace
} // namespace kv::net

namespace kv::net {
namespace {

// A message with a member of its own beside its field: a reused message must not carry it over.
class MarkedNotify : public DIYCommand {
public:
    bool seen = false; // not on the wire
    KV_MESSAGE(MarkedNotify, "test.net.MarkedNotify", 261, (std::int32_t, gold, "int"))
};

Bytes markedFrame(std::int32_t gold)
{
    MarkedNotify n;
    n.gold = gold;
    DIYCodec encoder(std::make_shared<CommandSet>());
    const ByteArrayEx frame = encoder.encode(n);
    return Bytes(frame.bytes().begin(), frame.bytes().end());
}

} // namespace

TEST(DIYCodecPooling, HeldMessagesStayAndFreeOnesComeBackFresh)
{
    auto commands = std::make_shared<CommandSet>();
    commands->addCommandClasses<MarkedNotify>();
    DIYCodec codec(commands);

    // Kept by the caller: later frames never overwrite them.
    const auto kept = codec.decode(markedFrame(1));
    ASSERT_TRUE(kept);
    // A second owner beside the kept list. The mark tells this object apart from one made fresh.
    auto first = std::static_pointer_cast<MarkedNotify>((*kept)[0]);
    first->seen = true;
    const auto second = codec.decode(markedFrame(2));
    ASSERT_TRUE(second);
    EXPECT_NE((*second)[0].get(), first.get());
    EXPECT_EQ(first->gold, 1);
    EXPECT_EQ(std::static_pointer_cast<MarkedNotify>((*second)[0])->gold, 2);

    // Nobody keeps them: the same object comes back, made fresh before its fields are read.
    std::vector<const DIYCommand*> objects;
    std::vector<bool> seenOnArrival;
    for (std::int32_t gold : {3, 4, 5}) {
        // decodeEach lends each message for the length of the call. The callback stores just the
        // address, which keeps no ownership, so the message is free again for the next frame.
        codec.decodeEach(markedFrame(gold), [&](const std::shared_ptr<DIYCommand>& command) {
            auto& marked = static_cast<MarkedNotify&>(*command);
            objects.push_back(command.get());
            seenOnArrival.push_back(marked.seen);
            EXPECT_EQ(marked.gold, gold);
            // Leaves a trace on purpose: if the object came back without being made fresh, the
            // next round would see true.
            marked.seen = true;
        });
    }
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_EQ(objects[0], objects[1]);
    EXPECT_EQ(objects[1], objects[2]);
    EXPECT_EQ(seenOnArrival, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(first->gold, 1);
}

// A list keeps every message: each frame gets a message of its own; once the list is gone they come back,
// fresh, except one still held.
TEST(DIYCodecPooling, AListGetsDistinctMessagesAndFreedOnesComeBack)
{
    auto commands = std::make_shared<CommandSet>();
    commands->addCommandClasses<MarkedNotify>();
    DIYCodec codec(commands);
    Bytes stream;
    for (std::int32_t gold = 0; gold < 10; ++gold) {
        const Bytes frame = markedFrame(gold);
        stream.insert(stream.end(), frame.begin(), frame.end());
    }
    std::shared_ptr<MarkedNotify> held;
    // Plain addresses, compared later but not followed, so that this set does not keep the
    // messages alive.
    std::set<const DIYCommand*> before;
    {
        const auto list = codec.decode(stream);
        ASSERT_TRUE(list);
        ASSERT_EQ(list->size(), 10u);
        for (std::int32_t i = 0; i < 10; ++i) {
            auto& marked = static_cast<MarkedNotify&>(*(*list)[static_cast<std::size_t>(i)]);
            EXPECT_EQ(marked.gold, i);
            marked.seen = true;
            before.insert(&marked);
        }
        EXPECT_EQ(before.size(), 10u);
        // Outlives the block, so this message is not free when the list goes away at its end.
        held = std::static_pointer_cast<MarkedNotify>((*list)[3]);
    }
    const auto again = codec.decode(stream);
    ASSERT_TRUE(again);
    ASSERT_EQ(again->size(), 10u);
    std::set<const DIYCommand*> after;
    for (std::int32_t i = 0; i < 10; ++i) {
        const auto& marked = static_cast<const MarkedNotify&>(*(*again)[static_cast<std::size_t>(i)]);
        EXPECT_EQ(marked.gold, i);
        EXPECT_NE(&marked, held.get());
        after.insert(&marked);
        // Checks that an object seen in the first pass has lost its mark by the time it returns.
        EXPECT_FALSE(before.count(&marked) != 0 && marked.seen) << i;
    }
    EXPECT_EQ(after.size(), 10u);
    // Nine came back from the pool; the held one was passed over and a new one made in its place.
    std::size_t reused = 0;
    for (const DIYCommand* m : after)
        reused += before.count(m);
    EXPECT_EQ(reused, 9u);
    EXPECT_EQ(held->gold, 3);
    EXPECT_TRUE(held->seen);
}

// A message that comes back from the pool reads its maps into the room the last frame's entries made, and holds
// only the new frame's entries; a faulty map leaves nothing of the last frame behind.
TEST(DIYCodecPooling, AReusedMessageReadsItsMapsIntoTheirRoom)
{
    auto commands = std::make_shared<CommandSet>();
    commands->addCommandClasses<test::SkillsNotify>();
    DIYCodec codec(commands);
    const auto frameOf = [&codec](std::initializer_list<std::pair<const char*, std::int32_t>> skills) {
        test::SkillsNotify n;
        for (const auto& [key, value] : skills)
            n.skills.set(key, value);
        n.matrix.set("1", 2);
        const ByteArrayEx frame = codec.encode(n);
        return Bytes(frame.bytes().begin(), frame.bytes().end());
    };
    // What one decoded message looked like. The entries are copied, because the message goes back
    // to the pool once the callback ends; the addresses are for comparison only.
    struct Seen {
        const DIYCommand* message = nullptr;
        const void* room = nullptr;
        std::size_t capacity = 0;
        std::vector<std::pair<std::string, std::int32_t>> skills;
    };
    const auto decode = [&codec](const Bytes& frame) {
        Seen seen;
        codec.decodeEach(frame, [&seen](const std::shared_ptr<DIYCommand>& command) {
            const auto& n = static_cast<const test::SkillsNotify&>(*command);
            seen.message = command.get();
            seen.room = n.skills.entries().data();
            seen.capacity = n.skills.entries().capacity();
            seen.skills.assign(n.skills.begin(), n.skills.end());
        });
        return seen;
    };
    const Seen first = decode(frameOf({{"a", 1}, {"b", 2}, {"c", 3}}));
    ASSERT_NE(first.message, nullptr);
    const Seen second = decode(frameOf({{"d", 4}, {"e", 5}}));
    EXPECT_EQ(second.message, first.message);
    // The same address shows that the entries were read into the storage already there, without a
    // new allocation.
    EXPECT_EQ(second.room, first.room);
    // Still 3 with two entries inside: the room comes from the first frame's three entries and
    // does not shrink to fit.
    EXPECT_EQ(second.capacity, 3u);
    EXPECT_EQ(second.skills, (std::vector<std::pair<std::string, std::int32_t>>{{"d", 4}, {"e", 5}}));

    // A frame whose map counts more entries than its body holds is dropped, leaving none of its entries to the
    // next frame, which reads whole. The count is the body's first byte, behind the length and the header.
    Bytes faulty = frameOf({{"f", 6}, {"g", 7}, {"h", 8}});
    ASSERT_EQ(faulty[5], 3);
    // The map now claims 127 entries. The frame's size is unchanged, so the fault lies within the
    // body and the stream stays in step.
    faulty[5] = 0x7F;
    platform::LogCapture capture;
    // A null message means that the callback did not run for this frame.
    EXPECT_EQ(decode(faulty).message, nullptr);
    EXPECT_TRUE(capture.contains("readMap error")) << ::testing::PrintToString(capture.lines());
    const Seen third = decode(frameOf({{"i", 9}}));
    // The dropped frame's message went back to the pool as well and is used again here.
    EXPECT_EQ(third.message, first.message);
    EXPECT_EQ(third.skills, (std::vector<std::pair<std::string, std::int32_t>>{{"i", 9}}));
    const Seen fourth = decode(frameOf({{"j", 10}, {"k", 11}}));
    // Compared with the third frame, not the first, since the faulty frame in between may have
    // changed the room.
    EXPECT_EQ(fourth.room, third.room);
    EXPECT_EQ(fourth.capacity, third.capacity);
    EXPECT_GE(fourth.capacity, 3u);
    EXPECT_EQ(fourth.skills, (std::vector<std::pair<std::string, std::int32_t>>{{"j", 10}, {"k", 11}}));
}

TEST(DIYCodecPooling, ABodyReadInPlaceStopsAtItsFrame)
{
    auto commands = std::make_shared<CommandSet>();
    commands->addCommandClasses<test::GoldNotify>();
    DIYCodec codec(commands);
    platform::LogCapture capture;
    // Code 261 with a 4-byte body (it needs 8), followed by a whole frame whose bytes must not be taken for it.
    Bytes stream = {0x08, 0x01, 0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x07};
    test::GoldNotify next;
    next.gold = 9;
    const ByteArrayEx frame = codec.encode(next);
    stream.insert(stream.end(), frame.bytes().begin(), frame.bytes().end());
    const auto list = codec.decode(stream);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ(std::static_pointer_cast<test::GoldNotify>((*list)[0])->gold, 9);
    EXPECT_TRUE(capture.contains("DIYObject.fromBytes() error"));
}

} // namespace kv::net

namespace kv::net {
namespace {

// Fields with fast readers before and after ones read only the checked way.
class MixedNotify : public DIYCommand {
    KV_MESSAGE(MixedNotify, "test.net.MixedNotify", 30500, (std::int32_t, id, "int"),
               (std::vector<std::int32_t>, values, "array(short)"), (std::string, name, "string"),
               (bool, flag, "boolean"), (std::uint32_t, count, "vint"), (std::int32_t, delta, "byte"))
};

// Values that show a wrong width or sign: -70000 does not fit in 16 bits, 1 << 30 takes five
// variable-length bytes, and the name has a character of three bytes.
MixedNotify sampleMixed()
{
    MixedNotify n;
    n.id = -70000;
    n.values = {1, -2, 300};
    n.name = "mer_\xE9\x9B\xAA";
    n.flag = true;
    n.count = 1u << 30;
    n.delta = -5;
    return n;
}

} // namespace

TEST(DIYCodecFastFields, MixedFieldsReadWhole)
{
    auto commands = std::make_shared<CommandSet>();
    commands->addCommandClasses<MixedNotify>();
    DIYCodec codec(commands);
    const MixedNotify sent = sampleMixed();
    const ByteArrayEx frame = codec.encode(sent);
    const auto list = codec.decode(frame.bytes());
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 1u);
    const auto& got = static_cast<const MixedNotify&>(*(*list)[0]);
    EXPECT_EQ(got.id, sent.id);
    EXPECT_EQ(got.values, sent.values);
    EXPECT_EQ(got.name, sent.name);
    EXPECT_EQ(got.flag, sent.flag);
    EXPECT_EQ(got.count, sent.count);
    EXPECT_EQ(got.delta, sent.delta);
}

namespace {

// Every field with a fast reader, in runs of fixed-size ones between variable-length ones: read in one call.
class FastNotify : public DIYCommand {
    KV_MESSAGE(FastNotify, "test.net.FastNotify", 30501, (std::int32_t, id, "int"), (bool, flag, "boolean"),
               (std::int32_t, change, "short"), (std::uint32_t, count, "vint"), (std::string, name, "string"),
               (std::uint32_t, level, "ubyte"), (std::uint32_t, slot, "ushort"))
};

// 200 and 65000 turn negative if read as signed, while -300 turns positive if read as unsigned.
FastNotify sampleFast()
{
    FastNotify n;
    n.id = -70000;
    n.flag = true;
    n.change = -300;
    n.count = 1u << 30;
    n.name = "mer_\xE9\x9B\xAA";
    n.level = 200;
    n.slot = 65000;
    return n;
}

// A body cut anywhere is dropped on its own: no field reads past its frame into the next one, whose bytes
// would otherwise complete it.
template <class Message>
void expectEveryCutDropped(Message sample)
{
    auto commands = std::make_shared<CommandSet>();
    commands->addCommandClasses<Message>();
    const ByteArrayEx body = sample.toBytes();
    Message next = sample;
    // The next frame differs from the cut one in its id alone, so the ids show which of the two
    // was delivered.
    next.id = 42;
    const ByteArrayEx nextFrame = DIYCodec(commands).encode(next);
    platform::LogCapture capture;
    // Runs from an empty body to one byte short of the whole; the whole body would decode and is
    // left out.
    for (std::uint32_t cut = 0; cut < body.length(); ++cut) {
        SCOPED_TRACE(cut);
        ByteArrayEx stream;
        // The size is true for the cut body, so the frame border is sound and the only fault is a
        // body that ends early.
        stream.writeVariableInt(static_cast<std::int32_t>(cut + 4));
        stream.writeShort(Message::kCode);
        stream.writeShort(0);
        stream.writeRaw(body.data(), cut);
        stream.writeRaw(nextFrame.data(), nextFrame.length());
        // A new codec for each cut, so no pooled message or unfinished input carries over from the
        // one before.
        DIYCodec codec(commands);
        std::vector<std::int32_t> ids;
        codec.decodeEach(stream.bytes(),
                         [&](const std::shared_ptr<DIYCommand>& c) { ids.push_back(static_cast<Message&>(*c).id); });
        EXPECT_EQ(ids, (std::vector<std::int32_t>{42}));
    }
}

} // namespace

TEST(DIYCodecFastFields, ABodyCutAnywhereIsDroppedAndTheNextFrameRead)
{
    // The two assertions make sure that both ways of reading are covered: a message without a
    // scanner for the whole body is read field by field, and one with it in a single call.
    ASSERT_EQ(MixedNotify::staticFieldTable().bodyScanner(), nullptr);
    expectEveryCutDropped(sampleMixed());
    ASSERT_NE(FastNotify::staticFieldTable().bodyScanner(), nullptr);
    expectEveryCutDropped(sampleFast());
}

TEST(DIYCodecFastFields, AllFastFieldsReadWholeIntoAReusedMessage)
{
    auto commands = std::make_shared<CommandSet>();
    commands->addCommandClasses<FastNotify>();
    DIYCodec codec(commands);
    FastNotify first = sampleFast();
    // A long name first and an empty one second: if the reused message kept any of the 40
    // characters, the second body would differ.
    first.name = std::string(40, 'x');
    FastNotify second;
    second.id = 7;
    Bytes stream;
    for (const FastNotify* n : {&first, &second}) {
        const ByteArrayEx frame = codec.encode(*n);
        stream.insert(stream.end(), frame.bytes().begin(), frame.bytes().end());
    }
    // As the bytes they encode to: every field, the string's length with it.
    std::vector<Bytes> got;
    codec.decodeEach(stream, [&](const std::shared_ptr<DIYCommand>& c) {
        // Turned into bytes inside the callback, because the next frame may reuse the same
        // message.
        const ByteArrayEx body = c->toBytes();
        got.emplace_back(body.bytes().begin(), body.bytes().end());
    });
    const ByteArrayEx firstBody = first.toBytes();
    const ByteArrayEx secondBody = second.toBytes();
    EXPECT_EQ(got, (std::vector<Bytes>{Bytes(firstBody.bytes().begin(), firstBody.bytes().end()),
                                       Bytes(secondBody.bytes().begin(), secondBody.bytes().end())}));
}

} // namespace kv::net

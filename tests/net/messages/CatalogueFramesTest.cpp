/*
 * Runs catalogue messages through DIYCodec and checks raw frame bytes, the order of decoded items
 * and the digest field. Each test builds a codec over the full registration, and two of them
 * decode frames into the classes that the codes select. In these frames byte 0 is a length, bytes
 * 1 and 2 the code, bytes 3 and 4 the digest, and the body starts at byte 5.
 */
#include <gtest/gtest.h>

#include "net/DIYCodec.h"
#include "net/DigestSettings.h"
#include "net/messages/AllMessages.h"
#include "net/messages/login/login.h"
#include "net/messages/login/player.h"
#include "net/messages/mail/mail.h"
#include "platform/Log.h"

// The catalogue through the frame codec: what a connection sends and what it hands to listeners.
namespace kv::net::messages {
namespace {

using Bytes = std::vector<std::uint8_t>;
Bytes bytesOf(const ByteArray& b) { return {b.bytes().begin(), b.bytes().end()}; }

DIYCodec wholeCatalogueCodec()
{
    auto commands = std::make_shared<CommandSet>();
    registerAllMessages(*commands);
    return DIYCodec(commands);
}

TEST(CatalogueFrames, EmptyBodyFrameBothWays)
{
    DIYCodec codec = wholeCatalogueCodec();
    // Length 4 counts two code bytes (0x0101, or 257) and two digest bytes; the empty body adds
    // nothing.
    EXPECT_EQ(bytesOf(codec.encode(EnterWorldRequest())), (Bytes{0x04, 0x01, 0x01, 0x00, 0x00}));

    // A code without a class (19) is skipped; the empty-body message after it arrives with its defaults.
    const Bytes frames{0x04, 0x00, 0x13, 0x00, 0x00, 0x04, 0x05, 0x01, 0x00, 0x00};
    platform::LogCapture log;
    const auto commands = codec.decode(frames);
    EXPECT_TRUE(log.contains("invalid command code: 19"));
    ASSERT_TRUE(commands);
    ASSERT_EQ(commands->size(), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<PlayerBuySpRequest>(commands->front()));
}

TEST(CatalogueFrames, MailsArriveInWireOrder)
{
    PlayerMailNotify notify;
    notify.isCheckAll = true;
    // Three different ids make a reversed or shuffled array visible, which a single mail could
    // not.
    for (const char* id : {"m1", "m2", "m3"}) {
        auto mail = std::make_shared<MailInfo>();
        mail->mailId = id;
        mail->items.set("gem", 3);
        notify.mails.push_back(mail);
    }
    DIYCodec codec = wholeCatalogueCodec();
    const ByteArrayEx frame = codec.encode(notify);
    const auto commands = codec.decode(frame.bytes());
    ASSERT_TRUE(commands);
    ASSERT_EQ(commands->size(), 1u);
    const auto received = std::dynamic_pointer_cast<PlayerMailNotify>(commands->front());
    ASSERT_TRUE(received);
    EXPECT_TRUE(received->isCheckAll);
    ASSERT_EQ(received->mails.size(), 3u);
    EXPECT_EQ(received->mails[0]->mailId, "m1");
    EXPECT_EQ(received->mails[1]->mailId, "m2");
    EXPECT_EQ(received->mails[2]->mailId, "m3");
    EXPECT_EQ(*received->mails[2]->items.find("gem"), 3u);
}

TEST(CatalogueFrames, LoginFrameCarriesTheKeyedDigest)
{
    // The installed settings are shared state: the previous ones are kept here and put back on the
    // last line, or later tests would run with this test's key.
    const DigestSettings saved = DigestSettings::current();
    DigestSettings settings;
    settings.keys = {{"LoginRequest", 0x5A5A}};
    DigestSettings::install(settings);

    LoginRequest request;
    request.user = "u";
    request.ssKey = 7;
    DIYCodec codec = wholeCatalogueCodec();
    const Bytes frame = bytesOf(codec.encode(request));
    ByteArrayEx body = request.toBytes();
    // Computed from a separate encoding of the same body. Only the low 16 bits travel, high byte
    // first: a digest of 0x1ABCD would appear as 0xAB, 0xCD.
    const std::int32_t digest = body.getDigest(0x5A5A);
    ASSERT_GE(frame.size(), 5u);
    EXPECT_EQ(frame[1], 0x00);
    EXPECT_EQ(frame[2], 17);
    EXPECT_EQ(frame[3], (digest >> 8) & 0xFF);
    EXPECT_EQ(frame[4], digest & 0xFF);
    EXPECT_EQ(Bytes(frame.begin() + 5, frame.end()), bytesOf(request.toBytes()));

    // Without a key for the class the digest field is zero.
    DigestSettings::install(DigestSettings{});
    // The same codec and request now give another frame, so the key is looked up during encoding
    // and not kept from an earlier call.
    const Bytes unkeyed = bytesOf(codec.encode(request));
    EXPECT_EQ(unkeyed[3], 0x00);
    EXPECT_EQ(unkeyed[4], 0x00);
    DigestSettings::install(saved);
}

} // namespace
} // namespace kv::net::messages

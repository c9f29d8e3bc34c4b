// Decoding a frame into a pooled message that has room for it allocates nothing (counted by tests/counting/).
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <new>
#include <string>

#include "net/DIYCodec.h"
#include "net/messages/mail/rank.h"
#include "tests/counting/CountedNew.h"
#include "tests/net/TestRecords.h"

using kv::test::gHeap;

namespace kv::net {
namespace {

using Bytes = std::vector<std::uint8_t>;

template <class Message>
Bytes frameOf(const Message& message)
{
    DIYCodec encoder(std::make_shared<CommandSet>());
    const ByteArrayEx frame = encoder.encode(message);
    return Bytes(frame.bytes().begin(), frame.bytes().end());
}

// A notice of the player's places in the first `kinds` rankings.
Bytes rankFrame(std::size_t kinds)
{
    messages::SelfRankInfoNotify notice;
    for (std::size_t kind = 0; kind < kinds; ++kind)
        notice.selfRankInfo.set(std::to_string(kind), static_cast<std::int32_t>(kind * 10 + 1));
    return frameOf(notice);
}

Bytes skillsFrame(std::size_t skills)
{
    test::SkillsNotify notice;
    for (std::size_t i = 0; i < skills; ++i)
        notice.skills.set(std::string(1, static_cast<char>('a' + i)), static_cast<std::int32_t>(i));
    return frameOf(notice);
}

// The allocations of decoding that frame, and the entries the message held.
template <class Message, class Map>
std::pair<std::int64_t, std::size_t> decodeCounted(DIYCodec& codec, const Bytes& frame, Map Message::*map)
{
    std::size_t entries = 0;
    const std::int64_t before = gHeap.allocations;
    gHeap.counting = true;
    codec.decodeEach(frame, [&](const std::shared_ptr<DIYCommand>& command) {
        entries = (static_cast<const Message&>(*command).*map).size();
    });
    gHeap.counting = false;
    return {gHeap.allocations - before, entries};
}

} // namespace

// A new player's first rank notice names no ranking; the next (after a battle, while the next one plays) names
// every one. The pooled notice was made with room for them all: no notice after allocates, whatever it names.
// A message without that room reads its first entries into new room.
TEST(MessageAllocation, APooledRankNoticeReadsEveryRankingIntoRoomMadeWithIt)
{
    auto commands = std::make_shared<CommandSet>();
    commands->addCommandClasses<messages::SelfRankInfoNotify, test::SkillsNotify>();
    DIYCodec codec(commands);
    // Room in the receive buffer for every frame to come, and the pooled messages, made of empty frames.
    Bytes warm;
    for (int i = 0; i < 200; ++i) {
        for (const Bytes& frame : {rankFrame(0), skillsFrame(0)})
            warm.insert(warm.end(), frame.begin(), frame.end());
    }
    codec.decodeEach(warm, [](const std::shared_ptr<DIYCommand>&) {});

    // The counter counts: a long string allocates.
    gHeap.allocations = 0;
    gHeap.counting = true;
    std::string probe(100, 'x');
    gHeap.counting = false;
    ASSERT_EQ(gHeap.allocations.load(), 1) << probe;

    const auto [skillsMade, skills] = decodeCounted(codec, skillsFrame(3), &test::SkillsNotify::skills);
    EXPECT_EQ(skills, 3u);
    EXPECT_GT(skillsMade, 0) << "no room made ahead";

    for (const std::size_t kinds : {messages::SelfRankInfoNotify::kRankingKinds, std::size_t{3}, std::size_t{0},
                                    messages::SelfRankInfoNotify::kRankingKinds}) {
        const auto [made, entries] =
            decodeCounted(codec, rankFrame(kinds), &messages::SelfRankInfoNotify::selfRankInfo);
        EXPECT_EQ(entries, kinds);
        EXPECT_EQ(made, 0) << kinds << " rankings";
    }
}

} // namespace kv::net

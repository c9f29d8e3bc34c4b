/*
 * Exercises an audio backend that records playings and lets a test end or fail them by hand.
 * Sounds made from bytes, URLs or files go into one list and the channels their play calls return
 * into another, so a test reaches both the caller's handle and the recorded object behind it. Both
 * lists are bounded, and the second test runs past their limits.
 */
#include "platform/audio/RecordingAudio.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace kv::platform {
namespace {

TEST(RecordingAudio, RecordsPlayingsAndEndsThemOnRequest)
{
    RecordingAudio audio;
    const std::vector<std::uint8_t> bytes = {'b', 'e', 'e', 'p'};
    auto beep = audio.createFromBytes(bytes);
    auto song = audio.createFromUrl("http://host/a.mp3");
    EXPECT_TRUE(beep->ready());
    EXPECT_FALSE(song->ready());

    int ends = 0;
    auto first = beep->play(0, 3, SoundTransform{0.2, 0});
    first->setOnComplete([&] { ++ends; });
    auto second = song->play(0, 0, {});
    EXPECT_EQ(audio.played(), (std::vector<std::string>{"bytes:beep", "url:http://host/a.mp3"}));
    EXPECT_EQ(audio.channels[0]->loops, 3);

    audio.channels[0]->finish();
    // Finishing a channel that has already ended must not call the completion handler again.
    audio.channels[0]->finish();
    EXPECT_EQ(ends, 1);
    second->stop();
    EXPECT_FALSE(second->playing());
    EXPECT_TRUE(audio.playing().empty());

    std::string error;
    song->setOnError([&](const std::string& text) { error = text; });
    // A URL sound that is not ready still hands out a channel; only after it has failed does play
    // return null.
    auto third = song->play(0, 0, {});
    audio.sounds[1]->fail("gone");
    EXPECT_EQ(error, "gone");
    EXPECT_FALSE(third->playing());
    EXPECT_EQ(song->play(0, 0, {}), nullptr);
}

// A session that plays for hours keeps a bounded record: the oldest playings go, their channels are reused once
// nobody holds them, and a sound's failure ends only its own playings, never a reused channel now another's.
TEST(RecordingAudio, KeepsTheLatestPlayingsAndReusesTheirChannels)
{
    RecordingAudio audio;
    const std::vector<std::uint8_t> a = {'a'};
    const std::vector<std::uint8_t> b = {'b'};
    auto first = audio.createFromBytes(a);
    auto second = audio.createFromBytes(b);
    std::shared_ptr<SoundChannel> held = first->play(0, 0, {});
    const RecordingChannel* heldChannel = audio.channels.front().get();
    std::set<const RecordingChannel*> made{heldChannel};
    // Counts from 1 because the held playing was number 0, which makes 3 * KEPT_CHANNELS playings
    // in all.
    for (std::size_t i = 1; i < 3 * RecordingAudio::KEPT_CHANNELS; ++i) {
        (i % 2 ? second : first)->play(0, 0, {})->stop();
        made.insert(audio.channels.back().get());
    }
    EXPECT_EQ(audio.playCount, 3 * RecordingAudio::KEPT_CHANNELS);
    ASSERT_EQ(audio.channels.size(), RecordingAudio::KEPT_CHANNELS);
    // The last index is 3 * KEPT_CHANNELS - 1, which is odd, and so plays b, only while
    // KEPT_CHANNELS is even.
    EXPECT_EQ(audio.played().back(), "bytes:b");
    EXPECT_EQ(made.size(), RecordingAudio::KEPT_CHANNELS + 1) << "one more for the channel still held";
    for (const auto& channel : audio.channels)
        EXPECT_NE(channel.get(), heldChannel);
    EXPECT_TRUE(held->playing());

    auto last = second->play(0, 0, {});
    first->play(0, 0, {});
    // The held channel has left the record but still belongs to the first sound, so this failure
    // has to reach it as well as that sound's newest playing.
    audio.sounds[0]->fail("gone");
    EXPECT_FALSE(held->playing());
    EXPECT_FALSE(audio.channels.back()->playing());
    EXPECT_TRUE(last->playing()) << "the other sound's playing";

    for (std::size_t i = 0; i < 2 * RecordingAudio::KEPT_SOUNDS; ++i)
        audio.createFromFile("f" + std::to_string(i));
    EXPECT_EQ(audio.sounds.size(), RecordingAudio::KEPT_SOUNDS);
    EXPECT_EQ(audio.sounds.back()->source(), "file:f" + std::to_string(2 * RecordingAudio::KEPT_SOUNDS - 1));
}

} // namespace
} // namespace kv::platform

#include "platform/audio/RecordingAudio.h"

#include <gtest/gtest.h>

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
    audio.channels[0]->finish();
    EXPECT_EQ(ends, 1);
    second->stop();
    EXPECT_FALSE(second->playing());
    EXPECT_TRUE(audio.playing().empty());

    std::string error;
    song->setOnError([&](const std::string& text) { error = text; });
    auto third = song->play(0, 0, {});
    audio.sounds[1]->fail("gone");
    EXPECT_EQ(error, "gone");
    EXPECT_FALSE(third->playing());
    EXPECT_EQ(song->play(0, 0, {}), nullptr);
}

} // namespace
} // namespace kv::platform

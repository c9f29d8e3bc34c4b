/*
 * Runs the SDL mixer backend on generated MP3 data, without a real audio device. Sounds come from
 * memory, from stored files or from a local HTTP server, and the tests follow them through
 * decoding, playing, stopping and failing. Completions and errors are delivered through a
 * hand-driven loop, so a test first checks that nothing was reported inside the call and then
 * advances the loop to see the report.
 */
#include "platform/audio/SdlMixerAudio.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/EventLoop.h"
#include "platform/files/FileRoot.h"
#include "platform/http/HttpClient.h"
#include "tests/support/HttpTestServer.h"

namespace kv::platform {
namespace {

// `frames` MPEG-1 Layer III frames, 128 kbit/s, 44.1 kHz, mono, no CRC, with empty side information and main
// data: every frame decodes to 1,152 samples of silence. Made here so no outside recording is needed.
std::vector<std::uint8_t> silentMp3(int frames)
{
    // The exact quotient is 417.96; integer division drops the fraction, which suits frames
    // without padding.
    constexpr std::size_t kFrameBytes = 144 * 128000 / 44100; // 417, no padding
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < frames; ++i) {
        const std::uint8_t header[] = {0xFF, 0xFB, 0x90, 0xC0};
        bytes.insert(bytes.end(), std::begin(header), std::end(header));
        // Zeros fill the frame after its four header bytes, 413 of them, so the next header starts
        // exactly one frame length further on.
        bytes.resize(bytes.size() + kFrameBytes - sizeof header, 0);
    }
    return bytes;
}

class SdlMixerAudioTest : public ::testing::Test {
protected:
    // Has to be set before a test constructs its SdlMixerAudio, since SDL picks the driver when
    // audio is initialised. The dummy driver needs no sound hardware.
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    // A fixture member, so it outlives the audio objects, which are locals of the test bodies.
    ManualLoop loop;
};

TEST_F(SdlMixerAudioTest, DecodesAnMp3ToPcmAndPlaysIt)
{
    SdlMixerAudio audio(loop);
    const int frames = 20;
    auto sound = audio.createFromBytes(silentMp3(frames));
    ASSERT_TRUE(sound->ready());
    // 1,152 samples a frame, mono turned into the mixer's stereo 16-bit at the same rate; a decoder may hold
    // back its first frame or two.
    const std::size_t perFrame = 1152u * static_cast<std::size_t>(audio.channels()) * 2u;
    ASSERT_EQ(audio.frequency(), 44100);
    // In stereo a frame is 1,152 * 2 * 2 = 4,608 bytes, so 20 frames may give from 82,944 bytes,
    // with two held back, to 92,160.
    EXPECT_GE(SdlMixerAudio::decodedBytes(*sound), perFrame * (frames - 2));
    EXPECT_LE(SdlMixerAudio::decodedBytes(*sound), perFrame * frames);

    bool completed = false;
    auto channel = sound->play(0, 1, SoundTransform{0.5, -0.5});
    ASSERT_NE(channel, nullptr);
    channel->setOnComplete([&] { completed = true; });
    EXPECT_TRUE(channel->playing());
    channel->stop();
    // Gives a completion queued by mistake the chance to run before the flag is checked.
    loop.advance(0);
    EXPECT_FALSE(channel->playing());
    EXPECT_FALSE(completed) << "a stopped channel does not report an end";
}

TEST_F(SdlMixerAudioTest, AStartTimeSkipsIntoTheSoundAndOnePastItsEndEndsAtOnce)
{
    SdlMixerAudio audio(loop);
    auto sound = audio.createFromBytes(silentMp3(20)); // about 0.52 s
    ASSERT_TRUE(sound->ready());

    struct Case {
        double startTimeMs;
        bool plays;
    };
    // Even if the decoder holds back two frames, 18 remain, about 0.47 s, so 400 ms still lies
    // inside the sound and 600 ms past its end. 1e9 ms is about 44 billion samples, more than a
    // 32-bit count can hold.
    for (const Case& c : {Case{0, true}, Case{250, true}, Case{400, true}, Case{600, false}, Case{1e9, false}}) {
        bool completed = false;
        auto channel = sound->play(c.startTimeMs, 3, SoundTransform{});
        ASSERT_NE(channel, nullptr) << c.startTimeMs;
        // Attached after play has returned, yet it still catches the end of a sound started past
        // its end, because that end waits for the loop.
        channel->setOnComplete([&] { completed = true; });
        EXPECT_EQ(channel->playing(), c.plays) << c.startTimeMs;
        loop.advance(0);
        if (c.plays) {
            EXPECT_FALSE(completed) << c.startTimeMs;
            channel->stop();
        } else {
            EXPECT_TRUE(completed) << c.startTimeMs << ": the end is reported on the loop";
        }
    }
}

TEST_F(SdlMixerAudioTest, BadInputFailsAndReportsOnTheLoop)
{
    // The process id in the name keeps test runs going on at the same time out of each other's
    // directories.
    auto storage = std::filesystem::temp_directory_path() / ("kv-audio-" + std::to_string(::getpid()));
    std::filesystem::create_directories(storage);
    auto files = std::make_shared<Files>(storage, storage);
    files->write("music/ok.mp3", silentMp3(4));
    // Built without an HTTP client, which is what makes the URL case below fail.
    SdlMixerAudio audio(loop, files);

    struct Case {
        const char* what;
        std::function<std::shared_ptr<Sound>()> make;
        bool fails;
    };
    const std::vector<std::uint8_t> junk = {'n', 'o', 't', ' ', 'a', 'u', 'd', 'i', 'o'};
    const Case cases[] = {
        {"junk bytes", [&] { return audio.createFromBytes(junk); }, true},
        {"a stored file", [&] { return audio.createFromFile("app-storage:music/ok.mp3"); }, false},
        {"a missing file", [&] { return audio.createFromFile("app:music/none.mp3"); }, true},
        {"a path leaving the root", [&] { return audio.createFromFile("app-storage:../etc/passwd"); }, true},
        {"no prefix", [&] { return audio.createFromFile("/etc/passwd"); }, true},
        {"no HTTP client", [&] { return audio.createFromUrl("http://127.0.0.1:1/a.mp3"); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto sound = c.make();
        int errors = 0;
        // The failure is already known here; the handler still hears of it because the report
        // waits for the loop to advance.
        sound->setOnError([&](const std::string&) { ++errors; });
        EXPECT_EQ(sound->failed(), c.fails);
        EXPECT_EQ(sound->ready(), !c.fails);
        EXPECT_EQ(errors, 0) << "never from inside the call";
        loop.advance(0);
        EXPECT_EQ(errors, c.fails ? 1 : 0);
        if (c.fails) {
            EXPECT_EQ(sound->play(0, 0, {}), nullptr);
        }
    }
    std::filesystem::remove_all(storage);
}

TEST_F(SdlMixerAudioTest, AUrlIsDownloadedKeptInStorageThenPlayed)
{
    auto storage = std::filesystem::temp_directory_path() / ("kv-audio-url-" + std::to_string(::getpid()));
    std::filesystem::create_directories(storage);
    auto files = std::make_shared<Files>(storage, storage);
    auto http = std::make_shared<HttpClient>(loop);
    test::HttpTestServer server;
    const std::vector<std::uint8_t> mp3 = silentMp3(6);
    server.setBody("/music/a.mp3", std::string(mp3.begin(), mp3.end()));
    server.setBody("/music/missing.mp3", "no", 404);
    SdlMixerAudio audio(loop, files, http);

    auto song = audio.createFromUrl(server.baseUrl() + "/music/a.mp3");
    // Asked for before any data has arrived: the channel counts as playing at once and keeps that
    // state until the sound is decoded.
    auto early = song->play(0, 1, {});
    ASSERT_NE(early, nullptr);
    EXPECT_FALSE(song->ready());
    EXPECT_TRUE(early->playing()) << "waits for the download";
    loop.runUntil([&] { return http->runningCount() == 0; }, 5000);
    // One more turn of the loop for whatever was queued by the time the transfer count reached
    // zero.
    loop.advance(0);
    EXPECT_TRUE(song->ready());
    EXPECT_GT(SdlMixerAudio::decodedBytes(*song), 0u);
    EXPECT_TRUE(early->playing()) << "started once decoded";
    early->stop();
    std::size_t kept = 0;
    // Matching on size shows that the downloaded MP3 itself was stored: six frames make 2,502
    // bytes, far fewer than their decoded samples.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(storage / "audio-cache"))
        kept += entry.is_regular_file() && entry.file_size() == mp3.size();
    EXPECT_EQ(kept, 1u);

    auto missing = audio.createFromUrl(server.baseUrl() + "/music/missing.mp3");
    int errors = 0;
    missing->setOnError([&](const std::string&) { ++errors; });
    // This channel is handed out before the 404 is known, so the failure has to end it as well as
    // call the error handler once.
    auto silent = missing->play(0, 1, {});
    loop.runUntil([&] { return http->runningCount() == 0; }, 5000);
    loop.advance(0);
    EXPECT_EQ(errors, 1);
    EXPECT_FALSE(silent->playing());
    std::filesystem::remove_all(storage);
}

} // namespace
} // namespace kv::platform

/*
 * Checks the game's music and effect sounds against an audio output that records each sound and
 * channel instead of playing it. SetUp builds the resource context, the resource manager and then
 * the sound, and hands over a small music configuration. Tests steer it through the fixture:
 * `localFiles` decides which local copies exist, `random` which track is drawn, and channels are
 * finished or sounds failed by hand. The last two tests cover the static GameSoundManager calls
 * and how the sound's life is tied to the engine's.
 */
#include "engine/sound/GameSoundManager.h"

#include <deque>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>

#include <gtest/gtest.h>

#include "base/Environment.h"
#include "base/res/LoadingEvent.h"
#include "base/res/ResourceBag.h"
#include "base/res/ResourceBagLoader.h"
#include "base/res/ResourceLoaderContext.h"
#include "base/res/ResourceManager.h"
#include "engine/basic/KvEng.h"
#include "engine/sound/GameEffectSound.h"
#include "platform/EventLoop.h"
#include "platform/Log.h"
#include "platform/audio/RecordingAudio.h"
#include "platform/files/FileRoot.h"
#include "platform/http/HttpClient.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/TestRun.h"
#include "tests/support/TestSupport.h"

namespace kv::engine {
namespace {

// Nothing here relies on an answer from this host; the test that needs a real fetch sets its own
// server's address instead.
constexpr const char* kHost = "http://127.0.0.1:1/";
// What source() reads for a streamed track: the host, the resource base "res" and the folder, so
// the entry "url:music/a.mp3" is expected as kStream + "a.mp3".
const std::string kStream = std::string("url:") + kHost + "res/music/";

class GameSoundManagerTest : public ::testing::Test {
protected:
    kv::test::EngineRun m_run;
    void SetUp() override
    {
        http = std::make_shared<platform::HttpClient>(loop);
        context = std::make_shared<base::ResourceLoaderContext>();
        context->setBrowserEnvironment(kHost);
        context->setPlatform(loop, http);
        // Stands in for the disk. With `localFiles` empty, as it starts, no track has a local
        // copy.
        context->isFileExistsFun = [this](const std::string& location) { return localFiles.contains(location); };
        base::ResourceLoaderContext::setDefaultContext(context);
        base::ResourceManager::initializeInstance(R"({"baseURL":"res","isReleaseVersion":false,"resources":[]})",
                                                  context);
        // An optional, so that a test can end the sound and make another while the fixture lives
        // on.
        sound.emplace(audio);
        base::Environment::setRandomSource([this] { return random; });
        // "broken" holds a string where the others hold a list, "empty" has no track to choose,
        // and "escape" climbs out of the resource root. The three cover entries from which nothing
        // may play.
        config.Parse(R"({"main":["url:music/a.mp3","url:music/b.mp3","url:music/c.mp3"],
                         "login":["url:music/login.mp3"],"broken":"url:music/a.mp3","empty":[],
                         "escape":["url:../../../etc/passwd"]})");
        sound->initMusicConfig(&config);
    }
    void TearDown() override
    {
        // The sound goes first, while the resource manager and context it was used with still
        // exist.
        sound.reset();
        base::ResourceManager::clearInstance();
        base::ResourceLoaderContext::setDefaultContext(nullptr);
        base::Environment::reset();
    }

    // Registers a loaded effect sound whose bytes read as its name.
    void addEffect(const std::string& id, bool loaded = true)
    {
        auto record = std::make_shared<base::ResourceRecord>();
        record->id = id;
        record->url = id;
        record->type = "bin";
        // Without content the record is known but still has to be fetched, which is what the tests
        // of late and early loading need.
        if (loaded)
            record->content = std::make_shared<base::Bytes>(id.begin(), id.end());
        base::ResourceManager::instance()->addResource(record);
    }

    // `channels` keeps stopped and finished channels too, so this is the latest one started, not
    // necessarily one that plays. It must not be called before something has played, as back() of
    // an empty list is undefined.
    std::shared_ptr<platform::RecordingChannel> lastChannel() { return audio->channels.back(); }

    platform::ManualLoop loop;
    std::shared_ptr<platform::HttpClient> http;
    std::shared_ptr<base::ResourceLoaderContext> context;
    std::shared_ptr<platform::RecordingAudio> audio = std::make_shared<platform::RecordingAudio>();
    std::set<std::string> localFiles;
    rapidjson::Document config;
    double random = 0;
    std::optional<GameSound> sound;
};

TEST_F(GameSoundManagerTest, APlaylistPlaysInOrderAndWrapsAround)
{
    // Three finishes make four plays, the fourth being the first track again.
    sound->playMusic("main");
    for (int i = 0; i < 3; ++i)
        lastChannel()->finish();
    const std::vector<std::string> expected = {kStream + "a.mp3", kStream + "b.mp3", kStream + "c.mp3",
                                               kStream + "a.mp3"};
    EXPECT_EQ(audio->played(), expected);
    // No volume has been set at this point: the channel is expected at 0.5, although a new sound
    // reports a musicVolume() of 1.
    EXPECT_EQ(lastChannel()->transform.volume, 0.5);
    // The list advances when a channel finishes; a looping channel would never hand over to the
    // next track.
    EXPECT_EQ(lastChannel()->loops, 0);
    sound->setMusicVolume(0);
    sound->updateMusicVolume();
    EXPECT_EQ(lastChannel()->transform.volume, 0) << "a changed volume takes effect at once";
}

TEST_F(GameSoundManagerTest, RandomSingleLoopRepeatsOneTrack)
{
    // A draw of 0.5 among three tracks gives index 1, track b. The later 0.9 would give index 2,
    // track c, so three plays of b show that the track is not drawn again.
    random = 0.5;
    sound->playMusic("main", true, true);
    random = 0.9;
    lastChannel()->finish();
    lastChannel()->finish();
    const std::vector<std::string> expected(3, kStream + "b.mp3");
    EXPECT_EQ(audio->played(), expected);
    EXPECT_EQ(audio->sounds.size(), 1u) << "the same location reuses its sound";
}

TEST_F(GameSoundManagerTest, TheSameIdGoesOnAndAnotherIdStopsTheTrack)
{
    sound->playMusic("main");
    auto first = lastChannel();
    sound->playMusic("main");
    // Still one channel: asking for the music already playing neither restarts nor doubles it.
    EXPECT_EQ(audio->channels.size(), 1u);
    EXPECT_TRUE(first->playing());
    sound->playMusic("broken");
    EXPECT_TRUE(first->stopped) << "stopped even though the new playlist fails";
    EXPECT_EQ(audio->channels.size(), 1u);
    sound->playMusic("empty");
    EXPECT_EQ(audio->channels.size(), 1u);
}

TEST_F(GameSoundManagerTest, LocalCopiesFirstThenTheApplicationThenFetchForLater)
{
    // Local copies are looked up on this system; OnWindowsMusicIsStreamedFromTheHost shows the
    // other behaviour.
    context->setOS(base::OSEnum::ANDROID);
    // "login" exists in both places, so its source shows that app storage wins over the
    // application's own files. Track a is only in the application, and b and c are in neither.
    localFiles = {"app-storage:res/music/login.mp3", "app:res/music/login.mp3", "app:res/music/a.mp3"};
    sound->playMusic("login");
    EXPECT_EQ(lastChannel()->source(), "file:app-storage:res/music/login.mp3");
    sound->playMusic("main");
    EXPECT_EQ(lastChannel()->source(), "file:app:res/music/a.mp3");

    lastChannel()->finish(); // b is nowhere: fetched for later, then one retry with c, also fetched
    EXPECT_EQ(audio->channels.size(), 2u);
    // Tracks without a local copy are collected in this bag: b and its retry c make the two
    // resources, and each also counts as an error.
    auto bag = base::ResourceManager::instance()->getBag("#GameMusic");
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(bag->resourceArray().size(), 2u);
    EXPECT_EQ(sound->musicErrorCount(), 2);
}

// The same lookups against the two real file trees the start-up shell hands the resource system.
TEST_F(GameSoundManagerTest, LocalTracksAreFoundInTheRealFileTrees)
{
    test::TempDir app;
    test::TempDir storage;
    // Each track lies in just one tree, so the prefix in source() tells which tree was searched.
    // `localFiles` stays empty, hence a find can come only from the disk.
    for (const auto& path : {storage.path() / "res/music/login.mp3", app.path() / "res/music/a.mp3"}) {
        // An ofstream does not create missing folders. The temporary stream closes at the end of
        // its statement, so the file is complete before the lookup.
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << "ID3";
    }
    context->setAppEnvironment(kHost, std::make_shared<platform::Files>(app.path(), storage.path()));
    context->setOS(base::OSEnum::LINUX);
    sound->playMusic("login");
    // lastChannel() needs a channel to exist, so the test stops here if none was opened.
    ASSERT_FALSE(audio->channels.empty());
    EXPECT_EQ(lastChannel()->source(), "file:app-storage:res/music/login.mp3");
    sound->playMusic("main");
    EXPECT_EQ(lastChannel()->source(), "file:app:res/music/a.mp3");
    EXPECT_EQ(base::ResourceManager::instance()->getBag("#GameMusic"), nullptr) << "nothing fetched";
}

TEST_F(GameSoundManagerTest, OnWindowsMusicIsStreamedFromTheHost)
{
    // The local copy is there on purpose: streaming must be chosen although the file exists.
    localFiles = {"app-storage:res/music/login.mp3"};
    sound->playMusic("login");
    EXPECT_EQ(lastChannel()->source(), kStream + "login.mp3");
}

TEST_F(GameSoundManagerTest, OneRetryPerCompletedTrack)
{
    sound->playMusic("main");
    lastChannel()->finish(); // b plays
    // Channels so far are a and b. This failure opens the third, for c; when c fails as well, no
    // fourth follows, so a list of dead tracks cannot spin through itself without end.
    audio->sounds.back()->fail("input error");
    EXPECT_EQ(sound->musicErrorCount(), 1);
    ASSERT_EQ(audio->channels.size(), 3u) << "one retry with the next track";
    EXPECT_EQ(lastChannel()->source(), kStream + "c.mp3");
    audio->sounds.back()->fail("input error");
    EXPECT_EQ(sound->musicErrorCount(), 2);
    EXPECT_EQ(audio->channels.size(), 3u) << "the second failure only counts";
    EXPECT_FALSE(sound->musicPlaying());

    // Asking again for the music that should be playing while nothing plays retries, with a fresh count.
    sound->playMusic("main");
    // The same id is ignored while its track plays, but not here, where nothing does. It starts
    // over from track a rather than after c.
    EXPECT_EQ(sound->musicErrorCount(), 0);
    ASSERT_EQ(audio->channels.size(), 4u);
    EXPECT_EQ(lastChannel()->source(), kStream + "a.mp3");
    audio->sounds.back()->fail("input error");
    EXPECT_EQ(audio->channels.size(), 5u) << "the fresh count allows a retry again";
}

TEST_F(GameSoundManagerTest, EntriesLeavingTheirRootAreRefused)
{
    // Must exist before the call whose message it is to catch.
    platform::LogCapture log;
    sound->playMusic("escape");
    EXPECT_TRUE(audio->channels.empty());
    EXPECT_TRUE(log.contains("refused music entry"));
}

TEST_F(GameSoundManagerTest, OneEffectPastTheKeptEvictsTheFirst)
{
    constexpr std::size_t kept = GameSound::EFFECT_SOUNDS_KEPT;
    // Runs kept + 1 times, from 0 to `kept`, so the last pass adds one sound too many and "sfx/0"
    // drops out.
    for (std::size_t i = 0; i <= kept; ++i) {
        addEffect("sfx/" + std::to_string(i));
        EXPECT_EQ(sound->playEffectSound("sfx/" + std::to_string(i)), "sfx/" + std::to_string(i));
    }
    EXPECT_EQ(sound->effectSoundList().size(), kept);
    EXPECT_EQ(sound->effectSoundList().front(), "sfx/1");
    EXPECT_EQ(sound->getEffectSound("sfx/0"), nullptr);
    EXPECT_TRUE(audio->channels.front()->playing()) << "an evicted sound plays to its end";
    // "sfx/0" needs a new sound because the old one was forgotten. Its return fills the list past
    // the limit again, and "sfx/1", now the oldest, goes.
    const std::size_t made = audio->sounds.size();
    sound->playEffectSound("sfx/0");
    EXPECT_EQ(audio->sounds.size(), made + 1) << "made anew";
    EXPECT_EQ(sound->getEffectSound("sfx/1"), nullptr);

    addEffect("keep");
    // The last argument keeps the sound outside the evictable list: the list's size does not move,
    // and clearing the buffered sounds leaves this one in place.
    sound->playEffectSound("keep", 0, false, true);
    EXPECT_EQ(sound->effectSoundList().size(), kept);
    sound->removeAllBufferEffectSound();
    EXPECT_TRUE(sound->effectSoundList().empty());
    EXPECT_NE(sound->getEffectSound("keep"), nullptr);
}

TEST_F(GameSoundManagerTest, ReplayingRestartsTheSingleChannel)
{
    addEffect("click");
    sound->setEffectVolume(0.25);
    sound->playEffectSound("click", 2);
    sound->playEffectSound("click", 2);
    // Two channels but one sound: a replay stops the running channel and starts another from the
    // sound already made.
    ASSERT_EQ(audio->channels.size(), 2u);
    EXPECT_TRUE(audio->channels[0]->stopped);
    EXPECT_TRUE(audio->channels[1]->playing());
    EXPECT_EQ(audio->channels[1]->loops, 2);
    EXPECT_EQ(audio->channels[1]->transform.volume, 0.25);
    EXPECT_EQ(audio->sounds.size(), 1u);
    EXPECT_EQ(audio->channels[1]->source(), "bytes:click");
    sound->stopEffectSound("click");
    EXPECT_TRUE(audio->channels[1]->stopped);
    // An empty id is handed back and opens no channel.
    EXPECT_EQ(sound->playEffectSound(""), "");
    EXPECT_EQ(audio->channels.size(), 2u);
}

TEST_F(GameSoundManagerTest, AnEffectStillBeingFetched)
{
    struct Case {
        // Passed as the third argument of playEffectSound(): whether a play asked for too early is
        // made up for once the data arrives.
        bool playBeforeLoaded;
        std::size_t afterFetch;
    };
    for (const Case c : {Case{false, 0}, Case{true, 1}}) {
        SCOPED_TRACE(c.playBeforeLoaded);
        // Separate ids, so that the second case does not find the sound the first one loaded.
        const std::string id = c.playBeforeLoaded ? "late-eager" : "late-quiet";
        addEffect(id, false);
        // Channels pile up over the cases, so counts are relative. The first goes from 0 to 0
        // after the fetch and 1 after the next play; the second starts at 1 and goes to 2, then 3.
        const std::size_t before = audio->channels.size();
        sound->playEffectSound(id, 0, c.playBeforeLoaded);
        EXPECT_EQ(audio->channels.size(), before) << "silent now";
        auto bag = base::ResourceManager::instance()->getBag("#soundBag_" + id);
        ASSERT_NE(bag, nullptr);
        // The fetch is acted out by hand. The content must be in the record before COMPLETE is
        // dispatched, since the sound takes its data on that event.
        base::ResourceManager::instance()->getResource(id)->content =
            std::make_shared<base::Bytes>(id.begin(), id.end());
        base::LoadingEvent complete(base::LoadingEvent::COMPLETE);
        bag->loader()->dispatchEvent(complete);
        EXPECT_EQ(audio->channels.size(), before + c.afterFetch);
        sound->playEffectSound(id);
        EXPECT_EQ(audio->channels.size(), before + c.afterFetch + 1) << "the next play is audible";
        EXPECT_TRUE(sound->getEffectSound(id)->soundReady());
    }
}

// A sound loaded ahead (while a battle prepares) is fetched without playing, and its first playing is audible.
TEST_F(GameSoundManagerTest, AnEffectLoadedAheadSoundsAtItsFirstPlaying)
{
    const std::string id = "coin";
    addEffect(id, false);
    sound->loadEffectSound(id);
    // Kept to show by address that loading again and playing both use this same object instead of
    // replacing it.
    GameEffectSound* loading = sound->getEffectSound(id);
    ASSERT_NE(loading, nullptr);
    auto bag = base::ResourceManager::instance()->getBag("#soundBag_" + id);
    ASSERT_NE(bag, nullptr);
    base::ResourceManager::instance()->getResource(id)->content = std::make_shared<base::Bytes>(id.begin(), id.end());
    base::LoadingEvent complete(base::LoadingEvent::COMPLETE);
    bag->loader()->dispatchEvent(complete);
    EXPECT_TRUE(audio->channels.empty()) << "loaded, not played";
    EXPECT_TRUE(loading->soundReady());

    sound->loadEffectSound(id);
    EXPECT_EQ(sound->getEffectSound(id), loading) << "kept: loading it again does nothing";
    sound->playEffectSound(id);
    ASSERT_EQ(audio->channels.size(), 1u);
    EXPECT_TRUE(audio->channels[0]->playing());
    EXPECT_EQ(sound->getEffectSound(id), loading);
    // A sound loaded ahead takes one place in the evictable list, and playing it does not add a
    // second.
    EXPECT_EQ(sound->effectSoundList(), std::deque<std::string>{id});
    sound->loadEffectSound("");
    EXPECT_EQ(sound->effectSoundList().size(), 1u);
}

// An effect named by its MP3 file (typed "snd" by the extension) is fetched through its bag and played.
TEST_F(GameSoundManagerTest, AnMp3EffectIsFetchedAndPlayed)
{
    test::HttpTestServer server;
    server.setBody("/res/sound/hit.mp3", "mp3 bytes");
    // The host is changed before the manager is set up again, so that "res" and "sound/hit.mp3"
    // resolve to the path the server answers.
    context->setBrowserEnvironment(server.baseUrl() + "/");
    base::ResourceManager::initializeInstance(R"({"baseURL":"res","isReleaseVersion":false,
        "resources":[{"id":"hit","url":"sound/hit.mp3"}]})",
                                              context);
    sound->playEffectSound("hit", 0, true);
    EXPECT_TRUE(audio->channels.empty()) << "not fetched yet";
    // The fetch finishes only while the loop runs. The wait is bounded, so a fetch that never
    // arrives fails the test instead of hanging it.
    ASSERT_TRUE(loop.runUntil([&] { return !audio->channels.empty(); }, 5000)) << "fetched and played";
    EXPECT_EQ(audio->channels.back()->source(), "bytes:mp3 bytes");
    EXPECT_TRUE(sound->getEffectSound("hit")->soundReady());
}

} // namespace
} // namespace kv::engine

namespace kv::engine {
namespace {

// The class-wide calls reach the sound of the run that lives and nothing else: between runs nothing plays, and
// a second run hears nothing of the first (its effects, its volumes, its music).
TEST_F(GameSoundManagerTest, TheClassWideCallsReachOnlyTheLivingRunsSound)
{
    // No sound object is named in these calls; they find the one SetUp made. The two volumes
    // differ so that a mix-up of music and effects would show.
    GameSoundManager::setEffectVolume(0.25);
    GameSoundManager::setMusicVolume(0.125);
    addEffect("hit.wav");
    EXPECT_EQ(GameSoundManager::playEffectSound("hit.wav"), "hit.wav");
    ASSERT_FALSE(audio->channels.empty());
    EXPECT_EQ(audio->channels.back()->transform.volume, 0.25);
    GameSoundManager::playMusic("login");
    EXPECT_EQ(audio->channels.back()->transform.volume, 0.125);
    EXPECT_EQ(GameSoundManager::effectSoundList(), std::deque<std::string>{"hit.wav"});
    EXPECT_EQ(GameSoundManager::currentMusicId(), std::optional<std::string>("login"));
    EXPECT_EQ(GameSoundManager::audioOutput(), audio.get());

    sound.reset();
    // `audio` outlives the sound and keeps its old channels, so silence is measured as no growth
    // from here.
    const std::size_t heard = audio->channels.size();
    EXPECT_EQ(GameSoundManager::audioOutput(), nullptr);
    // The id comes back even with no sound alive, so the return value does not tell whether
    // anything was heard.
    EXPECT_EQ(GameSoundManager::playEffectSound("hit.wav"), "hit.wav");
    GameSoundManager::playMusic("main");
    EXPECT_EQ(audio->channels.size(), heard) << "nothing plays between runs";
    EXPECT_TRUE(GameSoundManager::effectSoundList().empty());
    EXPECT_EQ(GameSoundManager::currentMusicId(), std::nullopt);

    sound.emplace(audio);
    EXPECT_TRUE(GameSoundManager::effectSoundList().empty());
    EXPECT_EQ(GameSoundManager::currentMusicId(), std::nullopt);
    EXPECT_EQ(GameSoundManager::effectVolume(), 1);
    EXPECT_EQ(GameSoundManager::musicVolume(), 1);
    // The effect is still registered with the resource manager, which was not reset, so it can
    // play at the new sound's own volume.
    GameSoundManager::playEffectSound("hit.wav");
    EXPECT_EQ(audio->channels.back()->transform.volume, 1) << "the first run's volume stayed with it";
}

// The sound is a slot of the run's engine: made without one it makes it, an engine ended takes the slot
// with it (the sound then goes without touching the next engine's), and one sound going leaves another's.
TEST_F(GameSoundManagerTest, TheSoundIsTheEnginesSlot)
{
    ASSERT_NE(KvEng::current(), nullptr);
    EXPECT_EQ(GameSound::current(), &*sound);
    // Ends the engine while `sound` still exists: the object lives on, but no longer as the
    // current one.
    kv::test::EngineRun::end();
    EXPECT_EQ(GameSound::current(), nullptr);
    EXPECT_EQ(GameSoundManager::audioOutput(), nullptr);
    KvEng::instance();
    EXPECT_EQ(GameSound::current(), nullptr) << "a new engine starts with no sound";
    GameSound next(audio);
    EXPECT_EQ(GameSound::current(), &next);
    // `sound` belonged to the engine that ended. Its destruction must not empty a slot that now
    // holds `next`, or the newer sound would become unreachable.
    sound.reset();
    EXPECT_EQ(GameSound::current(), &next) << "an older sound going leaves the newer one";

    kv::test::EngineRun::end();
    std::optional<GameSound> made;
    // No engine is alive here, so the constructor has to create one to have a slot to take.
    made.emplace(audio);
    ASSERT_NE(KvEng::current(), nullptr);
    EXPECT_EQ(GameSoundManager::audioOutput(), audio.get());
    // This time the sound going is the one in the slot, so the slot is emptied.
    made.reset();
    EXPECT_EQ(GameSound::current(), nullptr);
}

} // namespace
} // namespace kv::engine

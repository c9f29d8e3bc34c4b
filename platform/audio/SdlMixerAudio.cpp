/*
 * Decodes sounds into shared PCM chunks with SDL2_mixer and plays them on a fixed set of mixer
 * channels. Sounds and playings are handled on the event loop, while the mixer reports an ended
 * channel from its audio thread. That report goes through g_ends to the loop as a slot number and
 * a generation, and State passes it to the channel that holds the slot. A playing asked for before
 * its sound is decoded waits in the sound, which starts it from decode() or ends it from fail().
 * Sounds and channels hold the backend's state weakly, so they do not keep it alive.
 */
#include "platform/audio/SdlMixerAudio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/EventLoop.h"
#include "platform/Log.h"
#include "platform/SharedLibrary.h"
#include "platform/audio/AppLocation.h"
#include "platform/files/FileRoot.h"
#include "platform/http/HttpClient.h"

namespace kv::platform {

namespace {

// Limits how many sounds play at once: a start that finds every slot taken is skipped. The two
// per-slot arrays and the AllocateChannels call share this count, so a slot index fits them all.
constexpr int kMixerChannels = 32;

// SDL2_mixer and the decoders it links (some thirty libraries) are opened when the first audio output is made,
// not at the client's start: a muted or headless run never loads them.
struct Mixer {
    // clang-format off
#define KV_MIXER_FUNCTIONS(X) \
    X(Init) X(Quit) X(OpenAudio) X(CloseAudio) X(QuerySpec) X(AllocateChannels) X(ChannelFinished) X(HaltChannel) \
    X(Playing) X(PlayChannelTimed) X(FreeChunk) X(QuickLoad_RAW) X(Volume) X(SetPanning) X(LoadWAV_RW)
    // clang-format on
#define KV_MIXER_POINTER(name) decltype(&::Mix_##name) name = nullptr;
    // One pointer per listed name, typed from the SDL_mixer header: X(Volume) declares a member
    // Volume with the signature of Mix_Volume. The decltype only needs the declaration, so nothing
    // here links the library.
    KV_MIXER_FUNCTIONS(KV_MIXER_POINTER)
#undef KV_MIXER_POINTER
    std::string error; // empty once every function is found
};

// Loads on the first call and keeps that result for the whole process, a failure included, so
// there is no second attempt. Check `error` before calling through the pointers, as the
// constructor of SdlMixerAudio does.
const Mixer& mixer()
{
    static const Mixer loaded = [] {
        Mixer m;
        SharedLibrary library("libSDL2_mixer-2.0.so.0", "SDL2_mixer");
#define KV_MIXER_LOOKUP(name) library.find(m.name, "Mix_" #name);
        KV_MIXER_FUNCTIONS(KV_MIXER_LOOKUP)
#undef KV_MIXER_LOOKUP
        m.error = library.error();
        return m;
    }();
    return loaded;
}

// Sole owner of a Mix_Chunk, shared by the sound and its playings: the samples stay until the last
// of them lets go.
struct Chunk {
    explicit Chunk(Mix_Chunk* chunk, std::shared_ptr<Chunk> whole = nullptr)
        : chunk(chunk)
        , whole(std::move(whole))
    {
    }
    // Runs before `whole` is released, so a partial chunk is freed while the samples it points
    // into still exist.
    ~Chunk() { mixer().FreeChunk(chunk); }
    Chunk(const Chunk&) = delete;
    Chunk& operator=(const Chunk&) = delete;
    Mix_Chunk* chunk;
    // A chunk that starts inside another one reads the other's samples: they must outlive it.
    std::shared_ptr<Chunk> whole;
};

// What the audio thread's end callback needs; guarded by its mutex. One for the process: the mixer is one, and
// its callback takes no context. The generation of a mixer channel grows with every start, so a late end report
// of an earlier playing never ends a later one.
struct ChannelEnds {
    std::mutex mutex;
    EventLoop* loop = nullptr;
    std::weak_ptr<SdlMixerAudio::State> state;
    std::uint64_t generation[kMixerChannels] = {};
};
ChannelEnds g_ends;

void onChannelFinished(int channel);

// Turns a URL into a file name of fixed length: 16 hex digits, zero-padded, plus the terminator
// make the 17 bytes of the buffer. Reading unsigned chars keeps bytes above 0x7f from being
// sign-extended into the hash.
std::string fnv1aHex(const std::string& text)
{
    std::uint64_t hash = 1469598103934665603ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char buffer[17];
    std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(hash));
    return buffer;
}

} // namespace

class SdlChannel;

struct SdlMixerAudio::State : std::enable_shared_from_this<SdlMixerAudio::State> {
    State(EventLoop& loop, std::shared_ptr<const Files> files, std::shared_ptr<HttpClient> http)
        : loop(loop)
        , files(std::move(files))
        , http(std::move(http))
    {
    }
    void finished(int channel, std::uint64_t generation);

    // A plain reference: the loop must outlive the backend.
    EventLoop& loop;
    std::shared_ptr<const Files> files;
    std::shared_ptr<HttpClient> http;
    // The latest playing started on each slot. Weak, so a channel its caller drops is destroyed,
    // which halts it.
    std::weak_ptr<SdlChannel> byMixerChannel[kMixerChannels];
    int frequency = 0;
    int frameBytes = 0; // one sample of every output channel
};

// One playing, in three stages: waiting (no mixer channel yet), started (slot, generation and
// chunk set) and ended. m_ended goes from false to true once and is not cleared, so a playing
// cannot be restarted.
class SdlChannel : public SoundChannel, public std::enable_shared_from_this<SdlChannel> {
public:
    SdlChannel(std::weak_ptr<SdlMixerAudio::State> state, double startTimeMs, std::int32_t loops,
               const SoundTransform& transform)
        : m_state(std::move(state))
        , m_startTimeMs(startTimeMs)
        , m_loops(loops)
        , m_transform(transform)
    {
    }
    ~SdlChannel() override
    {
        // The sound is dropped: the mixer must not read its chunk any more.
        if (!m_ended && m_mixerChannel >= 0)
            mixer().HaltChannel(m_mixerChannel);
    }

    void start(std::shared_ptr<Chunk> chunk)
    {
        auto state = m_state.lock();
        if (m_ended || !state)
            return;
        if (m_startTimeMs > 0) {
            chunk = skipInto(*state, std::move(chunk));
            if (!chunk) {
                // Started past its end: the playing is over at once, reported like any other end.
                m_ended = true;
                // Posted rather than called: play() has not returned the channel yet, so its
                // caller has had no chance to set a completion handler.
                state->loop.post([weak = weak_from_this()] {
                    if (auto channel = weak.lock())
                        channel->complete();
                });
                return;
            }
        }
        int free = -1;
        // A slot is free when its playing has ended or was dropped and the mixer is silent on it.
        // Silence alone is not enough: the end report may still be on its way, and taking the slot
        // then would replace the owner who should receive it.
        for (int i = 0; i < kMixerChannels && free < 0; ++i) {
            auto owner = state->byMixerChannel[i].lock();
            if ((!owner || owner->m_ended) && !mixer().Playing(i))
                free = i;
        }
        if (free < 0) {
            logWarning("[audio] no free mixer channel; the sound is skipped");
            m_ended = true;
            return;
        }
        {
            // The lock covers the counter only. The end callback takes the same mutex, also from a
            // halt on this thread, so no mixer call may be made while it is held.
            std::lock_guard lock(g_ends.mutex);
            m_generation = ++g_ends.generation[free];
        }
        m_chunk = std::move(chunk);
        m_mixerChannel = free;
        state->byMixerChannel[free] = weak_from_this();
        // Set before the play, so the first samples have the right volume; a mixer channel
        // otherwise keeps the volume of its previous playing.
        applyTransform();
        // The mixer counts repeats, not plays: 3 loops become 2, while 0 and 1 become 0. The last
        // -1 sets no time limit.
        if (mixer().PlayChannelTimed(free, m_chunk->chunk, m_loops <= 1 ? 0 : m_loops - 1, -1) < 0) {
            logWarning(std::string("[audio] play failed: ") + SDL_GetError());
            m_ended = true;
        }
    }

    void stop() override
    {
        if (m_ended)
            return;
        // Marked before the halt, because the halt itself triggers the end callback: the report it
        // posts then finds the playing ended and does not call the handler.
        m_ended = true;
        if (m_mixerChannel >= 0)
            mixer().HaltChannel(m_mixerChannel);
    }

    void setSoundTransform(const SoundTransform& transform) override
    {
        m_transform = transform;
        if (!m_ended && m_mixerChannel >= 0)
            applyTransform();
    }

    bool playing() const override { return !m_ended; }

    // On the loop: the mixer reported the end of this playing.
    void ended(std::uint64_t generation)
    {
        if (m_ended || generation != m_generation)
            return;
        // Marked ended and its chunk released first, so a completion handler sees playing() as
        // false and may start another sound on the freed slot.
        m_ended = true;
        m_chunk.reset();
        complete();
    }

    // The sound failed before it could start.
    void failed() { m_ended = true; }

private:
    // The part of the sound from the start time on (every loop starts there too); null when nothing is left.
    std::shared_ptr<Chunk> skipInto(const SdlMixerAudio::State& state, std::shared_ptr<Chunk> chunk) const
    {
        // Counts whole frames, so the cut cannot fall inside a sample or swap left and right. At
        // 44100 Hz with 4-byte frames, 1500 ms is 66150 frames, a byte offset of 264600.
        const auto frames = static_cast<std::uint64_t>(m_startTimeMs * state.frequency / 1000.0);
        const std::uint64_t length = chunk->chunk->alen;
        if (state.frameBytes <= 0 || frames >= length / static_cast<std::uint64_t>(state.frameBytes))
            return nullptr;
        const std::uint64_t offset = frames * static_cast<std::uint64_t>(state.frameBytes);
        // Points into the samples without copying them, which is why the new Chunk takes the old
        // one as its `whole`.
        Mix_Chunk* part = mixer().QuickLoad_RAW(chunk->chunk->abuf + offset, static_cast<Uint32>(length - offset));
        if (!part)
            return nullptr;
        return std::make_shared<Chunk>(part, std::move(chunk));
    }

    void applyTransform()
    {
        // Out-of-range values are clamped: volume 0.5 gives 64 of 128. Pan only lowers the
        // opposite side: 0.5 gives left 127 and right 255, and 0 leaves both at 255.
        const double volume = std::clamp(m_transform.volume, 0.0, 1.0);
        mixer().Volume(m_mixerChannel, static_cast<int>(volume * MIX_MAX_VOLUME));
        const double pan = std::clamp(m_transform.pan, -1.0, 1.0);
        const auto left = static_cast<Uint8>(pan > 0 ? 255 * (1 - pan) : 255);
        const auto right = static_cast<Uint8>(pan < 0 ? 255 * (1 + pan) : 255);
        mixer().SetPanning(m_mixerChannel, left, right);
    }

    std::weak_ptr<SdlMixerAudio::State> m_state;
    double m_startTimeMs;
    std::int32_t m_loops;
    SoundTransform m_transform;
    std::shared_ptr<Chunk> m_chunk;
    // Stays -1 until start() picks a slot; stop(), the destructor and setSoundTransform() test it
    // before they touch the mixer.
    int m_mixerChannel = -1;
    std::uint64_t m_generation = 0;
    bool m_ended = false;
};

void SdlMixerAudio::State::finished(int channel, std::uint64_t generation)
{
    if (channel < 0 || channel >= kMixerChannels)
        return;
    // The locked pointer keeps the channel alive while its completion handler runs, even if that
    // handler drops the caller's last reference.
    if (auto owner = byMixerChannel[channel].lock())
        owner->ended(generation);
}

namespace {

void onChannelFinished(int channel)
{
    // Audio thread (or inside a halt on the loop): never touch game objects here, only post.
    std::lock_guard lock(g_ends.mutex);
    if (!g_ends.loop || channel < 0 || channel >= kMixerChannels)
        return;
    // The generation is read now, not when the loop runs the task. If a playing with generation 7
    // is stopped and its slot restarted as 8, the late report still says 7 and the new playing
    // ignores it.
    g_ends.loop->post([weak = g_ends.state, channel, generation = g_ends.generation[channel]] {
        if (auto state = weak.lock())
            state->finished(channel, generation);
    });
}

} // namespace

// A sound is waiting, ready (m_chunk set) or failed. Its playings share the chunk, so dropping the
// sound does not cut them off.
class SdlSound : public Sound, public std::enable_shared_from_this<SdlSound> {
public:
    explicit SdlSound(std::weak_ptr<SdlMixerAudio::State> state)
        : m_state(std::move(state))
    {
    }

    std::shared_ptr<SoundChannel> play(double startTimeMs, std::int32_t loops, const SoundTransform& transform) override
    {
        if (m_failed)
            return nullptr;
        auto channel = std::make_shared<SdlChannel>(m_state, startTimeMs, loops, transform);
        if (m_chunk)
            channel->start(m_chunk);
        else
            m_pending.push_back(channel);
        return channel;
    }
    bool ready() const override { return m_chunk != nullptr; }
    bool failed() const override { return m_failed; }
    std::size_t decodedBytes() const { return m_chunk ? m_chunk->chunk->alen : 0; }

    void decode(std::span<const std::uint8_t> bytes)
    {
        // The stream reads the caller's bytes in place. Decoding finishes within this call, so
        // they need not live any longer.
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        // Closed here: the mixer leaks the stream when it cannot read it.
        Mix_Chunk* chunk = rw ? mixer().LoadWAV_RW(rw, 0) : nullptr;
        if (rw)
            SDL_RWclose(rw);
        if (!chunk) {
            fail(std::string("cannot decode the sound: ") + SDL_GetError());
            return;
        }
        m_chunk = std::make_shared<Chunk>(chunk);
        // m_chunk is set by now, so later plays start directly. Waiting playings start from their
        // own start time, without skipping the time spent waiting; those dropped meanwhile have
        // expired.
        auto pending = std::move(m_pending);
        for (const auto& weak : pending) {
            if (auto channel = weak.lock())
                channel->start(m_chunk);
        }
    }

    // Reported on the loop, so a caller that sets the handler after creating the sound hears it.
    void fail(const std::string& text)
    {
        // Set first, so play() returns null from here on. Waiting playings are only marked ended:
        // their completion handlers are not called.
        m_failed = true;
        for (const auto& weak : m_pending) {
            if (auto channel = weak.lock())
                channel->failed();
        }
        m_pending.clear();
        logWarning("[audio] " + text);
        if (auto state = m_state.lock()) {
            state->loop.post([weak = weak_from_this(), text] {
                if (auto sound = weak.lock())
                    sound->reportError(text);
            });
        }
    }

    std::shared_ptr<HttpRequest> request;

private:
    std::weak_ptr<SdlMixerAudio::State> m_state;
    std::shared_ptr<Chunk> m_chunk;
    bool m_failed = false;
    std::vector<std::weak_ptr<SdlChannel>> m_pending;
};

SdlMixerAudio::SdlMixerAudio(EventLoop& loop, std::shared_ptr<const Files> files, std::shared_ptr<HttpClient> http)
    : m_state(std::make_shared<State>(loop, std::move(files), std::move(http)))
{
    if (!mixer().error.empty())
        throw std::runtime_error(mixer().error);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        throw std::runtime_error(std::string("SDL audio: ") + SDL_GetError());
    mixer().Init(MIX_INIT_MP3);
    // Asks for 16-bit stereo at 44100 Hz with a buffer of 2048 frames, about 46 ms of sound.
    if (mixer().OpenAudio(44100, AUDIO_S16SYS, 2, 2048) != 0) {
        // Copied before the clean-up calls, which may replace SDL's error text.
        const std::string error = SDL_GetError();
        mixer().Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw std::runtime_error("SDL mixer: " + error);
    }
    Uint16 format = 0;
    // The device may have been opened with another rate or channel count than requested, so
    // skipping into a sound must use these values. For 16-bit stereo, frameBytes is 2 * 2 = 4.
    mixer().QuerySpec(&m_frequency, &format, &m_channels);
    m_state->frequency = m_frequency;
    m_state->frameBytes = m_channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
    mixer().AllocateChannels(kMixerChannels);
    {
        // Filled in before the callback is installed, so the first end report already finds the
        // loop and the state.
        std::lock_guard lock(g_ends.mutex);
        g_ends.loop = &loop;
        g_ends.state = m_state;
    }
    mixer().ChannelFinished(onChannelFinished);
}

SdlMixerAudio::~SdlMixerAudio()
{
    // Removed before the channels are halted, so shutting down reports no completions. It is also
    // done outside the mutex, which a callback running at that moment may need.
    mixer().ChannelFinished(nullptr);
    {
        std::lock_guard lock(g_ends.mutex);
        g_ends.loop = nullptr;
        g_ends.state.reset();
    }
    mixer().HaltChannel(-1);
    mixer().CloseAudio();
    mixer().Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // SDL keeps some state until the last subsystem is gone.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0)
        SDL_Quit();
}

std::shared_ptr<Sound> SdlMixerAudio::createFromBytes(std::span<const std::uint8_t> bytes)
{
    auto sound = std::make_shared<SdlSound>(m_state);
    sound->decode(bytes);
    return sound;
}

std::shared_ptr<Sound> SdlMixerAudio::createFromFile(const std::string& location)
{
    auto sound = std::make_shared<SdlSound>(m_state);
    const std::optional<AppLocation> local =
        m_state->files ? AppLocation::parse(*m_state->files, location) : std::nullopt;
    // Without `files` every location is refused. The caller gets a sound in any case and learns of
    // the failure through failed() and the error handler.
    if (!local) {
        sound->fail("refused sound location: " + location);
        return sound;
    }
    try {
        if (auto bytes = local->root->read(local->path))
            sound->decode(*bytes);
        else
            sound->fail("no sound file at " + location);
    } catch (const FileError& error) {
        sound->fail(std::string("sound file: ") + error.what());
    }
    return sound;
}

std::shared_ptr<Sound> SdlMixerAudio::createFromUrl(const std::string& url)
{
    auto sound = std::make_shared<SdlSound>(m_state);
    if (!m_state->http || !HttpClient::isAllowedUrl(url)) {
        sound->fail("refused sound URL: " + url);
        return sound;
    }
    sound->request = m_state->http->createRequest(url);
    // Weak, because the sound owns the request and the request owns these handlers: a strong
    // pointer would form a cycle and keep all of them alive.
    std::weak_ptr<SdlSound> weak = sound;
    std::weak_ptr<State> weakState = m_state;
    sound->request->onComplete = [weak, weakState, url](std::int32_t, std::vector<std::uint8_t>& body) {
        auto sound = weak.lock();
        if (!sound)
            return;
        if (auto state = weakState.lock(); state && state->files) {
            try {
                state->files->write("audio-cache/" + fnv1aHex(url) + ".mp3", body);
            } catch (const FileError& error) {
                // A failed write costs only the stored copy; the sound is still decoded from the
                // body in memory.
                logWarning(std::string("[audio] cannot keep the download: ") + error.what());
            }
        }
        sound->decode(body);
        sound->request.reset();
    };
    sound->request->onError = [weak](const HttpError& error) {
        if (auto sound = weak.lock()) {
            sound->fail("sound download failed: " + error.text);
            sound->request.reset();
        }
    };
    // Sent last, when both handlers are set and the sound already holds the request.
    sound->request->send();
    return sound;
}

std::size_t SdlMixerAudio::decodedBytes(const Sound& sound)
{
    // A sound of another backend fails the cast and counts as 0, like one not decoded yet.
    const auto* sdl = dynamic_cast<const SdlSound*>(&sound);
    return sdl ? sdl->decodedBytes() : 0;
}

} // namespace kv::platform

#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/AudioOutput.h"

namespace kv::platform {

class RecordingSound;

// A playing recorded by the silent backend. Tests end it with finish().
class RecordingChannel : public SoundChannel {
public:
    RecordingChannel(std::string source, double startTimeMs, std::int32_t loops, const SoundTransform& transform)
        : source(std::move(source))
        , startTimeMs(startTimeMs)
        , loops(loops)
        , transform(transform)
    {
    }
    void stop() override;
    void setSoundTransform(const SoundTransform& value) override { transform = value; }
    bool playing() const override { return !stopped && !finished && !failed; }
    // The sound played to its end: reports it.
    void finish();

    std::string source;
    double startTimeMs;
    std::int32_t loops;
    SoundTransform transform;
    bool stopped = false;
    bool finished = false;
    bool failed = false;
};

// A sound of the silent backend: ready at once unless made from a location (then ready after arrive()).
class RecordingSound : public Sound, public std::enable_shared_from_this<RecordingSound> {
public:
    RecordingSound(class RecordingAudio& owner, std::string source, bool ready)
        : m_owner(owner)
        , m_source(std::move(source))
        , m_ready(ready)
    {
    }
    std::shared_ptr<SoundChannel> play(double startTimeMs, std::int32_t loops,
                                       const SoundTransform& transform) override;
    bool ready() const override { return m_ready; }
    bool failed() const override { return m_failed; }
    const std::string& source() const { return m_source; }
    // The download arrived.
    void arrive() { m_ready = true; }
    // An input error: the channels end silently and the error is reported.
    void fail(const std::string& text);

private:
    RecordingAudio& m_owner;
    std::string m_source;
    bool m_ready;
    bool m_failed = false;
    std::vector<std::weak_ptr<RecordingChannel>> m_channels;
};

// The silent backend: records what would have played. Sources read "bytes:<the bytes as text>",
// "file:<location>" and "url:<url>". Used by tests and --headless.
class RecordingAudio : public AudioOutput {
public:
    std::shared_ptr<Sound> createFromBytes(std::span<const std::uint8_t> bytes) override;
    std::shared_ptr<Sound> createFromFile(const std::string& location) override;
    std::shared_ptr<Sound> createFromUrl(const std::string& url) override;

    // Every sound made and every playing, oldest first.
    std::vector<std::shared_ptr<RecordingSound>> sounds;
    std::vector<std::shared_ptr<RecordingChannel>> channels;
    // The sources of the playings, in order.
    std::vector<std::string> played() const;
    // The channels still playing.
    std::vector<std::shared_ptr<RecordingChannel>> playing() const;
};

} // namespace kv::platform

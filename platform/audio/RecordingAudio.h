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
    RecordingChannel() = default;
    void stop() override;
    void setSoundTransform(const SoundTransform& value) override { transform = value; }
    bool playing() const override { return !stopped && !finished && !failed; }
    // The sound played to its end: reports it.
    void finish();
    const std::string& source() const { return m_source ? *m_source : empty(); }
    // A channel of that sound: the sound's own text, not a copy of it.
    bool of(const std::shared_ptr<const std::string>& sound) const { return m_source == sound; }
    // Made ready for a new playing, nothing of the last one kept.
    void start(std::shared_ptr<const std::string> source, double startTimeMs, std::int32_t loops,
               const SoundTransform& transform);

    double startTimeMs = 0;
    std::int32_t loops = 0;
    SoundTransform transform;
    bool stopped = false;
    bool finished = false;
    bool failed = false;

private:
    static const std::string& empty();
    std::shared_ptr<const std::string> m_source;
};

// A sound of the silent backend: ready at once unless made from a location (then ready after arrive()).
class RecordingSound : public Sound, public std::enable_shared_from_this<RecordingSound> {
public:
    RecordingSound(class RecordingAudio& owner, std::string source, bool ready)
        : m_owner(owner)
        , m_source(std::make_shared<const std::string>(std::move(source)))
        , m_ready(ready)
    {
    }
    std::shared_ptr<SoundChannel> play(double startTimeMs, std::int32_t loops,
                                       const SoundTransform& transform) override;
    bool ready() const override { return m_ready; }
    bool failed() const override { return m_failed; }
    const std::string& source() const { return *m_source; }
    // The download arrived.
    void arrive() { m_ready = true; }
    // An input error: the channels end silently and the error is reported.
    void fail(const std::string& text);

private:
    RecordingAudio& m_owner;
    std::shared_ptr<const std::string> m_source;
    bool m_ready;
    bool m_failed = false;
    // Its channels still playing, for a failure to end them.
    std::vector<std::weak_ptr<RecordingChannel>> m_channels;
};

// The silent backend: records what would have played. Sources read "bytes:<the bytes as text>",
// "file:<location>" and "url:<url>". Used by tests and --headless, where a session plays for hours: it keeps
// the latest KEPT_SOUNDS sounds and KEPT_CHANNELS playings, and a playing reuses a channel nobody holds any more,
// so that playing makes nothing once the record is full.
class RecordingAudio : public AudioOutput {
public:
    static constexpr std::size_t KEPT_SOUNDS = 32;
    static constexpr std::size_t KEPT_CHANNELS = 128;

    RecordingAudio();

    std::shared_ptr<Sound> createFromBytes(std::span<const std::uint8_t> bytes) override;
    std::shared_ptr<Sound> createFromFile(const std::string& location) override;
    std::shared_ptr<Sound> createFromUrl(const std::string& url) override;

    // The latest sounds made and playings, oldest first.
    std::vector<std::shared_ptr<RecordingSound>> sounds;
    std::vector<std::shared_ptr<RecordingChannel>> channels;
    // Playings since the start, those past the record included.
    std::size_t playCount = 0;
    // The sources of the recorded playings, in order.
    std::vector<std::string> played() const;
    // The recorded channels still playing.
    std::vector<std::shared_ptr<RecordingChannel>> playing() const;

private:
    friend class RecordingSound;
    std::shared_ptr<RecordingChannel> record();
    std::shared_ptr<Sound> keep(std::shared_ptr<RecordingSound> sound);

    // Channels made ahead, so that the record fills without allocating.
    std::vector<std::shared_ptr<RecordingChannel>> m_spare;
};

} // namespace kv::platform

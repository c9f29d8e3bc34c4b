#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/audio/AudioOutput.h"

namespace kv::platform {

class EventLoop;
class Files;
class HttpClient;

// Sound output through SDL2_mixer: MP3 (and whatever else the mixer decodes) into PCM chunks, played on
// mixer channels. Ends of channels are noticed on the audio thread and delivered on the loop. A location
// "app-storage:..." or "app:..." is read from that root of `files`; a URL is downloaded with `http`, kept in
// storage under "audio-cache/", then decoded. A start time plays the sound from that point on, every loop
// included.
//
// One instance at a time (the mixer is process-wide). Set SDL_AUDIODRIVER=dummy to run without a device.
class SdlMixerAudio : public AudioOutput {
public:
    // Throws std::runtime_error when SDL audio or the mixer cannot start.
    SdlMixerAudio(EventLoop& loop, std::shared_ptr<const Files> files = nullptr,
                  std::shared_ptr<HttpClient> http = nullptr);
    ~SdlMixerAudio() override;
    SdlMixerAudio(const SdlMixerAudio&) = delete;
    SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

    std::shared_ptr<Sound> createFromBytes(std::span<const std::uint8_t> bytes) override;
    std::shared_ptr<Sound> createFromFile(const std::string& location) override;
    std::shared_ptr<Sound> createFromUrl(const std::string& url) override;

    // Bytes of PCM a ready sound of this backend decoded to (0 otherwise); the output format's.
    static std::size_t decodedBytes(const Sound& sound);
    // The output format the mixer opened: samples per second and channels.
    std::int32_t frequency() const { return m_frequency; }
    std::int32_t channels() const { return m_channels; }

    struct State;

private:
    std::shared_ptr<State> m_state;
    std::int32_t m_frequency = 0;
    std::int32_t m_channels = 0;
};

} // namespace kv::platform

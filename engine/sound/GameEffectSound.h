#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/audio/SoundTransform.h"

namespace kv::base {
class ResourceBag;
class ResourceManager;
} // namespace kv::base

namespace kv::platform {
class AudioOutput;
class Sound;
class SoundChannel;
} // namespace kv::platform

namespace kv::scene {
class Event;
} // namespace kv::scene

namespace kv::engine {

// One effect sound by resource name: decoded from the resource manager's bytes when they are loaded, else
// fetched through its own bag first. It has one channel: playing it again restarts it.
class GameEffectSound {
public:
    // Starts decoding or fetching at once. `audio` gives the output to decode with when the bytes are there
    // (the sound that owns this one); none, or a null output, decodes nothing.
    GameEffectSound(std::string soundRes, std::function<platform::AudioOutput*()> audio);
    ~GameEffectSound();
    GameEffectSound(const GameEffectSound&) = delete;
    GameEffectSound& operator=(const GameEffectSound&) = delete;

    bool soundReady() const { return m_sound != nullptr; }
    const std::string& soundRes() const { return m_soundRes; }
    const std::shared_ptr<platform::SoundChannel>& channel() const { return m_sc; }
    bool waitPlay() const { return m_waitPlay; }

    void createSound();
    // While the sound is being fetched this call is silent; with playBeforeLoaded it plays once it arrives.
    void play(std::int32_t loops = 0, const platform::SoundTransform* soundTransfrom = nullptr,
              bool playBeforeLoaded = false);
    void stop();
    // Releases the fetch and drops every reference; a playing channel plays on to its end.
    void destroy();

private:
    void onSoundLoad(scene::Event& event);
    void checkWaitPlay();
    void releaseBag();
    // The sound made from its bytes when they are loaded (the bag then goes); false when they are not.
    bool makeFromLoadedBytes(base::ResourceManager& rm);

    std::int32_t m_loop = 0;
    bool m_waitPlay = false;
    std::shared_ptr<platform::Sound> m_sound;
    std::shared_ptr<platform::SoundChannel> m_sc;
    std::string m_soundRes;
    std::function<platform::AudioOutput*()> m_audio;
    std::shared_ptr<base::ResourceBag> m_soundResBag;
    std::optional<platform::SoundTransform> m_soundTransfrom;
};

} // namespace kv::engine

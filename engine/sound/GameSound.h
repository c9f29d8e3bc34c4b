#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "base/JSONUtil.h"
#include "platform/audio/SoundTransform.h"

namespace kv::platform {
class AudioOutput;
class Sound;
class SoundChannel;
} // namespace kv::platform

namespace kv::engine {

class GameEffectSound;

// The run's sound. Music: one track at a time from the playlist of a music id (in order, at random, or one
// track repeated), a local copy first ("app-storage:", then "app:"), otherwise fetched into local storage for
// a later attempt, or streamed from the resource host where no local check exists. Effect sounds: by resource
// name, the latest EFFECT_SOUNDS_KEPT played kept decoded for reuse (first in, first out).
//
// Playlist entries become locations only through the resource layer and are refused (logged) when their
// relative location would leave its root. The run makes one and drops it at its end; while it lives it fills
// the sound slot of the run's engine (making the engine's run object when there is none yet), which
// GameSoundManager's class-wide calls forward to. An engine ended meanwhile takes the slot with it.
class GameSound {
public:
    // Room for a battle's sounds (its skills', hits', coins' and screens') with the town's: with only ten kept,
    // a battle evicts its own sounds and fetches and decodes them again as it plays, so hits sound late.
    static constexpr std::size_t EFFECT_SOUNDS_KEPT = 24;

    // A null output plays nothing.
    explicit GameSound(std::shared_ptr<platform::AudioOutput> output = nullptr);
    ~GameSound();
    GameSound(const GameSound&) = delete;
    GameSound& operator=(const GameSound&) = delete;

    // The instance of the running run (the engine's sound slot), null between runs.
    static GameSound* current();

    // The output every sound is made by; null plays nothing. Not owned beyond the shared pointer.
    void setAudioOutput(std::shared_ptr<platform::AudioOutput> output);
    platform::AudioOutput* audioOutput() const { return m_audio.get(); }

    // Keeps a copy of the table (music id -> array of resource descriptors); music volume 0.5.
    void initMusicConfig(const base::JsonValue* config);
    // Nothing when the id is the one playing; the same id again while nothing plays (after failures) retries.
    // Resets the error count.
    void playMusic(std::string_view musicId, bool playRandom = false, bool singleLoop = false);
    // The music volume is applied to the playing track by updateMusicVolume; the effect volume to the next
    // effect played.
    void setMusicVolume(double volume) { m_musicTransform.volume = volume; }
    void setEffectVolume(double volume) { m_effectTransform.volume = volume; }
    const platform::SoundTransform& musicTransform() const { return m_musicTransform; }
    const platform::SoundTransform& effectTransform() const { return m_effectTransform; }
    void updateMusicVolume();
    // Returns res unchanged.
    std::string_view playEffectSound(std::string_view res, std::int32_t loops = 0, bool playBeforeLoaded = false,
                                     bool noRemove = false);
    // Starts an effect sound's loading as its first playing would, without playing it, so a sound a screen is
    // about to play (while it prepares) sounds at once and its first playing makes nothing. It joins the kept.
    void loadEffectSound(std::string_view res);
    void stopEffectSound(std::string_view res);
    void removeAllBufferEffectSound();

    const std::optional<std::string>& currentMusicId() const { return m_currentMusicId; }
    std::int32_t currentMusicIndex() const { return m_currentMusicIndex; }
    std::int32_t musicErrorCount() const { return m_musicErrorCount; }
    const std::shared_ptr<platform::SoundChannel>& musicChannel() const { return m_musicSc; }
    bool musicPlaying();
    GameEffectSound* getEffectSound(std::string_view id);
    const std::deque<std::string>& effectSoundList() const { return m_effectSoundList; }

private:
    bool playNextMusic();
    void musicComplete();
    void musicError();
    void addEffectSound(std::string_view id, std::shared_ptr<GameEffectSound> sound, bool noRemove);
    void removeEffectSound(const std::string& id);
    // The relative location of a playlist entry, or nothing (logged) when it is missing or unsafe.
    std::optional<std::string> safeRelativeUrl(const std::string& entry);
    void stopAll();

    platform::SoundTransform m_effectTransform;
    platform::SoundTransform m_musicTransform;
    std::int32_t m_musicErrorCount = 0;
    std::int32_t m_currentMusicIndex = 0;
    bool m_playMusicRandom = false;
    bool m_playSingleLoop = false;
    std::shared_ptr<rapidjson::Document> m_musicConfig;
    std::shared_ptr<platform::SoundChannel> m_musicSc;
    std::shared_ptr<platform::Sound> m_currentSound;
    std::optional<std::string> m_currentMusicId;
    std::optional<std::string> m_currentMusicUrl;
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
    };
    std::unordered_map<std::string, std::shared_ptr<GameEffectSound>, NameHash, std::equal_to<>> m_effectSoundObj;
    std::deque<std::string> m_effectSoundList;
    std::shared_ptr<platform::AudioOutput> m_audio;
};

} // namespace kv::engine

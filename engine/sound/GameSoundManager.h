#pragma once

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

// The engine's all-static sound service. Music: one track at a time from the playlist of a music id (in order,
// at random, or one track repeated), a local copy first ("app-storage:", then "app:"), otherwise fetched into
// local storage for a later attempt, or streamed from the resource host where no local check exists. Effect
// sounds: by resource name, the first ten played kept decoded for reuse (first in, first out).
//
// Playlist entries become locations only through the resource layer and are refused (logged) when their
// relative location would leave its root.
class GameSoundManager {
public:
    GameSoundManager() = delete;

    static platform::SoundTransform EFFECT_SOUND_TRANSFORM;
    static platform::SoundTransform GAME_MUSIC_TRANSFORM;
    static std::int32_t musicErrorCount;

    // The output every sound is made by; null plays nothing. Not owned beyond the shared pointer. The output,
    // the table and the volumes are the run's: they end with it.
    static void setAudioOutput(std::shared_ptr<platform::AudioOutput> output);
    static platform::AudioOutput* audioOutput() { return s_audio.get(); }

    // Keeps a copy of the table (music id -> array of resource descriptors); music volume 0.5.
    static void initMusicConfig(const base::JsonValue* config);
    // Nothing when the id is the one playing; the same id again while nothing plays (after failures) retries.
    // Resets the error count.
    static void playMusic(std::string_view musicId, bool playRandom = false, bool singleLoop = false);
    static void updateMusicVolume();
    // Returns res unchanged.
    static std::string playEffectSound(std::string_view res, std::int32_t loops = 0, bool playBeforeLoaded = false,
                                       bool noRemove = false);
    static void stopEffectSound(std::string_view res);
    static void removeAllBufferEffectSound();

    static const std::optional<std::string>& currentMusicId() { return s_currentMusicId; }
    static std::int32_t currentMusicIndex() { return s_currentMusicIndex; }
    static const std::shared_ptr<platform::SoundChannel>& musicChannel() { return s_musicSc; }
    static bool musicPlaying();
    static GameEffectSound* getEffectSound(std::string_view id);
    static const std::deque<std::string>& effectSoundList() { return s_effectSoundList; }
    // Tests: stops everything and forgets all state, the output included.
    static void clearAll();

private:
    static bool playNextMusic();
    static void musicComplete();
    static void musicError();
    static void addEffectSound(const std::string& id, std::shared_ptr<GameEffectSound> sound, bool noRemove);
    static void removeEffectSound(const std::string& id);
    // The relative location of a playlist entry, or nothing (logged) when it is missing or unsafe.
    static std::optional<std::string> safeRelativeUrl(const std::string& entry);

    static std::int32_t s_currentMusicIndex;
    static bool s_playMusicRandom;
    static bool s_playSingleLoop;
    static std::int32_t s_effectSoundBufferSize;
    static std::shared_ptr<rapidjson::Document> s_musicConfig;
    static std::shared_ptr<platform::SoundChannel> s_musicSc;
    static std::shared_ptr<platform::Sound> s_currentSound;
    static std::optional<std::string> s_currentMusicId;
    static std::optional<std::string> s_currentMusicUrl;
    static std::unordered_map<std::string, std::shared_ptr<GameEffectSound>> s_effectSoundObj;
    static std::deque<std::string> s_effectSoundList;
    static std::shared_ptr<platform::AudioOutput> s_audio;
};

} // namespace kv::engine

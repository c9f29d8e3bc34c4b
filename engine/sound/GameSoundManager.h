/*
 * Lets callers reach the current run's sound without holding a pointer to it. Commands given while
 * there is no GameSound are dropped and not queued, so a playlist or volume set too early has to
 * be set again. Queries then fall back to null, zero, an empty container or the argument itself.
 */
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "engine/sound/GameSound.h"

namespace kv::engine {

// The class-wide front end of sound the screens call: each call forwards to the run's GameSound and holds
// nothing of its own. Between runs nothing plays and queries answer "nothing".
class GameSoundManager {
public:
    GameSoundManager() = delete;

    // Looked up again for each call, because the slot is emptied when the GameSound is destroyed
    // and a stored pointer would dangle.
    static GameSound* sound() { return GameSound::current(); }

    static platform::AudioOutput* audioOutput() { return sound() ? sound()->audioOutput() : nullptr; }
    static void initMusicConfig(const base::JsonValue* config)
    {
        if (GameSound* s = sound())
            s->initMusicConfig(config);
    }
    static void playMusic(std::string_view musicId, bool playRandom = false, bool singleLoop = false)
    {
        if (GameSound* s = sound())
            s->playMusic(musicId, playRandom, singleLoop);
    }
    static void setMusicVolume(double volume)
    {
        if (GameSound* s = sound())
            s->setMusicVolume(volume);
    }
    static void setEffectVolume(double volume)
    {
        if (GameSound* s = sound())
            s->setEffectVolume(volume);
    }
    // Zero also stands for having no sound object, so it does not prove that the volume was turned
    // down.
    static double musicVolume() { return sound() ? sound()->musicTransform().volume : 0; }
    static double effectVolume() { return sound() ? sound()->effectTransform().volume : 0; }
    static void updateMusicVolume()
    {
        if (GameSound* s = sound())
            s->updateMusicVolume();
    }
    // Returns res unchanged.
    static std::string_view playEffectSound(std::string_view res, std::int32_t loops = 0, bool playBeforeLoaded = false,
                                            bool noRemove = false)
    {
        // The view refers to the caller's own characters and is valid only as long as they are.
        return sound() ? sound()->playEffectSound(res, loops, playBeforeLoaded, noRemove) : res;
    }
    static void loadEffectSound(std::string_view res)
    {
        if (GameSound* s = sound())
            s->loadEffectSound(res);
    }
    static void stopEffectSound(std::string_view res)
    {
        if (GameSound* s = sound())
            s->stopEffectSound(res);
    }
    static void removeAllBufferEffectSound()
    {
        if (GameSound* s = sound())
            s->removeAllBufferEffectSound();
    }
    static std::optional<std::string> currentMusicId()
    {
        return sound() ? sound()->currentMusicId() : std::optional<std::string>();
    }
    // The pointer does not own the effect: eviction or removal of the id can end it, so it should
    // not be kept.
    static GameEffectSound* getEffectSound(std::string_view id)
    {
        return sound() ? sound()->getEffectSound(id) : nullptr;
    }
    // Returned as a copy, so a caller can walk it while playing or removing effects.
    static std::deque<std::string> effectSoundList()
    {
        return sound() ? sound()->effectSoundList() : std::deque<std::string>();
    }
};

} // namespace kv::engine

/*
 * Keeps the music and effect sound state in static members and runs the playlist as a cycle:
 * playMusic selects an id, playNextMusic starts a track, and the track's completion or error
 * callback asks for another. Static state would outlast a run, so the methods that set it up
 * register clearAll with base::RunScope. A table has to be set before playMusic does anything, and
 * an output before a track can start. Effects are looked up by name in a map, and a queue of names
 * limits how many are kept for reuse.
 */
#include "engine/sound/GameSoundManager.h"

#include <algorithm>
#include <exception>

#include "base/Environment.h"
#include "base/Numbers.h"
#include "base/RunScope.h"
#include "base/res/ResourceBag.h"
#include "base/res/ResourceLoaderContext.h"
#include "base/res/ResourceManager.h"
#include "engine/sound/GameEffectSound.h"
#include "platform/Log.h"
#include "platform/audio/AudioOutput.h"
#include "platform/files/FileRoot.h"

namespace kv::engine {

platform::SoundTransform GameSoundManager::EFFECT_SOUND_TRANSFORM;
platform::SoundTransform GameSoundManager::GAME_MUSIC_TRANSFORM;
std::int32_t GameSoundManager::musicErrorCount = 0;
std::int32_t GameSoundManager::s_currentMusicIndex = 0;
bool GameSoundManager::s_playMusicRandom = false;
bool GameSoundManager::s_playSingleLoop = false;
// A limit on queued names, not on all effects: the eleventh new name pushes out the first, while
// names added with noRemove do not count.
std::int32_t GameSoundManager::s_effectSoundBufferSize = 10;
std::shared_ptr<rapidjson::Document> GameSoundManager::s_musicConfig;
std::shared_ptr<platform::SoundChannel> GameSoundManager::s_musicSc;
std::shared_ptr<platform::Sound> GameSoundManager::s_currentSound;
std::optional<std::string> GameSoundManager::s_currentMusicId;
std::optional<std::string> GameSoundManager::s_currentMusicUrl;
std::unordered_map<std::string, std::shared_ptr<GameEffectSound>> GameSoundManager::s_effectSoundObj;
std::deque<std::string> GameSoundManager::s_effectSoundList;
std::shared_ptr<platform::AudioOutput> GameSoundManager::s_audio;

void GameSoundManager::setAudioOutput(std::shared_ptr<platform::AudioOutput> output)
{
    s_audio = std::move(output);
    // Registered here as well as in initMusicConfig and updateMusicVolume, so the clean-up is in
    // place whichever of them is called first.
    base::RunScope::atEnd("GameSoundManager", &GameSoundManager::clearAll);
}

void GameSoundManager::initMusicConfig(const base::JsonValue* config)
{
    base::RunScope::atEnd("GameSoundManager", &GameSoundManager::clearAll);
    s_musicConfig.reset();
    // The copy is built in the new document's own allocator, so its nodes do not depend on the
    // caller's document. A null config leaves no table, and playMusic then does nothing.
    if (config) {
        s_musicConfig = std::make_shared<rapidjson::Document>();
        s_musicConfig->CopyFrom(*config, s_musicConfig->GetAllocator());
    }
    GAME_MUSIC_TRANSFORM.volume = 0.5;
}

bool GameSoundManager::musicPlaying() { return s_musicSc && s_musicSc->playing(); }

void GameSoundManager::playMusic(std::string_view musicId, bool playRandom, bool singleLoop)
{
    if (!s_musicConfig)
        return;
    // The same music goes on undisturbed, but only while it actually plays: after failures it is retried.
    if (s_currentMusicId == musicId && musicPlaying())
        return;
    // Without this reset, an id chosen after two failures would start with the count at 2 and get
    // no retry of its own.
    musicErrorCount = 0;
    s_currentMusicIndex = -1;
    s_currentMusicId = std::string(musicId);
    s_playMusicRandom = playRandom;
    s_playSingleLoop = singleLoop;
    if (!playNextMusic())
        musicError();
}

void GameSoundManager::updateMusicVolume()
{
    // The volumes were set for this run.
    base::RunScope::atEnd("GameSoundManager", &GameSoundManager::clearAll);
    if (s_musicSc)
        s_musicSc->setSoundTransform(GAME_MUSIC_TRANSFORM);
}

// Gives nothing when there is no resource manager, when the entry has no location, or when
// FileRoot rejects the location; only the last case is logged here. The check is made on the
// relative form, before playNextMusic puts a storage prefix in front of it.
std::optional<std::string> GameSoundManager::safeRelativeUrl(const std::string& entry)
{
    base::ResourceManager* rm = base::ResourceManager::instance();
    if (!rm)
        return std::nullopt;
    std::optional<std::string> url = rm->getResourceUrl(entry, false);
    if (!url || url->empty())
        return std::nullopt;
    if (!platform::FileRoot::isSafe(*url)) {
        platform::logWarning("[GameSoundManager] refused music entry \"" + entry + "\": its location leaves the root");
        return std::nullopt;
    }
    return url;
}

bool GameSoundManager::playNextMusic()
{
    if (s_musicSc) {
        s_musicSc->setOnComplete(nullptr);
        s_musicSc->stop();
    }
    // A late error from the previous Sound would otherwise be counted against the track about to
    // start.
    if (s_currentSound)
        s_currentSound->setOnError(nullptr);
    try {
        if (!s_musicConfig || !s_musicConfig->IsObject() || !s_currentMusicId)
            return false;
        const auto found = s_musicConfig->FindMember(rapidjson::StringRef(s_currentMusicId->c_str()));
        if (found == s_musicConfig->MemberEnd() || !found->value.IsArray() || found->value.Empty())
            return false;
        const auto& playlist = found->value.GetArray();
        const auto length = static_cast<std::int32_t>(playlist.Size());
        // With two entries, playing in order gives 0, 1, 0. At random, 0.5 * 2 selects index 1,
        // and the clamp would bring a result of 2 back to 1. Single loop enters this block only
        // while the index is still -1.
        if (!(s_playSingleLoop && s_currentMusicIndex != -1)) {
            if (s_playMusicRandom)
                s_currentMusicIndex = std::clamp(base::toInt32(base::Environment::random() * length), 0, length - 1);
            else
                s_currentMusicIndex = s_currentMusicIndex + 1 >= length ? 0 : s_currentMusicIndex + 1;
        }
        const base::JsonValue& item = playlist[static_cast<rapidjson::SizeType>(s_currentMusicIndex)];
        if (!item.IsString())
            return false;
        const std::string entry = item.GetString();
        base::ResourceManager* rm = base::ResourceManager::instance();
        const std::optional<std::string> relative = safeRelativeUrl(entry);
        if (!rm || !relative)
            return false;

        std::string url;
        bool local = false;
        const base::ResourceLoaderContext* context = base::ResourceLoaderContext::defaultContext.get();
        if (context && context->os() != base::OSEnum::WINDOWS && context->isFileExistsFun) {
            // The storage copy is asked for first, so it wins when both locations hold the track.
            if (context->isFileExistsFun("app-storage:" + *relative)) {
                url = "app-storage:" + *relative;
            } else if (context->isFileExistsFun("app:" + *relative)) {
                url = "app:" + *relative;
            } else {
                if (auto bag = rm->getBag("#GameMusic", true)) {
                    bag->importResourceByUrd(entry);
                    bag->load(6);
                }
                // The track is skipped for now even though its loading has begun; the false result
                // sends the caller to musicError, which may try another entry.
                return false;
            }
            local = true;
        } else {
            url = rm->getResourceUrl(entry, true).value_or("");
        }
        if (url.empty() || !s_audio)
            return false;
        // The local flag decides how the Sound is opened, since a prefixed path and a full address
        // go to different factory methods.
        if (url != s_currentMusicUrl || !s_currentSound || s_currentSound->failed())
            s_currentSound = local ? s_audio->createFromFile(url) : s_audio->createFromUrl(url);
        if (!s_currentSound)
            return false;
        // The callbacks capture nothing because they work on static state, so they stay callable
        // at any time and have to be taken off explicitly, as clearAll does.
        s_currentSound->setOnError([](const std::string&) { musicError(); });
        s_musicSc = s_currentSound->play(0, 0, GAME_MUSIC_TRANSFORM);
        s_currentMusicUrl = url;
        if (s_musicSc)
            s_musicSc->setOnComplete([] { musicComplete(); });
        return true;
    } catch (const std::exception& error) {
        // Exceptions end as a plain false, so a failure inside the resource or audio calls takes
        // the same retry path as a missing entry.
        platform::logWarning(std::string("[GameSoundManager] music: ") + error.what());
        return false;
    }
}

void GameSoundManager::musicComplete()
{
    // A finished track restores the retry, so single failures spread over a long playlist do not
    // add up and stop it.
    musicErrorCount = 0;
    if (!playNextMusic())
        musicError();
}

// Drops the channel, then tries once more while the count is at most 1. Two failures in a row run
// as count 1, retry, count 2, stop. The channel is reset so that musicPlaying reports false and
// the same id can be requested again.
void GameSoundManager::musicError()
{
    if (s_musicSc) {
        s_musicSc->setOnComplete(nullptr);
        s_musicSc->stop();
        s_musicSc.reset();
    }
    musicErrorCount += 1;
    if (musicErrorCount <= 1 && !playNextMusic())
        musicError();
}

std::string GameSoundManager::playEffectSound(std::string_view res, std::int32_t loops, bool playBeforeLoaded,
                                              bool noRemove)
{
    if (res.empty())
        return std::string(res);
    const std::string id(res);
    std::shared_ptr<GameEffectSound> sound;
    if (auto it = s_effectSoundObj.find(id); it != s_effectSoundObj.end())
        sound = it->second;
    if (!sound)
        sound = std::make_shared<GameEffectSound>(id);
    // Registered before playing, so the effect can already be found and stopped by name once play
    // has been called.
    addEffectSound(id, sound, noRemove);
    sound->play(loops, &EFFECT_SOUND_TRANSFORM, playBeforeLoaded);
    return id;
}

void GameSoundManager::stopEffectSound(std::string_view res)
{
    if (GameEffectSound* sound = getEffectSound(res))
        sound->stop();
}

void GameSoundManager::addEffectSound(const std::string& id, std::shared_ptr<GameEffectSound> sound, bool noRemove)
{
    if (!noRemove && std::find(s_effectSoundList.begin(), s_effectSoundList.end(), id) == s_effectSoundList.end()) {
        s_effectSoundList.push_back(id);
        if (static_cast<std::int32_t>(s_effectSoundList.size()) > s_effectSoundBufferSize) {
            const std::string oldest = s_effectSoundList.front();
            s_effectSoundList.pop_front();
            removeEffectSound(oldest);
        }
    }
    // Adds the entry or replaces its pointer without destroying the former sound. playEffectSound
    // passes back the pointer it found, so for a known id this changes nothing.
    s_effectSoundObj[id] = std::move(sound);
}

GameEffectSound* GameSoundManager::getEffectSound(std::string_view id)
{
    const auto it = s_effectSoundObj.find(std::string(id));
    return it == s_effectSoundObj.end() ? nullptr : it->second.get();
}

void GameSoundManager::removeEffectSound(const std::string& id)
{
    const auto it = s_effectSoundObj.find(id);
    if (it == s_effectSoundObj.end())
        return;
    // Held locally so that the object survives the erase and destroy can still be called on it.
    const std::shared_ptr<GameEffectSound> sound = it->second;
    s_effectSoundObj.erase(it);
    if (sound)
        sound->destroy();
}

void GameSoundManager::removeAllBufferEffectSound()
{
    // Walks a copy, so the loop does not depend on the queue staying unchanged while sounds are
    // destroyed.
    const std::deque<std::string> ids = s_effectSoundList;
    for (const std::string& id : ids)
        removeEffectSound(id);
    s_effectSoundList.clear();
}

// Callbacks are detached before anything is released, so no stop or destroy can start the next
// track halfway through. Effects outside the queue go too, because the map is walked and not the
// queue. A second call finds everything empty and changes nothing.
void GameSoundManager::clearAll()
{
    if (s_musicSc) {
        s_musicSc->setOnComplete(nullptr);
        s_musicSc->stop();
    }
    if (s_currentSound)
        s_currentSound->setOnError(nullptr);
    for (auto& [id, sound] : s_effectSoundObj) {
        if (sound)
            sound->destroy();
    }
    s_effectSoundObj.clear();
    s_effectSoundList.clear();
    s_musicSc.reset();
    s_currentSound.reset();
    s_currentMusicId.reset();
    s_currentMusicUrl.reset();
    s_musicConfig.reset();
    s_currentMusicIndex = 0;
    s_playMusicRandom = false;
    s_playSingleLoop = false;
    musicErrorCount = 0;
    EFFECT_SOUND_TRANSFORM = {};
    GAME_MUSIC_TRANSFORM = {};
    // The output goes last, after the channel, the music Sound and the effects that play through
    // it.
    s_audio.reset();
}

} // namespace kv::engine

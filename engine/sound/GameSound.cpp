/*
 * Plays one music track at a time from a playlist, and a bounded set of effect sounds, through a
 * platform audio output. playMusic resets the playback state and calls playNextMusic, which picks
 * an index, resolves the entry to a location, starts a channel and hooks its callbacks. Those
 * callbacks lead back to playNextMusic through musicComplete and musicError, so the playlist keeps
 * itself going. initMusicConfig has to supply a table first, since playMusic returns at once
 * without one. Effects sit in a map by resource name, while a separate queue of names decides
 * which one is evicted.
 */
#include "engine/sound/GameSound.h"

#include <algorithm>
#include <exception>

#include "base/Environment.h"
#include "base/Numbers.h"
#include "base/RecordDocument.h"
#include "base/res/ResourceBag.h"
#include "base/res/ResourceLoaderContext.h"
#include "base/res/ResourceManager.h"
#include "engine/basic/KvEng.h"
#include "engine/sound/GameEffectSound.h"
#include "platform/Log.h"
#include "platform/audio/AudioOutput.h"
#include "platform/files/FileRoot.h"

namespace kv::engine {

GameSound::GameSound(std::shared_ptr<platform::AudioOutput> output)
    : m_audio(std::move(output))
{
    // The run makes its sound before it starts its engine: the sound makes the engine's run object then.
    KvEng::instance().setSound(this);
}

GameSound::~GameSound()
{
    // The music callbacks and the effects' output getters capture this, so everything is detached
    // and destroyed before the members go.
    stopAll();
    // The slot is emptied only while it still points here, so another GameSound that has taken it
    // since keeps it.
    if (KvEng* engine = KvEng::current(); engine && engine->sound() == this)
        engine->setSound(nullptr);
}

GameSound* GameSound::current()
{
    const KvEng* engine = KvEng::current();
    return engine ? engine->sound() : nullptr;
}

void GameSound::setAudioOutput(std::shared_ptr<platform::AudioOutput> output) { m_audio = std::move(output); }

void GameSound::initMusicConfig(const base::JsonValue* config)
{
    m_musicConfig.reset();
    if (config) {
        m_musicConfig = std::make_shared<base::TableDocument>();
        m_musicConfig->CopyFrom(*config, m_musicConfig->GetAllocator());
    }
    // This runs for a null config too and overwrites a volume set earlier, so a caller's own music
    // volume has to be set after this call.
    m_musicTransform.volume = 0.5;
}

bool GameSound::musicPlaying() { return m_musicSc && m_musicSc->playing(); }

void GameSound::playMusic(std::string_view musicId, bool playRandom, bool singleLoop)
{
    if (!m_musicConfig)
        return;
    // The same music goes on undisturbed, but only while it actually plays: after failures it is retried.
    if (m_currentMusicId == musicId && musicPlaying())
        return;
    m_musicErrorCount = 0;
    // -1 marks a fresh start: the in-order step turns it into 0, and single loop mode still picks
    // one track before it begins to repeat.
    m_currentMusicIndex = -1;
    m_currentMusicId = std::string(musicId);
    m_playMusicRandom = playRandom;
    m_playSingleLoop = singleLoop;
    if (!playNextMusic())
        musicError();
}

void GameSound::updateMusicVolume()
{
    if (m_musicSc)
        m_musicSc->setSoundTransform(m_musicTransform);
}

std::optional<std::string> GameSound::safeRelativeUrl(const std::string& entry)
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

bool GameSound::playNextMusic()
{
    // The completion callback comes off before the stop, so stopping the old track cannot be taken
    // for its natural end and start yet another one.
    if (m_musicSc) {
        m_musicSc->setOnComplete(nullptr);
        m_musicSc->stop();
    }
    if (m_currentSound)
        m_currentSound->setOnError(nullptr);
    try {
        if (!m_musicConfig || !m_musicConfig->IsObject() || !m_currentMusicId)
            return false;
        const auto found = m_musicConfig->FindMember(rapidjson::StringRef(m_currentMusicId->c_str()));
        if (found == m_musicConfig->MemberEnd() || !found->value.IsArray() || found->value.Empty())
            return false;
        const auto& playlist = found->value.GetArray();
        const auto length = static_cast<std::int32_t>(playlist.Size());
        // Single loop keeps the index once it is chosen. Otherwise a list of 4 played in order
        // gives 0, 1, 2, 3, 0. At random, a value of 0.5 gives 0.5 * 4 = 2, and the clamp holds
        // the result to 0..3. The index moves before the entry is checked, so a retry after a bad
        // entry in order goes on to the following one.
        if (!(m_playSingleLoop && m_currentMusicIndex != -1)) {
            if (m_playMusicRandom)
                m_currentMusicIndex = std::clamp(base::toInt32(base::Environment::random() * length), 0, length - 1);
            else
                m_currentMusicIndex = m_currentMusicIndex + 1 >= length ? 0 : m_currentMusicIndex + 1;
        }
        const base::JsonValue& item = playlist[static_cast<rapidjson::SizeType>(m_currentMusicIndex)];
        if (!item.IsString())
            return false;
        const std::string entry = item.GetString();
        base::ResourceManager* rm = base::ResourceManager::instance();
        const std::optional<std::string> relative = safeRelativeUrl(entry);
        if (!rm || !relative)
            return false;

        std::string url;
        bool local = false;
        const base::ResourceLoaderContext* context = base::ResourceLoaderContext::defaultContext().get();
        if (context && context->os() != base::OSEnum::WINDOWS && context->isFileExistsFun) {
            if (context->isFileExistsFun("app-storage:" + *relative)) {
                url = "app-storage:" + *relative;
            } else if (context->isFileExistsFun("app:" + *relative)) {
                url = "app:" + *relative;
            } else {
                // The load is started but not waited for. Returning false counts as an error, so
                // the caller moves on, and the entry can play locally on a later attempt.
                if (auto bag = rm->getBag("#GameMusic", true)) {
                    bag->importResourceByUrd(entry);
                    bag->load(6);
                }
                return false;
            }
            local = true;
        } else {
            url = rm->getResourceUrl(entry, true).value_or("");
        }
        if (url.empty() || !m_audio)
            return false;
        // The Sound is reused while the location stays the same, as in a single loop. One that has
        // failed is made again, so a retry does not replay a broken object.
        if (url != m_currentMusicUrl || !m_currentSound || m_currentSound->failed())
            m_currentSound = local ? m_audio->createFromFile(url) : m_audio->createFromUrl(url);
        if (!m_currentSound)
            return false;
        m_currentSound->setOnError([this](const std::string&) { musicError(); });
        m_musicSc = m_currentSound->play(0, 0, m_musicTransform);
        m_currentMusicUrl = url;
        // play may give no channel. The method still returns true, but no completion will arrive
        // and musicPlaying stays false, so playMusic with the same id starts over.
        if (m_musicSc)
            m_musicSc->setOnComplete([this] { musicComplete(); });
        return true;
    } catch (const std::exception& error) {
        platform::logWarning(std::string("[GameSoundManager] music: ") + error.what());
        return false;
    }
}

void GameSound::musicComplete()
{
    m_musicErrorCount = 0;
    if (!playNextMusic())
        musicError();
}

// Allows one retry. The first failure raises the count to 1 and tries playNextMusic; if that fails
// too, the nested call raises it to 2 and the recursion ends in silence. A retry that starts
// leaves the count at 1 until its track completes, so an error during that track stops the music.
void GameSound::musicError()
{
    if (m_musicSc) {
        m_musicSc->setOnComplete(nullptr);
        m_musicSc->stop();
        m_musicSc.reset();
    }
    m_musicErrorCount += 1;
    if (m_musicErrorCount <= 1 && !playNextMusic())
        musicError();
}

std::string_view GameSound::playEffectSound(std::string_view res, std::int32_t loops, bool playBeforeLoaded,
                                            bool noRemove)
{
    if (res.empty())
        return res;
    std::shared_ptr<GameEffectSound> sound;
    if (auto it = m_effectSoundObj.find(res); it != m_effectSoundObj.end())
        sound = it->second;
    // The output is handed over as a getter, so an effect that asks after a later setAudioOutput
    // gets the new one.
    if (!sound)
        sound = std::make_shared<GameEffectSound>(std::string(res), [this] { return audioOutput(); });
    addEffectSound(res, sound, noRemove);
    sound->play(loops, &m_effectTransform, playBeforeLoaded);
    return res;
}

void GameSound::loadEffectSound(std::string_view res)
{
    if (res.empty())
        return;
    if (const auto it = m_effectSoundObj.find(res); it != m_effectSoundObj.end() && it->second)
        return;
    addEffectSound(res, std::make_shared<GameEffectSound>(std::string(res), [this] { return audioOutput(); }), false);
}

void GameSound::stopEffectSound(std::string_view res)
{
    if (GameEffectSound* sound = getEffectSound(res))
        sound->stop();
}

// Eviction follows the order of first entry: playing a queued id again does not move it back. The
// 25th new id removes the one at the front. With noRemove an id stays out of the queue and so is
// never evicted, but one that is already queued remains queued.
void GameSound::addEffectSound(std::string_view id, std::shared_ptr<GameEffectSound> sound, bool noRemove)
{
    if (!noRemove && std::find(m_effectSoundList.begin(), m_effectSoundList.end(), id) == m_effectSoundList.end()) {
        m_effectSoundList.emplace_back(id);
        if (m_effectSoundList.size() > EFFECT_SOUNDS_KEPT) {
            // Copied because pop_front destroys the string that a reference would point to.
            const std::string oldest = m_effectSoundList.front();
            m_effectSoundList.pop_front();
            removeEffectSound(oldest);
        }
    }
    // A sound played again finds its entry: no key is made for it.
    if (auto it = m_effectSoundObj.find(id); it != m_effectSoundObj.end())
        it->second = std::move(sound);
    else
        m_effectSoundObj.emplace(std::string(id), std::move(sound));
}

GameEffectSound* GameSound::getEffectSound(std::string_view id)
{
    const auto it = m_effectSoundObj.find(id);
    return it == m_effectSoundObj.end() ? nullptr : it->second.get();
}

void GameSound::removeEffectSound(const std::string& id)
{
    const auto it = m_effectSoundObj.find(id);
    if (it == m_effectSoundObj.end())
        return;
    // This reference keeps the sound alive past the erase, so the map no longer lists it when
    // destroy runs.
    const std::shared_ptr<GameEffectSound> sound = it->second;
    m_effectSoundObj.erase(it);
    if (sound)
        sound->destroy();
}

void GameSound::removeAllBufferEffectSound()
{
    // Only queued ids are removed here; effects played solely with noRemove stay in the map.
    const std::deque<std::string> ids = m_effectSoundList;
    for (const std::string& id : ids)
        removeEffectSound(id);
    m_effectSoundList.clear();
}

void GameSound::stopAll()
{
    if (m_musicSc) {
        m_musicSc->setOnComplete(nullptr);
        m_musicSc->stop();
    }
    if (m_currentSound)
        m_currentSound->setOnError(nullptr);
    for (auto& [id, sound] : m_effectSoundObj) {
        if (sound)
            sound->destroy();
    }
    m_effectSoundObj.clear();
    m_effectSoundList.clear();
    m_musicSc.reset();
    m_currentSound.reset();
}

} // namespace kv::engine

#include "engine/sound/GameEffectSound.h"

#include "base/res/LoadingEvent.h"
#include "base/res/ResourceBag.h"
#include "base/res/ResourceBagLoader.h"
#include "base/res/ResourceManager.h"
#include "platform/audio/AudioOutput.h"

namespace kv::engine {

GameEffectSound::GameEffectSound(std::string soundRes, std::function<platform::AudioOutput*()> audio)
    : m_soundRes(std::move(soundRes))
    , m_audio(std::move(audio))
{
    createSound();
}

GameEffectSound::~GameEffectSound() { releaseBag(); }

void GameEffectSound::createSound()
{
    if (m_soundRes.empty() || m_sound)
        return;
    base::ResourceManager* rm = base::ResourceManager::instance();
    if (!rm)
        return;
    if (makeFromLoadedBytes(*rm))
        return;
    if (!m_soundResBag) {
        m_soundResBag = rm->getBag("#soundBag_" + m_soundRes, true);
        if (!m_soundResBag)
            return;
        m_soundResBag->importResourceByUrd(m_soundRes);
    }
    if (base::ResourceBagLoader* loader = m_soundResBag->loader()) {
        // Played again while loading, the sound asks again: a listener holding only `this` fits the function's
        // own storage, where a bound method would allocate before finding it listens already. The key is the
        // bound method's, so the removals find it.
        scene::Listener listener;
        listener.key = scene::ListenerKey::of(this, &GameEffectSound::onSoundLoad);
        listener.call = [this](scene::Event& e) { onSoundLoad(e); };
        loader->addEventListener(base::LoadingEvent::COMPLETE, std::move(listener));
        m_soundResBag->load(6);
    }
}

bool GameEffectSound::makeFromLoadedBytes(base::ResourceManager& rm)
{
    const std::shared_ptr<base::Bytes> bytes = rm.getBytes(m_soundRes);
    if (!bytes)
        return false;
    if (platform::AudioOutput* audio = m_audio ? m_audio() : nullptr)
        m_sound = audio->createFromBytes(*bytes);
    releaseBag();
    return true;
}

void GameEffectSound::onSoundLoad(scene::Event&)
{
    if (m_soundResBag && m_soundResBag->loader())
        m_soundResBag->loader()->removeEventListener(base::LoadingEvent::COMPLETE, this, &GameEffectSound::onSoundLoad);
    // Made from the bytes now, not at the next playing: a sound loaded ahead then plays without decoding. A
    // load that brought nothing is asked again only by a playing.
    if (base::ResourceManager* rm = base::ResourceManager::instance(); rm && !m_sound)
        makeFromLoadedBytes(*rm);
    checkWaitPlay();
}

void GameEffectSound::checkWaitPlay()
{
    if (m_waitPlay)
        play(m_loop, m_soundTransfrom ? &*m_soundTransfrom : nullptr, false);
}

void GameEffectSound::play(std::int32_t loops, const platform::SoundTransform* soundTransfrom, bool playBeforeLoaded)
{
    stop();
    m_loop = loops;
    m_soundTransfrom = soundTransfrom ? std::optional(*soundTransfrom) : std::nullopt;
    m_waitPlay = playBeforeLoaded;
    if (!m_sound)
        createSound();
    if (m_sound)
        m_sc = m_sound->play(0, loops, m_soundTransfrom.value_or(platform::SoundTransform{}));
}

void GameEffectSound::stop()
{
    if (m_sound && m_sc)
        m_sc->stop();
}

void GameEffectSound::releaseBag()
{
    if (!m_soundResBag)
        return;
    if (!m_soundResBag->disposed()) {
        if (base::ResourceBagLoader* loader = m_soundResBag->loader())
            loader->removeEventListener(base::LoadingEvent::COMPLETE, this, &GameEffectSound::onSoundLoad);
        m_soundResBag->dispose();
    }
    m_soundResBag.reset();
}

void GameEffectSound::destroy()
{
    releaseBag();
    m_soundTransfrom.reset();
    m_sound.reset();
    m_sc.reset();
}

} // namespace kv::engine

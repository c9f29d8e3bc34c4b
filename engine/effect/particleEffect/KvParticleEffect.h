#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/effect/KvEffect.h"
#include "engine/effect/effectControl/KvTween.h"
#include "engine/effect/particleEffect/KvEmitterParticleSystem.h"
#include "engine/effect/particleEffect/KvParticleTimePoint.h"
#include "engine/texture/KvTextureFrameUrd.h"

namespace kv::scene {
class Event;
class RenderTexture;
} // namespace kv::scene

namespace kv::engine {

class KvTexture;

// An effect whose picture is one emitter; each time point sets every emitter parameter from its time on, and
// a linear tween carries them toward the next point. When its passes are done the emitter stops and, by
// default, the particles already out finish their life in the effect's former parent.
//
// It holds one use of its particle texture while it lives and gives it back when disposed.
class KvParticleEffect : public KvEffect {
public:
    static constexpr std::int32_t TWEEN_PAR_COUNT = 47;
    static const char* const tweenPar[TWEEN_PAR_COUNT];

    KvParticleEffect() = default;
    ~KvParticleEffect() override;

    // The particle textures' own manager (no destroy buffer).
    static KvTextureManager& particleTextureManager();
    static void clearAll();

    bool bufferDisposeParticle = true;

    const std::shared_ptr<KvEmitterParticleSystem>& particle() const { return m_particle; }
    const std::vector<KvParticleTimePoint>& timePoints() const { return m_particleTimePointList; }
    const KvParticleTimePoint* currentTimePoint() const { return m_currentTimePoint; }
    const std::shared_ptr<KvTexture>& particleTexture() const { return m_particleTexture; }

    void createByConfigObj(const base::JsonValue& config, KvTextureManager* textureManager = nullptr) override;
    virtual void setParticleTextureByFrameUrd(std::string_view frameUrd, KvTextureManager* textureManager = nullptr);
    virtual void onTextureLoaded();
    virtual void addNewTimePoint(const base::JsonValue& point);
    void playEffect(std::int32_t loop = 1, std::int32_t effectTime = 0, scene::Juggler* atJuggler = nullptr,
                    bool completeAutoDispse = true) override;
    void advanceTime(double time) override;
    void AdvTimeInv(std::int32_t timeMS, std::int32_t timeInv) override;
    virtual bool advTimePoint(std::int32_t timeMS);
    virtual bool setCurrentTimePointByTimeMS(std::int32_t timeMS);
    virtual void setCurrentTimePoint(std::size_t index);
    virtual void clearCurrentTimePoint();
    virtual void doBufferDisposeParticle();
    void dispose() override;

private:
    void onTextureComplete(scene::Event& event);
    void listenForTexture();
    void stopListening();
    void releaseTexture();

    std::int32_t m_currentTimePointIndex = 0;
    std::shared_ptr<KvEmitterParticleSystem> m_particle;
    std::vector<KvParticleTimePoint> m_particleTimePointList;
    const KvParticleTimePoint* m_currentTimePoint = nullptr;
    const KvParticleTimePoint* m_nextTimePoint = nullptr;
    std::shared_ptr<KvTween> m_tween;
    bool m_tweening = false; // m_tween runs toward the next point (it is kept between points for reuse)
    KvTextureFrameUrd m_resFrame{std::nullopt};
    bool m_hasResFrame = false;
    std::shared_ptr<KvTexture> m_particleTexture;
    std::shared_ptr<scene::RenderTexture> m_frameTexture;
    bool m_listening = false;
};

} // namespace kv::engine

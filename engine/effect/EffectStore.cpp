#include "engine/effect/EffectStore.h"

#include "engine/effect/KvEffect.h"
#include "engine/effect/effectControl/KvTween.h"
#include "engine/effect/numberEffect/KvNumberEffect.h"
#include "engine/texture/KvTextureManager.h"
#include "scene/textures/Texture.h"

namespace kv::engine {

EffectStore::EffectStore() = default;

EffectStore::~EffectStore() { end(); }

std::optional<EffectStore::NumberEffectClass>& EffectStore::numberClass(Number which)
{
    switch (which) {
    case Number::CsDamage:
        return m_csDamageNumber;
    case Number::Health:
        return m_healthNumber;
    case Number::Damage:
        break;
    }
    return m_damageNumber;
}

void EffectStore::dropRecycledEffects()
{
    for (auto& [code, entry] : m_effects) {
        std::vector<std::shared_ptr<KvEffect>> kept = std::move(entry.recycled);
        entry.recycled.clear();
        for (const auto& effect : kept)
            effect->dispose();
    }
}

void EffectStore::end()
{
    dropRecycledEffects();
    // Moved out first: what a manager's handles do as they go finds no half-destroyed manager here.
    std::unique_ptr<KvTextureManager> effects = std::move(m_effectTextures);
    std::unique_ptr<KvTextureManager> particles = std::move(m_particleTextures);
    effects.reset();
    particles.reset();
    m_emptyParticleTexture.reset();
    m_tweenPool.clear();
}

} // namespace kv::engine

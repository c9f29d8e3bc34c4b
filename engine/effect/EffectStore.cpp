/*
 * Holds what effects share during a run and takes it down in a fixed order. Kept effects are
 * disposed first, because their layers use handles of the texture managers, and the managers,
 * particle texture and tweens follow. The destructor runs the same end, and a repeated call finds
 * nothing left.
 */
#include "engine/effect/EffectStore.h"

#include "engine/effect/KvEffect.h"
#include "engine/effect/KvEffectImageBase.h"
#include "engine/effect/effectControl/KvTween.h"
#include "engine/effect/numberEffect/KvNumberEffect.h"
#include "engine/texture/KvTexture.h"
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

namespace {

// True when each textured layer uses a loaded handle of that manager. Layers without a texture do
// not count, so an effect with none at all passes too.
bool showsLiveHandlesOf(const KvEffect& effect, const KvTextureManager* on)
{
    for (const auto& layer : effect.effectImages()) {
        const KvTexture* texture = layer->kvTexture().get();
        if (texture && (texture->ownerTextureManager() != on || !texture->loader()))
            return false;
    }
    return true;
}

} // namespace

void EffectStore::dropRecycledEffects(const KvTextureManager* on)
{
    // Effects are moved to a local list and disposed only after the kept list is settled, so
    // nothing a dispose sets off can disturb the erasing.
    for (auto& [code, entry] : m_effects) {
        std::vector<std::shared_ptr<KvEffect>> dropped;
        if (!on) {
            dropped = std::move(entry.recycled);
            entry.recycled.clear();
        } else {
            // The kept order stays: the newest is taken first.
            std::erase_if(entry.recycled, [&](std::shared_ptr<KvEffect>& effect) {
                if (!showsLiveHandlesOf(*effect, on))
                    return false;
                dropped.push_back(std::move(effect));
                return true;
            });
        }
        for (const auto& effect : dropped)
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

#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <rapidjson/document.h>

namespace kv::scene {
class Texture;
}

namespace kv::engine {

class KvEffect;
class KvNumberEffect;
class KvTextureManager;
class KvTween;

// What the run's effects share: the effect and particle configurations by code (with the effects kept for
// reuse), the classes the floating numbers are made by, the texture managers effects and particles load
// through, the white particle texture and the pool of effect tweens. The run's engine (KvEng) owns it and ends
// it before its textures; the effect classes forward their class-wide calls to it.
class EffectStore {
public:
    struct Entry {
        std::shared_ptr<rapidjson::Document> config;
        std::vector<std::shared_ptr<KvEffect>> recycled;
    };
    using Registry = std::map<std::string, Entry, std::less<>>;
    using NumberEffectClass = std::function<std::shared_ptr<KvNumberEffect>(std::int32_t number)>;
    enum class Number { Damage, CsDamage, Health };

    EffectStore();
    ~EffectStore();
    EffectStore(const EffectStore&) = delete;
    EffectStore& operator=(const EffectStore&) = delete;

    Registry& effects() { return m_effects; }
    Registry& particles() { return m_particles; }
    // Nothing until the client sets one: KvEffectManager then uses its own.
    std::optional<NumberEffectClass>& numberClass(Number which);

    // Null until first asked for (KvEffect and KvParticleEffect make them).
    std::unique_ptr<KvTextureManager>& effectTextures() { return m_effectTextures; }
    std::unique_ptr<KvTextureManager>& particleTextures() { return m_particleTextures; }
    std::shared_ptr<scene::Texture>& emptyParticleTexture() { return m_emptyParticleTexture; }
    std::vector<std::shared_ptr<KvTween>>& tweenPool() { return m_tweenPool; }

    // Disposes the kept effects (their layer textures are the managers' handles); with `on`, only those whose
    // layers show that manager's live handles.
    void dropRecycledEffects(const KvTextureManager* on = nullptr);
    // The kept effects, the texture managers, the particle texture and the tweens go; the tables stay.
    void end();

private:
    Registry m_effects;
    Registry m_particles;
    std::optional<NumberEffectClass> m_damageNumber;
    std::optional<NumberEffectClass> m_csDamageNumber;
    std::optional<NumberEffectClass> m_healthNumber;
    std::unique_ptr<KvTextureManager> m_effectTextures;
    std::unique_ptr<KvTextureManager> m_particleTextures;
    std::shared_ptr<scene::Texture> m_emptyParticleTexture;
    std::vector<std::shared_ptr<KvTween>> m_tweenPool;
};

} // namespace kv::engine

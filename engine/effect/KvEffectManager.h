#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <rapidjson/document.h>

#include "base/JSONUtil.h"
#include "engine/effect/EffectStore.h"

namespace kv::scene {
class DisplayObject;
}

namespace kv::engine {

class KvComplex;
class KvEffect;
class KvMapObject;
class KvNumberEffect;
class KvParticleEffect;
class KvTextureManager;

// The class a floating number of one kind is made by: assigning one sets it for the run's engine (made if none
// yet), calling it makes a number by the run's class or the engine's own. Holds no data.
class NumberEffectClassSlot {
public:
    constexpr explicit NumberEffectClassSlot(EffectStore::Number which)
        : m_which(which)
    {
    }
    const NumberEffectClassSlot& operator=(EffectStore::NumberEffectClass cls) const;
    std::shared_ptr<KvNumberEffect> operator()(std::int32_t number) const;
    // The class in force: the run's, or the engine's own without one.
    EffectStore::NumberEffectClass get() const;

private:
    EffectStore::Number m_which;
};

// The registry of effect and particle configurations by code, and the placing of effects on characters and
// maps. Holds nothing: the tables are the run's (KvEng's EffectStore); without an engine lookups find nothing.
//
// Configuration tables are downloaded data: an entry that is no object or has no code is skipped with a log
// line and the rest registered; resource names pass the engine's resource-name check.
class KvEffectManager {
public:
    static constexpr std::string_view EFFECT_TARGET_SELF = "self";
    static constexpr std::string_view EFFECT_TARGET_MAP_SELF = "map_self";
    static constexpr std::string_view EFFECT_TARGET_TARGET = "target";
    static constexpr std::string_view EFFECT_TARGET_MAP_TARGET = "map_target";

    using NumberEffectClass = EffectStore::NumberEffectClass;
    using NumberClassSlot = NumberEffectClassSlot;
    static constexpr NumberClassSlot DAMAGE_NUMBER_EFFECT_CLASS{EffectStore::Number::Damage};
    static constexpr NumberClassSlot DAMAGE_CS_NUMBER_EFFECT_CLASS{EffectStore::Number::CsDamage};
    static constexpr NumberClassSlot HEALTH_NUMBER_EFFECT_CLASS{EffectStore::Number::Health};

    KvEffectManager() = delete;

    static void init(const base::JsonValue& config);
    static void initParticle(const base::JsonValue& config);
    static const base::JsonValue* getEffectConfig(std::string_view code, bool autoLoad = true);
    static const base::JsonValue* getParticleConfig(std::string_view code);

    static std::shared_ptr<KvEffect> getEffectByCode(std::string_view code, std::int32_t dir = 3,
                                                     KvTextureManager* textureManager = nullptr);
    static std::shared_ptr<KvParticleEffect> getParticleEffect(std::string_view code, std::int32_t dir = 3,
                                                               KvTextureManager* textureManager = nullptr);
    // The resources to preload for a code, each once, in layer order; nothing for an unknown code.
    static std::optional<std::vector<std::string>> getEffectRes(std::string_view code);

    // `target` is a character (KvComplex) or a map (KvMap); anything else shows nothing and logs.
    static std::shared_ptr<KvEffect> showEffectOn(std::string_view code, scene::DisplayObject* target,
                                                  std::int32_t atDepth = 1, std::int32_t effectTime = 0,
                                                  std::int32_t loop = 1, std::int32_t offsetX = 0,
                                                  std::int32_t offsetY = 0, std::int32_t dir = 3,
                                                  KvTextureManager* textureManager = nullptr);
    // False when the target offers no effect containers.
    static bool addKvEffectOn(const std::shared_ptr<KvEffect>& effect, scene::DisplayObject* target,
                              std::int32_t atDepth = 1);
    static void showContinuedEffectOnObject(std::string_view code, KvComplex* target, std::string_view type,
                                            std::int32_t atDepth = 1, KvTextureManager* textureManager = nullptr);
    static void showNumberEffectOn(std::int32_t number, KvMapObject* target, std::string_view type);

    // Hands the run's engine (made if none yet) the factory its maps build effects by code with: this manager.
    static void installEffectFactory();

    // Tests and the end of a run: empties both registries and restores the number classes.
    static void clearAll();

    // Effects of a code shown again and again (each skill's points) are built once: one that ends its last pass
    // held by nothing but the scene comes back here, at most RECYCLE_LIMIT of a code, and getEffectByCode hands
    // it out again rewound, to a caller asking for the same texture manager; one whose textures its manager
    // destroyed meanwhile (a battle's) takes the asking manager's handles of them.
    static constexpr std::size_t RECYCLE_LIMIT = 8;
    // False when the effect is not kept (it is then disposed by its caller); true when it was taken back.
    static bool takeBack(KvEffect& effect);
    static std::size_t recycledCount(std::string_view code);
    // Kept effects of `code` on `textureManager` (null: the shared one) are built until `count` wait, at most
    // RECYCLE_LIMIT in all, so that the showings of a battle build nothing: its preparation knows what it shows.
    // Kept ones whose textures their manager destroyed take this manager's handles. Particles are not kept.
    static void prepareEffects(std::string_view code, std::size_t count, KvTextureManager* textureManager = nullptr);
    // The kept effects are disposed (the shared layer textures go, or a test starts clean).
    static void dropRecycledEffects();
    // Those kept on `textureManager`'s live handles are disposed, so their textures' uses go back; kept ones on
    // textures their manager destroyed hold nothing and stay.
    static void dropRecycledEffectsOn(const KvTextureManager& textureManager);

private:
    using Entry = EffectStore::Entry;
    using Registry = EffectStore::Registry;
    static void registerAll(const base::JsonValue& config, const char* key, Registry& into, const char* what);
};

} // namespace kv::engine

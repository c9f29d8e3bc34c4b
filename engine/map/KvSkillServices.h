#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/map/ISkillController.h"

namespace kv::engine {

class IKvEffect;
class KvCreature;
class KvTextureManager;

// What creatures need of the skills, which sit above the engine's maps: the client hands one to the run's
// engine (KvEng::setSkillServices). Without one a creature has no skill timeline.
class ISkillServices {
public:
    virtual ~ISkillServices() = default;
    virtual std::unique_ptr<ISkillController> createController(KvCreature& owner) = 0;
    // Null for an unknown code.
    virtual ISkillController::SkillConfig getSkillConfig(std::string_view code) = 0;
};

// What maps need of the effects above them, handed to the run's engine the same way (KvEng::setEffectFactory).
// Without one map effect entries add nothing.
class IEffectFactory {
public:
    virtual ~IEffectFactory() = default;
    // A new, not yet started effect of that code facing `dir`, or null when none can be made.
    virtual std::shared_ptr<IKvEffect> getEffectByCode(std::string_view effCode, std::int32_t dir,
                                                       KvTextureManager* textureManager) = 0;
};

// The class-wide calls creatures and maps make: each forwards to the run's engine and holds nothing.
class KvSkillServices {
public:
    KvSkillServices() = delete;

    static std::unique_ptr<ISkillController> createController(KvCreature& owner);
    // Null for an unknown code or without services.
    static ISkillController::SkillConfig getSkillConfig(std::string_view code);
    static std::shared_ptr<IKvEffect> getEffectByCode(std::string_view effCode, std::int32_t dir,
                                                      KvTextureManager* textureManager);
    // Empties both slots of the run's engine.
    static void clearAll();
};

} // namespace kv::engine

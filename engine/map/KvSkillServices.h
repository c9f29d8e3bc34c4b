#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/map/ISkillController.h"

namespace kv::engine {

class IKvEffect;
class KvCreature;
class KvTextureManager;

// What creatures and maps need of the effects subsystem, which sits above the engine and installs these hooks
// at start-up. Without them a creature has no skill timeline and map effect entries add nothing.
class KvSkillServices {
public:
    using ControllerFactory = std::function<std::unique_ptr<ISkillController>(KvCreature& owner)>;
    using ConfigLookup = std::function<ISkillController::SkillConfig(std::string_view code)>;
    // A new, not yet started effect of that code facing `dir`, or null when none can be made.
    using EffectFactory = std::function<std::shared_ptr<IKvEffect>(std::string_view effCode, std::int32_t dir,
                                                                   KvTextureManager* textureManager)>;

    KvSkillServices() = delete;
    static void setControllerFactory(ControllerFactory factory) { s_controllerFactory = std::move(factory); }
    static void setConfigLookup(ConfigLookup lookup) { s_configLookup = std::move(lookup); }
    static void setEffectFactory(EffectFactory factory) { s_effectFactory = std::move(factory); }

    static std::unique_ptr<ISkillController> createController(KvCreature& owner);
    // Null for an unknown code or without a lookup.
    static ISkillController::SkillConfig getSkillConfig(std::string_view code);
    static std::shared_ptr<IKvEffect> getEffectByCode(std::string_view effCode, std::int32_t dir,
                                                      KvTextureManager* textureManager);
    // Tests: forgets every hook.
    static void clearAll();

private:
    static ControllerFactory s_controllerFactory;
    static ConfigLookup s_configLookup;
    static EffectFactory s_effectFactory;
};

} // namespace kv::engine

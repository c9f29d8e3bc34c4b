#include "engine/map/KvSkillServices.h"

#include "engine/core/IKvEffect.h"

namespace kv::engine {

KvSkillServices::ControllerFactory KvSkillServices::s_controllerFactory;
KvSkillServices::ConfigLookup KvSkillServices::s_configLookup;
KvSkillServices::EffectFactory KvSkillServices::s_effectFactory;

std::unique_ptr<ISkillController> KvSkillServices::createController(KvCreature& owner)
{
    return s_controllerFactory ? s_controllerFactory(owner) : nullptr;
}

ISkillController::SkillConfig KvSkillServices::getSkillConfig(std::string_view code)
{
    return s_configLookup ? s_configLookup(code) : nullptr;
}

std::shared_ptr<IKvEffect> KvSkillServices::getEffectByCode(std::string_view effCode, std::int32_t dir,
                                                            KvTextureManager* textureManager)
{
    return s_effectFactory ? s_effectFactory(effCode, dir, textureManager) : nullptr;
}

void KvSkillServices::clearAll()
{
    s_controllerFactory = nullptr;
    s_configLookup = nullptr;
    s_effectFactory = nullptr;
}

} // namespace kv::engine

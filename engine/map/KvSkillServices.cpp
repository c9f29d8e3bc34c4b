/*
 * Looks up the current engine on every call and forwards to the skill services or effect factory
 * it holds, so a replaced service takes effect at the next call. With no engine or an empty slot,
 * the lookups return null instead of failing.
 */
#include "engine/map/KvSkillServices.h"

#include "engine/basic/KvEng.h"
#include "engine/core/IKvEffect.h"

namespace kv::engine {

namespace {

ISkillServices* services()
{
    const KvEng* engine = KvEng::current();
    return engine ? engine->skillServices() : nullptr;
}

} // namespace

std::unique_ptr<ISkillController> KvSkillServices::createController(KvCreature& owner)
{
    ISkillServices* s = services();
    return s ? s->createController(owner) : nullptr;
}

ISkillController::SkillConfig KvSkillServices::getSkillConfig(std::string_view code)
{
    ISkillServices* s = services();
    return s ? s->getSkillConfig(code) : nullptr;
}

std::shared_ptr<IKvEffect> KvSkillServices::getEffectByCode(std::string_view effCode, std::int32_t dir,
                                                            KvTextureManager* textureManager)
{
    const KvEng* engine = KvEng::current();
    // Effects come from their own slot, so they work even when no skill services are set.
    IEffectFactory* factory = engine ? engine->effectFactory() : nullptr;
    return factory ? factory->getEffectByCode(effCode, dir, textureManager) : nullptr;
}

void KvSkillServices::clearAll()
{
    // Without a current engine there is nothing to empty.
    if (KvEng* engine = KvEng::current()) {
        engine->setSkillServices(nullptr);
        engine->setEffectFactory(nullptr);
    }
}

} // namespace kv::engine

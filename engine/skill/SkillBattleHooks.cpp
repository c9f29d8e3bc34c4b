#include "engine/skill/SkillBattleHooks.h"

#include "engine/effect/KvEffect.h"
#include "engine/effect/KvEffectManager.h"

namespace kv::engine {

SkillBattleHooks::PointOtherEffect SkillBattleHooks::s_pointOtherEffect;
SkillBattleHooks::ShowUIEffect SkillBattleHooks::s_showUIEffect;

void SkillBattleHooks::showOtherEffect(std::string_view effCode)
{
    scene::DisplayObjectContainer* showAt = s_pointOtherEffect ? s_pointOtherEffect() : nullptr;
    if (!showAt)
        return;
    if (s_showUIEffect) {
        s_showUIEffect(effCode, *showAt);
        return;
    }
    if (std::shared_ptr<KvEffect> effect = KvEffectManager::getEffectByCode(effCode)) {
        showAt->addChild(effect);
        effect->playEffect(1, 0, nullptr, true);
    }
}

void SkillBattleHooks::clearAll()
{
    s_pointOtherEffect = nullptr;
    s_showUIEffect = nullptr;
}

} // namespace kv::engine

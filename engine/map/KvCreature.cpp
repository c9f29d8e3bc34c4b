/*
 * Adds skills, facing, cloaking, fading and shaking to a map object. Calls such as useSkill() and
 * doSnake() start something, and advanceTime() then carries it forward in a fixed order: base
 * step, skill timeline, shake, fade. The skill controller comes from init(), not the constructor,
 * and is given up in destroy() or else in the destructor.
 */
#include "engine/map/KvCreature.h"

#include <cmath>

#include "base/Environment.h"
#include "base/Errors.h"
#include "base/Numbers.h"
#include "engine/map/KvSkillServices.h"
#include "platform/Log.h"
#include "scene/animation/Transitions.h"
#include "scene/animation/Tween.h"
#include "scene_events/geom/Point.h"

namespace kv::engine {

KvCreature::KvCreature(std::string modelId, KvTextureManager* textureManager)
    : KvMapObject(modelId, textureManager)
{
}

KvCreature::~KvCreature()
{
    // Covers a creature released without destroy(), which would have left this pointer null.
    if (m_skillController)
        m_skillController->dispose();
}

std::shared_ptr<KvCreature> KvCreature::create(std::string modelId, KvTextureManager* textureManager)
{
    auto creature = std::make_shared<KvCreature>(std::move(modelId), textureManager);
    creature->init();
    return creature;
}

void KvCreature::init()
{
    m_skillController = KvSkillServices::createController(*this);
    setDefaultAction("stand", getActionDefaultTime("stand"));
}

void KvCreature::setCloaking(bool value)
{
    if (value == m_cloaking)
        return;
    m_cloaking = value;
    // The cloak dims the model container while setAlphaTween() works on the creature itself, so
    // ending one does not undo the other.
    modelCon().setAlpha(value ? 0.5 : 1);
}

void KvCreature::faceToTarget(const KvMapObject* target)
{
    if (target)
        faceToTargetPoint(scene::Point{target->rootPX(), target->rootPY()});
}

void KvCreature::useSkill(std::string_view skillCode, KvMapObject* target, std::int32_t singTime, std::int32_t castTime)
{
    ISkillController::SkillConfig config = KvSkillServices::getSkillConfig(skillCode);
    if (config && m_skillController)
        m_skillController->startSkill(config, target, singTime, castTime);
}

void KvCreature::setAlphaTween(double toAlpha, std::int32_t alphaTimeMS, std::string_view trans)
{
    const double target = std::isnan(toAlpha) ? 1 : toAlpha;
    if (trans.empty())
        trans = scene::Transitions::LINEAR;
    if (alphaTimeMS < 1) {
        // A running fade stops too, or its next step would overwrite the value set here.
        m_alphaTween.reset();
        setAlpha(target);
        return;
    }
    // shared_from_this() throws std::bad_weak_ptr unless a shared_ptr already owns the creature,
    // so a timed fade needs one made by create() or std::make_shared.
    auto self = std::static_pointer_cast<KvCreature>(shared_from_this());
    std::shared_ptr<scene::Tween> tween;
    try {
        tween = std::make_shared<scene::Tween>(self, alphaTimeMS / 1000.0, trans);
    } catch (const base::ArgumentError& error) {
        platform::logWarning(std::string("[KvCreature] alpha fade: ") + error.what());
        tween = std::make_shared<scene::Tween>(self, alphaTimeMS / 1000.0, scene::Transitions::LINEAR);
    }
    tween->fadeTo(target);
    tween->setOnComplete(scene::AnimationCallback::bind(self, &KvCreature::onAlphaTweenCompleted));
    m_alphaTween = std::move(tween);
}

void KvCreature::onAlphaTweenCompleted() { m_alphaTween.reset(); }

void KvCreature::doSnake(std::int32_t shakeTime, std::int32_t rangeX, std::int32_t rangeY)
{
    m_shakeTime = shakeTime;
    m_shakeRangeX = rangeX;
    m_shakeRangeY = rangeY;
}

void KvCreature::advShake(std::int32_t time)
{
    if (m_shakeTime <= 0)
        return;
    m_shakeTime -= time;
    const std::int32_t ox = base::toInt32(base::Environment::random() * m_shakeRangeX);
    const std::int32_t oy = base::toInt32(base::Environment::random() * m_shakeRangeY);
    scene::Sprite& model = modelCon();
    // The side is chosen from the present offset, so the model swings: with ox at 4 each time it
    // goes from 0 to 4, then -4, then 4. A draw that truncates to 0 leaves the axis where it was.
    if (ox > 0)
        model.setX(model.x() > 0 ? -ox : ox);
    if (oy > 0)
        model.setY(model.y() > 0 ? -oy : oy);
    // The last step overrides the offset just drawn, so a finished shake leaves the model at its
    // origin.
    if (m_shakeTime < 1) {
        model.setX(0);
        model.setY(0);
    }
}

void KvCreature::advanceTime(double time)
{
    if (isDestoryed())
        return;
    // The composite step may call back into game code that destroys the creature.
    const std::shared_ptr<scene::DisplayObject> keepAlive = weak_from_this().lock();
    KvComplex::advanceTime(time);
    // Tested after the base step because destroy() may have run inside it and cleared the
    // controller; the same holds for the fade below.
    if (m_skillController)
        m_skillController->advanceTime(time);
    advShake(base::toInt32(time * 1000));
    if (m_alphaTween) {
        // The completion callback drops the fade inside this call.
        const std::shared_ptr<scene::Tween> fade = m_alphaTween;
        fade->advanceTime(time);
    }
}

void KvCreature::destroy()
{
    // The timeline lets go of its owner before the base class is torn down, while the creature is
    // still whole.
    if (m_skillController) {
        m_skillController->dispose();
        m_skillController.reset();
    }
    m_alphaTween.reset();
    m_skillEffectTextureManager = nullptr;
    KvMapObject::destroy();
}

} // namespace kv::engine

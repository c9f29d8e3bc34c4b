/*
 * Runs a character built from one body display and a list of typed part displays. Each time step
 * goes through stepModels, body first and then the parts; when the body reports an action start,
 * onBodyAction copies it to the synced parts. A depth change only raises a mark, which advanceTime
 * turns into one sort after the models have moved. Continued effects live in two containers of
 * their own and are found by a key of type and id. Callbacks may re-enter at many points, so
 * destroy and the delete and clear methods empty the members before they dispose what was in them,
 * and m_isDestoryed turns away new models, effects and steps.
 */
#include "engine/core/KvComplex.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/Numbers.h"
#include "engine/core/IKvEffect.h"
#include "engine/core/JugglerManager.h"
#include "engine/core/KvModelDisplay.h"
#include "engine/texture/KvTextureManager.h"
#include "platform/Log.h"
#include "scene/animation/Juggler.h"
#include "scene_events/Event.h"

namespace kv::engine {

KvComplex::KvComplex(std::string_view modelId, KvTextureManager* textureManager)
    : m_modelCon(std::make_shared<scene::Sprite>())
    , m_textureManager(textureManager ? textureManager : &KvTextureManager::instance())
    , m_nameText(std::make_shared<scene::Sprite>())
    , m_effectConUp(std::make_shared<scene::Sprite>())
    , m_effectConDown(std::make_shared<scene::Sprite>())
{
    addChild(m_modelCon);
    addChild(m_nameText);
    addChild(m_effectConDown);
    addChild(m_effectConUp);
    // A fight puts its effects on and off the role all the time.
    m_effectConDown->reserveChildren(EFFECTS_HELD);
    m_effectConUp->reserveChildren(EFFECTS_HELD);
    // setBodyModel is virtual; here it runs as this class's own, which is what construction needs.
    KvComplex::setBodyModel(std::make_shared<KvModelDisplay>(modelId, m_textureManager));
}

// Only detaches listeners. Leaving the juggler and disposing the models and effects is the work of
// destroy.
KvComplex::~KvComplex()
{
    // Models held elsewhere must not call back into a dead complex.
    if (m_bodyModel)
        m_bodyModel->removeEventListenersOf(this);
    for (auto& [type, part] : m_modelPartMap)
        part->removeEventListenersOf(this);
}

void KvComplex::listenToBody()
{
    m_bodyModel->addEventListener(KvActionDisplay::DO_ACTION, this, &KvComplex::onBodyAction);
    m_bodyModel->addEventListener(KvActionDisplay::DEPTH_CHANGE, this, &KvComplex::onDepthChange);
}

void KvComplex::stopListeningToBodyOf(KvModelDisplay& body)
{
    body.removeEventListener(KvActionDisplay::DO_ACTION, this, &KvComplex::onBodyAction);
    body.removeEventListener(KvActionDisplay::DEPTH_CHANGE, this, &KvComplex::onDepthChange);
}

void KvComplex::addToJuggler(scene::Juggler* juggler)
{
    // Leaving first also covers a call with the juggler already joined: the complex is taken out
    // and added again, not added twice.
    if (m_atJuggler)
        m_atJuggler->remove(static_cast<scene::IAnimatable*>(this));
    m_atJuggler = juggler;
    if (!m_atJuggler)
        return;
    // Empty for a complex on the stack or still inside its constructor, since no shared_ptr owns
    // it yet.
    std::shared_ptr<scene::DisplayObject> self = weak_from_this().lock();
    if (!self) {
        platform::logError("[KvComplex] Only a complex made with std::make_shared can join a juggler");
        m_atJuggler = nullptr;
        return;
    }
    m_atJuggler->add(std::dynamic_pointer_cast<scene::IAnimatable>(self));
}

void KvComplex::setBodyModel(std::shared_ptr<KvModelDisplay> model)
{
    // Setting the current body again must stop here, or the model would be disposed below as the
    // old one and then kept.
    if (!model || m_isDestoryed || model == m_bodyModel)
        return;
    if (std::shared_ptr<KvModelDisplay> old = m_bodyModel) {
        // The old body goes silent before the hand-over, and the new one is listened to only after
        // it, so nothing either reports in between reaches onBodyAction. The action state, default
        // action and direction must be read before the old body is disposed.
        stopListeningToBodyOf(*old);
        model->actionController()->syncFromActionController(*old->actionController());
        model->setDefaultAction(old->defaultAction(), old->defaultActionTime());
        model->setDir(old->currentDir());
        old->dispose();
    }
    m_bodyModel = std::move(model);
    listenToBody();
    m_modelCon->addChild(m_bodyModel);
    sortPartDepth();
}

std::string KvComplex::getContinuedEffId(std::string_view type, std::string_view id)
{
    // Type "buff" with id "7" gives "buff#7".
    std::string key(type);
    key += '#';
    key += id;
    return key;
}

void KvComplex::addContiuedEffectShow(std::string_view type, std::string_view id, std::shared_ptr<IKvEffect> eff,
                                      std::int32_t depth)
{
    if (!eff || m_isDestoryed)
        return;
    // One effect per key: an earlier one with the same type and id is disposed before the new one
    // is shown.
    clearContiuedEffect(type, id);
    // Depth 0 and below goes under the models, 1 and above over them. An effect without a display
    // is still stored and played.
    if (std::shared_ptr<scene::DisplayObject> display = eff->effectDisplay())
        (depth < 1 ? m_effectConDown : m_effectConUp)->addChild(display);
    // Stored before it plays, so a clear made from within playEffect already finds it.
    m_continueEffectMap[getContinuedEffId(type, id)] = eff;
    eff->playEffect(-1, 0, JugglerManager::effectJuggler(), true);
}

void KvComplex::clearContiuedEffect(std::string_view type, std::string_view id)
{
    auto it = m_continueEffectMap.find(getContinuedEffId(type, id));
    if (it == m_continueEffectMap.end())
        return;
    // Out of the map before dispose, so a callback that clears the same key finds nothing and the
    // effect is disposed once.
    std::shared_ptr<IKvEffect> effect = std::move(it->second);
    m_continueEffectMap.erase(it);
    effect->dispose();
}

void KvComplex::clearAllContinuedEffect()
{
    std::map<std::string, std::shared_ptr<IKvEffect>, std::less<>> effects;
    // The swap leaves an empty map to callbacks: an effect added while the old ones are disposed
    // lands there and is not touched by this loop.
    effects.swap(m_continueEffectMap);
    for (auto& [key, effect] : effects)
        effect->dispose();
}

void KvComplex::addPart(std::string_view modelId)
{
    if (m_isDestoryed)
        return;
    auto model = std::make_shared<KvModelDisplay>(modelId, m_textureManager);
    // A model without a kind becomes a part of the empty type.
    const std::string type = model->modelKind().value_or(std::string());
    const bool sync = !model->notSyncToBody();
    addPartInTo(type, std::move(model), sync);
}

void KvComplex::addPartInTo(std::string_view partType, std::shared_ptr<KvModelDisplay> model, bool syncAction)
{
    if (!model || m_isDestoryed)
        return;
    // A synced part takes over the body's default action and its present action state, so it joins
    // in the middle of what the body is doing. An unsynced one gets "stand" with its own
    // configured time. The body is read in both cases; it is there from the constructor until
    // destroy.
    if (syncAction) {
        model->setDefaultAction(m_bodyModel->defaultAction(), m_bodyModel->defaultActionTime());
        model->actionController()->syncFromActionController(*m_bodyModel->actionController());
    } else {
        model->setDefaultAction("stand", model->getActionDefaultTime("stand"));
    }
    model->setDir(m_bodyModel->currentDir());
    const std::string type(partType);
    if (!type.empty() && getPartByType(type))
        deletePartByType(type);
    model->addEventListener(KvActionDisplay::DEPTH_CHANGE, this, &KvComplex::onDepthChange);
    auto it =
        std::find_if(m_modelPartMap.begin(), m_modelPartMap.end(), [&](const auto& e) { return e.first == type; });
    if (it != m_modelPartMap.end()) {
        // Only the empty type can hold a part here: it is never deleted before a new one takes its place.
        it->second->removeEventListenersOf(this);
        it->second = model;
    } else {
        m_modelPartMap.emplace_back(type, model);
    }
    // Listed once per type. Types not on this list follow the body.
    if (!syncAction &&
        std::find(m_notSyncModelPartMap.begin(), m_notSyncModelPartMap.end(), type) == m_notSyncModelPartMap.end())
        m_notSyncModelPartMap.push_back(type);
    m_modelCon->addChild(model);
    sortPartDepth();
}

std::shared_ptr<KvModelDisplay> KvComplex::getPartByType(std::string_view partType) const
{
    for (const auto& [type, part] : m_modelPartMap) {
        if (type == partType)
            return part;
    }
    return nullptr;
}

void KvComplex::deletePartByType(std::string_view partType)
{
    auto it =
        std::find_if(m_modelPartMap.begin(), m_modelPartMap.end(), [&](const auto& e) { return e.first == partType; });
    if (it == m_modelPartMap.end())
        return;
    std::shared_ptr<KvModelDisplay> part = std::move(it->second);
    m_modelPartMap.erase(it);
    // Left on the list, the type would keep a later synced part of the same type from following
    // the body.
    std::erase(m_notSyncModelPartMap, std::string(partType));
    part->removeEventListener(KvActionDisplay::DEPTH_CHANGE, this, &KvComplex::onDepthChange);
    part->dispose();
}

double KvComplex::partSortFun(scene::DisplayObject& a, scene::DisplayObject& b)
{
    auto* ma = dynamic_cast<KvModelDisplay*>(&a);
    auto* mb = dynamic_cast<KvModelDisplay*>(&b);
    // Anything that is not a model compares equal to its neighbour, so the sort neither moves it
    // nor carries a model past it.
    if (!ma || !mb)
        return 0;
    return static_cast<double>(ma->depth()) - mb->depth();
}

void KvComplex::sortPartDepth()
{
    // A stable insertion sort in place: the order of the container's stable sort, without the buffer that sort
    // allocates each time. A character has a handful of models and re-sorts them during play.
    scene::Sprite& models = *m_modelCon;
    const std::int32_t count = models.numChildren();
    for (std::int32_t i = 1; i < count; ++i) {
        // Only a strictly greater depth swaps, so models of equal depth keep their order. Depths
        // 3, 1, 2 become 1, 3, 2 in the first round and 1, 2, 3 in the second.
        for (std::int32_t j = i; j > 0 && partSortFun(*models.getChildAt(j - 1), *models.getChildAt(j)) > 0; --j)
            models.swapChildrenAt(j - 1, j);
    }
}

void KvComplex::doDepth()
{
    if (!m_needSortPartDepth)
        return;
    sortPartDepth();
    m_needSortPartDepth = false;
}

// Only marks: the event can arrive while the models are being stepped, and several changes in one
// step then cost a single sort.
void KvComplex::onDepthChange(scene::Event&) { m_needSortPartDepth = true; }

void KvComplex::setPartVisibleByType(std::string_view pType, bool v, std::int32_t autoResetTimeMS)
{
    if (m_isDestoryed)
        return;
    std::shared_ptr<KvModelDisplay> part = getPartByType(pType);
    if (!part)
        return;
    part->setVisible(v);
    // Without a juggler there is no clock for the reset, and the part stays hidden until it is
    // shown by a call.
    if (!v && autoResetTimeMS > 0 && m_atJuggler) {
        std::weak_ptr<KvComplex> weak = std::static_pointer_cast<KvComplex>(weak_from_this().lock());
        // The delay is passed in seconds: 1500 ms becomes 1.5. The part is looked up by type when
        // the call fires, so one that replaced the hidden part meanwhile is the one shown.
        m_atJuggler->delayCall(
            [weak, type = std::string(pType)] {
                // A complex destroyed (or gone) in the meantime ignores the reset.
                if (std::shared_ptr<KvComplex> alive = weak.lock())
                    alive->setPartVisibleByType(type, true);
            },
            autoResetTimeMS / 1000.0);
    }
}

const std::string& KvComplex::currentAction() const
{
    // Returned by reference, so the empty answer has to outlive the call.
    static const std::string none;
    return m_bodyModel && m_bodyModel->actionController() ? m_bodyModel->actionController()->currentAction() : none;
}

std::int32_t KvComplex::getActionDefaultTime(std::string_view act) const
{
    return m_bodyModel ? m_bodyModel->getActionDefaultTime(act) : 0;
}

void KvComplex::onBodyAction(scene::Event&)
{
    if (m_isDestoryed || !m_bodyModel)
        return;
    // Tells stepModels that the synced parts receive the body's new time here and must sit out the
    // rest of this step.
    if (m_stepping)
        m_bodyRestartedInStep = true;
    // Copies: a part's own action start may reach back into the complex.
    std::shared_ptr<KvModelDisplay> body = m_bodyModel;
    // Walked by index with the size read anew each round, because a part's action start may add or
    // delete parts, which would invalidate an iterator.
    for (std::size_t i = 0; i < m_modelPartMap.size(); ++i) {
        if (!isSynced(m_modelPartMap[i].first))
            continue;
        std::shared_ptr<KvModelDisplay> keep = m_modelPartMap[i].second;
        if (!keep->isDisposed())
            keep->actionController()->syncFromActionController(*body->actionController());
        if (m_isDestoryed)
            return;
    }
}

void KvComplex::setDefaultAction(std::string_view act, std::int32_t actTime)
{
    if (!m_isDestoryed && m_bodyModel)
        m_bodyModel->setDefaultAction(act, actTime);
}

void KvComplex::doDefaultAction()
{
    if (!m_isDestoryed && m_bodyModel)
        m_bodyModel->doDefaultAction();
}

void KvComplex::doAction(std::string_view act, std::int32_t actTime, std::int32_t loop)
{
    if (m_isDestoryed || !m_bodyModel)
        return;
    if (actTime < 0)
        actTime = getActionDefaultTime(act);
    // Only the body is told; the synced parts follow when it reports DO_ACTION.
    m_bodyModel->doAction(act, actTime, loop);
}

void KvComplex::setDir(std::int32_t dir)
{
    if (m_isDestoryed || dir == m_dir)
        return;
    // Directions 6 and up are the mirrored ones. The turn is a scale of -1 on the model and effect
    // containers; the name label is not scaled, so its text stays readable.
    m_dir = dir;
    m_isMirror = dir > 5;
    m_modelCon->setScaleX(dir < 6 ? 1 : -1);
    m_effectConDown->setScaleX(m_isMirror ? -1 : 1);
    m_effectConUp->setScaleX(m_isMirror ? -1 : 1);
}

std::int32_t KvComplex::dirTowards(double dx, double dy)
{
    if (!std::isfinite(dx) || !std::isfinite(dy))
        return DIR_RIGHT;
    // Here dy grows upwards, as faceToTargetPoint passes it. The angle is turned so that straight
    // up is 0 and brought into 0 to 360, counter-clockwise: left is 90, down 180, right 270.
    double a = std::atan2(dy, dx) * 180 / std::numbers::pi - 90;
    if (a < 0)
        a = 360 - std::fabs(a);
    // Adding 22.5 centres each 45 degree sector on its direction. Right: (270 + 22.5) / 45 + 1 =
    // 7.5, cut to 7, gives 3. Left: 90 gives 3.5, cut to 3, so 7. Straight up: 1.5, cut to 1,
    // gives 9, and just right of it 350 gives 9 and so 1.
    const std::int32_t v = base::toInt32((a + 22.5) / 45 + 1);
    const std::int32_t dir = 10 - v;
    // The sector around straight up (both halves) is direction 1.
    return dir == 9 ? 1 : dir;
}

void KvComplex::faceToTargetPoint(const scene::Point& targetPoint)
{
    // dirTowards would answer DIR_RIGHT for such a point; returning here keeps the present
    // direction instead.
    if (!std::isfinite(targetPoint.x) || !std::isfinite(targetPoint.y))
        return;
    setDir(dirTowards(targetPoint.x - x(), y() - targetPoint.y));
}

bool KvComplex::isSynced(std::string_view partType) const
{
    return std::find(m_notSyncModelPartMap.begin(), m_notSyncModelPartMap.end(), partType) ==
           m_notSyncModelPartMap.end();
}

// The body has to go first: only its step can show whether the synced parts were already brought
// to its new time. m_stepping covers the body's step alone, so an action started later, while the
// parts are stepped, does not count as such a restart.
template <class Step>
void KvComplex::stepModels(const Step& step)
{
    // Copies: an action start or end may add, delete or dispose models during the walk.
    std::shared_ptr<KvModelDisplay> body = m_bodyModel;
    m_stepping = true;
    m_bodyRestartedInStep = false;
    if (body)
        step(*body);
    m_stepping = false;
    // Collected after the body's step, so parts its callbacks deleted are left out and parts they
    // added are included.
    m_stepParts.clear();
    for (const auto& [type, part] : m_modelPartMap) {
        // A synced part that took over the body's restart in this step already stands at the body's time;
        // stepping it again would put it one step ahead.
        if (!(m_bodyRestartedInStep && isSynced(type)))
            m_stepParts.push_back(part);
    }
    for (const std::shared_ptr<KvModelDisplay>& part : m_stepParts) {
        if (m_isDestoryed)
            break;
        step(*part);
    }
    // Drops the references so a deleted part is not held until the next step; the vector keeps its
    // capacity.
    m_stepParts.clear();
}

void KvComplex::advanceTime(double time)
{
    if (m_isDestoryed)
        return;
    // A callback may release the last outside owner; the complex must last until the checks after
    // the step.
    std::shared_ptr<scene::DisplayObject> keepAlive = weak_from_this().lock();
    stepModels([time](KvModelDisplay& model) { model.advanceTime(time); });
    if (!m_isDestoryed)
        doDepth();
}

// Does not sort: a depth change raised here waits for the next advanceTime or doDepth.
void KvComplex::AdvTimeInv(std::int32_t timeMS, std::int32_t timeInv)
{
    if (m_isDestoryed)
        return;
    std::shared_ptr<scene::DisplayObject> keepAlive = weak_from_this().lock();
    stepModels([timeMS, timeInv](KvModelDisplay& model) { model.AdvTimeInv(timeMS, timeInv); });
}

void KvComplex::destroy()
{
    if (m_isDestoryed)
        return;
    // Set first: the disposals below may call back (a listener, a delayed call) into a destroy in progress.
    m_isDestoryed = true;
    std::shared_ptr<scene::DisplayObject> keepAlive = weak_from_this().lock();
    clearAllContinuedEffect();
    // The member is already empty when the body is disposed, so callbacks meet a complex without a
    // body, which the action methods check for.
    if (std::shared_ptr<KvModelDisplay> body = std::move(m_bodyModel)) {
        m_bodyModel.reset();
        stopListeningToBodyOf(*body);
        body->dispose();
    }
    auto parts = std::move(m_modelPartMap);
    m_modelPartMap.clear();
    m_notSyncModelPartMap.clear();
    for (auto& [type, part] : parts) {
        part->removeEventListener(KvActionDisplay::DEPTH_CHANGE, this, &KvComplex::onDepthChange);
        part->dispose();
    }
    if (m_atJuggler) {
        scene::Juggler* juggler = m_atJuggler;
        // Cleared before the removal, so anything called from it sees a complex that has left its
        // juggler.
        m_atJuggler = nullptr;
        juggler->remove(static_cast<scene::IAnimatable*>(this));
    }
    if (scene::DisplayObjectContainer* container = parent())
        container->removeChild(this, false);
    m_textureManager = nullptr;
}

void KvComplex::dispose()
{
    // A flag apart from m_isDestoryed, because a complex that was only destroyed must still get
    // the base class's dispose when this is called later. In that case the destroy at the end
    // returns at once.
    if (m_disposing)
        return;
    m_disposing = true;
    std::shared_ptr<scene::DisplayObject> keepAlive = weak_from_this().lock();
    scene::Sprite::dispose();
    destroy();
}

} // namespace kv::engine

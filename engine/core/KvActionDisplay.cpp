/*
 * Shows the texture of the action its controller is playing and turns the controller's callbacks
 * into events and depth changes. doAction goes to the controller, which calls back showAction,
 * onDepthChange and onDoAction; at an action's end onActionDone starts the default action.
 * Registered textures each hold one counted use, given back on replacement, dispose or
 * destruction.
 */
#include "engine/core/KvActionDisplay.h"

#include "base/Numbers.h"
#include "engine/texture/KvTexture.h"

namespace kv::engine {

KvActionDisplay::KvActionDisplay(std::shared_ptr<const KvActionTable> actionConfig)
    : KvActionDisplay(std::move(actionConfig), nullptr)
{
}

KvActionDisplay::KvActionDisplay(std::shared_ptr<const KvActionTable> actionConfig,
                                 std::shared_ptr<scene::Texture> holder)
    : KvDisplay(HolderTag{}, std::move(holder))
    , m_acitonController(std::make_unique<KvActionController>(this, std::move(actionConfig)))
{
}

KvActionDisplay::~KvActionDisplay() { releaseActionTextures(); }

void KvActionDisplay::releaseActionTextures()
{
    // The map is emptied before the uses are given back, so a second release, from the destructor
    // after dispose, finds nothing to return twice.
    std::map<std::string, std::shared_ptr<KvTexture>, std::less<>> textures;
    textures.swap(m_actionTextureMap);
    for (auto& [act, texture] : textures)
        texture->disposeUse();
}

std::int32_t KvActionDisplay::getActionDefaultTime(std::string_view act) const
{
    return m_acitonController->getActionDefaultTime(act);
}

void KvActionDisplay::setActionTexture(std::string_view act, std::shared_ptr<KvTexture> t)
{
    if (!t || isDisposed())
        return;
    auto it = m_actionTextureMap.find(act);
    if (it != m_actionTextureMap.end()) {
        if (it->second == t)
            return;
        t->useTexture();
        std::shared_ptr<KvTexture> old = std::exchange(it->second, t);
        old->disposeUse();
    } else {
        t->useTexture();
        m_actionTextureMap.emplace(std::string(act), t);
    }
    // m_currentAction keeps its name after the action ends, although the controller's is cleared,
    // so a texture registered late still appears at once.
    if (act == m_currentAction) {
        showAction(m_currentAction, m_currentActionRes);
        setFrame(m_acitonController->currentFrame());
    }
}

std::shared_ptr<KvTexture> KvActionDisplay::getActionTexture(std::string_view act, std::string_view)
{
    auto it = m_actionTextureMap.find(act);
    return it == m_actionTextureMap.end() ? nullptr : it->second;
}

void KvActionDisplay::showAction(std::string_view act, std::string_view actRes)
{
    // Syncing with a controller whose action has ended passes an empty name, and the display then
    // keeps what it shows.
    if (act.empty())
        return;
    if (act.data() != m_currentAction.data())
        m_currentAction = act;
    if (actRes.data() != m_currentActionRes.data())
        m_currentActionRes = actRes;
    setKvTexture(getActionTexture(m_currentAction, m_currentActionRes));
    setFrame(currentFrame());
}

void KvActionDisplay::setDefaultAction(std::string_view act, std::int32_t actTime)
{
    m_defaultAction = act;
    m_defaultActionTime = actTime;
    // An action still playing is left to finish; onActionDone then starts the default.
    if (!isDisposed() && m_acitonController->currentAction().empty())
        doDefaultAction();
}

void KvActionDisplay::doDefaultAction()
{
    if (!isDisposed())
        m_acitonController->doAction(m_defaultAction, m_defaultActionTime, -1);
}

void KvActionDisplay::doAction(std::string_view act, std::int32_t actTime, std::int32_t loop)
{
    if (!isDisposed())
        m_acitonController->doAction(act, actTime, loop);
}

void KvActionDisplay::onDoAction(std::string_view, std::int32_t, std::int32_t) { dispatchEventWith(DO_ACTION); }

void KvActionDisplay::onActionDone(std::string_view act)
{
    // The controller clears its name before calling, so act arrives empty and any default that is
    // set gets started.
    if (!m_defaultAction.empty() && m_defaultAction != act)
        doDefaultAction();
}

void KvActionDisplay::onDepthChange(std::int32_t cDepth)
{
    if (cDepth == 0)
        return;
    // Changes are added, not assigned, so a depth set elsewhere is kept: 10 with changes of +5 and
    // then -5 goes to 15 and back to 10.
    m_depth += cDepth;
    dispatchEventWith(DEPTH_CHANGE);
}

void KvActionDisplay::advanceTime(double time)
{
    if (!isDisposed())
        m_acitonController->advanceTime(base::toInt32(time * 1000));
}

void KvActionDisplay::AdvTimeInv(std::int32_t timeMS, std::int32_t timeInv)
{
    // timeMS is a position in the action, not a step: it replaces the controller's clock, whereas
    // advanceTime adds to it.
    if (!isDisposed())
        m_acitonController->AdvTimeInv(timeMS, timeInv);
}

void KvActionDisplay::dispose()
{
    if (isDisposed())
        return;
    // The controller stays allocated without its owner: dispose may be called from inside one of its steps.
    m_acitonController->dispose();
    releaseActionTextures();
    KvDisplay::dispose();
}

} // namespace kv::engine

/*
 * Shows the restore veil when the GPU context is created or a caller asks, and decides frame by
 * frame how long it stays. The veil calls frameStays(), closes itself on false and reports back
 * through closed(), which releases it. The class-wide calls find this object through the current
 * window system.
 */
#include "ui/restore/RestoreOverlay.h"

#include "engine/basic/KvEng.h"
#include "platform/overlay/NativeOverlay.h"
#include "scene/core/RenderHost.h"
#include "scene_events/Event.h"
#include "ui/KvUIManager.h"
#include "ui/WindowSystem.h"
#include "ui/restore/RestoreLoadingFUI.h"

namespace kv::ui {

RestoreOverlay* RestoreOverlay::current()
{
    WindowSystem* windows = WindowSystem::current();
    return windows ? windows->restoreOverlay() : nullptr;
}

void RestoreLoadingFUI::onContextCreate() { showRestoreLoadingUI(); }

void RestoreLoadingFUI::showRestoreLoadingUI()
{
    if (RestoreOverlay* overlay = RestoreOverlay::current())
        overlay->show();
}

RestoreLoadingFUI* RestoreLoadingFUI::currentFUI()
{
    const RestoreOverlay* overlay = RestoreOverlay::current();
    return overlay ? overlay->shown() : nullptr;
}

RestoreOverlay::RestoreOverlay(const RestoreEnvironment& environment, platform::NativeOverlay* nativeStage)
    : m_environment(environment)
    , m_nativeStage(nativeStage)
{
    KvUIManager::system().fill(*this);
    if (scene::RenderHost* host = scene::RenderHost::current())
        m_contextCreated = host->subscribe(scene::Event::CONTEXT3D_CREATE, [this] { show(); });
}

RestoreOverlay::~RestoreOverlay()
{
    // The subscription goes first, so a new context cannot show the veil again during teardown.
    m_contextCreated = scene::Subscription();
    if (m_fui)
        m_fui->close();
    WindowSystem::leave(*this);
}

void RestoreOverlay::show()
{
    if (!engine::KvEng::instance().flashStage() || !m_nativeStage)
        return;
    // Calling this while the veil is up reuses it and starts the grace period over.
    m_isNew = true;
    m_sleepInv = 0;
    if (!m_fui)
        m_fui = std::make_shared<RestoreLoadingFUI>(static_cast<RestoreLoadingOwner&>(*this), m_nativeStage);
    m_nativeStage->root().addChild(m_fui);
}

bool RestoreOverlay::frameStays()
{
    // Suspended frames keep the veil up without counting towards the grace period.
    if (m_environment.isSuspended())
        return true;
    // With no uploads, the counter runs from 0 to 29 for 30 staying frames, and the next call
    // returns false.
    if (m_isNew && m_environment.reuploadCount() < 1 && m_sleepInv <= RestoreLoadingFUI::GRACE_FRAMES - 1) {
        ++m_sleepInv;
        return true;
    }
    // Once an upload is seen the grace period is over for this showing, so the first frame without
    // one closes the veil.
    m_isNew = false;
    return m_environment.reuploadCount() >= 1;
}

void RestoreOverlay::closed(const RestoreLoadingFUI& fui)
{
    // Only the veil held now is released; a report from another leaves it in place.
    if (m_fui.get() == &fui)
        m_fui.reset();
}

} // namespace kv::ui

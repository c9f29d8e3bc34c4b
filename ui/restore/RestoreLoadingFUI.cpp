#include "ui/restore/RestoreLoadingFUI.h"

#include "base/RunScope.h"
#include "engine/basic/KvEng.h"
#include "engine/texture/KvTextureManager.h"
#include "platform/overlay/NativeOverlay.h"
#include "platform/overlay/NativeRect.h"
#include "scene/core/RenderHost.h"
#include "scene_events/Event.h"

namespace kv::ui {

std::function<bool()> RestoreLoadingFUI::isSuspend;
std::function<std::int32_t()> RestoreLoadingFUI::reuploadCount = [] {
    return engine::KvTextureManager::reuploadTextureCount();
};
std::shared_ptr<RestoreLoadingFUI> RestoreLoadingFUI::s_currentFUI;
bool RestoreLoadingFUI::s_isNew = false;
std::int32_t RestoreLoadingFUI::s_sleepInv = 0;
platform::NativeOverlay* RestoreLoadingFUI::s_nativeStage = nullptr;
scene::Subscription RestoreLoadingFUI::s_contextCreated;

namespace {

std::int32_t reuploading() { return RestoreLoadingFUI::reuploadCount ? RestoreLoadingFUI::reuploadCount() : 0; }

} // namespace

void RestoreLoadingFUI::init(platform::NativeOverlay* nativeStage)
{
    s_nativeStage = nativeStage;
    base::RunScope::atEnd("RestoreLoadingFUI", &RestoreLoadingFUI::clearAll);
    if (scene::RenderHost* host = scene::RenderHost::current())
        s_contextCreated = host->subscribe(scene::Event::CONTEXT3D_CREATE, [] { onContextCreate(); });
}

void RestoreLoadingFUI::onContextCreate() { showRestoreLoadingUI(); }

void RestoreLoadingFUI::showRestoreLoadingUI()
{
    if (!engine::KvEng::instance().flashStage() || !s_nativeStage)
        return;
    s_isNew = true;
    s_sleepInv = 0;
    if (!s_currentFUI)
        s_currentFUI = std::make_shared<RestoreLoadingFUI>();
    s_nativeStage->root().addChild(s_currentFUI);
}

void RestoreLoadingFUI::clearAll()
{
    if (s_currentFUI)
        s_currentFUI->close();
    s_contextCreated = scene::Subscription();
    s_nativeStage = nullptr;
    s_isNew = false;
    s_sleepInv = 0;
}

RestoreLoadingFUI::RestoreLoadingFUI()
    : m_stage(s_nativeStage)
{
    const auto& eng = engine::KvEng::instance();
    // The picture: a dark veil at the design size, which onResize stretches over the native stage.
    addChild(std::make_shared<platform::NativeRect>(eng.sceneWidth(), eng.sceneHeight(), 0x000000, 200));
    m_frameSlot = platform::NativeDisplayObject::onEnterFrame.connect([this] { onEnterFrame(); });
    if (m_stage)
        m_resizeSlot = m_stage->onResize.connect([this] { onResize(); });
    onResize();
}

RestoreLoadingFUI::~RestoreLoadingFUI()
{
    if (m_stage && m_resizeSlot)
        m_stage->onResize.disconnect(m_resizeSlot);
}

void RestoreLoadingFUI::onResize()
{
    const auto& eng = engine::KvEng::instance();
    if (!m_stage || eng.sceneWidth() == 0 || eng.sceneHeight() == 0)
        return;
    setScaleX(static_cast<double>(m_stage->stageWidth()) / eng.sceneWidth());
    setScaleY(static_cast<double>(m_stage->stageHeight()) / eng.sceneHeight());
}

void RestoreLoadingFUI::onEnterFrame()
{
    if (!stage() || (isSuspend && isSuspend()))
        return;
    if (s_isNew && reuploading() < 1 && s_sleepInv <= GRACE_FRAMES - 1) {
        ++s_sleepInv;
        return;
    }
    s_isNew = false;
    if (reuploading() < 1)
        close();
}

void RestoreLoadingFUI::close()
{
    // Keeps the overlay alive until this call returns: it may be the last owner's call.
    std::shared_ptr<RestoreLoadingFUI> self = s_currentFUI.get() == this ? s_currentFUI : nullptr;
    if (m_frameSlot)
        platform::NativeDisplayObject::onEnterFrame.disconnect(m_frameSlot);
    m_frameSlot = 0;
    if (m_stage && m_resizeSlot)
        m_stage->onResize.disconnect(m_resizeSlot);
    m_resizeSlot = 0;
    if (parent())
        parent()->removeChild(this);
    if (s_currentFUI.get() == this)
        s_currentFUI.reset();
}

} // namespace kv::ui

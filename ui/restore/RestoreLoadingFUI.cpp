/*
 * Covers the native stage with a veil and asks its owner on every frame whether to stay. The frame
 * and resize connections capture this object by raw pointer, so they must be cut before it goes,
 * by close() or by the destructor.
 */
#include "ui/restore/RestoreLoadingFUI.h"

#include "engine/basic/KvEng.h"
#include "platform/overlay/NativeOverlay.h"
#include "platform/overlay/NativeRect.h"

#include <utility>

namespace kv::ui {

RestoreLoadingFUI::RestoreLoadingFUI(RestoreLoadingOwner& owner, platform::NativeOverlay* stage)
    : m_owner(&owner)
    , m_stage(stage)
{
    const auto& eng = engine::KvEng::instance();
    // The picture: a dark veil at the design size, which onResize stretches over the native stage.
    addChild(std::make_shared<platform::NativeRect>(eng.sceneWidth(), eng.sceneHeight(), 0x000000, 200));
    m_frameSlot = platform::NativeDisplayObject::onEnterFrame.connect([this] { onEnterFrame(); });
    if (m_stage)
        m_resizeSlot = m_stage->onResize.connect([this] { onResize(); });
    // The first fit is made here, as no resize signal may come before the veil is shown.
    onResize();
}

RestoreLoadingFUI::~RestoreLoadingFUI()
{
    if (m_frameSlot)
        platform::NativeDisplayObject::onEnterFrame.disconnect(m_frameSlot);
    if (m_stage && m_resizeSlot)
        m_stage->onResize.disconnect(m_resizeSlot);
}

void RestoreLoadingFUI::onResize()
{
    const auto& eng = engine::KvEng::instance();
    // A zero design size would make the divisions below meaningless. Otherwise a 1500-wide stage
    // over a 1000-wide design gives a horizontal scale of 1.5.
    if (!m_stage || eng.sceneWidth() == 0 || eng.sceneHeight() == 0)
        return;
    setScaleX(static_cast<double>(m_stage->stageWidth()) / eng.sceneWidth());
    setScaleY(static_cast<double>(m_stage->stageHeight()) / eng.sceneHeight());
}

void RestoreLoadingFUI::onEnterFrame()
{
    // Frames spent off the stage are not passed to the owner, so they use up none of its grace
    // period.
    if (!stage() || !m_owner)
        return;
    if (!m_owner->frameStays())
        close();
}

void RestoreLoadingFUI::close()
{
    // Keeps the overlay alive until this call returns: its owner may hold the last reference.
    const std::shared_ptr<platform::NativeDisplayObject> self = weak_from_this().lock();
    if (m_frameSlot)
        platform::NativeDisplayObject::onEnterFrame.disconnect(m_frameSlot);
    // Zeroed ids keep a second close() or the destructor from disconnecting again.
    m_frameSlot = 0;
    if (m_stage && m_resizeSlot)
        m_stage->onResize.disconnect(m_resizeSlot);
    m_resizeSlot = 0;
    if (parent())
        parent()->removeChild(this);
    // The owner is cleared before it is called, so it hears of the closing once even if close() is
    // entered again.
    if (RestoreLoadingOwner* owner = std::exchange(m_owner, nullptr))
        owner->closed(*this);
}

} // namespace kv::ui

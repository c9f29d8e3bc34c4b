#include "ui/icon/UIIconItemBase.h"

#include "base/Debugger.h"
#include "engine/texture/KvTexture.h"
#include "engine/texture/KvTextureFrameUrd.h"
#include "engine/texture/KvTextureManager.h"
#include "scene/display/Image.h"
#include "scene/textures/Texture.h"
#include "scene/touch/Touch.h"
#include "scene_events/Event.h"
#include "ui/KvUIManager.h"
#include "ui/WindowSystem.h"
#include "ui/icon/IconShared.h"
#include "ui/icon/UIIconManager.h"

#include <utility>

namespace kv::ui {

std::shared_ptr<scene::Texture> UIIconItemBase::iconEmptyTexture()
{
    return IconShared::of(KvUIManager::system()).emptyTexture();
}

UIIconItemBase::UIIconItemBase()
{
    setTouchable(false);
    m_iconImage = std::make_shared<scene::Image>(iconEmptyTexture());
    addChild(m_iconImage);
    m_addedToStage = subscribe(scene::Event::ADDED_TO_STAGE, [this] { onAddedToStage(); });
    m_removedFromStage = subscribe(scene::Event::REMOVED_FROM_STAGE, [this] { onRemovedFromStage(); });
}

UIIconItemBase::~UIIconItemBase()
{
    // An icon dropped without destory still gives its use back.
    if (m_iconTexture && m_useCounted)
        m_iconTexture->disposeUse();
}

std::shared_ptr<scene::Texture> UIIconItemBase::getEmptyTexture() { return iconEmptyTexture(); }

void UIIconItemBase::setIconTexture(std::shared_ptr<engine::KvTexture> t, std::string_view tName)
{
    if (!t)
        return;
    engine::KvTextureManager* owner = t->ownerTextureManager();
    const bool fromIconCache = owner && owner == &UIIconManager::iconTextureManager();
    changeIcon(t->id(), tName, fromIconCache ? nullptr : std::move(t));
}

void UIIconItemBase::setIconTextureByFrameUrd(std::string_view frameUrd)
{
    if (frameUrd.empty())
        return;
    engine::KvTextureFrameUrd urd(frameUrd);
    if (!urd.res() || urd.res()->empty()) {
        base::Debugger::log("icon frame reference without a resource: " + std::string(frameUrd));
        return;
    }
    changeIcon(*urd.res(), urd.frameName().value_or(""), nullptr);
}

void UIIconItemBase::changeIcon(std::string_view res, std::string_view tName, std::shared_ptr<engine::KvTexture> other)
{
    // The new use is taken before the old one goes, so a sheet both pictures come from is not freed between.
    std::shared_ptr<engine::KvTexture> previous = std::move(m_iconTexture);
    const bool previousCounted = std::exchange(m_useCounted, false);
    m_iconTexture = nullptr;
    m_textureComplete.reset();
    m_shownTexture.reset();
    m_iconRes = res;
    m_iconTextureName = tName;
    m_fromIconCache = !other;
    if (other || stage() || m_keepOffStage)
        holdIconTexture(std::move(other));
    if (previous && previousCounted)
        previous->disposeUse();
    // A sheet freed with its last picture is not drawn while the new one loads.
    if (previous && previous != m_iconTexture && !previous->loader() &&
        (!m_iconTexture || !m_iconTexture->textureLoaded()))
        showEmptyTexture();
}

void UIIconItemBase::holdIconTexture(std::shared_ptr<engine::KvTexture> t)
{
    if (m_fromIconCache) {
        // Live, revived from the cache's buffer or made (at once when its file is at hand), with one use counted.
        t = UIIconManager::iconTextureManager().createKvTexture(m_iconRes, true, true);
        m_useCounted = t != nullptr;
    } else if (t && (stage() || m_keepOffStage) && t->ownerTextureManager()) {
        // Asked of its manager again, so a handle waiting in the destroy buffer is revived, not counted there.
        t->ownerTextureManager()->createKvTexture(t->id(), true);
        m_useCounted = true;
    }
    if (!t)
        return;
    const bool shown = m_shownTexture.lock() == t && t->loader() && t->textureLoaded();
    m_iconTexture = std::move(t);
    if (shown)
        return;
    if (!m_iconTexture->textureLoaded())
        m_textureComplete = m_iconTexture->subscribe(scene::Event::COMPLETE, [this] { onIconTextureLoaded(); });
    refreshIconImageTexture();
}

void UIIconItemBase::releaseIconTexture()
{
    m_textureComplete.reset();
    std::shared_ptr<engine::KvTexture> dropped = std::move(m_iconTexture);
    m_iconTexture = nullptr;
    if (dropped && std::exchange(m_useCounted, false))
        dropped->disposeUse();
}

void UIIconItemBase::onAddedToStage()
{
    if (m_iconRes.empty() || m_useCounted)
        return;
    if (m_fromIconCache) {
        holdIconTexture(nullptr);
        // Its sheet went while the icon was away and is loading again: no picture of the freed one.
        if (!m_iconTexture || !m_iconTexture->textureLoaded())
            showEmptyTexture();
    } else if (m_iconTexture) {
        holdIconTexture(m_iconTexture);
    }
}

void UIIconItemBase::keepIconTexture(bool keep)
{
    m_keepOffStage = keep;
    if (keep)
        onAddedToStage();
    else if (!stage())
        onRemovedFromStage();
}

void UIIconItemBase::onRemovedFromStage()
{
    if (!m_iconTexture || m_keepOffStage)
        return;
    std::shared_ptr<engine::KvTexture> handle = m_iconTexture;
    if (m_fromIconCache) {
        releaseIconTexture();
    } else if (std::exchange(m_useCounted, false)) {
        handle->disposeUse();
    }
    // Freed with its last icon: the picture would point at a texture that is gone.
    if (!handle->loader())
        showEmptyTexture();
}

void UIIconItemBase::clearIconTexture(bool useEmtpyTexture)
{
    if (!m_iconTexture && m_iconRes.empty())
        return;
    releaseIconTexture();
    m_iconRes.clear();
    m_iconTextureName.clear();
    m_fromIconCache = false;
    if (useEmtpyTexture)
        showEmptyTexture();
}

void UIIconItemBase::showEmptyTexture()
{
    m_shownTexture.reset();
    if (!m_iconImage)
        return;
    const std::shared_ptr<scene::Texture> empty = getEmptyTexture();
    if (m_iconImage->texture() == empty)
        return;
    m_iconImage->setTexture(empty);
    m_iconImage->readjustSize();
    // A flattened icon would go on drawing the old picture.
    if (isFlattened())
        flattenIcon();
}

void UIIconItemBase::onIconTextureLoaded()
{
    m_textureComplete.reset();
    refreshIconImageTexture();
}

void UIIconItemBase::refreshIconImageTexture()
{
    if (!m_iconTexture || !m_iconImage || !m_iconTexture->textureLoaded())
        return;
    std::shared_ptr<scene::Texture> texture;
    if (!m_iconTextureName.empty())
        texture = m_iconTexture->getFrameTextureByName(m_iconTextureName);
    else if (const auto* frames = m_iconTexture->frameTexture(); frames && !frames->empty())
        texture = frames->front();
    if (!texture)
        texture = m_iconTexture->texture();
    if (!texture)
        texture = getEmptyTexture();
    m_shownTexture = m_iconTexture;
    if (!texture || texture == m_iconImage->texture())
        return;
    m_iconImage->setTexture(std::move(texture));
    m_iconImage->readjustSize();
    flattenIcon();
}

bool UIIconItemBase::isTouchingDragItem(const scene::Touch& touch)
{
    if (!m_iconImage)
        return false;
    touch.getLocation(m_iconImage.get(), &m_touchingPoint);
    // The slot's own half-open square: without a lower bound a touch on a slot above or to the left would pick
    // up this icon, and leaving out the origin would refuse a touch on the icon's own top-left corner.
    return m_touchingPoint.x >= 0 && m_touchingPoint.x < ICON_TOUCH_SIZE && m_touchingPoint.y >= 0 &&
           m_touchingPoint.y < ICON_TOUCH_SIZE;
}

std::shared_ptr<scene::DisplayObject> UIIconItemBase::getDragDisplay()
{
    if (!m_iconImage || !m_iconImage->texture())
        return nullptr;
    const std::shared_ptr<scene::Texture>& texture = m_iconImage->texture();
    auto display = std::make_shared<scene::Image>(texture);
    display->setPivotX(texture->width() / 2);
    display->setPivotY(texture->height() / 2);
    return display;
}

std::shared_ptr<UIIconItemBase> UIIconItemBase::clone()
{
    auto copy = std::make_shared<UIIconItemBase>();
    if (!m_iconRes.empty())
        copy->changeIcon(m_iconRes, m_iconTextureName, m_fromIconCache ? nullptr : m_iconTexture);
    return copy;
}

void UIIconItemBase::destory()
{
    if (m_isDestoryed)
        return;
    m_isDestoryed = true;
    // Kept alive through the removals below, which may drop the last other owner.
    auto self = weak_from_this().lock();
    // The slot must not go on holding, or later destroy, an icon that is gone.
    leaveAnchorage();
    clearIconTexture(false);
    if (m_iconImage) {
        m_iconImage->removeFromParent(true);
        m_iconImage = nullptr;
    }
    if (parent())
        removeFromParent(true);
}

void UIIconItemBase::dispose()
{
    // A slot disposed with its content lets this icon go in destory; the sprite's own disposal comes after.
    auto self = weak_from_this().lock();
    destory();
    scene::Sprite::dispose();
}

} // namespace kv::ui

#include "ui/icon/UIIconItemBase.h"

#include "base/Debugger.h"
#include "engine/texture/KvTexture.h"
#include "engine/texture/KvTextureFrameUrd.h"
#include "scene/display/Image.h"
#include "scene/textures/Texture.h"
#include "scene/touch/Touch.h"
#include "scene_events/Event.h"
#include "ui/KvUIManager.h"
#include "ui/WindowSystem.h"
#include "ui/icon/IconShared.h"
#include "ui/icon/UIIconAnchorage.h"
#include "ui/icon/UIIconManager.h"

namespace kv::ui {

std::shared_ptr<scene::Texture> UIIconItemBase::iconEmptyTexture()
{
    return KvUIManager::system().iconShared().emptyTexture();
}

void UIIconItemBase::clearAll()
{
    if (WindowSystem* windows = WindowSystem::current())
        windows->iconShared().endEmptyTexture();
}

UIIconItemBase::UIIconItemBase()
{
    setTouchable(false);
    m_iconImage = std::make_shared<scene::Image>(iconEmptyTexture());
    addChild(m_iconImage);
}

UIIconItemBase::~UIIconItemBase()
{
    // An icon dropped without destory still gives its use back.
    if (m_iconTexture)
        m_iconTexture->disposeUse();
}

std::shared_ptr<scene::Texture> UIIconItemBase::getEmptyTexture() { return iconEmptyTexture(); }

void UIIconItemBase::setIconTexture(std::shared_ptr<engine::KvTexture> t, std::string_view tName)
{
    if (!t)
        return;
    clearIconTexture(false);
    m_iconTexture = std::move(t);
    m_iconTextureName = tName;
    // Counted while held, as clearIconTexture gives one back: an uncounted icon let another icon's release put
    // the handle it still shows into the destroy buffer, and the buffer's eviction then freed its picture.
    if (m_iconTexture->ownerTextureManager())
        m_iconTexture->useTexture();
    m_textureComplete = m_iconTexture->subscribe(scene::Event::COMPLETE, [this] { onIconTextureLoaded(); });
    refreshIconImageTexture();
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
    setIconTexture(UIIconManager::getIconTexture(*urd.res()), urd.frameName().value_or(""));
}

void UIIconItemBase::clearIconTexture(bool useEmtpyTexture)
{
    if (!m_iconTexture)
        return;
    m_textureComplete.reset();
    std::shared_ptr<engine::KvTexture> dropped = std::move(m_iconTexture);
    m_iconTexture = nullptr;
    m_iconTextureName.clear();
    dropped->disposeUse();
    if (useEmtpyTexture && m_iconImage) {
        m_iconImage->setTexture(getEmptyTexture());
        m_iconImage->readjustSize();
        // A flattened icon would go on drawing the old picture.
        if (isFlattened())
            flattenIcon();
    }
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
    copy->setIconTexture(m_iconTexture, m_iconTextureName);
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
    if (m_parentIconAnchorage && m_parentIconAnchorage->uiIcon().get() == this)
        m_parentIconAnchorage->clearIcon(false);
    m_parentIconAnchorage = nullptr;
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

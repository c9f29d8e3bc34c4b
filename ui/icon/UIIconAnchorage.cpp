/*
 * Runs an icon slot and its link to the icon inside. The slot owns the icon through a shared
 * pointer while the icon points back with a raw one, so addIcon, clearIcon and leaveAnchorage keep
 * both ends in step. Overlays are built from the current skins when a state switches on and
 * disposed when it switches off. Adding, clearing and toggling end in flattenIconAnchorage, where
 * subclasses react.
 */
#include "ui/icon/UIIconAnchorage.h"

#include "base/Debugger.h"
#include "scene/display/Image.h"
#include "scene/textures/Texture.h"
#include "scene/touch/Touch.h"
#include "ui/icon/SlotSkins.h"
#include "ui/icon/UIIconItemBase.h"
#include "ui/texture/UITextureCache.h"

namespace kv::ui {

std::shared_ptr<scene::Texture> UIIconAnchorage::iconAnchorageEnableTexture()
{
    const SlotSkins* skins = SlotSkins::current();
    return skins ? skins->enabled : nullptr;
}

std::shared_ptr<scene::Texture> UIIconAnchorage::iconAnchorageDisableTexture()
{
    const SlotSkins* skins = SlotSkins::current();
    return skins ? skins->disabled : nullptr;
}

std::shared_ptr<scene::Texture> UIIconAnchorage::iconAnchorageSelecteTexture()
{
    const SlotSkins* skins = SlotSkins::current();
    return skins ? skins->selected : nullptr;
}

void UIIconAnchorage::setIconAnchorageTextures(std::shared_ptr<scene::Texture> enable,
                                               std::shared_ptr<scene::Texture> disable,
                                               std::shared_ptr<scene::Texture> selecte)
{
    SlotSkins* skins = SlotSkins::current();
    if (!skins)
        return;
    skins->enabled = std::move(enable);
    skins->disabled = std::move(disable);
    skins->selected = std::move(selecte);
}

UIIconAnchorage::UIIconAnchorage(std::int32_t rectWidth, std::int32_t rectHeight)
    : m_rect{0, 0, static_cast<double>(rectWidth), static_cast<double>(rectHeight)}
{
    // Child order is drawing order: the background lies under the icon container, and overlays
    // added later land above both.
    m_bgImage = std::make_shared<scene::Image>(UITextureCache::emptyTexture());
    addChild(m_bgImage);
    m_iconCon = std::make_shared<scene::Sprite>();
    addChild(m_iconCon);
}

UIIconAnchorage::~UIIconAnchorage() = default;

void UIIconItemBase::leaveAnchorage()
{
    // Passing false stops the slot from calling destory on an icon that is only leaving. The slot
    // may hold the last reference, so the caller must keep the icon alive across this call, as
    // destory does with its self pointer.
    if (m_parentIconAnchorage && m_parentIconAnchorage->uiIcon().get() == this)
        m_parentIconAnchorage->clearIcon(false);
    m_parentIconAnchorage = nullptr;
}

void UIIconAnchorage::addIcon(const std::shared_ptr<UIIconItemBase>& icon)
{
    // An icon already in this slot returns here, so a changed drag lock reaches it only after it
    // has been cleared and added again.
    if (!icon || icon == m_icon)
        return;
    if (icon->isDestoryed()) {
        base::Debugger::log("icon slot: a destroyed icon was not added");
        return;
    }
    // Held here: clearing this slot may drop the last other owner of the new icon.
    std::shared_ptr<UIIconItemBase> held = icon;
    // Its old slot would otherwise go on holding it and destroy it when cleared.
    if (UIIconAnchorage* previous = held->parentIconAnchorage(); previous && previous != this)
        previous->clearIcon(false);
    // Must come before m_icon is assigned, or it would destroy the new icon. When an old icon is
    // replaced, flattenIconAnchorage runs twice, the first time with the slot empty.
    clearIcon(true);
    m_icon = held;
    held->setParentIconAnchorage(this);
    held->m_dragDisabled = m_lockDrag;
    m_iconCon->addChild(held);
    flattenIconAnchorage();
}

void UIIconAnchorage::clearIcon(bool destoryIcon)
{
    if (!m_icon)
        return;
    // The slot and the back pointer are emptied before destory runs, so its leaveAnchorage finds
    // no slot and does not come back here. The local pointer keeps the icon alive until the end.
    std::shared_ptr<UIIconItemBase> icon = std::move(m_icon);
    m_icon = nullptr;
    icon->setParentIconAnchorage(nullptr);
    m_iconCon->removeChild(icon.get(), false);
    if (destoryIcon)
        icon->destory();
    flattenIconAnchorage();
}

std::shared_ptr<scene::Image> UIIconAnchorage::makeOverlay(const std::shared_ptr<scene::Texture>& texture,
                                                           const char* what)
{
    if (!texture) {
        base::Debugger::log(std::string("icon slot: no ") + what + " texture set, the overlay is left out");
        return nullptr;
    }
    return std::make_shared<scene::Image>(texture);
}

void UIIconAnchorage::dropOverlay(std::shared_ptr<scene::Image>& overlay)
{
    if (!overlay)
        return;
    std::shared_ptr<scene::Image> image = std::move(overlay);
    overlay = nullptr;
    // Disposed, not only removed: a slot toggled often would otherwise pile up pictures.
    if (image->parent())
        image->removeFromParent(true);
    else
        image->dispose();
}

void UIIconAnchorage::setIsSelected(bool value)
{
    if (value == m_selected)
        return;
    m_selected = value;
    dropOverlay(m_selectedImage);
    if (value) {
        // The skin is read at this moment. A slot selected before the skins are set counts as
        // selected but shows no overlay until it is switched off and on again.
        m_selectedImage = makeOverlay(getSelectedTexture(), "selected");
        if (m_selectedImage)
            addChild(m_selectedImage);
    }
    flattenIconAnchorage();
}

void UIIconAnchorage::setIsDisabled(bool value)
{
    if (value == m_disabled)
        return;
    m_disabled = value;
    dropOverlay(m_disabledImage);
    if (value) {
        m_disabledImage = makeOverlay(getDisabledTexture(), "disabled");
        if (m_disabledImage) {
            // An image 80 wide sits at x = 10 and one 120 wide at x = -10, overhanging evenly. The
            // square starts at the slot's origin and does not follow m_rect.
            m_disabledImage->setX((OVERLAY_SQUARE - m_disabledImage->width()) / 2);
            m_disabledImage->setY((OVERLAY_SQUARE - m_disabledImage->height()) / 2);
            addChild(m_disabledImage);
        }
    }
    flattenIconAnchorage();
}

bool UIIconAnchorage::isTouching(const scene::Touch* touch)
{
    if (!touch || m_disabled)
        return false;
    // The touch is converted to the slot's own coordinates because m_rect starts at 0, 0. In a
    // slot 100 wide, x = 0 hits and x = 100 misses.
    touch->getLocation(this, &m_touchingPoint);
    return m_rect.containsPoint(m_touchingPoint);
}

void UIIconAnchorage::destory()
{
    // Goes first because it works through m_iconCon and may call flattenIconAnchorage, which can
    // then still find the background and overlays.
    clearIcon(true);
    dropOverlay(m_bgImage);
    dropOverlay(m_selectedImage);
    dropOverlay(m_disabledImage);
    // Comes last, since the parent may hold the last reference to this slot.
    if (parent())
        removeFromParent(true);
}

} // namespace kv::ui

#pragma once

#include "scene/display/Sprite.h"
#include "scene_events/geom/Point.h"
#include "scene_events/geom/Rectangle.h"

#include <any>
#include <cstdint>
#include <memory>

namespace kv::scene {
class Image;
class Texture;
class Touch;
} // namespace kv::scene

namespace kv::ui {

class UIIconItemBase;

// One icon slot: a fixed touch rectangle with a background, a container for at most one icon, and "selected"
// and "disabled" overlays stacked in the order they were switched on. A slot owns the icon it holds: replacing
// or clearing it destroys the icon unless asked not to. Make slots with std::make_shared.
class UIIconAnchorage : public scene::Sprite {
public:
    // The overlays' skins are the run's (SlotSkins), set by the main UI bootstrap from the common atlas; null
    // until set and between runs, where a set one is dropped.
    static std::shared_ptr<scene::Texture> iconAnchorageEnableTexture();
    static std::shared_ptr<scene::Texture> iconAnchorageDisableTexture();
    static std::shared_ptr<scene::Texture> iconAnchorageSelecteTexture();
    static void setIconAnchorageTextures(std::shared_ptr<scene::Texture> enable,
                                         std::shared_ptr<scene::Texture> disable,
                                         std::shared_ptr<scene::Texture> selecte);
    // The disabled overlay is centred in a square of this side.
    static constexpr double OVERLAY_SQUARE = 100;

    UIIconAnchorage(std::int32_t rectWidth, std::int32_t rectHeight);
    ~UIIconAnchorage() override;

    // Takes the icon in, destroying the one held before; an icon that sits in another slot leaves it first.
    virtual void addIcon(const std::shared_ptr<UIIconItemBase>& icon);
    virtual void clearIcon(bool destoryIcon = true);
    const std::shared_ptr<UIIconItemBase>& uiIcon() const { return m_icon; }

    // Read only when an icon is added: the icon keeps the value until it is added again.
    bool lockDrag() const { return m_lockDrag; }
    void setLockDrag(bool value) { m_lockDrag = value; }
    bool isSelected() const { return m_selected; }
    void setIsSelected(bool value);
    // A disabled slot takes no touches.
    bool isDisabled() const { return m_disabled; }
    void setIsDisabled(bool value);
    // Left and top edges inside, right and bottom edges outside.
    bool isTouching(const scene::Touch* touch);
    const scene::Rectangle& rect() const { return m_rect; }

    std::any& userData() { return m_userData; }
    void setUserData(std::any value) { m_userData = std::move(value); }

    virtual std::shared_ptr<scene::Texture> getEnabledTexture() { return iconAnchorageEnableTexture(); }
    virtual std::shared_ptr<scene::Texture> getDisabledTexture() { return iconAnchorageDisableTexture(); }
    virtual std::shared_ptr<scene::Texture> getSelectedTexture() { return iconAnchorageSelecteTexture(); }
    // Called after every change of the slot's content; subclasses flatten or refresh here.
    virtual void flattenIconAnchorage() { }
    virtual void destory();

    scene::Image* bgImage() const { return m_bgImage.get(); }
    scene::Sprite* iconCon() const { return m_iconCon.get(); }
    scene::Image* selectedImage() const { return m_selectedImage.get(); }
    scene::Image* disabledImage() const { return m_disabledImage.get(); }

private:
    // A new overlay of that skin, or null (logged) when the skin was never set.
    std::shared_ptr<scene::Image> makeOverlay(const std::shared_ptr<scene::Texture>& texture, const char* what);
    static void dropOverlay(std::shared_ptr<scene::Image>& overlay);

    scene::Rectangle m_rect;
    std::shared_ptr<scene::Image> m_bgImage;
    std::shared_ptr<scene::Sprite> m_iconCon;
    std::shared_ptr<UIIconItemBase> m_icon;
    bool m_selected = false;
    std::shared_ptr<scene::Image> m_selectedImage;
    bool m_disabled = false;
    std::shared_ptr<scene::Image> m_disabledImage;
    bool m_lockDrag = false;
    std::any m_userData;
    scene::Point m_touchingPoint;
};

} // namespace kv::ui

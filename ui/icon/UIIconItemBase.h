#pragma once

#include "scene/display/Sprite.h"
#include "scene_events/Subscription.h"
#include "scene_events/geom/Point.h"
#include "ui/drag/IKvDragItem.h"

#include <memory>
#include <string>
#include <string_view>

namespace kv::engine {
class KvTexture;
}
namespace kv::scene {
class Image;
class Texture;
} // namespace kv::scene

namespace kv::ui {

class UIIconAnchorage;

// One icon: a sprite with one picture from an icon texture handle (UIIconManager), shown once the handle has
// loaded; until then the empty texture (or the previous picture) shows. It is a drag item, found through its
// slot; the icon itself takes no touches. Make icons with std::make_shared.
//
// An icon holds its handle, and counts a use of it, only while it is on the stage: a window built and fed while
// closed keeps no sheet on the GPU. Off the stage it keeps the picture's name and frame and gives the handle
// back; on the stage again it asks the icon cache for it, which makes a sheet whose file is at hand at once.
class UIIconItemBase : public scene::Sprite, public IKvDragItem {
public:
    // The side of the square an icon answers touches in, in its picture's coordinates.
    static constexpr double ICON_TOUCH_SIZE = 100;

    UIIconItemBase();
    ~UIIconItemBase() override;

    // Nothing for a null handle. The previous handle is let go; the icon counts one use of the new one while it
    // holds it on the stage, and the picture follows it when loaded. A handle of the icon cache given off the
    // stage is not kept: its name is, and the cache's handle of it is taken on the stage.
    void setIconTexture(std::shared_ptr<engine::KvTexture> t, std::string_view tName = {});
    // A frame reference: resource, "#", frame name. Nothing for an empty reference.
    void setIconTextureByFrameUrd(std::string_view frameUrd);
    void clearIconTexture(bool useEmtpyTexture = true);
    void refreshIconImageTexture();
    void flattenIcon() { flatten(); }
    // Holds the handle off the stage as well (the default is not to): an icon made to be shown at a moment that
    // must not load or compile anything (a box a battle throws) has its picture ready. Off again, an icon off the
    // stage gives its handle back.
    void keepIconTexture(bool keep);
    virtual std::shared_ptr<scene::Texture> getEmptyTexture();
    // A new icon of the same class showing the same picture.
    virtual std::shared_ptr<UIIconItemBase> clone();

    bool dragDisabled() const override { return m_dragDisabled; }
    bool isTouchingDragItem(const scene::Touch& touch) override;
    std::shared_ptr<scene::DisplayObject> getDragDisplay() override;

    // The text a slot shows as the icon's name; set by the kinds of icon.
    const std::string& anchorLabel() const { return m_anchorLabel; }
    void setAnchorLabel(std::string value) { m_anchorLabel = std::move(value); }
    UIIconAnchorage* parentIconAnchorage() const { return m_parentIconAnchorage; }
    void setParentIconAnchorage(UIIconAnchorage* value) { m_parentIconAnchorage = value; }
    scene::Image* iconImage() const { return m_iconImage.get(); }
    // The handle held (on the stage), or null.
    const std::shared_ptr<engine::KvTexture>& iconTexture() const { return m_iconTexture; }
    // The picture's resource, held or not; empty for none.
    const std::string& iconTextureRes() const { return m_iconRes; }
    const std::string& iconTextureName() const { return m_iconTextureName; }
    bool isDestoryed() const { return m_isDestoryed; }
    // Once only: lets the texture go, disposes the picture and leaves the slot and the parent.
    virtual void destory();
    void dispose() override;

    // The run's empty picture (2 × 2 points), made on first need on the current render host.
    static std::shared_ptr<scene::Texture> iconEmptyTexture();

private:
    // Lets go of the slot it sits in, which clears itself of the icon when it still holds it. Defined with the
    // slots (UIIconAnchorage.cpp), which sit above the icons.
    void leaveAnchorage();
    void onIconTextureLoaded();
    void onAddedToStage();
    void onRemovedFromStage();
    // Shows `res` (and frame): from the icon cache when `other` is null, else that handle of another manager.
    void changeIcon(std::string_view res, std::string_view tName, std::shared_ptr<engine::KvTexture> other);
    // Takes the handle (the icon cache's, or `t`) with a use counted on the stage, and follows its loading.
    void holdIconTexture(std::shared_ptr<engine::KvTexture> t);
    // Lets the held handle go, giving its use back.
    void releaseIconTexture();
    void showEmptyTexture();

    std::shared_ptr<engine::KvTexture> m_iconTexture;
    std::string m_iconRes; // empty: no picture
    std::string m_iconTextureName; // empty: no frame name
    // The picture is the icon cache's handle of m_iconRes, asked for again whenever the icon comes on the stage.
    bool m_fromIconCache = false;
    bool m_useCounted = false;
    bool m_keepOffStage = false;
    // The handle whose picture the image shows, so coming back to the stage to the same one changes nothing.
    std::weak_ptr<engine::KvTexture> m_shownTexture;
    scene::Subscription m_addedToStage;
    scene::Subscription m_removedFromStage;
    std::string m_anchorLabel;
    std::shared_ptr<scene::Image> m_iconImage;
    UIIconAnchorage* m_parentIconAnchorage = nullptr; // cleared by the slot when it lets the icon go
    bool m_dragDisabled = false;
    bool m_isDestoryed = false;
    scene::Point m_touchingPoint;
    scene::Subscription m_textureComplete;

    friend class UIIconAnchorage; // copies its drag lock into m_dragDisabled
};

} // namespace kv::ui

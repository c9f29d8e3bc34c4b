/*
 * Wraps two textures in images whose pivot is their middle, then keeps the current one, and the
 * badge with it, at the middle of the button. The button's size comes from the normal texture
 * alone, so a pressed image of another size grows or shrinks around the same centre.
 */
#include "ui/controls/KvImageButton.h"

#include "scene/display/Image.h"

namespace kv::ui {

namespace {

std::shared_ptr<scene::Image> centredImage(const std::shared_ptr<scene::Texture>& texture)
{
    // Made before the texture is read, so a null texture raises the constructor's ArgumentError
    // here.
    auto image = std::make_shared<scene::Image>(texture);
    // A texture without a frame is centred by its own size.
    const scene::Rectangle* frame = texture->frame();
    // An 80 by 40 frame gets the pivot 40, 20, which makes the image's x and y its centre.
    image->setPivotX((frame ? frame->width : texture->width()) / 2);
    image->setPivotY((frame ? frame->height : texture->height()) / 2);
    return image;
}

} // namespace

KvImageButton::KvImageButton(std::shared_ptr<scene::Texture> defT, std::shared_ptr<scene::Texture> downT)
{
    setDefaultSkin(centredImage(defT));
    setDownSkin(centredImage(downT));
    // Fixed to the normal image: measuring the pressed one would move the centre while pressed.
    setSize(defT->width(), defT->height());
}

void KvImageButton::scaleSkin()
{
    scene::DisplayObject* skin = currentSkin();
    if (skin) {
        skin->setX(actualWidth() * 0.5);
        skin->setY(actualHeight() * 0.5);
    }
    if (m_promptDisplay && skin) {
        m_promptDisplay->setX(skin->x());
        m_promptDisplay->setY(skin->y());
    }
}

void KvImageButton::setPromptDisplay(DisplayObjectPtr prompt)
{
    // Null is ignored and leaves the present badge; clearPromptDisplay() is the way to remove it.
    if (!prompt)
        return;
    clearPromptDisplay();
    m_promptDisplay = std::move(prompt);
    // With no skin yet, the badge gets its place from the next scaleSkin().
    if (scene::DisplayObject* skin = currentSkin()) {
        m_promptDisplay->setX(skin->x());
        m_promptDisplay->setY(skin->y());
    }
    addChild(m_promptDisplay);
}

void KvImageButton::clearPromptDisplay()
{
    if (!m_promptDisplay)
        return;
    m_promptDisplay->removeFromParent(true);
    m_promptDisplay = nullptr;
}

void KvImageButton::dispose()
{
    clearPromptDisplay();
    KvButton::dispose();
}

} // namespace kv::ui

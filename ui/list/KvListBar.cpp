/*
 * Draws a row's three states with stacked images that share one centre, and switches between them
 * by visibility alone. Selection swaps the normal and selected images, while a press lays the down
 * image over whichever is showing. Both writers pass the value to the base class first.
 */
#include "ui/list/KvListBar.h"

#include "scene/display/Image.h"
#include "scene/textures/Texture.h"
#include "ui/texture/UITextureCache.h"

namespace kv::ui {

namespace {

std::shared_ptr<scene::Image> centredImage(std::shared_ptr<scene::Texture> texture)
{
    const bool blank = !texture;
    if (blank)
        texture = UITextureCache::emptyTexture();
    auto image = std::make_shared<scene::Image>(std::move(texture));
    // The transparent pixel still sizes the row and takes touches, but drawing it would only break the batch
    // of the row's art (every multi-row bar has three).
    if (blank)
        image->setAlpha(0);
    // With the pivot in the middle, the position set later places the image's centre instead of
    // its corner.
    image->setPivotX(image->width() / 2);
    image->setPivotY(image->height() / 2);
    return image;
}

} // namespace

KvListBar::KvListBar(std::shared_ptr<scene::Texture> normalTexture, std::shared_ptr<scene::Texture> selectedTexture,
                     std::shared_ptr<scene::Texture> downTexture)
    : m_normalImage(centredImage(std::move(normalTexture)))
    , m_selectedImage(centredImage(std::move(selectedTexture)))
    , m_downImage(centredImage(std::move(downTexture)))
{
    // For example, a 200 x 60 selected image puts every centre at (100, 30), so a 180 x 50 normal
    // image starts at (10, 5).
    const double centreX = m_selectedImage->width() / 2;
    const double centreY = m_selectedImage->height() / 2;
    for (const auto& image : {m_selectedImage, m_normalImage, m_downImage}) {
        image->setX(centreX);
        image->setY(centreY);
    }
    m_selectedImage->setVisible(false);
    m_downImage->setVisible(false);
    addChild(m_normalImage);
    addChild(m_selectedImage);
    addChild(m_downImage);
}

void KvListBar::setIsSelected(bool value)
{
    KvListBarBase::setIsSelected(value);
    // The images are null after destroy(), so a late state change still reaches the base but draws
    // nothing.
    if (m_selectedImage)
        m_selectedImage->setVisible(value);
    if (m_normalImage)
        m_normalImage->setVisible(!value);
}

void KvListBar::setIsTouchDown(bool value)
{
    KvListBarBase::setIsTouchDown(value);
    if (m_downImage)
        m_downImage->setVisible(value);
}

void KvListBar::destroy()
{
    KvListBarBase::destroy();
    m_normalImage.reset();
    m_selectedImage.reset();
    m_downImage.reset();
}

} // namespace kv::ui

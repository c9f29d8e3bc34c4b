/*
 * Builds textures, images and buttons from UI atlases, places and shows groups of display objects,
 * and puts animatables on the UI juggler. Pictures get their texture through frame(), which puts
 * the empty texture in place of a missing one. UiJugglerHold pairs start and stop for an owner: it
 * gives the juggler a WeakTicker that forwards each advance to the target for as long as the
 * target lives.
 */
#include "ui/kit/WindowKit.h"

#include <string>

#include "engine/basic/KvEng.h"
#include "engine/core/JugglerManager.h"
#include "scene/animation/Juggler.h"
#include "scene/display/Image.h"
#include "scene/textures/Texture.h"
#include "ui/KvUIManager.h"
#include "ui/controls/KvImageButton.h"
#include "ui/layout/LayoutChild.h"
#include "ui/layout/Placeholders.h"
#include "ui/texture/UITextureCache.h"

namespace kv::ui {

std::shared_ptr<scene::Texture> WindowKit::frame(std::string_view atlas, std::string_view frame, double textureScale)
{
    auto texture = UITextureCache::getSubUITextureByRes(atlas, frame, false, textureScale);
    return texture ? texture : UITextureCache::emptyTexture();
}

std::shared_ptr<scene::Image> WindowKit::image(std::string_view atlas, std::string_view frameName, double textureScale)
{
    return std::make_shared<scene::Image>(frame(atlas, frameName, textureScale));
}

std::shared_ptr<scene::Image> WindowKit::childImage(std::string_view atlas, const LayoutChild& child, Size size,
                                                    double textureScale)
{
    auto picture = image(atlas, KvUIImageBase::of(child).imageName.value_or(""), textureScale);
    if (size == Size::Child) {
        picture->setWidth(child.width);
        picture->setHeight(child.height);
    }
    return picture;
}

std::shared_ptr<KvImageButton> WindowKit::childImageButton(std::string_view atlas, const LayoutChild& child,
                                                           double textureScale)
{
    const std::string up = KvUIImageButtonBase::of(child).imageType.value_or("");
    auto upTexture = frame(atlas, up, textureScale);
    // Asked of the cache directly and not through frame(), whose empty texture would hide that the
    // pressed frame is missing and leave the button blank while pressed.
    auto down = UITextureCache::getSubUITextureByRes(atlas, up + "_down", false, textureScale);
    return std::make_shared<KvImageButton>(upTexture, down ? down : upTexture);
}

void WindowKit::placeAtVisibleBottomLeft(scene::DisplayObject& panel,
                                         std::initializer_list<scene::DisplayObject*> leftControls)
{
    const scene::Rectangle& view = KvUIManager::uiView();
    panel.setX(-view.x);
    // Moves the design stage's bottom edge to the bottom of the view: with view.y 0, a view height
    // of 800 and a scene height of 600, y is 200.
    panel.setY(view.y + view.height - static_cast<double>(engine::KvEng::instance().sceneHeight()));
    // In the panel's coordinates, which start view.x left of what is visible.
    for (scene::DisplayObject* control : leftControls)
        if (control)
            control->setX(2 * view.x + 15);
}

void WindowKit::setVisible(std::initializer_list<scene::DisplayObject*> objects, bool visible)
{
    for (scene::DisplayObject* object : objects)
        if (object)
            object->setVisible(visible);
}

void WindowKit::centreOver(const scene::DisplayObject* anchor, std::initializer_list<scene::DisplayObject*> marks)
{
    if (!anchor)
        return;
    // The marks' own widths are not taken into account, so a mark must have its origin at its
    // middle to look centred. An anchor at x 100 with width 60 puts them at 130.
    const double x = anchor->x() + anchor->width() * 0.5;
    for (scene::DisplayObject* mark : marks)
        if (mark)
            mark->setX(x);
}

void WindowKit::startOnUiJuggler(const std::shared_ptr<scene::IAnimatable>& animatable)
{
    if (scene::Juggler* juggler = engine::JugglerManager::uiJuggler(); juggler && animatable)
        juggler->add(animatable);
}

// Looks up the juggler of this moment, which need not be the one the animatable was added to;
// UiJugglerHold remembers its juggler for that reason.
void WindowKit::stopOnUiJuggler(const std::shared_ptr<scene::IAnimatable>& animatable)
{
    if (scene::Juggler* juggler = engine::JugglerManager::uiJuggler(); juggler && animatable)
        juggler->remove(animatable.get());
}

namespace {

// Stands between the juggler and the target, so that being on the juggler does not keep the target
// alive.
class WeakTicker : public scene::IAnimatable {
public:
    explicit WeakTicker(std::weak_ptr<scene::IAnimatable> target)
        : m_target(std::move(target))
    {
    }
    void advanceTime(double time) override
    {
        // The locked pointer keeps the target alive until its advanceTime returns, even if that
        // call drops the last other owner.
        if (auto target = m_target.lock())
            target->advanceTime(time);
    }

private:
    std::weak_ptr<scene::IAnimatable> m_target;
};

} // namespace

void UiJugglerHold::start(std::weak_ptr<scene::IAnimatable> target)
{
    // A second start replaces the first; without this the old ticker would stay on the juggler and
    // go on advancing its target.
    stop();
    m_juggler = engine::JugglerManager::uiJuggler();
    // m_ticker stays empty here, so running() is false, and a juggler that appears later is not
    // picked up until start is called again.
    if (!m_juggler)
        return;
    m_ticker = std::make_shared<WeakTicker>(std::move(target));
    m_juggler->add(m_ticker);
}

void UiJugglerHold::stop()
{
    if (!m_ticker)
        return;
    // The juggler of the start: a later run's juggler never held this ticker.
    if (m_juggler && m_juggler == engine::JugglerManager::uiJuggler())
        m_juggler->remove(m_ticker.get());
    m_ticker.reset();
    m_juggler = nullptr;
}

} // namespace kv::ui

/*
 * Slides a display object to a point with a tween that the caller keeps between calls, so one
 * tween object serves slide after slide.
 */
#include "ui/kit/SlideTween.h"

#include "engine/core/JugglerManager.h"
#include "scene/animation/Juggler.h"
#include "scene/animation/Transitions.h"
#include "scene/animation/Tween.h"
#include "scene/display/DisplayObject.h"

namespace kv::ui {

void slideTo(std::shared_ptr<scene::Tween>& tween, const std::shared_ptr<scene::DisplayObject>& target, double time,
             double x, double y)
{
    if (!target)
        return;
    scene::Juggler* juggler = engine::JugglerManager::uiJuggler();
    if (!juggler) {
        target->setX(x);
        target->setY(y);
        return;
    }
    // A tween from an earlier slide leaves the juggler before its reset and is added again only
    // once its new goal is set.
    if (tween) {
        juggler->remove(tween.get());
        tween->reset(target, time, scene::Transitions::EASE_OUT);
    } else {
        tween = std::make_shared<scene::Tween>(target, time, scene::Transitions::EASE_OUT);
    }
    tween->moveTo(x, y);
    juggler->add(tween);
}

} // namespace kv::ui

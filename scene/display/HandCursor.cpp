#include "scene/core/CurrentScene.h"
#include "scene/display/DisplayObject.h"
#include "scene/touch/TouchEvent.h"

// The hand cursor of a display object: apart from DisplayObject.cpp because it reads touch events, which are
// built on display objects.
namespace kv::scene {

void DisplayObject::setUseHandCursor(bool value)
{
    if (value == m_useHandCursor)
        return;
    m_useHandCursor = value;
    if (value)
        addEventListener(TouchEvent::TOUCH, this, &DisplayObject::onTouch);
    else
        removeEventListener(TouchEvent::TOUCH, this, &DisplayObject::onTouch);
}

void DisplayObject::onTouch(Event& event)
{
    if (auto* touch = dynamic_cast<TouchEvent*>(&event))
        CurrentScene::setMouseCursor(touch->interactsWith(this) ? platform::MouseCursor::Hand
                                                                : platform::MouseCursor::Auto);
}

} // namespace kv::scene

/*
 * Every call asks for the render host at work again and stores nothing, so making another host
 * current changes the answers from the next call on.
 */
#include "scene/core/CurrentScene.h"

#include "scene/core/RenderHost.h"

namespace kv::scene {

double CurrentScene::contentScaleFactor()
{
    const RenderHost* host = RenderHost::current();
    return host ? host->sceneContentScaleFactor() : 1.0;
}

DisplayObject* CurrentScene::root()
{
    const RenderHost* host = RenderHost::current();
    return host ? host->sceneRoot() : nullptr;
}

void CurrentScene::setMouseCursor(platform::MouseCursor cursor)
{
    if (RenderHost* host = RenderHost::current())
        host->setSceneMouseCursor(cursor);
}

} // namespace kv::scene

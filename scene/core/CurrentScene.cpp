#include "scene/core/CurrentScene.h"

namespace kv::scene {
namespace {
CurrentScene::Hooks sHooks;
} // namespace

void CurrentScene::install(const Hooks& hooks) { sHooks = hooks; }

double CurrentScene::contentScaleFactor() { return sHooks.contentScaleFactor ? sHooks.contentScaleFactor() : 1.0; }

DisplayObject* CurrentScene::root() { return sHooks.root ? sHooks.root() : nullptr; }

void CurrentScene::setMouseCursor(platform::MouseCursor cursor)
{
    if (sHooks.setMouseCursor)
        sHooks.setMouseCursor(cursor);
}

} // namespace kv::scene

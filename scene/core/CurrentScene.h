#pragma once

#include "platform/stage/NativeInput.h"

namespace kv::scene {

class DisplayObject;

// The scene graph instance at work, as the display objects below it need it: its content scale factor, its
// root and its pointer. SceneGraph installs the answers when an instance is made; until then they are what
// no instance gives (1.0, no root, the pointer left alone), so this layer never reaches up to it.
class CurrentScene {
public:
    struct Hooks {
        double (*contentScaleFactor)() = nullptr;
        DisplayObject* (*root)() = nullptr;
        void (*setMouseCursor)(platform::MouseCursor cursor) = nullptr;
    };
    static void install(const Hooks& hooks);

    static double contentScaleFactor();
    static DisplayObject* root();
    static void setMouseCursor(platform::MouseCursor cursor);
};

} // namespace kv::scene

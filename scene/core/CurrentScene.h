#pragma once

#include "platform/stage/NativeInput.h"

namespace kv::scene {

class DisplayObject;

// The scene graph instance at work, as the display objects below it need it: its content scale factor, its
// root and its pointer. Asked of the render host at work, which a scene graph is; without one the answers are
// what no instance gives (1.0, no root, the pointer left alone), so this layer never reaches up to it.
class CurrentScene {
public:
    static double contentScaleFactor();
    static DisplayObject* root();
    static void setMouseCursor(platform::MouseCursor cursor);
};

} // namespace kv::scene

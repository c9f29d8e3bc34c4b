#pragma once

namespace kv::scene {

// What the maker of a root instance decides for it before it exists, fixed for its life.
struct SceneSettings {
    // Frames that would draw again what is on screen are left out (context() is an UnchangedFrameSkipper then),
    // so an idle screen costs the device nothing.
    bool skipUnchangedFrames = false;
    // Textures made on it keep what they need to rebuild themselves after a context loss.
    bool handleLostContext = false;
    // Nothing shows the native layer as frames are presented (a headless run composites it only into the
    // screenshots it reads back): a frame whose own drawing is unchanged is left out even while the layer changes.
    bool nativeLayerOnlyInReadBacks = false;
};

} // namespace kv::scene

#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/text/TextEngine.h"

namespace kv::base {
class Debugger;
}

namespace kv::platform {
class NativeOverlay;
struct NativeImage;
} // namespace kv::platform

namespace kv::scene {

// Draws the debug log's overlay (the model is base::Debugger) on the native layer above the GPU stage: the
// frame counter and the memory read-out at the top left in bold red 12-px Verdana, and, when the overlay shows
// its watcher, the kept log lines as rich text in red 20-px type in a 750 × 300 box at y 40. Log text is
// shown, never interpreted beyond the engine's HTML subset, so a line cannot load anything.
//
// Everything is drawn by the system-font engine into one overlay image, again only when a text changed. The
// panel takes no input: the overlay layer has none. Lifetime: the model and the overlay outlive the panel.
class DebugPanel {
public:
    static constexpr double kPanelWidth = 750;
    static constexpr double kPanelHeight = 300;
    static constexpr double kPanelY = 40;

    DebugPanel(base::Debugger& model, platform::NativeOverlay& overlay);
    ~DebugPanel();
    DebugPanel(const DebugPanel&) = delete;
    DebugPanel& operator=(const DebugPanel&) = delete;

    // Stage membership: the counters tick and the image shows only while on the stage.
    void onAddedToStage(std::int64_t clockMs);
    void onRemovedFromStage();
    // One frame of the stage.
    void onFrame(std::int64_t clockMs, std::uint64_t bytesInUse);

    const platform::NativeImage& image() const { return *m_image; }
    // The frame counter's text: the frames of the last whole second.
    const std::string& fpsText() const { return m_fpsText; }
    std::int32_t redraws() const { return m_redraws; }

private:
    void drawIfChanged();

    base::Debugger& m_model;
    std::shared_ptr<platform::NativeImage> m_image;
    // Its own engine, so that drawing the panel never disturbs the one text fields share.
    platform::TextEngine m_engine;
    std::string m_fpsText = "fps: 0";
    std::string m_drawnFps;
    std::string m_drawnMem;
    std::string m_drawnPanel;
    bool m_drawn = false;
    std::int32_t m_redraws = 0;
};

} // namespace kv::scene

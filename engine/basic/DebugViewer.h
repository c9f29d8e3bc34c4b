#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/image/BitmapData.h"
#include "platform/overlay/NativeOverlay.h"
#include "platform/stage/Signal.h"

namespace kv::platform {
class NativeStage;
}

namespace kv::engine {

// A 100 × 100 performance overlay on the native layer above the GPU stage, for development builds: it scrolls
// a frame-time graph one pixel per frame (a red bar, 60 px at maxHeightTimeMS of lateness, for each late
// frame; a blue dot for each frame's rate, y 39 at the full rate) and prints the five-frame rate and time,
// the memory in use and the scene graph's draw calls. It works only while it is on the stage.
//
// The clock and the memory probe are injectable; by default the stage's loop time and the process's resident
// memory. The stage must outlive the viewer.
class DebugViewer {
public:
    using Clock = std::function<std::int64_t()>;
    using MemoryProbe = std::function<std::uint64_t()>;

    explicit DebugViewer(platform::NativeStage& stage, std::int32_t frameRate = 24, std::int32_t maxHeightTimeMS = 500,
                         Clock timer = {}, MemoryProbe totalMemory = {});
    ~DebugViewer();
    DebugViewer(const DebugViewer&) = delete;
    DebugViewer& operator=(const DebugViewer&) = delete;

    void addToStage();
    void removeFromStage();
    bool onStage() const { return m_onStage; }

    const platform::BitmapData& bitmapData() const { return m_bitmapData; }
    const platform::NativeTextField& textField() const { return *m_txt; }
    // The overlay image, refreshed from the bitmap once per frame.
    const platform::NativeImage& image() const { return *m_image; }

private:
    void onEnterFrame();
    void unlock();

    platform::NativeStage& m_stage;
    Clock m_timer;
    MemoryProbe m_totalMemory;
    std::int64_t m_lastTime = 0;
    std::int32_t m_frameRate;
    std::int32_t m_maxHeightTime;
    std::int32_t m_5TFr = 0;
    std::int32_t m_5Time = 0;
    std::int64_t m_5Tlast = 0;
    std::int32_t m_5FPS = 0;
    platform::BitmapData m_bitmapData{100, 100, true, 0};
    platform::BitmapData m_scrollScratch{100, 100, true, 0};
    std::shared_ptr<platform::NativeTextField> m_txt = std::make_shared<platform::NativeTextField>();
    std::shared_ptr<platform::NativeImage> m_image = std::make_shared<platform::NativeImage>();
    platform::NativeOverlay m_overlay;
    platform::Signal<>::Id m_frameSlot = 0;
    bool m_onStage = false;
};

} // namespace kv::engine

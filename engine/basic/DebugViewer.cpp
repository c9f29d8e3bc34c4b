/*
 * Draws a scrolling 100 x 100 graph of frame times with a line of figures above it, as an overlay
 * on the stage. Each enter-frame signal shifts the bitmap left by one column, draws the newest at
 * x 99, refreshes the text and copies the bitmap into the overlay's image. The signal is connected
 * for the object's whole life, but frames are ignored while the overlay is off the stage.
 */
#include "engine/basic/DebugViewer.h"

#include <algorithm>
#include <string>

#include "base/Numbers.h"
#include "engine/basic/KvEng.h"
#include "platform/Process.h"
#include "platform/stage/NativeStage.h"
#include "scene/core/SceneGraph.h"

namespace kv::engine {

namespace {
// The right-most column and the text area.
constexpr std::int32_t kClearFillX = 99;
constexpr std::int32_t kTextHeight = 40;
} // namespace

// An empty timer or memory probe is replaced by the stage loop's clock or the process's memory
// use. The stage is held by reference and must outlive the viewer.
DebugViewer::DebugViewer(platform::NativeStage& stage, std::int32_t frameRate, std::int32_t maxHeightTimeMS,
                         Clock timer, MemoryProbe totalMemory)
    : m_stage(stage)
    , m_timer(timer ? std::move(timer) : Clock([&stage] { return stage.loop().now(); }))
    , m_totalMemory(totalMemory ? std::move(totalMemory) : MemoryProbe(platform::memoryInUse))
    , m_frameRate(frameRate)
    , m_maxHeightTime(maxHeightTimeMS)
{
    m_txt->size = 10;
    m_txt->color = 0xFFFFFF;
    m_txt->width = 100;
    m_txt->height = kTextHeight;
    m_txt->wordWrap = false;
    m_image->pixels = platform::PixelBuffer{100, 100, std::vector<std::uint8_t>(100 * 100 * 4, 0)};
    m_overlay.addImage(m_image);
    m_overlay.addTextField(m_txt);
    m_frameSlot = m_stage.onEnterFrame.connect([this] { onEnterFrame(); });
}

DebugViewer::~DebugViewer()
{
    // The slot captures `this`, so it must be gone before the members are.
    m_stage.onEnterFrame.disconnect(m_frameSlot);
    removeFromStage();
}

void DebugViewer::addToStage()
{
    if (m_onStage)
        return;
    m_stage.addOverlay(&m_overlay);
    m_onStage = true;
}

void DebugViewer::removeFromStage()
{
    if (!m_onStage)
        return;
    m_stage.removeOverlay(&m_overlay);
    m_onStage = false;
}

void DebugViewer::onEnterFrame()
{
    if (!m_onStage)
        return;
    const std::int64_t t = m_timer();
    const double elapsed = static_cast<double>(t - m_lastTime);
    const double frameRate = m_frameRate;
    const double frameTime = 1000.0 / frameRate;

    // Goes through a scratch bitmap because source and target overlap.
    m_scrollScratch.copyPixels(m_bitmapData, 1, 0, 99, 100, 0, 0);
    m_bitmapData.copyPixels(m_scrollScratch, 0, 0, 99, 100, 0, 0);
    m_bitmapData.fillRect(kClearFillX, 0, 1, 100, 0);

    // The text area is cleared before this frame's column is drawn, so that the column keeps its full height
    // (a 60-px bar reaches y 39, and so does the full-rate dot).
    m_bitmapData.fillRect(0, 0, 100, kTextHeight, 0);
    // The time over budget, scaled so that m_maxHeightTime makes 60 px. At 50 frames a second, 70
    // ms is 50 over; with a maximum of 100 the bar is 30 px. A frame within budget draws none.
    const std::int32_t h = base::toInt32((elapsed - frameTime) / m_maxHeightTime * 60);
    if (h > 0)
        m_bitmapData.fillRect(99, 99 - h, 1, h, 0xFFFF0000);
    // Two frames at the same time divide by zero, which gives infinity in doubles; min() turns it
    // into the full rate.
    const std::int32_t fps = base::toInt32(std::min(frameTime / elapsed * frameRate, frameRate));
    m_bitmapData.setPixel32(99, base::toInt32(99 - fps / frameRate * 60), 0xFF0000FF);

    // The printed figures are averages over five frames, so that they stay readable.
    if (++m_5TFr > 4) {
        m_5Time = base::toInt32(static_cast<double>(t - m_5Tlast) / 5);
        m_5FPS = base::toInt32(std::min(frameTime / m_5Time * frameRate, frameRate));
        m_5TFr = 0;
        m_5Tlast = t;
    }
    scene::SceneGraph* graph = KvEng::instance().sceneGraph();
    m_txt->text = "FPS:" + std::to_string(m_5FPS) + " F5T:" + std::to_string(m_5Time) +
                  "\nMEM:" + std::to_string(m_totalMemory() / 1024 / 1024) +
                  "m Draw:" + std::to_string(graph ? graph->drawCount() : 0);
    // Comes after all drawing on the bitmap, or the image would miss this frame's column.
    unlock();
    m_lastTime = t;
}

void DebugViewer::unlock()
{
    // The overlay shows the bitmap as it stands once per frame.
    m_bitmapData.copyRgba(100, 100, m_image->pixels.rgba);
}

} // namespace kv::engine

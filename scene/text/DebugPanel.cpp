/*
 * Feeds stage events to the debug model and paints the model's texts into one shared overlay
 * image. Each frame passes through the model first, then through a comparison with the texts last
 * drawn, so an unchanged frame costs no rendering. Entering or leaving the stage clears the drawn
 * flag, which forces the next drawing even when the texts are the same.
 */
#include "scene/text/DebugPanel.h"

#include "base/Debugger.h"
#include "platform/image/BitmapData.h"
#include "platform/overlay/NativeOverlay.h"

namespace kv::scene {
namespace {

platform::TextFormat redFormat(double size, bool bold)
{
    platform::TextFormat format;
    format.font = "Verdana";
    format.size = size;
    format.color = 0xFF0000;
    format.bold = bold;
    return format;
}

} // namespace

DebugPanel::DebugPanel(base::Debugger& model, platform::NativeOverlay& overlay)
    : m_model(model)
    , m_image(std::make_shared<platform::NativeImage>())
{
    // The overlay cannot drop one item; an image without pixels shows nothing once the panel is gone.
    overlay.addImage(m_image);
}

DebugPanel::~DebugPanel() { m_image->pixels = {}; }

void DebugPanel::onAddedToStage(std::int64_t clockMs)
{
    m_model.onAddedToStage();
    // The count restarts at the current clock, while m_fpsText keeps its last value until a new
    // window ends.
    m_model.fps() = base::FPS(clockMs);
    m_model.mem().ms = static_cast<std::int32_t>(clockMs);
    m_drawn = false;
    drawIfChanged();
}

void DebugPanel::onRemovedFromStage()
{
    m_model.onRemovedFromStage();
    m_image->pixels = {};
    m_drawn = false;
}

void DebugPanel::onFrame(std::int64_t clockMs, std::uint64_t bytesInUse)
{
    if (!m_model.onStage())
        return;
    // Read before the model advances: if ms differs afterwards, a new window has begun and this
    // count belongs to the one before it.
    const std::int32_t windowStart = m_model.fps().ms;
    const std::int32_t counted = m_model.fps().fs;
    m_model.onFrame(clockMs, bytesInUse);
    if (m_model.fps().ms != windowStart)
        m_fpsText = "fps: " + std::to_string(counted);
    drawIfChanged();
}

void DebugPanel::drawIfChanged()
{
    const bool watcher = m_model.showWatcher();
    std::string panel = watcher ? m_model.panelText() : std::string();
    // With the watcher off the panel text is empty, so hiding a watcher that showed lines counts
    // as a change and shrinks the image.
    if (m_drawn && m_fpsText == m_drawnFps && m_model.mem().text == m_drawnMem && panel == m_drawnPanel)
        return;
    m_drawnFps = m_fpsText;
    m_drawnMem = m_model.mem().text;
    m_drawnPanel = std::move(panel);
    m_drawn = true;
    ++m_redraws;

    // 750 × 340 with the watcher (40 + 300), otherwise 200 × 40 for two 20-pixel rows.
    const std::int32_t width = watcher ? static_cast<std::int32_t>(kPanelWidth) : 200;
    const std::int32_t height = watcher ? static_cast<std::int32_t>(kPanelY + kPanelHeight) : 40;
    platform::BitmapData bitmap(width, height, true, 0);

    m_engine.setDefaultTextFormat(redFormat(12, true));
    m_engine.setSize(200, 20);
    m_engine.setText(m_drawnFps);
    m_engine.draw(bitmap, 0, 0);
    m_engine.setText(m_drawnMem);
    m_engine.draw(bitmap, 0, 20);
    if (watcher) {
        m_engine.setDefaultTextFormat(redFormat(20, false));
        m_engine.setSize(kPanelWidth, kPanelHeight);
        m_engine.setHtmlText(m_drawnPanel);
        m_engine.draw(bitmap, 0, kPanelY);
    }
    m_engine.setText("");

    // The overlay shares this image object, so its pixels are replaced in place and it is never
    // added again.
    platform::PixelBuffer& pixels = m_image->pixels;
    pixels.width = width;
    pixels.height = height;
    bitmap.copyRgba(width, height, pixels.rgba);
}

} // namespace kv::scene

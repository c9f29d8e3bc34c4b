/*
 * Builds a small panel of three text lines over a backdrop and keeps it current through its own
 * event listeners. Joining the stage starts the per-frame listener with fresh counters, and
 * leaving it stops the counting. Each frame adds to a running time and count, which update() turns
 * into text once the interval has passed.
 */
#include "scene/core/StatsDisplay.h"

#include <malloc.h>

#include <cstdio>

#include "scene/core/RenderSupport.h"
#include "scene/display/Quad.h"
#include "scene/text/BitmapFont.h"
#include "scene/text/TextField.h"
#include "scene/utils/HAlign.h"
#include "scene/utils/VAlign.h"
#include "scene_events/EnterFrameEvent.h"

namespace kv::scene {
namespace {
// One decimal below 100, none from there on: 59.94 gives "59.9" and 128.4 gives "128".
std::string fixed(double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, value < 100 ? "%.1f" : "%.0f", value);
    return buffer;
}
} // namespace

StatsDisplay::StatsDisplay()
{
    m_background = std::make_shared<Quad>(50, 25, 0x0);
    m_textField = std::make_shared<TextField>(48, 25, "", BitmapFont::MINI, BitmapFont::NATIVE_SIZE, 0xFFFFFF);
    m_textField->setX(2);
    m_textField->setHAlign(HAlign::LEFT);
    m_textField->setVAlign(VAlign::TOP);
    addChild(m_background);
    addChild(m_textField);
    setBlendMode("none");
    addEventListener(Event::ADDED_TO_STAGE, this, &StatsDisplay::onAddedToStage);
    addEventListener(Event::REMOVED_FROM_STAGE, this, &StatsDisplay::onRemovedFromStage);
}

StatsDisplay::~StatsDisplay() { removeEventListenersOf(this); }

void StatsDisplay::onAddedToStage()
{
    addEventListener(Event::ENTER_FRAME, this, &StatsDisplay::onEnterFrame);
    m_totalTime = 0;
    m_frameCount = 0;
    update();
}

void StatsDisplay::onRemovedFromStage() { removeEventListener(Event::ENTER_FRAME, this, &StatsDisplay::onEnterFrame); }

void StatsDisplay::onEnterFrame(EnterFrameEvent& event)
{
    m_totalTime += event.passedTime();
    ++m_frameCount;
    // update() divides the count by the time, so both are reset only after it: 31 frames in 0.516
    // s show as 60.1.
    if (m_totalTime > UPDATE_INTERVAL) {
        update();
        m_frameCount = 0;
        m_totalTime = 0;
    }
}

void StatsDisplay::update()
{
    // Zero time, as right after joining the stage, gives 0 instead of a division by zero.
    m_fps = m_totalTime > 0 ? m_frameCount / m_totalTime : 0;
    // The factor is about 1 / 1048576, so bytes in use become mebibytes: 52428800 bytes show as
    // 50.0.
    m_memory = static_cast<double>(mallinfo2().uordblks) * 0.000000954;
    const std::int32_t draws = m_totalTime > 0 ? m_drawCount - 2 : m_drawCount;
    m_textField->setText("FPS: " + fixed(m_fps) + "\nMEM: " + fixed(m_memory) + "\nDRW: " + std::to_string(draws));
}

const std::string& StatsDisplay::text() const { return m_textField->text(); }

void StatsDisplay::render(RenderSupport& support, double parentAlpha)
{
    support.finishQuadBatch();
    Sprite::render(support, parentAlpha);
}

} // namespace kv::scene

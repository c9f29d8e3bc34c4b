#include "scene/core/StatsDisplay.h"

#include <malloc.h>

#include <cstdio>

#include "scene/core/RenderSupport.h"
#include "scene/display/Quad.h"
#include "scene/events/EnterFrameEvent.h"

namespace kv::scene {
namespace {
std::string fixed(double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, value < 100 ? "%.1f" : "%.0f", value);
    return buffer;
}
} // namespace

StatsDisplay::StatsDisplay()
{
    mBackground = std::make_shared<Quad>(50, 25, 0x0);
    addChild(mBackground);
    setBlendMode("none");
    addEventListener(Event::ADDED_TO_STAGE, this, &StatsDisplay::onAddedToStage);
    addEventListener(Event::REMOVED_FROM_STAGE, this, &StatsDisplay::onRemovedFromStage);
}

StatsDisplay::~StatsDisplay() { removeEventListenersOf(this); }

void StatsDisplay::onAddedToStage()
{
    addEventListener(Event::ENTER_FRAME, this, &StatsDisplay::onEnterFrame);
    mTotalTime = 0;
    mFrameCount = 0;
    update();
}

void StatsDisplay::onRemovedFromStage() { removeEventListener(Event::ENTER_FRAME, this, &StatsDisplay::onEnterFrame); }

void StatsDisplay::onEnterFrame(EnterFrameEvent& event)
{
    mTotalTime += event.passedTime();
    ++mFrameCount;
    if (mTotalTime > UPDATE_INTERVAL) {
        update();
        mFrameCount = 0;
        mTotalTime = 0;
    }
}

void StatsDisplay::update()
{
    mFps = mTotalTime > 0 ? mFrameCount / mTotalTime : 0;
    mMemory = static_cast<double>(mallinfo2().uordblks) * 0.000000954;
    const std::int32_t draws = mTotalTime > 0 ? mDrawCount - 2 : mDrawCount;
    mText = "FPS: " + fixed(mFps) + "\nMEM: " + fixed(mMemory) + "\nDRW: " + std::to_string(draws);
}

void StatsDisplay::render(RenderSupport& support, double parentAlpha)
{
    support.finishQuadBatch();
    Sprite::render(support, parentAlpha);
}

} // namespace kv::scene

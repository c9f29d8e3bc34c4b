#include "scene/core/StatsDisplay.h"

#include <malloc.h>

#include <cstdio>

#include "scene/core/RenderSupport.h"
#include "scene/display/Quad.h"
#include "scene/events/EnterFrameEvent.h"
#include "scene/text/BitmapFont.h"
#include "scene/text/TextField.h"
#include "scene/utils/HAlign.h"
#include "scene/utils/VAlign.h"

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
    mTextField = std::make_shared<TextField>(48, 25, "", BitmapFont::MINI, BitmapFont::NATIVE_SIZE, 0xFFFFFF);
    mTextField->setX(2);
    mTextField->setHAlign(HAlign::LEFT);
    mTextField->setVAlign(VAlign::TOP);
    addChild(mBackground);
    addChild(mTextField);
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
    mTextField->setText("FPS: " + fixed(mFps) + "\nMEM: " + fixed(mMemory) + "\nDRW: " + std::to_string(draws));
}

const std::string& StatsDisplay::text() const { return mTextField->text(); }

void StatsDisplay::render(RenderSupport& support, double parentAlpha)
{
    support.finishQuadBatch();
    Sprite::render(support, parentAlpha);
}

} // namespace kv::scene

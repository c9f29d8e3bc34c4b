#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "scene/display/Sprite.h"

namespace kv::scene {

class Quad;
class EnterFrameEvent;
class TextField;

// The frame-rate, memory and draw-count overlay: it counts frames while on the stage and refreshes its text
// twice a second, in the built-in mini font on a black backdrop.
class StatsDisplay : public Sprite {
public:
    static constexpr double UPDATE_INTERVAL = 0.5;

    StatsDisplay();
    ~StatsDisplay() override;

    void render(RenderSupport& support, double parentAlpha) override;
    void update();

    std::int32_t drawCount() const { return mDrawCount; }
    void setDrawCount(std::int32_t value) { mDrawCount = value; }
    double fps() const { return mFps; }
    void setFps(double value) { mFps = value; }
    double memory() const { return mMemory; }
    void setMemory(double value) { mMemory = value; }
    const std::string& text() const;
    TextField* textField() const { return mTextField.get(); }

private:
    void onAddedToStage();
    void onRemovedFromStage();
    void onEnterFrame(EnterFrameEvent& event);

    std::shared_ptr<Quad> mBackground;
    std::shared_ptr<TextField> mTextField;
    std::int32_t mFrameCount = 0;
    double mTotalTime = 0;
    double mFps = 0;
    double mMemory = 0;
    std::int32_t mDrawCount = 0;
};

} // namespace kv::scene

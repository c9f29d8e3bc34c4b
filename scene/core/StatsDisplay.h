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

    std::int32_t drawCount() const { return m_drawCount; }
    void setDrawCount(std::int32_t value) { m_drawCount = value; }
    double fps() const { return m_fps; }
    void setFps(double value) { m_fps = value; }
    double memory() const { return m_memory; }
    void setMemory(double value) { m_memory = value; }
    const std::string& text() const;
    TextField* textField() const { return m_textField.get(); }

private:
    void onAddedToStage();
    void onRemovedFromStage();
    void onEnterFrame(EnterFrameEvent& event);

    std::shared_ptr<Quad> m_background;
    std::shared_ptr<TextField> m_textField;
    std::int32_t m_frameCount = 0;
    double m_totalTime = 0;
    double m_fps = 0;
    double m_memory = 0;
    std::int32_t m_drawCount = 0;
};

} // namespace kv::scene

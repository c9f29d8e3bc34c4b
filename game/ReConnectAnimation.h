#pragma once

#include <cstdint>
#include <string>

namespace kv::game {

// The busy indicator's animation: the image alternates "re2", "re1", "re2", ... and the dots grow ". ",
// ". . ", ". . . " and start again, one step at most every 500 ms however often frames come. Closing and
// re-showing the window empties the dots; the image alternation and the pace carry on.
class ReConnectAnimation {
public:
    static constexpr std::int64_t STEP_MS = 500;

    // `nowMs`: the application clock when the window was made (the first step comes 500 ms later).
    explicit ReConnectAnimation(std::int64_t nowMs)
        : m_lastStep(nowMs)
    {
    }

    // On show: the dots start again.
    void onShow() { m_text.clear(); }
    // On every frame while shown; true when a step was made.
    bool step(std::int64_t nowMs);

    // The frame name the image shows ("" before the first step).
    const std::string& frame() const { return m_frame; }
    const std::string& text() const { return m_text; }

private:
    std::int64_t m_lastStep;
    std::int32_t m_currRe = 2;
    std::string m_frame;
    std::string m_text;
};

} // namespace kv::game

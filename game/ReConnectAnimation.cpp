/*
 * Advances image name and dots together, gated by elapsed time.
 */
#include "game/ReConnectAnimation.h"

namespace kv::game {

bool ReConnectAnimation::step(std::int64_t nowMs)
{
    if (nowMs - m_lastStep < STEP_MS)
        return false;
    // Counts from now, so a late frame causes no catch-up steps.
    m_lastStep = nowMs;
    m_frame = "re" + std::to_string(m_currRe);
    if (++m_currRe > 2)
        m_currRe = 1;
    if (m_text == ". . . ")
        m_text.clear();
    m_text += ". ";
    return true;
}

} // namespace kv::game

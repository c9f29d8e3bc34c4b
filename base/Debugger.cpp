/*
 * Advances the overlay's frame counter and memory read-out from the caller's clock while it is on
 * the stage, and keeps the latest panel lines, which are accepted on or off the stage.
 */
#include "base/Debugger.h"

#include <cstdio>

#include "platform/Log.h"

namespace kv::base {

void FPS::onFrame(std::int64_t clockMs)
{
    // A frame exactly 1000 ms after the window opened still counts; the first later one opens a
    // new window and leaves fs at 0.
    if (clockMs - 1000 > ms) {
        ms = static_cast<std::int32_t>(clockMs);
        fs = 0;
    } else {
        ++fs;
    }
}

void MemLog::onFrame(std::int64_t clockMs, std::uint64_t bytesInUse)
{
    if (clockMs - 250 > ms) {
        ms = static_cast<std::int32_t>(clockMs);
        text = format(bytesInUse);
    }
}

std::string MemLog::format(std::uint64_t bytesInUse)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "mem: %.3f(mb)", static_cast<double>(bytesInUse) / 1024.0 / 1024.0);
    return buffer;
}

void Debugger::writeConsole(std::string_view line) { platform::logInfo(line); }

void Debugger::addPanelLine(std::string line)
{
    line += '\n';
    m_texts.push_back(std::move(line));
    while (m_texts.size() > kMaxLines)
        m_texts.pop_front();
}

std::string Debugger::panelText() const
{
    std::string text;
    for (std::size_t i = 0; i < m_texts.size(); ++i) {
        // Lines "a" and "b" come out as "a", line feed, space, "b", line feed.
        if (i > 0)
            text += ' ';
        text += m_texts[i];
    }
    return text;
}

void Debugger::onFrame(std::int64_t clockMs, std::uint64_t bytesInUse)
{
    if (!m_onStage)
        return;
    m_fps.onFrame(clockMs);
    m_mem.onFrame(clockMs, bytesInUse);
}

} // namespace kv::base

/*
 * Filters log lines by one process-wide level and hands those that pass to the installed sink, or
 * to standard error when there is none. LogCapture borrows both settings while it lives: it lowers
 * the level, swaps in a sink that stores lines, and its destructor puts both back. Captures that
 * overlap must therefore end in the reverse order of their creation.
 */
#include "platform/Log.h"

#include <cstdio>

namespace kv::platform {
namespace {

// The process's log: one level and one sink, whatever runs in it (the command line sets the level).
struct LogSetting {
    LogLevel level = LogLevel::Info;
    LogSink sink;
};
LogSetting g_log;

void writeToStderr(LogLevel, std::string_view line)
{
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}

} // namespace

void logLine(LogLevel level, std::string_view line)
{
    // Levels compare by number: at Warning (2) an Info line (1) is dropped and an Error line (3)
    // passes.
    if (level < g_log.level)
        return;
    if (g_log.sink)
        g_log.sink(level, line);
    else
        writeToStderr(level, line);
}

void setLogLevel(LogLevel level) { g_log.level = level; }
LogLevel logLevel() { return g_log.level; }

// The match is exact and case-sensitive, so "Info" is refused; on failure `out` keeps its old
// value.
bool parseLogLevel(std::string_view text, LogLevel& out)
{
    static constexpr std::pair<std::string_view, LogLevel> names[] = {{"debug", LogLevel::Debug},
                                                                      {"info", LogLevel::Info},
                                                                      {"warning", LogLevel::Warning},
                                                                      {"error", LogLevel::Error},
                                                                      {"off", LogLevel::Off}};
    for (const auto& [name, level] : names) {
        if (name == text) {
            out = level;
            return true;
        }
    }
    return false;
}

LogSink setLogSink(LogSink sink)
{
    LogSink previous = std::move(g_log.sink);
    g_log.sink = std::move(sink);
    return previous;
}

LogCapture::LogCapture()
    : m_previousLevel(g_log.level)
{
    // Debug is the lowest level, so lines are captured whatever level was set before.
    g_log.level = LogLevel::Debug;
    // The sink holds this object's address, so it must be taken out before the object goes.
    m_previous = setLogSink([this](LogLevel, std::string_view line) { m_lines.emplace_back(line); });
}

LogCapture::~LogCapture()
{
    setLogSink(std::move(m_previous));
    g_log.level = m_previousLevel;
}

bool LogCapture::contains(std::string_view fragment) const
{
    for (const auto& line : m_lines) {
        if (line.find(fragment) != std::string::npos)
            return true;
    }
    return false;
}

} // namespace kv::platform

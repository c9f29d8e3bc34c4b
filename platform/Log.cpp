#include "platform/Log.h"

#include <cstdio>

namespace kv::platform {
namespace {

LogLevel g_level = LogLevel::Info;
LogSink g_sink;

void writeToStderr(LogLevel, std::string_view line)
{
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}

} // namespace

void logLine(LogLevel level, std::string_view line)
{
    if (level < g_level)
        return;
    if (g_sink)
        g_sink(level, line);
    else
        writeToStderr(level, line);
}

void setLogLevel(LogLevel level) { g_level = level; }
LogLevel logLevel() { return g_level; }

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
    LogSink previous = std::move(g_sink);
    g_sink = std::move(sink);
    return previous;
}

LogCapture::LogCapture()
    : m_previousLevel(g_level)
{
    g_level = LogLevel::Debug;
    m_previous = setLogSink([this](LogLevel, std::string_view line) { m_lines.emplace_back(line); });
}

LogCapture::~LogCapture()
{
    setLogSink(std::move(m_previous));
    g_level = m_previousLevel;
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

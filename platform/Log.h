#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kv::platform {

// The debug console. Every line the client logs ends here; the sink is standard error unless a test or the
// app installs another. Lines carry no level in their text: the level only decides whether they are written.
enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

using LogSink = std::function<void(LogLevel, std::string_view line)>;

void logLine(LogLevel level, std::string_view line);
inline void logInfo(std::string_view line) { logLine(LogLevel::Info, line); }
inline void logWarning(std::string_view line) { logLine(LogLevel::Warning, line); }
inline void logError(std::string_view line) { logLine(LogLevel::Error, line); }

void setLogLevel(LogLevel level);
LogLevel logLevel();
// Accepts "debug", "info", "warning", "error" and "off"; false for anything else.
bool parseLogLevel(std::string_view text, LogLevel& out);

// Replaces the sink; an empty function restores standard error. Returns the previous sink.
LogSink setLogSink(LogSink sink);

// Collects every line written while it lives (tests read `lines`), then puts the previous sink back.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return m_lines; }
    bool contains(std::string_view fragment) const;
    void clear() { m_lines.clear(); }

private:
    std::vector<std::string> m_lines;
    LogSink m_previous;
    LogLevel m_previousLevel;
};

} // namespace kv::platform

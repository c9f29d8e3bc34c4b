#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "platform/ValueText.h"

namespace kv::base {

// Counts the frames of the current one-second window while the overlay is on the stage.
class FPS {
public:
    explicit FPS(std::int64_t clockMs)
        : ms(static_cast<std::int32_t>(clockMs))
    {
    }
    void onFrame(std::int64_t clockMs);

    std::int32_t fs = 0;
    std::int32_t ms = 0;
};

// The memory read-out, refreshed at most every 250 ms: "mem: 12.500(mb)".
class MemLog {
public:
    explicit MemLog(std::int64_t clockMs)
        : ms(static_cast<std::int32_t>(clockMs))
    {
    }
    void onFrame(std::int64_t clockMs, std::uint64_t bytesInUse);
    static std::string format(std::uint64_t bytesInUse);

    std::int32_t ms = 0;
    std::string text;
};

// The log and the optional on-screen debug overlay's model. `log` writes a console line; `log2` feeds the
// overlay's panel when the run has one (the first Debugger constructed while its BaseServices is current) and
// the console otherwise.
// The overlay keeps the last ten panel lines, a frame counter and a memory read-out; drawing them on the
// native overlay is the display layer's business.
class Debugger {
public:
    static constexpr std::size_t kMaxLines = 10;

    template <class... Args>
    static void log(const Args&... args)
    {
        writeConsole(joined(",", args...));
    }

    template <class... Args>
    static void log2(const Args&... args)
    {
        // With an overlay the arguments arrive there as one list, so its panel shows them joined with ",".
        if (Debugger* overlay = instance())
            overlay->appendLog(joined(",", args...));
        else
            writeConsole(joined(",", args...));
    }

    explicit Debugger(bool showWatcher = false, std::int64_t clockMs = 0);
    ~Debugger();
    Debugger(const Debugger&) = delete;
    Debugger& operator=(const Debugger&) = delete;

    // The run's overlay: the first Debugger constructed in the current run (BaseServices) and still alive;
    // later ones never replace it. Null without a run.
    static Debugger* instance();

    // The overlay's own log: a console line joined with ",", a panel line joined with " ".
    template <class... Args>
    void appendLog(const Args&... args)
    {
        writeConsole(joined(",", args...));
        addPanelLine(joined(" ", args...));
    }

    const std::deque<std::string>& texts() const { return m_texts; }
    // The panel's text: the kept lines, each ending in a line feed, joined with a single space.
    std::string panelText() const;
    bool showWatcher() const { return m_showWatcher; }

    // Stage membership drives the counters: they tick only while the overlay is on the stage.
    void onAddedToStage() { m_onStage = true; }
    void onRemovedFromStage() { m_onStage = false; }
    bool onStage() const { return m_onStage; }
    void onFrame(std::int64_t clockMs, std::uint64_t bytesInUse);

    FPS& fps() { return m_fps; }
    MemLog& mem() { return m_mem; }

    static void writeConsole(std::string_view line);

private:
    template <class... Args>
    static std::string joined(std::string_view separator, const Args&... args)
    {
        std::string out;
        bool first = true;
        ((out += (first ? std::string_view() : separator), out += platform::toText(args), first = false), ...);
        return out;
    }
    void addPanelLine(std::string line);

    bool m_showWatcher;
    bool m_onStage = false;
    FPS m_fps;
    MemLog m_mem;
    std::deque<std::string> m_texts;
};

} // namespace kv::base

#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/macro/ClientActionMacro.h"

namespace kv::game {

// The run's macro interpreter (see ClientActionMacro for the language): the methods windows opened to macros,
// the delayed macros waiting on the run's loop and the macros queued while one runs. The run makes it with its
// game context and drops it before the loop, cancelling what still waits; while it lives it fills its slot of the game
// context, current(), which ClientActionMacro forwards to.
class MacroRunner {
public:
    // The delayed macros wait on `loop`, or on the game context's loop when it is null.
    explicit MacroRunner(platform::EventLoop* loop = nullptr);
    ~MacroRunner();
    MacroRunner(const MacroRunner&) = delete;
    MacroRunner& operator=(const MacroRunner&) = delete;

    static MacroRunner* current();

    bool doClientActionMacro(std::string_view macro, MacroSource source);
    void regMacroMethod(std::string_view uiName, std::string_view methodName, ClientActionMacro::MacroMethod method);
    void unregMacroMethods(std::string_view uiName);
    void setUseItemSources(std::set<MacroSource> sources) { m_useItemSources = std::move(sources); }
    std::size_t pendingTimers() const { return m_timers.size(); }
    void cancelAll();

private:
    struct Queued {
        std::string text;
        MacroSource source;
        std::int32_t depth;
    };

    bool run(std::string_view macro, MacroSource source, std::int32_t depth);
    bool runOne(std::string_view macro, MacroSource source, std::int32_t depth);
    bool refuse(std::string_view reason) const;
    bool showUI(const std::vector<std::string>& args);
    bool closeUI(const std::vector<std::string>& args);
    bool useItem(const std::vector<std::string>& args, MacroSource source);
    bool timeOutMacro(const std::vector<std::string>& args, MacroSource source, std::int32_t depth);
    bool callFunction(const std::vector<std::string>& args);

    platform::EventLoop* m_loop;
    std::set<platform::TimerId> m_timers;
    std::set<MacroSource> m_useItemSources;
    std::map<std::string, std::map<std::string, ClientActionMacro::MacroMethod, std::less<>>, std::less<>> m_methods;
    // The macro whose failure is being reported, for the log lines of the handlers.
    std::string_view m_current;
    bool m_active = false;
    // Macros started while one runs, in the order they were started.
    std::deque<Queued> m_queue;
};

} // namespace kv::game

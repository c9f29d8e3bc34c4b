#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/EventLoop.h"
#include "ui/WindowName.h"

namespace kv::game {

// Who runs a macro: the item use of "USEITEM" is allowed per source.
enum class MacroSource { Server, Task, Tutorial, ItemTips, GmConsole };

// What a macro's "USEITEM" asks of the bag window (registered as "bagUI").
class IMacroBag {
public:
    virtual ~IMacroBag() = default;
    // Uses the first bag slot holding the code, as the player would; nothing when none does.
    virtual void useItemByItemCode(std::string_view itemCode) = 0;
};

// The interpreter of client action macros: one line of words, the first naming the command (any letter
// case), the others its arguments.
//   SHOWUI name [isPopup] [centerShow] [listName]   CLOSEUI name   USEITEM code
//   SETTIMEOUT ms macro...                           CALLFUNCTION window method args...
// Booleans are "true" (any case) or "1"; every other word is false. CALLFUNCTION reaches only methods a window
// registered for macros (regMacroMethod); anything else is refused. Delayed macros run on the platform's
// real-time timers, nest at most MAX_TIMEOUT_DEPTH deep with at most MAX_PENDING_TIMERS waiting, and all are
// cancelled by cancelAll (the exit to the login scene). A refused or failed macro is logged with its text and
// the reason and answers false; it never stops the next line.
// Macros never run inside one another: a macro started while one runs (a window closed by CLOSEUI whose
// listeners run macros again) is queued, answers true, and runs after the outermost one ends, at most
// MAX_QUEUED waiting and MAX_CHAINED run from one outermost macro; the rest are refused with a log, so a
// chain of macros that feed one another ends.
class ClientActionMacro {
public:
    static constexpr std::int32_t MAX_TIMEOUT_DEPTH = 8;
    static constexpr std::size_t MAX_PENDING_TIMERS = 32;
    static constexpr std::size_t MAX_QUEUED = 32;
    static constexpr std::size_t MAX_CHAINED = 64;
    static constexpr std::string_view BAG_UI = ui::WindowName::bagUI;

    // Parses its words (the method's arguments) itself; false when they do not fit.
    using MacroMethod = std::function<bool(const std::vector<std::string>& args)>;

    ClientActionMacro() = delete;

    // The run's interpreter (MacroRunner) answers; between runs every macro is refused.
    static bool doClientActionMacro(std::string_view macro, MacroSource source = MacroSource::Server);

    static void regMacroMethod(std::string_view uiName, std::string_view methodName, MacroMethod method);
    static void unregMacroMethods(std::string_view uiName);
    static void setUseItemSources(std::set<MacroSource> sources);
    static std::size_t pendingTimers();
    // Cancels every delayed macro.
    static void cancelAll();

    // A boolean word of a macro.
    static bool parseBoolean(std::string_view word);
    // Every source but the GM console.
    static std::set<MacroSource> defaultUseItemSources();
};

} // namespace kv::game

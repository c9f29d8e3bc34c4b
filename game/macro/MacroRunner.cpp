/*
 * Splits a macro line into words, picks the handler by the first one and reports refusals as a log
 * line plus false. Calls from outside and expired timers both enter through run, which lets one
 * macro work at a time and queues those started meanwhile. The source and the delay depth travel
 * with a macro through queue and timers, so permissions and limits still hold when it runs later.
 */
#include "game/macro/MacroRunner.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <memory>

#include "base/Debugger.h"
#include "base/JSONUtil.h"
#include "game/GameContext.h"
#include "game/RunContext.h"
#include "ui/KvUIBase.h"
#include "ui/KvUIManager.h"

namespace kv::game {

namespace {

bool refuseMacro(std::string_view macro, std::string_view reason)
{
    base::Debugger::log("macro \"" + std::string(macro) + "\" not run: " + std::string(reason));
    return false;
}

std::vector<std::string> splitWords(std::string_view macro)
{
    std::vector<std::string> words;
    std::size_t start = 0;
    while (true) {
        // Each single blank separates, so two in a row yield an empty word: "CLOSEUI  x" gives
        // "CLOSEUI", "" and "x", and is refused for lack of a name. At least one word comes back
        // even for empty text, which lets runOne call front() freely.
        const std::size_t blank = macro.find(' ', start);
        words.emplace_back(
            macro.substr(start, blank == std::string_view::npos ? std::string_view::npos : blank - start));
        if (blank == std::string_view::npos)
            break;
        start = blank + 1;
    }
    return words;
}

std::string joined(const std::vector<std::string>& words, std::size_t from)
{
    std::string text;
    // The reverse of splitWords, empty words included, so a delayed macro gets its text back
    // unchanged. With from at or past the end the result is empty.
    for (std::size_t i = from; i < words.size(); ++i) {
        if (i > from)
            text += ' ';
        text += words[i];
    }
    return text;
}

} // namespace

MacroRunner::MacroRunner(platform::EventLoop* loop)
    : m_loop(loop)
    , m_useItemSources(ClientActionMacro::defaultUseItemSources())
{
    RunContext::join(&RunContext::setMacros, this);
}

MacroRunner::~MacroRunner()
{
    // The timer callbacks hold a bare pointer to this runner, so they have to be cancelled before
    // it is gone.
    cancelAll();
    RunContext::leave(&RunContext::macros, &RunContext::setMacros, this);
}

MacroRunner* MacroRunner::current() { return RunContext::slot(&RunContext::macros); }

// Reports against m_current, which is set while runOne works; run calls refuseMacro directly for
// texts that never became current.
bool MacroRunner::refuse(std::string_view reason) const { return refuseMacro(m_current, reason); }

void MacroRunner::regMacroMethod(std::string_view uiName, std::string_view methodName,
                                 ClientActionMacro::MacroMethod method)
{
    if (uiName.empty() || methodName.empty() || !method)
        return;
    // Registering the same window and method again replaces the earlier one.
    m_methods[std::string(uiName)][std::string(methodName)] = std::move(method);
}

void MacroRunner::unregMacroMethods(std::string_view uiName)
{
    // The map's transparent comparison finds the name without building a string; erasing then goes
    // through the iterator.
    if (auto it = m_methods.find(uiName); it != m_methods.end())
        m_methods.erase(it);
}

void MacroRunner::cancelAll()
{
    // The ids are moved to a local set and the member is emptied before the loop is called, so
    // pendingTimers is already 0 during the cancelling. Queued macros are not touched.
    const std::set<platform::TimerId> timers = std::move(m_timers);
    m_timers.clear();
    if (m_loop)
        for (platform::TimerId id : timers)
            m_loop->cancel(id);
}

bool MacroRunner::doClientActionMacro(std::string_view macro, MacroSource source) { return run(macro, source, 0); }

bool MacroRunner::run(std::string_view macro, MacroSource source, std::int32_t depth)
{
    if (macro.empty())
        return refuseMacro(macro, "empty");
    if (m_active) {
        if (m_queue.size() >= ClientActionMacro::MAX_QUEUED)
            return refuseMacro(macro, "too many macros started while one runs");
        // The text is copied because the caller's view may end before the queue is worked off.
        // True here means accepted; the macro's own result later shows up in the log at most.
        m_queue.push_back({std::string(macro), source, depth});
        return true;
    }
    // A scope guard, so the runner is freed for the next macro and leftovers are dropped even when
    // an exception leaves this function.
    struct Active {
        MacroRunner& runner;
        explicit Active(MacroRunner& r)
            : runner(r)
        {
            runner.m_active = true;
        }
        ~Active()
        {
            runner.m_active = false;
            runner.m_queue.clear();
        }
    } active(*this);
    const bool done = runOne(macro, source, depth);
    for (std::size_t chained = 0; !m_queue.empty(); ++chained) {
        // Taken out of the queue before it runs: the macro may push more entries, and its text has
        // to stay alive while m_current points at it.
        Queued next = std::move(m_queue.front());
        m_queue.pop_front();
        // Queued macros 0 to 63 run; from the 65th on they are logged and dropped. Dropped ones
        // start nothing new, so the queue empties and the loop ends.
        if (chained >= ClientActionMacro::MAX_CHAINED) {
            refuseMacro(next.text, "too many macros started by one another");
            continue;
        }
        runOne(next.text, next.source, next.depth);
    }
    // The answer is that of the macro passed in, whatever the queued ones did.
    return done;
}

bool MacroRunner::runOne(std::string_view macro, MacroSource source, std::int32_t depth)
{
    const std::string_view outer = m_current;
    m_current = macro;
    bool done = false;
    try {
        std::vector<std::string> words = splitWords(macro);
        std::string command = words.front();
        // Only the command ignores letter case; window names, methods and codes are passed on as
        // written.
        std::transform(command.begin(), command.end(), command.begin(),
                       [](unsigned char c) { return std::toupper(c); });
        words.erase(words.begin());
        if (command == "SHOWUI")
            done = showUI(words);
        else if (command == "CLOSEUI")
            done = closeUI(words);
        else if (command == "USEITEM")
            done = useItem(words, source);
        else if (command == "SETTIMEOUT")
            done = timeOutMacro(words, source, depth);
        else if (command == "CALLFUNCTION")
            done = callFunction(words);
        else
            done = refuse("unknown command");
    } catch (const std::exception& error) {
        // An exception from a window or method becomes an ordinary refusal, so the queue goes on.
        // m_current is restored after this, as the log line still needs it.
        done = refuse(error.what());
    }
    m_current = outer;
    return done;
}

bool MacroRunner::showUI(const std::vector<std::string>& args)
{
    if (args.empty() || args[0].empty())
        return refuse("no window name");
    // Missing optional words count as false, and a missing list name as empty.
    const bool isPopup = args.size() > 1 && ClientActionMacro::parseBoolean(args[1]);
    const bool centerShow = args.size() > 2 && ClientActionMacro::parseBoolean(args[2]);
    const std::string list = args.size() > 3 ? args[3] : std::string();
    if (!ui::KvUIManager::showUI(args[0], isPopup, centerShow, list))
        return refuse("no window " + args[0]);
    return true;
}

bool MacroRunner::closeUI(const std::vector<std::string>& args)
{
    if (args.empty() || args[0].empty())
        return refuse("no window name");
    ui::KvUIManager::closeUI(args[0], false, false, false);
    // True once the request has been passed on; whether such a window was open is not checked.
    return true;
}

bool MacroRunner::useItem(const std::vector<std::string>& args, MacroSource source)
{
    // Checked before anything else. A delayed macro keeps the source that started it, so waiting
    // does not widen what it may do.
    if (!m_useItemSources.contains(source))
        return refuse("this source may not use items");
    if (args.empty() || args[0].empty())
        return refuse("no item code");
    auto* bag = dynamic_cast<IMacroBag*>(ui::KvUIManager::getRegedUIInstance(ClientActionMacro::BAG_UI).get());
    if (!bag)
        return refuse("no bag window");
    base::Debugger::log("macro uses item " + args[0]);
    bag->useItemByItemCode(args[0]);
    return true;
}

bool MacroRunner::timeOutMacro(const std::vector<std::string>& args, MacroSource source, std::int32_t depth)
{
    if (args.empty())
        return refuse("no delay");
    const std::int32_t delay = base::JSONUtil::parseIntValue(args[0], 0);
    if (delay <= 0)
        return refuse("no positive delay");
    // A macro called directly has depth 0 and each delay adds one: depths 0 to 7 may set a timer,
    // depth 8 may not.
    if (depth + 1 > ClientActionMacro::MAX_TIMEOUT_DEPTH)
        return refuse("delays nested too deep");
    if (m_timers.size() >= ClientActionMacro::MAX_PENDING_TIMERS)
        return refuse("too many delayed macros waiting");
    platform::EventLoop* loop = m_loop ? m_loop : GameContext::loop();
    if (!loop)
        return refuse("no timer loop");
    // The loop the first delay waits on is the one cancelAll cancels on.
    m_loop = loop;
    // The callback has to know its own timer id, which exists only after setTimeout returns; the
    // shared cell is captured now and filled by that assignment.
    auto id = std::make_shared<platform::TimerId>(0);
    const std::string rest = joined(args, 1);
    *id = loop->setTimeout(delay, [this, id, rest, source, depth] {
        // Removed before the macro runs, so that the expired timer no longer counts against the
        // limit if the macro sets a new one.
        m_timers.erase(*id);
        // If no macro followed the delay, the text is empty and run refuses it at this point, not
        // when the timer is set.
        run(rest, source, depth + 1);
    });
    m_timers.insert(*id);
    return true;
}

bool MacroRunner::callFunction(const std::vector<std::string>& args)
{
    if (args.size() < 2 || args[1].empty())
        return refuse("needs a window and a method");
    // The window has to be registered now, even if its methods are still in the table.
    if (!ui::KvUIManager::getRegedUIInstance(args[0]))
        return refuse("no window " + args[0]);
    const auto window = m_methods.find(args[0]);
    if (window == m_methods.end())
        return refuse(args[0] + "." + args[1] + " is not open to macros");
    const auto found = window->second.find(args[1]);
    if (found == window->second.end())
        return refuse(args[0] + "." + args[1] + " is not open to macros");
    // The words after window and method go to the method: for window, method, "1", "2" it receives
    // "1" and "2", and for window and method alone an empty list.
    const std::vector<std::string> rest(args.begin() + 2, args.end());
    if (!found->second(rest))
        return refuse("the arguments do not fit " + args[1]);
    return true;
}

} // namespace kv::game

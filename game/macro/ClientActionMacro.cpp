#include "game/macro/ClientActionMacro.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <exception>

#include "base/Debugger.h"
#include "base/JSONUtil.h"
#include "base/RunScope.h"
#include "game/GameContext.h"
#include "ui/KvUIBase.h"
#include "ui/KvUIManager.h"

namespace kv::game {

namespace {

const std::set<MacroSource> kDefaultUseItemSources = {MacroSource::Server, MacroSource::Task, MacroSource::Tutorial,
                                                      MacroSource::ItemTips};

bool refuse(std::string_view macro, std::string_view reason)
{
    base::Debugger::log("macro \"" + std::string(macro) + "\" not run: " + std::string(reason));
    return false;
}

std::vector<std::string> splitWords(std::string_view macro)
{
    std::vector<std::string> words;
    std::size_t start = 0;
    while (true) {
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
    for (std::size_t i = from; i < words.size(); ++i) {
        if (i > from)
            text += ' ';
        text += words[i];
    }
    return text;
}

struct QueuedMacro {
    std::string text;
    MacroSource source;
    std::int32_t depth;
};

struct Running {
    // The macro whose failure is being reported, for the log lines of the handlers.
    std::string_view current;
    bool active = false;
    // Macros started while one runs, in the order they were started.
    std::deque<QueuedMacro> queue;
};
thread_local Running t_running;

} // namespace

platform::EventLoop* ClientActionMacro::s_loop = nullptr;
std::set<platform::TimerId> ClientActionMacro::s_timers;
std::set<MacroSource> ClientActionMacro::s_useItemSources = kDefaultUseItemSources;
std::map<std::string, std::map<std::string, ClientActionMacro::MacroMethod, std::less<>>, std::less<>>
    ClientActionMacro::s_methods;

bool ClientActionMacro::parseBoolean(std::string_view word)
{
    if (word == "1")
        return true;
    if (word.size() != 4)
        return false;
    std::string lower(word);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower == "true";
}

void ClientActionMacro::regMacroMethod(std::string_view uiName, std::string_view methodName, MacroMethod method)
{
    if (uiName.empty() || methodName.empty() || !method)
        return;
    s_methods[std::string(uiName)][std::string(methodName)] = std::move(method);
    base::RunScope::atEnd("ClientActionMacro", &ClientActionMacro::clearAll);
}

void ClientActionMacro::unregMacroMethods(std::string_view uiName)
{
    if (auto it = s_methods.find(uiName); it != s_methods.end())
        s_methods.erase(it);
}

void ClientActionMacro::cancelAll()
{
    const std::set<platform::TimerId> timers = std::move(s_timers);
    s_timers.clear();
    if (s_loop)
        for (platform::TimerId id : timers)
            s_loop->cancel(id);
}

void ClientActionMacro::clearAll()
{
    cancelAll();
    s_loop = nullptr;
    s_methods.clear();
    s_useItemSources = kDefaultUseItemSources;
}

bool ClientActionMacro::doClientActionMacro(std::string_view macro, MacroSource source)
{
    return run(macro, source, 0);
}

bool ClientActionMacro::run(std::string_view macro, MacroSource source, std::int32_t depth)
{
    if (macro.empty())
        return refuse(macro, "empty");
    if (t_running.active) {
        if (t_running.queue.size() >= MAX_QUEUED)
            return refuse(macro, "too many macros started while one runs");
        t_running.queue.push_back({std::string(macro), source, depth});
        return true;
    }
    struct Active {
        Active() { t_running.active = true; }
        ~Active()
        {
            t_running.active = false;
            t_running.queue.clear();
        }
    } active;
    const bool done = runOne(macro, source, depth);
    for (std::size_t chained = 0; !t_running.queue.empty(); ++chained) {
        QueuedMacro next = std::move(t_running.queue.front());
        t_running.queue.pop_front();
        if (chained >= MAX_CHAINED) {
            refuse(next.text, "too many macros started by one another");
            continue;
        }
        runOne(next.text, next.source, next.depth);
    }
    return done;
}

bool ClientActionMacro::runOne(std::string_view macro, MacroSource source, std::int32_t depth)
{
    const std::string_view outer = t_running.current;
    t_running.current = macro;
    bool done = false;
    try {
        std::vector<std::string> words = splitWords(macro);
        std::string command = words.front();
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
            done = refuse(macro, "unknown command");
    } catch (const std::exception& error) {
        done = refuse(macro, error.what());
    }
    t_running.current = outer;
    return done;
}

bool ClientActionMacro::showUI(const std::vector<std::string>& args)
{
    if (args.empty() || args[0].empty())
        return refuse(t_running.current, "no window name");
    const bool isPopup = args.size() > 1 && parseBoolean(args[1]);
    const bool centerShow = args.size() > 2 && parseBoolean(args[2]);
    const std::string list = args.size() > 3 ? args[3] : std::string();
    if (!ui::KvUIManager::showUI(args[0], isPopup, centerShow, list))
        return refuse(t_running.current, "no window " + args[0]);
    return true;
}

bool ClientActionMacro::closeUI(const std::vector<std::string>& args)
{
    if (args.empty() || args[0].empty())
        return refuse(t_running.current, "no window name");
    ui::KvUIManager::closeUI(args[0], false, false, false);
    return true;
}

bool ClientActionMacro::useItem(const std::vector<std::string>& args, MacroSource source)
{
    if (!s_useItemSources.contains(source))
        return refuse(t_running.current, "this source may not use items");
    if (args.empty() || args[0].empty())
        return refuse(t_running.current, "no item code");
    auto* bag = dynamic_cast<IMacroBag*>(ui::KvUIManager::getRegedUIInstance(BAG_UI).get());
    if (!bag)
        return refuse(t_running.current, "no bag window");
    base::Debugger::log("macro uses item " + args[0]);
    bag->useItemByItemCode(args[0]);
    return true;
}

bool ClientActionMacro::timeOutMacro(const std::vector<std::string>& args, MacroSource source, std::int32_t depth)
{
    if (args.empty())
        return refuse(t_running.current, "no delay");
    const std::int32_t delay = base::JSONUtil::parseIntValue(args[0], 0);
    if (delay <= 0)
        return refuse(t_running.current, "no positive delay");
    if (depth + 1 > MAX_TIMEOUT_DEPTH)
        return refuse(t_running.current, "delays nested too deep");
    if (s_timers.size() >= MAX_PENDING_TIMERS)
        return refuse(t_running.current, "too many delayed macros waiting");
    platform::EventLoop* loop = s_loop ? s_loop : GameContext::loop();
    if (!loop)
        return refuse(t_running.current, "no timer loop");
    if (!s_loop)
        s_loop = loop;
    auto id = std::make_shared<platform::TimerId>(0);
    const std::string rest = joined(args, 1);
    *id = loop->setTimeout(delay, [id, rest, source, depth] {
        s_timers.erase(*id);
        run(rest, source, depth + 1);
    });
    s_timers.insert(*id);
    return true;
}

bool ClientActionMacro::callFunction(const std::vector<std::string>& args)
{
    if (args.size() < 2 || args[1].empty())
        return refuse(t_running.current, "needs a window and a method");
    if (!ui::KvUIManager::getRegedUIInstance(args[0]))
        return refuse(t_running.current, "no window " + args[0]);
    const auto window = s_methods.find(args[0]);
    if (window == s_methods.end())
        return refuse(t_running.current, args[0] + "." + args[1] + " is not open to macros");
    const auto found = window->second.find(args[1]);
    if (found == window->second.end())
        return refuse(t_running.current, args[0] + "." + args[1] + " is not open to macros");
    const std::vector<std::string> rest(args.begin() + 2, args.end());
    if (!found->second(rest))
        return refuse(t_running.current, "the arguments do not fit " + args[1]);
    return true;
}

} // namespace kv::game

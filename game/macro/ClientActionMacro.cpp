/*
 * Gives callers static access to the macro interpreter by forwarding each call to the current
 * MacroRunner, and holds the two rules that need no runner: the boolean words and the default item
 * sources.
 */
#include "game/macro/ClientActionMacro.h"

#include <algorithm>
#include <cctype>

#include "base/Debugger.h"
#include "game/macro/MacroRunner.h"

namespace kv::game {

std::set<MacroSource> ClientActionMacro::defaultUseItemSources()
{
    return {MacroSource::Server, MacroSource::Task, MacroSource::Tutorial, MacroSource::ItemTips};
}

bool ClientActionMacro::parseBoolean(std::string_view word)
{
    if (word == "1")
        return true;
    // Anything not four characters long cannot be "true", so it is turned down before a copy is
    // made: "TRUE" passes, "yes" and "" do not.
    if (word.size() != 4)
        return false;
    std::string lower(word);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower == "true";
}

bool ClientActionMacro::doClientActionMacro(std::string_view macro, MacroSource source)
{
    if (MacroRunner* runner = MacroRunner::current())
        return runner->doClientActionMacro(macro, source);
    base::Debugger::log("macro \"" + std::string(macro) + "\" not run: no run");
    return false;
}

void ClientActionMacro::regMacroMethod(std::string_view uiName, std::string_view methodName, MacroMethod method)
{
    // Without a runner the method is dropped, not kept for a later one, so windows have to
    // register while a runner exists. The same holds for setUseItemSources.
    if (MacroRunner* runner = MacroRunner::current())
        runner->regMacroMethod(uiName, methodName, std::move(method));
}

void ClientActionMacro::unregMacroMethods(std::string_view uiName)
{
    if (MacroRunner* runner = MacroRunner::current())
        runner->unregMacroMethods(uiName);
}

void ClientActionMacro::setUseItemSources(std::set<MacroSource> sources)
{
    if (MacroRunner* runner = MacroRunner::current())
        runner->setUseItemSources(std::move(sources));
}

std::size_t ClientActionMacro::pendingTimers()
{
    const MacroRunner* runner = MacroRunner::current();
    return runner ? runner->pendingTimers() : 0;
}

void ClientActionMacro::cancelAll()
{
    if (MacroRunner* runner = MacroRunner::current())
        runner->cancelAll();
}

} // namespace kv::game

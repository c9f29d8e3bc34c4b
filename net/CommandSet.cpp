/*
 * Maps command codes to message classes. Registration makes one throwaway instance of a class to
 * learn its code, then stores the class under it; the lookups hand back that class or a new
 * message from it. A class that cannot be instantiated is logged and left out, and an unregistered
 * code gives an empty result.
 */
#include "net/CommandSet.h"

#include <cstdio>

#include "base/Debugger.h"

namespace kv::net {

std::string CommandClass::printed() const
{
    const auto dot = classPath.rfind('.');
    const std::string_view name = dot == std::string_view::npos ? classPath : classPath.substr(dot + 1);
    return "[class " + std::string(name) + "]";
}

void CommandSet::addCommandClass(const CommandClass& c)
{
    std::int32_t code = 0;
    try {
        NetCommandPtr instance = c.create ? c.create() : nullptr;
        // Thrown inside the try, so a missing or null-returning `create` ends in the same log line
        // as a throwing constructor.
        if (!instance)
            throw std::runtime_error("no instance");
        code = instance->code();
    } catch (const std::exception&) {
        base::Debugger::log("Unable to create instance for class: " + c.printed());
        return;
    }
    if (m_classMap.emplace(code, c).second)
        return;
    char hex[16];
    // The cast makes a negative code print as its 32-bit pattern, -1 as ffffffff; eight digits and
    // the terminator fit in 16.
    std::snprintf(hex, sizeof hex, "%x", static_cast<unsigned>(code));
    base::Debugger::log("=========== addCommandClass() error\xef\xbc\x8c"
                        "Command code of " +
                        c.printed() + " already exists: 0x" + hex);
}

void CommandSet::addCommandClasses(const std::vector<CommandClass>& classes)
{
    for (const auto& c : classes)
        addCommandClass(c);
}

NetCommandPtr CommandSet::newCommandClass(std::int32_t cmdCode) const
{
    const auto it = m_classMap.find(cmdCode);
    if (it == m_classMap.end())
        return nullptr;
    try {
        return it->second.create();
    } catch (const std::exception&) {
        return nullptr;
    }
}

const CommandClass* CommandSet::find(std::int32_t cmdCode) const
{
    const auto it = m_classMap.find(cmdCode);
    // Rehashing an unordered_map does not move its elements, so later registrations leave this
    // pointer valid.
    return it == m_classMap.end() ? nullptr : &it->second;
}

std::optional<CommandClass> CommandSet::classOf(std::int32_t cmdCode) const
{
    const auto it = m_classMap.find(cmdCode);
    if (it == m_classMap.end())
        return std::nullopt;
    return it->second;
}

} // namespace kv::net

#include "net/DIYUtil.h"

#include <string>
#include <unordered_map>

#include "base/Debugger.h"

namespace kv::net {
namespace {

struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
};

template <class V>
using TextMap = std::unordered_map<std::string, V, TextHash, std::equal_to<>>;

// The program's message classes by name, and which of them travel: what the code declares, not a run's state,
// so one table for the process (registering a class again is harmless).
struct Classes {
    TextMap<DIYUtil::Factory> factories;
    TextMap<bool> transportable;
};

Classes& registeredClasses()
{
    static Classes registered;
    return registered;
}

TextMap<DIYUtil::Factory>& classMap() { return registeredClasses().factories; }

TextMap<bool>& transportableMap() { return registeredClasses().transportable; }

} // namespace

std::shared_ptr<DIYObject> DIYUtil::newTransportableObject(std::string_view className)
{
    const auto& classes = classMap();
    const auto it = classes.find(className);
    if (it != classes.end()) {
        try {
            if (auto obj = it->second())
                return obj;
        } catch (const std::exception&) {
        }
    }
    base::Debugger::log("newObject() failed: " + std::string(className));
    return nullptr;
}

bool DIYUtil::isTransportableClass(std::string_view className)
{
    auto& cache = transportableMap();
    if (const auto it = cache.find(className); it != cache.end())
        return it->second;
    const bool transportable = newTransportableObject(className) != nullptr;
    cache.emplace(std::string(className), transportable);
    return transportable;
}

void DIYUtil::registerClass(std::string_view classPath, Factory factory)
{
    if (classPath.empty() || !factory)
        return;
    classMap().emplace(std::string(classPath), factory);
    if (const auto it = transportableMap().find(classPath); it != transportableMap().end() && !it->second)
        transportableMap().erase(it);
}

} // namespace kv::net

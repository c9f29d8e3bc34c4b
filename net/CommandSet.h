#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "net/NetCommand.h"

namespace kv::net {

class DIYCommand;

// A registrable message class: its class path and a way to make one without arguments. For a field-list
// message (a DIYCommand) also a typed way to make one, and one to make a used one fresh again, so the frame
// codec can pool them without a dynamic_cast per message. A class with a `reserveRoom()` member gets it called
// on each message made that way: the room its fields take for the largest frame expected, which a pooled
// message keeps when made fresh, so that the first such frame (a notice arriving mid-battle) makes none.
struct CommandClass {
    std::string_view classPath;
    NetCommandPtr (*create)() = nullptr;
    std::shared_ptr<DIYCommand> (*createFieldList)() = nullptr;
    // Null when the class cannot be assigned (it is then never reused).
    void (*renew)(DIYCommand&) = nullptr;
    // False only for a class known to keep the base's digest key (none): the codec then skips asking for it.
    bool digestKeyed = true;

    template <class T>
    static CommandClass of()
    {
        CommandClass c{T::kClassPath, [] { return NetCommandPtr(std::make_shared<T>()); }};
        if constexpr (std::is_base_of_v<DIYCommand, T>) {
            c.createFieldList = [] {
                auto made = std::make_shared<T>();
                if constexpr (requires(T & message) { message.reserveRoom(); })
                    made->reserveRoom();
                return std::shared_ptr<DIYCommand>(std::move(made));
            };
            if constexpr (std::is_copy_assignable_v<T>)
                c.renew = [](DIYCommand& used) { static_cast<T&>(used) = T(); };
            c.digestKeyed = !std::is_same_v<decltype(&T::getDigestKey), std::int32_t (DIYCommand::*)() const>;
        }
        return c;
    }
    // "[class LoginAnswer]": the class as the traces print it.
    std::string printed() const;
};

// The classes of a package in the order given, made once (the generated catalogue lists name them so).
template <class... T>
const std::vector<CommandClass>& commandClassesOf()
{
    static const std::vector<CommandClass> classes{CommandClass::of<T>()...};
    return classes;
}

// The connection's message classes by command code. Features register the classes they want decoded
// (GameClient::regNetCommand); a code nobody registered is skipped by the codec. Registrations only grow.
class CommandSet {
public:
    // Registers the class under the code of a fresh instance, unless that code is taken (the first stays).
    void addCommandClass(const CommandClass& c);
    void addCommandClasses(const std::vector<CommandClass>& classes);
    template <class... T>
    void addCommandClasses()
    {
        (addCommandClass(CommandClass::of<T>()), ...);
    }
    // A new message of the class registered under the code, or null.
    NetCommandPtr newCommandClass(std::int32_t cmdCode) const;
    std::optional<CommandClass> classOf(std::int32_t cmdCode) const;
    // The class registered under the code, or null; valid while the set lives (registrations only grow).
    const CommandClass* find(std::int32_t cmdCode) const;
    std::size_t size() const { return m_classMap.size(); }

private:
    std::unordered_map<std::int32_t, CommandClass> m_classMap;
};

} // namespace kv::net

#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "net/messages/CommandCodeEntry.h"

namespace kv::net {
class CommandSet;
class DIYObject;
struct CommandClass;
} // namespace kv::net

// The whole catalogue at once. A feature normally registers only its package (registerXxxMessages in the
// package's header); these are for the game client's start-up, tools and checks. Including this header pulls
// in no message declarations.
namespace kv::net::messages {

// Every message class of every package, package by package.
const std::vector<CommandClass>& allMessageClasses();
void registerAllMessages(CommandSet& commands);

// A wire record class (a DIYObject without a code).
struct RecordClass {
    std::string_view classPath;
    std::shared_ptr<DIYObject> (*create)() = nullptr;

    template <class T>
    static RecordClass of()
    {
        return RecordClass{T::kClassPath, [] { return std::shared_ptr<DIYObject>(std::make_shared<T>()); }};
    }
};

const std::vector<RecordClass>& allRecordClasses();
// Makes every record class known by its dotted path (DIYUtil), for dynamic reads that name a record type no
// typed field has registered yet.
void registerRecordClasses();

// A command-code class with its constants in declaration order.
struct CommandCodeClass {
    std::string_view name;
    std::string_view package;
    std::span<const CommandCodeEntry> entries;
};

const std::vector<CommandCodeClass>& allCommandCodeClasses();

} // namespace kv::net::messages

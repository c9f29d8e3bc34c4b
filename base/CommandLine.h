#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv::base {

// Walks the arguments of a program whose options take their value as "--name value" or "--name=value".
class CommandLine {
public:
    explicit CommandLine(const std::vector<std::string_view>& args)
        : m_args(args)
    {
    }

    // Steps to the next argument; false after the last.
    bool next();
    // The argument as given.
    std::string_view argument() const { return m_args[m_index]; }
    // The option's name: the argument, or its part before "=" in "--name=value".
    std::string_view name() const { return m_name; }
    // The option's value, after "=" or else the next argument (which is then used up). Without one, `error`
    // says so and the result is false.
    bool value(std::string_view& out, std::string& error);

private:
    const std::vector<std::string_view>& m_args;
    std::size_t m_index = 0;
    bool m_started = false;
    std::string_view m_name;
    std::optional<std::string_view> m_inlineValue;
};

} // namespace kv::base

/*
 * Steps through a borrowed argument list, cutting "--name=value" at its first "=", so next() must
 * have returned true before the other calls.
 */
#include "base/CommandLine.h"

namespace kv::base {

bool CommandLine::next()
{
    if (m_started)
        ++m_index;
    m_started = true;
    if (m_index >= m_args.size())
        return false;
    const std::string_view arg = m_args[m_index];
    m_name = arg;
    m_inlineValue.reset();
    if (const auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
        m_name = arg.substr(0, eq);
        m_inlineValue = arg.substr(eq + 1);
    }
    return true;
}

bool CommandLine::value(std::string_view& out, std::string& error)
{
    if (m_inlineValue) {
        out = *m_inlineValue;
        return true;
    }
    if (m_index + 1 >= m_args.size()) {
        error = std::string(m_name) + " needs a value";
        return false;
    }
    // Moves onto the value itself, so the following next() steps past it.
    out = m_args[++m_index];
    return true;
}

} // namespace kv::base

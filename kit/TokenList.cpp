/*
 * Holds distinct names in a vector, searched linearly, and converts them to and from one
 * space-separated string. The mutators report through changed(), and toggle does so by way of add
 * or remove.
 */
#include "kit/TokenList.h"

#include <algorithm>

namespace kv::kit {

std::string TokenList::value() const
{
    std::string result;
    for (const auto& name : m_names) {
        if (!result.empty())
            result += ' ';
        result += name;
    }
    return result;
}

void TokenList::setValue(std::string_view value)
{
    // The old names go first, so the duplicate check below sees only names from this value: "a  b
    // a" gives a, b.
    m_names.clear();
    std::size_t start = 0;
    while (start < value.size()) {
        std::size_t end = value.find(' ', start);
        if (end == std::string_view::npos)
            end = value.size();
        const std::string_view token = value.substr(start, end - start);
        if (!token.empty() && !contains(token))
            m_names.emplace_back(token);
        // After the last token this passes the end of the value, which stops the loop.
        start = end + 1;
    }
    // Sent once per call, even if the names come out the same.
    changed();
}

void TokenList::add(std::string_view name)
{
    if (name.empty() || contains(name))
        return;
    m_names.emplace_back(name);
    changed();
}

void TokenList::remove(std::string_view name)
{
    const auto it = std::find(m_names.begin(), m_names.end(), name);
    if (it == m_names.end())
        return;
    m_names.erase(it);
    changed();
}

void TokenList::toggle(std::string_view name)
{
    if (contains(name))
        remove(name);
    else
        add(name);
}

bool TokenList::contains(std::string_view name) const
{
    return std::find(m_names.begin(), m_names.end(), name) != m_names.end();
}

} // namespace kv::kit

#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kv::kit {

// An ordered list of distinct names (a control's style names). The order is the order of adding: the theme
// applies the initialisers of the names in this order, so the last name wins where two set the same property.
class TokenList {
public:
    // Space-separated names; empty tokens are skipped and a repeated name keeps its first place.
    std::string value() const;
    void setValue(std::string_view value);
    // Adding a name already in the list (or an empty one) changes nothing.
    void add(std::string_view name);
    void remove(std::string_view name);
    void toggle(std::string_view name);
    bool contains(std::string_view name) const;
    const std::vector<std::string>& names() const { return m_names; }
    std::size_t length() const { return m_names.size(); }
    // Called after every change.
    void setOnChange(std::function<void()> onChange) { m_onChange = std::move(onChange); }

private:
    void changed()
    {
        if (m_onChange)
            m_onChange();
    }

    std::vector<std::string> m_names;
    std::function<void()> m_onChange;
};

} // namespace kv::kit

#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace kv::ui {

// A preload list in the order it is written: layouts by their resource ids, atlases with their frame lists.
class PreloadList {
public:
    PreloadList& layouts(std::initializer_list<std::string_view> layouts);
    PreloadList& atlases(std::initializer_list<std::string_view> atlases);
    PreloadList& add(std::string_view resource);
    operator std::vector<std::string>() const { return m_list; }

private:
    std::vector<std::string> m_list;
};

} // namespace kv::ui

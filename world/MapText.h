#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kv::world {

// A text of the campaign map screens from the language pack, its values written in place.
std::string mapText(std::string_view section, std::string_view key, std::vector<std::string> values = {});

} // namespace kv::world

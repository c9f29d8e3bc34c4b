#pragma once

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <rapidjson/document.h>

namespace kv::app {

// The configuration tables of the bag "config" and who receives each. Feature managers register for their
// tables as they start; dispatch() hands every table out in the fixed table order. A table nobody registered
// for is parsed and kept here. A broken table (missing, not JSON, or a false value) is reported by name and
// the others still reach their owners.
class ConfigDispatch {
public:
    enum class Kind { Array, Object };
    struct Row {
        std::string_view table;
        std::string_view owner; // who receives it in the finished game, for the log
        Kind kind;
    };
    // An "array" registrant gets null for a value that is not an array.
    using Handler = std::function<void(const rapidjson::Value* value)>;
    // The parsed table, or null when it is missing or broken.
    using Parser = std::function<std::shared_ptr<rapidjson::Document>(std::string_view table)>;

    // The 37 dispatched tables, in dispatch order.
    static std::span<const Row> rows();
    // Everything the bag imports before the preload lists, in import order (language pack and word list
    // first; the talent table and the two map configurations are fetched and not dispatched).
    static std::span<const std::string_view> bagResources();

    // A table that parsed to something other than a false value (an empty array or object is usable).
    static bool usable(const rapidjson::Value* value);

    // False (and nothing kept) for a table that is not dispatched.
    bool registerTable(std::string_view table, Handler handler);
    // Names of the broken tables, in table order.
    std::vector<std::string> dispatch(const Parser& parse);
    // A table no registrant took, as parsed; null when none.
    const rapidjson::Document* kept(std::string_view table) const;

private:
    std::map<std::string, std::vector<Handler>, std::less<>> m_handlers;
    std::map<std::string, std::shared_ptr<rapidjson::Document>, std::less<>> m_kept;
};

} // namespace kv::app

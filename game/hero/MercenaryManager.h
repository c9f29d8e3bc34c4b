#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/JSONUtil.h"
#include "net/NetCommand.h"

namespace kv::net {
class GameClient;
namespace messages {
class MercenaryInfo;
class MercenaryCheckNotify;
} // namespace messages
} // namespace kv::net

namespace kv::game {

// The hero roster as the other features read it: the hero configuration table (one row per version of a hero,
// several versions sharing a hero type) and the player's hero records from the server's hero notification.
// The hero screens build on it; the formations, the battles and the town only read it. All static.
class MercenaryManager {
public:
    using InfoPtr = std::shared_ptr<net::messages::MercenaryInfo>;
    using Row = base::JsonValue;

    MercenaryManager() = delete;

    // Keeps a copy of the table (an array of rows); anything else empties the configuration.
    static void initConfig(const base::JsonValue* config);
    // Decodes the hero notification and listens to it ahead of every later listener.
    static void init(net::GameClient& client);
    static void init();
    static void applyCheck(const net::messages::MercenaryCheckNotify& notify);

    // Configuration: null, -1, "" or an empty list for an unknown id or type.
    static const Row* getMercenaryConfig(std::string_view mId);
    static std::int32_t getMercenaryType(std::string_view mId);
    static std::string getMercenaryHead(std::string_view mId);
    // The rows of a type sorted by "rank"; null for an unknown type.
    static const std::vector<const Row*>* getMercenaryListByType(std::int32_t type);
    // Every hero type, in order of first appearance in the table.
    static const std::vector<std::int32_t>& mercenaryTypeList() { return s_types; }

    // Records: every hero the server listed by type (summoned or not), and the summoned ones by id.
    static InfoPtr allMercenaryInfoMapByType(std::int32_t type);
    static InfoPtr getMercenaryInfo(std::string_view mId);
    static bool haveMercenaryInfo(std::string_view mId) { return getMercenaryInfo(mId) != nullptr; }
    static bool isMercenaryHasCalled(std::int32_t type);
    static std::int32_t getMercenaryHasCalledNum() { return static_cast<std::int32_t>(s_infoById.size()); }
    static const std::map<std::string, InfoPtr, std::less<>>& MercenaryInfoList() { return s_infoById; }

    // The player's records go (a new login); the configuration stays.
    static void clearAll();
    // The configuration goes too (the end of a run).
    static void clearConfig();

private:
    static std::shared_ptr<rapidjson::Document> s_config;
    static std::map<std::string, const Row*, std::less<>> s_configMap;
    static std::vector<std::int32_t> s_types;
    static std::map<std::int32_t, std::vector<const Row*>> s_typeMap;
    static std::map<std::int32_t, InfoPtr> s_allInfoByType;
    static std::map<std::string, InfoPtr, std::less<>> s_infoById;
};

} // namespace kv::game

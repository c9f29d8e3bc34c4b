#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <rapidjson/document.h>

#include "base/RecordDocument.h"

namespace kv::net {
class GameClient;
}

namespace kv::items {

// The assemble rules: recipes turning base items and materials into a product for gold and money, under a
// minimum hero level. Loaded once from the rule table; lookups return the table's own rule objects.
class AssembleManager {
public:
    // How many of an item code the bag holds.
    using BagCount = std::function<std::int32_t(std::string_view itemCode)>;
    using Codes = std::vector<std::string>;

    explicit AssembleManager(BagCount bagCount = {});

    // Registers the request and answer with the connection; listens to nothing.
    static void init(net::GameClient& client);
    // Rebuilds every lookup from the parsed table; null or a value that is not an array leaves no rule.
    void initConfig(const rapidjson::Value* configArr);

    const rapidjson::Value* getConfig(std::int32_t index) const;
    std::int32_t getCostGold(std::int32_t index) const;
    std::int32_t getCostCoin(std::int32_t index) const;
    std::string getMainTargetItem(std::int32_t index) const;
    double getBaseChance(std::int32_t index) const;
    std::int32_t getMaxAddedItemNumber(std::int32_t index) const;
    std::string getRemark(std::int32_t index) const;
    bool getIsMaxlevelBass(std::int32_t index) const;
    bool getIsMaxlevelMaterial(std::int32_t index) const;
    // The item codes of each item set in the table's key order; null for an unknown rule.
    const Codes* getTargetItems(std::int32_t index) const;
    const Codes* getBassItems(std::int32_t index) const;
    const Codes* getMaterialItems(std::int32_t index) const;
    const Codes* getAddedItems(std::int32_t index) const;
    std::int32_t getTargetItemNum(std::int32_t index, std::string_view itemCode) const;
    std::int32_t getBassItemNum(std::int32_t index, std::string_view itemCode) const;
    std::int32_t getMaterialItemNum(std::int32_t index, std::string_view itemCode) const;
    std::int32_t getAddedItemNum(std::int32_t index, std::string_view itemCode) const;

    // Whether the rule can be done now with the local player's gold, money and the hero level given, and,
    // when asked, with the bag's materials; a material named in hasItems counts as present.
    bool assembleRuleCanbe(std::int32_t ruleId, bool checkMaterials = true, const Codes* hasItems = nullptr,
                           std::int32_t merLv = 0) const;

    std::size_t ruleCount() const { return m_configByIndex.size(); }

private:
    struct Lists {
        Codes targets, bases, materials, lucky;
    };
    std::int32_t countIn(std::int32_t index, const char* set, std::string_view itemCode) const;

    BagCount m_bagCount;
    base::TableDocument m_table;
    std::map<std::int32_t, const rapidjson::Value*> m_configByIndex;
    std::map<std::int32_t, Lists> m_lists;
};

} // namespace kv::items

#include "game/item/GameItemManager.h"
#include "base/RunScope.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <rapidjson/document.h>

namespace kv::game {

namespace {

// Each table is copied whole and indexed, so the rows live as long as the configuration.
std::vector<std::unique_ptr<rapidjson::Document>> s_tables;
std::map<std::string, const rapidjson::Value*, std::less<>> s_byCode;

} // namespace

void GameItemManager::addItemConfig(const base::JsonValue* table)
{
    if (!table || !table->IsArray())
        return;
    auto copy = std::make_unique<rapidjson::Document>();
    copy->CopyFrom(*table, copy->GetAllocator());
    for (const auto& row : copy->GetArray()) {
        const std::string code = base::JSONUtil::getStr(&row, {"code"});
        if (!code.empty())
            s_byCode[code] = &row;
    }
    s_tables.push_back(std::move(copy));
    base::RunScope::atEnd("GameItemManager", &GameItemManager::clearAll);
}

const base::JsonValue* GameItemManager::getItemConfig(std::string_view code)
{
    const auto found = s_byCode.find(code);
    return found == s_byCode.end() ? nullptr : found->second;
}

void GameItemManager::clearAll()
{
    s_byCode.clear();
    s_tables.clear();
}

} // namespace kv::game

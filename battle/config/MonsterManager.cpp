#include "battle/config/MonsterManager.h"

#include <cmath>

#include "base/LooseJson.h"

namespace kv::battle {

namespace loose = base::loose;

rapidjson::Document& MonsterManager::store()
{
    static rapidjson::Document doc(rapidjson::kArrayType);
    return doc;
}

std::map<std::string, const rapidjson::Value*, std::less<>>& MonsterManager::index()
{
    static std::map<std::string, const rapidjson::Value*, std::less<>> map;
    return map;
}

void MonsterManager::initConfig(const rapidjson::Value* configList)
{
    if (!configList || !configList->IsArray())
        return;
    rapidjson::Document& doc = store();
    for (const auto& row : configList->GetArray()) {
        if (row.IsObject() && loose::boolAt(row, "monsterCode"))
            doc.PushBack(rapidjson::Value(row, doc.GetAllocator()), doc.GetAllocator());
    }
    index().clear();
    for (const auto& row : doc.GetArray())
        index()[loose::textAt(row, "monsterCode")] = &row;
}

const rapidjson::Value* MonsterManager::getMonsterConfig(std::string_view monsterCode)
{
    auto found = index().find(monsterCode);
    return found == index().end() ? nullptr : found->second;
}

std::string MonsterManager::getMonsterModelId(std::string_view monsterCode)
{
    const rapidjson::Value* row = getMonsterConfig(monsterCode);
    if (!row || !loose::member(*row, "modelId"))
        return {};
    return loose::textAt(*row, "modelId");
}

double MonsterManager::getMonsterScale(std::string_view monsterCode)
{
    const rapidjson::Value* row = getMonsterConfig(monsterCode);
    if (!row)
        return 0;
    const rapidjson::Value* scale = loose::member(*row, "monsterScale");
    if (!loose::truthy(scale) || !scale->IsNumber())
        return 0;
    const double value = scale->GetDouble();
    return std::isfinite(value) ? value : 0;
}

void MonsterManager::clearAll()
{
    index().clear();
    store().SetArray();
}

} // namespace kv::battle

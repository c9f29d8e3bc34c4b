#include "battle/config/BuffManager.h"

#include "base/LooseJson.h"

namespace kv::battle {

rapidjson::Document& BuffManager::store()
{
    static rapidjson::Document doc(rapidjson::kArrayType);
    return doc;
}

std::map<std::int32_t, const rapidjson::Value*>& BuffManager::index()
{
    static std::map<std::int32_t, const rapidjson::Value*> map;
    return map;
}

void BuffManager::initConfig(const rapidjson::Value* config)
{
    if (!config || !config->IsArray())
        return;
    rapidjson::Document& doc = store();
    for (const auto& row : config->GetArray()) {
        if (!row.IsObject())
            continue;
        // Rows are appended to one array whose elements never move once the array stops growing, so the
        // index is rebuilt after the copy.
        doc.PushBack(rapidjson::Value(row, doc.GetAllocator()), doc.GetAllocator());
    }
    index().clear();
    for (const auto& row : doc.GetArray())
        index()[base::loose::intAt(row, "buffId")] = &row;
}

const rapidjson::Value* BuffManager::getBuffConfig(std::int32_t buffId)
{
    auto found = index().find(buffId);
    return found == index().end() ? nullptr : found->second;
}

void BuffManager::clearAll()
{
    index().clear();
    store().SetArray();
}

} // namespace kv::battle

#include "ui/text/DiversityManager.h"

#include "base/Environment.h"
#include "base/JSONUtil.h"
#include "base/Numbers.h"
#include "base/RunScope.h"

#include <algorithm>
#include <vector>

namespace kv::ui {

std::shared_ptr<const rapidjson::Document> DiversityManager::s_config;

void DiversityManager::init(std::shared_ptr<const rapidjson::Document> config)
{
    s_config = std::move(config);
    base::RunScope::atEnd("DiversityManager", &DiversityManager::clearAll);
    base::Environment::setLanguageLookup(
        [](std::string_view section, std::string_view key, std::span<const std::string> args) {
            return getString(section, key, args);
        });
}

const rapidjson::Value* DiversityManager::diversityStrConfig() { return s_config.get(); }

std::string DiversityManager::getString(std::string_view name, std::string_view subName,
                                        std::span<const std::string> varStr)
{
    if (!s_config || !s_config->IsObject())
        return "";
    std::string text = base::JSONUtil::getStr(s_config.get(), {name, subName}, "");
    std::erase(text, '\r');
    std::erase(text, '\t');
    for (std::size_t i = 0; i < varStr.size(); ++i) {
        std::string mark = "_%" + std::to_string(i) + "_";
        if (auto at = text.find(mark); at != std::string::npos)
            text.replace(at, mark.size(), varStr[i]);
    }
    return text;
}

std::string DiversityManager::getRandomName(std::int32_t)
{
    std::vector<std::string> parts;
    for (std::string_view suffix : {"_1", "_2", "_3"}) {
        std::string key = "randomNameSex" + std::string(suffix);
        std::string listText = getString("CreateRolePage", key);
        std::vector<std::string> list;
        std::size_t start = 0;
        for (;;) {
            std::size_t comma = listText.find(',', start);
            list.push_back(listText.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
            if (comma == std::string::npos)
                break;
            start = comma + 1;
        }
        double draw = std::clamp(base::Environment::random(), 0.0, 1.0);
        auto index = static_cast<std::size_t>(
            std::min(draw * static_cast<double>(list.size()), static_cast<double>(list.size() - 1)));
        parts.push_back(list[index]);
    }
    return getString("CreateRolePage", "randomName", parts);
}

void DiversityManager::clearAll()
{
    s_config = nullptr;
    base::Environment::setLanguageLookup(nullptr);
}

} // namespace kv::ui

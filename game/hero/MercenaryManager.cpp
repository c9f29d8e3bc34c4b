#include "game/hero/MercenaryManager.h"

#include <algorithm>

#include "base/Debugger.h"
#include "game/GameContext.h"
#include "net/GameClient.h"
#include "net/messages/hero/mercenary.h"

namespace kv::game {

using net::messages::MercenaryCheckNotify;
using net::messages::MercenaryInfo;

std::shared_ptr<rapidjson::Document> MercenaryManager::s_config;
std::map<std::string, const MercenaryManager::Row*, std::less<>> MercenaryManager::s_configMap;
std::vector<std::int32_t> MercenaryManager::s_types;
std::map<std::int32_t, std::vector<const MercenaryManager::Row*>> MercenaryManager::s_typeMap;
std::map<std::int32_t, MercenaryManager::InfoPtr> MercenaryManager::s_allInfoByType;
std::map<std::string, MercenaryManager::InfoPtr, std::less<>> MercenaryManager::s_infoById;

namespace {
// One listener however often init runs; it lets go safely when the run's client is gone first.
net::CommandSubscription s_checkListener;
} // namespace

void MercenaryManager::initConfig(const base::JsonValue* config)
{
    s_configMap.clear();
    s_types.clear();
    s_typeMap.clear();
    s_config = std::make_shared<rapidjson::Document>();
    if (!config || !config->IsArray()) {
        base::Debugger::log("MercenaryManager: the hero table is not an array");
        s_config.reset();
        return;
    }
    s_config->CopyFrom(*config, s_config->GetAllocator());
    for (const Row& row : s_config->GetArray()) {
        if (!row.IsObject())
            continue;
        const std::string id = base::JSONUtil::getStr(&row, {"id"});
        s_configMap.insert_or_assign(id, &row);
        const std::int32_t type = base::JSONUtil::getInt(&row, {"type"});
        if (!s_typeMap.contains(type))
            s_types.push_back(type);
        s_typeMap[type].push_back(&row);
    }
    for (auto& [type, rows] : s_typeMap) {
        std::stable_sort(rows.begin(), rows.end(), [](const Row* a, const Row* b) {
            return base::JSONUtil::getNumber(a, {"rank"}) < base::JSONUtil::getNumber(b, {"rank"});
        });
    }
}

void MercenaryManager::init()
{
    if (net::GameClient* client = GameContext::gameClient())
        init(*client);
    else
        base::Debugger::log("MercenaryManager: no game client");
}

void MercenaryManager::init(net::GameClient& client)
{
    s_checkListener = client.on<MercenaryCheckNotify>(&MercenaryManager::applyCheck, 0);
}

void MercenaryManager::applyCheck(const MercenaryCheckNotify& notify)
{
    for (const auto& record : notify.mercenaryList) {
        if (!record)
            continue;
        const Row* row = getMercenaryConfig(record->mercenaryId);
        if (!row)
            continue;
        const std::int32_t type = base::JSONUtil::getInt(row, {"type"});
        InfoPtr& kept = s_allInfoByType[type];
        if (!kept)
            kept = std::make_shared<MercenaryInfo>();
        *kept = *record;
        if (record->starNum == 0) {
            s_infoById.erase(record->mercenaryId);
            continue;
        }
        // One summoned version per type: the versions of the type that were summoned before give way.
        for (auto it = s_infoById.begin(); it != s_infoById.end();) {
            if (getMercenaryType(it->first) == type)
                it = s_infoById.erase(it);
            else
                ++it;
        }
        s_infoById.insert_or_assign(record->mercenaryId, std::make_shared<MercenaryInfo>(*record));
    }
}

const MercenaryManager::Row* MercenaryManager::getMercenaryConfig(std::string_view mId)
{
    const auto it = s_configMap.find(mId);
    return it == s_configMap.end() ? nullptr : it->second;
}

std::int32_t MercenaryManager::getMercenaryType(std::string_view mId)
{
    const Row* row = getMercenaryConfig(mId);
    return row ? base::JSONUtil::getInt(row, {"type"}, -1) : -1;
}

std::string MercenaryManager::getMercenaryHead(std::string_view mId)
{
    return base::JSONUtil::getStr(getMercenaryConfig(mId), {"headIconRes"});
}

const std::vector<const MercenaryManager::Row*>* MercenaryManager::getMercenaryListByType(std::int32_t type)
{
    const auto it = s_typeMap.find(type);
    return it == s_typeMap.end() ? nullptr : &it->second;
}

MercenaryManager::InfoPtr MercenaryManager::allMercenaryInfoMapByType(std::int32_t type)
{
    const auto it = s_allInfoByType.find(type);
    return it == s_allInfoByType.end() ? nullptr : it->second;
}

MercenaryManager::InfoPtr MercenaryManager::getMercenaryInfo(std::string_view mId)
{
    const auto it = s_infoById.find(mId);
    return it == s_infoById.end() ? nullptr : it->second;
}

bool MercenaryManager::isMercenaryHasCalled(std::int32_t type)
{
    const InfoPtr info = allMercenaryInfoMapByType(type);
    return info && info->starNum > 0;
}

void MercenaryManager::clearAll()
{
    s_allInfoByType.clear();
    s_infoById.clear();
}

void MercenaryManager::clearConfig()
{
    clearAll();
    s_checkListener.reset();
    s_config.reset();
    s_configMap.clear();
    s_types.clear();
    s_typeMap.clear();
}

} // namespace kv::game

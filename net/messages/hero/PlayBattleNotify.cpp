#include <rapidjson/document.h>

#include "base/Debugger.h"
#include "base/LooseJson.h"
#include "net/messages/hero/battle.h"

namespace kv::net::messages {

using namespace base::loose;

std::shared_ptr<PlayBattleNotify> PlayBattleNotify::createFromConfig(const rapidjson::Value& config)
{
    // The config may come from the server (a recorded battle's JSON): a battle without its teams cannot be
    // played, so it is refused here rather than failing later in the battle screens.
    if (!config.IsObject()) {
        base::Debugger::log("PlayBattleNotify.createFromConfig: the battle config is not an object");
        return nullptr;
    }
    for (const char* key : {"leftTeam", "rightTeam"}) {
        const rapidjson::Value* team = member(config, key);
        if (!team || !team->IsObject()) {
            base::Debugger::log(std::string("PlayBattleNotify.createFromConfig: no battle without \"") + key + "\"");
            return nullptr;
        }
    }

    auto battle = std::make_shared<PlayBattleNotify>();
    battle->battleID = textAt(config, "battleID");
    battle->battleType = static_cast<std::uint32_t>(intAt(config, "battleType"));
    battle->battleWin = boolAt(config, "battleWin");
    battle->exp = intAt(config, "exp");
    battle->gold = intAt(config, "gold");
    if (const auto* items = member(config, "awardItems"); truthy(items) && items->IsObject()) {
        for (const auto& entry : items->GetObject())
            battle->awardItemMap.set(entry.name.GetString(), static_cast<std::uint32_t>(toInt(&entry.value)));
    }
    if (boolAt(config, "fixBattleId"))
        battle->fixBattleId = textAt(config, "fixBattleId");
    if (const auto* hpItems = member(config, "awardHpItems"); hpItems && hpItems->IsObject()) {
        for (const auto& entry : hpItems->GetObject())
            battle->awardHpItems.set(entry.name.GetString(), toText(&entry.value));
    }
    battle->leftTeam = BattleTeamInfo::createFromConfig(*member(config, "leftTeam"));
    battle->rightTeam = BattleTeamInfo::createFromConfig(*member(config, "rightTeam"));
    if (const auto* steps = member(config, "battleInfo"); steps && steps->IsArray()) {
        for (const auto& step : steps->GetArray()) {
            if (auto point = BattlePointInfo::createFromConfig(step))
                battle->battleInfo.push_back(std::move(point));
        }
    }
    return battle;
}

} // namespace kv::net::messages

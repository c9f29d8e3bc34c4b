#pragma once

// What the local world holds of an account, read as its store keeps it: the walks compare the screen with it.
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include <rapidjson/document.h>

#include "net/messages/hero/battle.h"
#include "tests/app/PlayerWalk.h"
#include "tests/support/TestSupport.h"

namespace kv::test {

// A world feature's saved state of the account's role (an empty object when there is none or it is unreadable).
inline rapidjson::Document featureState(PlayerWalk& walk, const std::string& user, std::string_view feature)
{
    rapidjson::Document state(rapidjson::kObjectType);
    const world::WorldState::Player* role = walk.state().roleOf(user, walk.serverId());
    if (!role)
        return state;
    if (const auto found = role->features.find(feature); found != role->features.end()) {
        state.Parse(found->second.c_str());
        if (state.HasParseError())
            state.SetObject();
    }
    return state;
}

// The last battle the world resolved for the account, as it sent it; null before the first.
inline std::shared_ptr<net::messages::PlayBattleNotify> lastBattle(PlayerWalk& walk, const std::string& user)
{
    const rapidjson::Document state = featureState(walk, user, "battle");
    if (!state.IsObject() || !state.HasMember("lastWar") || !state["lastWar"].IsObject())
        return nullptr;
    return net::messages::PlayBattleNotify::createFromConfig(state["lastWar"]);
}

// The words a guide of the demo content's guide table shows ("" when it has none): what the player reads while
// the guide stands.
inline std::string guideText(std::string_view guideId)
{
    std::ifstream in(sourceDir() / "demo/world/content/config/noviceGuideConfig.inf", std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    rapidjson::Document table;
    table.Parse(text.c_str());
    if (table.HasParseError() || !table.IsArray())
        return {};
    for (const auto& guide : table.GetArray()) {
        if (guide.IsObject() && guide.HasMember("guideId") && guide["guideId"].IsString() &&
            guide["guideId"].GetString() == guideId && guide.HasMember("guideText") && guide["guideText"].IsString())
            return guide["guideText"].GetString();
    }
    return {};
}

} // namespace kv::test

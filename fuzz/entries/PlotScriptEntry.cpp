// Arbitrary text as the plot table, each plot of it (at most eight) started and played on the manual clock
// inside a battle session, with a campaign map of loose roles for the campaign-map points: dialogues, skills,
// bubbles, effects, full-screen texts, taps, role actions, roles added and removed, walks, rebirths, turns and
// escapes as a table may write them. A plot plays for a minute of game time at most and is stopped, and nothing
// is left playing.
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <rapidjson/document.h>

#include "base/JSONUtil.h"
#include "battle/playback/BattleEnvironment.h"
#include "battle/playback/BattleSession.h"
#include "battle/plot/BattlePlotManager.h"
#include "battle/plot/IPlotActMap.h"
#include "battle/plot/PlotPlayer.h"
#include "engine/core/JugglerManager.h"
#include "fuzz/entries/FuzzCheck.h"
#include "fuzz/entries/FuzzEngine.h"
#include "fuzz/entries/FuzzEntries.h"
#include "game/map/GameRole.h"
#include "game/player/ConditionManager.h"
#include "platform/Log.h"
#include "scene/display/Sprite.h"
#include "ui/KvUIManager.h"

namespace {

class LooseRoles : public kv::battle::IPlotActMap {
public:
    kv::game::GameRole* getRoleById(std::string_view id) override
    {
        for (const auto& role : roles)
            if (role->id() == id)
                return role.get();
        return nullptr;
    }
    void addRoleToMap(const std::shared_ptr<kv::game::GameRole>& role) override
    {
        if (role && roles.size() < 64)
            roles.push_back(role);
    }
    void removeRoleById(std::string_view id) override
    {
        std::erase_if(roles, [id](const auto& role) { return role->id() == id; });
    }
    void setViewCenter(std::int32_t, std::int32_t, bool) override { }
    kv::scene::Point playerRolePosition() override { return {100, 200}; }
    std::shared_ptr<kv::scene::DisplayObject> uiSprite() override { return layer; }
    std::shared_ptr<kv::scene::DisplayObject> noviceGuideSprite() override { return nullptr; }
    std::shared_ptr<kv::scene::DisplayObject> friendLayer() override { return nullptr; }

    std::vector<std::shared_ptr<kv::game::GameRole>> roles;
    std::shared_ptr<kv::scene::Sprite> layer = std::make_shared<kv::scene::Sprite>();
};

} // namespace

void kv::fuzz::fuzzPlotScript(std::span<const std::uint8_t> data)
{
    platform::setLogLevel(platform::LogLevel::Off);
    rapidjson::Document table;
    if (!base::JSONUtil::parse(table, std::string_view(reinterpret_cast<const char*>(data.data()), data.size()))
             .empty() ||
        !table.IsArray())
        return;
    FuzzEngine eng;
    battle::BattleEnvironment environment;
    engine::JugglerManager jugglers;
    auto session = std::make_unique<battle::BattleSession>(environment, nullptr, &eng.loop);
    ui::KvUIManager::initUI(std::make_shared<scene::Sprite>());
    LooseRoles map;
    for (const char* id : {"r1", "r2"}) {
        auto role = game::GameRole::create("none", game::RoleType::MONSTER);
        role->setId(id);
        map.roles.push_back(role);
    }
    auto player = std::make_unique<battle::PlotPlayer>(&map);
    battle::BattlePlotManager::init();
    battle::BattlePlotManager::initConfig(&table);

    std::vector<std::string> ids;
    for (const auto& plot : table.GetArray()) {
        const auto* id = plot.IsObject() ? base::JSONUtil::getValue(&plot, {"plotId"}) : nullptr;
        if (id && !id->IsNull() && ids.size() < 8)
            ids.push_back(base::JSONUtil::toText(*id));
    }
    for (const std::string& id : ids) {
        if (!battle::BattlePlotManager::startPlot(id))
            continue;
        for (int frame = 0; frame < 2000 && battle::BattlePlotManager::isPlaying(); ++frame) {
            eng.loop.advance(30);
            jugglers.advanceTime(0.03);
        }
        battle::BattlePlotManager::stopAndClearCurrentPlot();
        fuzzCheck(!battle::BattlePlotManager::isPlaying(), "a stopped plot plays no more");
    }
    player.reset();
    game::ConditionManager::clearAll();
    ui::KvUIManager::clearAll();
    session.reset();
}

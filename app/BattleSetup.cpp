#include "app/BattleSetup.h"

#include "app/ConfigDispatch.h"
#include "battle/config/BattleConfig.h"
#include "battle/config/BuffManager.h"
#include "battle/config/MonsterManager.h"
#include "battle/playback/BattleManager.h"
#include "engine/map/MapManager.h"
#include "game/GameContext.h"
#include "game/login/LoginScene.h"
#include "game/scenes/CreateRolePlotScene.h"
#include "game/scenes/GameMainScene.h"
#include "game/scenes/IOpeningBattle.h"
#include "ui/KvUIManager.h"

namespace kv::app {

namespace {

// The story battle of a new account, played by the battle manager for the opening scene.
class OpeningBattle : public game::IOpeningBattle {
public:
    bool playBattleInfoConfig(std::string_view name, std::function<void()> onComplete) override
    {
        if (!battle::BattleManager::playBattleInfoConfig(name))
            return false;
        battle::BattleManager::onBattleCompleteFun = std::move(onComplete);
        return true;
    }
    // The battle's record goes with its map: the player is not in a battle any more once the story ends.
    void clearBattleMap() override { battle::BattleManager::recoveryToClear(); }
    void disposeBattleTexture() override { battle::BattleManager::disposeBattleTexture(); }
};

OpeningBattle& openingBattle()
{
    static OpeningBattle battle;
    return battle;
}

} // namespace

void BattleSetup::registerTables(ConfigDispatch& dispatch)
{
    dispatch.registerTable("config/buffConfig.inf",
                           [](const rapidjson::Value* value) { battle::BuffManager::initConfig(value); });
    dispatch.registerTable("config/battleConfig.inf",
                           [](const rapidjson::Value* value) { battle::BattleManager::initConfig(value); });
    dispatch.registerTable("config/battleInfo.inf",
                           [](const rapidjson::Value* value) { battle::BattleManager::initBattleInfoConfig(value); });
    dispatch.registerTable("config/monsterConfig.inf",
                           [](const rapidjson::Value* value) { battle::MonsterManager::initConfig(value); });
}

void BattleSetup::addInitStep(platform::EventLoop& loop)
{
    game::GameContext::addInitStep("BattleManager.init", [&loop] {
        battle::BattleManager::init(game::GameContext::gameClient(), &loop);
        battle::BattleManager::Hooks hooks;
        hooks.loginSceneOnStage = [] {
            auto scene = ui::KvUIManager::getRegedUIInstance(game::LoginScene::REG_UI_NAME);
            return scene && scene->parent() != nullptr;
        };
        // The main scene is drawn over the stage: it steps aside while a battle is on.
        hooks.closeMainUI = [] {
            if (const auto& scene = game::GameMainScene::inc())
                scene->setVisible(false);
        };
        hooks.showMainUI = [] {
            if (const auto& scene = game::GameMainScene::inc())
                scene->setVisible(true);
        };
        battle::BattleManager::setHooks(std::move(hooks));
        game::CreateRolePlotScene::setBattle(&openingBattle());
    });
}

void BattleSetup::leaveWorld()
{
    if (battle::BattleManager::isInBattle())
        battle::BattleManager::recoveryToClear();
    battle::BattleManager::onBattleCompleteFun = nullptr;
}

void BattleSetup::clearAll()
{
    if (game::CreateRolePlotScene::battle() == &openingBattle())
        game::CreateRolePlotScene::setBattle(nullptr);
    battle::BattleManager::clearAll();
    battle::BattleConfig::clearAll();
    battle::BuffManager::clearAll();
    battle::MonsterManager::clearAll();
    engine::MapManager::clearAll();
}

} // namespace kv::app

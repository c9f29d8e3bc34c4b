/*
 * Runs the opening from scripted battle to character creation. create() builds the scene and
 * starts the battle; its end, or the scene reaching the stage when no battle could start, leads to
 * onBattleComplete, which clears the battle away and calls onPlotFlashComplete to open the
 * creation window. The battle system is looked up through the current RunContext at each use, so
 * it may be absent at any step.
 */
#include "game/scenes/CreateRolePlotScene.h"

#include "engine/basic/KvEng.h"
#include "game/RunContext.h"
#include "game/createrole/CreateRoleUI.h"
#include "game/scenes/GameMainScene.h"
#include "game/scenes/IOpeningBattle.h"
#include "platform/Log.h"
#include "platform/overlay/NativeOverlay.h"
#include "shell/services/DataCollecterManager.h"
#include "shell/services/DataEventType.h"
#include "ui/KvUIManager.h"

namespace kv::game {

void CreateRolePlotScene::setBattle(IOpeningBattle* battle)
{
    if (RunContext* run = RunContext::current())
        run->setOpeningBattle(battle);
}

IOpeningBattle* CreateRolePlotScene::battle()
{
    RunContext* run = RunContext::current();
    return run ? run->openingBattle() : nullptr;
}

std::shared_ptr<CreateRolePlotScene> CreateRolePlotScene::create(ICreateRoleViews* views)
{
    auto scene = std::make_shared<CreateRolePlotScene>(views);
    // Starting is kept out of the constructor because the battle's end may reach
    // onPlotFlashComplete, whose shared_from_this works only once a shared_ptr owns the scene.
    scene->start();
    return scene;
}

CreateRolePlotScene::CreateRolePlotScene(ICreateRoleViews* views)
    : m_views(views)
{
    auto& eng = engine::KvEng::instance();
    const platform::NativeSprite* stage = GameMainScene::flashStage();
    const platform::NativeOverlay* overlay = stage ? stage->stage() : nullptr;
    // Scales engine scene units to the native stage: a stage 1920 wide over a scene 960 wide gives
    // a scale of 2. While either scene size is 0 the scale stays as it was, which avoids a
    // division by zero.
    if (overlay && eng.sceneWidth() > 0 && eng.sceneHeight() > 0) {
        setScaleX(static_cast<double>(overlay->stageWidth()) / eng.sceneWidth());
        setScaleY(static_cast<double>(overlay->stageHeight()) / eng.sceneHeight());
    }
}

CreateRolePlotScene::~CreateRolePlotScene() { *m_alive = false; }

void CreateRolePlotScene::start()
{
    shell::DataCollecterManager::OnEvent(std::string(shell::DataEventType::BEGIN_FIRSTWAR));
    if (IOpeningBattle* opening = battle()) {
        // The battle system may keep the callback longer than the scene lives. The callback
        // therefore checks this flag before it touches the scene, and the weak pointer does not
        // prolong the flag's life.
        std::weak_ptr<bool> alive = m_alive;
        m_playing = opening->playBattleInfoConfig(OPENING_BATTLE, [this, alive] {
            if (auto flag = alive.lock(); flag && *flag)
                onBattleComplete();
        });
    }
    if (m_playing)
        return;
    platform::logInfo("plot: no opening battle to play; on to character creation");
    // The end waits for the stage because create() has not yet returned the scene; ending at once
    // would open character creation before the caller could add the scene.
    onAddedToStage.connect([this] {
        if (!m_done)
            onBattleComplete();
    });
}

void CreateRolePlotScene::onBattleComplete()
{
    if (m_done)
        return;
    // Set before the clean-up, so a second call made from within it returns at once and the end is
    // reported once.
    m_done = true;
    m_playing = false;
    shell::DataCollecterManager::OnEvent(std::string(shell::DataEventType::END_FIRSTWAR));
    if (IOpeningBattle* opening = battle())
        opening->clearBattleMap();
    ui::KvUIManager::closeUI(BATTLE_UI, false);
    ui::KvUIManager::closeUI(BATTLE_HIT_GOLD_UI, false);
    // The textures go last, after the map and both windows that may still draw them.
    if (IOpeningBattle* opening = battle())
        opening->disposeBattleTexture();
    onPlotFlashComplete();
}

void CreateRolePlotScene::onPlotFlashComplete()
{
    // The stage may hold the last reference: keep this alive to the end of the call.
    auto self = shared_from_this();
    if (parent())
        parent()->removeChild(this);
    // A window left from an earlier plot would answer the same server replies: it goes first.
    if (auto earlier = ui::KvUIManager::getRegedUIInstance(CreateRoleUI::REG_UI_NAME))
        ui::KvUIManager::closeUI(earlier, true);
    // Registered first, since showUI finds the window by its name.
    ui::KvUIManager::regUI(CreateRoleUI::REG_UI_NAME, ui::KvUIBase::create<CreateRoleUI>(m_views));
    ui::KvUIManager::showUI(CreateRoleUI::REG_UI_NAME, false, false);
}

} // namespace kv::game

/*
 * Connects the server-launch and lottery models to their config tables, their windows and the
 * event dot on the head panel. Table callbacks fill the two models, and a game init step later
 * registers windows built on those same models, with this object passed in as their host. The
 * callbacks and the init step capture this object by pointer, so it must stay alive and in place
 * for as long as they can run.
 */
#include "app/LaunchSetup.h"

#include "app/ConfigDispatch.h"
#include "app/SetupKit.h"
#include "engine/sound/GameSoundManager.h"
#include "events/openserver/OpenServerItem.h"
#include "game/GameContext.h"
#include "game/RunContext.h"
#include "game/item/BagModel.h"
#include "hud/head/HeadUI.h"
#include "hud/left/LeftUI.h"
#include "items/BagCells.h"
#include "ui/KvUIManager.h"
#include "ui/WindowName.h"

namespace kv::app {

LaunchSetup::LaunchSetup(platform::EventLoop& loop)
    : m_loop(loop)
    , m_random(std::random_device{}())
{
}

LaunchSetup::~LaunchSetup() = default;

void LaunchSetup::registerTables(ConfigDispatch& dispatch)
{
    dispatch.registerTable("config/openServerConfig.inf",
                           [this](const rapidjson::Value* table) { m_openServer.initConfig(table); });
    dispatch.registerTable("config/lotteryConfig.inf",
                           [this](const rapidjson::Value* table) { m_lottery.initConfig(table); });
}

std::vector<std::string> LaunchSetup::preloadList()
{
    return PreloadList()
        .layouts({events::OpenServerUI::LAYOUT, events::OpenServerItem::LAYOUT, events::OpenServerListBar::LAYOUT,
                  events::LotteryUI::LAYOUT, hud::LeftUI::LAYOUT})
        .atlases({events::OpenServerUI::UI_RES, events::LotteryUI::UI_RES, hud::LeftUI::UI_RES});
}

void LaunchSetup::install()
{
    // Nothing is built here; the windows come into being only when the game context runs this
    // step.
    game::GameContext::addInitStep("LaunchSetup.installWindows", [this] { installWindows(); });
}

void LaunchSetup::installWindows()
{
    ui::KvUIManager::regUI(events::OpenServerUI::REG_UI_NAME,
                           ui::KvUIBase::create<events::OpenServerUI>(m_openServer, *this, m_loop));
    ui::KvUIManager::regUI(events::LotteryUI::REG_UI_NAME,
                           ui::KvUIBase::create<events::LotteryUI>(m_lottery, *this, m_loop));
    // The left column gets a function rather than a number, so each call reads the lottery's
    // current open level, including one from a table parsed after the window was made.
    ui::KvUIManager::regUI(hud::LeftUI::REG_UI_NAME,
                           ui::KvUIBase::create<hud::LeftUI>([this] { return std::int64_t{m_lottery.openLevel()}; }));
}

void LaunchSetup::leaveWorld()
{
    // The cast gives null when no such window is registered, and then the pushed content is
    // cleared on the model directly.
    if (auto window = std::dynamic_pointer_cast<events::OpenServerUI>(
            ui::KvUIManager::getRegedUIInstance(events::OpenServerUI::REG_UI_NAME)))
        window->leaveWorld();
    else
        m_openServer.clearDynamicConfig();
    if (auto lottery = std::dynamic_pointer_cast<events::LotteryUI>(
            ui::KvUIManager::getRegedUIInstance(events::LotteryUI::REG_UI_NAME)))
        lottery->leaveWorld();
}

void LaunchSetup::setActivityDot(bool visible)
{
    // Without a head panel or its dot the request is dropped, not remembered, so a caller must set
    // it again once the panel exists.
    if (auto head =
            std::dynamic_pointer_cast<hud::HeadUI>(ui::KvUIManager::getRegedUIInstance(hud::HeadUI::REG_UI_NAME)))
        if (scene::DisplayObject* dot = head->actRedImg())
            dot->setVisible(visible);
}

bool LaunchSetup::activityDotVisible() const
{
    auto head = std::dynamic_pointer_cast<hud::HeadUI>(ui::KvUIManager::getRegedUIInstance(hud::HeadUI::REG_UI_NAME));
    scene::DisplayObject* dot = head ? head->actRedImg() : nullptr;
    // False can also mean that the panel or dot does not exist yet.
    return dot && dot->visible();
}

bool LaunchSetup::checkEmptyBagCount(std::int32_t count)
{
    const game::BagModel* bag = game::RunContext::slot(&game::RunContext::bag);
    // With no bag the answer is false for any count, even 0.
    return bag && items::checkEmptyBagCount(*bag, count);
}

void LaunchSetup::showNextGains()
{
    // The gains pop-up (the gains feature's) shows what the player won.
    ui::KvUIManager::showUI(ui::WindowName::ItemAddNewUI, true, true);
}

void LaunchSetup::playSound(std::string_view res) { engine::GameSoundManager::playEffectSound(res); }

// The distribution can be rebuilt per call because the generator state lives in m_random, seeded
// once at construction.
double LaunchSetup::random() { return std::uniform_real_distribution<double>(0.0, 1.0)(m_random); }

} // namespace kv::app

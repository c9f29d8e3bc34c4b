// The equipment-and-bag screen of a player wearing six items: a 769 of all sixty cells (icons made for every
// cell and the old ones destroyed), and a burst of twenty one-cell notifications answered by the one badge
// scan 0.5 s later (µs per notification or burst, scans per burst). Built from the demo world's layouts, item
// table and language pack; pictures draw plain.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <rapidjson/document.h>

#include "base/JSONUtil.h"
#include "bench/support/DemoWindows.h"
#include "engine/core/JugglerManager.h"
#include "game/RunContext.h"
#include "game/item/BagModel.h"
#include "game/item/GameItemManager.h"
#include "game/player/LocalPlayer.h"
#include "game/player/LocalPlayerManager.h"
#include "items/equip/EarnedTitles.h"
#include "items/equip/EquipBagSurroundings.h"
#include "items/equip/EquipBagUI.h"
#include "net/messages/bag/playerBag.h"
#include "net/messages/login/player.h"
#include "net/messages/records/equip.h"
#include "net/messages/records/items.h"
#include "net/messages/records/player.h"
#include "net/messages/records/playerBag.h"
#include "scene/animation/Juggler.h"
#include "scene/display/Sprite.h"
#include "tests/engine/MapTestSupport.h"
#include "tests/ui/TestIconServices.h"
#include "ui/KvUIManager.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/text/DiversityManager.h"

namespace {

using namespace kv;
using namespace kv::net::messages;

// The order matters: the worn items pair these codes with equip kinds by position.
const char* const kSet[] = {"ring1", "earring1", "torque1", "hat1", "shoes1", "cloth1"};

using bench::demoFile;

// Answers the screen's questions with fixed values: messages are dropped, gold always suffices,
// opening cells costs 0 and the tables are empty. The times therefore hold no network or outside
// lookup work.
struct Env : items::EquipBagSurroundings {
    void send(const net::NetCommandPtr&) override { }
    bool checkPlayerGold(std::int32_t) override { return true; }
    std::int32_t getOpenBagCost(std::int32_t, std::int32_t) override { return 0; }
    void unloadEquipByKind(std::int32_t) override { }
    void attachTopBar(std::string_view) override { }
    bool assembleRuleCanbe(std::int32_t, std::string_view) override { return false; }
    void refreshRole(bool, bool) override { }
    std::vector<const base::JsonValue*> rows() override { return {}; }
    const base::JsonValue* row(std::int32_t) override { return nullptr; }
    std::vector<std::string> ids() override { return {}; }
};

// Builds one bag cell. The index is part of the item id, so equal codes in different cells stay
// different items: cell 1 gives b1stoneUp and cell 3 gives b3stoneUp.
std::shared_ptr<BagItemInfo> cell(std::uint32_t index, const std::string& code, std::int32_t count)
{
    auto info = std::make_shared<BagItemInfo>();
    info->bagIndex = index;
    info->itemInfo = std::make_shared<GameItemInfo>();
    info->itemInfo->itemId = "b" + std::to_string(index) + code;
    info->itemInfo->itemCode = code;
    info->itemInfo->itemCount = count;
    return info;
}

// Member order carries the lifetimes: the screen is created from env, bag and titles, so these are
// declared before it and destroyed after it. runContext comes first and so outlives every other
// member.
struct Fixture {
    kv::game::RunContext runContext;
    game::LocalPlayer player;
    engine::test::MapFixture map;
    Env env;
    game::BagModel bag;
    items::EarnedTitles titles;
    std::shared_ptr<items::EquipBagUI> screen;
    PlayerBagItemCheckNotify full;
    std::vector<PlayerBagItemCheckNotify> burst;

    // All members, iconTables included, exist before this body runs, though iconTables is declared
    // last. The body then goes from tables to player to screen, and ends with the screen shown and
    // settled.
    Fixture()
    {
        bench::openDemoWindows({items::EquipBagUI::LAYOUT.data(), "DetailAttrButtonUIMC"});
        for (const char* table : {"config/itemEquipment.inf", "config/itemCollection.inf"}) {
            rapidjson::Document items;
            base::JSONUtil::parse(items, demoFile(table));
            game::GameItemManager::addItemConfig(&items);
        }
        // Captures nothing and asks the item table at each call, so it needs no table of its own.
        iconTables.itemRows = [](std::string_view code) { return game::GameItemManager::getItemConfig(code); };
        EnterWorldAnswer enter;
        enter.playerInfo = std::make_shared<LocalPlayerInfo>();
        enter.playerInfo->playerId = "p1";
        enter.playerInfo->level = 20;
        game::LocalPlayerManager::onPlayerEnterWorld(enter);
        screen = ui::KvUIBase::create<items::EquipBagUI>(env, nullptr, bag, titles);
        ui::KvUIManager::regUI(items::EquipBagUI::REG_UI_NAME, screen);
        // Matches the sixty cells of the full notification, so every cell it names is open.
        bag.setEnabledBagCount(60);
        items::EquipBagUI::EquipList worn;
        // Kinds 11 to 16 go to the six codes in order: ring1 gets 11, earring1 12, up to cloth1
        // with 16.
        for (std::uint32_t k = 0; k < 6; ++k) {
            auto e = std::make_shared<EquipmentItemInfo>();
            e->equipKind = 11 + k;
            e->itemInfo = std::make_shared<GameItemInfo>();
            e->itemInfo->itemId = "w" + std::to_string(k);
            e->itemInfo->itemCode = kSet[k];
            e->itemInfo->itemCount = 1;
            worn.push_back(e);
        }
        screen->onEquipCheck(worn);
        full.bagIndex = 1;
        // Odd cells hold stoneUp. Even ones take kSet[i % 6], which for even i is only ring1,
        // torque1 or shoes1. Counts run 1, 2, 3, 4 and repeat, so cell 5 is stoneUp with 2 and
        // cell 8 is torque1 with 1.
        for (std::uint32_t i = 0; i < 60; ++i)
            full.items.push_back(cell(i, i % 2 ? "stoneUp" : kSet[i % 6], 1 + static_cast<std::int32_t>(i % 4)));
        // Each notification carries one cell whose count equals its index, 0 to 19, so the first
        // one sends a count of 0.
        for (std::uint32_t i = 0; i < 20; ++i) {
            PlayerBagItemCheckNotify one;
            one.bagIndex = 1;
            one.items.push_back(cell(i, "stoneUp", static_cast<std::int32_t>(i)));
            burst.push_back(one);
        }
        ui::KvUIManager::showUI(items::EquipBagUI::REG_UI_NAME);
        // 0.6 s is longer than the 0.5 s wait of the badge scan, so a scan asked for during set-up
        // runs here and not in a measurement.
        engine::JugglerManager::uiJuggler()->advanceTime(0.6);
    }
    ~Fixture()
    {
        // The fixture lets go of its own reference first, then the windows close, and the item
        // table goes last because the icons read their rows from it.
        screen.reset();
        bench::closeDemoWindows();
        game::GameItemManager::clearAll();
    }
    // The icons read the item rows.
    kv::test::TestIconTables iconTables;
};

// Applies the same full notification over and over. The juggler stands still inside the loop, so
// the delayed badge scan is not part of the time.
void BM_EquipBagFullBag(benchmark::State& state)
{
    Fixture fixture;
    for (auto _ : state)
        fixture.bag.apply(fixture.full);
    // Runs the scan still waiting after the loop, while the fixture is alive and outside the timed
    // part.
    engine::JugglerManager::uiJuggler()->advanceTime(0.6);
}
BENCHMARK(BM_EquipBagFullBag)->Unit(benchmark::kMicrosecond);

void BM_EquipBagBurstAndOneScan(benchmark::State& state)
{
    Fixture fixture;
    // Read after the fixture is built, so scans from the set-up are not counted.
    const std::int32_t scansBefore = fixture.screen->promptScans();
    std::int64_t bursts = 0;
    for (auto _ : state) {
        for (const auto& one : fixture.burst)
            fixture.bag.apply(one);
        // No juggler time passes during the twenty notifications, so they all fall within one
        // wait; this step completes it and the scan is timed with its burst.
        engine::JugglerManager::uiJuggler()->advanceTime(0.5);
        ++bursts;
    }
    // One scan for the twenty notifications gives 1; a scan for each of them would give 20.
    state.counters["scans_per_burst"] =
        static_cast<double>(fixture.screen->promptScans() - scansBefore) / static_cast<double>(bursts);
}
BENCHMARK(BM_EquipBagBurstAndOneScan)->Unit(benchmark::kMicrosecond);

} // namespace

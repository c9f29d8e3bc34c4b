// The equipment screen with fifty summoned heroes, all fighting, each wearing six items: a burst of the
// role's 289 and the heroes' 1078 with ten prompt requests, answered by the one debounced scan 0.5 s later
// (µs per burst, scans per burst), and a show of the screen (the owner list of fifty-one rows, the role's
// panel and slots). Built from the demo world's layouts, item table and language pack; pictures draw plain.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <rapidjson/document.h>

#include "base/JSONUtil.h"
#include "bench/support/DemoWindows.h"
#include "engine/core/JugglerManager.h"
#include "game/RunContext.h"
#include "game/hero/MercenaryManager.h"
#include "game/item/GameItemManager.h"
#include "game/player/LocalPlayer.h"
#include "game/player/LocalPlayerManager.h"
#include "items/equip/EquipScreenSurroundings.h"
#include "items/equip/EquipUI.h"
#include "items/equip/EquipUpInfoUI.h"
#include "items/equip/PlayerEquipmentManager.h"
#include "net/messages/bag/equip.h"
#include "net/messages/hero/mercenary.h"
#include "net/messages/login/player.h"
#include "net/messages/records/equip.h"
#include "net/messages/records/mercenary.h"
#include "net/messages/records/player.h"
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

// With six items each, the heroes wear 300 items, and the role adds six more.
constexpr int kHeroes = 50;
const char* const kSet[] = {"ring1", "earring1", "torque1", "hat1", "shoes1", "cloth1"};

using bench::demoFile;

struct ModelEnv : items::EquipmentSurroundings {
    void send(const net::NetCommandPtr&) override { }
    void showLiteMessage(const std::string&) override { }
    bool showEquipUpgrade(const ItemInfoPtr&) override { return false; }
};

// Gives the screens constant answers: no weapon or soul item is in use, no assemble rule applies,
// and the bag holds 2 of whatever code is asked for. The result of a scan therefore depends on the
// worn items, the tables and these constants.
struct Screens : items::EquipScreenSurroundings {
    void attachTopBar(std::string_view) override { }
    void showLiteMessage(const std::string&) override { }
    void send(const net::NetCommandPtr&) override { }
    void showFullAttr(const game::FullAttrInfo&, const game::FullAttrInfo&, std::string_view) override { }
    bool assembleRuleCanbe(std::int32_t, std::string_view) override { return false; }
    std::string usingWeaponItemCode() override { return {}; }
    std::string weaponIdOfEquip(std::string_view) override { return {}; }
    std::string firstWeaponEquip(std::string_view) override { return {}; }
    void upgradeWeapon(std::string_view) override { }
    std::int32_t bagItemCount(std::string_view) override { return 2; }
    std::string usedSoulEquipCode() override { return {}; }
};

// Builds one worn item. Owner and kind together form the id, as in h3-11, so the same code worn by
// many heroes still gives a different item for each.
std::shared_ptr<EquipmentItemInfo> entry(std::uint32_t kind, const std::string& owner, const char* code)
{
    auto e = std::make_shared<EquipmentItemInfo>();
    e->equipKind = kind;
    e->itemInfo = std::make_shared<GameItemInfo>();
    e->itemInfo->itemId = owner + "-" + std::to_string(kind);
    e->itemInfo->itemCode = code;
    e->itemInfo->itemCount = 1;
    return e;
}

// model is built from modelEnv in its initializer, so modelEnv must be declared first. screens
// likewise stands before screen, which is created from it and from model.
struct Fixture {
    kv::game::RunContext runContext;
    game::LocalPlayer player;
    engine::test::MapFixture map;
    ModelEnv modelEnv;
    items::PlayerEquipmentManager model{modelEnv};
    Screens screens;
    std::shared_ptr<items::EquipUI> screen;
    PlayerEquipCheckNotify role;
    MercenaryEquipmentCheckNotify heroes;

    // Fills the tables, then the game state, then builds the screens, so the first show already
    // finds all fifty heroes and their items. The two equipment messages are kept as members to be
    // sent again in the burst.
    Fixture()
    {
        bench::openDemoWindows({"equipUIMC", "merIconBarUIMC", "equipUpInfoUIMC"});
        rapidjson::Document items;
        base::JSONUtil::parse(items, demoFile("config/itemEquipment.inf"));
        game::GameItemManager::addItemConfig(&items);
        iconTables.itemRows = [](std::string_view code) { return game::GameItemManager::getItemConfig(code); };
        rapidjson::Document config;
        // A new document is null, and PushBack works only on an array.
        config.SetArray();
        MercenaryCheckNotify roster;
        FightMercenaryNotify fight;
        for (int i = 0; i < kHeroes; ++i) {
            const std::string id = "h" + std::to_string(i);
            rapidjson::Value row(rapidjson::kObjectType);
            // The id is copied into the document's allocator. Without the allocator argument the
            // value would only point at the local string, which ends with each pass.
            row.AddMember("id", rapidjson::Value(id.c_str(), config.GetAllocator()), config.GetAllocator());
            row.AddMember("type", i + 1, config.GetAllocator());
            // Ranks repeat 0 to 8 while the types 1 to 50 are all different, so hero 10 has type
            // 11 and rank 1.
            row.AddMember("rank", i % 9, config.GetAllocator());
            // PushBack moves the row into the array and leaves row null, which is why a new one is
            // made in each pass.
            config.PushBack(row, config.GetAllocator());
            auto info = std::make_shared<MercenaryInfo>();
            info->mercenaryId = id;
            info->level = 10;
            info->starNum = 1;
            info->growth = i;
            roster.mercenaryList.push_back(info);
            // Every hero of the roster also goes into the fight list, so the scan for fighting
            // heroes has all fifty to go through.
            fight.fightMercenary.push_back(id);
            auto worn = std::make_shared<MercEquipmentInfo>();
            worn->mercenaryId = id;
            for (std::uint32_t k = 0; k < 6; ++k)
                worn->equipments.push_back(entry(11 + k, id, kSet[k]));
            heroes.mercEquipments.push_back(worn);
        }
        // The hero rows are in place before the roster arrives, which refers to heroes by the same
        // ids, h0 to h49.
        game::MercenaryManager::initConfig(&config);
        EnterWorldAnswer enter;
        enter.playerInfo = std::make_shared<LocalPlayerInfo>();
        enter.playerInfo->playerId = "p1";
        enter.playerInfo->level = 20;
        game::LocalPlayerManager::onPlayerEnterWorld(enter);
        // The roster goes first because the fight list here and the equipment message further down
        // name heroes only by id.
        game::MercenaryManager::applyCheck(roster);
        game::MercenaryManager::onFightMercenaryCheck(fight);
        // The role wears the same six codes as the heroes, under ids p1-11 to p1-16.
        for (std::uint32_t k = 0; k < 6; ++k)
            role.equips.push_back(entry(11 + k, "p1", kSet[k]));
        model.onPlayerEquipCheck(role);
        game::MercenaryManager::onEquipmentCheck(heroes);
        ui::KvUIManager::regUI(items::EquipUpInfoUI::REG_UI_NAME, ui::KvUIBase::create<items::EquipUpInfoUI>(screens));
        screen = ui::KvUIBase::create<items::EquipUI>(model, screens, nullptr);
        ui::KvUIManager::regUI(items::EquipUI::REG_UI_NAME, screen);
        ui::KvUIManager::showUI(items::EquipUI::REG_UI_NAME, true);
        // Passes the 0.5 s wait of the prompt scan, so that the scan asked for by the set-up does
        // not fall into the first measured burst.
        engine::JugglerManager::uiJuggler()->advanceTime(0.6);
    }
    ~Fixture()
    {
        // The fixture's reference goes before the windows close, and the hero and item tables are
        // emptied only after both. They are static, so they would otherwise carry over into the
        // next fixture.
        screen.reset();
        bench::closeDemoWindows();
        game::MercenaryManager::clearAll();
        game::MercenaryManager::clearConfig();
        game::GameItemManager::clearAll();
    }
    // The icons read the item rows.
    kv::test::TestIconTables iconTables;
};

// One iteration is a whole burst and the scan that answers it, so the time is per burst and not
// per message.
void BM_EquipBurstAndOneScan(benchmark::State& state)
{
    Fixture fixture;
    // Taken after the set-up has settled, so the difference at the end holds only the scans of the
    // loop.
    const std::int32_t scansBefore = fixture.screen->promptScans();
    std::int64_t bursts = 0;
    for (auto _ : state) {
        // The same message objects are sent each time, so every burst brings the same six and 300
        // items and the work stays equal.
        fixture.model.onPlayerEquipCheck(fixture.role);
        game::MercenaryManager::onEquipmentCheck(fixture.heroes);
        // Ten requests for the prompt and one for the fighting heroes come on top of what the two
        // messages ask for themselves.
        for (int i = 0; i < 10; ++i)
            fixture.screen->checkAndPromptEquipUpgrade(false);
        fixture.screen->checkAndFightingMerUpgrade();
        // The juggler's time moves only here, so everything above happened at one moment and
        // shares one wait. A shorter step would leave the scan out of this iteration.
        engine::JugglerManager::uiJuggler()->advanceTime(0.5);
        ++bursts;
    }
    // The value is 1 when each burst is answered by a single scan; requests that were not merged
    // would push it higher.
    state.counters["scans_per_burst"] =
        static_cast<double>(fixture.screen->promptScans() - scansBefore) / static_cast<double>(bursts);
}
BENCHMARK(BM_EquipBurstAndOneScan)->Unit(benchmark::kMicrosecond);

// Times a close and a show together. The juggler is not advanced, so work put off to it, such as
// the prompt scan, is not in the time.
void BM_EquipShowWithFiftyHeroes(benchmark::State& state)
{
    Fixture fixture;
    for (auto _ : state) {
        // The fixture leaves the screen open, so it is closed first; each show then starts from a
        // closed screen.
        fixture.screen->closeUI();
        ui::KvUIManager::showUI(items::EquipUI::REG_UI_NAME, true);
    }
}
BENCHMARK(BM_EquipShowWithFiftyHeroes)->Unit(benchmark::kMicrosecond);

} // namespace

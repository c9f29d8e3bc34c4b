// A bag change (769) while the hero detail screen shows the evolve panel of a piece: the panel shows the piece's
// rule again and counts its three materials over a full bag of 100 slots (µs and allocations per change; the
// target is under 1 ms). Built from the demo world's layouts, item and rule tables and language pack; pictures
// draw plain.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <rapidjson/document.h>

#include "base/JSONUtil.h"
#include "bench/support/AllocationCounter.h"
#include "bench/support/DemoWindows.h"
#include "engine/core/JugglerManager.h"
#include "game/RunContext.h"
#include "game/hero/MercenaryManager.h"
#include "game/item/GameItemManager.h"
#include "game/player/LocalPlayer.h"
#include "game/player/LocalPlayerManager.h"
#include "heroes/detail/HeroEquipSurroundings.h"
#include "heroes/detail/MercenaryNewEvolveUI.h"
#include "heroes/detail/MercenaryNewInfoUI.h"
#include "net/messages/bag/equip.h"
#include "net/messages/bag/playerBag.h"
#include "net/messages/hero/mercenary.h"
#include "net/messages/login/player.h"
#include "net/messages/records/items.h"
#include "net/messages/records/mercenary.h"
#include "net/messages/records/playerBag.h"
#include "scene/display/Sprite.h"
#include "tests/engine/MapTestSupport.h"
#include "tests/ui/TestIconServices.h"
#include "ui/KvUIManager.h"
#include "ui/icon/IconItem.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/text/DiversityManager.h"

namespace {

using namespace kv;
using namespace kv::net::messages;

// Sets both the slots of the bag and the entries of the notification, which the constructor fills
// in the same loop.
constexpr int kBagSlots = 100;

using bench::demoFile;

// The demo's rules as the run serves them, and a full bag.
struct Run : heroes::HeroEquipSurroundings {
    // Scans the rules from the start on every call, and the three rule getters below go through it
    // again each time. The first row with the index wins; an unparsed table or an unknown index
    // gives null. The pointer leads into `rules`, so it holds only while that document is left
    // unchanged.
    const base::JsonValue* assembleRule(std::int32_t index) const override
    {
        if (rules.IsArray())
            for (const auto& rule : rules.GetArray())
                if (base::JSONUtil::getInt(&rule, {"ruleIndex"}) == index)
                    return &rule;
        return nullptr;
    }
    // The member names of "materials" are the item codes, returned in document order. A rule with
    // {"stoneUp":3,"ring1":1} gives stoneUp and ring1; a rule without the object gives an empty
    // list.
    std::vector<std::string> materialItems(std::int32_t index) const override
    {
        std::vector<std::string> out;
        if (const auto* set = base::JSONUtil::getObject(assembleRule(index), {"materials"}); set && set->IsObject())
            for (const auto& m : set->GetObject())
                out.emplace_back(m.name.GetString());
        return out;
    }
    // Follows the path materials, then code: for {"stoneUp":3} and the code stoneUp it gives 3.
    std::int32_t materialItemNum(std::int32_t index, std::string_view code) const override
    {
        return base::JSONUtil::getInt(assembleRule(index), {"materials", code});
    }
    bool isMaxLevelBase(std::int32_t index) const override
    {
        return base::JSONUtil::getBoolean(assembleRule(index), {"baseItemNeedMaxLevel"});
    }
    bool assembleRuleCanbe(std::int32_t, std::string_view, std::int32_t) const override { return false; }
    // Returns a copy of the vector, so each call during a bag change allocates and adds to the
    // measured count.
    std::vector<std::shared_ptr<ui::IconItemAnchorage>> bagSlots() const override { return bag; }
    void send(const net::NetCommandPtr&) override { }
    void showSources(const std::shared_ptr<ui::IconItem>&) override { }

    rapidjson::Document rules;
    // Filled by Fixture's constructor and emptied in its destructor before the windows are closed.
    std::vector<std::shared_ptr<ui::IconItemAnchorage>> bag;
};

// Members are built in the order declared and destroyed in reverse, so the run context comes first
// and outlives the rest. The icon tables come last, yet they exist before the constructor's body
// sets their lookup.
struct Fixture {
    kv::game::RunContext runContext;
    game::LocalPlayer player;
    engine::test::MapFixture map;
    std::shared_ptr<Run> run = std::make_shared<Run>();
    // The item and hero managers are given the addresses of these documents, so they must live as
    // long as the fixture. The member `heroes` does not hide the namespace in `heroes::`, because
    // a lookup before `::` ignores variables.
    rapidjson::Document equipment, collection, heroes;
    std::shared_ptr<heroes::MercenaryNewInfoUI> info;
    std::shared_ptr<heroes::MercenaryNewEvolveUI> panel;
    PlayerBagItemCheckNotify bagChange;

    // The order matters: layouts and tables first, then the player, the hero and the worn pieces,
    // then the bag, and last the windows, which are opened on that state.
    Fixture()
    {
        bench::openDemoWindows({"MercenaryNewInfoUIMC", "mercenaryNewEvolveUIMC", "MercenaryImageMC"});
        base::JSONUtil::parse(equipment, demoFile("config/itemEquipment.inf"));
        base::JSONUtil::parse(collection, demoFile("config/itemCollection.inf"));
        game::GameItemManager::addItemConfig(&equipment);
        game::GameItemManager::addItemConfig(&collection);
        iconTables.itemRows = [](std::string_view code) { return game::GameItemManager::getItemConfig(code); };
        base::JSONUtil::parse(run->rules, demoFile("config/assembleRule.inf"));
        base::JSONUtil::parse(heroes, demoFile("config/mercenaryConfig.inf"));
        game::MercenaryManager::initConfig(&heroes);
        EnterWorldAnswer enter;
        enter.playerInfo = std::make_shared<LocalPlayerInfo>();
        enter.playerInfo->playerId = "p1";
        enter.playerInfo->level = 20;
        enter.playerInfo->gold = 100000;
        game::LocalPlayerManager::onPlayerEnterWorld(enter);
        auto hero = std::make_shared<MercenaryInfo>();
        hero->mercenaryId = "m01";
        hero->level = 10;
        hero->starNum = 1;
        MercenaryCheckNotify roster;
        roster.mercenaryList.push_back(hero);
        game::MercenaryManager::applyCheck(roster);
        auto worn = std::make_shared<MercEquipmentInfo>();
        worn->mercenaryId = "m01";
        const char* set[] = {"ring1", "earring1", "torque1", "hat1", "shoes1", "cloth1"};
        for (std::uint32_t k = 0; k < 6; ++k) {
            auto e = std::make_shared<EquipmentItemInfo>();
            // Kinds run from 11 for ring1 to 16 for cloth1, following the order of `set`.
            e->equipKind = 11 + k;
            e->itemInfo = std::make_shared<GameItemInfo>();
            e->itemInfo->itemId = "m01-" + std::to_string(k);
            e->itemInfo->itemCode = set[k];
            e->itemInfo->itemCount = 1;
            game::GameItemManager::addItemInfo(e->itemInfo);
            worn->equipments.push_back(e);
        }
        MercenaryEquipmentCheckNotify wearing;
        wearing.mercEquipments.push_back(worn);
        game::MercenaryManager::onEquipmentCheck(wearing);
        // A full bag: stones and pieces of every kind.
        for (int i = 0; i < kBagSlots; ++i) {
            auto slot = ui::IconItemAnchorage::create(100, 100);
            auto item = std::make_shared<GameItemInfo>();
            item->itemId = "bag-" + std::to_string(i);
            // Every fourth slot holds a stack of 99 stones, 25 slots and 2475 stones in all. The
            // other 75 hold single pieces: slot 1 gets earring1, slot 6 ring1, slot 10 shoes1.
            item->itemCode = i % 4 == 0 ? "stoneUp" : set[i % 6];
            item->itemCount = i % 4 == 0 ? 99 : 1;
            auto icon = game::GameItemManager::getGameItemIcon(item->itemCode, item);
            icon->setItemCount(static_cast<std::int32_t>(item->itemCount));
            slot->addIcon(icon);
            run->bag.push_back(slot);
            auto cell = std::make_shared<BagItemInfo>();
            cell->bagIndex = static_cast<std::uint32_t>(i);
            // The icon in the slot and the notification share one item record, so the bag change
            // describes exactly what the bag already shows.
            cell->itemInfo = item;
            bagChange.items.push_back(cell);
        }
        // The panel and the info window get the same `run`, so both see one bag and one set of
        // rules. The panel is registered before the click below that should bring it up.
        panel = ui::KvUIBase::create<heroes::MercenaryNewEvolveUI>(run);
        ui::KvUIManager::regUI(heroes::MercenaryNewEvolveUI::REG_UI_NAME, panel);
        info = ui::KvUIBase::create<heroes::MercenaryNewInfoUI>(nullptr, nullptr);
        info->setEquipSurroundings(run);
        ui::KvUIManager::regUI(heroes::MercenaryNewInfoUI::REG_UI_NAME, info);
        ui::KvUIManager::centerShowUI(heroes::MercenaryNewInfoUI::REG_UI_NAME, true);
        info->clearUI();
        info->setMerInfo(hero);
        info->refeshInfo("m01", game::MercenaryManager::getMercenaryConfig("m01"));
        // Stands in for the player's click on the first worn piece. The benchmark checks its
        // effect through the panel's parent and rule.
        info->onClickIcon(info->equipSlot(0)->uiIcon(), 1);
    }
    // The windows and bag icons are released first, then the managers are cleared. The documents
    // are destroyed after this body, so the managers let go of the tables while these still exist.
    ~Fixture()
    {
        info.reset();
        panel.reset();
        run->bag.clear();
        bench::closeDemoWindows();
        game::MercenaryManager::clearAll();
        game::MercenaryManager::clearConfig();
        game::GameItemManager::clearAll();
    }
    // The icons read the item rows.
    kv::test::TestIconTables iconTables;
};

void BM_BagChangeWithTheEvolvePanelOpen(benchmark::State& state)
{
    Fixture fixture;
    // Without an open panel on a rule the loop would time a bag change that has no evolve panel to
    // refresh, so the run ends with an error before the first pass.
    if (!fixture.panel->parent() || !fixture.panel->ruleConfig()) {
        state.SkipWithError("the evolve panel is not open on a rule");
        return;
    }
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = bench::allocationCount();
        // The same prepared notification is sent on every pass, so nothing has to be built inside
        // the loop and the timer is never paused.
        fixture.info->onBagCheck(fixture.bagChange);
        allocations += bench::allocationCount() - before;
    }
    state.counters["allocations"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BagChangeWithTheEvolvePanelOpen)->Unit(benchmark::kMicrosecond);

} // namespace

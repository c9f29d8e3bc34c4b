// The weapons' hot paths: a 261 (PlayerGoldCheckNotify) reaching the three slots of the weapon screen, each
// redrawing its level-up badge; the attribute sum of the held weapon equips over ten weapons of ten equips;
// and a thousand weapon condition checks (time and heap allocations of each). The screen is built from the
// demo world's layouts and language pack; pictures draw plain.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <rapidjson/document.h>

#include "base/JSONUtil.h"
#include "bench/support/AllocationCounter.h"
#include "bench/support/DemoTexts.h"
#include "bench/support/DemoWindows.h"
#include "game/player/ConditionManager.h"
#include "game/weapon/PlayerWeaponManager.h"
#include "items/weapons/WeaponBoxUI.h"
#include "items/weapons/WeaponSlotUI.h"
#include "net/messages/bag/equip.h"
#include "net/messages/bag/playerBag.h"
#include "tests/engine/MapTestSupport.h"
#include "ui/KvUIManager.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/text/DiversityManager.h"

namespace {

using namespace kv;
using namespace kv::net::messages;

using bench::demoFile;

// Returns the document by value; RapidJSON documents can be moved but not copied, so the result
// has a single owner.
rapidjson::Document parse(const std::string& text)
{
    rapidjson::Document doc;
    base::JSONUtil::parse(doc, text);
    return doc;
}

// Stands in for the game around the weapon model: settings, gold and item rows come from members,
// while messages and network sends are dropped. Gold is a plain field so that a benchmark can
// change it between passes.
struct Surroundings : game::WeaponSurroundings {
    rapidjson::Document settings = parse(R"({"weaponSetting": {"slotUpGolds": [100, 200, 300],
        "open2thWeapon": 1, "open3thWeapon": 1, "openWeapons": ["w0", "w1", "w2"]}})");
    rapidjson::Document items;
    std::int32_t gold = 1000;
    std::int32_t playerLevel() const override { return 30; }
    std::int32_t playerGold() const override { return gold; }
    bool checkPlayerGold(std::int32_t g) override { return gold >= g; }
    void showLiteMessage(const std::string&) override { }
    void send(const net::NetCommandPtr&) override { }
    ItemInfoPtr itemInfo(std::string_view) const override { return nullptr; }
    const base::JsonValue* itemConfig(std::string_view code) const override
    {
        // The key refers to the caller's characters with an explicit length, so nothing is copied
        // and the view needs no terminating zero. FindMember requires an object, so items must
        // have been parsed before the first look-up.
        const auto it = items.FindMember(rapidjson::Value(code.data(), static_cast<rapidjson::SizeType>(code.size())));
        // The pointer leads into items and becomes invalid once that document is replaced.
        return it == items.MemberEnd() ? nullptr : &it->value;
    }
    // The upgrade value is simply the level, so the equips below, all of level 3, get 3 for each
    // attribute asked about.
    double itemUpgradeAttrValue(std::string_view, std::int32_t, std::int32_t level) const override { return level; }
    const base::JsonValue* numberSettings() const override { return &settings; }
    std::int32_t counterNumOfTiming(std::string_view) const override { return 0; }
};

// Ten weapons of ten equips each, every equip held and giving three attributes.
struct Weapons {
    // Declared first because the table's callback reads it and the model is constructed with it;
    // it is also destroyed last. The callback captures this, so a copied or moved Weapons would
    // still look items up in the old object.
    Surroundings env;
    game::WeaponManager table{[this](std::string_view code) { return env.itemConfig(code); }};
    game::PlayerWeaponManager model{table, env};
    // Writes two JSON texts side by side, rows for the weapon table and items for the equip
    // settings, and fills the bag message in the same loops, so the three agree on the item codes.
    Weapons()
    {
        std::string rows = "[", items = "{";
        PlayerBagItemCheckNotify bag;
        bag.bagIndex = 3;
        for (int w = 0; w < 10; ++w) {
            rows += (w ? "," : "") + std::string(R"({"weaponId":"w)") + std::to_string(w) + R"(","weaponNumber":)" +
                    std::to_string(w) + R"(,"weaponEquip":[)";
            for (int e = 0; e < 10; ++e) {
                const std::string code = "e" + std::to_string(w) + "_" + std::to_string(e);
                rows += (e ? "," : "") + std::string(R"({"itemCode":")") + code + "\"}";
                // Items form one flat object across all weapons, so the comma is left out only for
                // the very first entry, whereas the equip list in rows starts afresh with each
                // weapon. Attribute values appear both as strings and as numbers, so reading
                // covers both forms.
                items +=
                    (w || e ? "," : "") + std::string("\"") + code +
                    R"(":{"rank":2,"properties":{"baseAttr":[{"attr":170,"value":"40"},{"attr":140,"value":5},{"attr":150,"value":"7"}]}})";
                auto entry = std::make_shared<BagItemInfo>();
                // Gives each equip its own place from 0 to 99: weapon 3, equip 7 lies at 37.
                entry->bagIndex = static_cast<std::uint32_t>(w * 10 + e);
                entry->itemInfo = std::make_shared<GameItemInfo>();
                entry->itemInfo->itemCode = code;
                entry->itemInfo->level = 3;
                bag.items.push_back(entry);
            }
            rows += "]}";
        }
        // The item settings are in place before the table and the model receive anything, since
        // the table's callback searches them.
        env.items = parse(items + "}");
        const auto doc = parse(rows + "]");
        table.initConfig(&doc);
        model.onBagCheck(bag);
        WeaponCheckNotify check;
        // Three of the ten weapons are owned, each at level 5, and the same three are put in use
        // below. The other seven exist only in the table, though their equips are in the bag.
        for (const char* id : {"w0", "w1", "w2"}) {
            auto info = std::make_shared<WeaponInfo>();
            info->weaponId = id;
            info->weaponLevel = 5;
            check.hasWeaponList.push_back(info);
        }
        check.useWeapon = {"w0", "w1", "w2"};
        model.onWeaponCheck(check);
    }
};

// Runs the given work once per iteration and reports time and allocations per run. The unit only
// names the counters, so the callable has to do exactly one such unit of work, for example a full
// thousand checks for "thousand".
template <class F>
void measure(benchmark::State& state, const char* unit, F&& run)
{
    std::uint64_t allocations = 0;
    std::int64_t count = 0;
    for (auto _ : state) {
        const std::uint64_t before = kv::bench::allocationCount();
        run();
        allocations += kv::bench::allocationCount() - before;
        ++count;
    }
    // Inverted rate: 500 runs in 0.01 s give 0.0005 / 0.01 = 0.05, which becomes 20 us per run.
    state.counters[std::string("us_per_") + unit] = benchmark::Counter(
        static_cast<double>(count) * 1e-6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters[std::string("allocations_per_") + unit] =
        static_cast<double>(allocations) / static_cast<double>(count);
}

void BM_GoldReachesThreeSlots(benchmark::State& state)
{
    engine::test::MapFixture fixture;
    // The layouts and the language pack are loaded before the screen is created, and outside the
    // measurement.
    for (const char* layout : {"WeaponBoxUIMC", "WeaponSlotMC", "WeaponCateMC"})
        ui::LayoutLibrary::add(layout, demoFile(std::string("ui/layout/") + layout + ".json"));
    ui::KvUIManager::initUI(std::make_shared<scene::Sprite>());
    auto pack = std::make_shared<rapidjson::Document>();
    base::JSONUtil::parse(*pack, demoFile("config/idc.json"));
    ui::DiversityManager::init(pack);
    {
        // The inner scope ends the screen and the model before the demo windows are closed. The
        // screen is declared after weapons and so is destroyed first, while the model it was given
        // still exists.
        Weapons weapons;
        auto screen = ui::KvUIBase::create<items::WeaponBoxUI>(items::WeaponScreenContext{weapons.model});
        screen->refreshFromModel();
        measure(state, "notice", [&] {
            // Switching the gold on every pass keeps the badge from settling in one state. Against
            // the slot prices, 150 covers 100 but not 200 or 300, while 1000 covers all three. The
            // first pass lowers it to 150.
            weapons.env.gold = weapons.env.gold == 1000 ? 150 : 1000; // the badge comes and goes
            for (const auto& slot : screen->weaponBoxs())
                slot->refurbishIcon();
        });
        // Looks at the first slot only, as the last pass left it: gold is 150 after an odd number
        // of passes and 1000 after an even one.
        state.counters["badges"] = static_cast<double>(screen->weaponBoxs()[0]->badgeShown());
    }
    bench::closeDemoWindows();
}
BENCHMARK(BM_GoldReachesThreeSlots)->Unit(benchmark::kMicrosecond);

void BM_AllWeaponAttr(benchmark::State& state)
{
    Weapons weapons;
    double sum = 0;
    measure(state, "sum", [&] {
        const auto attrs = weapons.model.allWeaponAttr();
        // Takes the value of the first entry in the container's own order, or 0 when there are no
        // attributes. Using the result keeps the compiler from dropping the call.
        sum = attrs.empty() ? 0 : attrs.begin()->second;
        benchmark::DoNotOptimize(sum);
    });
    state.counters["hp_total"] = sum;
}
BENCHMARK(BM_AllWeaponAttr)->Unit(benchmark::kMicrosecond);

void BM_WeaponConditions(benchmark::State& state)
{
    Weapons weapons;
    // Each entry is a pair of condition name and argument, and the arguments differ in shape:
    // lists, numbers and objects. They are parsed once here, so the measurement covers only the
    // checks.
    const rapidjson::Document values = parse(R"([["hasCollectedWeapons", ["w0", "w1"]],
        ["equipedWeaponNumGE", 2], ["weaponLevelGE", {"w0": 3, "w1": 4}], ["anyWeaponSlotLvGE", 1],
        ["hasRankCollWeaponFashions", {"3": 2}], ["hasNotEquipedAnyWeapons", ["w5"]]])");
    std::int64_t passed = 0;
    measure(state, "thousand", [&] {
        for (int i = 0; i < 1000; ++i) {
            // Walks the six conditions in turn. As 1000 = 166 * 6 + 4, the first four run 167
            // times per pass and the last two 166 times.
            const auto& entry = values[static_cast<rapidjson::SizeType>(i % values.Size())];
            passed += weapons.model.playerWeaponConditionFun(entry[0].GetString(), entry[1]).result;
        }
    });
    // The sum of passed checks is used once after the loop, so that the results count as needed
    // and the checks are not optimised away.
    benchmark::DoNotOptimize(passed);
}
BENCHMARK(BM_WeaponConditions)->Unit(benchmark::kMicrosecond);

} // namespace

// The shop windows while they exist: one counter notification (1280) as every window built hears it (both
// shops' fee texts and the exchange's counts and prices), and one full stock notification (5125) of the type on
// show, which fills the refreshing shop's rows (time and heap allocations per notification). The windows are
// built from the demo world's layouts, language pack and tables; pictures draw plain.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <rapidjson/document.h>

#include "base/JSONUtil.h"
#include "bench/support/AllocationCounter.h"
#include "bench/support/DemoTexts.h"
#include "bench/support/DemoWindows.h"
#include "bench/support/MeasureEach.h"
#include "game/RunContext.h"
#include "game/item/GameItemManager.h"
#include "game/player/LocalPlayer.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/NumberSetting.h"
#include "game/player/PeriodCounterManager.h"
#include "net/messages/login/player.h"
#include "net/messages/records/counter.h"
#include "net/messages/records/player.h"
#include "net/messages/records/shop.h"
#include "net/messages/shop/shop.h"
#include "shop/CoinToDiamondUI.h"
#include "shop/ShopEnvironment.h"
#include "shop/ShopManager.h"
#include "shop/ShopRandomManager.h"
#include "shop/ShopRandomUI.h"
#include "shop/ShopStock.h"
#include "shop/integralShop.h"
#include "tests/engine/MapTestSupport.h"
#include "ui/KvUIManager.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/text/DiversityManager.h"

namespace {

using namespace kv;

using bench::demoFile;

// Stands in for everything the shop windows ask of the client around them. Each call returns a
// fixed answer or does nothing, so no command leaves the process and the timings hold the windows'
// work rather than that of their surroundings.
class Environment : public shop::ShopEnvironment {
public:
    bool checkEmptyBagCount(std::int32_t) override { return true; }
    void send(const net::NetCommandPtr&) override { }
    void refreshRecruitAnalysis() override { }
    bool expeditionShown() override { return false; }
    void addCommonTopSprite(std::string_view) override { }
    void setTopBarRight(bool) override { }
    void setCommonTopSecond() override { }
    void openVipPrivileges() override { }
};

// Holds one complete shop set-up for a benchmark run. The managers, the stock and the environment
// come before the window pointers because the windows are created with them as arguments, and
// members are destroyed in reverse order. Much of the state lives in static managers instead, so
// two scenes must not exist at the same time.
struct Scene {
    kv::game::RunContext runContext;
    game::LocalPlayer player;
    engine::test::MapFixture fixture;
    Environment environment;
    shop::ShopManager shops{environment};
    shop::ShopRandomManager randomShops;
    shop::ShopStock stock;
    // The number settings are handed over by pointer, so this document is a member and lasts until
    // after the destructor body has called NumberSetting::clearAll.
    rapidjson::Document numbers, shopConfig;
    std::shared_ptr<shop::ShopRandomUI> shopRandom;
    std::shared_ptr<shop::integralShop> integral;
    std::shared_ptr<shop::CoinToDiamondUI> exchange;
    net::messages::ShopItemsCheckNotify full;
    // Layout texts, configuration, the player and the counters are all in place before the first
    // window is created. A new window's data belongs ahead of the create calls too.
    Scene()
    {
        bench::loadDemoTexts({"shopRandomUIMC", "shopRandomItemMC", "integralshopUIMC", "integralShopItemMC",
                              "coinToDiamondUIMC", "exchangeRecordBarMC"});
        ui::KvUIManager::initUI(std::make_shared<scene::Sprite>());
        base::JSONUtil::parse(numbers, demoFile("config/numberSetting.inf"));
        game::NumberSetting::init(&numbers);
        base::JSONUtil::parse(shopConfig, demoFile("config/shopConfig.inf"));
        randomShops.initConfig(&shopConfig);
        for (const char* table : {"itemExpendable", "itemCollection", "itemEquipment", "itemMercenary"}) {
            rapidjson::Document items;
            base::JSONUtil::parse(items, demoFile(std::string("config/") + table + ".inf"));
            game::GameItemManager::addItemConfig(&items);
        }
        net::messages::EnterWorldAnswer answer;
        answer.playerInfo = std::make_shared<net::messages::LocalPlayerInfo>();
        answer.playerInfo->vipLevel = 3;
        game::LocalPlayerManager::onPlayerEnterWorld(answer);
        std::vector<std::shared_ptr<net::messages::PeriodCounterItemInfo>> counters;
        // Five counters are registered, each with a timing count of 1: four for the random shop
        // and one for the coin exchange.
        for (const char* flag : {"$randomshop_0", "$randomshop_1", "$randomshop_2", "$randomshop_3", "$coinToGold"}) {
            auto item = std::make_shared<net::messages::PeriodCounterItemInfo>();
            item->itemFlag = flag;
            item->numOfTiming = 1;
            counters.push_back(item);
        }
        game::PeriodCounterManager::setCounterMap(counters);
        // All three windows are created, but only this one is registered and centred on screen.
        // The other two are reached through their pointers alone, which is enough for the counter
        // benchmark.
        shopRandom = ui::KvUIBase::create<shop::ShopRandomUI>(shops, randomShops, stock, environment);
        ui::KvUIManager::regUI(shop::ShopRandomUI::REG_UI_NAME, shopRandom);
        integral = ui::KvUIBase::create<shop::integralShop>(shops, randomShops, environment);
        exchange = ui::KvUIBase::create<shop::CoinToDiamondUI>(environment);
        ui::KvUIManager::centerShowUI(shop::ShopRandomUI::REG_UI_NAME);
        // The notice is filled once and sent again unchanged in each iteration. After the first
        // delivery the window therefore refills rows that already show the same six goods.
        full.shopType = net::messages::ShopType::COIN;
        full.isCheckAll = true;
        full.nextRefreshTime = "12:00";
        for (const char* code : {"potionRed", "potionBlue", "oreIron", "oreGold", "gemRuby", "bookFire"}) {
            auto line = std::make_shared<net::messages::ShopItemInfo>();
            line->itemCode = code;
            // Remaining and total counts are both 5, so every item is offered with its full stock.
            line->leftCount = line->totalCount = 5;
            line->buyMode = 1;
            full.items.push_back(line);
        }
    }
    ~Scene()
    {
        // The windows are let go before the static managers are emptied. A reset gives up only
        // this scene's share of a window; the random shop was also handed to KvUIManager. The
        // benchmark library may call a benchmark function several times while it settles the
        // iteration count, so each scene has to leave the static state ready for the next one.
        shopRandom.reset();
        integral.reset();
        exchange.reset();
        game::LocalPlayerManager::clearLocalPlayerInfo();
        game::PeriodCounterManager::clearAll();
        game::GameItemManager::clearAll();
        game::NumberSetting::clearAll();
        bench::closeDemoWindows();
    }
};

void BM_ShopWindowsCounterCheck(benchmark::State& state)
{
    Scene scene;
    // The handlers are called directly, one after another, so one notice is the sum of all three
    // windows. Building the scene stays outside the measured function.
    kv::bench::measureEach(state, "notice", [&] {
        scene.shopRandom->onPlayerCountCheckNotify();
        scene.integral->onPlayerCountCheckNotify();
        scene.exchange->onCounterCheck();
    });
}
BENCHMARK(BM_ShopWindowsCounterCheck)->Unit(benchmark::kMicrosecond);

void BM_ShopRandomFullStock(benchmark::State& state)
{
    Scene scene;
    // As the client hands a notice on: the run's stock keeps it, the shown window draws it.
    kv::bench::measureEach(state, "notice", [&] {
        // The stock takes the notice first because the window was created with that same stock and
        // may consult it while drawing.
        scene.stock.takeNotice(scene.full);
        scene.shopRandom->goodsNotify(scene.full);
    });
    // Reports 6, the number of goods in the notice, so that time and allocations can be related to
    // a single row.
    state.counters["goods"] = static_cast<double>(scene.full.items.size());
}
BENCHMARK(BM_ShopRandomFullStock)->Unit(benchmark::kMicrosecond);

} // namespace

// The VIP window's answer to a 273 (PlayerAttributeCheckNotify) while it exists: the VIP figures and the
// privileges page's redraw, then every product's description rewritten (time and heap allocations per
// notification). The window is built from the demo world's layouts, products and VIP rows; pictures draw plain.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <rapidjson/document.h>

#include "base/JSONUtil.h"
#include "bench/support/AllocationCounter.h"
#include "bench/support/DemoTexts.h"
#include "bench/support/DemoWindows.h"
#include "events/vip/VipChargeList.h"
#include "events/vip/VipChargeUI.h"
#include "events/vip/VipEnvironment.h"
#include "game/RunContext.h"
#include "game/player/ConditionManager.h"
#include "game/player/LocalPlayer.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/NumberSetting.h"
#include "net/messages/login/player.h"
#include "net/messages/records/player.h"
#include "tests/engine/MapTestSupport.h"
#include "ui/KvUIManager.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/text/DiversityManager.h"

namespace {

using namespace kv;

using bench::demoFile;

// Answers the window's outside needs with fixed values: payments and markers do nothing, the bag
// check always passes, and time and random numbers are constantly 0, so no pass differs because of
// the clock or chance.
class Environment : public events::VipEnvironment {
public:
    void pay(const events::VipOrder&) override { }
    bool checkEmptyBagCount(std::int32_t) override { return true; }
    void setRechargeMarker(bool) override { }
    void setSignMarker(bool) override { }
    const rapidjson::Value* products() override { return &products_; }
    std::int64_t nowMs() override { return 0; }
    std::uint32_t random() override { return 0; }
    // A null JSON value until the Scene constructor copies the price list in, which has to happen
    // before the window is created. products() hands out a pointer to this member, so it must live
    // as long as anyone uses that pointer.
    rapidjson::Document products_;
};

// Holds everything the window needs for one run. Members are destroyed in reverse order, so
// environment, which is declared before window, outlives it.
struct Scene {
    kv::game::RunContext runContext;
    game::LocalPlayer player;
    engine::test::MapFixture fixture;
    Environment environment;
    rapidjson::Document numbers;
    std::shared_ptr<events::VipChargeUI> window;
    // Prepares the layouts, UI layer, number settings, products and player first and creates the
    // window last, so that it is built from complete data.
    Scene()
    {
        bench::loadDemoTexts({"vipChargeUIMC", "vipIntrUIMC", "vipChargeInfoUIMC"});
        ui::KvUIManager::initUI(std::make_shared<scene::Sprite>());
        base::JSONUtil::parse(numbers, demoFile("config/numberSetting.inf"));
        // Receives the address of the member, not of a local, so the settings stay valid after the
        // constructor returns.
        game::NumberSetting::init(&numbers);
        rapidjson::Document remote;
        base::JSONUtil::parse(remote, demoFile("res/remoteUrl"));
        // A deep copy with the target's own allocator: remote and its memory vanish at the end of
        // this constructor, while the products must remain.
        environment.products_.CopyFrom(remote["priceConfig"], environment.products_.GetAllocator());
        net::messages::EnterWorldAnswer answer;
        answer.playerInfo = std::make_shared<net::messages::LocalPlayerInfo>();
        answer.playerInfo->vipLevel = 3;
        answer.playerInfo->vipExp = 1500;
        game::LocalPlayerManager::onPlayerEnterWorld(answer);
        window = ui::KvUIBase::create<events::VipChargeUI>(environment);
    }
    ~Scene()
    {
        // The window goes first, while the player data and settings it was built from still exist.
        window.reset();
        game::LocalPlayerManager::clearLocalPlayerInfo();
        game::NumberSetting::clearAll();
        game::ConditionManager::clearAll();
        bench::closeDemoWindows();
    }
};

void BM_VipWindowAttributeCheck(benchmark::State& state)
{
    Scene scene;
    // Without products the rewriting of descriptions would have nothing to do and the time would
    // mean little, so the run is reported as an error before the loop starts.
    if (scene.window->chargeList()->items().empty()) {
        state.SkipWithError("no products listed");
        return;
    }
    std::uint64_t allocations = 0;
    std::int64_t notices = 0;
    for (auto _ : state) {
        const std::uint64_t before = kv::bench::allocationCount();
        // Calls the handler directly, so neither decoding nor dispatching the message is part of
        // the measurement.
        scene.window->onPlayerAttrCheck();
        allocations += kv::bench::allocationCount() - before;
        ++notices;
    }
    // The rate divides the value by the elapsed seconds and the inversion turns it into
    // microseconds per notice: 2000 notices in 0.01 s give 0.002 / 0.01 = 0.2, inverted 5 us.
    state.counters["us_per_notice"] = benchmark::Counter(static_cast<double>(notices) * 1e-6,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocations_per_notice"] = static_cast<double>(allocations) / static_cast<double>(notices);
    state.counters["products"] = static_cast<double>(scene.window->chargeList()->items().size());
}
BENCHMARK(BM_VipWindowAttributeCheck)->Unit(benchmark::kMicrosecond);

} // namespace

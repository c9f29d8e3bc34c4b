// One 60 Hz frame of the activity list on the recording backend (no device): the window built from the demo
// layouts, table and atlas, its three stage cards each with its monster standing animated on the UI juggler
// (one model, its action pictures loaded first). Each iteration advances the UI juggler by 1/60 s and draws the
// window. Counters: CPU time per frame and "draws/frame" (GPU draw calls).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "base/JSONUtil.h"
#include "base/res/ResourceLoaderContext.h"
#include "base/res/ResourceManager.h"
#include "base/res/ResourceRecord.h"
#include "bench/support/DemoTexts.h"
#include "bench/support/DemoWindows.h"
#include "bench/support/DrawFrame.h"
#include "bench/support/Resources.h"
#include "engine/core/JugglerManager.h"
#include "engine/core/KvModelConfig.h"
#include "engine/texture/KvTexture.h"
#include "engine/texture/KvTextureLoader.h"
#include "engine/texture/KvTextureManager.h"
#include "events/activity/ActivityEnvironment.h"
#include "events/activity/ActivityManager.h"
#include "events/activity/ActivityTollgateUI.h"
#include "events/activity/ActivityUI.h"
#include "game/map/GameRole.h"
#include "platform/EventLoop.h"
#include "platform/Log.h"
#include "platform/gpu/RecordingGpuContext.h"
#include "platform/image/Image.h"
#include "scene/animation/Juggler.h"
#include "scene/core/RenderHost.h"
#include "scene/core/RenderSupport.h"
#include "scene/display/Sprite.h"
#include "ui/KvUIManager.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/text/DiversityManager.h"
#include "ui/texture/UITextureCache.h"

using namespace kv;

namespace {

// Seconds of animation per drawn frame. The step is fixed, so the animation does not depend on how
// fast the machine draws.
constexpr double kFrame = 1.0 / 60;

// The directory is the prefix under which the picture and its atlas are registered below, and
// frames 0 and 1 correspond to the two names in that atlas.
constexpr const char* kModels = R"([{"modelId":"body","modelResDir":"model/body/","rootPX":46,"rootPY":120,
    "action":{"stand":{"actTime":1200,"framePoint":[{"frame":0,"timeP":0},{"frame":1,"timeP":50,"scaleY":0.98}]}}}])";

// Two 64 x 64 frames side by side, which together cover the 128 x 64 picture made below.
constexpr const char* kModelFrames = R"(<TextureAtlas>
    <SubTexture name="0" x="0" y="0" width="64" height="64"/><SubTexture name="1" x="64" y="0" width="64" height="64"/>
    </TextureAtlas>)";

using bench::addResource;
using bench::demoFile;

// Every show monster stands as the one benchmark model.
class Environment : public events::ActivityEnvironment {
public:
    std::string monsterModelId(const std::string&) override { return "body"; }
    // The benchmark draws the window and never taps it, so these callbacks have nothing to do.
    void startChallenge(const std::shared_ptr<net::messages::ActivityChallengeRequest>&) override { }
    void showActivityMark(bool) override { }
};

// Sets up the process-wide managers, checks that the window is complete, warms it up, times the
// frames and then clears the managers again, also when the check fails.
void ActivityListFrame(benchmark::State& state)
{
    platform::LogCapture quiet;
    // Time on this loop moves when advance() is called, so loading goes forward at fixed points
    // instead of by the wall clock.
    platform::ManualLoop loop;
    platform::RecordingGpuContext context{nullptr, 1152, 768};
    scene::RenderHost host(&context);
    host.makeCurrent();
    auto resources = std::make_shared<base::ResourceLoaderContext>();
    resources->setBrowserEnvironment("http://127.0.0.1:1/");
    resources->setPlatform(loop, nullptr);
    // The resource list starts empty. What the window needs is added by hand below, before the
    // window is created.
    base::ResourceManager::initializeInstance(R"({"baseURL":"","isReleaseVersion":false,"resources":[]})", resources);
    engine::JugglerManager::initJuggler();
    engine::KvModelConfig::init(*base::JSONUtil::parseOwned(kModels));
    auto picture = std::make_shared<platform::Image>();
    picture->width = 128;
    picture->height = 64;
    // Four bytes a pixel, 32,768 in all. The content is uniform because the draw calls are counted
    // and the picture is not looked at.
    picture->pixels.assign(128 * 64 * 4, 0x80);
    addResource("model/body/stand_3.atf", picture, "img");
    addResource("model/body/stand_3.atf.xml", std::string(kModelFrames), "txt");
    for (const char* layout : {"ActivityUIMC", "TollgateMC"})
        ui::LayoutLibrary::add(layout, demoFile(std::string("ui/layout/") + layout + ".json"));
    // Each atlas goes in as a pair, the texture bytes and the frame list under the same name plus
    // .xml.
    for (const std::string& res : {std::string(events::ActivityUI::UI_RES), std::string("ui/Common/common.atf")}) {
        const std::string bytes = demoFile(res);
        addResource(res, std::make_shared<base::Bytes>(bytes.begin(), bytes.end()));
        addResource(res + ".xml", demoFile(res + ".xml"), "txt");
    }
    ui::KvUIManager::initUI(std::make_shared<scene::Sprite>());
    auto pack = std::make_shared<rapidjson::Document>();
    base::JSONUtil::parse(*pack, demoFile("config/idc.json"));
    ui::DiversityManager::init(pack);
    rapidjson::Document table;
    base::JSONUtil::parse(table, demoFile("config/activityConfig.inf"));
    // Declared outside the block below so that it outlives the window, which is created with it.
    Environment environment;
    {
        events::ActivityModel model;
        model.initConfig(table);
        auto window = ui::KvUIBase::create<events::ActivityUI>(model, environment);
        auto stage = std::make_shared<scene::Sprite>();
        // The middle of the 1152 x 768 context.
        window->setX(576);
        window->setY(384);
        stage->addChild(window);
        std::size_t figures = 0;
        for (std::size_t i = 0; i < events::ActivityUI::CARDS; ++i)
            if (window->card(i) && window->card(i)->monster())
                ++figures;
        // A window with fewer monsters would draw less and report a time that looks better than it
        // is, so the run is refused instead.
        if (figures != events::ActivityUI::CARDS) {
            state.SkipWithError("the cards were not built from the demo content");
        } else {
            scene::RenderSupport support;
            const auto draw = [&] {
                engine::JugglerManager::uiJuggler()->advanceTime(kFrame);
                bench::drawFrame(support, *stage);
            };
            // The pictures load on the loop's turns.
            for (int i = 0; i < 120; ++i) {
                // Drawing comes before the loop's turn, so loads that a frame asks for can proceed
                // in the same round. The 120 rounds give the loop 1,920 ms and the juggler two
                // seconds of animation before timing starts.
                draw();
                loop.advance(16);
            }
            // Drops the warm-up's draw calls; otherwise they would be divided among the timed
            // frames and raise the average.
            context.resetCounters();
            for (auto _ : state)
                draw();
            const double frames = static_cast<double>(state.iterations());
            state.counters["draws/frame"] = static_cast<double>(context.counters().drawCalls) / frames;
            state.counters["figures"] = static_cast<double>(figures);
        }
        // The window and its stage are taken down while the managers still exist; the shared
        // caches are emptied after this block.
        window->destory();
        stage->dispose();
    }
    bench::closeDemoWindows();
    // These caches are static and would outlive the function, so a later benchmark in the same
    // process would otherwise start with this one's textures and models.
    ui::UITextureCache::clearAll();
    engine::KvModelConfig::clearAll();
    engine::JugglerManager::clearAll();
    engine::KvTextureManager::clearAll();
    engine::KvTexture::clearAll();
    base::ResourceManager::clearInstance();
}
BENCHMARK(ActivityListFrame)->Unit(benchmark::kMicrosecond);

} // namespace

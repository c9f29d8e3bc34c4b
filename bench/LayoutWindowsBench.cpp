// One window built from each of the four largest layouts of the demo world (the stamina window, the two
// result screens and the player settings) on the recording backend: the demo's common and window atlases,
// the common skins and the theme, the language pack, and a text written into every plain text field, as the
// windows fill them. Milliseconds and heap allocations per build (target <= 20 ms each).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "base/res/ResourceLoaderContext.h"
#include "base/res/ResourceManager.h"
#include "bench/support/AllocationCounter.h"
#include "bench/support/DemoTexts.h"
#include "bench/support/Resources.h"
#include "bench/support/Targets.h"
#include "kit/KitMobileTheme.h"
#include "platform/gpu/RecordingGpuContext.h"
#include "scene/core/RenderHost.h"
#include "scene/display/Image.h"
#include "scene/display/Stage.h"
#include "ui/KvUIBase.h"
#include "ui/KvUIManager.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/common/CommonSkins.h"
#include "ui/controls/KvImageButton.h"
#include "ui/controls/KvTextField.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/text/DiversityManager.h"
#include "ui/texture/UITextureCache.h"

namespace {

using namespace kv;
using bench::addResource;
using bench::demoFile;

// Registers one atlas as two resources: the texture bytes under the name itself and its XML under
// the name with ".xml" added, so "a.atf" also gives "a.atf.xml". Both are read with demoFile, and
// the texture bytes go in through a shared buffer.
void addAtlas(const std::string& res)
{
    const std::string bytes = demoFile(res);
    addResource(res, std::make_shared<base::Bytes>(bytes.begin(), bytes.end()));
    addResource(res + ".xml", demoFile(res + ".xml"));
}

class LayoutWindow : public ui::KvUIBase {
public:
    // The layout is looked up by name while the base is constructed, so it has to be in the
    // library before a window is created. The atlas name is kept because the image children look
    // up their textures in it later.
    LayoutWindow(const std::string& layout, std::string atlas)
        : KvUIBase(ui::LayoutLibrary::get(layout))
        , m_atlas(std::move(atlas))
    {
    }

protected:
    // Chooses the object for a child by its kind first and by its base second. A UIImage whose
    // texture is not found gives null, so code that receives the object has to allow for that.
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override
    {
        if (child.kind == "UIImage") {
            auto texture = ui::UITextureCache::getSubUITextureByRes(m_atlas, child.str("imageName").value_or(""));
            return texture ? std::make_shared<scene::Image>(texture) : nullptr;
        }
        // Both states of the button come from one name: an imageType of "ok" asks the atlas for
        // "ok" and "ok_down".
        if (child.base == ui::LayoutBase::ImageButton) {
            const std::string type = child.str("imageType").value_or("");
            return std::make_shared<ui::KvImageButton>(
                ui::UITextureCache::getSubUITextureByRes(m_atlas, type),
                ui::UITextureCache::getSubUITextureByRes(m_atlas, type + "_down"));
        }
        // Children of other kinds get an empty sprite, so they still have an object in the window.
        return std::make_shared<scene::Sprite>();
    }

    void onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object) override
    {
        // The cast below is unchecked, so it relies on the kind test: a child of kind TextField
        // must have been built as a scene::TextField. The null test covers a child that got no
        // object.
        if (child.kind == "TextField" && object)
            static_cast<scene::TextField&>(*object).setText("战斗力 12345");
    }

private:
    std::string m_atlas;
};

// The order of the setup matters: the render host is made current and the resource manager started
// with an empty list before the atlases are added, and the texts for this layout are loaded before
// the first window is built.
void BM_BuildWindow(benchmark::State& state, const char* layout, const char* atlas)
{
    platform::RecordingGpuContext context(nullptr, 1152, 768);
    scene::RenderHost host(&context);
    host.makeCurrent();
    base::ResourceManager::initializeInstance(R"({"resources":[]})", std::make_shared<base::ResourceLoaderContext>());
    addAtlas(std::string(ui::CommonComponentManager::UI_RES));
    addAtlas(std::string(ui::CommonComponentManager::UI_RES_2X));
    addAtlas(atlas);
    bench::loadDemoTexts({layout});
    ui::CommonSkins skins;
    auto stage = std::make_shared<scene::Stage>(1152, 768, 0);
    auto root = std::make_shared<scene::Sprite>();
    stage->addChild(root);
    std::uint64_t allocations = 0;
    {
        // The braces end the theme's life before the clean-up at the bottom, so it is gone when
        // the texture cache and the resource manager are cleared.
        kit::KitMobileTheme theme(root, false);
        ui::CommonComponentManager::registerInitializers(theme);
        for (auto _ : state) {
            // The count brackets creation and adding to the root only; what the teardown allocates
            // stays out of the figure.
            const std::uint64_t before = bench::allocationCount();
            auto window = ui::KvUIBase::create<LayoutWindow>(layout, atlas);
            root->addChild(window); // the theme skins the buttons as they arrive
            allocations += bench::allocationCount() - before;
            state.PauseTiming();
            // The window is taken off with the clock paused, so each build starts from an empty
            // root and disposal is not timed.
            root->removeChildren(0, -1, true);
            state.ResumeTiming();
        }
    }
    state.counters["allocations"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    bench::atMost(state, "cpu_time", bench::Kind::Time, 20);
    // These stores are static and outlive the function. Clearing them keeps one capture's layouts,
    // texts and textures from making the next one's builds cheaper.
    ui::DiversityManager::clearAll();
    ui::LayoutLibrary::clearAll();
    ui::UITextureCache::clearAll();
    base::ResourceManager::clearInstance();
}

BENCHMARK_CAPTURE(BM_BuildWindow, PlayerSpUIMC, "PlayerSpUIMC", "ui/sp/playerSp.atf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildWindow, CommonWinLoseUIMC, "CommonWinLoseUIMC", "ui/battleResult/battleResult.atf")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildWindow, playerSettingUIMC, "playerSettingUIMC", "ui/playerSetting/playerSetting.atf")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildWindow, BattleWinLoseUIMC, "BattleWinLoseUIMC", "ui/battleResult/battleResult.atf")
    ->Unit(benchmark::kMillisecond);

} // namespace

// Expands to main, which runs the benchmarks that the BENCHMARK macros registered during static
// initialisation.
BENCHMARK_MAIN();

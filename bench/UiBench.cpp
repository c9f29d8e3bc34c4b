// The window system on the recording backend without a device: the start-up's 81 windows, each of 30-80
// children (buttons, plain and HTML texts, images from the common conversion, unconverted points), built
// from layouts parsed once and registered (target <= 150 ms for all 81), with the atlas uploads and frees
// that registration causes and the heap allocations per build.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "bench/support/Targets.h"
#include "platform/gpu/RecordingGpuContext.h"
#include "scene/core/RenderHost.h"
#include "scene/display/Quad.h"
#include "ui/KvUIBase.h"
#include "ui/KvUIManager.h"
#include "ui/UiEnvironment.h"
#include "ui/WindowSystem.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/texture/UITextureUses.h"

namespace {

using namespace kv;

constexpr int kWindows = 81;

// Builds the text of one layout. Children are generated from their position c alone, so a given
// index yields the same text on every run. The class name carries the index and must match the
// name under which the text is registered and later looked up by BenchWindow.
std::string layoutJson(int index)
{
    // 37 shares no factor with 51, so 51 consecutive indices give every count from 30 to 80 once
    // before the pattern repeats: index 0 gives 30, index 1 gives 67, index 2 gives 30 + 74 % 51 =
    // 53, and index 51 is back at 30.
    const int children = 30 + (index * 37) % 51; // 30..80
    std::string json = R"({"class": "BenchUIMC)" + std::to_string(index) + R"(", "children": [)";
    for (int c = 0; c < children; ++c) {
        if (c)
            json += ",";
        const std::string name = "c" + std::to_string(c);
        // The position wraps to stay inside 1000 by 700: child 28 gets x = 1036 % 1000 = 36 and y
        // = 1484 % 700 = 84.
        const std::string at =
            R"("x": )" + std::to_string((c * 37) % 1000) + R"(, "y": )" + std::to_string((c * 53) % 700);
        // The kinds take turns, so even the smallest layout of 30 children holds six of each.
        switch (c % 5) {
        case 0:
            json += R"({"name": ")" + name + R"(", "kind": "KvButtonTP", )" + at +
                    R"(, "width": 120, "height": 48, "params": {"buttonType": "greenButton", "label": "OK"}})";
            break;
        case 1:
            json += R"({"name": ")" + name + R"(", "kind": "TextField", )" + at +
                    R"(, "width": 200, "height": 30, "text": "Label", "size": 22, "color": 16777215})";
            break;
        case 2:
            json += R"({"name": ")" + name + R"(", "kind": "UIHTMLText", )" + at +
                    R"(, "width": 200, "height": 30, "params": {"fontSize": 22, "text": ""}})";
            break;
        case 3:
            json += R"({"name": "bg_)" + name + R"(", "kind": "UIScale9Image", )" + at +
                    R"(, "width": 300, "height": 200, "params": {"imageSkin": "9s_0"}})";
            break;
        default:
            json += R"({"name": ")" + name + R"(", "kind": "UILocationPoint", )" + at + R"(, "width": 0, "height": 0})";
            break;
        }
    }
    return json + "]}";
}

class BenchWindow : public ui::KvUIBase {
public:
    // The layout is looked up by name while the base is constructed, so it has to be registered
    // before the window is created. m_atlas is set only after the base constructor has finished.
    explicit BenchWindow(int index)
        : KvUIBase(ui::LayoutLibrary::get("BenchUIMC" + std::to_string(index)))
        , m_atlas("ui/bench/window" + std::to_string(index) + ".atf")
    {
    }
    // One atlas belongs to this window alone and the other is shared by all of them, so the 81
    // windows name 82 different atlases. This lets the upload and free counts show how sharing is
    // handled.
    std::vector<std::string> uiTextureResList() const override { return {m_atlas, "ui/Common/common.atf"}; }

private:
    std::string m_atlas;
};

// The benchmark's backgrounds: a plain quad for each scale-9 image.
struct QuadBackgrounds final : ui::UiEnvironment {
    // Supplies a display only for scale-9 images, sized from the layout child; for other kinds it
    // answers null.
    std::shared_ptr<scene::DisplayObject> otherComponent(const ui::LayoutChild& child) const override
    {
        if (child.base == ui::LayoutBase::Scale9Image)
            return std::make_shared<scene::Quad>(child.width, child.height);
        return nullptr;
    }
};

void BM_Build81Windows(benchmark::State& state)
{
    platform::RecordingGpuContext context(nullptr, 1152, 768);
    scene::RenderHost host(&context);
    host.makeCurrent();
    ui::LayoutLibrary::clearAll();
    // Registration stays outside the timed loop, so neither the making of the JSON text nor this
    // call counts towards the build time.
    for (int i = 0; i < kWindows; ++i)
        ui::LayoutLibrary::add("BenchUIMC" + std::to_string(i), layoutJson(i));
    QuadBackgrounds backgrounds;
    ui::KvUIManager::system().fill(backgrounds);
    std::int64_t uploads = 0;
    std::int64_t frees = 0;
    // Counts atlas requests instead of carrying them out. It holds references to the two totals
    // above, which therefore have to outlive it.
    struct Counting final : ui::UITextureProcessor {
        Counting(std::int64_t& up, std::int64_t& down)
            : uploads(up)
            , frees(down)
        {
        }
        void reupload(std::string_view) override { ++uploads; }
        void dispose(std::string_view) override { ++frees; }
        std::int64_t& uploads;
        std::int64_t& frees;
    } counting{uploads, frees};
    ui::UITextureUses::setTextureProcessor(&counting);
    std::uint64_t allocations = 0;
    std::int64_t children = 0;
    for (auto _ : state) {
        // Read before the vector is made, so its storage and the window names are part of the
        // allocation figure too.
        const std::uint64_t before = bench::allocationCount();
        std::vector<std::shared_ptr<ui::KvUIBase>> windows;
        windows.reserve(kWindows);
        for (int i = 0; i < kWindows; ++i) {
            auto window = ui::KvUIBase::create<BenchWindow>(i);
            children += window->numChildren();
            // The window is registered before it is moved into the vector, because the move leaves
            // the local pointer null.
            ui::KvUIManager::regUI("window" + std::to_string(i), window);
            windows.push_back(std::move(window));
        }
        // Taken before the teardown, so allocations made while disposing are left out. The upload
        // and free counters have no such cut: they also include calls made during the untimed
        // teardown.
        allocations += bench::allocationCount() - before;
        state.PauseTiming();
        // Windows are disposed while the vector still holds them; only then are the references
        // dropped and the manager cleared.
        for (auto& window : windows)
            window->dispose();
        windows.clear();
        ui::KvUIManager::clearAll();
        // Set again after clearAll and before timing resumes, so that the next pass reports to the
        // same counters.
        ui::UITextureUses::setTextureProcessor(&counting);
        state.ResumeTiming();
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["children"] = static_cast<double>(children) / iterations;
    state.counters["atlas_uploads"] = static_cast<double>(uploads) / iterations;
    state.counters["atlas_frees"] = static_cast<double>(frees) / iterations;
    state.counters["allocations"] = static_cast<double>(allocations) / iterations;
    // A plain total, unlike the counters above, which are averages per pass.
    state.counters["layout_parses"] = ui::LayoutLibrary::parseCount();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux reports ru_maxrss in KiB, hence the division by 1024. It is the peak of the whole
    // process, so it includes the setup and never falls between runs.
    state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    bench::atMost(state, "cpu_time", bench::Kind::Time, 150);
    ui::KvUIManager::clearAll();
    ui::LayoutLibrary::clearAll();
}
BENCHMARK(BM_Build81Windows)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

// A 20-character system-font label changed and drawn on Mesa (headless EGL), against SFML's sf::Text changed and
// drawn into an sf::RenderTexture: each side redraws its label between two texts, draws it into a 256 × 32
// target and reads the target back, so the driver has drawn it. Target: ours / SFML <= 1.
//
// bench_label times each side on the CPU clock of the thread that runs it, and the driver draws on that thread
// (no rasterizer threads, unless LP_NUM_THREADS says otherwise): the clock then counts all a label costs, the
// driver's drawing of its pixels included, and not the waking of rasterizer threads, whose cost depends on where
// the scheduler has put them (a tenth from run to run on a loaded machine) more than on the label.
// bench_label_threaded (KV_LABEL_THREADED) draws as the client does, with the driver's rasterizer threads, and
// counts the CPU time of the whole process: that is the label's cost to the player's machine.
//
// SFML's context needs an X display (run under `xvfb-run -a` without one); without it, or without a GPU context,
// the pair is skipped.
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <SFML/Graphics.hpp>
#include <benchmark/benchmark.h>

#include "bench/support/CpuClock.h"
#include "bench/support/RegisteredMain.h"
#include "bench/support/Targets.h"
#include "platform/gpu/GlesContext.h"
#include "platform/gpu/RecordingGpuContext.h"
#include "platform/stage/SdlStage.h"
#include "scene/core/RenderHost.h"
#include "scene/core/RenderSupport.h"
#include "scene/text/TextField.h"
#include "scene/text/TextFieldAutoSize.h"

// Last: Xlib's macros (None, Bool, Status) must not reach the headers above.
#include <X11/Xlib.h>

namespace {

#ifdef KV_LABEL_THREADED
// While one side draws, the other side's thread waits: the process's clock counts the drawing side and the
// driver's threads it woke.
using Clock = kv::bench::ProcessCpuClock;
constexpr bool kThreaded = true;
#else
using Clock = kv::bench::CpuClock;
constexpr bool kThreaded = false;
#endif

constexpr int kWidth = 256;
constexpr int kHeight = 32;
// Latin only: the face both sides draw with has no CJK glyphs. The texts differ in width.
const char* const kLabels[2] = {"Level 42: Hero Blade", "Lv 7 - Shield of Ice"};
const char* const kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// SFML's GL context lives on a thread of its own: a thread has one current context, and SFML's (GLX) and ours
// (EGL) would otherwise take it from each other. Each step draws one change there and returns its CPU time.
class SfmlLabel {
public:
    SfmlLabel()
        : m_thread([this] { run(); })
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_ready; });
    }
    SfmlLabel(const SfmlLabel&) = delete;
    SfmlLabel& operator=(const SfmlLabel&) = delete;

    const std::string& error() const { return m_error; }

    // One change drawn; false when it failed.
    bool step(Clock::duration& spent)
    {
        std::unique_lock lock(m_mutex);
        ++m_asked;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_done == m_asked; });
        spent += m_spent;
        return m_error.empty();
    }

private:
    void run()
    {
        sf::Font font;
        sf::RenderTexture target;
        if (!font.loadFromFile(kFontFile))
            m_error = std::string("cannot open ") + kFontFile;
        else if (!target.create(kWidth, kHeight))
            m_error = "no SFML render texture";
        sf::Text text(sf::String::fromUtf8(kLabels[0], kLabels[0] + std::char_traits<char>::length(kLabels[0])), font,
                      14);
        text.setFillColor(sf::Color::White);
        std::unique_lock lock(m_mutex);
        m_ready = true;
        m_changed.notify_all();
        for (int turn = 1;; ++turn) {
            m_changed.wait(lock, [this] { return m_asked > m_done; });
            if (m_error.empty()) {
                const char* label = kLabels[turn % 2];
                const auto start = Clock::now();
                text.setString(sf::String::fromUtf8(label, label + std::char_traits<char>::length(label)));
                target.clear(sf::Color::Transparent);
                target.draw(text);
                target.display();
                const sf::Image pixels = target.getTexture().copyToImage();
                benchmark::DoNotOptimize(pixels.getPixelsPtr());
                m_spent = Clock::now() - start;
            }
            ++m_done;
            m_changed.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_ready = false;
    long m_asked = 0;
    long m_done = 0;
    Clock::duration m_spent{};
    std::string m_error;
    std::thread m_thread;
};

// SFML ends the process when it cannot open the display: ask first.
bool displayOpens()
{
    if (!kv::platform::displayAvailable())
        return false;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    XCloseDisplay(display);
    return true;
}

// `kept`: made by the first run, after our side's display is set up, and kept for the process: SFML cannot open
// its display again once its context's thread has ended, and that thread runs to the process's end.
void LabelChangedAndDrawn(benchmark::State& state, SfmlLabel*& kept)
{
    if (!displayOpens()) {
        state.SkipWithError("skipped: no X display for SFML (run under xvfb-run -a)");
        return;
    }
    // Read when each side's display is first set up: ours first, SFML's just after.
    if (!kThreaded)
        setenv("LP_NUM_THREADS", "0", 0);
    std::string reason;
    auto gles = kv::platform::GlesContext::createHeadless(kWidth, kHeight, &reason);
    if (!gles) {
        state.SkipWithError(("skipped: no GPU context: " + reason).c_str());
        return;
    }
    if (!kept)
        kept = new SfmlLabel;
    SfmlLabel& sfml = *kept;
    if (!sfml.error().empty()) {
        state.SkipWithError(("skipped: " + sfml.error()).c_str());
        return;
    }
    kv::platform::RecordingGpuContext context(std::move(gles));
    kv::scene::RenderHost host(&context);
    host.makeCurrent();
    {
        auto field = std::make_shared<kv::scene::TextField>(10, kHeight, kLabels[0], "DejaVu Sans", 14, 0xFFFFFF);
        field->setAutoSize(kv::scene::TextFieldAutoSize::HORIZONTAL);
        kv::scene::RenderSupport support;
        int turn = 0;
        const auto ours = [&] {
            field->setText(kLabels[++turn % 2]);
            support.nextFrame();
            support.setRenderTarget(nullptr);
            support.setOrthographicProjection(0, 0, kWidth, kHeight);
            support.clear(0, 0);
            field->render(support, 1.0);
            support.finishQuadBatch();
            context.present();
            benchmark::DoNotOptimize(context.readBackBuffer().rgba.data());
        };
        Clock::duration spentOurs{}, spentSfml{}, ignored{};
        for (int i = 0; i < 4; ++i) { // glyphs, textures and the driver's state warm on both sides
            ours();
            sfml.step(ignored);
        }
        const auto created = context.counters().texturesCreated;
        const auto timedOurs = [&] {
            const auto start = Clock::now();
            ours();
            spentOurs += Clock::now() - start;
            return true;
        };
        std::int64_t n = 0;
        for (auto _ : state) {
            const bool ok = n++ % 2 == 0 ? timedOurs() && sfml.step(spentSfml) : sfml.step(spentSfml) && timedOurs();
            if (!ok)
                state.SkipWithError(("SFML failed: " + sfml.error()).c_str());
        }
        const auto us = [&](Clock::duration d) {
            return std::chrono::duration<double, std::micro>(d).count() / static_cast<double>(state.iterations());
        };
        state.counters["ours_us"] = us(spentOurs);
        state.counters["sfml_us"] = us(spentSfml);
        // Not in the ratio: the part of our side that is the label's redraw (layout, drawing into the bitmap,
        // the upload into its texture), the rest being the GPU's draw, present and read-back.
        constexpr int kRedraws = 256;
        Clock::duration spentRedraw{};
        for (int i = 0; i < kRedraws; ++i) {
            field->setText(kLabels[++turn % 2]);
            const auto start = Clock::now();
            field->redraw();
            spentRedraw += Clock::now() - start;
        }
        state.counters["redraw_us"] = std::chrono::duration<double, std::micro>(spentRedraw).count() / kRedraws;
        state.counters["textures_created"] = static_cast<double>(context.counters().texturesCreated - created);
        kv::bench::atMost(state, "vs_sfml", kv::bench::Kind::Ratio, 1.0, us(spentOurs) / us(spentSfml));
    }
}

} // namespace

int main(int argc, char** argv)
{
    SfmlLabel* sfml = nullptr;
    return kv::bench::runRegistered(argc, argv, [&] {
        benchmark::RegisterBenchmark("LabelChangedAndDrawn", [&sfml](benchmark::State& state) {
            LabelChangedAndDrawn(state, sfml);
        })->Unit(benchmark::kMicrosecond);
    });
}

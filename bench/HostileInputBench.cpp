// What a hostile server can send in one message, at 10, 1,000 and 100,000 entries: the cost of an entry must stay
// flat, never grow with the count. Each benchmark times the three sizes in the same loop and checks the cost of
// an entry at 1,000 against 10 and at 100,000 against 1,000 (a ratio of at most 3: our CPU work only, on the
// recording backend).
// - Mail: one notification of n new mails to an open mailbox.
// - Chat lines: n lines appended to the open view, then the frame's one layout.
// - Chat smileys: one line carrying n smileys, parsed and shown.
// - Word filter: a line of n units through a list holding a 10,001-unit word and words that nest.
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "base/BaseServices.h"
#include "base/WordFilter.h"
#include "bench/support/Targets.h"
#include "net/messages/mail/mail.h"
#include "platform/gpu/RecordingGpuContext.h"
#include "scene/core/RenderHost.h"
#include "social/chat/ChatInfoUI.h"
#include "social/mail/MailManager.h"
#include "social/mail/MailUI.h"
#include "ui/KvUIBase.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/text/DiversityManager.h"

namespace {

using namespace kv;
namespace fs = std::filesystem;

constexpr std::array<int, 3> kSizes = {10, 1000, 100000};

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs `prepare(n)` untimed and `run()` timed for each size; reports the nanoseconds an entry costs at each
// size and the two flatness ratios with their targets.
void flat(benchmark::State& state, const std::function<void(int)>& prepare, const std::function<void()>& run)
{
    std::array<double, 3> nanoseconds{};
    for (auto _ : state) {
        for (std::size_t i = 0; i < kSizes.size(); ++i) {
            state.PauseTiming();
            prepare(kSizes[i]);
            state.ResumeTiming();
            const auto start = std::chrono::steady_clock::now();
            run();
            nanoseconds[i] +=
                std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
        }
    }
    std::array<double, 3> perEntry{};
    for (std::size_t i = 0; i < kSizes.size(); ++i) {
        perEntry[i] = nanoseconds[i] / static_cast<double>(state.iterations()) / kSizes[i];
        state.counters["ns per entry at " + std::to_string(kSizes[i])] = perEntry[i];
    }
    bench::atMost(state, "per entry 1000 / 10", bench::Kind::Ratio, 3, perEntry[1] / perEntry[0]);
    bench::atMost(state, "per entry 100000 / 1000", bench::Kind::Ratio, 3, perEntry[2] / perEntry[1]);
}

void BM_MailNotificationToAnOpenMailbox(benchmark::State& state)
{
    platform::RecordingGpuContext context(nullptr, 1152, 768);
    scene::RenderHost host(&context);
    host.makeCurrent();
    const fs::path content = fs::path(KV_SOURCE_DIR) / "demo" / "world" / "content";
    auto texts = std::make_shared<rapidjson::Document>();
    const std::string pack = readFile(content / "config" / "idc.json");
    texts->Parse(pack.c_str(), pack.size());
    ui::DiversityManager::init(texts);
    for (const char* layout : {"MailUIMC", "MailBarUIMC", "InteractBarUIMC"})
        ui::LayoutLibrary::add(layout, readFile(content / "ui" / "layout" / (std::string(layout) + ".json")));
    std::unique_ptr<social::MailBox> box;
    std::shared_ptr<social::MailUI> window;
    net::messages::PlayerMailNotify notify;
    flat(
        state,
        [&](int n) {
            window.reset();
            box = std::make_unique<social::MailBox>([](const net::NetCommandPtr&) {}, [] { return 1.7e12; });
            window = ui::KvUIBase::create<social::MailUI>(*box);
            window->onShowUI();
            notify.mails.clear();
            for (int i = 0; i < n; ++i) {
                auto mail = std::make_shared<net::messages::MailInfo>();
                mail->mailId = std::to_string(i % 2 ? i : i / 2); // every other mail listed twice
                mail->type = i % 5 == 0 ? 3 : 1;
                mail->sendTime = (i * 7919) % 100000;
                mail->expireTime = 1'800'000'000;
                mail->isRead = i % 3 == 0;
                mail->title = "mail " + std::to_string(i);
                notify.mails.push_back(std::move(mail));
            }
        },
        [&] {
            box->onMailNotify(notify);
            benchmark::DoNotOptimize(window->mailRows().size());
        });
    window.reset();
    ui::DiversityManager::clearAll();
}
BENCHMARK(BM_MailNotificationToAnOpenMailbox)->Unit(benchmark::kMillisecond)->Iterations(3);

social::ChatLine chatLine(int i, std::string_view content)
{
    social::ChatLine line;
    line.scope = 5;
    line.header = "<font color = '#50afff'>[全部]Player" + std::to_string(i) + "[9:5]:</font> ";
    line.offset = 2 + 7 + static_cast<std::int32_t>(std::to_string(i).size()) + 3 + 6;
    line.content = social::ChatContent::parse(content);
    return line;
}

void BM_ChatLinesIntoTheOpenView(benchmark::State& state)
{
    social::ChatInfoUI panel("GameNormalFont");
    std::vector<social::ChatLine> lines;
    flat(
        state,
        [&](int n) {
            panel.clearView();
            lines.clear();
            for (int i = 0; i < n; ++i)
                lines.push_back(chatLine(i, "a line of chat with a smiley&@3&%5"));
        },
        [&] {
            for (const social::ChatLine& line : lines)
                panel.addShowMessage(line);
            panel.chatView().settleScroll();
            benchmark::DoNotOptimize(panel.chatView().numSprites());
        });
}
// 100,000 lines take seconds: one pass a repetition.
BENCHMARK(BM_ChatLinesIntoTheOpenView)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ChatLineWithManySmileys(benchmark::State& state)
{
    social::ChatInfoUI panel("GameNormalFont");
    std::string content;
    flat(
        state,
        [&](int n) {
            panel.clearView();
            content = std::string(static_cast<std::size_t>(n), 'x') + "&@";
            for (int i = 0; i < n; ++i)
                content += (i ? "&$" : "") + std::to_string(i % 15) + "&%" + std::to_string(i);
        },
        [&] {
            panel.addShowMessage(chatLine(1, content));
            panel.chatView().settleScroll();
            benchmark::DoNotOptimize(panel.chatView().numSprites());
        });
}
BENCHMARK(BM_ChatLineWithManySmileys)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WordFilterOverALongLine(benchmark::State& state)
{
    base::BaseServices run; // holds the words
    // The refused 10,001-unit word, every length of one letter up to the bound (each position ends many words),
    // and a word that ends on a unit the line never has.
    std::vector<std::string> words{std::string(10000, 'a') + "b", "aab", "bad"};
    for (std::size_t n = 1; n <= base::WordFilter::MAX_WORD_UNITS; ++n)
        words.push_back(std::string(n, 'a') + std::string(n % 2, 'c'));
    words.push_back(std::string(base::WordFilter::MAX_WORD_UNITS - 1, 'a') + "b");
    for (int i = 0; i < 1000; ++i)
        words.push_back("w" + std::to_string(i));
    base::WordFilter::init(words);
    std::string line;
    flat(
        state,
        [&](int n) {
            line.clear();
            for (int i = 0; i < n; ++i)
                line += i % 97 == 96 ? '.' : 'a';
        },
        [&] { benchmark::DoNotOptimize(base::WordFilter::replaceText(line)); });
}
BENCHMARK(BM_WordFilterOverALongLine)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

// The mailbox on the recording backend (our CPU work only), with the demo's mail layouts and language pack:
// - Notify and open: one whole-mailbox notification of 100 mails (half read, in no order) taken by the model,
//   then the mailbox shown and its rows made, each group sorted once: microseconds and allocations.
// - HTML body: a 10-KB HTML mail body set on the scrolling text, measured and drawn: microseconds.
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "bench/support/AllocationCounter.h"
#include "bench/support/Targets.h"
#include "net/messages/mail/mail.h"
#include "platform/gpu/RecordingGpuContext.h"
#include "scene/core/RenderHost.h"
#include "social/mail/MailBarUI.h"
#include "social/mail/MailManager.h"
#include "social/mail/MailUI.h"
#include "ui/KvUIBase.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/text/DiversityManager.h"
#include "ui/widgets/KvScorllTxt.h"

namespace {

using namespace kv;
namespace fs = std::filesystem;

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

const fs::path& content()
{
    static const fs::path dir = fs::path(KV_SOURCE_DIR) / "demo" / "world" / "content";
    return dir;
}

void loadTexts()
{
    auto texts = std::make_shared<rapidjson::Document>();
    const std::string pack = readFile(content() / "config" / "idc.json");
    texts->Parse(pack.c_str(), pack.size());
    ui::DiversityManager::init(texts);
    for (const char* layout : {"MailUIMC", "MailBarUIMC", "InteractBarUIMC"})
        ui::LayoutLibrary::add(layout, readFile(content() / "ui" / "layout" / (std::string(layout) + ".json")));
}

net::messages::PlayerMailNotify hundredMails()
{
    net::messages::PlayerMailNotify notify;
    notify.isCheckAll = true;
    for (int i = 0; i < 100; ++i) {
        auto mail = std::make_shared<net::messages::MailInfo>();
        mail->mailId = std::to_string(1000 + i);
        mail->type = 1;
        mail->sendTime = 1'700'000'000 + (i * 7919) % 100;
        mail->expireTime = 1'800'000'000;
        mail->isRead = i % 2 == 0;
        mail->title = "邮件 " + std::to_string(i);
        notify.mails.push_back(mail);
    }
    return notify;
}

void BM_HundredMailsNotifiedAndShown(benchmark::State& state)
{
    platform::RecordingGpuContext context(nullptr, 1152, 768);
    scene::RenderHost host(&context);
    host.makeCurrent();
    loadTexts();
    const auto notify = hundredMails();
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        social::MailBox box([](const net::NetCommandPtr&) {}, [] { return 1.7e12; });
        auto window = ui::KvUIBase::create<social::MailUI>(box);
        const std::uint64_t before = bench::allocationCount();
        box.onMailNotify(notify);
        window->onShowUI();
        allocations += bench::allocationCount() - before;
        benchmark::DoNotOptimize(window->mailRows().size());
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
    state.counters["allocations"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HundredMailsNotifiedAndShown)->Unit(benchmark::kMicrosecond);

void BM_TenKilobyteHtmlBody(benchmark::State& state)
{
    platform::RecordingGpuContext context(nullptr, 1152, 768);
    scene::RenderHost host(&context);
    host.makeCurrent();
    std::string body;
    for (int i = 0; body.size() < 10 * 1024; ++i)
        body +=
            "<font color='#804822'>第 " + std::to_string(i) + " 行</font> 奖励 <b>金币</b> 与道具，请及时领取。<br>";
    auto text = std::make_shared<ui::KvScorllTxt>("", 500, 250, true, "GameNormalFont", 28, 0x804822, false, 50);
    for (auto _ : state) {
        text->setText(body);
        benchmark::DoNotOptimize(text->measuredHeight());
    }
    state.counters["bytes"] = static_cast<double>(body.size());
}
BENCHMARK(BM_TenKilobyteHtmlBody)->Unit(benchmark::kMicrosecond);

} // namespace

// The mailbox on the recording backend (our CPU work only), with the demo's mail layouts and language pack:
// - Notify and open: one whole-mailbox notification of 100 mails (half read, in no order) taken by the model,
//   then the mailbox shown and its rows made, each group sorted once: microseconds and allocations.
// - HTML body: a 10-KB HTML mail body set on the scrolling text, measured and drawn: microseconds.
// - One by one: 10, 1,000 and 100,000 notifications of one new mail each to the open mailbox; the cost per mail
//   at each size, checked flat.
// - Opening a mailbox of 1,000 mails: the heap and the textures the window and its rows add, checked against
//   the same window over 10 mails (rows are made for the mails in view only).
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "bench/support/DemoContent.h"
#include "bench/support/DrawFrame.h"
#include "bench/support/Targets.h"
#include "net/messages/mail/mail.h"
#include "platform/gpu/RecordingGpuContext.h"
#include "scene/core/RenderHost.h"
#include "scene/core/RenderSupport.h"
#include "scene/display/Stage.h"
#include "social/mail/MailBarUI.h"
#include "social/mail/MailManager.h"
#include "social/mail/MailUI.h"
#include "ui/KvUIBase.h"
#include "ui/widgets/KvScorllTxt.h"

namespace {

using namespace kv;

// The layouts handed to the screen backend by the three benchmarks that create a MailUI; the HTML
// body benchmark needs none of them.
const std::initializer_list<const char*> kMailLayouts = {"MailUIMC", "MailBarUIMC", "InteractBarUIMC"};

// Builds the same hundred mails on each call, with ids 1000 to 1099, so runs can be compared.
net::messages::PlayerMailNotify hundredMails()
{
    net::messages::PlayerMailNotify notify;
    notify.isCheckAll = true;
    for (int i = 0; i < 100; ++i) {
        auto mail = std::make_shared<net::messages::MailInfo>();
        mail->mailId = std::to_string(1000 + i);
        mail->type = 1;
        // 7919 shares no factor with 100, so the remainders hit each value from 0 to 99 once:
        // mails 0, 1, 2 and 3 get offsets 0, 19, 38 and 57. The send times are therefore distinct
        // but out of order, which gives the sort real work.
        mail->sendTime = 1'700'000'000 + (i * 7919) % 100;
        mail->expireTime = 1'800'000'000;
        mail->isRead = i % 2 == 0;
        mail->title = "邮件 " + std::to_string(i);
        notify.mails.push_back(mail);
    }
    return notify;
}

// Each iteration takes a new box and window, because a box that already holds the hundred mails
// would do different work on the second notification. The notification itself is built once,
// outside the loop.
void BM_HundredMailsNotifiedAndShown(benchmark::State& state)
{
    bench::DemoScreenBackend backend(kMailLayouts);
    const auto notify = hundredMails();
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        // Commands the box sends are dropped, and its clock stands still at one value, so time
        // passing during the run cannot change the outcome.
        social::MailBox box([](const net::NetCommandPtr&) {}, [] { return 1.7e12; });
        auto window = ui::KvUIBase::create<social::MailUI>(box);
        // Counting starts once the window exists, so the allocations cover the notification and
        // the showing; the iteration's time takes in the making of the box and window as well.
        const std::uint64_t before = bench::allocationCount();
        box.onMailNotify(notify);
        window->onShowUI();
        allocations += bench::allocationCount() - before;
        benchmark::DoNotOptimize(window->mailRows().size());
        state.PauseTiming();
        // The window was created over the box, so it is released first, with the clock paused; the
        // box goes at the end of the scope.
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
    // Whole lines are appended until the body reaches 10,240 bytes, so it ends on a complete line
    // and may run over by less than one line. The "bytes" counter reports the real length.
    for (int i = 0; body.size() < 10 * 1024; ++i)
        body +=
            "<font color='#804822'>第 " + std::to_string(i) + " 行</font> 奖励 <b>金币</b> 与道具，请及时领取。<br>";
    // One text object serves all iterations, so its construction is not part of the measured time.
    auto text = std::make_shared<ui::KvScorllTxt>("", 500, 250, true, "GameNormalFont", 28, 0x804822, false, 50);
    for (auto _ : state) {
        text->setText(body);
        benchmark::DoNotOptimize(text->measuredHeight());
    }
    state.counters["bytes"] = static_cast<double>(body.size());
}
BENCHMARK(BM_TenKilobyteHtmlBody)->Unit(benchmark::kMicrosecond);

// Makes mail number i the same way each time, mixing the two types (0, 5, 10 and so on are
// FRIEND_PRAISE) and the read state (multiples of three are read). isCheckAll keeps its default,
// in contrast to the whole-mailbox notifications.
net::messages::PlayerMailNotify oneMail(int i)
{
    net::messages::PlayerMailNotify notify;
    auto mail = std::make_shared<net::messages::MailInfo>();
    mail->mailId = "n" + std::to_string(i);
    mail->type = i % 5 == 0 ? social::MailEum::FRIEND_PRAISE : social::MailEum::SYSTEM_NOTICE;
    // 7919 and 100000 share no factor, so the first 100,000 mails get distinct, shuffled times;
    // mail 13 gives 102,947 and thus an offset of 2,947. The product is an int and fits up to i =
    // 271,181, which bounds how far the sizes can grow.
    mail->sendTime = 1'700'000'000 + (i * 7919) % 100000;
    mail->expireTime = 1'800'000'000;
    mail->isRead = i % 3 == 0;
    mail->title = "邮件 " + std::to_string(i);
    notify.mails.push_back(std::move(mail));
    return notify;
}

void BM_MailsNotifiedOneByOne(benchmark::State& state)
{
    bench::DemoScreenBackend backend(kMailLayouts);
    constexpr std::array<int, 3> sizes = {10, 1000, 100000};
    // The notifications are built before the loop, so making their strings and objects is not
    // charged to the mailbox.
    std::array<std::vector<net::messages::PlayerMailNotify>, 3> notices;
    for (std::size_t s = 0; s < sizes.size(); ++s)
        for (int i = 0; i < sizes[s]; ++i)
            notices[s].push_back(oneMail(i));
    std::array<double, 3> nanoseconds{};
    for (auto _ : state) {
        for (std::size_t s = 0; s < sizes.size(); ++s) {
            state.PauseTiming();
            // Held by pointer so that the box can be destroyed by hand below, after the window
            // that uses it and while the clock is paused.
            auto box = std::make_unique<social::MailBox>([](const net::NetCommandPtr&) {}, [] { return 1.7e12; });
            auto window = ui::KvUIBase::create<social::MailUI>(*box);
            window->onShowUI();
            state.ResumeTiming();
            // The benchmark's own timer yields one total for an iteration, so a separate clock
            // splits the time by mailbox size.
            const auto start = std::chrono::steady_clock::now();
            for (const auto& notify : notices[s])
                box->onMailNotify(notify);
            nanoseconds[s] +=
                std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
            benchmark::DoNotOptimize(window->mailRows().size());
            state.PauseTiming();
            window.reset();
            box.reset();
            state.ResumeTiming();
        }
    }
    std::array<double, 3> perMail{};
    for (std::size_t s = 0; s < sizes.size(); ++s) {
        // The sum covers all iterations: 30 ms gathered over 3 iterations at size 1000 is 10 ms a
        // pass, or 10,000 ns a mail.
        perMail[s] = nanoseconds[s] / static_cast<double>(state.iterations()) / sizes[s];
        state.counters["ns per mail at " + std::to_string(sizes[s])] = perMail[s];
    }
    // Neighbouring sizes differ by a factor of 100. If each new mail cost a pass over the whole
    // mailbox, the cost per mail would tend to grow by about as much, far beyond the limit of 2.
    bench::atMost(state, "per mail 1000 / 10", bench::Kind::Ratio, 2, perMail[1] / perMail[0]);
    bench::atMost(state, "per mail 100000 / 1000", bench::Kind::Ratio, 2, perMail[2] / perMail[1]);
}
// The iteration count is fixed because one iteration already delivers 101,010 mails.
BENCHMARK(BM_MailsNotifiedOneByOne)->Unit(benchmark::kMillisecond)->Iterations(3);

// Takes the mails from oneMail, so the mailbox of 10 holds the same mails as the first 10 of the
// mailbox of 1,000 and the two differ in length only.
net::messages::PlayerMailNotify wholeMailbox(int count)
{
    net::messages::PlayerMailNotify notify;
    notify.isCheckAll = true;
    for (int i = 0; i < count; ++i)
        notify.mails.push_back(oneMail(i).mails.front());
    return notify;
}

void BM_MailboxOpenedOverThousandMails(benchmark::State& state)
{
    bench::DemoScreenBackend backend(kMailLayouts);
    const std::array<net::messages::PlayerMailNotify, 2> notices = {wholeMailbox(10), wholeMailbox(1000)};
    std::array<double, 2> bytes{}, textures{};
    for (auto _ : state) {
        for (std::size_t s = 0; s < notices.size(); ++s) {
            social::MailBox box([](const net::NetCommandPtr&) {}, [] { return 1.7e12; });
            // The mails go into the model before the first reading, so the difference measured
            // below belongs to the window, its rows and the drawing, not to the mails.
            box.onMailNotify(notices[s]);
            const std::size_t heapBefore = mallinfo2().uordblks;
            const std::size_t texturesBefore = backend.context.liveTextures();
            auto window = ui::KvUIBase::create<social::MailUI>(box);
            auto stage = std::make_shared<scene::Stage>(1152, 768);
            stage->addChild(window);
            window->onShowUI();
            // One frame drawn: what the rows in view make to be drawn is counted too.
            scene::RenderSupport support;
            bench::drawFrame(support, *stage, bench::Clear::No);
            // Read while the window, stage and render support are still alive. Both readings are
            // unsigned, so they are converted before the subtraction; otherwise a drop would wrap
            // to a huge number.
            bytes[s] += static_cast<double>(mallinfo2().uordblks) - static_cast<double>(heapBefore);
            textures[s] += static_cast<double>(backend.context.liveTextures()) - static_cast<double>(texturesBefore);
            benchmark::DoNotOptimize(window->mailRows().size());
        }
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["textures at 10"] = textures[0] / runs;
    bench::atMost(state, "MB added at 1000", bench::Kind::Count, 10, bytes[1] / runs / (1024 * 1024));
    // Both sums cover the same number of runs, so the ratio needs no division by it: 33 against 30
    // gives 1.1, within 1.2. The floor of 1 avoids dividing by zero if the small mailbox adds no
    // textures.
    bench::atMost(state, "textures 1000 / 10", bench::Kind::Ratio, 1.2, textures[1] / std::max(1.0, textures[0]));
}
BENCHMARK(BM_MailboxOpenedOverThousandMails)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

// Arbitrary lines as client action macros, from every source that runs them (the server, tasks, the guides,
// item tips, the GM console; the first byte of a line picks it). Two windows are registered: the bag, and a probe
// whose closing runs the next line again from inside the close, as a guide's check does. However the lines feed
// one another, every run ends, the delayed macros stay within their bound and the logout cancels them all.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/entries/FuzzCheck.h"
#include "fuzz/entries/FuzzEntries.h"
#include "game/RunContext.h"
#include "game/macro/ClientActionMacro.h"
#include "game/macro/MacroRunner.h"
#include "platform/EventLoop.h"
#include "platform/Log.h"
#include "scene/display/Sprite.h"
#include "ui/KvUIBase.h"
#include "ui/KvUIManager.h"
#include "ui/KvUiEvent.h"

namespace {

using kv::game::ClientActionMacro;
using kv::game::MacroRunner;
using kv::game::MacroSource;

class Probe : public kv::ui::KvUIBase { };

class FuzzBag : public kv::ui::KvUIBase, public kv::game::IMacroBag {
public:
    void useItemByItemCode(std::string_view) override { ++used; }
    std::size_t used = 0;
};

} // namespace

void kv::fuzz::fuzzMacros(std::span<const std::uint8_t> data)
{
    // The input's own clock, from 0: what one input delays never shifts the next, so a crash replays alone.
    platform::ManualLoop loop;
    platform::setLogLevel(platform::LogLevel::Off);
    std::vector<std::string> lines;
    std::string_view rest(reinterpret_cast<const char*>(data.data()), data.size());
    while (!rest.empty() && lines.size() < 64) {
        const std::size_t end = rest.find('\n');
        lines.emplace_back(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }

    ui::KvUIManager::initUI(std::make_shared<scene::Sprite>());
    auto bag = ui::KvUIBase::create<FuzzBag>();
    ui::KvUIManager::regUI(ClientActionMacro::BAG_UI, std::static_pointer_cast<ui::KvUIBase>(bag));
    ui::KvUIManager::regUI("probeUI", ui::KvUIBase::create<Probe>());
    kv::game::RunContext runContext;
    MacroRunner macros(&loop);
    std::size_t called = 0;
    ClientActionMacro::regMacroMethod("probeUI", "echo", [&called](const std::vector<std::string>& args) {
        ++called;
        return args.size() < 4;
    });
    const auto sourceOf = [](const std::string& line) {
        return line.empty() ? MacroSource::Server : static_cast<MacroSource>(static_cast<unsigned char>(line[0]) % 5);
    };
    const auto macroOf = [](const std::string& line) { return line.empty() ? line : line.substr(1); };
    std::size_t next = 0;
    std::size_t closes = 0;
    auto onClose = ui::KvUIManager::uiSprite()->subscribe(ui::KvUiEvent::ONREMOVEDUI, [&](scene::Event&) {
        ++closes;
        if (next < lines.size()) {
            const std::string& line = lines[next++];
            ClientActionMacro::doClientActionMacro(macroOf(line), sourceOf(line));
        }
    });
    while (next < lines.size()) {
        const std::string& line = lines[next++];
        ClientActionMacro::doClientActionMacro(macroOf(line), sourceOf(line));
        fuzzCheck(ClientActionMacro::pendingTimers() <= ClientActionMacro::MAX_PENDING_TIMERS,
                  "delayed macros stay within their bound");
        loop.advance(1000);
    }
    // Delays nest at most MAX_TIMEOUT_DEPTH deep, each at most a day's worth of milliseconds in practice: an hour
    // of the manual clock per level fires what a short delay left.
    for (std::int32_t i = 0; i <= ClientActionMacro::MAX_TIMEOUT_DEPTH && ClientActionMacro::pendingTimers() > 0; ++i)
        loop.advance(3600 * 1000);
    // Each line runs once from outside, plus once per close it caused; a chain of closes ends within its bound.
    fuzzCheck(closes <= lines.size() * (1 + ClientActionMacro::MAX_TIMEOUT_DEPTH) + ClientActionMacro::MAX_CHAINED,
              "closes that run macros end");
    ClientActionMacro::cancelAll();
    fuzzCheck(ClientActionMacro::pendingTimers() == 0, "the logout cancels every delayed macro");
    onClose.reset();
    ui::KvUIManager::clearAll();
    (void)called;
}

#pragma once
// Test support for the common list: a stage with a touch processor and the application clock in the test's
// hand, and rows that are told apart by colour.

#include <any>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "base/Environment.h"
#include "scene/animation/Juggler.h"
#include "scene/display/Quad.h"
#include "scene/touch/TouchPhase.h"
#include "scene/touch/TouchProcessor.h"
#include "tests/kit/KitTestSupport.h"
#include "tests/support/TestRun.h"
#include "ui/list/KvCommonList.h"
#include "ui/list/KvListBar.h"
#include "ui/list/KvListChangeEvent.h"
#include "ui/texture/UITextureCache.h"

namespace kv::test {

// A KvListBar without art, sized by a coloured quad; it records the looks it was given.
class ProbeBar : public ui::KvListBar {
public:
    ProbeBar(double width, double height, std::uint32_t color)
    {
        addChild(std::make_shared<scene::Quad>(width, height, color));
    }
    void setIsSelected(bool value) override
    {
        ui::KvListBar::setIsSelected(value);
        ++selectedWrites;
    }
    void dispose() override
    {
        ++disposals;
        ui::KvListBar::dispose();
    }
    int selectedWrites = 0;
    int disposals = 0;
};

// Every "listChange" a list sent: index and the data as an int (-1 when it held none).
struct ChangeLog {
    explicit ChangeLog(ui::KvCommonList& list)
    {
        list.addEventListener(ui::KvListChangeEvent::CHANGE, [this](scene::Event& e) {
            auto& change = static_cast<ui::KvListChangeEvent&>(e);
            const int* data = std::any_cast<int>(&change.selectedData());
            events.push_back({change.selectedIndex(), data ? *data : -1});
        });
    }
    struct Entry {
        std::int32_t index;
        int data;
        bool operator==(const Entry&) const = default;
    };
    std::vector<Entry> events;
};

// A stage with the application clock and the touch clock moved together by hand.
struct ListStage {
    ListStage()
    {
        base::Environment::setAppClock([this] { return clockMs; });
    }
    ~ListStage() { base::Environment::reset(); }
    // One touch record at stage coordinates, handled now.
    void touch(std::string_view phase, double x, double y, std::int32_t id = 1)
    {
        processor.enqueue(id, phase, x, y);
        processor.advanceTime(0);
    }
    // Time passes for touches, the list's animations and the application clock.
    void wait(std::int64_t ms)
    {
        clockMs += ms;
        processor.advanceTime(static_cast<double>(ms) / 1000);
        juggler.advanceTime(static_cast<double>(ms) / 1000);
    }

    KitScene kit;
    kv::test::UiRun m_run;
    scene::TouchProcessor processor{kit.stage.get()};
    scene::Juggler juggler;
    std::int64_t clockMs = 1000;
};

} // namespace kv::test

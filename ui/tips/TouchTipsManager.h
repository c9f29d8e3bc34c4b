#pragma once

#include "scene_events/Subscription.h"
#include "scene_events/geom/Point.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kv::scene {
class DisplayObject;
class TouchEvent;
} // namespace kv::scene

namespace kv::ui {

// Press-and-hold tips: displays registered with a text (or a function giving it) show the bubble while a
// finger is on them. The registry holds its displays weakly: a destroyed display's entry is dropped, so an
// object made later at the same address never shows the old tip.
class TouchTipsManager {
public:
    using ContentFn = std::function<std::string()>;
    // A click this soon after lastTime() was a tap, not a read of the tip.
    static constexpr std::int32_t TAP_MS = 200;

    // Listens to touches on the engine's stage.
    static void init();
    // Empty text and no function unregisters the display.
    static void regTouchTips(const std::shared_ptr<scene::DisplayObject>& touchObj, std::string_view tipsContent,
                             ContentFn tipsContentFun = {}, std::optional<scene::Point> tipsMovePoint = {});
    static void unregTouchTips(const scene::DisplayObject* touchObj);
    static void showTouchTipsUI(std::int32_t targetX, std::int32_t targetY, std::string_view content,
                                std::optional<scene::Point> point = {});
    static void onTouchStage(scene::TouchEvent& event);
    // When the last tip was shown (application clock, milliseconds).
    static std::int32_t lastTime() { return s_lastTime; }
    // Whether a click at `now` comes soon enough after the last tip to count as a tap.
    static bool isTap(std::int64_t now) { return now - s_lastTime < TAP_MS; }
    static std::size_t registeredCount() { return s_tipsTargetMap.size(); }
    // Tests: forgets every entry and the stage listener.
    static void clearAll();

private:
    struct Entry {
        std::weak_ptr<scene::DisplayObject> object;
        std::string text;
        ContentFn fun;
        std::optional<scene::Point> movePoint;
    };
    // The live entry of exactly this object, dropping an expired one found at its address.
    static Entry* find(const scene::DisplayObject* target);

    static std::map<const scene::DisplayObject*, Entry> s_tipsTargetMap;
    static std::int32_t s_lastTime;
    static scene::Subscription s_stageTouch;
};

} // namespace kv::ui

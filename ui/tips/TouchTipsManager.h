#pragma once

#include "scene_events/geom/Point.h"

#include <cstdint>
#include <functional>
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
// finger is on them. It holds nothing: the registry is the run's (TouchTips); between runs a registration is
// dropped and no tip shows.
class TouchTipsManager {
public:
    using ContentFn = std::function<std::string()>;
    // A click this soon after lastTime() was a tap, not a read of the tip.
    static constexpr std::int32_t TAP_MS = 200;

    // Empty text and no function unregisters the display.
    static void regTouchTips(const std::shared_ptr<scene::DisplayObject>& touchObj, std::string_view tipsContent,
                             ContentFn tipsContentFun = {}, std::optional<scene::Point> tipsMovePoint = {});
    static void unregTouchTips(const scene::DisplayObject* touchObj);
    static void showTouchTipsUI(std::int32_t targetX, std::int32_t targetY, std::string_view content,
                                std::optional<scene::Point> point = {});
    static void onTouchStage(scene::TouchEvent& event);
    // When the last tip was shown (application clock, milliseconds); 0 between runs.
    static std::int32_t lastTime();
    // Whether a click at `now` comes soon enough after the last tip to count as a tap.
    static bool isTap(std::int64_t now) { return now - lastTime() < TAP_MS; }
    static std::size_t registeredCount();
};

} // namespace kv::ui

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
class Stage;
class TouchEvent;
} // namespace kv::scene

namespace kv::ui {

// The run's press-and-hold tips (what TouchTipsManager forwards to): the displays registered with a text or a
// function giving it, held weakly so that a destroyed display's entry is dropped and an object made later at
// the same address never shows the old tip, and when the last tip was shown. While it lives it fills the window
// system's slot (current()).
class TouchTips {
public:
    using ContentFn = std::function<std::string()>;

    // Listens to touches on `stage` (none when null) until it goes.
    explicit TouchTips(scene::Stage* stage);
    ~TouchTips();
    TouchTips(const TouchTips&) = delete;
    TouchTips& operator=(const TouchTips&) = delete;

    // The current window system's; null between runs.
    static TouchTips* current();

    void regTouchTips(const std::shared_ptr<scene::DisplayObject>& touchObj, std::string_view tipsContent,
                      ContentFn tipsContentFun, std::optional<scene::Point> tipsMovePoint);
    void unregTouchTips(const scene::DisplayObject* touchObj);
    void onTouchStage(scene::TouchEvent& event);
    // Opens the tip bubble with `content` at the point given in the window layer; the point argument is unused.
    static void showTouchTipsUI(std::int32_t targetX, std::int32_t targetY, std::string_view content,
                                std::optional<scene::Point> point = {});
    std::int32_t lastTime() const { return m_lastTime; }
    std::size_t registeredCount() const { return m_targets.size(); }

private:
    struct Entry {
        std::weak_ptr<scene::DisplayObject> object;
        std::string text;
        ContentFn fun;
        std::optional<scene::Point> movePoint;
    };
    // The live entry of exactly this object, dropping an expired one found at its address.
    Entry* find(const scene::DisplayObject* target);

    std::map<const scene::DisplayObject*, Entry> m_targets;
    std::int32_t m_lastTime = 0;
    scene::Subscription m_stageTouch;
};

} // namespace kv::ui

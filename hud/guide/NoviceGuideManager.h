#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/JSONUtil.h"
#include "platform/EventLoop.h"
#include "scene_events/geom/Point.h"

namespace kv::scene {
class DisplayObject;
class Sprite;
} // namespace kv::scene
namespace kv::ui {
class KvUIBase;
}

namespace kv::hud {

class MainMap;
class NoviceGuideMaskShape;

// The novice guide: every 500 ms the guides of the guide table are checked on the open windows (bottom to
// top) and on the town map; a guide whose condition holds is shown on its window's guide layer, pinned to
// its target, with its picture, effects, text, hole, sound and client macros; one whose condition fails is
// taken away. Nothing is stored: a guide ends because the player's state has moved on.
class NoviceGuideManager {
public:
    static constexpr std::int64_t CHECK_MS = 500;
    static constexpr std::string_view MAIN_MAP = "mainMap";
    static constexpr std::uint32_t TEXT_COLOR = 0x4A411E;

    // A client macro line, already past the allow-list; false when it could not run.
    using MacroRunner = std::function<bool(const std::string& name, const std::vector<std::string>& args)>;

    NoviceGuideManager() = delete;

    // Keeps a copy of the table (an array of guide records; anything else gives no guides).
    static void initConfig(const base::JsonValue* config);
    static const base::JsonValue* getNoviceGuideConfigById(std::string_view guideId);
    static std::size_t guideCountOf(std::string_view uiName);
    // Starts the 500 ms polling on the loop.
    static void init(platform::EventLoop& loop);
    // Where the town map is found (installed by the main scene's bootstrap).
    static void setMainMap(std::function<MainMap*()> mainMap) { s_mainMap = std::move(mainMap); }
    // Runs the macros the allow-list lets through (tests install their own); the default is the client's
    // macro interpreter, which refuses whatever its own list does not hold.
    static void setMacroRunner(MacroRunner runner) { s_macroRunner = std::move(runner); }
    // The macro commands a guide may run (any letter case).
    static bool isAllowedMacro(std::string_view name);
    // A resource name a table may give: relative, inside its root, of plain characters.
    static bool isSafeResourceName(std::string_view name);

    // One polling cycle.
    static void checkAllUINoviceGuide();
    static void checkIntactUINoviceGuide(ui::KvUIBase& ui);
    static void checkIntactMainMapNoviceGuide();

    static bool isGuideMask();
    static NoviceGuideMaskShape* guideMask() { return s_guideMask.get(); }
    static scene::Sprite* shownGuide(std::string_view guideId);
    // Macro lines run and sounds started since the start (for the screens that report them).
    static const std::vector<std::string>& macrosRun() { return s_macrosRun; }

    // The guide record interface: accepted, kept nowhere.
    static void addNoviceRecord(std::string_view, const void*) { }
    static void removeNoviceRecord(std::string_view, const void* = nullptr) { }
    static void removeNoviceRecords(const std::vector<std::string>&) { }
    static void addNoviceCompleteFunc(std::string_view, std::function<void()>) { }
    static void removeNoviceCompleteFunc(std::string_view) { }

    static void clearAll();

private:
    struct Host {
        scene::DisplayObject* object = nullptr;
        scene::Sprite* layer = nullptr;
        bool isMainMap = false;
        std::function<scene::Point(const std::string&)> pointOf;
    };
    static void checkGuide(const base::JsonValue& guide, const Host& host);
    static void checkGuidesOf(std::string_view uiName, const Host& host);
    static void showGuide(const base::JsonValue& guide, const Host& host);
    static void showGuideMask(const base::JsonValue& guide, const Host& host);
    static void addEffects(scene::Sprite& sprite, const base::JsonValue& guide, const std::string& id);
    static void runMacros(const base::JsonValue& guide);

    static std::shared_ptr<rapidjson::Document> s_config;
    static std::map<std::string, const base::JsonValue*, std::less<>> s_byId;
    static std::map<std::string, std::vector<const base::JsonValue*>, std::less<>> s_byUI;
    static std::map<std::string, std::shared_ptr<scene::Sprite>, std::less<>> s_shown;
    static std::set<std::string, std::less<>> s_failedLogged;
    static std::shared_ptr<NoviceGuideMaskShape> s_guideMask;
    static std::unique_ptr<platform::Timer> s_timer;
    static std::function<MainMap*()> s_mainMap;
    static MacroRunner s_macroRunner;
    static std::string s_lastGuideMusic;
    static std::vector<std::string> s_macrosRun;
};

} // namespace kv::hud

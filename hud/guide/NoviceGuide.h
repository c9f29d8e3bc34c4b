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
#include "scene_events/Subscription.h"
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

// What the guide needs of the run: the town map its "mainMap" guides stand on and the interpreter of the
// macro lines a guide runs.
class NoviceGuideEnvironment {
public:
    virtual ~NoviceGuideEnvironment() = default;
    // None while no town is shown.
    virtual MainMap* mainMap() = 0;
    // A macro line, already past the allow-list; false when it could not run. The client's own interpreter
    // unless overridden; it refuses whatever its own list does not hold.
    virtual bool runMacro(const std::string& line, const std::string& name, const std::vector<std::string>& args);
};

// The novice guide of one run: the guide table, the guides shown, the mask and the polling timer. While it
// lives it fills the guide slot of the HUD's run services, which current() and NoviceGuideManager's class-wide
// calls read.
class NoviceGuide {
public:
    explicit NoviceGuide(NoviceGuideEnvironment& environment);
    ~NoviceGuide();
    NoviceGuide(const NoviceGuide&) = delete;
    NoviceGuide& operator=(const NoviceGuide&) = delete;

    static NoviceGuide* current();

    // Keeps a copy of the table (an array of guide records; anything else gives no guides).
    void initConfig(const base::JsonValue* config);
    const base::JsonValue* getNoviceGuideConfigById(std::string_view guideId) const;
    std::size_t guideCountOf(std::string_view uiName) const;
    // Starts the polling on the loop, and the checks when a window opens or closes.
    void start(platform::EventLoop& loop);

    // One polling cycle.
    void checkAllUINoviceGuide();
    void checkIntactUINoviceGuide(ui::KvUIBase& ui);
    void checkIntactMainMapNoviceGuide();

    bool isGuideMask() const;
    NoviceGuideMaskShape* guideMask() const { return m_guideMask.get(); }
    scene::Sprite* shownGuide(std::string_view guideId) const;
    const std::vector<std::string>& macrosRun() const { return m_macrosRun; }

private:
    struct Host {
        scene::DisplayObject* object = nullptr;
        scene::Sprite* layer = nullptr;
        bool isMainMap = false;
        std::function<scene::Point(const std::string&)> pointOf;
    };
    void checkGuide(const base::JsonValue& guide, const Host& host);
    void checkGuidesOf(std::string_view uiName, const Host& host);
    void showGuide(const base::JsonValue& guide, const Host& host);
    void showGuideMask(const base::JsonValue& guide, const Host& host);
    void addEffects(scene::Sprite& sprite, const base::JsonValue& guide, const std::string& id);
    void runMacros(const base::JsonValue& guide);

    NoviceGuideEnvironment& m_environment;
    std::shared_ptr<rapidjson::Document> m_config;
    std::map<std::string, const base::JsonValue*, std::less<>> m_byId;
    std::map<std::string, std::vector<const base::JsonValue*>, std::less<>> m_byUI;
    std::map<std::string, std::shared_ptr<scene::Sprite>, std::less<>> m_shown;
    std::set<std::string, std::less<>> m_failedLogged;
    std::shared_ptr<NoviceGuideMaskShape> m_guideMask;
    std::unique_ptr<platform::Timer> m_timer;
    // Window shows and closes, which change what the guides may stand on.
    std::vector<scene::Subscription> m_windowChanges;
    std::string m_lastGuideMusic;
    std::vector<std::string> m_macrosRun;
};

} // namespace kv::hud

#pragma once
// Test support for the window system: the fixture layouts and a clean slate with a window system of its own.

#include <algorithm>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "base/JSONUtil.h"
#include "base/res/ResourceLoaderContext.h"
#include "base/res/ResourceManager.h"
#include "engine/basic/KvEng.h"
#include "engine/basic/SceneStageScaleMode.h"
#include "engine/core/JugglerManager.h"
#include "platform/image/Image.h"
#include "scene/display/Sprite.h"
#include "scene/touch/Touch.h"
#include "scene/touch/TouchEvent.h"
#include "scene/touch/TouchPhase.h"
#include "tests/scene/core/SceneGraphTestSupport.h"
#include "tests/support/TestSupport.h"
#include "ui/KvUIBase.h"
#include "ui/KvUIManager.h"
#include "ui/UiEnvironment.h"
#include "ui/WindowSystem.h"
#include "ui/effect/IUiEffects.h"
#include "ui/layout/LayoutChild.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/text/DiversityManager.h"
#include "ui/texture/UITextureCache.h"

namespace kv::test {

inline std::string readFixture(const std::string& relative)
{
    std::ifstream in(fixturePath(relative), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Loads a fixture layout of tests/fixtures/ui/ into the layout library.
inline ui::LayoutDefPtr fixtureLayout(const std::string& className)
{
    ui::LayoutLibrary::add(className, readFixture("ui/" + className + ".json"));
    return ui::LayoutLibrary::get(className);
}

// A resource manager whose resources are put in directly, already loaded.
struct UiResources {
    UiResources()
    {
        base::ResourceManager::initializeInstance(R"({"resources":[]})",
                                                  std::make_shared<base::ResourceLoaderContext>());
    }
    ~UiResources() { base::ResourceManager::clearInstance(); }
    static void add(const std::string& id, base::ResourceContent content)
    {
        auto record = std::make_shared<base::ResourceRecord>();
        record->id = id;
        record->url = id;
        record->content = std::move(content);
        base::ResourceManager::instance()->addResource(record);
    }
    static void addImage(const std::string& id, std::int32_t width, std::int32_t height, std::uint8_t value = 200)
    {
        auto image = std::make_shared<platform::Image>();
        image->width = width;
        image->height = height;
        image->pixels.assign(static_cast<std::size_t>(width * height * 4), value);
        add(id, image);
    }
};

// A clean slate for one case, and the window system of the case when nothing else made one: dropped with this.
struct UiClean {
    UiClean()
    {
        reset();
        if (!ui::WindowSystem::current())
            windows = std::make_unique<ui::WindowSystem>();
    }
    ~UiClean()
    {
        reset();
        windows.reset();
    }
    UiClean(const UiClean&) = delete;
    UiClean& operator=(const UiClean&) = delete;
    static void reset()
    {
        ui::LayoutLibrary::clearAll();
        ui::KvUIManager::clearAll();
        ui::UITextureCache::clearAll();
    }

    std::unique_ptr<ui::WindowSystem> windows;
};

// What the windows ask of the program, as a case sets it: it fills the current window system's slot (one made
// for the case when there is none) while it lives; what is left unset answers as the defaults do.
struct TestUiEnvironment final : ui::UiEnvironment {
    using DisplayObjectPtr = std::shared_ptr<scene::DisplayObject>;
    using Sounds = std::function<void(const std::string& res)>;

    TestUiEnvironment() { ui::KvUIManager::system().fill(*this); }

    DisplayObjectPtr otherComponent(const ui::LayoutChild& child) const override
    {
        return component ? component(child) : ui::UiEnvironment::otherComponent(child);
    }
    const ui::KitControlFactories& kitControls() const override { return kit; }
    std::string defaultFontName() const override { return font; }
    std::string buttonDownSound() const override
    {
        return buttonSound ? *buttonSound : ui::UiEnvironment::buttonDownSound();
    }
    void playButtonSound(const std::string& res) const override
    {
        if (buttonSounds)
            buttonSounds(res);
    }
    void playBoxSound(const std::string& res) const override
    {
        if (boxSounds)
            boxSounds(res);
        else
            ui::UiEnvironment::playBoxSound(res);
    }
    scene::Juggler* toastClock() const override { return clock ? clock() : ui::UiEnvironment::toastClock(); }

    std::function<DisplayObjectPtr(const ui::LayoutChild&)> component;
    ui::KitControlFactories kit = ui::KitControlFactories::kitDefaults();
    std::string font;
    std::optional<std::string> buttonSound;
    Sounds buttonSounds;
    Sounds boxSounds;
    std::function<scene::Juggler*()> clock;
};

// A file of the local world's demo content, whole; empty when it is missing.
inline std::string demoContent(const std::string& relative)
{
    std::ifstream in(sourceDir() / "demo" / "world" / "content" / relative, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The language pack of the demo content, as the client has it. Call it under ASSERT_NO_FATAL_FAILURE.
inline void loadDemoPack()
{
    auto pack = std::make_shared<rapidjson::Document>();
    ASSERT_EQ(base::JSONUtil::parse(*pack, demoContent("config/idc.json")), "");
    ui::DiversityManager::init(pack);
}

// A feature's layouts and the language pack of the demo content, as the client has them. A missing one fails
// the case: call it (and loadDemoWindows) under ASSERT_NO_FATAL_FAILURE.
inline void loadDemoLayouts(std::initializer_list<const char*> layouts)
{
    for (const char* layout : layouts)
        ASSERT_TRUE(ui::LayoutLibrary::add(layout, demoContent(std::string("ui/layout/") + layout + ".json")))
            << layout;
    loadDemoPack();
}

// loadDemoLayouts, and a resource manager on `loop` holding the feature's atlases and their maps.
inline void loadDemoWindows(platform::EventLoop& loop, std::initializer_list<const char*> layouts,
                            std::initializer_list<std::string> atlases)
{
    loadDemoLayouts(layouts);
    if (::testing::Test::HasFatalFailure())
        return;
    auto context = std::make_shared<base::ResourceLoaderContext>();
    context->setPlatform(loop, nullptr);
    base::ResourceManager::initializeInstance(R"({"baseURL":"","isReleaseVersion":false,"resources":[]})", context);
    for (const std::string& res : atlases) {
        const std::string bytes = demoContent(res);
        ASSERT_FALSE(bytes.empty()) << res;
        UiResources::add(res, std::make_shared<base::Bytes>(bytes.begin(), bytes.end()));
        UiResources::add(res + ".xml", demoContent(res + ".xml"));
    }
}

// The engine on a headless stage of the game's size, scaled as the client scales it, its first frame run (the GPU
// context the atlases upload to).
inline void startEngine(HeadlessStageFixture& fixture)
{
    engine::KvEng::instance().start(&fixture.stage, "host", 1152, 768, {}, "",
                                    engine::SceneStageScaleMode::FULL_UI_RATIO, 0);
    fixture.loop.advance(0);
}

// The juggler the windows' tweens run on, made when the run has none yet.
inline void ensureUiJuggler()
{
    if (!engine::JugglerManager::uiJuggler())
        engine::JugglerManager::initJuggler();
}

// startEngine, and the window layer the case's windows show on.
inline std::shared_ptr<scene::Sprite> startWindowLayer(HeadlessStageFixture& fixture)
{
    startEngine(fixture);
    auto layer = std::make_shared<scene::Sprite>();
    ui::KvUIManager::initUI(layer);
    return layer;
}

// A layout's progress bar placeholder `name` of the progress type `type` and that size, `params` besides.
inline ui::LayoutChild progressBarPlaceholder(std::string name, std::string_view type, double width, double height,
                                              std::map<std::string, ui::ParamValue, std::less<>> params = {})
{
    ui::LayoutChild child;
    child.name = std::move(name);
    child.kind = "UIProgressBar";
    child.childKind = ui::ChildKind::Placeholder;
    child.base = ui::LayoutBase::ProgressBar;
    child.width = width;
    child.height = height;
    child.params = std::move(params);
    child.params["progressType"] = std::string(type);
    return child;
}

// A tap ending on `target`, delivered as the stage delivers it: to the target, bubbling up.
inline void tapOn(scene::DisplayObject* target)
{
    for (auto phase : {scene::TouchPhase::BEGAN, scene::TouchPhase::ENDED}) {
        auto touch = std::make_shared<scene::Touch>(0);
        touch->setPhase(phase);
        touch->setTarget(target);
        scene::TouchEvent event(scene::TouchEvent::TOUCH, {touch});
        target->dispatchEvent(event);
    }
}

// Effects as empty sprites named by their code, the codes recorded in the order asked for.
class NamedEffects : public ui::IUiEffects {
public:
    std::shared_ptr<scene::DisplayObject> getEffectByCode(std::string_view code, std::int32_t,
                                                          engine::KvTextureManager*) override
    {
        auto effect = std::make_shared<scene::Sprite>();
        effect->setName(std::string(code));
        made.emplace_back(code);
        return effect;
    }
    void playEffect(const std::shared_ptr<scene::DisplayObject>&, std::int32_t, scene::Juggler*) override { }
    // How many times the effect `code` was asked for.
    std::int32_t count(std::string_view code) const
    {
        return static_cast<std::int32_t>(std::count(made.begin(), made.end(), code));
    }

    std::vector<std::string> made;
};

} // namespace kv::test

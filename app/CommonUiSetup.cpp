#include "app/CommonUiSetup.h"

#include <exception>

#include "app/IconSources.h"
#include "app/WindowSetup.h"
#include "base/Debugger.h"
#include "base/HeapTrim.h"
#include "base/RunScope.h"
#include "engine/basic/KvEng.h"
#include "engine/sound/GameSoundManager.h"
#include "game/GameContext.h"
#include "kit/KitMobileTheme.h"
#include "platform/EventLoop.h"
#include "scene/core/SceneGraph.h"
#include "scene/display/Sprite.h"
#include "scene/display/Stage.h"
#include "scene/text/TextField.h"
#include "ui/KvUiEvent.h"
#include "ui/UiEnvironment.h"
#include "ui/WindowSystem.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/common/CommonSkins.h"
#include "ui/font/GameFontManager.h"
#include "ui/icon/SlotSkins.h"
#include "ui/layout/PreloadList.h"
#include "ui/texture/UITextureCache.h"
#include "ui/tips/TouchTips.h"

namespace kv::app {

using ui::CommonComponentManager;
using ui::GameFontManager;

namespace {

const std::string_view kFontNames[] = {
    GameFontManager::SMALL_NUMBER_FONT,     GameFontManager::NUMBER_FONT1,
    GameFontManager::NUMBER_FONT2,          GameFontManager::NUMBER_FONT3,
    GameFontManager::NUMBER_FONT4,          GameFontManager::NORMAL_DAMAGE_NUMBER_FONT,
    GameFontManager::CS_DAMAGE_NUMBER_FONT, GameFontManager::HEALTH_NUMBER_FONT,
    GameFontManager::COMBO_NUMBER_FONT,     GameFontManager::HIT_NUMBER_FONT,
};

} // namespace

// The run's answers to the windows: presses play through the game's sound manager, texts take the game's font
// once the UI layer starts.
class RunUiEnvironment final : public ui::UiEnvironment {
public:
    std::string defaultFontName() const override { return font; }
    void playButtonSound(const std::string& res) const override { engine::GameSoundManager::playEffectSound(res); }

    std::string font;
};

CommonUiSetup::CommonUiSetup()
    : m_iconTables(std::make_unique<RunIconTables>())
    , m_iconPlayer(std::make_unique<RunIconPlayer>())
    , m_iconRoutes(std::make_unique<RunIconRoutes>())
{
}

CommonUiSetup::~CommonUiSetup() = default;

std::vector<std::string> CommonUiSetup::preloadList()
{
    std::vector<std::string> list =
        ui::PreloadList().atlases({CommonComponentManager::UI_RES, CommonComponentManager::UI_RES_2X});
    list.insert(list.end(), GameFontManager::fontResList.begin(), GameFontManager::fontResList.end());
    return list;
}

void CommonUiSetup::install(WindowSetup& setup)
{
    setup.setStep("skins", [this, &setup] { skins(setup); });
    setup.setStep("initUI", [this, &setup] { initUI(setup); });
    setup.setStep("fonts", [this] { fonts(); });
    setup.setStep("touchTips", [this] { touchTips(); });
}

void CommonUiSetup::skins(WindowSetup& setup)
{
    const bool present = ui::UITextureCache::getUITextureAtlas(CommonComponentManager::UI_RES) != nullptr;
    if (!present)
        base::Debugger::log("client: the common skin atlas " + std::string(CommonComponentManager::UI_RES) +
                            " is missing; windows draw without its skins");
    m_environment = std::make_unique<RunUiEnvironment>();
    if (ui::WindowSystem* windows = setup.windows())
        windows->fill(*m_environment);
    m_skins = std::make_unique<ui::CommonSkins>();
    // The icon slots' looks are set from the same atlas once the main interface starts.
    m_slotSkins = std::make_unique<ui::SlotSkins>();
    base::RunScope::atEnd("common skins", [this] {
        m_slotSkins.reset();
        m_skins.reset();
        m_environment.reset();
    });
    // Every window shares these atlases: held for the run, so closing a window never frees them.
    if (present)
        ui::UITextureCache::holdAtlas(CommonComponentManager::UI_RES);
    if (ui::UITextureCache::getUITextureAtlas(CommonComponentManager::UI_RES_2X))
        ui::UITextureCache::holdAtlas(CommonComponentManager::UI_RES_2X);
}

void CommonUiSetup::initUI(WindowSetup& setup)
{
    m_uiLayer = std::make_shared<scene::Sprite>();
    try {
        m_theme = std::make_unique<kit::KitMobileTheme>(m_uiLayer, false);
        CommonComponentManager::registerInitializers(*m_theme);
    } catch (const std::exception& error) {
        base::Debugger::log(std::string("client: no control theme, controls keep their plain look: ") + error.what());
    }
    if (m_environment)
        m_environment->font = std::string(GameFontManager::NORMAL_FONT_NAME);
    if (ui::WindowSystem* windows = setup.windows())
        windows->initUI(m_uiLayer);
    // What a closed window held (its texts, its atlases' uses and, with a software renderer, their textures) is
    // freed in the middle of the heap and stays resident until something reuses it: once the windows have
    // stood a while after a close, it goes back to the system (a trim takes a millisecond or two, never a
    // frame's worth of closes).
    if (platform::EventLoop* loop = game::GameContext::loop()) {
        m_trimTimer = std::make_unique<platform::Timer>(*loop);
        m_windowClosed = m_uiLayer->subscribe(ui::KvUiEvent::ONREMOVEDUI, [this](scene::Event&) {
            m_trimTimer->startOnce(kTrimAfterCloseMs, [] { base::trimHeap(); });
        });
    }
    // The run's windows end with the services started after them, after the UI layer.
    base::RunScope::atEnd("windows", [&setup] { setup.endWindows(); });
    // The theme listens on the UI layer; both hold textures of this run, and end before the windows do.
    base::RunScope::atEnd("UI layer", [this] {
        m_windowClosed = {};
        m_trimTimer.reset();
        m_theme.reset();
        m_uiLayer.reset();
    });
}

void CommonUiSetup::touchTips()
{
    scene::SceneGraph* graph = engine::KvEng::instance().sceneGraph();
    m_touchTips = std::make_unique<ui::TouchTips>(graph ? graph->stage() : nullptr);
    base::RunScope::atEnd("touch tips", [this] { m_touchTips.reset(); });
}

void CommonUiSetup::fonts()
{
    GameFontManager::init();
    base::RunScope::atEnd("number fonts", [] {
        for (const std::string_view name : kFontNames)
            scene::TextField::unregisterBitmapFont(GameFontManager::lowerCase(name), false);
    });
}

} // namespace kv::app

/*
 * Routes static calls to the window system that WindowSystem::current() reports, along one of two
 * paths. Calls that go through system() get a window system made for them when there is none,
 * while the rest look at current() themselves and then do nothing or return null, false or an
 * empty view. Which path a call takes therefore decides whether it can bring a window system into
 * being. The scale helpers near the end use neither path and work from the engine's stage, scene
 * and viewport sizes.
 */
#include "ui/KvUIManager.h"

#include "base/RunScope.h"
#include "base/res/ResourceBag.h"
#include "base/res/ResourceManager.h"
#include "engine/basic/KvEng.h"
#include "engine/basic/SceneStageScaleMode.h"
#include "platform/overlay/NativeDisplayObject.h"
#include "scene/core/SceneGraph.h"
#include "ui/WindowSystem.h"
#include "ui/texture/UITextureUses.h"

#include <algorithm>

namespace kv::ui {

// The reference is good only until the run ends, so callers fetch it anew for each call instead of
// keeping it.
WindowSystem& KvUIManager::system()
{
    if (WindowSystem* current = WindowSystem::current())
        return *current;
    // Nobody's run made one: this one ends with the run, as the class-wide state it stands for did.
    auto made = std::make_shared<WindowSystem>();
    // The callback's copy of the pointer keeps the window system alive after the local one goes
    // out of scope, which is what makes the returned reference valid. The lambda is mutable
    // because reset() changes that captured copy.
    base::RunScope::atEnd("KvUIManager", [made]() mutable { made.reset(); });
    return *made;
}

void KvUIManager::regUI(std::string_view uiName, WindowPtr ui)
{
    // Tested before system() is called, so a null window neither reaches the registry nor causes a
    // window system to be made.
    if (ui)
        system().regUI(uiName, std::move(ui));
}

void KvUIManager::regUI(std::string_view uiName, WindowFactory factory)
{
    // An empty std::function tests false; calling one later would throw std::bad_function_call.
    if (factory)
        system().regUI(uiName, std::move(factory));
}

void KvUIManager::unregUI(std::string_view uiName)
{
    if (WindowSystem* windows = WindowSystem::current())
        windows->unregUI(uiName);
}

KvUIManager::WindowPtr KvUIManager::getRegedUIInstance(std::string_view uiName)
{
    WindowSystem* windows = WindowSystem::current();
    return windows ? windows->getRegedUIInstance(uiName) : nullptr;
}

bool KvUIManager::isRegUI(std::string_view uiName)
{
    WindowSystem* windows = WindowSystem::current();
    return windows && windows->isRegUI(uiName);
}

void KvUIManager::regUnbuiltUI(std::string_view uiName)
{
    if (!uiName.empty())
        system().regUnbuiltUI(uiName);
}

// Unlike closeUI, this makes a window system when there is none, even if the name turns out to be
// unknown.
KvUIManager::WindowPtr KvUIManager::showUI(std::string_view uiName, bool isPopup, bool centerShow,
                                           std::string_view atUIList)
{
    // Asking for an unknown name is logged once per run: the window system keeps what it reported.
    return system().showUI(uiName, isPopup, centerShow, atUIList);
}

KvUIManager::WindowPtr KvUIManager::centerShowUI(std::string_view uiName, bool isPopup, std::string_view atUIList)
{
    return showUI(uiName, isPopup, true, atUIList);
}

KvUIManager::WindowPtr KvUIManager::closeUI(std::string_view uiName, bool destoryUI, bool showAfterClose,
                                            bool removeUIList)
{
    // Between runs there is nothing to close (the run's end closes what it showed).
    WindowSystem* windows = WindowSystem::current();
    return windows ? windows->closeUI(uiName, destoryUI, showAfterClose, removeUIList) : nullptr;
}

KvUIManager::WindowPtr KvUIManager::closeUI(const WindowPtr& ui, bool destoryUI, bool showAfterClose, bool removeUIList)
{
    WindowSystem* windows = WindowSystem::current();
    // Parsed as (windows && ui) ? ... : nullptr, so a null window gets the same null answer as
    // having no window system.
    return windows && ui ? windows->closeUI(ui, destoryUI, showAfterClose, removeUIList) : nullptr;
}

void KvUIManager::closeAllUI(bool destoryUI, const std::vector<std::string>* excludeUI)
{
    if (WindowSystem* windows = WindowSystem::current())
        windows->closeAllUI(destoryUI, excludeUI);
}

bool KvUIManager::closeTopPopup()
{
    WindowSystem* windows = WindowSystem::current();
    return windows && windows->closeTopPopup();
}

void KvUIManager::setHudWindows(std::vector<std::string> names)
{
    // With no window system the names are dropped, not kept for a later one, so call this once one
    // exists.
    if (WindowSystem* windows = WindowSystem::current())
        windows->setHudWindows(std::move(names));
}

void KvUIManager::recoveryAllUI()
{
    if (WindowSystem* windows = WindowSystem::current())
        windows->recoveryAllUI();
}

void KvUIManager::setAfterCloseShowUI(std::initializer_list<std::string_view> uiNames, AfterCloseArgs args)
{
    system().setAfterCloseShowUI(uiNames, std::move(args));
}

void KvUIManager::setUIToTopLevel(const KvUIBase& ui)
{
    if (WindowSystem* windows = WindowSystem::current())
        windows->setUIToTopLevel(ui);
}

KvUIManager::WindowPtr KvUIManager::getTouchingUI(const scene::Touch& touch)
{
    WindowSystem* windows = WindowSystem::current();
    return windows ? windows->getTouchingUI(touch) : nullptr;
}

void KvUIManager::setIsShieldOtherUI(bool value) { system().setIsShieldOtherUI(value); }

void KvUIManager::addUIToSprite(const WindowPtr& ui)
{
    if (WindowSystem* windows = WindowSystem::current())
        windows->addUIToSprite(ui);
}

void KvUIManager::removeUIFromSprite(KvUIBase& ui)
{
    if (WindowSystem* windows = WindowSystem::current())
        windows->removeUIFromSprite(ui);
}

const std::vector<std::string>* KvUIManager::uiList(std::string_view listName)
{
    WindowSystem* windows = WindowSystem::current();
    return windows ? windows->uiList(listName) : nullptr;
}

void KvUIManager::initUI(std::shared_ptr<scene::Sprite> uiSprite) { system().initUI(std::move(uiSprite)); }

scene::Sprite* KvUIManager::uiSprite()
{
    WindowSystem* windows = WindowSystem::current();
    return windows ? windows->uiSprite() : nullptr;
}

const scene::Rectangle& KvUIManager::uiView()
{
    // The function returns a reference, so the fallback needs static storage; a local rectangle
    // would be gone by the time the caller read it.
    static const scene::Rectangle kNoView{};
    WindowSystem* windows = WindowSystem::current();
    return windows ? windows->uiView() : kNoView;
}

void KvUIManager::refreshUISpriteView()
{
    if (WindowSystem* windows = WindowSystem::current())
        windows->refreshUISpriteView();
}

std::shared_ptr<scene::Quad> KvUIManager::popUpOverplayFunction() { return system().popUpOverplay(); }

// Goes through system(), so asking for the overlay can make a window system, whereas runUiView
// below only reads and falls back to the empty view.
std::shared_ptr<scene::Quad> WindowSystem::runPopUpOverplay() { return KvUIManager::popUpOverplayFunction(); }

const scene::Rectangle& KvUIBase::runUiView() { return KvUIManager::uiView(); }

void KvUIManager::setUiEffects(IUiEffects* effects)
{
    // Installing effects needs something to hold them, so it may make a window system. Removing
    // them with null must not make one just to clear it.
    if (effects)
        system().setUiEffects(effects);
    else if (WindowSystem* windows = WindowSystem::current())
        windows->setUiEffects(nullptr);
}

engine::KvTextureManager* KvUIManager::uiEffectTextureManager() { return system().uiEffectTextureManager(); }

std::shared_ptr<scene::DisplayObject> KvUIManager::showUIEffect(std::string_view effCode, std::int32_t uiX,
                                                                std::int32_t uiY, KvUIBase* atUI, std::int32_t loop,
                                                                std::string_view atTarget,
                                                                scene::DisplayObjectContainer* showAt)
{
    WindowSystem* windows = WindowSystem::current();
    return windows ? windows->showUIEffect(effCode, uiX, uiY, atUI, loop, atTarget, showAt) : nullptr;
}

void KvUIManager::clearAll()
{
    // The window system is emptied but not destroyed, so it can be filled again without a new one
    // being made.
    if (WindowSystem* windows = WindowSystem::current()) {
        windows->clear();
        return;
    }
    // What a window system would have ended with it, started without one.
    UITextureUses::clearAll();
}

void KvUIManager::setCSUIScaleWithViewport(platform::NativeDisplayObject* csui)
{
    auto& eng = engine::KvEng::instance();
    auto* graph = eng.sceneGraph();
    // The stage pointer is tested before its sizes are read, and sizes of zero or less are refused
    // because both are divisors below. On any failure the object keeps its earlier position and
    // scale.
    if (!graph || !csui || !eng.flashStage() || eng.flashStage()->stageWidth() <= 0 ||
        eng.flashStage()->stageHeight() <= 0)
        return;
    const scene::Rectangle& viewPort = graph->viewPort();
    csui->setX(viewPort.x);
    csui->setY(viewPort.y);
    // A viewport 2560 wide over a stage 1280 wide gives a scale of 2. Width and height are scaled
    // apart, so a viewport of another shape than the stage stretches the layout. Position and
    // scale are set outright, not multiplied in, so repeated calls don't add up.
    csui->setScaleX(viewPort.width / eng.flashStage()->stageWidth());
    csui->setScaleY(viewPort.height / eng.flashStage()->stageHeight());
}

double KvUIManager::layoutToSceneWidthRate()
{
    auto& eng = engine::KvEng::instance();
    // A stage 1920 wide over a scene 1280 wide gives 1.5. The cast to double keeps the fraction
    // even if both sizes are integers. The answer is 0 without a stage or with a scene width of 0,
    // so check it before dividing by it.
    return eng.flashStage() && eng.sceneWidth() ? eng.flashStage()->stageWidth() / double(eng.sceneWidth()) : 0;
}

double KvUIManager::layoutToSceneHeightRate()
{
    auto& eng = engine::KvEng::instance();
    // Worked out apart from the width rate and may differ from it: 900 over 720 gives 1.25. Use
    // this one for vertical distances.
    return eng.flashStage() && eng.sceneHeight() ? eng.flashStage()->stageHeight() / double(eng.sceneHeight()) : 0;
}

std::shared_ptr<base::ResourceBag> KvUIManager::uiResBag()
{
    // The bag is looked up by its fixed name on each call and no pointer to it is cached here, so
    // a change of resource manager is picked up by the next call.
    auto* manager = base::ResourceManager::instance();
    return manager ? manager->getBag("#UITextureResBag", true) : nullptr;
}

} // namespace kv::ui

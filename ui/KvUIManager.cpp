#include "ui/KvUIManager.h"

#include "base/Debugger.h"
#include "base/Numbers.h"
#include "base/RunScope.h"
#include "base/res/ResourceBag.h"
#include "base/res/ResourceManager.h"
#include "engine/basic/IKvWindowSystem.h"
#include "engine/basic/KvEng.h"
#include "engine/basic/KvRootScene.h"
#include "engine/basic/SceneStageScaleMode.h"
#include "engine/core/JugglerManager.h"
#include "engine/texture/KvTexture.h"
#include "engine/texture/KvTextureManager.h"
#include "kit/PopUpManager.h"
#include "platform/Log.h"
#include "platform/overlay/NativeDisplayObject.h"
#include "scene/core/SceneGraph.h"
#include "scene/touch/Touch.h"
#include "ui/KvUiEvent.h"
#include "ui/drag/KvUIDragItemManager.h"
#include "ui/texture/UITextureCache.h"
#include "ui/texture/UITextureUses.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace kv::ui {

namespace {

// What the engine calls when its viewport changes.
struct WindowSystemHooks : engine::IKvWindowSystem {
    void refreshUISpriteView() override { KvUIManager::refreshUISpriteView(); }
};
WindowSystemHooks s_windowSystemHooks;

} // namespace

std::vector<std::pair<std::string, KvUIManager::Registration>> KvUIManager::s_uiRegMap;
std::shared_ptr<scene::Sprite> KvUIManager::s_uiContainer;
std::map<std::string, std::vector<std::string>, std::less<>> KvUIManager::s_uiListShowMap;
std::map<std::string, KvUIManager::ListShowArgs, std::less<>> KvUIManager::s_uiListShowMapPar;
std::vector<std::string> KvUIManager::s_afterCloseShowUI;
KvUIManager::AfterCloseArgs KvUIManager::s_afterCloseShowUIArgs;
bool KvUIManager::s_isShieldOtherUI = false;
std::shared_ptr<scene::Quad> KvUIManager::s_popUpOverplay;
scene::Rectangle KvUIManager::s_uiView;
IUiEffects* KvUIManager::s_uiEffects = nullptr;
KvUIManager::PendingShows KvUIManager::s_pendingShows;
KvUIManager::MissingNames KvUIManager::s_missingNames;
std::unique_ptr<engine::KvTextureManager> KvUIManager::s_uiEffectTextureManager;

KvUIManager::Registration* KvUIManager::find(std::string_view uiName)
{
    for (auto& [name, registration] : s_uiRegMap)
        if (name == uiName)
            return &registration;
    return nullptr;
}

void KvUIManager::regUI(std::string_view uiName, WindowPtr ui)
{
    if (!ui)
        return;
    // The constructor uploaded the window's atlases; free the copies no shown window counts. Uses that other
    // windows (or this one, when shown) hold are theirs to release.
    for (const std::string& res : ui->uiTextureResList())
        if (UITextureUses::useCount(res) == 0)
            UITextureUses::clearAndDisposeUsingUITexture(res);
    if (Registration* existing = find(uiName))
        *existing = std::move(ui);
    else
        s_uiRegMap.emplace_back(std::string(uiName), std::move(ui));
}

void KvUIManager::regUI(std::string_view uiName, WindowFactory factory)
{
    if (!factory)
        return;
    if (Registration* existing = find(uiName))
        *existing = std::move(factory);
    else
        s_uiRegMap.emplace_back(std::string(uiName), std::move(factory));
}

void KvUIManager::unregUI(std::string_view uiName)
{
    auto it = std::find_if(s_uiRegMap.begin(), s_uiRegMap.end(), [&](const auto& e) { return e.first == uiName; });
    if (it == s_uiRegMap.end())
        return;
    s_uiRegMap.erase(it);
}

KvUIManager::WindowPtr KvUIManager::getRegedUIInstance(std::string_view uiName)
{
    Registration* registration = find(uiName);
    if (auto* window = registration ? std::get_if<WindowPtr>(registration) : nullptr)
        return *window;
    return nullptr;
}

void KvUIManager::regUnbuiltUI(std::string_view uiName)
{
    if (!uiName.empty())
        s_missingNames.unbuilt.emplace(uiName);
}

void KvUIManager::reportMissing(std::string_view uiName)
{
    if (!s_missingNames.reported.emplace(uiName).second)
        return;
    const std::string name(uiName);
    if (s_missingNames.unbuilt.contains(uiName))
        platform::logWarning("window \"" + name + "\" is not built yet");
    else
        platform::logWarning("no window is registered as \"" + name + "\"");
}

KvUIManager::WindowPtr KvUIManager::getUIInstance(std::string_view uiName)
{
    Registration* registration = find(uiName);
    if (!registration)
        return nullptr;
    WindowPtr window;
    if (auto* object = std::get_if<WindowPtr>(registration))
        window = *object;
    else if (auto* factory = std::get_if<WindowFactory>(registration))
        window = (*factory)();
    if (window)
        window->setName(uiName);
    return window;
}

KvUIManager::WindowPtr KvUIManager::showUI(std::string_view uiName, bool isPopup, bool centerShow,
                                           std::string_view atUIList)
{
    WindowPtr window = getUIInstance(uiName);
    if (!window) {
        reportMissing(uiName);
        return nullptr;
    }
    if (!window->pendingLayout().empty()) {
        // Shown once its layout has arrived, unless it was closed or shown again meanwhile.
        const std::uint64_t token = ++s_pendingShows.lastToken;
        s_pendingShows.byName[std::string(uiName)] = token;
        window->requireLayout(
            [window, name = std::string(uiName), isPopup, centerShow, list = std::string(atUIList), token](bool built) {
                auto it = s_pendingShows.byName.find(name);
                if (it == s_pendingShows.byName.end() || it->second != token)
                    return;
                s_pendingShows.byName.erase(it);
                if (!built) {
                    base::Debugger::log("window " + name + " not shown: its layout " + window->pendingLayout() +
                                        " did not arrive");
                    return;
                }
                showUI(name, isPopup, centerShow, list);
            });
        return window;
    }
    s_pendingShows.byName.erase(std::string(uiName));
    std::string list(s_isShieldOtherUI ? UI_LIST_1 : atUIList);
    if (!list.empty()) {
        auto& names = s_uiListShowMap[list];
        if (std::find(names.begin(), names.end(), uiName) == names.end()) {
            names.emplace_back(uiName);
            s_uiListShowMapPar[std::string(uiName)] = ListShowArgs{std::string(uiName), isPopup, centerShow, list};
        }
        if (names.front() != uiName)
            return window;
    }
    addUIToSprite(window);
    if (centerShow) {
        auto& eng = engine::KvEng::instance();
        window->setX(eng.sceneWidth() * 0.5);
        window->setY(eng.sceneHeight() * 0.5);
    }
    window->onShowUI();
    if (!window->m_holdsAtlasUses) {
        window->m_holdsAtlasUses = true;
        for (const std::string& res : window->uiTextureResList())
            UITextureUses::regUseUITexture(res, true, true);
    }
    window->setPopupMark(isPopup, s_uiView);
    if (centerShow)
        window->setPopupMarkCenter();
    if (s_uiContainer) {
        KvUiEvent event(KvUiEvent::ONSHOWUI, std::string(uiName), isPopup, centerShow, list);
        s_uiContainer->dispatchEvent(event);
    }
    return window;
}

KvUIManager::WindowPtr KvUIManager::centerShowUI(std::string_view uiName, bool isPopup, std::string_view atUIList)
{
    return showUI(uiName, isPopup, true, atUIList);
}

KvUIManager::WindowPtr KvUIManager::closeUI(std::string_view uiName, bool destoryUI, bool showAfterClose,
                                            bool removeUIList)
{
    WindowPtr window = getRegedUIInstance(uiName);
    if (!window) {
        // A window class not made yet has nothing to close; a name with nothing behind it is a caller's slip.
        if (!find(uiName))
            reportMissing(uiName);
        return nullptr;
    }
    return closeFound(window, std::string(uiName), destoryUI, showAfterClose, removeUIList);
}

KvUIManager::WindowPtr KvUIManager::closeUI(const WindowPtr& ui, bool destoryUI, bool showAfterClose, bool removeUIList)
{
    if (!ui)
        return nullptr;
    // The name the window was last shown under, so listeners can tell which window left.
    return closeFound(ui, ui->name(), destoryUI, showAfterClose, removeUIList);
}

void KvUIManager::releaseUses(KvUIBase& window)
{
    if (!window.m_holdsAtlasUses)
        return;
    window.m_holdsAtlasUses = false;
    for (const std::string& res : window.uiTextureResList())
        UITextureUses::regUseUITexture(res, false, true);
}

KvUIManager::WindowPtr KvUIManager::closeFound(const WindowPtr& window, const std::string& eventName, bool destoryUI,
                                               bool showAfterClose, bool removeUIList)
{
    s_pendingShows.byName.erase(eventName);
    removeUIFromSprite(*window);
    window->onCloseUI();
    releaseUses(*window);
    if (destoryUI)
        window->destory();
    if (s_uiContainer) {
        KvUiEvent event(KvUiEvent::ONREMOVEDUI, eventName, false, false, "");
        s_uiContainer->dispatchEvent(event);
    }
    if (showAfterClose && !s_afterCloseShowUI.empty()) {
        std::vector<std::string> names = std::move(s_afterCloseShowUI);
        AfterCloseArgs args = std::move(s_afterCloseShowUIArgs);
        s_afterCloseShowUI.clear();
        s_afterCloseShowUIArgs = {};
        for (const std::string& name : names)
            showUI(name, args.isPopup.value_or(false), args.centerShow.value_or(false), args.atUIList.value_or(""));
    }
    const std::string& name = window->name();
    std::vector<std::string> listNames;
    for (const auto& [listName, names] : s_uiListShowMap)
        listNames.push_back(listName);
    for (const std::string& listName : listNames) {
        auto it = s_uiListShowMap.find(listName);
        if (it == s_uiListShowMap.end() || it->second.empty())
            continue;
        auto& names = it->second;
        if (removeUIList) {
            names.erase(std::remove(names.begin(), names.end(), name), names.end());
            continue;
        }
        if (names.front() != name)
            continue;
        names.erase(names.begin());
        if (names.empty()) {
            s_uiListShowMap.erase(it);
            continue;
        }
        std::string next = names.front();
        auto par = s_uiListShowMapPar.find(next);
        if (par != s_uiListShowMapPar.end()) {
            ListShowArgs args = par->second;
            showUI(args.uiName, args.isPopup, args.centerShow, args.atUIList);
        } else {
            showUI(next);
        }
    }
    if (auto par = s_uiListShowMapPar.find(name); par != s_uiListShowMapPar.end())
        s_uiListShowMapPar.erase(par);
    return window;
}

void KvUIManager::closeAllUI(bool destoryUI, const std::vector<std::string>* excludeUI)
{
    if (!s_uiContainer)
        return;
    std::int32_t index = 0;
    while (index < s_uiContainer->numChildren()) {
        auto* child = dynamic_cast<KvUIBase*>(s_uiContainer->getChildAt(index));
        bool excluded =
            child && excludeUI && std::find(excludeUI->begin(), excludeUI->end(), child->name()) != excludeUI->end();
        if (child && !excluded) {
            auto window = std::static_pointer_cast<KvUIBase>(child->shared_from_this());
            closeUI(window, destoryUI, false, false);
            if (index < s_uiContainer->numChildren() && s_uiContainer->getChildAt(index) == child)
                ++index; // a hook put it back: move on rather than loop for ever
        } else {
            ++index;
        }
    }
}

void KvUIManager::recoveryAllUI()
{
    std::vector<WindowPtr> windows;
    for (auto& [name, registration] : s_uiRegMap)
        if (auto* window = std::get_if<WindowPtr>(&registration))
            windows.push_back(*window);
    for (const WindowPtr& window : windows)
        window->recoveryToInit();
}

void KvUIManager::setAfterCloseShowUI(std::vector<std::string> uiNames, AfterCloseArgs args)
{
    s_afterCloseShowUI = std::move(uiNames);
    s_afterCloseShowUIArgs = std::move(args);
}

void KvUIManager::setUIToTopLevel(const KvUIBase& ui)
{
    if (!s_uiContainer || ui.parent() != s_uiContainer.get())
        return;
    if (s_uiContainer->getChildIndex(&ui) != s_uiContainer->numChildren() - 1)
        s_uiContainer->setChildIndex(&ui, s_uiContainer->numChildren() - 1);
}

KvUIManager::WindowPtr KvUIManager::getTouchingUI(const scene::Touch& touch)
{
    return s_uiContainer ? KvUIBase::touchingWindow(*s_uiContainer, touch) : nullptr;
}

void KvUIManager::addUIToSprite(const WindowPtr& ui)
{
    if (s_uiContainer && ui)
        s_uiContainer->addChild(ui);
}

void KvUIManager::removeUIFromSprite(KvUIBase& ui)
{
    if (s_uiContainer && ui.parent() == s_uiContainer.get())
        s_uiContainer->removeChild(&ui, false);
}

const std::vector<std::string>* KvUIManager::uiList(std::string_view listName)
{
    auto it = s_uiListShowMap.find(listName);
    return it == s_uiListShowMap.end() ? nullptr : &it->second;
}

void KvUIManager::initUI(std::shared_ptr<scene::Sprite> uiSprite)
{
    s_uiContainer = std::move(uiSprite);
    base::RunScope::atEnd("KvUIManager", &KvUIManager::clearAll);
    auto& eng = engine::KvEng::instance();
    if (auto* root = eng.rootScene(); root && s_uiContainer)
        root->addChild(s_uiContainer);
    s_uiView = scene::Rectangle{0, 0, static_cast<double>(eng.sceneWidth()), static_cast<double>(eng.sceneHeight())};
    UITextureCache::install();
    engine::KvEng::setWindowSystem(&s_windowSystemHooks);
    refreshUISpriteView();
    kit::PopUpManager::setOverlayFactory([] { return std::shared_ptr<scene::DisplayObject>(popUpOverplayFunction()); });
    kit::PopUpManager::setRoot(s_uiContainer);
    KvUIDragItemManager::init(s_uiContainer);
}

std::optional<KvUIManager::ViewFit> KvUIManager::fitUIView(const scene::Rectangle& viewPort, double stageWidth,
                                                           double stageHeight, double k, double sceneWidth,
                                                           double sceneHeight, std::int32_t scaleMode)
{
    if (scaleMode == engine::SceneStageScaleMode::SCALE || viewPort.width <= 0 || viewPort.height <= 0 || k <= 0)
        return std::nullopt;
    double gx = stageWidth / viewPort.width;
    double gy = stageHeight / viewPort.height;
    double ox = -viewPort.x / k;
    double oy = -viewPort.y / k;
    ViewFit fit;
    if (scaleMode == engine::SceneStageScaleMode::FULL) {
        fit.matrix.setTo(gx, 0, 0, gy, ox, oy);
    } else {
        double s = std::min(gx, gy);
        double tx = ox + (gx > gy ? (gx - gy) * viewPort.width * 0.5 / k : 0);
        double ty = oy + (gy > gx ? (gy - gx) * viewPort.height * 0.5 / k : 0);
        fit.matrix.setTo(s, 0, 0, s, tx, ty);
    }
    scene::Matrix inverse = fit.matrix;
    inverse.invert();
    scene::Point topLeft = inverse.transformPoint({ox, oy});
    scene::Point bottomRight = inverse.transformPoint({ox + sceneWidth * gx, oy + sceneHeight * gy});
    fit.view = scene::Rectangle{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
    return fit;
}

void KvUIManager::refreshUISpriteView()
{
    auto& eng = engine::KvEng::instance();
    auto* graph = eng.sceneGraph();
    if (!s_uiContainer || !graph || !eng.flashStage())
        return;
    const scene::Rectangle& viewPort = graph->viewPort();
    double stageWidth = eng.flashStage()->stageWidth();
    double stageHeight = eng.flashStage()->stageHeight();
    double k = graph->contentScaleFactor();
    auto fit = fitUIView(viewPort, stageWidth, stageHeight, k, eng.sceneWidth(), eng.sceneHeight(), eng.scaleMode());
    if (!fit)
        return;
    s_uiContainer->setTransformationMatrix(fit->matrix);
    const scene::Rectangle before = s_uiView;
    s_uiView = fit->view;
    if (before.x == s_uiView.x && before.y == s_uiView.y && before.width == s_uiView.width &&
        before.height == s_uiView.height)
        return;
    // Registered windows, and any other on the layer; snapshot first, since a window may show or close others.
    std::vector<WindowPtr> windows;
    auto add = [&windows](WindowPtr window) {
        if (window && std::find(windows.begin(), windows.end(), window) == windows.end())
            windows.push_back(std::move(window));
    };
    for (auto& [name, registration] : s_uiRegMap)
        if (const auto* window = std::get_if<WindowPtr>(&registration))
            add(*window);
    for (std::int32_t i = 0; i < s_uiContainer->numChildren(); ++i)
        if (auto* child = dynamic_cast<KvUIBase*>(s_uiContainer->getChildAt(i)))
            add(std::static_pointer_cast<KvUIBase>(child->shared_from_this()));
    for (const WindowPtr& window : windows)
        window->onUIViewChanged(before);
}

std::shared_ptr<scene::Quad> KvUIManager::popUpOverplayFunction()
{
    if (!s_popUpOverplay) {
        auto& eng = engine::KvEng::instance();
        s_popUpOverplay =
            std::make_shared<scene::Quad>(std::max(1u, eng.sceneWidth()), std::max(1u, eng.sceneHeight()), 0, true);
        s_popUpOverplay->setAlpha(0.7);
    }
    return s_popUpOverplay;
}

void KvUIManager::setCSUIScaleWithViewport(platform::NativeDisplayObject* csui)
{
    auto& eng = engine::KvEng::instance();
    auto* graph = eng.sceneGraph();
    if (!graph || !csui || !eng.flashStage() || eng.flashStage()->stageWidth() <= 0 ||
        eng.flashStage()->stageHeight() <= 0)
        return;
    const scene::Rectangle& viewPort = graph->viewPort();
    csui->setX(viewPort.x);
    csui->setY(viewPort.y);
    csui->setScaleX(viewPort.width / eng.flashStage()->stageWidth());
    csui->setScaleY(viewPort.height / eng.flashStage()->stageHeight());
}

double KvUIManager::layoutToSceneWidthRate()
{
    auto& eng = engine::KvEng::instance();
    return eng.flashStage() && eng.sceneWidth() ? eng.flashStage()->stageWidth() / double(eng.sceneWidth()) : 0;
}

double KvUIManager::layoutToSceneHeightRate()
{
    auto& eng = engine::KvEng::instance();
    return eng.flashStage() && eng.sceneHeight() ? eng.flashStage()->stageHeight() / double(eng.sceneHeight()) : 0;
}

std::shared_ptr<base::ResourceBag> KvUIManager::uiResBag()
{
    auto* manager = base::ResourceManager::instance();
    return manager ? manager->getBag("#UITextureResBag", true) : nullptr;
}

engine::KvTextureManager* KvUIManager::uiEffectTextureManager()
{
    if (!s_uiEffectTextureManager) {
        s_uiEffectTextureManager = std::make_unique<engine::KvTextureManager>(20);
        base::RunScope::atEnd("KvTexture", &engine::KvTexture::clearAll);
        base::RunScope::atEnd("KvUIManager", &KvUIManager::clearAll);
    }
    return s_uiEffectTextureManager.get();
}

std::shared_ptr<scene::DisplayObject> KvUIManager::showUIEffect(std::string_view effCode, std::int32_t uiX,
                                                                std::int32_t uiY, KvUIBase* atUI, std::int32_t loop,
                                                                std::string_view atTarget,
                                                                scene::DisplayObjectContainer* showAt)
{
    // An effect asked for while the run ends (a battle closing its HUD) is never drawn; making the effect
    // textures then would leave them, and the window system's end, to the next run.
    if (!s_uiEffects || base::RunScope::ending())
        return nullptr;
    auto effect = s_uiEffects->getEffectByCode(effCode, 3, uiEffectTextureManager());
    if (!effect)
        return nullptr;
    if (!atTarget.empty() && atUI) {
        if (auto point = atUI->getElementPoint(atTarget)) {
            uiX = base::toInt32(std::trunc(uiX + point->x));
            uiY = base::toInt32(std::trunc(uiY + point->y));
        }
    }
    effect->setX(uiX);
    effect->setY(uiY);
    if (showAt)
        showAt->addChild(effect);
    else if (atUI)
        atUI->addChild(effect);
    s_uiEffects->playEffect(effect, loop, engine::JugglerManager::uiJuggler());
    return effect;
}

void KvUIManager::clearAll()
{
    KvUIDragItemManager::clearAll();
    s_uiRegMap.clear();
    if (s_uiContainer)
        s_uiContainer->removeFromParent();
    s_uiContainer = nullptr;
    s_uiListShowMap.clear();
    s_uiListShowMapPar.clear();
    s_afterCloseShowUI.clear();
    s_afterCloseShowUIArgs = {};
    s_isShieldOtherUI = false;
    s_popUpOverplay = nullptr;
    s_uiView = {};
    UITextureUses::clearAll();
    KvUIBase::defaultFontName.clear();
    s_uiEffects = nullptr;
    s_uiEffectTextureManager = nullptr;
    s_pendingShows = {};
    s_missingNames = {};
    if (engine::KvEng::windowSystem() == &s_windowSystemHooks)
        engine::KvEng::setWindowSystem(nullptr);
}

} // namespace kv::ui

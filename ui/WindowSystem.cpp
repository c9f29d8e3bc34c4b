#include "ui/WindowSystem.h"

#include "base/CurrentRun.h"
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
#include "platform/Log.h"
#include "platform/overlay/NativeDisplayObject.h"
#include "scene/core/SceneGraph.h"
#include "scene/touch/Touch.h"
#include "scene_events/geom/Matrix.h"
#include "ui/KvUiEvent.h"
#include "ui/UiEnvironment.h"
#include "ui/effect/EffectMover.h"
#include "ui/texture/UITextureCache.h"
#include "ui/texture/UITextureUses.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace kv::ui {

WindowSystem::Registration* WindowSystem::find(std::string_view uiName)
{
    for (auto& [name, registration] : m_uiRegMap)
        if (name == uiName)
            return &registration;
    return nullptr;
}

std::vector<std::pair<std::string, WindowSystem::WindowPtr>> WindowSystem::builtWindows() const
{
    std::vector<std::pair<std::string, WindowPtr>> built;
    for (const auto& [name, registration] : m_uiRegMap)
        if (const WindowPtr* window = std::get_if<WindowPtr>(&registration); window && *window)
            built.emplace_back(name, *window);
    return built;
}

void WindowSystem::regUI(std::string_view uiName, WindowPtr ui)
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
        m_uiRegMap.emplace_back(std::string(uiName), std::move(ui));
}

void WindowSystem::regUI(std::string_view uiName, WindowFactory factory)
{
    if (!factory)
        return;
    if (Registration* existing = find(uiName))
        *existing = std::move(factory);
    else
        m_uiRegMap.emplace_back(std::string(uiName), std::move(factory));
}

void WindowSystem::unregUI(std::string_view uiName)
{
    auto it = std::find_if(m_uiRegMap.begin(), m_uiRegMap.end(), [&](const auto& e) { return e.first == uiName; });
    if (it == m_uiRegMap.end())
        return;
    m_uiRegMap.erase(it);
}

WindowSystem::WindowPtr WindowSystem::getRegedUIInstance(std::string_view uiName)
{
    Registration* registration = find(uiName);
    if (auto* window = registration ? std::get_if<WindowPtr>(registration) : nullptr)
        return *window;
    return nullptr;
}

void WindowSystem::regUnbuiltUI(std::string_view uiName)
{
    if (!uiName.empty())
        m_missingNames.unbuilt.emplace(uiName);
}

void WindowSystem::reportMissing(std::string_view uiName)
{
    if (!m_missingNames.reported.emplace(uiName).second)
        return;
    const std::string name(uiName);
    if (m_missingNames.unbuilt.contains(uiName))
        platform::logWarning("window \"" + name + "\" is not built yet");
    else
        platform::logWarning("no window is registered as \"" + name + "\"");
}

WindowSystem::WindowPtr WindowSystem::getUIInstance(std::string_view uiName)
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

WindowSystem::WindowPtr WindowSystem::showUI(std::string_view uiName, bool isPopup, bool centerShow,
                                             std::string_view atUIList)
{
    WindowPtr window = getUIInstance(uiName);
    if (!window) {
        reportMissing(uiName);
        return nullptr;
    }
    if (!window->pendingLayout().empty()) {
        // Shown once its layout has arrived, unless it was closed or shown again meanwhile.
        const std::uint64_t token = ++m_pendingShows.lastToken;
        m_pendingShows.byName[std::string(uiName)] = token;
        window->requireLayout([this, alive = std::weak_ptr<void>(m_alive), window, name = std::string(uiName), isPopup,
                               centerShow, list = std::string(atUIList), token](bool built) {
            // A layout arriving after this run's window system has gone shows nothing.
            if (alive.expired())
                return;
            auto it = m_pendingShows.byName.find(name);
            if (it == m_pendingShows.byName.end() || it->second != token)
                return;
            m_pendingShows.byName.erase(it);
            if (!built) {
                base::Debugger::log("window " + name + " not shown: its layout " + window->pendingLayout() +
                                    " did not arrive");
                return;
            }
            showUI(name, isPopup, centerShow, list);
        });
        return window;
    }
    m_pendingShows.byName.erase(std::string(uiName));
    std::string list(m_isShieldOtherUI ? WindowTypes::UI_LIST_1 : atUIList);
    if (!list.empty()) {
        auto& names = m_uiListShowMap[list];
        if (std::find(names.begin(), names.end(), uiName) == names.end()) {
            names.emplace_back(uiName);
            m_uiListShowMapPar[std::string(uiName)] = ListShowArgs{std::string(uiName), isPopup, centerShow, list};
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
    // After the window placed itself: a pop-up drawn about its origin and shown at the origin would leave the
    // screen with its close button, and nothing would close it (it takes every tap). Other windows stand where
    // their code puts them (a tip beside what it tells of, a strip at an edge).
    if (isPopup)
        keepInView(*window);
    if (!window->m_holdsAtlasUses) {
        window->m_holdsAtlasUses = true;
        for (const std::string& res : window->uiTextureResList())
            UITextureUses::regUseUITexture(res, true, true);
    }
    window->setPopupMark(isPopup, m_uiView);
    if (centerShow)
        window->setPopupMarkCenter();
    if (m_uiContainer) {
        KvUiEvent event(KvUiEvent::ONSHOWUI, std::string(uiName), isPopup, centerShow, list);
        m_uiContainer->dispatchEvent(event);
    }
    // After the listeners, some of which raise a HUD part of their own.
    keepHudBelow();
    return window;
}

WindowSystem::WindowPtr WindowSystem::closeUI(std::string_view uiName, bool destoryUI, bool showAfterClose,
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

WindowSystem::WindowPtr WindowSystem::closeUI(const WindowPtr& ui, bool destoryUI, bool showAfterClose,
                                              bool removeUIList)
{
    if (!ui)
        return nullptr;
    // The name the window was last shown under, so listeners can tell which window left.
    return closeFound(ui, ui->name(), destoryUI, showAfterClose, removeUIList);
}

void WindowSystem::releaseUses(KvUIBase& window)
{
    if (!window.m_holdsAtlasUses)
        return;
    window.m_holdsAtlasUses = false;
    for (const std::string& res : window.uiTextureResList())
        UITextureUses::regUseUITexture(res, false, true);
}

WindowSystem::WindowPtr WindowSystem::closeFound(const WindowPtr& window, const std::string& eventName, bool destoryUI,
                                                 bool showAfterClose, bool removeUIList)
{
    m_pendingShows.byName.erase(eventName);
    removeUIFromSprite(*window);
    window->onCloseUI();
    releaseUses(*window);
    if (destoryUI)
        window->destory();
    if (m_uiContainer) {
        KvUiEvent event(KvUiEvent::ONREMOVEDUI, eventName, false, false, "");
        m_uiContainer->dispatchEvent(event);
    }
    if (showAfterClose && !m_afterCloseShowUI.empty()) {
        std::vector<std::string> names = std::move(m_afterCloseShowUI);
        AfterCloseArgs args = std::move(m_afterCloseShowUIArgs);
        m_afterCloseShowUI.clear();
        m_afterCloseShowUIArgs = {};
        for (const std::string& name : names)
            showUI(name, args.isPopup.value_or(false), args.centerShow.value_or(false), args.atUIList.value_or(""));
        // The list's room goes back for the next one, unless a window shown meanwhile named a list of its own.
        if (m_afterCloseShowUI.empty()) {
            names.clear();
            m_afterCloseShowUI.swap(names);
        }
    }
    const std::string& name = window->name();
    std::vector<std::string> listNames;
    for (const auto& [listName, names] : m_uiListShowMap)
        listNames.push_back(listName);
    for (const std::string& listName : listNames) {
        auto it = m_uiListShowMap.find(listName);
        if (it == m_uiListShowMap.end() || it->second.empty())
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
            m_uiListShowMap.erase(it);
            continue;
        }
        std::string next = names.front();
        auto par = m_uiListShowMapPar.find(next);
        if (par != m_uiListShowMapPar.end()) {
            ListShowArgs args = par->second;
            showUI(args.uiName, args.isPopup, args.centerShow, args.atUIList);
        } else {
            showUI(next, false, false, {});
        }
    }
    if (auto par = m_uiListShowMapPar.find(name); par != m_uiListShowMapPar.end())
        m_uiListShowMapPar.erase(par);
    return window;
}

void WindowSystem::closeAllUI(bool destoryUI, const std::vector<std::string>* excludeUI)
{
    if (!m_uiContainer)
        return;
    std::int32_t index = 0;
    while (index < m_uiContainer->numChildren()) {
        auto* child = dynamic_cast<KvUIBase*>(m_uiContainer->getChildAt(index));
        bool excluded =
            child && excludeUI && std::find(excludeUI->begin(), excludeUI->end(), child->name()) != excludeUI->end();
        if (child && !excluded) {
            auto window = std::static_pointer_cast<KvUIBase>(child->shared_from_this());
            closeUI(window, destoryUI, false, false);
            if (index < m_uiContainer->numChildren() && m_uiContainer->getChildAt(index) == child)
                ++index; // a hook put it back: move on rather than loop for ever
        } else {
            ++index;
        }
    }
}

void WindowSystem::recoveryAllUI()
{
    std::vector<WindowPtr> windows;
    for (auto& [name, registration] : m_uiRegMap)
        if (auto* window = std::get_if<WindowPtr>(&registration))
            windows.push_back(*window);
    for (const WindowPtr& window : windows)
        window->recoveryToInit();
}

bool WindowSystem::closeTopPopup()
{
    if (!m_uiContainer)
        return false;
    for (std::int32_t i = m_uiContainer->numChildren() - 1; i >= 0; --i) {
        auto* child = dynamic_cast<KvUIBase*>(m_uiContainer->getChildAt(i));
        if (!child || !child->visible() || !child->isPopup())
            continue;
        auto window = std::static_pointer_cast<KvUIBase>(child->shared_from_this());
        // Its own button does what closing means to it (an answer, the window to go back to); a pop-up without
        // one is closed plainly, so none stays stuck on the screen.
        if (scene::DisplayObject* button = window->closeButton()) {
            auto keep = button->shared_from_this();
            button->dispatchEventWith(scene::Event::TRIGGERED);
            if (window->parent() != m_uiContainer.get())
                return true;
        }
        closeUI(window, false, true, false);
        return true;
    }
    return false;
}

namespace {

// How far a span must move to lie inside the view's span: none when it does. A span drawn about its origin
// (the designer centred it there) is centred in the view, overflowing it evenly when it is the larger; any other
// is moved just inside, or left where it is when it is larger than the view (a full-screen design that bleeds
// off an edge or scrolls knows where it goes).
double shiftInto(double start, double size, double origin, double viewStart, double viewSize)
{
    constexpr double kSlack = 0.5;
    if (start >= viewStart - kSlack && start + size <= viewStart + viewSize + kSlack)
        return 0;
    const bool aboutOrigin = std::abs(start + size / 2 - origin) < size / 4;
    if (aboutOrigin)
        return viewStart + (viewSize - size) / 2 - start;
    if (size > viewSize)
        return 0;
    return start < viewStart ? viewStart - start : viewStart + viewSize - (start + size);
}

} // namespace

void WindowSystem::setHudWindows(std::vector<std::string> names)
{
    m_hudNames.clear();
    for (std::string& name : names)
        m_hudNames.insert(std::move(name));
    keepHudBelow();
}

void WindowSystem::keepHudBelow()
{
    if (!m_uiContainer || m_hudNames.empty())
        return;
    auto isWindow = [this](const scene::DisplayObject* child, bool hud) {
        const auto* window = dynamic_cast<const KvUIBase*>(child);
        return window && window->visible() && isHudWindow(window->name()) == hud;
    };
    std::int32_t lowest = 0;
    while (lowest < m_uiContainer->numChildren() && !isWindow(m_uiContainer->getChildAt(lowest), false))
        ++lowest;
    for (std::int32_t i = lowest + 1; i < m_uiContainer->numChildren(); ++i) {
        scene::DisplayObject* child = m_uiContainer->getChildAt(i);
        if (isWindow(child, true))
            m_uiContainer->setChildIndex(child, lowest++);
    }
}

void WindowSystem::keepInView(KvUIBase& window)
{
    if (!m_uiContainer || window.parent() != m_uiContainer.get() || m_uiView.width <= 0 || m_uiView.height <= 0)
        return;
    // The designer's geometry, not what the window's code has moved meanwhile (a part sliding in from off the
    // screen, a list longer than its clip).
    // A window built in code has only what it shows.
    const std::optional<scene::Rectangle> laid = window.layoutBounds(m_uiContainer.get());
    const scene::Rectangle shown = laid ? *laid : window.contentBounds(m_uiContainer.get());
    if (shown.width <= 0 || shown.height <= 0)
        return;
    // The window's origin on the layer, where a layout drawn about it has its middle.
    const scene::Point origin = window.getTransformationMatrix(m_uiContainer.get()).transformPoint(scene::Point{0, 0});
    const double dx = shiftInto(shown.x, shown.width, origin.x, m_uiView.x, m_uiView.width);
    const double dy = shiftInto(shown.y, shown.height, origin.y, m_uiView.y, m_uiView.height);
    if (dx != 0)
        window.setX(window.x() + dx);
    if (dy != 0)
        window.setY(window.y() + dy);
}

void WindowSystem::setAfterCloseShowUI(std::initializer_list<std::string_view> uiNames, AfterCloseArgs args)
{
    m_afterCloseShowUI.assign(uiNames.begin(), uiNames.end());
    m_afterCloseShowUIArgs = std::move(args);
}

void WindowSystem::setUIToTopLevel(const KvUIBase& ui)
{
    if (!m_uiContainer || ui.parent() != m_uiContainer.get())
        return;
    if (m_uiContainer->getChildIndex(&ui) != m_uiContainer->numChildren() - 1)
        m_uiContainer->setChildIndex(&ui, m_uiContainer->numChildren() - 1);
}

WindowSystem::WindowPtr WindowSystem::getTouchingUI(const scene::Touch& touch)
{
    return m_uiContainer ? KvUIBase::touchingWindow(*m_uiContainer, touch) : nullptr;
}

void WindowSystem::addUIToSprite(const WindowPtr& ui)
{
    if (m_uiContainer && ui)
        m_uiContainer->addChild(ui);
}

void WindowSystem::removeUIFromSprite(KvUIBase& ui)
{
    if (m_uiContainer && ui.parent() == m_uiContainer.get())
        m_uiContainer->removeChild(&ui, false);
}

const std::vector<std::string>* WindowSystem::uiList(std::string_view listName)
{
    auto it = m_uiListShowMap.find(listName);
    return it == m_uiListShowMap.end() ? nullptr : &it->second;
}

void WindowSystem::initUI(std::shared_ptr<scene::Sprite> uiSprite)
{
    m_uiContainer = std::move(uiSprite);
    auto& eng = engine::KvEng::instance();
    if (auto* root = eng.rootScene(); root && m_uiContainer)
        root->addChild(m_uiContainer);
    m_uiView = scene::Rectangle{0, 0, static_cast<double>(eng.sceneWidth()), static_cast<double>(eng.sceneHeight())};
    m_resources.textures().install();
    engine::KvEng::setWindowSystem(this);
    refreshUISpriteView();
    m_popUps.setOverlayFactory([] { return std::shared_ptr<scene::DisplayObject>(runPopUpOverplay()); });
    m_popUps.setRoot(m_uiContainer);
    m_drags = m_uiContainer ? dragsOn(m_uiContainer) : nullptr;
    // The HUD raises itself in places of its own (the top bar over the window that asked for it): put back
    // before every frame is drawn.
    m_hudRestack = m_uiContainer
                       ? m_uiContainer->subscribe(scene::Event::ENTER_FRAME, [this](scene::Event&) { keepHudBelow(); })
                       : scene::Subscription{};
}

engine::IKvWindowSystem::LentAtlas WindowSystem::lendAtlas(std::string_view res)
{
    return m_resources.textures().lend(res);
}

void WindowSystem::refreshUISpriteView()
{
    auto& eng = engine::KvEng::instance();
    auto* graph = eng.sceneGraph();
    if (!m_uiContainer || !graph || !eng.flashStage())
        return;
    const scene::Rectangle& viewPort = graph->viewPort();
    double stageWidth = eng.flashStage()->stageWidth();
    double stageHeight = eng.flashStage()->stageHeight();
    double k = graph->contentScaleFactor();
    auto fit = WindowTypes::fitUIView(viewPort, stageWidth, stageHeight, k, eng.sceneWidth(), eng.sceneHeight(),
                                      eng.scaleMode());
    if (!fit)
        return;
    m_uiContainer->setTransformationMatrix(fit->matrix);
    const scene::Rectangle before = m_uiView;
    m_uiView = fit->view;
    if (before.x == m_uiView.x && before.y == m_uiView.y && before.width == m_uiView.width &&
        before.height == m_uiView.height)
        return;
    // Registered windows, and any other on the layer; snapshot first, since a window may show or close others.
    std::vector<WindowPtr> windows;
    auto add = [&windows](WindowPtr window) {
        if (window && std::find(windows.begin(), windows.end(), window) == windows.end())
            windows.push_back(std::move(window));
    };
    for (auto& [name, registration] : m_uiRegMap)
        if (const auto* window = std::get_if<WindowPtr>(&registration))
            add(*window);
    for (std::int32_t i = 0; i < m_uiContainer->numChildren(); ++i)
        if (auto* child = dynamic_cast<KvUIBase*>(m_uiContainer->getChildAt(i)))
            add(std::static_pointer_cast<KvUIBase>(child->shared_from_this()));
    for (const WindowPtr& window : windows)
        window->onUIViewChanged(before);
}

std::shared_ptr<scene::Quad> WindowSystem::popUpOverplay()
{
    if (!m_popUpOverplay) {
        auto& eng = engine::KvEng::instance();
        m_popUpOverplay =
            std::make_shared<scene::Quad>(std::max(1u, eng.sceneWidth()), std::max(1u, eng.sceneHeight()), 0, true);
        m_popUpOverplay->setAlpha(0.7);
    }
    return m_popUpOverplay;
}

engine::KvTextureManager* WindowSystem::uiEffectTextureManager()
{
    if (!m_uiEffectTextureManager) {
        m_uiEffectTextureManager = std::make_unique<engine::KvTextureManager>(20);
        base::RunScope::atEnd("KvTexture", &engine::KvTexture::clearAll);
    }
    return m_uiEffectTextureManager.get();
}

std::shared_ptr<scene::DisplayObject> WindowSystem::showUIEffect(std::string_view effCode, std::int32_t uiX,
                                                                 std::int32_t uiY, KvUIBase* atUI, std::int32_t loop,
                                                                 std::string_view atTarget,
                                                                 scene::DisplayObjectContainer* showAt)
{
    // An effect asked for while the run ends (a battle closing its HUD) is never drawn; making the effect
    // textures then would leave them, and the window system's end, to the next run.
    if (!m_uiEffects || base::RunScope::ending())
        return nullptr;
    auto effect = m_uiEffects->getEffectByCode(effCode, 3, uiEffectTextureManager());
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
    m_uiEffects->playEffect(effect, loop, engine::JugglerManager::uiJuggler());
    return effect;
}

WindowSystem* WindowSystem::current() { return base::CurrentRun::get<WindowSystem>(base::RunLayer::Ui); }

WindowSystem::WindowSystem()
    : m_previous(current())
{
    base::CurrentRun::set(base::RunLayer::Ui, this);
    // Room for the windows a closing one names to show after it (one or two): set at a battle's end, in its frame.
    m_afterCloseShowUI.reserve(4);
}

WindowSystem::~WindowSystem()
{
    clear();
    // Out of the chain of live window systems, wherever it stands in it.
    if (current() == this) {
        base::CurrentRun::set(base::RunLayer::Ui, m_previous);
        return;
    }
    for (WindowSystem* later = current(); later; later = later->m_previous)
        if (later->m_previous == this) {
            later->m_previous = m_previous;
            return;
        }
}

void WindowSystem::clear()
{
    m_drags.reset();
    m_uiRegMap.clear();
    if (m_uiContainer)
        m_uiContainer->removeFromParent();
    m_uiContainer = nullptr;
    m_uiListShowMap.clear();
    m_uiListShowMapPar.clear();
    m_afterCloseShowUI.clear();
    m_afterCloseShowUIArgs = {};
    m_isShieldOtherUI = false;
    m_popUpOverplay = nullptr;
    m_uiView = {};
    m_resources.uses().clear();
    m_uiEffects = nullptr;
    m_uiEffectTextureManager = nullptr;
    m_pendingShows = {};
    m_missingNames = {};
    m_messageListeners.clear();
    if (engine::KvEng::windowSystem() == this)
        engine::KvEng::setWindowSystem(nullptr);
}

// ui resources
WindowResources& WindowSystem::currentResources()
{
    if (WindowSystem* live = current())
        return live->m_resources;
    // As KvUIManager does for a registration without a run: this one ends with the run.
    // A name already taken would not be registered, and the one made would go at once.
    auto made = std::make_shared<WindowSystem>();
    std::string name = "KvUIManager";
    for (int n = 2; base::RunScope::registered(name); ++n)
        name = "KvUIManager " + std::to_string(n);
    base::RunScope::atEnd(name, [made]() mutable { made.reset(); });
    return made->m_resources;
}

UiTextureStore& UiTextureStore::ofRun() { return WindowSystem::currentResources().textures(); }

UiTextureStore* UiTextureStore::ofRunIfAny()
{
    WindowResources* resources = WindowSystem::resourcesIfAny();
    return resources ? &resources->textures() : nullptr;
}

TextureUseCounts& TextureUseCounts::ofRun() { return WindowSystem::currentResources().uses(); }

TextureUseCounts* TextureUseCounts::ofRunIfAny()
{
    WindowResources* resources = WindowSystem::resourcesIfAny();
    return resources ? &resources->uses() : nullptr;
}

LanguagePack& LanguagePack::ofRun() { return WindowSystem::currentResources().language(); }

LanguagePack* LanguagePack::ofRunIfAny()
{
    WindowResources* resources = WindowSystem::resourcesIfAny();
    return resources ? &resources->language() : nullptr;
}

LayoutStore& LayoutStore::ofRun() { return WindowSystem::currentResources().layouts(); }

LayoutStore* LayoutStore::ofRunIfAny()
{
    WindowResources* resources = WindowSystem::resourcesIfAny();
    return resources ? &resources->layouts() : nullptr;
}

EffectMover* EffectMover::ofRun()
{
    const WindowSystem* windows = WindowSystem::current();
    return windows ? windows->effectMover() : nullptr;
}

UiEnvironment::~UiEnvironment() { WindowSystem::leave(*this); }

const UiEnvironment& UiEnvironment::ofRun()
{
    if (const WindowSystem* windows = WindowSystem::current())
        if (const UiEnvironment* environment = windows->environment())
            return *environment;
    static const UiEnvironment kDefaults;
    return kDefaults;
}
// end of ui resources

} // namespace kv::ui

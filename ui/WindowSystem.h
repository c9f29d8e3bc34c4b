#pragma once

#include "base/RunSlot.h"
#include "engine/basic/IKvWindowSystem.h"
#include "kit/PopUpManager.h"
#include "net/CommandSubscription.h"
#include "scene/display/Quad.h"
#include "scene/display/Sprite.h"
#include "scene_events/geom/Rectangle.h"
#include "ui/KvUIBase.h"
#include "ui/WindowTypes.h"
#include "ui/effect/IUiEffects.h"
#include "ui/texture/WindowResources.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kv::scene {
class Touch;
}
namespace kv::engine {
class KvTextureManager;
}

namespace kv::ui {

class CommonSkins;
class DragItems;
class RestoreOverlay;
class SlotSkins;
class TouchTips;
class UiEnvironment;
// The run's widgets, icons and effects.
class BoothModels;
class EffectMover;
class IconTables;
class IconPlayer;
class IconRoutes;
class IconShared;
class NumberTipQueue;

// The window system of one run: the registry, showing and closing by name, window lists, the after-close
// window, the shield list, the atlas use counts, the UI effects and the UI layer's fitting to the screen. The
// run owns it (app::WindowSetup); while it lives it is the current one KvUIManager's class-wide calls reach, and
// the engine's window system. Dropping it ends everything it held, so the next run starts with no window.
class WindowSystem final : public engine::IKvWindowSystem {
public:
    using WindowPtr = WindowTypes::WindowPtr;
    using WindowFactory = WindowTypes::WindowFactory;
    using AfterCloseArgs = WindowTypes::AfterCloseArgs;

    WindowSystem();
    ~WindowSystem() override;
    WindowSystem(const WindowSystem&) = delete;
    WindowSystem& operator=(const WindowSystem&) = delete;

    // The one made last that still lives; null between runs.
    static WindowSystem* current();

    void regUI(std::string_view uiName, WindowPtr ui);
    void regUI(std::string_view uiName, WindowFactory factory);
    void unregUI(std::string_view uiName);
    WindowPtr getRegedUIInstance(std::string_view uiName);
    // The windows built so far, shown or not, under their registered names; builds none (for accounts of where
    // memory goes).
    std::vector<std::pair<std::string, WindowPtr>> builtWindows() const;
    bool isRegUI(std::string_view uiName) { return find(uiName) != nullptr; }
    void regUnbuiltUI(std::string_view uiName);

    WindowPtr showUI(std::string_view uiName, bool isPopup, bool centerShow, std::string_view atUIList);
    WindowPtr closeUI(std::string_view uiName, bool destoryUI, bool showAfterClose, bool removeUIList);
    WindowPtr closeUI(const WindowPtr& ui, bool destoryUI, bool showAfterClose, bool removeUIList);
    void closeAllUI(bool destoryUI, const std::vector<std::string>* excludeUI);
    void recoveryAllUI();
    // Closes the topmost pop-up as its own close button would (the back key's and Escape's work); false when no
    // pop-up is shown.
    bool closeTopPopup();
    // The windows of the HUD (the head panel, the bars, the ticker, the chat button), by name: they lie below
    // every other window shown, pop-up, full-screen or plot, whatever raises them, so no HUD part is drawn over a
    // window's close button or title band or takes its taps.
    void setHudWindows(std::vector<std::string> names);
    bool isHudWindow(std::string_view name) const { return m_hudNames.contains(name); }
    void setAfterCloseShowUI(std::initializer_list<std::string_view> uiNames, AfterCloseArgs args);
    void setUIToTopLevel(const KvUIBase& ui);
    WindowPtr getTouchingUI(const scene::Touch& touch);
    void setIsShieldOtherUI(bool value) { m_isShieldOtherUI = value; }
    void addUIToSprite(const WindowPtr& ui);
    void removeUIFromSprite(KvUIBase& ui);
    const std::vector<std::string>* uiList(std::string_view listName);

    void initUI(std::shared_ptr<scene::Sprite> uiSprite);
    scene::Sprite* uiSprite() const { return m_uiContainer.get(); }
    // The kit's pop-ups of this run, shown on the window layer.
    kit::PopUpManager& popUps() { return m_popUps; }
    const scene::Rectangle& uiView() const { return m_uiView; }
    void refreshUISpriteView() override;
    LentAtlas lendAtlas(std::string_view res) override;
    // The drags on the UI layer; null without one.
    const DragItems* drags() const { return m_drags.get(); }
    std::shared_ptr<scene::Quad> popUpOverplay();

    void setUiEffects(IUiEffects* effects) { m_uiEffects = effects; }
    engine::KvTextureManager* uiEffectTextureManager();
    std::shared_ptr<scene::DisplayObject> showUIEffect(std::string_view effCode, std::int32_t uiX, std::int32_t uiY,
                                                       KvUIBase* atUI, std::int32_t loop, std::string_view atTarget,
                                                       scene::DisplayObjectContainer* showAt);

    // Back to a new window system's state, for callers that end the window system class-wide.
    void clear();

    // The run's shared ui parts, each owned elsewhere (a setup, a test): it fills its slot when made and leaves
    // it when it goes. Null while none is there.
    CommonSkins* commonSkins() const { return m_commonSkins; }
    SlotSkins* slotSkins() const { return m_slotSkins; }
    RestoreOverlay* restoreOverlay() const { return m_restoreOverlay; }
    TouchTips* touchTips() const { return m_touchTips; }
    // What the windows ask of the program (the components the ui layer lacks, sounds, the font, the clock).
    UiEnvironment* environment() const { return m_environment; }
    void fill(CommonSkins& skins) { m_commonSkins = &skins; }
    void fill(SlotSkins& skins) { m_slotSkins = &skins; }
    void fill(RestoreOverlay& overlay) { m_restoreOverlay = &overlay; }
    void fill(TouchTips& tips) { m_touchTips = &tips; }
    void fill(UiEnvironment& environment) { m_environment = &environment; }
    // Empties the slot of every live window system that still holds the one going.
    static void leave(const CommonSkins& skins) { vacate(&WindowSystem::m_commonSkins, &skins); }
    static void leave(const SlotSkins& skins) { vacate(&WindowSystem::m_slotSkins, &skins); }
    static void leave(const RestoreOverlay& overlay) { vacate(&WindowSystem::m_restoreOverlay, &overlay); }
    static void leave(const TouchTips& tips) { vacate(&WindowSystem::m_touchTips, &tips); }
    static void leave(const UiEnvironment& environment) { vacate(&WindowSystem::m_environment, &environment); }
    // The message boxes' subscriptions to the server's prompts; new ones replace the old.
    void setMessageListeners(std::vector<net::CommandSubscription> listeners)
    {
        m_messageListeners = std::move(listeners);
    }

private:
    using Registration = std::variant<WindowPtr, WindowFactory>;
    struct ListShowArgs {
        std::string uiName;
        bool isPopup = false;
        bool centerShow = false;
        std::string atUIList;
    };
    // Windows asked to show before their layout arrived, by name: the ask that is still wanted.
    struct PendingShows {
        std::map<std::string, std::uint64_t, std::less<>> byName;
        std::uint64_t lastToken = 0;
    };
    struct MissingNames {
        std::set<std::string, std::less<>> unbuilt;
        std::set<std::string, std::less<>> reported;
    };

    // The drags sit above the window system in ui/'s layering: they are made and dropped in ui/drag
    // (DragItems.cpp), so this holds them without their header.
    struct DropDrags {
        void operator()(DragItems* drags) const;
    };
    using DragsPtr = std::unique_ptr<DragItems, DropDrags>;
    static DragsPtr dragsOn(const std::shared_ptr<scene::Sprite>& layer);

    // The overlay behind pop-ups, of the window system the class-wide front reaches: defined with the front
    // (KvUIManager.cpp), which sits above this.
    static std::shared_ptr<scene::Quad> runPopUpOverplay();
    WindowPtr getUIInstance(std::string_view uiName);
    WindowPtr closeFound(const WindowPtr& window, const std::string& eventName, bool destoryUI, bool showAfterClose,
                         bool removeUIList);
    static void releaseUses(KvUIBase& window);
    // A pop-up that would stand (partly) off the UI view is moved onto it: centred on each axis it leaves when
    // drawn about its origin, else just inside.
    void keepInView(KvUIBase& window);
    // Moves every HUD window that stands above another shown window below the lowest of those, in their order.
    void keepHudBelow();
    Registration* find(std::string_view uiName);
    void reportMissing(std::string_view uiName);

    template <class T>
    static void vacate(T* WindowSystem::*slot, const T* going)
    {
        for (WindowSystem* live = current(); live; live = live->m_previous)
            if (live->*slot == going)
                live->*slot = nullptr;
    }

    // The one that was current when this was made: current again once this goes.
    WindowSystem* m_previous = nullptr;
    // Expires with this: what waits for a layout after the window system went does nothing.
    std::shared_ptr<void> m_alive = std::make_shared<char>();

    std::vector<std::pair<std::string, Registration>> m_uiRegMap;
    std::shared_ptr<scene::Sprite> m_uiContainer;
    DragsPtr m_drags;
    kit::PopUpManager m_popUps;
    std::map<std::string, std::vector<std::string>, std::less<>> m_uiListShowMap;
    std::map<std::string, ListShowArgs, std::less<>> m_uiListShowMapPar;
    std::vector<std::string> m_afterCloseShowUI;
    AfterCloseArgs m_afterCloseShowUIArgs;
    bool m_isShieldOtherUI = false;
    std::shared_ptr<scene::Quad> m_popUpOverplay;
    scene::Rectangle m_uiView;
    IUiEffects* m_uiEffects = nullptr;
    std::unique_ptr<engine::KvTextureManager> m_uiEffectTextureManager;
    PendingShows m_pendingShows;
    MissingNames m_missingNames;
    CommonSkins* m_commonSkins = nullptr;
    SlotSkins* m_slotSkins = nullptr;
    RestoreOverlay* m_restoreOverlay = nullptr;
    TouchTips* m_touchTips = nullptr;
    UiEnvironment* m_environment = nullptr;
    std::vector<net::CommandSubscription> m_messageListeners;
    std::set<std::string, std::less<>> m_hudNames;
    scene::Subscription m_hudRestack;

    // ui resources (atlases, use counts, layouts, language pack): the run's, ended first, with the GPU context.
public:
    WindowResources& resources() { return m_resources; }
    // The current window system's, made (and left to the run's end) when there is none.
    static WindowResources& currentResources();
    // Null without a current window system.
    static WindowResources* resourcesIfAny()
    {
        WindowSystem* live = current();
        return live ? &live->m_resources : nullptr;
    }

private:
    WindowResources m_resources;
    // end of ui resources

    // --- The run's widgets, icons and effects (ui/widgets, ui/icon, ui/effect): made on first use, ended with
    // the window system, while the GPU context lives. ---
public:
    // What the icons ask of the layers above (ui/icon/IconServices.h), lent by the run.
    base::RunSlot<IconTables> iconTables;
    base::RunSlot<IconPlayer> iconPlayer;
    base::RunSlot<IconRoutes> iconRoutes;
    // Where the icons' shared parts and the waiting number tips live for the run: IconShared::of and
    // NumberTipQueue::of make them on first use, and they end with the window system.
    std::shared_ptr<IconShared>& iconSharedSlot() { return m_iconShared; }
    std::shared_ptr<NumberTipQueue>& numberTipsSlot() { return m_numberTips; }
    // How booths show another player's hero, installed by the hero feature; null: the plain creature.
    BoothModels* boothModels() const { return m_boothModels.get(); }
    void setBoothModels(std::shared_ptr<BoothModels> models) { m_boothModels = std::move(models); }
    // What flies the life-steal effect (not owned); null: the move-effect manager.
    EffectMover* effectMover() const { return m_effectMover; }
    void setEffectMover(EffectMover* mover) { m_effectMover = mover; }

private:
    // Shared pointers, which end what they hold without its definition: those sit in the layers above.
    std::shared_ptr<IconShared> m_iconShared;
    std::shared_ptr<NumberTipQueue> m_numberTips;
    std::shared_ptr<BoothModels> m_boothModels;
    EffectMover* m_effectMover = nullptr;
    // --- End of the widgets, icons and effects. ---
};

} // namespace kv::ui

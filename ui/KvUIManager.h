#pragma once

#include "scene/display/Quad.h"
#include "scene/display/Sprite.h"
#include "scene_events/geom/Matrix.h"
#include "scene_events/geom/Rectangle.h"
#include "ui/KvUIBase.h"
#include "ui/WindowTypes.h"
#include "ui/effect/IUiEffects.h"

#include <functional>
#include <initializer_list>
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
namespace kv::base {
class ResourceBag;
}
namespace kv::platform {
class NativeDisplayObject;
}

namespace kv::ui {

class WindowSystem;

// The class-wide front of the window system: every call forwards to the run's current ui::WindowSystem and
// holds nothing itself. Without one, queries answer nothing (null, empty); a call that starts holding
// something (a registration, the UI layer, effects) first makes a window system that the run's end drops
// (base::RunScope), for callers that start windows without a run of their own (tools, benchmarks).
class KvUIManager : public WindowTypes {
public:
    KvUIManager() = delete;

    // Registry.
    static void regUI(std::string_view uiName, WindowPtr ui);
    static void regUI(std::string_view uiName, WindowFactory factory);
    template <class T>
    static void regUIClass(std::string_view uiName)
    {
        regUI(uiName, WindowFactory([] { return WindowPtr(KvUIBase::create<T>()); }));
    }
    static void unregUI(std::string_view uiName);
    static WindowPtr getRegedUIInstance(std::string_view uiName);
    // Whether a window or a window class is registered under the name.
    static bool isRegUI(std::string_view uiName);
    // A name the game knows whose window is not built yet: asking for it is logged as that, not as unknown.
    static void regUnbuiltUI(std::string_view uiName);

    // Showing and closing. A window whose layout has not arrived is returned unshown and shows once it has
    // (not at all when closed before). A name with nothing registered answers null and is logged, once per name
    // and run, so callers neither test first nor log themselves.
    static WindowPtr showUI(std::string_view uiName, bool isPopup = false, bool centerShow = false,
                            std::string_view atUIList = {});
    static WindowPtr centerShowUI(std::string_view uiName, bool isPopup = false, std::string_view atUIList = {});
    static WindowPtr closeUI(std::string_view uiName, bool destoryUI = false, bool showAfterClose = false,
                             bool removeUIList = false);
    static WindowPtr closeUI(const WindowPtr& ui, bool destoryUI = false, bool showAfterClose = false,
                             bool removeUIList = false);
    static void closeAllUI(bool destoryUI = false, const std::vector<std::string>* excludeUI = nullptr);
    static void recoveryAllUI();
    // The topmost pop-up closed as its close button closes it; false when none is shown.
    static bool closeTopPopup();
    // The HUD's windows, by name, which stay below every other window shown.
    static void setHudWindows(std::vector<std::string> names);
    // The names go into a list the manager keeps, in its own room: naming where to go back allocates nothing.
    static void setAfterCloseShowUI(std::initializer_list<std::string_view> uiNames, AfterCloseArgs args = {});
    static void setUIToTopLevel(const KvUIBase& ui);
    static WindowPtr getTouchingUI(const scene::Touch& touch);
    static void setIsShieldOtherUI(bool value);
    static void addUIToSprite(const WindowPtr& ui);
    static void removeUIFromSprite(KvUIBase& ui);
    static const std::vector<std::string>* uiList(std::string_view listName);

    // The UI layer and the view.
    static void initUI(std::shared_ptr<scene::Sprite> uiSprite);
    static scene::Sprite* uiSprite();
    static const scene::Rectangle& uiView();
    static void refreshUISpriteView();
    static std::shared_ptr<scene::Quad> popUpOverplayFunction();
    // Lays a native-layer layout drawn for the native stage over the viewport.
    static void setCSUIScaleWithViewport(platform::NativeDisplayObject* csui);
    // Native stage pixels per design unit.
    static double layoutToSceneWidthRate();
    static double layoutToSceneHeightRate();

    // UI effects: placed on a window (at one of its elements when `atTarget` names one) and played on the UI
    // juggler. Null when no effects are installed or the code has none.
    static void setUiEffects(IUiEffects* effects);
    static engine::KvTextureManager* uiEffectTextureManager();
    // The resource bag "#UITextureResBag" (null without a resource manager).
    static std::shared_ptr<base::ResourceBag> uiResBag();
    static std::shared_ptr<scene::DisplayObject> showUIEffect(std::string_view effCode, std::int32_t uiX,
                                                              std::int32_t uiY, KvUIBase* atUI, std::int32_t loop = 1,
                                                              std::string_view atTarget = {},
                                                              scene::DisplayObjectContainer* showAt = nullptr);

    // Empties the current window system (its windows, layer, lists and effects), as a new one would be.
    static void clearAll();
    // The current window system, made (and left to the run's end) when there is none: where the shared ui
    // parts made without a run fill their slots.
    static WindowSystem& system();
};

} // namespace kv::ui

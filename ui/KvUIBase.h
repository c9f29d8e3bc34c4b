#pragma once

#include "scene/display/Sprite.h"
#include "scene_events/geom/Point.h"
#include "scene_events/geom/Rectangle.h"
#include "ui/KitControlFactories.h"
#include "ui/MemberTable.h"
#include "ui/layout/LayoutDef.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kv::scene {
class Touch;
}

namespace kv::ui {

class WindowSystem;

// The base of every window: a sprite made from one designer layout. Construction has two steps so that the
// window class's hooks and members are live while the layout converts: make windows with KvUIBase::create.
class KvUIBase : public scene::Sprite {
public:
    using DisplayObjectPtr = std::shared_ptr<scene::DisplayObject>;
    using OtherComponentFn = std::function<DisplayObjectPtr(const LayoutChild&)>;
    using ParseComponentFn = std::function<void(const LayoutChild&, const DisplayObjectPtr&)>;

    // The font of the texts whose layout names none: the run's (UiEnvironment), "" between runs.
    static std::string defaultFontName();

    template <class T, class... Args>
    static std::shared_ptr<T> create(Args&&... args)
    {
        auto window = std::make_shared<T>(std::forward<Args>(args)...);
        window->construct();
        return window;
    }
    // As create, but `made` has the window before it is built: registered there, it is found by what it
    // reaches while being built.
    template <class T, class... Args>
    static std::shared_ptr<T> createAfter(const std::function<void(const std::shared_ptr<T>&)>& made, Args&&... args)
    {
        auto window = std::make_shared<T>(std::forward<Args>(args)...);
        made(window);
        window->construct();
        return window;
    }

    // Converts every child of `csUI` into `uiSprite`, binding through `members` when given. A child that fails
    // to build is logged and counts as unconverted.
    static void parseUISprite(const LayoutDef* csUI, scene::Sprite& uiSprite, const MemberTable* members,
                              const OtherComponentFn& getOtherComponent = {},
                              const ParseComponentFn& onParseUIComponent = {});

    // The topmost window among the children of `layer` that the touch lies on, or null.
    static std::shared_ptr<KvUIBase> touchingWindow(scene::Sprite& layer, const scene::Touch& touch);

    ~KvUIBase() override;

    virtual void applyNoviceShowFuncs();
    scene::Sprite* noviceGuideSprite() const { return m_noviceGuideSprite.get(); }
    virtual std::vector<std::string> uiTextureResList() const { return {}; }
    bool thisUiIsShow() const { return m_isShow; }
    // The mask covers `view`, the part of the design canvas the UI layer shows.
    virtual void setPopupMark(bool isPopup, const scene::Rectangle& view);
    virtual void setPopupMarkCenter();
    virtual std::optional<scene::Point> getElementPoint(std::string_view targetName,
                                                        scene::Point* resultPoint = nullptr);
    virtual bool isTouchingUI(const scene::Touch& touch) const;
    // What the window shows in `space`: its visible parts but the pop-up mark and the guide layer; empty when
    // it shows nothing. Where it lies on the screen, whatever the mark covers.
    scene::Rectangle contentBounds(const scene::DisplayObject* space) const;
    // Where the designer's layout puts the window's parts (the union of its children's rectangles) in `space`,
    // wherever the window's code moves its parts meanwhile (a slide-in, a long list); none for a window made
    // without a layout or with no child of any size.
    std::optional<scene::Rectangle> layoutBounds(const scene::DisplayObject* space) const;
    // The button that closes the window (its close or back button, a box's "no" or its only answer), when
    // shown; null when it has none.
    scene::DisplayObject* closeButton() const;
    virtual void onShowUI() { m_isShow = true; }
    virtual void onCloseUI() { m_isShow = false; }
    // The UI view changed (the native window was resized) from `before` to KvUIManager::uiView(): the mask is
    // fitted again, and a window that placed parts from the view places them again (shown or not, since some
    // place themselves once when built).
    virtual void onUIViewChanged(const scene::Rectangle& before);
    virtual void recoveryToInit() { }
    virtual void destory();

    // The sprite's insertion, then the pop-up mark to the bottom and the guide layer to the top.
    scene::DisplayObject* addChildAt(const DisplayObjectPtr& child, std::int32_t index) override;

    bool isPopup() const { return m_isPopup; }
    bool isParsed() const { return m_isParsed; }
    // The class of a layout that had not arrived when the window was made: the window is built once it has
    // (requireLayout). Empty once built.
    const std::string& pendingLayout() const { return m_pendingLayout; }
    // Fetches a pending layout and builds the window from it; `done` runs once with whether the window is
    // built (at once when nothing is pending).
    void requireLayout(std::function<void(bool built)> done);
    scene::DisplayObject* popUpBG() const { return m_popUpBG.get(); }
    const MemberTable& members() const { return m_members; }
    // A named child: the member the layout bound under that name, else the first descendant so named (depth
    // first, in child order); null when there is none. Quiet, for lookups that may miss (a script waiting).
    scene::DisplayObject* findChild(std::string_view name) const;
    // The named child as a T. A missing name or a child of another kind is logged with the window's and the
    // child's names and answers null: a window's code asks for the children its layout promises.
    template <class T>
    T* find(std::string_view name) const
    {
        scene::DisplayObject* child = findChild(name);
        if (auto* typed = dynamic_cast<T*>(child))
            return typed;
        reportMissingChild(name, child != nullptr);
        return nullptr;
    }

protected:
    explicit KvUIBase(LayoutDefPtr layout = nullptr);
    // The layout of that class; when it has not arrived yet, the window is built when it does.
    explicit KvUIBase(std::string_view layoutClass);

    virtual void initNoviceFuncs() { }
    virtual DisplayObjectPtr getPopupMarkDisplay();
    virtual DisplayObjectPtr getOtherComponent(const LayoutChild&) { return nullptr; }
    virtual void onParseUIComponent(const LayoutChild&, const DisplayObjectPtr&) { }
    // The rest of the window class's construction, after the conversion and the guide layer.
    virtual void onConstructed() { }

    template <class T>
    void member(std::string_view name, std::shared_ptr<T>& slot)
    {
        m_members.add(name, slot);
    }

    std::vector<std::function<void()>> m_noviceShowFuncs;

private:
    // The run's UI view: defined with the class-wide front (KvUIManager.cpp), which sits above the windows.
    static const scene::Rectangle& runUiView();
    void construct();
    void reportMissingChild(std::string_view name, bool otherKind) const;

    std::shared_ptr<scene::Sprite> m_noviceGuideSprite;
    DisplayObjectPtr m_popUpBG;
    bool m_isPopup = false;
    bool m_popupMarkCentered = false;
    bool m_isParsed = false;
    bool m_isShow = false;
    LayoutDefPtr m_layout; // held only until construct() has converted it
    std::optional<scene::Rectangle> m_layoutRect;
    std::string m_pendingLayout;
    MemberTable m_members;
    // The window counts one use of each of its atlases while shown, however often it is shown.
    bool m_holdsAtlasUses = false;

    friend class WindowSystem;
};

} // namespace kv::ui

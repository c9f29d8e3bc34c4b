/*
 * Turns a layout definition into the children of a window, and keeps the window's backdrop, bounds
 * and name lookups. When the layout is at hand, construct() parses it at once; otherwise the
 * constructor notes its name, construct() returns early, and requireLayout() loads it and calls
 * construct() again. Each child is tried with the built-in conversions, then the run's common
 * skins, then the window's own hook. Once parsed, the window keeps its backdrop lowest and its
 * guide sprite topmost whatever is added through addChildAt().
 */
#include "ui/KvUIBase.h"

#include "base/Debugger.h"
#include "base/Numbers.h"
#include "base/res/ResourceManager.h"
#include "engine/basic/KvEng.h"
#include "platform/Log.h"
#include "scene/display/Quad.h"
#include "scene/touch/Touch.h"
#include "scene_events/geom/Matrix.h"
#include "ui/UiEnvironment.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvSTLTextField.h"
#include "ui/controls/KvTextField.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/layout/Placeholders.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace kv::ui {

std::string KvUIBase::defaultFontName() { return UiEnvironment::ofRun().defaultFontName(); }

namespace {

using DisplayObjectPtr = std::shared_ptr<scene::DisplayObject>;

// The fraction is cut toward zero, not rounded: 120.7 becomes 120.
std::int32_t truncated(double value) { return base::toInt32(std::trunc(value)); }

// Never returns: the return type only lets callers write `return missingControl(...)`.
// parseUISprite() catches the exception, logs it and goes on with the next child.
DisplayObjectPtr missingControl(std::string_view control)
{
    throw std::runtime_error("no " + std::string(control) + " in this build");
}

// The children the window base builds itself: buttons, text fields, HTML and scrolling text, text input.
// `handled` is false for every other child, which the common skins build.
DisplayObjectPtr convertBuiltIn(const LayoutChild& child, bool& handled)
{
    // Assumed true; the two exits that leave the child to the common skins set it back to false.
    handled = true;
    if (child.childKind == ChildKind::Placeholder && child.base == LayoutBase::Button) {
        const auto params = KvUIButtonBase::of(child);
        auto button = std::make_shared<KvButton>();
        button->setLabel(params.label.value_or(""));
        if (params.buttonType)
            button->add(*params.buttonType);
        // A size that is not a number or is 0 means the layout gives none, and the button keeps
        // its own.
        if (!std::isnan(params.fontSize) && params.fontSize != 0)
            button->setFontSize(params.fontSize);
        button->setWidth(child.width);
        button->setHeight(child.height);
        return button;
    }
    if (child.childKind == ChildKind::TextField) {
        // The field is 10 wider than its layout box, and the sum is cut after the addition: a
        // width of 100.6 gives 110.
        auto field =
            std::make_shared<KvTextField>(truncated(child.width + 10), truncated(child.height), child.text,
                                          KvUIBase::defaultFontName(), truncated(child.size), child.color, false);
        field->setHAlign(child.align);
        if (!child.filters.empty())
            field->setNativeFilters(child.filters);
        return field;
    }
    // The cases below read placeholder parameters, so a child of another kind must leave here.
    if (child.childKind != ChildKind::Placeholder) {
        handled = false;
        return nullptr;
    }
    switch (child.base) {
    case LayoutBase::HTMLText: {
        const auto params = KvUIHTMLTextBase::of(child);
        // HTML text gets 5 extra units of width, where plain text fields get 10.
        auto field = std::make_shared<KvSTLTextField>(truncated(child.width + 5), truncated(child.height),
                                                      params.text.value_or(""), true, KvUIBase::defaultFontName(),
                                                      params.fontSize, params.fontColor, false);
        if (params.vAlign)
            field->setVAlign(*params.vAlign);
        if (params.hAlign)
            field->setHAlign(*params.hAlign);
        return field;
    }
    case LayoutBase::ScrollText: {
        const KitControlFactories& kit = UiEnvironment::ofRun().kitControls();
        if (!kit.scrollText)
            return missingControl("ScrollText");
        return kit.scrollText(child.width, child.height);
    }
    case LayoutBase::Input: {
        const KitControlFactories& kit = UiEnvironment::ofRun().kitControls();
        if (!kit.textInput)
            return missingControl("TextInput");
        const auto params = KvUIInputBase::of(child);
        KitControlFactories::Input input;
        input.displayAsPassword = params.displayAsPassword;
        input.text = params.text;
        input.maxChars = params.maxChars;
        input.prompt = params.prompt;
        input.width = child.width;
        // The mask keeps the lower 24 bits, the colour itself: 0xFF336699 becomes 0x336699.
        input.inputTextColor = static_cast<std::uint32_t>(params.inputTextColor) & 0xFFFFFF;
        // Always 40 high: the input's height follows its background, not the placeholder.
        auto background = std::make_shared<scene::Quad>(child.width, 40, 0x000000, true);
        background->setAlpha(params.bgAlpha);
        input.background = background;
        return kit.textInput(input);
    }
    default:
        handled = false;
        return nullptr;
    }
}

} // namespace

// Converts the children in layout order, so later ones are added above earlier ones. `members` and
// both callbacks may be empty. A child that cannot be converted leaves a gap, not an unfinished
// window.
void KvUIBase::parseUISprite(const LayoutDef* csUI, scene::Sprite& uiSprite, const MemberTable* members,
                             const OtherComponentFn& getOtherComponent, const ParseComponentFn& onParseUIComponent)
{
    if (!csUI)
        return;
    for (std::size_t i = 0; i < csUI->children.size(); ++i) {
        const LayoutChild& child = csUI->children[i];
        DisplayObjectPtr converted;
        std::vector<std::pair<std::string, DisplayObjectPtr>> screens;
        // The guard is set per child: one failing control is logged and its siblings are still
        // built.
        try {
            bool handled = false;
            if (child.childKind == ChildKind::Placeholder && child.base == LayoutBase::ScreenNavigator) {
                const KitControlFactories& kit = UiEnvironment::ofRun().kitControls();
                if (!kit.screenNavigator)
                    missingControl("ScreenNavigator");
                // A navigator without a screen list is still built, with no screens in it.
                auto names = KvScreenNavigatorBase::of(child).screenList.value_or(std::vector<std::string>{});
                std::vector<DisplayObjectPtr> made;
                converted = kit.screenNavigator(child.width, child.height, names, made);
                // Stops at the shorter list, because an installed factory may return fewer screens
                // than names.
                for (std::size_t s = 0; s < names.size() && s < made.size(); ++s)
                    screens.emplace_back(names[s], made[s]);
            } else {
                converted = convertBuiltIn(child, handled);
                if (!handled) {
                    // The common skins come first; the window's own hook is asked only when they
                    // return nothing.
                    converted = UiEnvironment::ofRun().otherComponent(child);
                    if (!converted && getOtherComponent)
                        converted = getOtherComponent(child);
                }
            }
        } catch (const std::exception& error) {
            base::Debugger::log("layout " + csUI->className + ", child " + child.name + " (" + child.kind +
                                "): not converted: " + error.what());
            // Whatever was made before the failure is dropped, so no screen is bound without its
            // navigator.
            converted = nullptr;
            screens.clear();
        }
        if (converted) {
            converted->setX(child.x);
            converted->setY(child.y);
            // Found by its layout name, also where the window keeps no member for it.
            if (converted->name().empty())
                converted->setName(child.name);
            uiSprite.addChild(converted);
            // Bound under the layout's name even when the control arrived with a name of its own.
            if (members)
                members->bind(child.name, converted);
            for (const auto& [name, screen] : screens)
                if (members)
                    members->bind(name, screen);
        }
        // Called for failed children too, with a null object, so a callback must test it before
        // use.
        if (onParseUIComponent)
            onParseUIComponent(child, converted);
    }
}

KvUIBase::KvUIBase(LayoutDefPtr layout)
    : m_layout(std::move(layout))
{
}

// Uses the layout if the library already has it. If not, and a resource registry exists, only the
// name is kept; a non-empty m_pendingLayout is what marks the window as still waiting.
KvUIBase::KvUIBase(std::string_view layoutClass)
    : m_layout(LayoutLibrary::find(layoutClass))
{
    // Without a resource registry nothing could fetch it: the window is built as it is, without its children.
    if (!m_layout && base::ResourceManager::instance())
        m_pendingLayout = layoutClass;
    else if (!m_layout)
        LayoutLibrary::get(layoutClass);
}

KvUIBase::~KvUIBase() = default;

// Makes sure the window has its layout, then calls `done`: at once with true when nothing is
// pending, otherwise after the load. The window must already be owned by a shared_ptr, since the
// weak handle taken here would otherwise be empty and the result false.
void KvUIBase::requireLayout(std::function<void(bool)> done)
{
    if (m_pendingLayout.empty()) {
        if (done)
            done(true);
        return;
    }
    // The load holds only a weak handle, so the window may go away meanwhile; `done` is then told
    // false.
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    LayoutLibrary::load(m_pendingLayout, [weak, done = std::move(done)](bool loaded) {
        auto self = std::static_pointer_cast<KvUIBase>(weak.lock());
        // Two calls may wait for the same layout. The first to finish clears the pending name, and
        // this test keeps the second from building the children again.
        if (self && loaded && !self->m_pendingLayout.empty()) {
            self->m_layout = LayoutLibrary::find(self->m_pendingLayout);
            if (self->m_layout) {
                // Must be cleared before construct(), which returns at once while a name is
                // pending.
                self->m_pendingLayout.clear();
                self->construct();
            }
        }
        if (done)
            done(self && self->m_pendingLayout.empty());
    });
}

void KvUIBase::construct()
{
    // Built when the layout arrives (requireLayout).
    if (!m_pendingLayout.empty())
        return;
    // The window gives up its hold on the definition, and the local pointer keeps it alive until
    // parsing is done.
    LayoutDefPtr layout = std::move(m_layout);
    m_layout = nullptr;
    if (layout) {
        for (const LayoutChild& child : layout->children) {
            // Children without an area are ignored, so that a bare point cannot stretch the
            // layout's rectangle.
            if (child.width <= 0 || child.height <= 0)
                continue;
            const scene::Rectangle part{child.x, child.y, child.width, child.height};
            if (!m_layoutRect) {
                m_layoutRect = part;
                continue;
            }
            // The far edges are worked out before x and y move, since right() and bottom() depend
            // on them. Joining (10, 10, 20, 20) with (0, 5, 15, 10) gives right 30 and bottom 30,
            // then (0, 5, 30, 25).
            const double right = std::max(m_layoutRect->right(), part.right());
            const double bottom = std::max(m_layoutRect->bottom(), part.bottom());
            m_layoutRect->x = std::min(m_layoutRect->x, part.x);
            m_layoutRect->y = std::min(m_layoutRect->y, part.y);
            m_layoutRect->width = right - m_layoutRect->x;
            m_layoutRect->height = bottom - m_layoutRect->y;
        }
    }
    parseUISprite(
        layout.get(), *this, &m_members, [this](const LayoutChild& child) { return getOtherComponent(child); },
        [this](const LayoutChild& child, const DisplayObjectPtr& object) { onParseUIComponent(child, object); });
    // Added after the layout's children so that it lies over them, and made untouchable so that
    // touches still reach the controls below.
    m_noviceGuideSprite = std::make_shared<scene::Sprite>();
    m_noviceGuideSprite->setTouchable(false);
    addChild(m_noviceGuideSprite);
    // Set before onConstructed(), so that children added there through addChildAt() already stay
    // between backdrop and guide sprite.
    m_isParsed = true;
    onConstructed();
}

void KvUIBase::applyNoviceShowFuncs()
{
    for (const auto& func : m_noviceShowFuncs)
        if (func)
            func();
}

// Adds the child, then restores the two fixed ends, so the final index may differ from the one
// asked for. In a window of backdrop, A and guide sprite, a child added at 0 ends at 1, just above
// the backdrop.
scene::DisplayObject* KvUIBase::addChildAt(const DisplayObjectPtr& child, std::int32_t index)
{
    scene::DisplayObject* added = scene::Sprite::addChildAt(child, index);
    if (m_isParsed) {
        // The parent is checked because the member can be set while the object is not a child of
        // this window, and then it has no index here to change.
        if (m_popUpBG && m_popUpBG->parent() == this)
            setChildIndex(m_popUpBG.get(), 0);
        if (m_noviceGuideSprite && m_noviceGuideSprite->parent() == this)
            setChildIndex(m_noviceGuideSprite.get(), numChildren() - 1);
    }
    return added;
}

KvUIBase::DisplayObjectPtr KvUIBase::getPopupMarkDisplay()
{
    auto& eng = engine::KvEng::instance();
    // Before the engine has a design size the quad still needs a size; setPopupMark fits it to the view.
    auto mark =
        std::make_shared<scene::Quad>(std::max(1u, eng.sceneWidth()), std::max(1u, eng.sceneHeight()), 0x000000, true);
    mark->setAlpha(0.8);
    return mark;
}

std::shared_ptr<KvUIBase> KvUIBase::touchingWindow(scene::Sprite& layer, const scene::Touch& touch)
{
    // Goes from the last child down: the last is drawn on top, so where windows overlap the
    // uppermost one is returned.
    for (std::int32_t i = layer.numChildren() - 1; i >= 0; --i) {
        auto* child = dynamic_cast<KvUIBase*>(layer.getChildAt(i));
        if (child && child->isTouchingUI(touch))
            return std::static_pointer_cast<KvUIBase>(child->shared_from_this());
    }
    return nullptr;
}

// Shows or removes the backdrop behind the window. Calling it again with true reuses the existing
// quad and fits it to the new view.
void KvUIBase::setPopupMark(bool isPopup, const scene::Rectangle& view)
{
    if (isPopup) {
        if (!m_popUpBG)
            m_popUpBG = getPopupMarkDisplay();
        if (!m_popUpBG)
            return;
        // The view is the layer's; the mark lies in the window, which may have been moved from the origin.
        m_popUpBG->setX(view.x - x() + pivotX());
        // A local point lands in the layer at position - pivot + local, and this solves for local.
        // With the view at 0, the window at 100 and a pivot of 50, the mark goes to -50.
        m_popUpBG->setY(view.y - y() + pivotY());
        // An empty view leaves the mark at its present size instead of shrinking it to nothing.
        if (view.width > 0 && view.height > 0) {
            m_popUpBG->setWidth(view.width);
            m_popUpBG->setHeight(view.height);
        }
        addChildAt(m_popUpBG, 0);
        m_isPopup = true;
    } else if (m_popUpBG) {
        // The quad is disposed of along with its removal, so the pointer is dropped and the next
        // popup makes a new one.
        m_popUpBG->removeFromParent(true);
        m_popUpBG = nullptr;
        m_isPopup = false;
    }
    // Placing the mark by the view undoes any centring; a caller that wants it centred must call
    // setPopupMarkCenter() afterwards.
    m_popupMarkCentered = false;
}

// Joins the bounds of the visible children, measured in `space`. The backdrop is left out because
// it would stretch the result to the whole view, and the guide sprite because it is no part of the
// layout. Without a visible child of some size the result is an empty rectangle.
scene::Rectangle KvUIBase::contentBounds(const scene::DisplayObject* space) const
{
    bool any = false;
    double left = 0, top = 0, right = 0, bottom = 0;
    for (std::int32_t i = 0; i < numChildren(); ++i) {
        const scene::DisplayObject* child = getChildAt(i);
        if (!child->visible() || child == m_popUpBG.get() || child == m_noviceGuideSprite.get())
            continue;
        const scene::Rectangle part = child->getBounds(space);
        // An empty holder answers its origin as a point: nothing the player sees.
        if (part.width <= 0 || part.height <= 0)
            continue;
        // The first part replaces the starting zeros; taking the minimum with them would drag a
        // window at (50, 50) out to the origin.
        left = any ? std::min(left, part.x) : part.x;
        top = any ? std::min(top, part.y) : part.y;
        right = any ? std::max(right, part.right()) : part.right();
        bottom = any ? std::max(bottom, part.bottom()) : part.bottom();
        any = true;
    }
    return any ? scene::Rectangle{left, top, right - left, bottom - top} : scene::Rectangle{};
}

// Gives the area the layout itself covers, whatever has been shown, hidden or added since. It is
// empty when no layout child had a size.
std::optional<scene::Rectangle> KvUIBase::layoutBounds(const scene::DisplayObject* space) const
{
    if (!m_layoutRect)
        return std::nullopt;
    scene::Matrix matrix;
    getTransformationMatrix(space, matrix);
    const scene::Rectangle& r = *m_layoutRect;
    double left = 0, top = 0, right = 0, bottom = 0;
    bool first = true;
    // All four corners are carried over, since under a rotation any of them may become the
    // outermost: a 100 by 40 area turned a quarter comes out 40 by 100.
    for (const scene::Point corner : {scene::Point{r.x, r.y}, scene::Point{r.right(), r.y},
                                      scene::Point{r.x, r.bottom()}, scene::Point{r.right(), r.bottom()}}) {
        const scene::Point p = matrix.transformPoint(corner);
        left = first ? p.x : std::min(left, p.x);
        top = first ? p.y : std::min(top, p.y);
        right = first ? p.x : std::max(right, p.x);
        bottom = first ? p.y : std::max(bottom, p.y);
        first = false;
    }
    return scene::Rectangle{left, top, right - left, bottom - top};
}

scene::DisplayObject* KvUIBase::closeButton() const
{
    // The names the layouts give their close buttons, the closing ones first.
    static constexpr std::string_view kNames[] = {"cmdClose", "buttonClose",      "closeButton", "closebutton",
                                                  "closeBtn", "backButton",       "buttonBack",  "backbutton",
                                                  "backBtn",  "commonButtonBack", "buttonNo",    "buttonOK"};
    // The order of names decides, not the place in the window: a visible "cmdClose" wins over a
    // "buttonOK" that lies above it.
    for (const std::string_view name : kNames) {
        scene::DisplayObject* button = findChild(name);
        // A button counts as shown only if every holder between it and the window is visible too.
        // The window's own visibility is not asked.
        bool shown = button != nullptr;
        for (const scene::DisplayObject* at = button; shown && at && at != this; at = at->parent())
            shown = at->visible();
        if (shown)
            return button;
    }
    return nullptr;
}

void KvUIBase::setPopupMarkCenter()
{
    if (!m_popUpBG)
        return;
    // Centred on the window's position: a window turning about its middle (a pivot) has that middle there.
    m_popUpBG->setX(pivotX() - m_popUpBG->width() / 2);
    // With no pivot and a mark 600 high this gives -300, so half of it lies on either side of the
    // window's position.
    m_popUpBG->setY(pivotY() - m_popUpBG->height() / 2);
    m_popupMarkCentered = true;
}

void KvUIBase::onUIViewChanged(const scene::Rectangle& /*before*/)
{
    if (!m_isPopup || !m_popUpBG)
        return;
    // Read first, because setPopupMark() clears the flag.
    const bool centered = m_popupMarkCentered;
    setPopupMark(true, runUiView());
    if (centered)
        setPopupMarkCenter();
}

// Gives the position of a bound member, both as the result and through `resultPoint` when one is
// passed. On failure that point is left at (0, 0), so only the returned optional tells a missing
// element from one at the origin.
std::optional<scene::Point> KvUIBase::getElementPoint(std::string_view targetName, scene::Point* resultPoint)
{
    if (resultPoint)
        *resultPoint = scene::Point{0, 0};
    if (targetName.empty())
        return std::nullopt;
    // Looks only among the bound members, without the search through nested children that
    // findChild() makes.
    DisplayObjectPtr target = m_members.get(targetName);
    if (!target)
        return std::nullopt;
    // The coordinates are relative to the target's own parent, not to the stage.
    scene::Point point{target->x(), target->y()};
    if (resultPoint)
        *resultPoint = point;
    return point;
}

bool KvUIBase::isTouchingUI(const scene::Touch& touch) const { return touch.isTouching(this); }

void KvUIBase::destory()
{
    // The backdrop is removed with the other children, which is why its pointer and the popup flag
    // are reset below.
    removeChildren(0, -1, true);
    m_popUpBG = nullptr;
    m_isPopup = false;
}

namespace {

// Searches depth first: a child is compared before its own children, and its whole branch before
// the next sibling. With duplicate names the first in that order is returned.
scene::DisplayObject* findDescendant(const scene::DisplayObjectContainer& parent, std::string_view name)
{
    for (std::int32_t i = 0; i < parent.numChildren(); ++i) {
        scene::DisplayObject* child = parent.getChildAt(i);
        if (child->name() == name)
            return child;
        if (const auto* container = dynamic_cast<const scene::DisplayObjectContainer*>(child))
            if (scene::DisplayObject* found = findDescendant(*container, name))
                return found;
    }
    return nullptr;
}

} // namespace

scene::DisplayObject* KvUIBase::findChild(std::string_view name) const
{
    // A bound member wins over an object of the same name in the tree. The raw pointer returned
    // does not keep the object alive.
    if (DisplayObjectPtr member = m_members.get(name))
        return member.get();
    return findDescendant(*this, name);
}

void KvUIBase::reportMissingChild(std::string_view name, bool otherKind) const
{
    // The flag picks between two wordings: no child "x", or the child "x" is of another kind.
    platform::logWarning("window " + this->name() + ": " + (otherKind ? "the child " : "no child ") + "\"" +
                         std::string(name) + "\"" + (otherKind ? " is of another kind" : ""));
}

} // namespace kv::ui

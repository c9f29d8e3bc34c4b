#pragma once
// Windows of icon slots and of plain drag items on a started engine, driven by native mouse input on the manual
// clock, for the drag-and-drop tests and the icon-slot tests.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Environment.h"
#include "scene/display/Quad.h"
#include "scene/touch/Touch.h"
#include "tests/scene/core/SceneGraphTestSupport.h"
#include "tests/support/TestRun.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/KvUIManager.h"
#include "ui/drag/KvUIDragItemManager.h"
#include "ui/icon/KvIconUIBase.h"
#include "ui/icon/UIIconAnchorage.h"
#include "ui/icon/UIIconItemBase.h"
#include "ui/icon/UIIconManager.h"

namespace kv::test {

// The log every test window writes to, with the milliseconds since `origin`.
struct DragLog {
    std::vector<std::string> lines;
    std::int64_t origin = 0;
    void add(const std::string& line)
    {
        lines.push_back(std::to_string(base::Environment::getTimer() - origin) + " " + line);
    }
};

inline std::string slotName(const ui::UIIconAnchorage* slot)
{
    if (!slot)
        return "-";
    auto* name = std::any_cast<std::string>(&const_cast<ui::UIIconAnchorage*>(slot)->userData());
    return name ? *name : "?";
}

// A window of icon slots over a background that takes the touches; it logs the icon hooks, and drops that
// reach no drag window.
class IconWindow : public ui::KvIconUIBase {
public:
    IconWindow(DragLog* log, double width, double height)
        : m_log(log)
    {
        addChild(std::make_shared<scene::Quad>(width, height, 0x202020));
    }
    std::shared_ptr<ui::UIIconAnchorage> addSlot(const std::string& name, double x, double y,
                                                 std::shared_ptr<ui::UIIconItemBase> icon = nullptr)
    {
        auto slot = std::make_shared<ui::UIIconAnchorage>(100, 100);
        slot->setUserData(name);
        slot->setX(x);
        slot->setY(y);
        addChild(slot);
        m_slots.push_back(slot);
        if (icon)
            slot->addIcon(icon);
        return slot;
    }
    const std::vector<SlotPtr>* getIconAnchorage() override { return m_slots.empty() ? nullptr : &m_slots; }

    void onIconDragStart(const IconPtr& icon) override { m_log->add("start " + slotName(icon->parentIconAnchorage())); }
    void onClickIcon(const IconPtr& icon, std::int32_t tapCount) override
    {
        m_log->add("click " + slotName(icon->parentIconAnchorage()) + " x" + std::to_string(tapCount));
    }
    void onIconDragIn(const IconPtr&, KvIconUIBase* fromUI, const SlotPtr& toSlot) override
    {
        m_log->add("in " + name() + ":" + slotName(toSlot.get()) + " from " + fromUI->name());
    }
    void onIconDragOut(const IconPtr& icon, KvIconUIBase* toUI, const SlotPtr& atSlot) override
    {
        m_log->add("out " + slotName(icon->parentIconAnchorage()) + " to " + toUI->name() + " at " +
                   slotName(atSlot.get()));
    }
    void onDragItemOut(const DragItemPtr& item, KvDragUIBase* toUI, const scene::Touch& touch) override
    {
        KvIconUIBase::onDragItemOut(item, toUI, touch);
        if (!toUI)
            m_log->add("out " + name() + " to none");
    }

    std::vector<SlotPtr> m_slots;

private:
    DragLog* m_log;
};

// A plain drag item: a rectangle of its window.
class RectItem : public ui::IKvDragItem {
public:
    RectItem(std::string name, scene::DisplayObject* space, scene::Rectangle rect)
        : name(std::move(name))
        , m_space(space)
        , m_rect(rect)
    {
    }
    bool dragDisabled() const override { return disabled; }
    bool isTouchingDragItem(const scene::Touch& touch) override
    {
        return m_rect.containsPoint(touch.getLocation(m_space));
    }
    std::shared_ptr<scene::DisplayObject> getDragDisplay() override { return std::make_shared<scene::Quad>(10, 10); }

    std::string name;
    bool disabled = false;

private:
    scene::DisplayObject* m_space;
    scene::Rectangle m_rect;
};

// A window of plain drag items; it logs the drag hooks.
class ItemWindow : public ui::KvDragUIBase {
public:
    ItemWindow(DragLog* log, double width, double height)
        : m_log(log)
    {
        addChild(std::make_shared<scene::Quad>(width, height, 0x303030));
    }
    std::shared_ptr<RectItem> addItem(const std::string& name, scene::Rectangle rect)
    {
        auto item = std::make_shared<RectItem>(name, this, rect);
        m_items.push_back(item);
        return item;
    }
    const std::vector<DragItemPtr>* getDragItems() override { return &m_items; }

    void onClickDragItem(const DragItemPtr& item, std::int32_t tapCount) override
    {
        m_log->add("click " + itemName(item) + " x" + std::to_string(tapCount));
    }
    void onDragItemStart(const DragItemPtr& item) override { m_log->add("start " + itemName(item)); }
    void onDragItemIn(const DragItemPtr& item, KvDragUIBase* fromUI, const scene::Touch&) override
    {
        m_log->add("in " + name() + " " + itemName(item) + " from " + fromUI->name());
    }
    void onDragItemOut(const DragItemPtr& item, KvDragUIBase* toUI, const scene::Touch&) override
    {
        m_log->add("out " + itemName(item) + " to " + (toUI ? toUI->name() : "none"));
    }

private:
    static std::string itemName(const DragItemPtr& item)
    {
        auto* rect = dynamic_cast<RectItem*>(item.get());
        return rect ? rect->name : "?";
    }

    DragLog* m_log;
    std::vector<DragItemPtr> m_items;
};

// An icon that gives no picture to drag.
class NoCursorIcon : public ui::UIIconItemBase {
public:
    std::shared_ptr<scene::DisplayObject> getDragDisplay() override { return nullptr; }
};

// A started engine at the design size on the manual clock, with the UI layer and its drag handler.
struct DragScene {
    DragScene()
    {
        layer = kv::test::startWindowLayer(fixture);
        base::Environment::setAppClock([this] { return fixture.loop.now(); });
    }
    ~DragScene() { base::Environment::reset(); }

    enum class Kind { Down, Move, Up };
    // Native mouse input at stage pixel (x, y), then one frame.
    void mouse(Kind kind, double x, double y)
    {
        platform::NativeTouch touch;
        touch.kind = kind == Kind::Down ? platform::NativeTouch::Kind::MouseDown
                                        : (kind == Kind::Up ? platform::NativeTouch::Kind::MouseUp
                                                            : platform::NativeTouch::Kind::MouseMove);
        touch.x = x;
        touch.y = y;
        fixture.stage.touch(touch);
        fixture.stage.enterFrame();
    }

    HeadlessStageFixture fixture{1152, 768};
    kv::test::UiRun m_run;
    UiClean clean;
    std::shared_ptr<scene::Sprite> layer;
};

} // namespace kv::test

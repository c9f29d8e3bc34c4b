#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <vector>

#include "scene/display/Sprite.h"

namespace kv::scene {
class TouchEvent;
}

namespace kv::ui {

class KvListBarBase;

// What a row asks of the list it sits in (its grandparent, through the list's content): KvCommonList gives it,
// and sits above the rows.
class KvRowList {
public:
    virtual std::int32_t getItemIndex(const KvListBarBase* item) const = 0;
    virtual void onSelected(std::int32_t index) = 0;

protected:
    virtual ~KvRowList() = default;
};

// What an inner bar asks of the multi-row bar that holds it (its parent): KvMultiListBar gives it.
class KvRowGroup {
public:
    virtual std::int32_t getItemIndex(const KvListBarBase* item) const = 0;
    virtual void onSelectedItem(std::int32_t index) = 0;

protected:
    virtual ~KvRowGroup() = default;
};

// A row of a KvCommonList (or an inner bar of a KvMultiListBar). The row tells a tap from a scroll by itself:
// a touch that moved and lasted more than 100 ms on the application clock is a scroll; any other touch that
// ends on the row selects it and, when the row sits in a list, tells the list.
//
// Subclasses show their states by overriding setIsSelected and setIsTouchDown; the base writers must run
// first (the selection writer is what tells a multi-row bar).
class KvListBarBase : public scene::Sprite {
public:
    // A moved touch that lasts longer than this many milliseconds is a scroll, not a tap.
    static constexpr std::int64_t TAP_TIME_MS = 100;

    KvListBarBase();
    ~KvListBarBase() override;

    const std::any& data() const { return m_data; }
    virtual void setData(std::any value) { m_data = std::move(value); }
    // Index in the list (or multi-row bar) that holds the row; -1 otherwise.
    virtual std::int32_t index() const;
    virtual void onTouch(scene::TouchEvent& e);
    // Tells the list that holds the row (its grandparent) that row `index` was selected; nothing outside a list.
    virtual void CommonList(std::int32_t index);
    bool isSelected() const { return m_selected; }
    virtual void setIsSelected(bool value);
    bool isTouchDown() const { return m_isTouchDown; }
    virtual void setIsTouchDown(bool value) { m_isTouchDown = value; }
    virtual void onTouchDownEnd() { setIsTouchDown(false); }
    // Disposes the row and stops its touch handling.
    virtual void destroy();

    bool moved() const { return m_moved; }

private:
    std::any m_data;
    bool m_selected = false;
    bool m_isTouchDown = false;
    std::int64_t m_lastTouchTime = 0;
    bool m_moved = false;
};

using KvListBarList = std::vector<std::shared_ptr<KvListBarBase>>;
// Lists and multi-row bars share the vector they are given: rows added later show in it.
using KvListBarListPtr = std::shared_ptr<KvListBarList>;

} // namespace kv::ui

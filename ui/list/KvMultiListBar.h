#pragma once

#include <cstdint>
#include <memory>

#include "ui/list/KvListBar.h"

namespace kv::ui {

// One list row holding several inner bars side by side (or one above the other), for grids. The row itself is
// transparent; its inner bars show. It keeps its own selected inner bar, which the common list reports as its
// currentItem, and it owns its inner bars: destroying the row destroys them.
//
// Inner bars are placed by index times their own size plus the space, so the bars of one row should be alike.
class KvMultiListBar : public KvListBar, public KvRowGroup {
public:
    explicit KvMultiListBar(const KvListBarListPtr& list = nullptr, double space = 10, bool horizontal = false);

    // Cuts `list` into rows of `count` inner bars (at least 1) in order; null for a null list.
    static KvListBarListPtr getMultiKvListItemBar(const KvListBarListPtr& list, std::int32_t count, double space = 10,
                                                  bool horizontal = false);

    virtual const KvListBarListPtr& list() const { return m_listBars; }
    std::int32_t getItemIndex(const KvListBarBase* item) const override;
    // Null is ignored.
    virtual void addItem(const std::shared_ptr<KvListBarBase>& dis);
    // An inner bar was selected: it becomes the row's choice and the other inner bars are deselected.
    void onSelectedItem(std::int32_t index) override;
    // Selects inner bar `index`; out of range is ignored.
    virtual void setSelectIndex(std::int32_t index);
    virtual std::int32_t selectedIndex() const { return m_selectedIndex; }
    // The inner bar at the selected index, null when none.
    virtual std::shared_ptr<KvListBarBase> selectedBar() const;

    // Selecting the row shows its remembered inner bar again; deselecting it deselects every inner bar but
    // keeps the index.
    void setIsSelected(bool value) override;
    void destroy() override;

    bool horizontal() const { return m_hosizontal; }
    double space() const { return m_space; }

private:
    std::int32_t m_currentSize = 0;
    bool m_hosizontal = false;
    double m_space = 10;
    KvListBarListPtr m_listBars = std::make_shared<KvListBarList>();
    std::int32_t m_selectedIndex = -1;
};

} // namespace kv::ui

#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "kit/ScrollContainer.h"
#include "ui/list/KvListBarBase.h"
#include "ui/list/LayoutSettings.h"

namespace kv::ui {

// The scrolling list of rows every screen uses: rows laid out in one direction by the kit's linear layout
// (rows outside the view are not drawn), scrolling in that direction only, at most one row selected. Every
// selection, by a tap on a row or by setSelectBar, sends a KvListChangeEvent "listChange" after the rows and
// the index are updated. Other display objects (headers, spacers) may sit among the rows; they take no part in
// selection.
//
// The list shares the row vector it was given (list() is that vector) and destroys rows only when asked.
// Indices are positions in that vector; null entries keep their place but are neither shown nor counted.
class KvCommonList : public kit::ScrollContainer, public KvRowList {
public:
    explicit KvCommonList(KvListBarListPtr list = nullptr, std::int32_t width = 250, std::int32_t height = 200,
                          std::optional<LayoutSettings> settings = std::nullopt);
    ~KvCommonList() override;

    // Null rows are ignored.
    virtual void addItem(const std::shared_ptr<KvListBarBase>& item);
    virtual void addItems(const KvListBarListPtr& list);
    // A row goes to addItem; anything else is shown after the rows' children and kept as a display item.
    virtual void addDisplayItem(const std::shared_ptr<scene::DisplayObject>& item);
    virtual void removeDisplayItem(const std::shared_ptr<scene::DisplayObject>& item, bool destroyItem = false);
    virtual void removeDisplayItemAtIndex(std::int32_t itemIndex, bool destroyItem = false);
    // Keeps the selected row selected (at its new index); removing the selected row leaves none. No event.
    virtual void removeItem(const std::shared_ptr<KvListBarBase>& item, bool destroyItem = false);
    virtual void removeItemByIndex(std::int32_t itemIndex, bool destroyItem = false);
    // Without destroying, the selected row is deselected so the rows can be added again. No event.
    virtual void clearAll(bool destroyItem = false);
    virtual std::int32_t listSize() const { return m_listSize; }
    // Selects row `index` (and, in a multi-row bar, its inner bar `secondIndex`) and sends the change.
    virtual void setSelectBar(std::int32_t index, std::int32_t secondIndex = -1);
    std::int32_t getItemIndex(const KvListBarBase* item) const override;
    virtual const KvListBarListPtr& list() const { return m_list; }
    virtual std::int32_t selectedIndex() const { return m_currentSelected; }
    // Moves the marker without touching the rows or sending an event; an index outside -1 .. size - 1 is
    // refused.
    virtual void setSelectedIndex(std::int32_t value);
    // A row was tapped: the old row is deselected and, for a row of the list, the change is sent.
    void onSelected(std::int32_t index) override;
    // The selected row's data; empty when nothing (or no row) is selected.
    virtual std::any value() const;
    // The selected row, or for a multi-row bar its selected inner bar; null when none.
    virtual std::shared_ptr<KvListBarBase> currentItem() const;
    // Destroys every row still in the vector; the vector and the display items stay.
    virtual void destroy();

    const LayoutSettings& settings() const { return m_settings; }
    const std::vector<std::shared_ptr<scene::DisplayObject>>& displayList() const { return m_displayList; }

private:
    // The row at `index`, null outside the vector or for a null entry.
    KvListBarBase* rowAt(std::int32_t index) const;
    void dispatchChange(std::int32_t index);

    std::int32_t m_currentSelected = -1;
    std::int32_t m_listSize = 0;
    LayoutSettings m_settings;
    KvListBarListPtr m_list;
    std::vector<std::shared_ptr<scene::DisplayObject>> m_displayList;
};

} // namespace kv::ui

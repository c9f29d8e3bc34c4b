/*
 * Lays out list bars in a scrolling column or row and keeps at most one of them as the current
 * selection. The rows are held both in m_list and in the container's content, while other display
 * objects go to m_displayList and have no part in row indices or selection. The selection is
 * stored as an index, so a removal has to work it out again. setSelectBar and onSelected dispatch
 * a change event; setSelectedIndex only stores the index.
 */
#include "ui/list/KvCommonList.h"

#include <algorithm>
#include <string>

#include "base/Debugger.h"
#include "kit/HorizontalLayout.h"
#include "kit/VerticalLayout.h"
#include "ui/list/KvListChangeEvent.h"
#include "ui/list/KvMultiListBar.h"

namespace kv::ui {

// The given vector is shared, not copied, so rows added to or removed from this list also change
// the caller's vector. A null pointer gives the list an empty vector of its own.
KvCommonList::KvCommonList(KvListBarListPtr list, std::int32_t width, std::int32_t height,
                           std::optional<LayoutSettings> settings)
    : m_settings(settings.value_or(LayoutSettings{}))
    , m_list(list ? std::move(list) : std::make_shared<KvListBarList>())
{
    setSize(width, height);
    std::shared_ptr<kit::LinearLayout> layout;
    if (m_settings.layoutAlignVertical)
        layout = std::make_shared<kit::VerticalLayout>();
    else
        layout = std::make_shared<kit::HorizontalLayout>();
    layout->setManageVisibility(true);
    layout->setGap(m_settings.gap);
    layout->setPaddingTop(m_settings.paddingTop);
    layout->setPaddingRight(m_settings.paddingRight);
    layout->setPaddingBottom(m_settings.paddingBottom);
    layout->setPaddingLeft(m_settings.paddingLeft);
    layout->setHorizontalAlign(m_settings.horizontalAlign);
    layout->setVerticalAlign(m_settings.verticalAlign);
    // Scrolling is left to the direction of the layout; the other axis is switched off.
    if (m_settings.layoutAlignVertical)
        setHorizontalScrollPolicy(SCROLL_POLICY_OFF);
    else
        setVerticalScrollPolicy(SCROLL_POLICY_OFF);
    setLayout(std::move(layout));
    setSnapScrollPositionsToPixels(true);
    for (const auto& row : *m_list) {
        if (!row)
            continue;
        addContent(row);
        ++m_listSize;
    }
}

KvCommonList::~KvCommonList() = default;

void KvCommonList::addItem(const std::shared_ptr<KvListBarBase>& item)
{
    if (!item)
        return;
    addContent(item);
    m_list->push_back(item);
    ++m_listSize;
}

void KvCommonList::addItems(const KvListBarListPtr& list)
{
    if (!list)
        return;
    // A copy: the vector given may be this list's own.
    const KvListBarList rows = *list;
    for (const auto& row : rows)
        addItem(row);
}

void KvCommonList::addDisplayItem(const std::shared_ptr<scene::DisplayObject>& item)
{
    if (!item) {
        base::Debugger::log("KvCommonList: a null display item is not added");
        return;
    }
    // A list bar that comes in this way becomes an ordinary row, with an index and the ability to
    // be selected.
    if (auto row = std::dynamic_pointer_cast<KvListBarBase>(item)) {
        addItem(row);
        return;
    }
    addContent(item);
    m_displayList.push_back(item);
}

void KvCommonList::removeDisplayItem(const std::shared_ptr<scene::DisplayObject>& item, bool destroyItem)
{
    if (!item)
        return;
    if (auto row = std::dynamic_pointer_cast<KvListBarBase>(item)) {
        removeItem(row, destroyItem);
        return;
    }
    // An object that has moved to another parent since it was added is taken out of that parent.
    // Its entry in m_displayList goes in both cases.
    if (item->parent() == viewPort())
        removeContent(item.get(), destroyItem);
    else
        item->removeFromParent(destroyItem);
    auto found = std::find(m_displayList.begin(), m_displayList.end(), item);
    if (found != m_displayList.end())
        m_displayList.erase(found);
}

void KvCommonList::removeDisplayItemAtIndex(std::int32_t itemIndex, bool destroyItem)
{
    if (itemIndex < 0 || itemIndex >= static_cast<std::int32_t>(m_displayList.size()))
        return;
    // Held by value, because the vector's entry is erased during the call.
    const std::shared_ptr<scene::DisplayObject> item = m_displayList[static_cast<std::size_t>(itemIndex)];
    removeDisplayItem(item, destroyItem);
}

void KvCommonList::removeItem(const std::shared_ptr<KvListBarBase>& item, bool destroyItem)
{
    if (!item)
        return;
    auto found = std::find(m_list->begin(), m_list->end(), item);
    if (found == m_list->end())
        return;
    // The selection follows the row, not the position. With A, B and C in the list and C selected
    // at 2, removing A leaves C selected at 1.
    KvListBarBase* kept = nullptr;
    if (m_currentSelected >= 0 && rowAt(m_currentSelected) != item.get())
        kept = rowAt(m_currentSelected);
    const std::shared_ptr<KvListBarBase> row = item; // the caller's pointer may be the vector's entry
    m_list->erase(found);
    removeContent(row.get(), destroyItem);
    // Stays -1 when the removed row was the selected one. The new index is looked up after the
    // erase, and no change event is sent.
    m_currentSelected = -1;
    if (kept)
        m_currentSelected = getItemIndex(kept);
    --m_listSize;
    // Done last, when the row is already out of the vector, the content and the count, so a
    // destroy() that reaches back meets an updated list.
    if (destroyItem)
        row->destroy();
}

void KvCommonList::removeItemByIndex(std::int32_t itemIndex, bool destroyItem)
{
    if (itemIndex < 0 || itemIndex >= m_listSize || itemIndex >= static_cast<std::int32_t>(m_list->size()))
        return;
    const std::shared_ptr<KvListBarBase> row = (*m_list)[static_cast<std::size_t>(itemIndex)];
    if (row)
        removeItem(row, destroyItem);
}

void KvCommonList::clearAll(bool destroyItem)
{
    // Rows that live on must not keep their selected mark after leaving the list.
    if (!destroyItem)
        if (KvListBarBase* selected = rowAt(m_currentSelected))
            selected->setIsSelected(false);
    // Taken beforehand because each removal lowers m_listSize. Index 0 is removed every time, as
    // the next row moves up to the front.
    const std::int32_t count = m_listSize;
    for (std::int32_t i = 0; i < count; ++i)
        removeItemByIndex(0, destroyItem);
    for (const auto& item : m_displayList) {
        if (item->parent() == viewPort())
            removeContent(item.get(), destroyItem);
        else
            item->removeFromParent(destroyItem);
    }
    m_displayList.clear();
    m_listSize = 0;
    m_currentSelected = -1;
}

// Selecting the current row again does nothing, except for a KvMultiListBar: its inner selection
// may still change through secondIndex, so it goes through and dispatches again. A negative
// secondIndex leaves the inner selection alone.
void KvCommonList::setSelectBar(std::int32_t index, std::int32_t secondIndex)
{
    if (index < 0 || index >= m_listSize)
        return;
    KvListBarBase* row = rowAt(index);
    auto* multi = dynamic_cast<KvMultiListBar*>(row);
    if (index == m_currentSelected && !multi)
        return;
    if (row) {
        row->setIsSelected(true);
        if (secondIndex >= 0 && multi)
            multi->setSelectIndex(secondIndex);
    }
    // The old row is found through m_currentSelected, so this must happen before the new index is
    // stored.
    if (index != m_currentSelected)
        if (KvListBarBase* old = rowAt(m_currentSelected))
            old->setIsSelected(false);
    m_currentSelected = index;
    dispatchChange(index);
}

std::int32_t KvCommonList::getItemIndex(const KvListBarBase* item) const
{
    if (!item)
        return -1;
    for (std::size_t i = 0; i < m_list->size(); ++i)
        if ((*m_list)[i].get() == item)
            return static_cast<std::int32_t>(i);
    return -1;
}

// Neither changes the marks on the rows nor sends an event. -1 clears the selection; with three
// rows, -1 to 2 are accepted and anything else is logged and ignored.
void KvCommonList::setSelectedIndex(std::int32_t value)
{
    if (value < -1 || value >= static_cast<std::int32_t>(m_list->size())) {
        base::Debugger::log("KvCommonList: selected index " + std::to_string(value) + " is outside -1 .. " +
                            std::to_string(static_cast<std::int32_t>(m_list->size()) - 1));
        return;
    }
    m_currentSelected = value;
}

// Unmarks the previous row but does not mark the new one itself. A negative index clears the
// selection without an event, while repeating the current index sends the event again.
void KvCommonList::onSelected(std::int32_t index)
{
    if (m_currentSelected >= 0 && index != m_currentSelected)
        if (KvListBarBase* old = rowAt(m_currentSelected))
            old->setIsSelected(false);
    m_currentSelected = index;
    if (index >= 0)
        dispatchChange(index);
}

// Gives an empty std::any when no row is selected.
std::any KvCommonList::value() const
{
    const KvListBarBase* row = rowAt(m_currentSelected);
    return row ? row->data() : std::any{};
}

std::shared_ptr<KvListBarBase> KvCommonList::currentItem() const
{
    if (!rowAt(m_currentSelected))
        return nullptr;
    const auto& row = (*m_list)[static_cast<std::size_t>(m_currentSelected)];
    // For a multi bar the answer is the bar selected inside it, not the row itself.
    if (auto* multi = dynamic_cast<KvMultiListBar*>(row.get()))
        return multi->selectedBar();
    return row;
}

void KvCommonList::destroy()
{
    // A copy: a row's destroy may reach back into the list.
    const KvListBarList rows = *m_list;
    for (const auto& row : rows)
        if (row)
            row->destroy();
}

// Answers null for an index outside the vector, so callers can pass m_currentSelected even when it
// is -1.
KvListBarBase* KvCommonList::rowAt(std::int32_t index) const
{
    if (index < 0 || index >= static_cast<std::int32_t>(m_list->size()))
        return nullptr;
    return (*m_list)[static_cast<std::size_t>(index)].get();
}

void KvCommonList::dispatchChange(std::int32_t index)
{
    // value() reads m_currentSelected, so the caller must have stored the new index before this
    // runs; otherwise the event would pair the new index with the old row's data.
    KvListChangeEvent event(KvListChangeEvent::CHANGE, index, value());
    dispatchEvent(event);
}

} // namespace kv::ui

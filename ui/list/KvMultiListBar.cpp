/*
 * Groups inner bars into one list row and keeps at most one of them chosen. A selected inner bar
 * reports to onSelectedItem through the base selection writer, which stores its index and
 * deselects the others. The index outlives deselection of the row, so selecting the row again
 * brings the same bar back.
 */
#include "ui/list/KvMultiListBar.h"

#include <algorithm>

namespace kv::ui {

KvMultiListBar::KvMultiListBar(const KvListBarListPtr& list, double space, bool horizontal)
    : m_hosizontal(horizontal)
    , m_space(space)
{
    if (!list)
        return;
    // The bars go into the row's own vector, so later changes to `list` do not show here.
    for (const auto& bar : *list)
        addItem(bar);
}

KvListBarListPtr KvMultiListBar::getMultiKvListItemBar(const KvListBarListPtr& list, std::int32_t count, double space,
                                                       bool horizontal)
{
    if (!list)
        return nullptr;
    // A count of zero would keep the loop below from advancing, so it is raised to 1.
    const std::size_t perRow = static_cast<std::size_t>(std::max(count, 1));
    auto rows = std::make_shared<KvListBarList>();
    for (std::size_t start = 0; start < list->size(); start += perRow) {
        // The last row may be short: 7 bars with a count of 3 give rows of 3, 3 and 1.
        const std::size_t end = std::min(start + perRow, list->size());
        auto bars = std::make_shared<KvListBarList>(list->begin() + static_cast<std::ptrdiff_t>(start),
                                                    list->begin() + static_cast<std::ptrdiff_t>(end));
        rows->push_back(std::make_shared<KvMultiListBar>(bars, space, horizontal));
    }
    return rows;
}

std::int32_t KvMultiListBar::getItemIndex(const KvListBarBase* item) const
{
    if (!item)
        return -1;
    for (std::size_t i = 0; i < m_listBars->size(); ++i)
        if ((*m_listBars)[i].get() == item)
            return static_cast<std::int32_t>(i);
    return -1;
}

void KvMultiListBar::addItem(const std::shared_ptr<KvListBarBase>& dis)
{
    if (!dis)
        return;
    // The count before the add is the new bar's index: the third bar, 50 wide with a space of 10,
    // lands at x = 120.
    if (m_hosizontal)
        dis->setX(m_currentSize * (dis->width() + m_space));
    else
        dis->setY(m_currentSize * (dis->height() + m_space));
    addChild(dis);
    m_listBars->push_back(dis);
    ++m_currentSize;
}

void KvMultiListBar::onSelectedItem(std::int32_t index)
{
    // The index must be stored first, because selectedBar() reads it.
    m_selectedIndex = index;
    const std::shared_ptr<KvListBarBase> chosen = selectedBar();
    if (!chosen)
        return;
    for (const auto& bar : *m_listBars)
        if (bar && bar != chosen)
            bar->setIsSelected(false);
}

void KvMultiListBar::setSelectIndex(std::int32_t index)
{
    if (index < 0 || index >= static_cast<std::int32_t>(m_listBars->size()))
        return;
    (*m_listBars)[static_cast<std::size_t>(index)]->setIsSelected(true);
    m_selectedIndex = index;
}

std::shared_ptr<KvListBarBase> KvMultiListBar::selectedBar() const
{
    if (m_selectedIndex < 0 || m_selectedIndex >= static_cast<std::int32_t>(m_listBars->size()))
        return nullptr;
    return (*m_listBars)[static_cast<std::size_t>(m_selectedIndex)];
}

void KvMultiListBar::setIsSelected(bool value)
{
    KvListBar::setIsSelected(value);
    if (value) {
        // A bar that is already selected is left alone, so its group is not notified again.
        if (auto bar = selectedBar(); bar && !bar->isSelected())
            bar->setIsSelected(true);
        return;
    }
    for (const auto& bar : *m_listBars)
        bar->setIsSelected(false);
}

void KvMultiListBar::destroy()
{
    // The loop runs over a copy, so it stays valid if destroying a bar changes the row's vector.
    const KvListBarList bars = *m_listBars;
    for (const auto& bar : bars)
        bar->destroy();
    // A new vector leaves the old one intact for anyone still holding list(), and makes
    // selectedBar() return null whatever index remains.
    m_listBars = std::make_shared<KvListBarList>();
    KvListBar::destroy();
}

} // namespace kv::ui

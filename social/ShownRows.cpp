/*
 * Works out from the scroll position which entries need a row, has the owner aim its rows at them,
 * and pads the list for the rest. Count changes and scrolling both end in apply, which also
 * corrects the pitch from the first real row.
 */
#include "social/ShownRows.h"

#include <algorithm>
#include <cmath>

#include "kit/LinearLayout.h"
#include "ui/list/KvCommonList.h"

namespace kv::social {

ShownRows::ShownRows(ui::KvCommonList& list, double rowHeight, Show show)
    : m_list(list)
    , m_pitch(std::max(1.0, rowHeight + list.settings().gap))
    , m_show(std::move(show))
{
    list.addEventListener(kit::ScrollContainer::SCROLL, [this](scene::Event&) { onScroll(); });
}

// A height of 460 at pitch 100 gives 5 + 1 = 6 rows.
std::size_t ShownRows::rowsInView() const { return static_cast<std::size_t>(std::ceil(m_list.height() / m_pitch)) + 1; }

std::size_t ShownRows::firstInView() const
{
    const double top = std::max(0.0, m_list.verticalScrollPosition() - m_list.settings().paddingTop);
    const auto first = static_cast<std::size_t>(top / m_pitch);
    const std::size_t rows = rowsInView();
    // The last rows stay full: with 50 entries and 6 rows, first stops at 44.
    return m_count > rows ? std::min(first, m_count - rows) : 0;
}

void ShownRows::setCount(std::size_t count)
{
    m_count = count;
    apply(firstInView());
}

void ShownRows::onScroll()
{
    const std::size_t first = firstInView();
    if (first != m_first)
        apply(first);
}

void ShownRows::apply(std::size_t first)
{
    m_first = first;
    // Needs first <= m_count, or the unsigned subtraction wraps; firstInView ensures it.
    m_shown = std::min(rowsInView(), m_count - first);
    // The entries above and below take the room their rows would.
    if (auto* layout = dynamic_cast<kit::LinearLayout*>(m_list.layout().get())) {
        const ui::LayoutSettings& settings = m_list.settings();
        layout->setPaddingTop(settings.paddingTop + static_cast<double>(first) * m_pitch);
        layout->setPaddingBottom(settings.paddingBottom + static_cast<double>(m_count - first - m_shown) * m_pitch);
    }
    m_show(m_first, m_shown);
    // Rows may come out of another height than expected (a layout without its art): the rows' own
    // height places the rest.
    const auto& rows = m_list.list();
    if (m_shown == 0 || !rows || rows->empty() || !rows->front())
        return;
    const double measured = rows->front()->height() + m_list.settings().gap;
    if (rows->front()->height() > 0 && std::abs(measured - m_pitch) > 0.5) {
        // First entry and paddings depend on the pitch, so both are redone.
        m_pitch = measured;
        apply(firstInView());
    }
}

} // namespace kv::social

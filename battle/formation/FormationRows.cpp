/*
 * Keeps an ordered list of rows and shows them as children of a clipped sprite. Each change to the
 * list except clearing it ends in a layout pass, which gives each row the place that its index
 * works out to. The list and the display tree are separate, so a row that has since moved to
 * another parent is dropped from the list but left where it is shown.
 */
#include "battle/formation/FormationRows.h"

#include <algorithm>

#include "scene_events/geom/Rectangle.h"

namespace kv::battle {

// At least one column, because placeOf divides by the count.
FormationRows::FormationRows(double width, double height, bool vertical, std::int32_t columns)
    : m_vertical(vertical)
    , m_columns(std::max(columns, 1))
{
    const scene::Rectangle clip{0, 0, width, height};
    setClipRect(&clip);
}

void FormationRows::addItems(const std::vector<Row>& rows)
{
    for (const Row& row : rows) {
        if (!row)
            continue;
        m_rows.push_back(row);
        addChild(row);
    }
    layout();
}

void FormationRows::removeItem(const Row& row, bool destroyItem)
{
    const auto it = std::find(m_rows.begin(), m_rows.end(), row);
    if (it == m_rows.end())
        return;
    m_rows.erase(it);
    if (row->parent() == this)
        removeChild(row.get(), destroyItem);
    layout();
}

void FormationRows::clearAll(bool destroyItem)
{
    for (const Row& row : m_rows) {
        if (row->parent() == this)
            removeChild(row.get(), destroyItem);
    }
    m_rows.clear();
}

scene::Point FormationRows::placeOf(std::size_t index) const
{
    if (m_rows.empty())
        return {};
    const double w = m_rows.front()->width();
    const double h = m_rows.front()->height();
    const auto line = static_cast<double>(index / static_cast<std::size_t>(m_columns));
    const auto column = static_cast<double>(index % static_cast<std::size_t>(m_columns));
    return m_vertical ? scene::Point{column * w, line * h} : scene::Point{line * w, column * h};
}

void FormationRows::layout()
{
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const scene::Point at = placeOf(i);
        m_rows[i]->setX(at.x);
        m_rows[i]->setY(at.y);
    }
}

} // namespace kv::battle

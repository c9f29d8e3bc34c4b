#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "scene/display/Sprite.h"

namespace kv::battle {

// The formation screen's plain lists: rows laid out in order, `columns` to a line, down the list (or along it
// when horizontal), clipped to the list's size. The rows keep their own size; the first row's size sets the
// pitch. Rows are kept or destroyed as the caller asks.
class FormationRows : public scene::Sprite {
public:
    using Row = std::shared_ptr<scene::DisplayObject>;

    FormationRows(double width, double height, bool vertical = true, std::int32_t columns = 1);

    void addItems(const std::vector<Row>& rows);
    void removeItem(const Row& row, bool destroyItem = false);
    void clearAll(bool destroyItem = false);
    const std::vector<Row>& list() const { return m_rows; }
    double verticalScrollPosition() const { return 0; }
    // Where the row at `index` stands, in the list's coordinates.
    scene::Point placeOf(std::size_t index) const;

private:
    void layout();

    bool m_vertical;
    std::int32_t m_columns;
    std::vector<Row> m_rows;
};

} // namespace kv::battle

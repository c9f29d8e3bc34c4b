#pragma once

#include <cstddef>
#include <functional>

namespace kv::ui {
class KvCommonList;
}

namespace kv::social {

// A long list that keeps rows only for the entries in its view: the owner's few rows are aimed at entries
// first .. first + count - 1 and the list's paddings stand in for the entries above and below, so the scroll
// range is the whole list's while the rows (and their textures) stay as many as the view holds. Rows are of
// one height; the list is scrolled vertically.
class ShownRows {
public:
    // Aim the list's rows at entries [first, first + count).
    using Show = std::function<void(std::size_t first, std::size_t count)>;

    // `rowHeight`: the rows' expected height, without the list's gap (the rows made tell the real one); the
    // list outlives this.
    ShownRows(ui::KvCommonList& list, double rowHeight, Show show);

    // The entries changed (now `count` of them): the rows are aimed again where the list is scrolled.
    void setCount(std::size_t count);
    std::size_t count() const { return m_count; }
    std::size_t first() const { return m_first; }
    std::size_t shown() const { return m_shown; }
    // A row's height and the gap after it.
    double pitch() const { return m_pitch; }
    // Rows the view needs at most: those it holds and one cut at each edge.
    std::size_t rowsInView() const;

private:
    void onScroll();
    std::size_t firstInView() const;
    void apply(std::size_t first);

    ui::KvCommonList& m_list;
    double m_pitch;
    Show m_show;
    std::size_t m_count = 0;
    std::size_t m_first = 0;
    std::size_t m_shown = 0;
};

} // namespace kv::social

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kv::scene {
class RenderTexture;
}

namespace kv::battle {

class HeapNumberEffect;

// Role id → the number shown on it: a handful of rows, looked up by a scan. A row let go keeps its text's room
// for the next one, so replacing a role's number allocates nothing once the table has seen as many roles.
class ShownNumbers {
public:
    using value_type = std::pair<std::string, std::shared_ptr<HeapNumberEffect>>;
    using iterator = std::vector<value_type>::iterator;

    ShownNumbers() = default;
    ShownNumbers(ShownNumbers&& other) noexcept;
    ShownNumbers& operator=(ShownNumbers&& other) noexcept;

    iterator begin() { return m_rows.begin(); }
    iterator end() { return m_rows.begin() + static_cast<std::ptrdiff_t>(m_used); }
    bool empty() const { return m_used == 0; }
    std::size_t size() const { return m_used; }
    iterator find(std::string_view id);
    bool contains(std::string_view id) { return find(id) != end(); }
    // std::out_of_range for an id not there.
    const std::shared_ptr<HeapNumberEffect>& at(std::string_view id);
    std::shared_ptr<HeapNumberEffect>& operator[](std::string_view id);
    void erase(iterator row);
    std::size_t erase(std::string_view id);
    void clear();

private:
    // Rows [0, m_used) are in use; the rest keep their room.
    std::vector<value_type> m_rows;
    std::size_t m_used = 0;
};

// The numbers of one run, held by the battle layer's services: the ones on screen by role, the ones waiting to
// be shown again and the totals' shared panel with how often it was drawn.
struct HeapNumbers {
    std::vector<std::shared_ptr<HeapNumberEffect>> kept;
    ShownNumbers shown;
    std::shared_ptr<scene::RenderTexture> panel;
    std::int32_t panelDraws = 0;

    // Disposes the panel and the numbers kept (a lost context, the end of a run).
    void clear();
};

} // namespace kv::battle

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "battle/roles/HeapNumbers.h"
#include "engine/effect/numberEffect/KvNumberEffect.h"

namespace kv::scene {
class RenderTexture;
class Sprite;
} // namespace kv::scene

namespace kv::battle {

class HeapNumberEffect;

// The damage a role has taken so far in the current skill, drawn large above it and shrinking into place in
// 0.125 s; it lives 1.2 s. A newer number on the same role replaces it. The numbers on screen are kept by role
// id in one table (shown()); an effect leaves the table when it is disposed or ends its pass.
//
// A fight shows hundreds, so a number that ends its pass or is disposed is not destroyed: it leaves the scene
// and the table and waits (at most POOL_LIMIT) for create, which shows it again with its text field and tween
// as they were, allocating nothing. It never enters the floating numbers' pool, which only make<T> empties.
// clearAll disposes the numbers kept.
class HeapNumberEffect : public engine::KvNumberEffect {
public:
    static constexpr std::int32_t TIME_LIMIT_MS = 1200;
    static constexpr double TWEEN_SECONDS = 0.125;
    static constexpr std::size_t POOL_LIMIT = 16;

    explicit HeapNumberEffect(bool isCs = false);
    static std::shared_ptr<HeapNumberEffect> create(std::int32_t num, bool isCs = false);

    const std::string& roleId() const { return m_roleId; }
    void setRoleId(std::string_view value) { m_roleId.assign(value); }
    bool isCs() const { return m_isCs; }
    void dispose() override;
    // Numbers waiting to be shown again.
    static std::size_t keptCount();

    // Role id → the number shown on it; null without the battle layer's services.
    static ShownNumbers* shown();

protected:
    void createNumberText(std::int32_t num) override;
    void createNumberTween() override;
    void completeEffect() override;

private:
    // Out of the table and the scene; kept for the next number unless the pool is full. False: not kept.
    bool keepForReuse();

    std::string m_roleId;
    bool m_isCs;
};

// The total damage of a chain of linked skills on a panel that slides in over the actor of the last link. The
// panel's background is drawn once into a texture shared by every total.
class HeapTotleNumberEffect : public engine::KvNumberEffect {
public:
    static constexpr std::int32_t TIME_LIMIT_MS = 1200;
    static constexpr std::int32_t PANEL_WIDTH = 356;
    static constexpr std::int32_t PANEL_HEIGHT = 68;

    explicit HeapTotleNumberEffect(bool isCs = false);
    static std::shared_ptr<HeapTotleNumberEffect> create(std::int32_t num, bool isCs = false);

    scene::Sprite& numberPoint() const { return *m_numberPoint; }
    // How often the shared background was drawn (once per run, or 0 without a GPU context).
    static std::int32_t backgroundDrawCount();
    static std::shared_ptr<scene::RenderTexture> renderTexture();
    // Drops the shared background (a lost context, the end of a run).
    static void clearAll();

protected:
    void createNumberText(std::int32_t num) override;
    void createNumberTween() override;
    // As the per-role number's: disposed, not pooled.
    void completeEffect() override;

private:
    std::shared_ptr<scene::Sprite> m_numberPoint;
    bool m_isCs;
};

} // namespace kv::battle

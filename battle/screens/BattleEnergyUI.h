#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "scene/display/Sprite.h"

namespace kv::scene {
class Image;
class Texture;
} // namespace kv::scene

namespace kv::battle {

// One side's energy gauge: ten cells, locked beyond the unlocked count, full below the value, else empty.
// A cell that changes with an effect plays a small add or remove effect on itself.
class BattleEnergyUI : public scene::Sprite {
public:
    static constexpr std::int32_t CELLS = 10;
    static constexpr std::string_view UI_ENERGY_ADD = "C_UIEnergyAdd";
    static constexpr std::string_view UI_ENERGY_REMOVE = "C_UIEnergyRemove";

    enum class Cell : std::uint8_t { Lock, Empty, Full };

    static std::shared_ptr<BattleEnergyUI> create();

    void resetEnergy();
    void setOpenEnergy(std::int32_t unlockCount);
    void setEnergyValue(std::int32_t v, bool showEffect = false);
    void changeEnergy(std::int32_t changeValue);
    std::int32_t energyValue() const { return m_energyValue; }
    std::int32_t openEnergy() const { return m_openEnergy; }
    Cell cell(std::int32_t i) const { return m_cells.at(static_cast<std::size_t>(i)); }
    // The latest PLAYED_KEPT effects played, in order (code and cell), for tests and the log: a long battle
    // changes its energy hundreds of times.
    static constexpr std::size_t PLAYED_KEPT = 32;
    const std::vector<std::pair<std::string_view, std::int32_t>>& playedEffects() const { return m_played; }

private:
    void show(std::int32_t i, Cell look);

    std::shared_ptr<scene::Texture> m_energyTexture;
    std::shared_ptr<scene::Texture> m_energyEmptyTexture;
    std::shared_ptr<scene::Texture> m_energyLockTexture;
    std::vector<std::shared_ptr<scene::Image>> m_energyList;
    std::array<Cell, CELLS> m_cells{};
    std::int32_t m_energyValue = 0;
    std::int32_t m_openEnergy = 0;
    std::vector<std::pair<std::string_view, std::int32_t>> m_played;
};

} // namespace kv::battle

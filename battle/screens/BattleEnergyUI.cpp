/*
 * Draws one side's energy as ten cells that switch between three HUD textures. create collects the
 * cell images in index order; afterwards every change of look goes through show, which keeps
 * m_cells and the images in step. setOpenEnergy decides how many cells are unlocked, and
 * setEnergyValue fills or empties only those, so the unlocked count has to be set first.
 */
#include "battle/screens/BattleEnergyUI.h"

#include "battle/screens/BattleScreenRes.h"
#include "scene/display/Image.h"
#include "ui/KvUIBase.h"
#include "ui/KvUIManager.h"
#include "ui/kit/WindowKit.h"
#include "ui/layout/LayoutChild.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/layout/Placeholders.h"
#include "ui/texture/UITextureCache.h"

namespace kv::battle {

namespace {

std::shared_ptr<scene::Texture> hudFrame(std::string_view name)
{
    return ui::WindowKit::frame(BattleScreenRes::HUD, name);
}

} // namespace

std::shared_ptr<BattleEnergyUI> BattleEnergyUI::create()
{
    auto bar = std::make_shared<BattleEnergyUI>();
    bar->m_played.reserve(PLAYED_KEPT);
    bar->m_energyTexture = hudFrame("energy");
    bar->m_energyEmptyTexture = hudFrame("energy_empty");
    bar->m_energyLockTexture = hudFrame("energy_lock");
    std::array<std::shared_ptr<scene::Image>, CELLS> cells{};
    auto convert = [&cells](const ui::LayoutChild& child) -> ui::KvUIBase::DisplayObjectPtr {
        if (child.base != ui::LayoutBase::Image)
            return nullptr;
        auto image = std::make_shared<scene::Image>(hudFrame(ui::KvUIImageBase::of(child).imageName.value_or("")));
        constexpr std::string_view prefix = "imgLeftEnergy";
        // Only one digit after the prefix makes a cell: imgLeftEnergy3 is cell 3, while a
        // two-digit suffix stays an ordinary picture.
        if (child.name.starts_with(prefix)) {
            const std::string index = child.name.substr(prefix.size());
            if (index.size() == 1 && index[0] >= '0' && index[0] <= '9')
                cells[static_cast<std::size_t>(index[0] - '0')] = image;
        }
        return image;
    };
    if (ui::LayoutDefPtr layout = ui::LayoutLibrary::get("BattleEnergyUIMC"))
        ui::KvUIBase::parseUISprite(layout.get(), *bar, nullptr, convert);
    for (auto& cell : cells) {
        // A layout without the cell still gives the gauge ten cells to keep the invariant on.
        if (!cell) {
            cell = std::make_shared<scene::Image>(bar->m_energyLockTexture);
            cell->setVisible(false);
        }
        bar->m_energyList.push_back(cell);
    }
    // Must come after the list is filled, since show indexes m_energyList without a check.
    bar->resetEnergy();
    return bar;
}

// The index must lie within 0 to CELLS - 1; neither array access is checked.
void BattleEnergyUI::show(std::int32_t i, Cell look)
{
    m_cells[static_cast<std::size_t>(i)] = look;
    const auto& image = m_energyList[static_cast<std::size_t>(i)];
    image->setTexture(look == Cell::Full    ? m_energyTexture
                      : look == Cell::Empty ? m_energyEmptyTexture
                                            : m_energyLockTexture);
}

void BattleEnergyUI::resetEnergy()
{
    m_played.clear();
    m_energyValue = 0;
    m_openEnergy = 0;
    for (std::int32_t i = 0; i < CELLS; ++i)
        show(i, Cell::Lock);
}

// Repaints every cell as empty or locked and leaves m_energyValue as it was, so the full cells
// come back with the next setEnergyValue.
void BattleEnergyUI::setOpenEnergy(std::int32_t unlockCount)
{
    m_openEnergy = unlockCount;
    for (std::int32_t i = 0; i < CELLS; ++i)
        show(i, i < unlockCount ? Cell::Empty : Cell::Lock);
}

// Cells already in the wanted look are skipped, so effects play only where something changed: with
// 8 unlocked, going from 4 to 6 touches cells 4 and 5 and plays two add effects. The value is
// stored as given, even beyond the unlocked count.
void BattleEnergyUI::setEnergyValue(std::int32_t v, bool showEffect)
{
    m_energyValue = v;
    for (std::int32_t i = 0; i < CELLS && i < m_openEnergy; ++i) {
        const Cell wanted = i < v ? Cell::Full : Cell::Empty;
        if (m_cells[static_cast<std::size_t>(i)] == wanted)
            continue;
        show(i, wanted);
        if (!showEffect)
            continue;
        const std::string_view code = wanted == Cell::Full ? UI_ENERGY_ADD : UI_ENERGY_REMOVE;
        // Dropping the oldest entry first keeps the log within the room reserved in create.
        if (m_played.size() >= PLAYED_KEPT)
            m_played.erase(m_played.begin());
        m_played.emplace_back(code, i);
        const auto& image = m_energyList[static_cast<std::size_t>(i)];
        // The effect sits at the cell's middle in the gauge's coordinates, cut to whole pixels: x
        // 40 and width 21 give 50.
        ui::KvUIManager::showUIEffect(code, static_cast<std::int32_t>(image->x() + image->width() * 0.5),
                                      static_cast<std::int32_t>(image->y() + image->height() * 0.5), nullptr, 1, {},
                                      this);
    }
}

// The change is relative and always shows effects: -2 from 3 empties cells 1 and 2.
void BattleEnergyUI::changeEnergy(std::int32_t changeValue)
{
    if (changeValue != 0)
        setEnergyValue(m_energyValue + changeValue, true);
}

} // namespace kv::battle

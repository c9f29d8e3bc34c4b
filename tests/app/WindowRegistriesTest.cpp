// Every window name the registries list has a window, or stands below among the names still to build; the
// list only shrinks, and it is empty once every screen of the game is built.
#include "app/WindowRegistries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "ui/WindowName.h"

namespace kv::app {
namespace {

// The names whose window is not built yet. Building one removes it from here.
constexpr std::array<std::string_view, 0> kStillToBuild{};

bool listed(std::string_view name, const auto& list) { return std::ranges::find(list, name) != std::end(list); }

TEST(WindowRegistries, EveryNameHasAWindowOrIsStillToBuild)
{
    std::set<std::string_view> seen;
    std::vector<std::string> wrong;
    for (const auto* registry :
         {&WindowRegistries::battleHeroesAndItems(), &WindowRegistries::rewardsSocialAndSettings(),
          &WindowRegistries::gmAndGiftCode(), &WindowRegistries::arenaAndEvents()}) {
        for (const WindowRegistries::Entry& entry : *registry) {
            const std::string name(entry.name);
            if (!seen.insert(entry.name).second)
                wrong.push_back(name + ": listed twice");
            if (!ui::WindowName::contains(entry.name))
                wrong.push_back(name + ": not in the window-name catalogue");
            const bool toBuild = listed(entry.name, kStillToBuild);
            if (entry.make && (toBuild || entry.madeByTheRun))
                wrong.push_back(name + ": has a maker, so it is neither still to build nor made by the run");
            if (!entry.make && toBuild == entry.madeByTheRun)
                wrong.push_back(name + (toBuild ? ": made by the run and still to build"
                                                : ": has no window and is not listed as still to build"));
        }
    }
    for (const std::string_view name : kStillToBuild)
        if (!seen.contains(name))
            wrong.push_back(std::string(name) + ": still to build but in no registry");
    EXPECT_EQ(wrong, std::vector<std::string>{});
    EXPECT_EQ(WindowRegistries::missing().size(), std::size(kStillToBuild));
}

TEST(WindowRegistries, TheCatalogueSpellsEachNameOnce)
{
    std::set<std::string_view> names(ui::WindowName::all.begin(), ui::WindowName::all.end());
    EXPECT_EQ(names.size(), ui::WindowName::all.size());
    EXPECT_TRUE(ui::WindowName::contains("ContinualSkill"));
    EXPECT_FALSE(ui::WindowName::contains("continualSkill"));
}

} // namespace
} // namespace kv::app

// The features name every window they register: each name stands in the catalogue of window names and is named
// by one feature.
#include "app/FeatureList.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/ConfigDispatch.h"
#include "app/GameSession.h"
#include "base/RunScope.h"
#include "game/RunContext.h"
#include "platform/EventLoop.h"
#include "ui/WindowName.h"

namespace kv::app {
namespace {

TEST(WindowRegistries, EveryFeatureWindowIsInTheCatalogueAndNamedOnce)
{
    platform::ManualLoop loop;
    game::RunContext context;
    GameSession session;
    ConfigDispatch dispatch;
    {
        FeatureList features(
            {loop, dispatch, session.campaign(), session.bag(), session.titles(), {}, session.social()});
        std::set<std::string_view> seen;
        std::vector<std::string> wrong;
        for (const FeatureWindow& window : features.windows()) {
            const std::string name(window.name);
            if (!seen.insert(window.name).second)
                wrong.push_back(name + ": named by two features");
            if (!ui::WindowName::contains(window.name))
                wrong.push_back(name + ": not in ui/WindowName.h");
        }
        EXPECT_EQ(wrong, std::vector<std::string>{});
        // What the features started ends before them, as at the end of a run.
        base::RunScope::end();
    }
}

TEST(WindowRegistries, TheCatalogueSpellsEachNameOnce)
{
    std::set<std::string_view> names(ui::WindowName::all.begin(), ui::WindowName::all.end());
    EXPECT_EQ(names.size(), ui::WindowName::all.size());
    EXPECT_TRUE(ui::WindowName::contains(ui::WindowName::ContinualSkill));
    EXPECT_FALSE(ui::WindowName::contains("continualSkill"));
}

} // namespace
} // namespace kv::app

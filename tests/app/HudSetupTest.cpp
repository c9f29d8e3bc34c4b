// The HUD's guide groups in the client read the campaign where they test it: a level map past the first opened.
#include "app/HudSetup.h"

#include <gtest/gtest.h>

#include "app/ConfigDispatch.h"
#include "game/map/ActMapManager.h"
#include "hud/guide/NoviceGroupManager.h"
#include "hud/guide/NoviceGroups.h"
#include "net/messages/map/actMap.h"
#include "platform/EventLoop.h"
#include "tests/game/TestRunContext.h"
#include "tests/support/TestRun.h"

namespace kv::app {
namespace {

TEST(HudSetupGuide, TheCampaignGroupAsksTheCampaignModelWhichLevelMapIsOpen)
{
    kv::test::UiRun run;
    game::test::TestRunContext context;
    platform::ManualLoop loop;
    ConfigDispatch dispatch;
    {
        HudSetup setup(dispatch, loop, {});
        hud::NoviceGroups* groups = hud::NoviceGroups::current();
        ASSERT_NE(groups, nullptr);
        ASSERT_NE(groups->environment(), nullptr);
        EXPECT_EQ(groups->environment()->openedLevelMapIndex(), 0) << "no campaign in the run";
        game::CampaignModel campaign{{}, 7};
        for (const std::uint32_t open : {0u, 1u, 3u}) {
            net::messages::ActMapInfoCheckNotify at;
            at.openLevelMapIndex = open;
            campaign.onActMapInfo(at);
            EXPECT_EQ(groups->environment()->openedLevelMapIndex(), static_cast<std::int32_t>(open));
            EXPECT_EQ(hud::NoviceGroupManager::groupFunctionIsPassAct0(), open > 0) << open;
        }
        // What the setup registered to end with the run ends while the setup is there.
        run.end();
    }
}

} // namespace
} // namespace kv::app

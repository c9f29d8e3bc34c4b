#include "app/BattleSetup.h"

#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include "base/JSONUtil.h"
#include "battle/formation/FormationModel.h"
#include "platform/EventLoop.h"

namespace kv::app {
namespace {

// A player who leaves the world takes the formations along, the default kind and the screen's mode with them:
// the next account starts from the world's own; the link table, read from content, stays.
TEST(BattleSetupLeaveWorld, TheNextAccountStartsWithoutTheFormationsOfTheLast)
{
    platform::ManualLoop loop;
    BattleSetup setup(loop);
    battle::FormationModel formations;
    rapidjson::Document links;
    ASSERT_EQ(base::JSONUtil::parse(links, R"([{"mType":1,"direction":{"up":{"color":9}}}])"), "");
    formations.initConfig(&links);
    const battle::Formation stored{{0, "m01"}, {1, "m02"}};
    formations.saveOneMatrix(2, &stored);
    formations.setDefutMatrixIndex(2);
    formations.setExpedition(true);

    setup.leaveWorld();

    EXPECT_FALSE(formations.hasStoredMap());
    EXPECT_EQ(formations.getOneMatrix(2), nullptr);
    EXPECT_EQ(formations.defutMatrixIndex(), 0);
    EXPECT_FALSE(formations.isExpedition());
    EXPECT_NE(formations.getSkillConfigByType(1), nullptr);
}

} // namespace
} // namespace kv::app

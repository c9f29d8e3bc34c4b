// The campaign model on a real game connection to the local world: it hears the progress notices before every
// listener appended earlier, records the analytics event of a known act, and its conditions answer through the
// condition registry.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/RunContext.h"
#include "game/map/ActMapManager.h"
#include "game/player/ConditionManager.h"
#include "net/messages/map/actMap.h"
#include "server/WorldFeature.h"
#include "shell/services/AnalyticsService.h"
#include "shell/services/DataCollecterManager.h"
#include "shell/services/IDataCollecter.h"
#include "tests/server/WorldFeatureFixture.h"
#include "tests/shell/services/ServicesFakes.h"
#include "tests/support/TestRun.h"

namespace kv::game {
namespace {

using namespace net::messages;

// Flattens each analytics event to one line, the id followed by " key=value" for each entry, so
// that content and order can be compared as text. A value that is not an object leaves the id
// alone.
struct EventCollecter : shell::test::SilentCollecter {
    void onEvent(const std::string& id, const base::Value& value) override
    {
        std::string line = id;
        if (const auto object = value.objectEntries()) {
            for (const auto& [key, v] : object->entries())
                line += " " + key + "=" + v.toString();
        }
        events.push_back(line);
    }
    std::string getDeviceId() override { return "d"; }
    std::vector<std::string> events;
};

class ActMapWorldTest : public world::test::WorldFeatureFixture {
protected:
    void SetUp() override
    {
        // The base fixture is set up before anything else here. The table is local to this method,
        // which works because the model keeps its own copy.
        WorldFeatureFixture::SetUp();
        rapidjson::Document table;
        ASSERT_TRUE(world::readContentTable(world::test::demoContent(), "actMapConfig.inf", table));
        model.initConfig(&table);
        collecter = std::make_shared<EventCollecter>();
        shell::DataCollecterManager::setCollecter(collecter);
    }
    kv::test::UiRun m_run;
    shell::PlatformService platform;
    shell::AnalyticsService analytics;
    RunContext context;
    // Declared after the context and the services, so it is destroyed before them.
    CampaignModel model{{}, 5};
    std::shared_ptr<EventCollecter> collecter;
};

TEST_F(ActMapWorldTest, TheModelIsUpdatedBeforeAListenerAppendedEarlierAndRecordsTheAct)
{
    auto c = client<ActMapInfoCheckNotify, ActMapPassCheckNotify, EveryDayPassActNumNotify, PassActMapAnswer>();
    std::vector<std::string> seen;
    // Each line pairs the notice with what the model holds at that moment. Had the model been told
    // later, the first would read "a0101 model:" with nothing after it.
    auto early = c->client.on<ActMapInfoCheckNotify>([&](const ActMapInfoCheckNotify& n) {
        seen.push_back(n.playerAtActMapCode + " model:" + model.playerAtActMapCode());
    });
    auto earlyCount = c->client.on<EveryDayPassActNumNotify>([&](const EveryDayPassActNumNotify& n) {
        seen.push_back("today " + std::to_string(n.everyDayPassActNum) +
                       " model:" + std::to_string(model.everyDayPassActNum()));
    });
    // Has to come after the two subscriptions above, or the case would not show that the model
    // goes ahead of listeners already there.
    model.init(c->client);
    enter<EveryDayPassActNumNotify>(*c, "order", "Order");
    auto request = std::make_shared<PassActMapRequest>();
    request->actMapCode = "a0102";
    ask<PassActMapAnswer>(*c, request);
    // One count notice comes from entering and one from the passed act. The wait is for the second
    // notice itself, as the lines compared below come from notices and not from the answer.
    ASSERT_TRUE(waitFor([&] { return c->count<EveryDayPassActNumNotify>() == 2; }));
    // For the counter only the last line proves the order, since "today 0 model:0" would look the
    // same with a model not yet told.
    EXPECT_EQ(seen, (std::vector<std::string>{"a0101 model:a0101", "today 0 model:0", "a0102 model:a0102",
                                              "today 1 model:1"}));
    EXPECT_EQ(collecter->events,
              (std::vector<std::string>{"actMap highist=a0101 now=a0101", "actMap highist=a0102 now=a0102"}));
    EXPECT_EQ(model.playerAtLevelMapCode(), "lm0101");
    EXPECT_EQ(model.playerAtAreaCode(), "area01");
    // The conditions answer through the registry from the model's state.
    rapidjson::Document condition;
    // After the pass the player stands at the highest act and today's count is 1, so the three
    // conditions hold together.
    condition.Parse(R"({"atActMapCode":"a0102","atActMapIsHighest":true,"everyDayPassActGE":1})");
    EXPECT_TRUE(ConditionManager::checkConditionMap(&condition).result);
    condition.Parse(R"({"hasPassActEvent":"a0103"})");
    EXPECT_FALSE(ConditionManager::checkConditionMap(&condition).result);
}

TEST_F(ActMapWorldTest, AnActTheTableDoesNotHoldRecordsNothing)
{
    // The handler is called directly, without a connection. The code is stored as sent, and only
    // the analytics event depends on the act being in the table.
    ActMapInfoCheckNotify unknown;
    unknown.playerAtActMapCode = "nowhere";
    model.onActMapInfo(unknown);
    EXPECT_TRUE(collecter->events.empty());
    EXPECT_EQ(model.playerAtActMapCode(), "nowhere");
}

} // namespace
} // namespace kv::game

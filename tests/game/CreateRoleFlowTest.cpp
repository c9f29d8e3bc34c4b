#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/WordFilter.h"
#include "game/CreateRoleFlow.h"
#include "game/GameContext.h"
#include "game/LoginFlow.h"
#include "net/messages/login/login.h"

namespace kv::game::test {
namespace {

struct RecordingRoleViews : ICreateRoleViews {
    void showLiteMessage(const std::string& section, const std::string& key) override
    {
        calls.push_back("lite:" + section + "/" + key);
    }
    void showMessageBox(const std::string& section, const std::string& key) override
    {
        calls.push_back("box:" + section + "/" + key);
    }
    void closeCreateRole() override { calls.push_back("close"); }
    void showResReady() override { calls.push_back("resReady"); }
    void reAddMainScene() override { calls.push_back("mainScene"); }
    std::vector<std::string> calls;
};

class CreateRoleFlowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GameContext::clearAll();
        LoginFlow::loginFromType = 0;
        base::WordFilter::clearAll();
    }
    void TearDown() override
    {
        GameContext::clearAll();
        LoginFlow::loginFromType = 0;
    }
};

TEST_F(CreateRoleFlowTest, EachResultCodeHasItsReaction)
{
    struct Case {
        std::uint32_t result;
        std::int32_t loginFromType;
        std::vector<std::string> calls;
        bool enterWorldPlot;
    };
    const Case cases[] = {
        {CreateRoleFlow::SUCCESS, 0, {"close", "resReady"}, true},
        {CreateRoleFlow::SUCCESS, 1, {"close", "mainScene"}, true},
        {CreateRoleFlow::SUCCESS, 2, {"close"}, true},
        {CreateRoleFlow::NULL_NAME, 0, {}, false},
        {CreateRoleFlow::INVALID_NAME, 0, {"box:MessageTitle/invalliRoleName"}, false},
        {CreateRoleFlow::NULL_SEX, 0, {}, false},
        {CreateRoleFlow::HAS_ROLE, 0, {"box:MessageTitle/hasRoleName"}, false},
        {CreateRoleFlow::ACCOUNT_HAS_ROLE, 0, {}, false},
        {99, 0, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        GameContext::isEnterWorldPlot = false;
        LoginFlow::loginFromType = c.loginFromType;
        RecordingRoleViews views;
        CreateRoleFlow flow(views);
        auto answer = std::make_shared<net::messages::CreateRoleAnswer>();
        answer->result = c.result;
        flow.onCreateRoleAnswer(answer);
        EXPECT_EQ(views.calls, c.calls);
        EXPECT_EQ(GameContext::isEnterWorldPlot, c.enterWorldPlot);
    }
}

TEST_F(CreateRoleFlowTest, ANameThatFailsItsChecksIsNotSent)
{
    RecordingRoleViews views;
    CreateRoleFlow flow(views);
    EXPECT_FALSE(flow.onClickRegister("x", "输入名字"));
    EXPECT_FALSE(flow.onClickRegister("输入名字", "输入名字"));
    EXPECT_EQ(views.calls,
              (std::vector<std::string>{"lite:MessageTitle/RoleNameLeast", "lite:CreateRolePage/enterName"}));
    // A good name with no connection is not sent either (nothing to send it on).
    EXPECT_FALSE(flow.onClickRegister("Alice01", "输入名字"));
}

} // namespace
} // namespace kv::game::test

/*
 * Checks how role creation reacts to the server's answer and which names it refuses before
 * sending. The flow talks to its views through an interface, so a recording view turns each
 * reaction into a string and the cases compare whole sequences. The language pack and word list
 * come from the demo world's content, which ties the message keys and the random-name lists to the
 * texts that are really there.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "base/JSONUtil.h"
#include "base/WordFilter.h"
#include "game/CreateRoleFlow.h"
#include "game/GameContext.h"
#include "game/LoginFlow.h"
#include "net/messages/login/login.h"
#include "tests/game/TestRunContext.h"
#include "tests/support/TestRun.h"
#include "tests/support/TestSupport.h"
#include "ui/text/DiversityManager.h"

namespace kv::game::test {
namespace {

// All calls go into one list, so a case checks their order across kinds as well as their
// arguments; the prefix "lite:" or "box:" tells how a text was shown.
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

std::shared_ptr<rapidjson::Document> demoLanguagePack()
{
    std::ifstream packFile(kv::test::sourceDir() / "demo" / "world" / "content" / "config" / "idc.json",
                           std::ios::binary);
    auto pack = std::make_shared<rapidjson::Document>();
    // EXPECT is used because ASSERT returns without a value, which a function with a result cannot
    // do; a parse failure is recorded and the document is returned all the same.
    EXPECT_EQ(base::JSONUtil::parse(*pack, std::string(std::istreambuf_iterator<char>(packFile), {})), "");
    return pack;
}

class CreateRoleFlowTest : public ::testing::Test {
protected:
    TestRunContext m_run;
    kv::test::UiRun m_caseRun;
};

TEST_F(CreateRoleFlowTest, EachResultCodeHasItsReaction)
{
    struct Case {
        std::uint32_t result;
        std::int32_t loginFromType;
        std::vector<std::string> calls;
        bool enterWorldPlot;
    };
    // The login type matters for SUCCESS only: 0 reports the resources ready, 1 puts the main
    // scene back, and 2 just closes the page. Refusals show one box and leave the page open, and
    // the unknown code 99 does nothing.
    const Case cases[] = {
        {CreateRoleFlow::SUCCESS, 0, {"close", "resReady"}, true},
        {CreateRoleFlow::SUCCESS, 1, {"close", "mainScene"}, true},
        {CreateRoleFlow::SUCCESS, 2, {"close"}, true},
        {CreateRoleFlow::NULL_NAME, 0, {"box:CreateRolePage/enterName"}, false},
        {CreateRoleFlow::INVALID_NAME, 0, {"box:MessageTitle/invalliRoleName"}, false},
        {CreateRoleFlow::NULL_SEX, 0, {"box:MessageTitle/selectSex"}, false},
        {CreateRoleFlow::HAS_ROLE, 0, {"box:MessageTitle/hasRoleName"}, false},
        {CreateRoleFlow::ACCOUNT_HAS_ROLE, 0, {"box:MessageTitle/accountHasRole"}, false},
        {99, 0, {}, false},
    };
    ui::DiversityManager::init(demoLanguagePack());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        // The flag is static, so a SUCCESS row would leave it set for the refusals after it if it
        // were not cleared for each case.
        GameContext::setEnterWorldPlot(false);
        LoginFlow::setLoginFromType(c.loginFromType);
        RecordingRoleViews views;
        CreateRoleFlow flow(views);
        auto answer = std::make_shared<net::messages::CreateRoleAnswer>();
        answer->result = c.result;
        flow.onCreateRoleAnswer(*answer);
        EXPECT_EQ(views.calls, c.calls);
        EXPECT_EQ(GameContext::isEnterWorldPlot(), c.enterWorldPlot);
        // What the player is told is in the demo world's language pack.
        for (const std::string& call : views.calls) {
            if (!call.starts_with("box:"))
                continue;
            // In "box:MessageTitle/selectSex" the slash is at 16, so the section is the 12
            // characters from 4, "MessageTitle", and the key starts at 17.
            const std::size_t slash = call.find('/');
            const std::string section = call.substr(4, slash - 4);
            const std::string key = call.substr(slash + 1);
            EXPECT_NE(ui::DiversityManager::getString(section, key), "") << call;
        }
    }
}

TEST_F(CreateRoleFlowTest, ANameThatFailsItsChecksIsNotSent)
{
    RecordingRoleViews views;
    CreateRoleFlow flow(views);
    // "x" is too short. The next name equals the second argument, which counts as no name entered,
    // so it gets a different message.
    EXPECT_FALSE(flow.onClickRegister("x", "输入名字"));
    EXPECT_FALSE(flow.onClickRegister("输入名字", "输入名字"));
    EXPECT_EQ(views.calls,
              (std::vector<std::string>{"lite:MessageTitle/RoleNameLeast", "lite:CreateRolePage/enterName"}));
    // A good name with no connection is not sent either (nothing to send it on).
    EXPECT_FALSE(flow.onClickRegister("Alice01", "输入名字"));
}

// The demo world's language pack names thousands of players: every pick of its random-name lists is a
// different name that passes the name checks against the demo's word list.
TEST_F(CreateRoleFlowTest, TheDemoNameListsGiveThousandsOfValidNames)
{
    const auto content = kv::test::sourceDir() / "demo" / "world" / "content" / "config";
    ui::DiversityManager::init(demoLanguagePack());
    std::ifstream wordFile(content / "idw.txt", std::ios::binary);
    std::vector<std::string> words;
    for (std::string line; std::getline(wordFile, line);) {
        // The file is read in binary, so lines with Windows endings keep a '\r'; left on, it would
        // become part of the word and keep it from matching a name.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        words.push_back(line);
    }
    base::WordFilter::init(words);

    std::vector<std::vector<std::string>> lists;
    for (const char* key : {"randomNameSex_1", "randomNameSex_2", "randomNameSex_3"}) {
        std::vector<std::string> list;
        std::stringstream parts(ui::DiversityManager::getString("CreateRolePage", key));
        for (std::string part; std::getline(parts, part, ',');)
            list.push_back(part);
        // An empty list gets one empty part, since otherwise the nested loops below would not run
        // at all and no name would be checked.
        if (list.empty())
            list.emplace_back();
        lists.push_back(std::move(list));
    }
    std::set<std::string> names;
    for (const auto& a : lists[0])
        for (const auto& b : lists[1])
            for (const auto& c : lists[2]) {
                const std::string picked[] = {a, b, c};
                const std::string name = ui::DiversityManager::getString("CreateRolePage", "randomName", picked);
                const RoleName::Verdict verdict = RoleName::check(name, "", 0);
                // Stops at the first refused name and says why, rather than reporting thousands of
                // failures.
                ASSERT_TRUE(verdict.ok()) << name << ": " << verdict.section << "/" << verdict.key;
                names.insert(name);
            }
    // The set drops duplicates, so this counts distinct names and not the combinations tried.
    EXPECT_GE(names.size(), 10000u);
}

} // namespace
} // namespace kv::game::test

// The game notice over a test server: fetched once a start, kept, and handed to the login screens whichever
// comes last of its arrival and their showing.
#include "app/NoticeManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/StartHooks.h"
#include "platform/EventLoop.h"
#include "platform/http/HttpClient.h"
#include "tests/support/HttpTestServer.h"

namespace kv::app {
namespace {

struct NoticeScreens : IStartScreens {
    void showLoginScene() override { }
    void showNotice(const std::string& text) override { shown.push_back(text); }
    std::vector<std::string> shown;
};

TEST(NoticeManager, TheTextReachesTheLoginScreensWhicheverComesLast)
{
    const std::string text = "维护公告\n今晚八点停服一小时";
    test::HttpTestServer server;
    server.setBody("/res/notice.txt", text);
    platform::ManualLoop loop;
    auto http = std::make_shared<platform::HttpClient>(loop);
    for (const bool loginFirst : {false, true}) {
        SCOPED_TRACE(loginFirst ? "the login screens first" : "the text first");
        NoticeScreens screens;
        NoticeManager notices(loop, *http, &screens);
        if (loginFirst)
            notices.loginShown();
        notices.loadNotice(server.baseUrl() + "/res/notice.txt");
        ASSERT_TRUE(loop.runUntil([&] { return notices.noticContent().has_value(); }));
        EXPECT_EQ(*notices.noticContent(), text) << "the bytes as UTF-8, unparsed";
        if (!loginFirst) {
            EXPECT_TRUE(screens.shown.empty());
            notices.loginShown();
        }
        EXPECT_EQ(screens.shown, std::vector<std::string>{text});
    }
    // No address: nothing asked, nothing shown.
    NoticeScreens screens;
    NoticeManager none(loop, *http, &screens);
    none.loadNotice("");
    none.loginShown();
    EXPECT_FALSE(none.noticContent());
    EXPECT_TRUE(screens.shown.empty());
}

} // namespace
} // namespace kv::app

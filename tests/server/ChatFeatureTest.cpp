#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/WordFilter.h"
#include "net/messages/login/player.h"
#include "net/messages/social/msg.h"
#include "net/messages/social/playerMsg.h"
#include "server/features/ChatFeature.h"
#include "tests/server/WorldFeatureFixture.h"
#include "tests/support/TestRun.h"

using namespace kv;
using namespace kv::net::messages;
using kv::world::ChatFeature;
using kv::world::test::WorldFeatureFixture;
using kv::world::test::WorldTestClient;

namespace {

class Chat : public WorldFeatureFixture {
protected:
    kv::test::BaseRun m_run;
    void SetUp() override
    {
        base::WordFilter::init({"bad"});
        WorldFeatureFixture::SetUp();
    }

    std::unique_ptr<WorldTestClient> player(const std::string& user, const std::string& role, std::uint32_t vip = 0)
    {
        auto c = client<PlayerReceiveMsgNotify, PlayerReceiveSysPromptNotify>();
        enter<EnterWorldAnswer>(*c, user, role, [vip](LocalPlayerInfo& info) { info.vipLevel = vip; });
        return c;
    }
    static void say(WorldTestClient& c, const std::string& content, std::int32_t scope = ChatFeature::CHANNEL_WORLD)
    {
        auto request = std::make_shared<PlayerSendMsgRequest>();
        request->scope = scope;
        request->content = content;
        c.client.sendNetComamnd(request);
    }
    // The chat lines a client got (the world's announcements left out).
    static std::vector<std::shared_ptr<PlayerReceiveMsgNotify>> lines(const WorldTestClient& c)
    {
        std::vector<std::shared_ptr<PlayerReceiveMsgNotify>> out;
        for (const auto& cmd : c.received)
            if (auto notify = std::dynamic_pointer_cast<PlayerReceiveMsgNotify>(cmd))
                if (notify->scope == ChatFeature::CHANNEL_WORLD)
                    out.push_back(notify);
        return out;
    }
};

// A line reaches every player in the world, the sender included, with what the world knows of the sender.
TEST_F(Chat, ALineReachesEveryoneWithTheSendersRecord)
{
    auto ann = player("ann", "Ann", 7);
    auto bob = player("bob", "Bob");
    say(*ann, "hi &@0&%3");
    ASSERT_TRUE(waitFor([&] { return lines(*ann).size() == 1 && lines(*bob).size() == 1; }));
    for (const auto& line : {lines(*ann)[0], lines(*bob)[0]}) {
        EXPECT_EQ(line->fromName, "Ann");
        EXPECT_EQ(line->vipLv, 7u);
        EXPECT_EQ(line->content, "hi &@0&%3");
        EXPECT_FALSE(line->fromTime.empty());
    }
}

// What the world passes on: the text cut to the input's limit and starred, the entries read strictly.
TEST(ChatContent, IsCleanedBeforeItIsPassedOn)
{
    kv::test::BaseRun caseRun;
    base::WordFilter::init({"bad"});
    const struct {
        std::string in, out;
    } cases[] = {
        {"hello", "hello&@"},
        {"a bad word&@", "a *** word&@"},
        {"ab&@3&%2&$0&%2", "ab&@3&%2&$0&%2"},
        {"pq&@99&%1&$1&%-3&$2&%x&$3&%2147483648&$4&%9", "pq&@4&%2"},
        {"ab&@&$&$5", "ab&@"},
        {"x&#1&*y&@0&%1&#5", "x&#1&*y&@"},
        {std::string(70, 'z'), std::string(60, 'z') + "&@"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(ChatFeature::cleanContent(c.in), c.out);
    }
    // Two-byte characters are never split by the cut.
    std::string wide;
    for (int i = 0; i < 31; ++i)
        wide += "\xC3\xA9";
    EXPECT_EQ(ChatFeature::cleanContent(wide), wide.substr(0, 60) + "&@");
}

// Three lines in twenty seconds; the fourth is refused with a prompt, and after the pause three more go.
TEST_F(Chat, ThreeLinesInTwentySeconds)
{
    auto ann = player("ann", "Ann");
    for (int i = 0; i < 4; ++i)
        say(*ann, "line" + std::to_string(i));
    ASSERT_TRUE(waitFor([&] { return ann->count<PlayerReceiveSysPromptNotify>() == 1; }));
    EXPECT_EQ(ann->last<PlayerReceiveSysPromptNotify>()->promptIndex, ChatFeature::PROMPT_TOO_FAST);
    EXPECT_EQ(lines(*ann).size(), 3u);
    now += ChatFeature::WINDOW_S;
    for (int i = 0; i < 3; ++i)
        say(*ann, "again" + std::to_string(i));
    ASSERT_TRUE(waitFor([&] { return lines(*ann).size() == 6; }));
    EXPECT_EQ(ann->count<PlayerReceiveSysPromptNotify>(), 1u);
}

// Only the world channel is open; another scope is answered with a prompt and reaches no one.
TEST_F(Chat, OtherChannelsGetAPrompt)
{
    auto ann = player("ann", "Ann");
    auto bob = player("bob", "Bob");
    say(*ann, "team line&@", 3);
    ASSERT_TRUE(waitFor([&] { return ann->count<PlayerReceiveSysPromptNotify>() == 1; }));
    EXPECT_EQ(ann->last<PlayerReceiveSysPromptNotify>()->promptIndex, ChatFeature::PROMPT_WORLD_ONLY);
    say(*ann, "world line&@");
    ASSERT_TRUE(waitFor([&] { return lines(*bob).size() == 1; }));
    EXPECT_EQ(lines(*bob)[0]->content, "world line&@");
}

} // namespace

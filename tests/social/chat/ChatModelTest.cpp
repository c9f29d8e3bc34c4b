#include <gtest/gtest.h>

#include <string>

#include "social/SocialServices.h"
#include "social/chat/ChatContent.h"
#include "social/chat/ChatManager.h"
#include "social/chat/MessageScope.h"

using namespace kv::social;

namespace {

ChatLine line(std::int32_t scope, std::string text)
{
    ChatLine l;
    l.scope = scope;
    l.content.text = std::move(text);
    return l;
}

std::string first(const ChatHistory::Lines& lines) { return lines.front().content.text; }

// Each list keeps its newest fifty lines; a team line sits in the all list and in its own, trimmed apart. The
// run's history is its social services' own, which the class-wide calls reach.
TEST(ChatHistory, KeepsFiftyLinesPerListAndTeamLinesTwice)
{
    SocialServices services;
    ChatHistory& history = services.chat();
    history.saveMsg(MessageScope::CHANNEL_TEAM, line(3, "team"));
    for (int i = 1; i <= 50; ++i)
        history.saveMsg(MessageScope::CHANNEL_WORLD, line(5, std::to_string(i)));
    ASSERT_EQ(history.allMsg().size(), 50u);
    EXPECT_EQ(first(history.allMsg()), "1"); // the 51st line dropped the team line
    ASSERT_EQ(history.privateMsg().size(), 1u);
    EXPECT_EQ(first(history.privateMsg()), "team");
    EXPECT_EQ(ChatManager::getMsg(5), &history.allMsg());
    EXPECT_EQ(ChatManager::getMsg(3), &history.privateMsg());
    EXPECT_EQ(ChatManager::getMsg(4), &history.groupMsg());
    EXPECT_EQ(ChatManager::getMsg(0), nullptr);
    EXPECT_EQ(ChatManager::getMsg(6), nullptr);
    history.saveMsg(MessageScope::CHANNEL_SYSTEM, line(6, "sys"));
    EXPECT_EQ(history.allMsg().back().content.text, "sys");
    EXPECT_EQ(history.privateMsg().size(), 1u);

    ChatManager::clear();
    EXPECT_TRUE(history.allMsg().empty());
    EXPECT_TRUE(history.privateMsg().empty());
    history.saveMsg(MessageScope::CHANNEL_TEAM, line(3, "again"));
    EXPECT_EQ(history.allMsg().size(), 1u);
    EXPECT_EQ(history.privateMsg().size(), 1u);
}

// Without a run's history the class-wide calls answer nothing and change nothing.
TEST(ChatHistory, ForwardersWithoutARunAnswerNothing)
{
    EXPECT_EQ(ChatManager::getMsg(5), nullptr);
    ChatManager::saveMsg(5, line(5, "lost"));
    ChatManager::setUiIsOpen(true);
    EXPECT_FALSE(ChatManager::uiIsOpen());
}

// Peer content is read strictly: a bad entry is dropped, positions are clamped to the text.
TEST(ChatContent, ParsesPeerContentStrictly)
{
    const struct {
        std::string content;
        std::string text;
        std::vector<SmileyEntry> smileys;
    } cases[] = {
        {"ab&@3&%2&$0&%2", "ab", {{3, 2}, {0, 2}}},
        {"hello&@", "hello", {}},
        {"plain", "plain", {}},
        {"&@99&%-3", "", {}},
        {"x&@14&%0&$15&%0&$1&%2147483648&$2&%5", "x", {{14, 0}, {2, 1}}},
        {"ab&@&$&$1&%1&$junk", "ab", {{1, 1}}},
        {"a&#b&*c&@0&%1", "a&#b&*c", {{0, 1}}},
        {"<img src=x>&@0&% 1&$0&%+1&$0&%1x", "<img src=x>", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        const ChatContent parsed = ChatContent::parse(c.content);
        EXPECT_EQ(parsed.text, c.text);
        EXPECT_EQ(parsed.smileys, c.smileys);
    }
    // A line past a typed line's bounds is cut: its text at a character's start, its smileys to the first.
    std::string many = std::string(ChatContent::MAX_TEXT_BYTES - 1, 'a') + "\u3000tail&@";
    for (int i = 0; i < 10000; ++i)
        many += (i ? "&$" : "") + std::to_string(i % 15) + "&%" + std::to_string(i);
    const ChatContent cut = ChatContent::parse(many);
    EXPECT_EQ(cut.text, std::string(ChatContent::MAX_TEXT_BYTES - 1, 'a'));
    ASSERT_EQ(cut.smileys.size(), ChatContent::MAX_SMILEYS);
    EXPECT_EQ(cut.smileys.back(), (SmileyEntry{static_cast<std::int32_t>((ChatContent::MAX_SMILEYS - 1) % 15),
                                               static_cast<std::int32_t>(ChatContent::MAX_SMILEYS - 1)}));
    EXPECT_EQ((ChatContent{"ab", {{3, 2}, {0, 2}}}).encode(), "ab&@3&%2&$0&%2");
    EXPECT_EQ((ChatContent{"ab", {}}).encode(), "ab&@");
}

} // namespace

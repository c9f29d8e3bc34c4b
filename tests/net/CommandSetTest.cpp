/*
 * Checks how message classes are registered under their codes and created from them. Registering
 * creates an instance, so a clashing code or a throwing constructor is logged there and the class
 * is left out. After that, newCommandClass() makes a new object per call, or gives null for an
 * unknown code.
 */
#include <gtest/gtest.h>

#include "net/CommandSet.h"
#include "platform/Log.h"
#include "tests/net/TestRecords.h"

namespace kv::net {
namespace {

class LoginAnswer : public DIYCommand {
    KV_MESSAGE(LoginAnswer, "game.net.login.LoginAnswer", 18)
};

// Shares code 18 with LoginAnswer on purpose.
class OtherLoginAnswer : public DIYCommand {
    KV_MESSAGE(OtherLoginAnswer, "game.net.login.OtherLoginAnswer", 18)
};

class BrokenMessage : public DIYCommand {
public:
    BrokenMessage()
        : DIYCommand(99)
    {
        throw std::runtime_error("cannot");
    }
    KV_RECORD(BrokenMessage, "game.net.BrokenMessage")
};

TEST(CommandSet, DuplicateKeepsTheFirstAndLogsOnce)
{
    platform::LogCapture log;
    CommandSet set;
    set.addCommandClasses<LoginAnswer>();
    set.addCommandClasses<LoginAnswer, OtherLoginAnswer>();
    // Adding the same class twice counts as a duplicate too. The literals are split after \x8c
    // because the C of "Command" would otherwise be read as another hex digit.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "=========== addCommandClass() error\xef\xbc\x8c"
                               "Command code of [class LoginAnswer] already exists: 0x12",
                               "=========== addCommandClass() error\xef\xbc\x8c"
                               "Command code of [class OtherLoginAnswer] already exists: 0x12",
                           }));
    EXPECT_TRUE(std::dynamic_pointer_cast<LoginAnswer>(set.newCommandClass(18)));
}

TEST(CommandSet, NewInstanceEveryCall)
{
    CommandSet set;
    EXPECT_EQ(set.newCommandClass(18), nullptr);
    set.addCommandClass(CommandClass::of<LoginAnswer>());
    const auto a = set.newCommandClass(18);
    const auto b = set.newCommandClass(18);
    ASSERT_TRUE(a && b);
    // Both are still held here, so they must be two objects.
    EXPECT_NE(a, b);
    EXPECT_EQ(set.newCommandClass(19), nullptr);
}

TEST(CommandSet, ClassThatCannotBeCreatedIsNotRegistered)
{
    platform::LogCapture log;
    CommandSet set;
    set.addCommandClasses({CommandClass::of<BrokenMessage>()});
    EXPECT_TRUE(log.contains("Unable to create instance for class: [class BrokenMessage]"));
    EXPECT_EQ(set.size(), 0u);
}

} // namespace
} // namespace kv::net

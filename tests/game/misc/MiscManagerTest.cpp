/*
 * Checks how gift code results map to text keys, and that a typed code reaches the network through
 * the sender given to the current GiftCodes, or goes nowhere once that object has ended.
 */
#include "game/misc/MiscManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "game/RunContext.h"
#include "game/misc/GiftCodes.h"

#include "net/messages/shop/misc.h"

namespace kv::game {
namespace {

using namespace net::messages;

TEST(MiscManager, ResultCodesAndTheirTexts)
{
    struct Case {
        std::int32_t code;
        std::string_view key;
    };
    // The last three codes lie outside the table.
    const Case cases[] = {
        {1, "useDone"},       {0, "error_wasUsed"},      {-1, "error_participated"},
        {-2, "error_badKey"}, {-3, "error_unavailable"}, {-4, "unkown_error"},
        {-5, "unkown_error"}, {7, "unkown_error"},       {-6, "unkown_error"},
        {2, "unkown_error"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MiscManager::resultKey(c.code), c.key) << c.code;
}

TEST(MiscManager, ACodeIsSentAsTypedAndAnEmptyOneNotAtAll)
{
    RunContext context;
    std::vector<std::string> sent;
    // The optional lets the case end the GiftCodes while the RunContext still lives; the vector
    // that the sender refers to is declared earlier and so outlasts it.
    std::optional<GiftCodes> codes(std::in_place, [&](const net::NetCommandPtr& cmd) {
        if (const auto* request = dynamic_cast<const UseGiftCdkeyRequest*>(cmd.get()))
            sent.push_back(request->cdkey);
    });
    MiscManager::confirmUseGiftCDKEY("");
    // The blanks on both sides show that the code is not trimmed.
    MiscManager::confirmUseGiftCDKEY(" KvWelcome ");
    EXPECT_EQ(sent, (std::vector<std::string>{" KvWelcome "}));
    // Between runs a code goes nowhere.
    codes.reset();
    MiscManager::confirmUseGiftCDKEY("KvLater");
    EXPECT_EQ(sent, (std::vector<std::string>{" KvWelcome "}));
}

} // namespace
} // namespace kv::game

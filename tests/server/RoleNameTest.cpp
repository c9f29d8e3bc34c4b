/*
 * Checks RoleName::check with a table of names on both sides of each limit, then with a forbidden
 * word loaded by the test itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/WordFilter.h"
#include "server/RoleName.h"
#include "tests/support/TestRun.h"

using kv::world::RoleName;

TEST(RoleName, WeightsAndCharactersFollowTheClientsRules)
{
    struct Case {
        std::string name;
        RoleName::Result result;
    };
    // Accepted weights run from 2 to 10, a letter counting 1 and an ideograph 2, so five
    // ideographs just fit.
    const Case cases[] = {
        {"", RoleName::NULL_NAME},
        {"a", RoleName::INVALID_NAME}, // weight 1
        {"ab", RoleName::SUCCESS}, // weight 2
        {"abcdefghij", RoleName::SUCCESS}, // weight 10
        {"abcdefghijk", RoleName::INVALID_NAME}, // weight 11
        {"一", RoleName::SUCCESS}, // one ideograph weighs 2
        {"五个汉字啊", RoleName::SUCCESS}, // 10
        {"六个汉字太长", RoleName::INVALID_NAME}, // 12
        {"\xe9\xbe\xa0", RoleName::SUCCESS}, // U+9FA0, the last one allowed
        {"\xe9\xbe\xa1", RoleName::INVALID_NAME}, // U+9FA1
        {"a b", RoleName::INVALID_NAME},
        {"ab!", RoleName::INVALID_NAME},
        {"ab\xff", RoleName::INVALID_NAME}, // not UTF-8
        {"x\xf0\x9f\x98\x80", RoleName::INVALID_NAME},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoleName::check(c.name), c.result) << c.name;
}

TEST(RoleName, AForbiddenWordIsRefused)
{
    kv::test::BaseRun caseRun;
    // "xbadx" weighs 5, inside the limits, so its refusal comes from the filter, which finds the
    // word inside a longer name.
    kv::base::WordFilter::init({"bad"});
    EXPECT_EQ(RoleName::check("xbadx"), RoleName::INVALID_NAME);
    EXPECT_EQ(RoleName::check("good"), RoleName::SUCCESS);
}

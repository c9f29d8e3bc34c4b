/*
 * Walks a list of arguments option by option, then tries text against a strict whole-number
 * parser. The argument walk depends on call order: next() has to succeed before name() and
 * argument() have an option to read, and value() may use up the following argument as well.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/CommandLine.h"
#include "base/TextScan.h"

using kv::base::CommandLine;

namespace {

TEST(CommandLine, ValuesComeAfterEqualsOrAsTheNextArgument)
{
    const std::vector<std::string_view> args = {"--port=80", "--name", "x=y", "-h", "--last"};
    CommandLine line(args);
    std::string error;
    std::string_view value;

    ASSERT_TRUE(line.next());
    EXPECT_EQ(line.name(), "--port");
    EXPECT_EQ(line.argument(), "--port=80");
    ASSERT_TRUE(line.value(value, error));
    EXPECT_EQ(value, "80");

    ASSERT_TRUE(line.next());
    EXPECT_EQ(line.name(), "--name");
    ASSERT_TRUE(line.value(value, error));
    EXPECT_EQ(value, "x=y"); // the next argument is used up whole

    ASSERT_TRUE(line.next());
    // No value is asked of this option, so the next step lands on --last instead of taking it as a
    // value.
    EXPECT_EQ(line.name(), "-h");

    ASSERT_TRUE(line.next());
    // Nothing follows --last, so value() fails, puts the option's name in the error, and the list
    // is at its end.
    EXPECT_FALSE(line.value(value, error));
    EXPECT_EQ(error, "--last needs a value");
    EXPECT_FALSE(line.next());
}

TEST(CommandLine, AnEmptyListHasNoArguments)
{
    const std::vector<std::string_view> none;
    CommandLine line(none);
    EXPECT_FALSE(line.next());
}

TEST(TextScan, WholeNumbersFillTheTextAndFitTheType)
{
    struct Case {
        std::string_view text;
        bool ok;
        std::uint16_t value;
    };
    // 65535 is the largest 16-bit value, and 65536 is refused rather than wrapped to 0. Leading
    // zeros stay decimal, so 0080 is 80.
    const Case cases[] = {{"0", true, 0},   {"65535", true, 65535}, {"65536", false, 0},
                          {"", false, 0},   {"-1", false, 0},       {"+1", false, 0},
                          {" 1", false, 0}, {"12a", false, 0},      {"0080", true, 80}};
    for (const Case& c : cases) {
        std::uint16_t n = 0;
        EXPECT_EQ(kv::base::parseWholeNumber(c.text, n), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(n, c.value) << c.text;
        }
    }
    std::int64_t negative = 0;
    EXPECT_TRUE(kv::base::parseWholeNumber("-5", negative));
    EXPECT_EQ(negative, -5);
}

} // namespace

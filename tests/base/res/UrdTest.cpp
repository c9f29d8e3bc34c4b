/*
 * Checks how a resource text is split into its parts and written back, how parsed texts are
 * shared, and how file extensions choose a resource type or an operating system's file suffix.
 * Most tests walk a table of inputs and expected answers, so a new case is usually one more row.
 * The expected values include the odd inputs, such as empty, null and doubled separators, and so
 * fix the behaviour at the edges too.
 */
#include "base/res/Urd.h"

#include <gtest/gtest.h>

#include "base/res/ResourceType.h"

namespace kv::base {
namespace {

using Text = std::optional<std::string>;

TEST(Urd, ParsesTheFourForms)
{
    // One row holds the input and each part expected from it. A null Text means the part must be
    // absent, which differs from an empty one: "dir/" has the name "", while "" has no name at
    // all.
    struct Case {
        std::optional<std::string> input;
        std::int32_t type;
        Text name, url, lib, dir, resId, canonical;
    };
    const std::nullopt_t null = std::nullopt;
    // A leading "@" is dropped before the split. So "@common" reads as "common", "@" leaves
    // nothing and gives NONE, and "@@x" becomes "@x", an empty name in lib "x". A url without a
    // slash keeps its prefix in the name: "url:b.png" is named "url:b.png", but "url:res/a/b.png"
    // is named "b.png".
    const Case cases[] = {
        {"common", UrdType::RES_ALONE, "common", null, null, null, "common", "common"},
        {"ui/Common/common.atf", UrdType::RES_IN_DIR, "common.atf", null, null, "ui/Common", "ui/Common/common.atf",
         "ui/Common/common.atf"},
        {"bg@effects/lib1", UrdType::RES_IN_LIB, "bg", null, "effects/lib1", null, "effects/lib1", "bg@effects/lib1"},
        {"url:res/a/b.png", UrdType::URL, "b.png", "res/a/b.png", null, null, "url:res/a/b.png", "url:res/a/b.png"},
        {"url:b.png", UrdType::URL, "url:b.png", "b.png", null, null, "url:b.png", "url:b.png"},
        {"@common", UrdType::RES_ALONE, "common", null, null, null, "common", "common"},
        {"@@x", UrdType::RES_IN_LIB, "", null, "x", null, "x", "@x"},
        {"dir/", UrdType::RES_IN_DIR, "", null, null, "dir", "dir/", "dir/"},
        {"", UrdType::NONE, null, null, null, null, null, null},
        {"@", UrdType::NONE, null, null, null, null, null, null},
        {null, UrdType::NONE, null, null, null, null, null, null},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input.value_or("<null>"));
        // Rows own their text as std::string while Urd takes a view, so the optional is converted
        // by hand and a null row stays null instead of turning into "".
        const Urd urd(c.input ? std::optional<std::string_view>(*c.input) : std::nullopt);
        EXPECT_EQ(urd.type, c.type);
        EXPECT_EQ(urd.name, c.name);
        EXPECT_EQ(urd.url, c.url);
        EXPECT_EQ(urd.lib, c.lib);
        EXPECT_EQ(urd.dir, c.dir);
        EXPECT_EQ(urd.resIdToImport(), c.resId);
        EXPECT_EQ(urd.toString(), c.canonical);
    }
}

TEST(Urd, ReadonlyParsesAreSharedPerText)
{
    const Urd& a = Urd::getUrdReadonly("ui/x.png");
    const Urd& b = Urd::getUrdReadonly(std::string("ui/") + "x.png");
    // The addresses are compared, not the contents: a text assembled at run time must find the
    // very object parsed for the literal.
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(&Urd::getUrdReadonly(std::nullopt), &Urd::getUrdReadonly(std::nullopt));
    EXPECT_EQ(Urd::getUrdReadonly(std::nullopt).type, UrdType::NONE);
    EXPECT_EQ(Urd::getResIdToImport("bg@lib1"), "lib1");
}

TEST(ResourceType, ExtensionTable)
{
    // Case is ignored, and what follows the last dot must match as a whole. "x.png?v=2" therefore
    // falls back to "txt", as do unlisted extensions and texts without one.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"a/b.PNG", "img"},   {"x.jpg", "img"},     {"x.JPEG", "img"}, {"x.tga", "img"},    {"config/x.inf", "txt"},
        {"x.ini", "txt"},     {"t.atf", "bin"},     {"t.pvrf", "bin"}, {"t.etcf", "bin"},   {"t.dxtf", "bin"},
        {"m.f3d", "bin"},     {"music.mp3", "snd"}, {"s.wav", "snd"},  {"code.lib", "lib"}, {"noext", "txt"},
        {"x.png?v=2", "txt"}, {"a.b/c", "txt"},     {"", "txt"},       {"x.swf", "txt"},    {"x.json", "txt"},
    };
    for (const auto& [url, type] : cases)
        EXPECT_EQ(ResourceType::getTypeAuto(url), type) << url;
}

TEST(ResourceType, AtfTest)
{
    EXPECT_TRUE(ResourceType::isAtfRes("ui/a.ATF"));
    EXPECT_TRUE(ResourceType::isAtfRes("ui/a.atf"));
    EXPECT_FALSE(ResourceType::isAtfRes("ui/a.atf.xml"));
    EXPECT_FALSE(ResourceType::isAtfRes("ui/a.pvrf"));
    EXPECT_FALSE(ResourceType::isAtfRes("atf"));
}

TEST(AtfFileSuffixEnum, FlavourPerOperatingSystem)
{
    EXPECT_EQ(AtfFileSuffixEnum::forOS(OSEnum::IOS), ".pvrf");
    EXPECT_EQ(AtfFileSuffixEnum::forOS(OSEnum::ANDROID), ".etcf");
    EXPECT_EQ(AtfFileSuffixEnum::forOS(OSEnum::LINUX), ".etcf");
    EXPECT_EQ(AtfFileSuffixEnum::forOS(OSEnum::WINDOWS), "");
    EXPECT_EQ(AtfFileSuffixEnum::forOS(42), "");
}

} // namespace
} // namespace kv::base

/*
 * Reads the start-up and login layouts with LayoutReader and holds them against tables of expected
 * children and parameters. No window is built: the first test covers the child names of each
 * listed layout and the copy under demo/world, the other two the parameters of the login, role
 * creation and notice layouts.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"
#include "ui/layout/LayoutReader.h"

namespace kv::game::test {
namespace {

// Binary mode keeps the bytes as they are, which the comparison of the two copies relies on. A
// file that cannot be opened gives an empty string, not an error.
std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The layouts of the start-up shell and the login flow: every child the windows look up, with its kind and
// parameters, and the copy the local world serves is the same document.
TEST(LoginLayouts, EveryLayoutReadsWithTheNamedChildrenTheWindowsUse)
{
    struct Case {
        const char* layout;
        std::vector<std::string> names;
    };
    // Names stand in document order and are spelled as in the JSON, textNmae and
    // servierSelectBarUIMC included; changing one here alone breaks the match. An empty list means
    // that the layout reads but has no children.
    const Case cases[] = {
        {"RuvologoUIMC", {}},
        {"RestoreLoadingFUIMC", {}},
        {"noticeUIMC",
         {"BG_noticeOne", "BG_noticeTwo", "BG_integratop", "lineBG_", "BG_txtName", "bg_noticeContent", "closebutton"}},
        {"LoginSceneUIMC",
         {"txtVer", "logo", "inputUser", "Tazologo", "changeUser", "txtServerName", "inputPassword", "buttonLogin",
          "txtUserName"}},
        {"ServerListUIMC",
         {"textNmae", "pointList", "bg_lastBg2", "BG_txtall", "BTN_begin", "BG_txtName", "BG_top", "bg_lastBg1",
          "textIndex", "bg_all0", "bg_all1", "bg_Bg2", "bg_bg1", "textIntr", "allPoint"}},
        {"ServerListBarUIMC", {"textStatus", "lastServiceBar", "textNmae", "bg_lastBg2", "bg_lastBg1", "textIndex"}},
        {"servierSelectBarUIMC", {"bg_lastBg1", "BG_txtserNum"}},
        {"CreateRoleUIMC", {"buttonName", "txtName", "buttonRegister", "bg_1", "bg_2", "pointGoEffect"}},
        {"ReConnectUIMC", {"imgBG", "__id0_", "conText", "reImage"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        const std::string file = std::string(c.layout) + ".json";
        const std::string text = readFile(kv::test::fixturePath("game/layout/" + file));
        // The copies must match byte for byte, so a change to one has to be made in the other too.
        EXPECT_EQ(readFile(kv::test::sourceDir() / "demo/world/content/ui/layout" / file), text);
        std::string error;
        const auto def = ui::LayoutReader::read(text, c.layout, &error);
        ASSERT_TRUE(def) << error;
        EXPECT_EQ(def->className, c.layout);
        std::vector<std::string> names;
        for (const auto& child : def->children)
            names.push_back(child.name);
        EXPECT_EQ(names, c.names);
    }
}

TEST(LoginLayouts, TheLoginInputsAndTheNameInputKeepTheirParameters)
{
    const auto login =
        ui::LayoutReader::read(readFile(kv::test::fixturePath("game/layout/LoginSceneUIMC.json")), "LoginSceneUIMC");
    const auto create =
        ui::LayoutReader::read(readFile(kv::test::fixturePath("game/layout/CreateRoleUIMC.json")), "CreateRoleUIMC");
    ASSERT_TRUE(login && create);
    // The return type is spelled out so that a reference into the layout comes back, not a copy;
    // it stays valid as long as login and create do. A missing name throws, which gtest reports as
    // a failure.
    auto child = [](const ui::LayoutDef& def, const std::string& name) -> const ui::LayoutChild& {
        for (const auto& c : def.children)
            if (c.name == name)
                return c;
        throw std::runtime_error("no child " + name);
    };
    const auto& password = child(*login, "inputPassword");
    EXPECT_TRUE(password.boolean("displayAsPassword"));
    EXPECT_EQ(password.number("maxChars", 0), 18);
    EXPECT_EQ(password.number("bgAlpha", 0), 1);
    EXPECT_EQ(password.str("prompt"), "输入密码");
    const auto& user = child(*login, "inputUser");
    // The fallback passed in differs from the expected value (true against false here, -1 against
    // 0 further down), so a parameter missing from the layout fails the check instead of passing
    // by default.
    EXPECT_FALSE(user.boolean("displayAsPassword", true));
    EXPECT_EQ(user.number("maxChars", 0), 18);
    EXPECT_EQ(child(*login, "buttonLogin").str("imageType"), "startGame");
    EXPECT_EQ(child(*login, "changeUser").str("label"), "切换用户");
    const auto& name = child(*create, "txtName");
    EXPECT_EQ(name.number("maxChars", -1), 0);
    EXPECT_EQ(name.number("bgAlpha", -1), 0);
    EXPECT_EQ(name.str("prompt"), "");
    EXPECT_EQ(name.number("inputTextColor", 0), 0x482400);
}

// The notice window's skins and its close button as the window system converts them: a skin name the common
// skins do not know converts to nothing, and the caption comes from the language pack, not the layout.
TEST(LoginLayouts, TheNoticeKeepsItsSkinsAndAnEmptyCloseCaption)
{
    const auto notice =
        ui::LayoutReader::read(readFile(kv::test::fixturePath("game/layout/noticeUIMC.json")), "noticeUIMC");
    ASSERT_TRUE(notice);
    struct Case {
        const char* child;
        const char* param;
        const char* value;
    };
    const Case cases[] = {
        {"BG_noticeOne", "imageSkin", "9s_0"},
        {"BG_noticeTwo", "imageSkin", "9s_4"},
        {"BG_integratop", "imageSkin", "3s_0"},
        {"BG_integratop", "direction", "horizontal"},
        {"lineBG_", "imageSkin", "line"},
        {"lineBG_", "direction", "horizontal"},
        {"closebutton", "buttonType", "greenButton"},
        {"closebutton", "label", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.child) + "." + c.param);
        const ui::LayoutChild* found = nullptr;
        for (const auto& child : notice->children)
            if (child.name == c.child)
                found = &child;
        ASSERT_NE(found, nullptr);
        // str gives an optional, so the empty label of closebutton must be present as empty text;
        // a label missing from the layout would be a mismatch.
        EXPECT_EQ(found->str(c.param), std::optional<std::string>(c.value));
    }
}

} // namespace
} // namespace kv::game::test

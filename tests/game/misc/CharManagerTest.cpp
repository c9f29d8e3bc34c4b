/*
 * Text templates with names between percent signs are filled from the local player, the player and
 * system variables and the worn equipment. The fixture enters the world as a known player and
 * loads a few variables, because the lookups read this shared state instead of taking it as
 * arguments. One function returns plain text and the other escapes the values for markup, and both
 * are checked against exact strings.
 */
#include "game/misc/CharManager.h"

#include <gtest/gtest.h>

#include <optional>

#include "base/Environment.h"
#include "game/player/DynamicVars.h"
#include "game/player/LocalPlayerManager.h"
#include "net/messages/login/player.h"
#include "net/messages/records/player.h"
#include "tests/game/TestRunContext.h"

namespace kv::game {
namespace {

using namespace net::messages;

class CharManagerTest : public ::testing::Test {
protected:
    // The run's game context and player, fresh for each case.
    game::test::TestRunContext m_runContext;

    void SetUp() override
    {
        auto answer = std::make_shared<EnterWorldAnswer>();
        answer->playerInfo = std::make_shared<LocalPlayerInfo>();
        answer->playerInfo->playerName = "Alice";
        answer->playerInfo->playerId = "100007";
        LocalPlayerManager::onPlayerEnterWorld(*answer);
        net::KeyedMap<bool> bools;
        bools.set("open", true);
        net::KeyedMap<std::int32_t> ints;
        ints.set("wins", 12);
        net::KeyedMap<std::string> strs;
        strs.set("title", "Hero");
        // This value looks like a placeholder itself, to show that filled-in text is not scanned a
        // second time.
        strs.set("echo", "%playerId%");
        DynamicVarManager::playerVar().setVarsByCmd(bools, ints, strs);
        net::KeyedMap<std::int32_t> sysInts;
        sysInts.set("day", 3);
        // The system variables get the same strings, so title reads Hero from both sources, while
        // day exists only here.
        DynamicVarManager::systemVar().setVarsByCmd({}, sysInts, strs);
    }
    void TearDown() override
    {
        // The player and environment are shared state outside the fixture, so they are cleared to
        // keep one case from reaching the next.
        LocalPlayerManager::clearLocalPlayerInfo();
        base::Environment::reset();
    }
};

TEST_F(CharManagerTest, Placeholders)
{
    struct Case {
        const char* in;
        const char* out;
    };
    // Names match in any letter case. A missing integer gives 0 and a missing boolean false, but
    // an unknown name or one without its closing percent sign stays as written. In the doubled
    // form the inner pair is replaced and the outer signs remain.
    const Case cases[] = {
        {"Hello %PLAYERNAME%!", "Hello Alice!"},
        {"%playerName% and %playername%", "Alice and Alice"},
        {"id %playerId%", "id 100007"},
        {"%playerIntVar,wins% wins, %playerIntVar,% of none", "12 wins, 0 of none"},
        {"%playerBooleanVar,open%/%playerBooleanVar,shut%", "true/false"},
        {"%playerStringVar,title% %sysStringVar,title% %sysIntVar,day% %sysBooleanVar,x%", "Hero Hero 3 false"},
        {"%playerStringVar,echo%", "%playerId%"}, // a value is never expanded again
        {"%allEquipLevel%", "0"},
        {"100% sure %unknown% %playerName", "100% sure %unknown% %playerName"},
        {"%sysIntVar,day", "%sysIntVar,day"},
        {"%%playerName%%", "%Alice%"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CharManager::getSwitchString(c.in), c.out) << c.in;
    struct Worn final : WornEquipment {
        std::int32_t allEquipLevel() const override { return 27; }
    } worn;
    // The equipment counts only while this object lives. Holding it in an optional lets the case
    // end it early and see the level drop from 27 back to 0.
    std::optional<TemplateSources> sources(std::in_place, worn);
    EXPECT_EQ(CharManager::getSwitchString("Gear %allequiplevel%"), "Gear 27");
    sources.reset(); // the run's equipment is gone
    EXPECT_EQ(CharManager::getSwitchString("Gear %allequiplevel%"), "Gear 0");
}

TEST_F(CharManagerTest, MarkupEscapesWhatItFillsInAndKeepsTheConfiguredMarkup)
{
    net::KeyedMap<std::string> strs;
    strs.set("title", "<font color='#f00'>&</font>");
    DynamicVarManager::playerVar().setVarsByCmd({}, {}, strs);
    LocalPlayerManager::localPlayerInfo()->playerName = "<b>Al</b>";
    // The bold tags of the template survive, while those inside the player's name and the title
    // are escaped. The ampersand comes out in its numeric form.
    EXPECT_EQ(CharManager::getSwitchMarkup("<b>%playerName%</b> %playerStringVar,title%"),
              "<b>&lt;b&gt;Al&lt;/b&gt;</b> &lt;font color='#f00'&gt;&#38;&lt;/font&gt;");
    // The plain variant returns the same name unescaped, so its result is not meant to be placed
    // in markup.
    EXPECT_EQ(CharManager::getSwitchString("%playerName%"), "<b>Al</b>");
}

} // namespace
} // namespace kv::game

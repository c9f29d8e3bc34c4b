/*
 * Checks the skill icon: its level, the tooltip's title and description, the energy pips and the
 * way to the upgrade window, plus the level text of an achievement icon. SetUp() supplies skill
 * rows, buff rows and a damage function, and the tooltip texts are worked out from these for the
 * level set on the icon. A level is therefore set before the text or the pips are asked for.
 */
#include "ui/icon/IconSkill.h"

#include <gtest/gtest.h>

#include "scene/display/Sprite.h"
#include "tests/ui/IconTestSupport.h"
#include "ui/controls/KvTextField.h"

namespace kv::ui {
namespace {

class IconSkillTest : public test::IconFixture {
protected:
    void SetUp() override
    {
        IconFixture::SetUp();
        setSkills(R"({
            "fire": {"skillName": "Fire", "iconRes": "icon/skill.atf#fire", "rank": 3, "hits": 3,
                     "levelInfo": [{"addEnergy": 3, "detail": "Burns for &1.5& then &2&."}, {"addEnergy": 1}]},
            "zero": {"skillName": "Zero", "hits": 0, "areaShape": 2, "skillEffect": 0,
                     "levelInfo": [{"detail": "Nothing &0& here"}]},
            "aura": {"skillName": "Aura", "levelInfo": [{"passiveBuffId": 3001, "isPassiveBuffByLv": true,
                                                          "detail": "unused"}]},
            "odd": {"levelInfo": [{"detail": "&1..5& and &4&"}]},
            "odd2": {"levelInfo": [{"detail": "&& &3x& &.5& and &4&"}]}})");
        setBuffs(R"({"3004": {"buffDetail": "Aura of level 4"}})");
        // Damage is 100 per level, so the results can be worked out by eye: a factor of 1.5 at
        // level 3 gives 450.
        icons.baseDamage = [](std::int32_t level) { return 100 * level; };
    }
};

TEST_F(IconSkillTest, ALevelNeverSetReadsAsOne)
{
    auto skill = IconSkill::create("fire");
    EXPECT_EQ(skill->skillLevel(), 1);
    EXPECT_EQ(skill->EnergySkillCount(), 3);
    EXPECT_EQ(skill->anchorLabel(), "Fire");
    EXPECT_EQ(skill->itemRank(), 3);
    skill->setSkillLevel(2);
    EXPECT_EQ(skill->EnergySkillCount(), 1);
    // Levels below 1 read as 1, so a negative value cannot pick an entry in front of the first
    // level.
    skill->setSkillLevel(-4);
    EXPECT_EQ(skill->skillLevel(), 1);
}

TEST_F(IconSkillTest, TitleLines)
{
    EXPECT_EQ(IconSkill::create("fire")->tipsTitleText(), "3 hits");
    // 0 counts as present.
    EXPECT_EQ(IconSkill::create("zero")->tipsTitleText(), "0 hits\nTarget: row\nState: none");
    EXPECT_EQ(IconSkill::create("unknown")->tipsTitleText(), "");
}

TEST_F(IconSkillTest, TheDescriptionWorksInTheFirstDamageToken)
{
    struct Case {
        const char* code;
        int level;
        const char* text;
    };
    // A number between two & signs is a damage factor: at level 1, &4& becomes 4 × 100 = 400. For
    // a passive buff the text comes from the buff row instead, found at the first id plus level
    // minus 1: 3001 + 4 - 1 = 3004. The skill's own detail is then ignored.
    const Case cases[] = {
        {"fire", 1, "Burns for 150 then &2&."}, // only the first token
        {"fire", 3, "Burns for 450 then &2&."}, // the level's damage, the first level's text
        {"zero", 1, "Nothing &0& here"}, // 0 is not replaced
        {"odd", 1, "&1..5& and &4&"}, // the first match decides, and "1..5" is no number
        {"odd2", 1, "&& &3x& &.5& and 400"}, // text that does not match is passed over
        {"aura", 4, "Aura of level 4"}, // passive buff 3001 at level 4
        {"aura", 2, ""}, // buff 3002 is unknown
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.level));
        auto skill = IconSkill::create(c.code);
        skill->setSkillLevel(c.level);
        EXPECT_EQ(skill->tipsContentText1(), c.text);
    }
}

TEST_F(IconSkillTest, EnergyPipsRefillTheSharedHolderAndDisposeTheOldOnes)
{
    auto fire = IconSkill::create("fire");
    auto holder = std::dynamic_pointer_cast<scene::Sprite>(fire->getSkillTipsFunctionDisplay());
    ASSERT_TRUE(holder);
    ASSERT_EQ(holder->numChildren(), 3);
    std::vector<double> xs;
    for (std::int32_t i = 0; i < 3; ++i)
        xs.push_back(holder->getChildAt(i)->x());
    // Pips are 35 apart and arranged around x 200, so three of them start at 165.
    EXPECT_EQ(xs, (std::vector<double>{165, 200, 235}));
    // Disposal drops a display object's listeners: that tells a disposed pip from one only taken off.
    std::shared_ptr<scene::DisplayObject> oldPip = holder->getChildAt(0)->shared_from_this();
    auto listening = oldPip->subscribe("probe", [] {});

    // A tooltip shows the holder; asking again for another skill takes it back and refills it.
    auto tooltip = std::make_shared<scene::Sprite>();
    // Gives the holder a parent, as a shown tooltip does, so that the next request has something
    // to detach it from.
    tooltip->addChild(holder);
    fire->setSkillLevel(2);
    auto again = fire->getSkillTipsFunctionDisplay();
    EXPECT_EQ(again, holder);
    EXPECT_EQ(holder->parent(), nullptr);
    // Level 2 has an energy of 1, so one new pip replaces the three. The old pip can still be
    // examined because oldPip shares its ownership.
    EXPECT_EQ(holder->numChildren(), 1);
    EXPECT_EQ(oldPip->parent(), nullptr);
    EXPECT_FALSE(oldPip->hasEventListener("probe")); // disposed, not only taken off
}

TEST_F(IconSkillTest, UpgradeOpensTheUpgradeWindowOnlyForItsFlag)
{
    auto upgrade = registerWindow<test::FakeUpgradeUI>(IUpgradeUI::REG_UI_NAME);
    // The fake window writes its calls into the fixture's log, which must hold one entry although
    // two flags are sent below.
    upgrade->log = &routes;
    auto skill = IconSkill::create("fire");
    EXPECT_EQ(skill->tipsControlFlag(), 0);
    skill->onTipsControl(GameTipsUI::USE_CONTROL_FLAG);
    skill->onTipsControl(GameTipsUI::UPGRADE_CONTROL_FLAG);
    EXPECT_EQ(routes.lines, (std::vector<std::string>{"skillUpgrade fire ''"}));
}

TEST_F(IconSkillTest, AnAchievementShowsItsLevel)
{
    // This icon lives on the stack with no shared pointer owning it, so the calls used here have
    // to work without shared_from_this().
    SuccessIcon icon;
    icon.setLvCount(12);
    EXPECT_EQ(icon.LvCount(), 12);
    EXPECT_EQ(icon.txtLvCount()->text(), "12");
    EXPECT_EQ(icon.txtLvCount()->x(), 33);
    EXPECT_EQ(icon.txtLvCount()->y(), 68);
}

} // namespace
} // namespace kv::ui

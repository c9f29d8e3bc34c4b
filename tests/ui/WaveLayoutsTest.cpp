// The layouts of the HUD, battle, chat and plot, formation and stamina, settings and item pop-ups as their
// windows create them: the children in the order each layout declares them with their kinds, and what creating
// the layout assigns, child by child and parameter by parameter (parameterTrace).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"
#include "ui/layout/LayoutDef.h"
#include "ui/layout/LayoutReader.h"

namespace kv::ui {
namespace {

// Pairs a layout's name with two expected lists, which the tests below use as exact snapshots. A
// test hands a table of these to expectLayouts, which loads the named layout through demoLayout,
// rebuilds both lists from what the reader returned and compares them with the stored ones. The
// data comes from the JSON documents in the source tree, so changing a child, its kind, its place
// in the order or a parameter there means changing the matching entry here. It is an aggregate
// filled by position: name, then children, then assignments.
struct Expected {
    // Serves both as the file's base name and as the label in failure messages, so it must match
    // the JSON file's name letter for letter, case included.
    const char* layout;
    // One space joins the two parts, as in "pointMsg UILocationPoint". Case matters: commonTopMC
    // has both button_diamond and button_Diamond, which are different children of different kinds.
    std::vector<std::string> declared; // "name Kind"
    // One "child.parameter = value" string for each assignment, in the order they are made. An
    // empty list is a real expectation that nothing is assigned, not a way to skip the check.
    std::vector<std::string> trace;
};

// Reads one layout straight from disk through LayoutReader, without registering it in a library.
// The result can be null, and the failure is already recorded by then, so a caller only has to
// avoid using the pointer.
LayoutDefPtr demoLayout(const std::string& className)
{
    // The path starts at the source directory, not the working directory, so the result doesn't
    // depend on where the test is run. "HeadUIMC" gives demo/world/content/ui/layout/HeadUIMC.json
    // below it.
    const auto path = test::sourceDir() / "demo" / "world" / "content" / "ui" / "layout" / (className + ".json");
    // Binary mode hands the reader the bytes as stored, with no newline translation on platforms
    // that do it.
    std::ifstream in(path, std::ios::binary);
    // The empty braces are the end-of-stream iterator, so this takes the whole file. A file that
    // can't be opened gives an empty text rather than an error here, and it is then up to the
    // reader to judge that text.
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    std::string error;
    auto layout = LayoutReader::read(text, className, &error);
    // This has to be EXPECT_TRUE: the ASSERT macros return without a value, which doesn't compile
    // in a function that returns a pointer. The test therefore goes on after a failure, and the
    // reader's message is printed with the class name.
    EXPECT_TRUE(layout) << className << ": " << error;
    return layout;
}

// Checks the entries one after another with non-fatal expectations, so a single run reports the
// mismatches of the whole table instead of stopping at the first layout that differs.
void expectLayouts(const std::vector<Expected>& all)
{
    for (const Expected& e : all) {
        // Adds the layout's name to failures raised during this pass, including those inside
        // demoLayout. Without it a list mismatch would not say which entry it belongs to. The
        // trace ends with the loop body.
        SCOPED_TRACE(e.layout);
        auto layout = demoLayout(e.layout);
        // demoLayout has already reported the null, so the entry is skipped; going on would
        // dereference it.
        if (!layout)
            continue;
        // Created anew in each pass, so children of one layout can't leak into the comparison of
        // the next.
        std::vector<std::string> declared;
        // `declared` holds indices into `children`, so the walk follows declaration order whatever
        // order `children` itself is stored in. For funcAdvanceUIMC it yields "progressBar
        // FlaProgressBar", then "txtProgress TextField".
        for (std::size_t i : layout->declared)
            declared.push_back(layout->children[i].name + " " + layout->children[i].kind);
        // Vector equality covers length, order and text, so an added, missing or swapped child
        // fails as surely as a renamed one.
        EXPECT_EQ(declared, e.declared);
        // Still runs when the children differ, so both differences show up together. For
        // funcAdvanceUIMC three strings are expected, all from progressBar:
        // componentInspectorSetting = true, the imageSkin, then componentInspectorSetting = false.
        // txtProgress adds none.
        EXPECT_EQ(parameterTrace(*layout), e.trace);
    }
}

// In these tables, location points, text fields and KvButtonTP children appear among the children
// but have no assignments. The others have their parameters enclosed by componentInspectorSetting
// = true and = false, in the same child order as the first list. That makes three strings for a
// child with one parameter and four for a UIScale3Image, which has imageSkin and direction. In
// commonTopMC, four such images and seven single-parameter children give 4 * 4 + 7 * 3 = 37
// strings.
TEST(WaveLayouts, HudPanels)
{
    // When a child is added or moved in a layout, update both lists of its entry: its place in the
    // first also decides where its assignments stand in the second.
    expectLayouts({
        {"FunctionBarUIMC",
         {"btt_rob UIImageButtonPT", "countBgpoint UILocationPoint", "txtcount TextField", "frendButton UIImageButtonPT", "fragmentButton UIImageButtonPT", "fightButton UIImageButtonPT", "buttonSpPresent UIImageButtonPT", "bonusButton UIImageButtonPT", "battleNewsButton UIImageButtonPT", "taskButton UIImageButtonPT", "txtPresentSpCount TextField", "weaponButton UIImageButtonPT", "btt_praise UIImageButtonPT", "activityButton UIImageButtonPT", "partnerButton UIImageButtonPT", "moreButton UIImageButtonPT", "spBarImage UILocationPoint", "txtbattleNews TextField", "btnFetchSp UIImageButtonPT", "gearPoint UILocationPoint", "roleButton UIImageButtonPT", "pointPresentSpBg UILocationPoint", "soulButton UIImageButtonPT"},
         {"btt_rob.componentInspectorSetting = true", "btt_rob.imageType = robB", "btt_rob.componentInspectorSetting = false", "frendButton.componentInspectorSetting = true", "frendButton.imageType = frend", "frendButton.componentInspectorSetting = false", "fragmentButton.componentInspectorSetting = true", "fragmentButton.imageType = fragment", "fragmentButton.componentInspectorSetting = false", "fightButton.componentInspectorSetting = true", "fightButton.imageType = fight", "fightButton.componentInspectorSetting = false", "buttonSpPresent.componentInspectorSetting = true", "buttonSpPresent.imageType = bonus", "buttonSpPresent.componentInspectorSetting = false", "bonusButton.componentInspectorSetting = true", "bonusButton.imageType = bonus", "bonusButton.componentInspectorSetting = false", "battleNewsButton.componentInspectorSetting = true", "battleNewsButton.imageType = role", "battleNewsButton.componentInspectorSetting = false", "taskButton.componentInspectorSetting = true", "taskButton.imageType = task", "taskButton.componentInspectorSetting = false", "weaponButton.componentInspectorSetting = true", "weaponButton.imageType = weapon", "weaponButton.componentInspectorSetting = false", "btt_praise.componentInspectorSetting = true", "btt_praise.imageType = praiseB", "btt_praise.componentInspectorSetting = false", "activityButton.componentInspectorSetting = true", "activityButton.imageType = activity", "activityButton.componentInspectorSetting = false", "partnerButton.componentInspectorSetting = true", "partnerButton.imageType = partner", "partnerButton.componentInspectorSetting = false", "moreButton.componentInspectorSetting = true", "moreButton.imageType = more", "moreButton.componentInspectorSetting = false", "btnFetchSp.componentInspectorSetting = true", "btnFetchSp.imageType = FetchSp", "btnFetchSp.componentInspectorSetting = false", "roleButton.componentInspectorSetting = true", "roleButton.imageType = role", "roleButton.componentInspectorSetting = false", "soulButton.componentInspectorSetting = true", "soulButton.imageType = soul", "soulButton.componentInspectorSetting = false"}},
        {"FuncationPromptMC",
         {"countBgpoint UILocationPoint", "btt_rob UIImageButtonPT", "txtcount TextField", "bonusButton UIImageButtonPT", "btt_praise UIImageButtonPT", "btnFetchSp UIImageButtonPT"},
         {"btt_rob.componentInspectorSetting = true", "btt_rob.imageType = robB", "btt_rob.componentInspectorSetting = false", "bonusButton.componentInspectorSetting = true", "bonusButton.imageType = bonus", "bonusButton.componentInspectorSetting = false", "btt_praise.componentInspectorSetting = true", "btt_praise.imageType = praiseB", "btt_praise.componentInspectorSetting = false", "btnFetchSp.componentInspectorSetting = true", "btnFetchSp.imageType = FetchSp", "btnFetchSp.componentInspectorSetting = false"}},
        {"HeadUIMC",
         {"btnNotice UIImageButtonPT", "bg_vipImagePoint UILocationPoint", "levebg UICommonImageTP", "inputLevel TextField", "btnCharge UIImageButtonPT", "btnFirstActivity UIImageButtonPT", "btnActivity UIImageButtonPT", "headPoint UILocationPoint", "inputName TextField", "btnSign UIImageButtonPT", "bg_nameBg UIScale9Image"},
         {"btnNotice.componentInspectorSetting = true", "btnNotice.imageType = notice", "btnNotice.componentInspectorSetting = false", "levebg.componentInspectorSetting = true", "levebg.imageName = levelBg", "levebg.componentInspectorSetting = false", "btnCharge.componentInspectorSetting = true", "btnCharge.imageType = charge", "btnCharge.componentInspectorSetting = false", "btnFirstActivity.componentInspectorSetting = true", "btnFirstActivity.imageType = firstCharge", "btnFirstActivity.componentInspectorSetting = false", "btnActivity.componentInspectorSetting = true", "btnActivity.imageType = activity", "btnActivity.componentInspectorSetting = false", "btnSign.componentInspectorSetting = true", "btnSign.imageType = sign", "btnSign.componentInspectorSetting = false", "bg_nameBg.componentInspectorSetting = true", "bg_nameBg.imageSkin = 9s_3", "bg_nameBg.componentInspectorSetting = false"}},
        {"leftUIMC",
         {"heroButton UIImageButtonPT", "rankbutton UIImageButtonPT", "shopbutton UIImageButtonPT", "lotteryButton UIImageButtonPT", "loginBonusButton UIImageButtonPT"},
         {"heroButton.componentInspectorSetting = true", "heroButton.imageType = hero", "heroButton.componentInspectorSetting = false", "rankbutton.componentInspectorSetting = true", "rankbutton.imageType = rank", "rankbutton.componentInspectorSetting = false", "shopbutton.componentInspectorSetting = true", "shopbutton.imageType = shop", "shopbutton.componentInspectorSetting = false", "lotteryButton.componentInspectorSetting = true", "lotteryButton.imageType = lottery", "lotteryButton.componentInspectorSetting = false", "loginBonusButton.componentInspectorSetting = true", "loginBonusButton.imageType = loginBonus", "loginBonusButton.componentInspectorSetting = false"}},
        {"rightShowUIMC",
         {"btn_friend UIImageButtonPT", "clickImg UIImage", "btn_bag UIImageButtonPT", "btn_task UIImageButtonPT", "btn_martix UIImageButtonPT", "btn_mercenary UIImageButtonPT"},
         {"btn_friend.componentInspectorSetting = true", "btn_friend.imageType = friend", "btn_friend.componentInspectorSetting = false", "clickImg.componentInspectorSetting = true", "clickImg.imageName = clickOut", "clickImg.componentInspectorSetting = false", "btn_bag.componentInspectorSetting = true", "btn_bag.imageType = bag", "btn_bag.componentInspectorSetting = false", "btn_task.componentInspectorSetting = true", "btn_task.imageType = task", "btn_task.componentInspectorSetting = false", "btn_martix.componentInspectorSetting = true", "btn_martix.imageType = martix", "btn_martix.componentInspectorSetting = false", "btn_mercenary.componentInspectorSetting = true", "btn_mercenary.imageType = mercenary", "btn_mercenary.componentInspectorSetting = false"}},
        {"commonTopMC",
         {"txtCoin TextField", "comtxtBg1 UIScale3Image", "bg_textspBg UIScale3Image", "txtComonm TextField", "bg_fightingBg UICommonImageTP", "button_diamond UICommonButtonPT", "locationPiont UILocationPoint", "bg_txtBg_2 UIScale3Image", "bg_spBg UICommonImageTP", "bg_txtBg_3 UIScale3Image", "button_Diamond KvButtonTP", "bg_coin UICommonImageTP", "txtSP TextField", "bg_diamondBg UICommonImageTP", "txtdiamond TextField", "spButton KvButtonTP", "bd_addSp UICommonImageTP", "button_coin UICommonButtonPT", "txtfightingNum TextField", "button_Coin KvButtonTP"},
         {"comtxtBg1.componentInspectorSetting = true", "comtxtBg1.imageSkin = 3s_number2Bg", "comtxtBg1.direction = horizontal", "comtxtBg1.componentInspectorSetting = false", "bg_textspBg.componentInspectorSetting = true", "bg_textspBg.imageSkin = 3s_number2Bg", "bg_textspBg.direction = horizontal", "bg_textspBg.componentInspectorSetting = false", "bg_fightingBg.componentInspectorSetting = true", "bg_fightingBg.imageName = fighting", "bg_fightingBg.componentInspectorSetting = false", "button_diamond.componentInspectorSetting = true", "button_diamond.typeName = add", "button_diamond.componentInspectorSetting = false", "bg_txtBg_2.componentInspectorSetting = true", "bg_txtBg_2.imageSkin = 3s_number2Bg", "bg_txtBg_2.direction = horizontal", "bg_txtBg_2.componentInspectorSetting = false", "bg_spBg.componentInspectorSetting = true", "bg_spBg.imageName = spIcon", "bg_spBg.componentInspectorSetting = false", "bg_txtBg_3.componentInspectorSetting = true", "bg_txtBg_3.imageSkin = 3s_number2Bg", "bg_txtBg_3.direction = horizontal", "bg_txtBg_3.componentInspectorSetting = false", "bg_coin.componentInspectorSetting = true", "bg_coin.imageName = glod1", "bg_coin.componentInspectorSetting = false", "bg_diamondBg.componentInspectorSetting = true", "bg_diamondBg.imageName = coinIcon", "bg_diamondBg.componentInspectorSetting = false", "bd_addSp.componentInspectorSetting = true", "bd_addSp.imageName = add", "bd_addSp.componentInspectorSetting = false", "button_coin.componentInspectorSetting = true", "button_coin.typeName = add", "button_coin.componentInspectorSetting = false"}},
        {"RunningTextUIMC",
         {"pointMsg UILocationPoint"},
         {}},
        {"headBarUIMC",
         {"pointHead UILocationPoint"},
         {}},
        {"funcAdvanceUIMC",
         {"progressBar FlaProgressBar", "txtProgress TextField"},
         {"progressBar.componentInspectorSetting = true", "progressBar.imageSkin = progressbar_green", "progressBar.componentInspectorSetting = false"}},
    });
}

} // namespace
} // namespace kv::ui

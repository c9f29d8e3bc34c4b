// The campaign map's four layouts as the demo content serves them: every declared child in order, its kind and
// the parameters the layout assigns, in the order of assignment.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/JSONUtil.h"
#include "tests/support/TestSupport.h"

namespace kv::world {
namespace {

// One child in a form that is easy to compare, with its parameters flattened into a single string
// by `paramsOf`.
struct Child {
    std::string name, kind, params;
};

// Reads the file byte for byte. A file that cannot be opened gives an empty string, which
// `declared` turns into an empty list.
std::string readLayout(const std::string& cls)
{
    std::ifstream in(kv::test::sourceDir() / "demo" / "world" / "content" / "ui" / "layout" / (cls + ".json"),
                     std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Joins the parameters as name=value pairs in the order they stand in the file. An object with
// `imageSkin` "3s_actName" and then `direction` "horizontal" becomes "imageSkin=3s_actName;
// direction=horizontal", so swapping the two in the file changes the result.
std::string paramsOf(const rapidjson::Value& child)
{
    std::string out;
    const auto found = child.FindMember("params");
    // A child without parameters, or with something other than an object there, yields the same
    // empty string.
    if (found == child.MemberEnd() || !found->value.IsObject())
        return out;
    for (const auto& p : found->value.GetObject()) {
        // The separator goes in front of a pair once there is something before it, so the string
        // neither starts nor ends with one.
        out += out.empty() ? "" : "; ";
        out += std::string(p.name.GetString()) + "=";
        // Strings are copied unquoted, so an empty one ends in a bare equals sign, as in "text=".
        // Numbers must be whole, as GetInt64 demands; 24 is written as "24". A null, array or
        // object adds the name without a value.
        if (p.value.IsString())
            out += p.value.GetString();
        else if (p.value.IsBool())
            out += p.value.GetBool() ? "true" : "false";
        else if (p.value.IsNumber())
            out += std::to_string(p.value.GetInt64());
    }
    return out;
}

// The children in declaration order, each with its kind and parameters.
std::vector<Child> declared(const std::string& cls)
{
    rapidjson::Document doc;
    EXPECT_EQ(base::JSONUtil::parse(doc, readLayout(cls)), "") << cls;
    std::vector<Child> out;
    // An unreadable layout gives no children, and the size check in the test then stops with a
    // failure.
    if (!doc.IsObject() || !doc.HasMember("children"))
        return out;
    // A layout whose children stand in declaration order does not repeat the names.
    std::vector<std::string> names;
    // The "declared" list wins where there is one, since it may differ from the order of
    // "children". Its entries are plain strings, while those of "children" are objects with a
    // "name", so the two forms are told apart entry by entry.
    for (const auto& name : doc.HasMember("declared") ? doc["declared"].GetArray() : doc["children"].GetArray())
        names.emplace_back(name.IsString() ? name.GetString() : base::JSONUtil::getStr(&name, {"name"}));
    for (const std::string& name : names) {
        // The marker stays if a declared name matches no child, so the comparison of kinds fails
        // under that child's name instead of dropping it silently.
        Child c{name, "(missing)", ""};
        // Names are compared exactly. The search does not stop at the first match, so if a name
        // occurred twice, the later child would supply kind and parameters.
        for (const auto& child : doc["children"].GetArray())
            if (base::JSONUtil::getStr(&child, {"name"}) == c.name) {
                c.kind = base::JSONUtil::getStr(&child, {"kind"});
                c.params = paramsOf(child);
            }
        out.push_back(c);
    }
    return out;
}

// Parameters shared by several number backgrounds in the table below.
const std::string S3 = "imageSkin=3s_number2Bg; direction=horizontal";
// The parameters common to the three chest icons. The text is compared as a whole, so the order of
// the pairs in it matters as much as their values.
const std::string ICON = "iconAnchorType=default; autoShowIconLabel=false; autoShowIconBg=false; "
                         "iconLabelPosition=请选择位置; lockDrag=true; autoShowAnchorageBg=true; hideRankBg=false";

// Compares by position: a layout with the right children in a different order fails, as does one
// with an additional child.
TEST(CampaignLayouts, ChildrenKindsAndParametersInOrder)
{
    // Each row gives a child's name, kind and flattened parameters. An empty third field states
    // that the layout assigns none, so a parameter added in the content has to be added here too.
    const struct {
        std::string cls;
        std::vector<Child> children;
    } cases[] = {
        {"ActMapUIMC",
         {{"txtGold", "TextField", ""},
          {"txtExpBarTips", "TextField", ""},
          {"funcAdvance0", "UILocationPoint", ""},
          {"button_addGold", "KvButtonTP", ""},
          {"bg_txtExpBg", "UIScale3Image", S3},
          {"funcAdvance1", "UILocationPoint", ""},
          {"bg_addGold", "UICommonImageTP", "imageName=add"},
          {"pointPrompt", "UILocationPoint", ""},
          {"funcAdvance2", "UILocationPoint", ""},
          {"bg_textspBg", "UIScale3Image", S3},
          {"bg_txtGold", "UIScale3Image", S3},
          {"but_expTips", "KvButtonTP", ""},
          {"imageGold", "UICommonImageTP", "imageName=glod1"},
          {"backButton", "UICommonButtonPT", "typeName=back2"},
          {"bg_fightingBg", "UICommonImageTP", "imageName=fighting"},
          {"txtPlayerLevel", "TextField", ""},
          {"goButton", "UIImageButtonPT", "imageType=go"},
          {"__id0_", "UIScale3Image", "imageSkin=3s_actName; direction=horizontal"},
          {"imageLevelStar", "UICommonImageTP", "imageName=levelBg"},
          {"bg_spBg", "UICommonImageTP", "imageName=spIcon"},
          {"areaName", "TextField", ""},
          {"txtSP", "TextField", ""},
          {"worldButton", "UIImageButtonPT", "imageType=world"},
          {"spButton", "KvButtonTP", ""},
          {"bd_addSp", "UICommonImageTP", "imageName=add"},
          {"txtfightingNum", "TextField", ""},
          {"expBar", "FlaProgressBar", "imageSkin=progressBar_bigBlue"},
          // The chest marker the screen adds to reach the level map's chest.
          {"chestButton", "UIImageButtonPT", "imageType=chest"}}},
        {"ActLevelMapPassUIMC",
         {{"pointEff", "UILocationPoint", ""},
          {"buttonNextLevelMap", "KvButtonTP", "buttonType=greenButtonRim; label=进入下关"},
          {"goodsPoint", "UILocationPoint", ""}}},
        {"ChestMapUIMC",
         {{"icon0", "UIIconAnchorageTP", ICON},
          {"txtMoney", "TextField", ""},
          {"txtGold", "TextField", ""},
          {"icon1", "UIIconAnchorageTP", ICON},
          {"icon2", "UIIconAnchorageTP", ICON},
          {"__id2_", "UIImage", "imageName=bg2"},
          {"__id3_", "UIScale3Image", "imageSkin=3s_numberBg; direction=horizontal"},
          {"__id1_", "UIScale9Image", "imageSkin=9s_0"},
          {"cmdClose", "KvButtonTP", "buttonType=greenButtonRim; label=关闭"},
          {"cmdDraw", "KvButtonTP", "buttonType=redButtonRim; label=领取"},
          {"__id6_", "UICommonImageTP", "imageName=glod1"},
          {"__id4_", "UIScale3Image", "imageSkin=3s_numberBg; direction=horizontal"},
          {"__id5_", "UICommonImageTP", "imageName=coinIcon"}}},
        {"ChestItemTipUIMC",
         {{"txtItemRemark", "UIHTMLText", "hAlign=center; vAlign=top; fontSize=24; fontColor=5579281; text="},
          {"pointCenterBottom", "UILocationPoint", ""},
          {"pointCenterTop", "UILocationPoint", ""},
          {"itemAnchorage", "UIIconAnchorageTP", ""},
          {"txtItemName", "TextField", ""},
          {"pointBg", "UILocationPoint", ""}}},
    };
    // The traces put the layout's class and the expected child's name into a failure message, as
    // the table rows have no line of their own in it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cls);
        const std::vector<Child> got = declared(c.cls);
        // Must be fatal, because the loop below indexes both lists with one counter. It ends the
        // whole test, so the layouts after a failing one are not looked at in that run.
        ASSERT_EQ(got.size(), c.children.size());
        // The three checks are not fatal, so a single run reports each differing child of a
        // layout.
        for (std::size_t i = 0; i < got.size(); ++i) {
            SCOPED_TRACE(c.children[i].name);
            EXPECT_EQ(got[i].name, c.children[i].name);
            EXPECT_EQ(got[i].kind, c.children[i].kind);
            EXPECT_EQ(got[i].params, c.children[i].params);
        }
    }
}

} // namespace
} // namespace kv::world

// The demo layouts of the item and hero windows carry the parameters their windows read, as the content
// serves them.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "base/JSONUtil.h"
#include "tests/items/ItemsTestSupport.h"
#include "tests/support/TestSupport.h"

namespace kv::items {
namespace {

using testkit::readContent;

// The parameters of a layout's child as written, in their order; empty when the child is missing.
std::string paramsOf(const std::string& layout, const std::string& child)
{
    rapidjson::Document doc;
    EXPECT_EQ(base::JSONUtil::parse(doc, readContent("ui/layout/" + layout + ".json")), "") << layout;
    if (!doc.IsObject() || !doc.HasMember("children"))
        return {};
    for (const auto& entry : doc["children"].GetArray()) {
        if (base::JSONUtil::getStr(&entry, {"name"}) != child || !entry.HasMember("params"))
            continue;
        rapidjson::StringBuffer text;
        rapidjson::Writer<rapidjson::StringBuffer> writer(text);
        entry["params"].Accept(writer);
        return text.GetString();
    }
    return {};
}

TEST(DemoLayouts, ChildrenCarryTheirParameters)
{
    struct Case {
        const char* layout;
        const char* child;
        const char* params;
    };
    const Case cases[] = {
        {"MercenayHeadUIMC", "iconItem",
         R"({"iconAnchorType":"default","autoShowIconLabel":false,"autoShowIconBg":false,)"
         R"("iconLabelPosition":"请选择位置","lockDrag":true,"autoShowAnchorageBg":false,"hideRankBg":true})"},
        {"DetilSkillUIMC", "bg_skillTxt",
         R"({"hAlign":"left","vAlign":"center","fontSize":22,"fontColor":7159594,"text":""})"},
        {"WeaponEquipRobBarUIMC", "bg_3", R"({"imageSkin":"9s_3"})"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(paramsOf(k.layout, k.child), k.params) << k.layout << "." << k.child;
}

// The weapon row's new mark names a frame the row finds in the common atlases it reads.
TEST(DemoLayouts, TheWeaponRowsNewMarkIsInTheCommonAtlases)
{
    EXPECT_EQ(paramsOf("WeaponCateMC", "imgNew"), R"({"imageName":"newArea"})");
    const std::string atlases = readContent("ui/Common/common.atf.xml") + readContent("ui/Common/common2.atf.xml");
    EXPECT_NE(atlases.find(R"(<SubTexture name="newArea")"), std::string::npos);
}

// The pub's tier tabs are labelled from the language pack's tab names.
TEST(DemoLayouts, ThePubsTabsAreNamedInTheLanguagePack)
{
    rapidjson::Document layout, pack;
    ASSERT_EQ(base::JSONUtil::parse(layout, readContent("ui/layout/MerAnalyzeUIMC.json")), "");
    ASSERT_EQ(base::JSONUtil::parse(pack, readContent("config/idc.json")), "");
    const base::JsonValue* tabs = nullptr;
    for (const auto& entry : layout["children"].GetArray())
        if (base::JSONUtil::getStr(&entry, {"name"}) == "TabButtonList")
            tabs = base::JSONUtil::getObject(&entry, {"params", "dataProvider"});
    ASSERT_TRUE(tabs && tabs->IsArray() && tabs->Size() == 6);
    for (const auto& key : tabs->GetArray())
        EXPECT_FALSE(base::JSONUtil::getStr(&pack, {"tabBar", key.GetString()}).empty()) << key.GetString();
}

} // namespace
} // namespace kv::items

// The activity layouts as the demo content ships them: the list nests three stage cards, whose own layout gives
// the not-open mark and the card's button their pictures, and the detail's award slots take the slot options
// (no rank background of their own) in the order the layout assigns them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"
#include "tests/ui/WaveLayoutsSupport.h"
#include "ui/layout/LayoutDef.h"
#include "ui/layout/LayoutReader.h"

namespace kv::ui {
namespace {

bool traces(const std::vector<std::string>& trace, const std::vector<std::string>& run)
{
    return std::search(trace.begin(), trace.end(), run.begin(), run.end()) != trace.end();
}

TEST(ActivityLayouts, TheListNestsThreeCardsWhoseMarkAndButtonGetTheirPictures)
{
    auto list = demoLayout("ActivityUIMC");
    auto card = demoLayout("TollgateMC");
    ASSERT_TRUE(list && card);
    std::vector<std::string> nested;
    for (const auto& child : list->children)
        if (child.kind == "TollgateMC")
            nested.push_back(child.name);
    std::sort(nested.begin(), nested.end());
    EXPECT_EQ(nested, (std::vector<std::string>{"tollGate0", "tollGate1", "tollGate2"}));
    const std::vector<std::string> trace = parameterTrace(*card);
    EXPECT_EQ(trace, (std::vector<std::string>{
                         "noOpenImage.componentInspectorSetting = true", "noOpenImage.imageName = noOpen",
                         "noOpenImage.componentInspectorSetting = false", "__id5_.componentInspectorSetting = true",
                         "__id5_.imageType = tg", "__id5_.componentInspectorSetting = false"}));
    EXPECT_TRUE(traces(parameterTrace(*list), {"cmdBuy.buttonType = redButton", "cmdBuy.label = 购买"}));
}

TEST(ActivityLayouts, TheDetailsAwardSlotsTakeTheSlotOptionsWithoutARankBackground)
{
    auto detail = demoLayout("ActivityParticularUIMC");
    ASSERT_TRUE(detail);
    const std::vector<std::string> trace = parameterTrace(*detail);
    for (int i = 0; i < 6; ++i) {
        const std::string bag = "bag" + std::to_string(i);
        EXPECT_TRUE(traces(trace, {bag + ".componentInspectorSetting = true", bag + ".iconAnchorType = default",
                                   bag + ".autoShowIconLabel = false", bag + ".autoShowIconBg = false",
                                   bag + ".iconLabelPosition = 请选择位置", bag + ".lockDrag = true",
                                   bag + ".componentInspectorSetting = false"}))
            << bag;
        for (const std::string& line : trace)
            EXPECT_EQ(line.find(bag + ".hideRankBg"), std::string::npos) << line;
    }
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(traces(trace, {"btn_Item" + std::to_string(i) + ".imageType = Item" + std::to_string(i + 1)})) << i;
}

} // namespace
} // namespace kv::ui

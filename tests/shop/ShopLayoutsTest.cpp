// The six shop and exchange layouts as their windows create them: the children in declared order with their
// kinds, and what creating each layout assigns, child by child and parameter by parameter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TestSupport.h"
#include "tests/ui/WaveLayoutsSupport.h"
#include "ui/layout/LayoutDef.h"
#include "ui/layout/LayoutReader.h"

namespace kv::ui {
namespace {

// Builds the expected trace of one child: its parameters, in the given order and prefixed with its
// name, between a line that switches componentInspectorSetting on and one that switches it off.
// For "a" and {"x = 1"} that gives "a.componentInspectorSetting = true", "a.x = 1" and
// "a.componentInspectorSetting = false".
std::vector<std::string> assign(const std::string& name, const std::vector<std::string>& params)
{
    std::vector<std::string> out{name + ".componentInspectorSetting = true"};
    for (const auto& p : params)
        out.push_back(name + "." + p);
    // The closing line is added even with no parameters, so a child for which nothing at all is
    // assigned must be left out of the trace instead of being passed with an empty list.
    out.push_back(name + ".componentInspectorSetting = false");
    return out;
}

// Flattens the traces of several children into one list and keeps their order, since the trace of
// a layout is one continuous run of lines. An empty argument list gives an empty trace.
std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> out;
    for (const auto& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

TEST(ShopLayouts, ChildrenKindsAndParametersInOrder)
{
    // The expected trace shared by the two shop windows, which differ in the names of three
    // backgrounds and in the order of their last two assigned children. The flag topLast tells
    // whether the top frame comes after the refresh button.
    const auto shopTrace = [](const char* two, const char* bg, const char* top, bool topLast) {
        // The top frame and the refresh button are built ahead because their places depend on
        // topLast.
        auto frame3 = assign(top, {"imageSkin = 3s_0", "direction = horizontal"});
        auto refresh = assign("button_refresh", {"buttonType = greenButton", "label = 刷新"});
        // The parts follow the order of the children in the rows below. Text fields and location
        // points are skipped, as nothing is assigned to them: in shopRandomUIMC the step from
        // bg_diamond goes straight to bg_diamondIcon, past BG_txtName.
        return joined({assign("bg_diamond", {"imageSkin = 3s_numberBg", "direction = horizontal"}),
                       assign("bg_diamondIcon", {"imageName = coinIcon"}), assign("closebutton", {"typeName = back2"}),
                       assign(two, {"imageSkin = 9s_1"}), assign(bg, {"imageSkin = 9s_0"}), topLast ? refresh : frame3,
                       topLast ? frame3 : refresh});
    };
    // Each row holds the layout name, its children as "name kind" in declared order, and the
    // assignments made on creation. The two item rows end in an empty trace because their children
    // are text fields, points and anchorages without parameters. Moving a child in a row means
    // moving its part of the trace too. Spellings such as glod1, recordListPiont and buttonUesTen
    // belong to the expected text, so correcting one here alone would change what the test asks
    // for.
    const std::vector<Expected> all{
        {"shopRandomUIMC",
         {"bg_diamond UIScale3Image", "BG_txtName TextField", "bg_diamondIcon UICommonImageTP",
          "closebutton UICommonButtonPT", "BG_randomShopTwo UIScale9Image", "text_time TextField",
          "pointShopRandom UILocationPoint", "BG_randomShopBG UIScale9Image", "bg_refreshRes TextField",
          "BG_randomShopTop UIScale3Image", "text_diamond TextField", "button_refresh KvButtonTP"},
         shopTrace("BG_randomShopTwo", "BG_randomShopBG", "BG_randomShopTop", false)},
        {"integralshopUIMC",
         {"bg_diamond UIScale3Image", "BG_txtName TextField", "pointIntegral UILocationPoint",
          "bg_diamondIcon UICommonImageTP", "closebutton UICommonButtonPT", "BG_integraTwo UIScale9Image",
          "text_time TextField", "bg_refreshRes TextField", "BG_integraShop UIScale9Image", "text_diamond TextField",
          "button_refresh KvButtonTP", "BG_integratop UIScale3Image"},
         shopTrace("BG_integraTwo", "BG_integraShop", "BG_integratop", true)},
        {"shopRandomItemMC",
         {"txtCost TextField", "textCount TextField", "txtName TextField", "typeIcoin UILocationPoint",
          "itemAnchorage UIIconAnchorageTP"},
         {}},
        {"integralShopItemMC",
         {"txtCost TextField", "textCount TextField", "txtName TextField", "itemAnchorage UIIconAnchorageTP"},
         {}},
        {"coinToDiamondUIMC",
         {"bg_diamond UICommonImageTP",
          "bg_arrowhead UICommonImageTP",
          "bg_Main9s0 UIScale9Image",
          "bg_textDJS TextField",
          "recordListPiont UILocationPoint",
          "recordBg9s4 UIScale9Image",
          "bg_line UIScale3Image",
          "bg_coin UICommonImageTP",
          "closebutton UICommonButtonPT",
          "recordBg9s0 UIScale9Image",
          "bg_textCoin UIScale9Image",
          "bg_9s4 UIScale9Image",
          "bg_desText TextField",
          "text_coin TextField",
          "text_times TextField",
          "buttonUesTen KvButtonTP",
          "bg_coinTodiamond UIImage",
          "buttonUse KvButtonTP",
          "bg_vipText UIHTMLText",
          "button_Coin KvButtonTP",
          "text_diamond TextField",
          "bg_textDiamond UIScale9Image"},
         joined({assign("bg_diamond", {"imageName = coinIcon"}), assign("bg_arrowhead", {"imageName = arrowhead"}),
                 assign("bg_Main9s0", {"imageSkin = 9s_0"}), assign("recordBg9s4", {"imageSkin = 9s_4"}),
                 assign("bg_line", {"imageSkin = line", "direction = horizontal"}),
                 assign("bg_coin", {"imageName = glod1"}), assign("closebutton", {"typeName = back2"}),
                 assign("recordBg9s0", {"imageSkin = 9s_0"}), assign("bg_textCoin", {"imageSkin = 9s_numBg"}),
                 assign("bg_9s4", {"imageSkin = 9s_4"}),
                 assign("buttonUesTen", {"buttonType = greenButton", "label = 使用10次"}),
                 assign("bg_coinTodiamond", {"imageName = coinTodiamond"}),
                 assign("buttonUse", {"buttonType = redButton", "label = 使用"}),
                 // The empty text is a value of its own, assigned like any other.
                 assign("bg_vipText",
                        {"hAlign = center", "vAlign = center", "fontSize = 24", "fontColor = 5975341", "text = "}),
                 assign("bg_textDiamond", {"imageSkin = 9s_numBg"})})},
        {"exchangeRecordBarMC",
         {"Crit_img UIImage", "Text_recordDiam TextField", "iconDiamond UICommonImageTP", "iconGold UICommonImageTP",
          "Text_recordGold TextField", "Text_recordCrit TextField"},
         joined({assign("Crit_img", {"imageName = Crit"}), assign("iconDiamond", {"imageName = coinIcon"}),
                 assign("iconGold", {"imageName = glod1"})})},
    };
    // The whole table goes to the helper in one call, so a new layout needs just a row above.
    expectLayouts(all);
}

} // namespace
} // namespace kv::ui

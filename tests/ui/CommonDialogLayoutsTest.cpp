/*
 * Pins the children of five dialog layouts: their order, names, kinds and parameters. Each child
 * is flattened into one line of text and the whole list is compared with the expected one, so a
 * missing, additional, moved or altered child fails and prints both lists.
 */
#include "ui/layout/LayoutLibrary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "tests/ui/UiTestSupport.h"
#include "ui/layout/LayoutChild.h"
#include "ui/layout/LayoutDef.h"

namespace kv::ui {
namespace {

// A child's kind and its parameters in key order, numbers in decimal.
std::string describe(const LayoutChild& child)
{
    // A child without parameters gives just its name and kind, as in "txtContent TextField".
    std::ostringstream out;
    out << child.name << " " << child.kind;
    for (const auto& [key, value] : child.params) {
        out << " " << key << "=";
        // Text is tried first and a number is the fallback. The cast drops any fraction, so 26.5
        // would read as 26.
        if (auto text = child.str(key))
            out << *text;
        else
            out << static_cast<long long>(child.number(key, NAN));
    }
    return out.str();
}

TEST(CommonDialogLayoutsTest, EachLayoutDeclaresItsChildrenInOrderWithTheirParameters)
{
    test::UiClean clean;
    struct Case {
        const char* layout;
        std::vector<std::string> children;
    };
    // Colours appear in decimal because of the cast in describe: 5513488 is 0x542110 and 7428932
    // is 0x715B44. Parameters follow key order, not the order in the layout file, so a new one
    // must be inserted at its sorted place.
    const Case cases[] = {
        {"MsgRegisterUI",
         {"bg_prompt UICommonImageTP imageName=prompt", "bg_9s0 UIScale9Image imageSkin=9s_0",
          "bg_9s4 UIScale9Image imageSkin=9s_4",
          "textmsgframe UIHTMLText fontColor=5513488 fontSize=26 hAlign=center text= vAlign=center"}},
        {"ConfirmBoxUIMC",
         {"bg_9s0 UIScale9Image imageSkin=9s_0", "bg_9s4 UIScale9Image imageSkin=9s_4",
          "buttonYes KvButtonTP buttonType=redButton label=确定",
          "buttonNo KvButtonTP buttonType=greenButton label=取消", "txtContent TextField"}},
        {"MessageBoxUIMC",
         {"bg_9s0 UIScale9Image imageSkin=9s_0", "bg_9s4 UIScale9Image imageSkin=9s_4",
          "buttonOK KvButtonTP buttonType=redButton label=确定", "txtContent TextField"}},
        {"GameTipsUIMC",
         {"controlPoint UILocationPoint", "txtMainText TextField",
          "numberBg UIScale3Image direction=horizontal imageSkin=3s_numberBg", "topFunctionPoint UILocationPoint",
          "iconPoint UILocationPoint", "txtText2 UIHTMLText fontColor=7428932 fontSize=24 hAlign=left text= vAlign=top",
          "txtTopText TextField", "txtText1 UIHTMLText fontColor=7428932 fontSize=28 hAlign=left text= vAlign=top",
          "downFunctionPoint UILocationPoint", "bg_glod UICommonImageTP imageName=glod1",
          "closeButton UICommonButtonPT typeName=close", "rankImg UIImage imageName=rank", "txtSellPrice TextField",
          "txtTypeText TextField", "txtNameText TextField", "manTextPiont UILocationPoint"}},
        {"gmconsoleUIMC",
         {"textvalue TextField", "backButton UICommonButtonPT typeName=back",
          "clearButton KvButtonTP buttonType=redButton label=清空", "textimport KvUIInputTP",
          "sendButton KvButtonTP buttonType=redButton label=发送",
          "testButton KvButtonTP buttonType=redButton label=退出"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        LayoutDefPtr layout = test::fixtureLayout(c.layout);
        // A layout that cannot be loaded ends the whole test here, since the loop below
        // dereferences it.
        ASSERT_TRUE(layout);
        std::vector<std::string> children;
        for (const LayoutChild& child : layout->children)
            children.push_back(describe(child));
        EXPECT_EQ(children, c.children);
    }
}

} // namespace
} // namespace kv::ui

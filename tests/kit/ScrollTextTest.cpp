#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kit/ScrollText.h"
#include "scene/text/TextField.h"
#include "tests/kit/KitTestSupport.h"

namespace kv::kit {
namespace {

TEST(ScrollText, ScrollsOnlyWhenTallerThanItsBox)
{
    test::KitScene kit;
    auto text = std::make_shared<ScrollText>();
    text->setSize(200, 100);
    text->setFontSize(16);
    kit.stage->addChild(text);
    text->setText("one line");
    text->validate();
    EXPECT_EQ(text->maxVerticalScrollPosition(), 0);
    EXPECT_EQ(text->maxHorizontalScrollPosition(), 0);

    std::string tall;
    for (int i = 0; i < 30; ++i)
        tall += "line " + std::to_string(i) + "\n";
    text->setText(tall);
    text->validate();
    EXPECT_GT(text->contentHeight(), 300);
    EXPECT_EQ(text->maxVerticalScrollPosition(), text->contentHeight() - 100);
    EXPECT_EQ(text->maxHorizontalScrollPosition(), 0);
    text->scrollToPosition(0, 50);
    EXPECT_EQ(text->textField()->y() + text->viewPort()->y(), -50);
}

TEST(ScrollText, MarkupIsReadOnlyWithHtmlOn)
{
    ScrollText text;
    text.setText("<b>bold</b>");
    text.validate();
    EXPECT_FALSE(text.textField()->isHtml());
    EXPECT_EQ(text.textField()->text(), "<b>bold</b>");
    text.setIsHTML(true);
    text.validate();
    EXPECT_TRUE(text.textField()->isHtml());
}

TEST(ScrollText, TheTextContainerPointIsZeroUntilLaidOutThenOnTheStage)
{
    test::KitScene kit;
    auto holder = std::make_shared<scene::Sprite>();
    holder->setX(40);
    holder->setY(30);
    holder->setScaleX(2);
    holder->setScaleY(0.5);
    auto text = std::make_shared<ScrollText>();
    text->setSize(200, 100);
    text->setPadding(5);
    text->setX(10);
    holder->addChild(text);
    kit.stage->addChild(holder);
    EXPECT_EQ(text->getTxtContainerPoint().x, 0);
    kit.frame();
    const scene::Point point = text->getTxtContainerPoint();
    EXPECT_DOUBLE_EQ(point.x, 40 + (10 + 5) * 2);
    EXPECT_DOUBLE_EQ(point.y, 30 + 5 * 0.5);
    EXPECT_DOUBLE_EQ(text->getTxtContainerScaleX(), 2);
    EXPECT_DOUBLE_EQ(text->getTxtContainerScaleY(), 0.5);
}

} // namespace
} // namespace kv::kit

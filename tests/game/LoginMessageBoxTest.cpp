#include <gtest/gtest.h>

#include "game/LoginMessageBox.h"
#include "scene/display/Quad.h"
#include "scene/display/Sprite.h"

namespace kv::game::test {
namespace {

TEST(LoginMessageBox, ShowsTheReasonOnTopOnceAndCloses)
{
    auto root = std::make_shared<scene::Sprite>();
    root->addChild(std::make_shared<scene::Quad>(10, 10));
    auto box = LoginMessageBox::create();
    box->show(*root, "wrong account or password");
    EXPECT_EQ(box->text(), "wrong account or password");
    EXPECT_EQ(box->parent(), root.get());
    EXPECT_EQ(root->getChildIndex(box.get()), 1);
    // Something added above it, then a second failure: one box, on top again, with the new text.
    root->addChild(std::make_shared<scene::Quad>(10, 10));
    box->show(*root, "unknown server");
    EXPECT_EQ(root->numChildren(), 3);
    EXPECT_EQ(root->getChildIndex(box.get()), 2);
    EXPECT_EQ(box->text(), "unknown server");
    // It covers the whole design area, so touches do not reach the scene below.
    EXPECT_EQ(box->hitTest({1100, 700}, true), box->getChildAt(0));
    box->close();
    EXPECT_EQ(box->parent(), nullptr);
    box->close();
}

} // namespace
} // namespace kv::game::test

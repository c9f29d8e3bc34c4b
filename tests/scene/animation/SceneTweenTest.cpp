/*
 * Animates properties of a Quad, a Sprite and a Rectangle by name, with tweens that are advanced
 * directly and need no juggler. All three run for half their time, so each value must lie midway
 * between its start and its end.
 */
#include <gtest/gtest.h>

#include <memory>

#include "scene/animation/Tween.h"
#include "scene/display/Quad.h"
#include "scene/display/Sprite.h"
#include "scene_events/geom/Rectangle.h"

using namespace kv::scene;

// The scene graph's own properties need no registration by the caller.
TEST(SceneTween, DisplayObjectsQuadColourAndRectanglesAnimateByName)
{
    auto quad = std::make_shared<Quad>(10, 10, 0x000000);
    auto sprite = std::make_shared<Sprite>();
    auto rect =
        std::make_shared<Rectangle>(Rectangle{0, 0, 10, 10}); // braced: clang 14 has no parenthesised aggregates

    Tween quadTween(quad, 1.0);
    quadTween.animate("x", 100);
    quadTween.animate("alpha", 0);
    quadTween.animate("color", 0x0000FF);
    // Passed as its base class, so "rotation" has to be found through a DisplayObject pointer.
    Tween spriteTween(std::static_pointer_cast<DisplayObject>(sprite), 1.0);
    spriteTween.animate("rotation", 1.0);
    Tween rectTween(rect, 1.0);
    rectTween.animate("width", 30);

    quadTween.advanceTime(0.5);
    spriteTween.advanceTime(0.5);
    // The width goes from 10 to 30, so half the time gives 20.
    rectTween.advanceTime(0.5);
    EXPECT_DOUBLE_EQ(quad->x(), 50);
    EXPECT_DOUBLE_EQ(quad->alpha(), 0.5);
    EXPECT_EQ(quad->color(), 0x00007Fu) << "a plain number: 127.5 converts to 127";
    EXPECT_DOUBLE_EQ(sprite->rotation(), 0.5);
    EXPECT_DOUBLE_EQ(rect->width, 20);
}

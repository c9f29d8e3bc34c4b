/*
 * Checks a single display object: the values its setters keep, the matrix built from its
 * placement, conversion between coordinate spaces, hit tests and the listeners tied to the stage.
 * The matrix is approached from both sides, built from position, pivot, scale and angles, and
 * taken apart again when it is set directly. The last tests run a list of steps on the same
 * object, since kept values such as the sine, the cached matrix or the visibility flag can only go
 * stale across a sequence of changes. The order of those steps is therefore part of the test.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>

#include "base/Errors.h"
#include "scene/display/Quad.h"
#include "scene/display/Sprite.h"
#include "scene/display/Stage.h"
#include "scene_events/EnterFrameEvent.h"

using namespace kv::scene;
using std::numbers::pi;

namespace {

// Compares with an absolute tolerance, since sines and cosines round; results that must be exact
// are compared directly elsewhere.
void expectMatrix(const Matrix& m, const Matrix& e)
{
    EXPECT_NEAR(m.a, e.a, 1e-9);
    EXPECT_NEAR(m.b, e.b, 1e-9);
    EXPECT_NEAR(m.c, e.c, 1e-9);
    EXPECT_NEAR(m.d, e.d, 1e-9);
    EXPECT_NEAR(m.tx, e.tx, 1e-9);
    EXPECT_NEAR(m.ty, e.ty, 1e-9);
}

// Has two methods that do the same so that one object can supply two distinct listeners, which are
// told apart by object and method together.
struct FrameCounter {
    void onFrame() { ++frames; }
    void onOtherFrame() { ++frames; }
    int frames = 0;
};

} // namespace

TEST(DisplayObject, AnglesAreNormalised)
{
    // Angles are brought into -pi to pi by whole turns, and both ends stay as they are: pi is not
    // turned into -pi. For example 3 * pi / 2 - 2 * pi gives -pi / 2.
    const std::pair<double, double> cases[] = {{3 * pi / 2, -pi / 2}, {2 * pi, 0},          {pi, pi}, {-pi, -pi},
                                               {3 * pi, pi},          {-3 * pi / 2, pi / 2}};
    Quad quad(10, 10);
    for (auto [in, out] : cases) {
        quad.setRotation(in);
        EXPECT_NEAR(quad.rotation(), out, 1e-12) << in;
    }
}

TEST(DisplayObject, AlphaIsClamped)
{
    Sprite sprite;
    sprite.setAlpha(1.5);
    EXPECT_EQ(sprite.alpha(), 1.0);
    sprite.setAlpha(-0.2);
    EXPECT_EQ(sprite.alpha(), 0.0);
}

TEST(DisplayObject, AlignPivot)
{
    Quad quad(100, 50);
    // Without arguments the pivot goes to the centre, 100 / 2 = 50 and 50 / 2 = 25.
    quad.alignPivot();
    EXPECT_EQ(quad.pivotX(), 50);
    EXPECT_EQ(quad.pivotY(), 25);
    quad.alignPivot("right", "bottom");
    EXPECT_EQ(quad.pivotX(), 100);
    EXPECT_EQ(quad.pivotY(), 50);
    try {
        quad.alignPivot("middle");
        FAIL();
    } catch (const kv::base::ArgumentError& e) {
        EXPECT_STREQ(e.what(), "Invalid horizontal alignment: middle");
    }
    EXPECT_THROW(quad.alignPivot("left", "middle"), kv::base::ArgumentError);
    // The horizontal part is applied before the vertical one is rejected, so the failed call has
    // still moved the pivot to the left edge.
    EXPECT_EQ(quad.pivotX(), 0);
}

TEST(DisplayObject, WidthSetterScales)
{
    auto sprite = std::make_shared<Sprite>();
    sprite->addChild(std::make_shared<Quad>(100, 10));
    sprite->setScaleX(0.5);
    sprite->setWidth(200);
    // The new scale comes from the unscaled width, 200 / 100 = 2, and replaces the old 0.5 instead
    // of multiplying it.
    EXPECT_DOUBLE_EQ(sprite->scaleX(), 2.0);

    Sprite empty;
    empty.setScaleX(0.5);
    empty.setWidth(200);
    // With no content the width is zero and there is nothing to divide by, so the scale falls back
    // to 1.
    EXPECT_EQ(empty.scaleX(), 1.0);
}

TEST(DisplayObject, TransformationMatrixFromPlacement)
{
    struct Case {
        const char* what;
        double x, y, pivotX, pivotY, scale, rotation, skewX, skewY;
        Matrix expected;
    };
    const double s = std::sin(0.5), c = std::cos(0.5);
    // The pivot is sent through the scale and turn and then subtracted from the position. In the
    // first case that gives 10 - 5 * 2 = 0 and 20 - 5 * 2 = 10. In the second a quarter turn sends
    // the pivot 10,0 to 0,10, which leaves 0,-10.
    const Case cases[] = {
        {"scaled", 10, 20, 5, 5, 2, 0, 0, 0, {2, 0, 0, 2, 0, 10}},
        {"rotated about a pivot", 0, 0, 10, 0, 1, pi / 2, 0, 0, {0, 1, -1, 0, 0, -10}},
        {"skewed x", 3, 4, 0, 0, 1, 0, 0.5, 0, {1, 0, -s, c, 3, 4}},
        {"skewed y with pivot", 3, 4, 1, 2, 1, 0, 0, 0.5, {c, s, 0, 1, 3 - c, 4 - s - 2}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Quad quad(10, 10);
        quad.setX(k.x);
        quad.setY(k.y);
        quad.setPivotX(k.pivotX);
        quad.setPivotY(k.pivotY);
        quad.setScaleX(k.scale);
        quad.setScaleY(k.scale);
        quad.setRotation(k.rotation);
        quad.setSkewX(k.skewX);
        quad.setSkewY(k.skewY);
        expectMatrix(quad.transformationMatrix(), k.expected);
    }
}

TEST(DisplayObject, MatrixDecomposition)
{
    struct Case {
        const char* what;
        Matrix matrix;
        double scaleX, scaleY, rotation, skewX, skewY;
    };
    const double c = std::cos(pi / 6), s = std::sin(pi / 6);
    // A half turn reads back as both scales being -1 with no rotation, which gives the same
    // matrix. For the all-zero matrix NAN marks the scales as not compared; its angles must still
    // come out as 0 and not as NaN.
    const Case cases[] = {
        {"rotation and scale", {2 * c, 2 * s, -2 * s, 2 * c, 7, 8}, 2, 2, pi / 6, 0, 0},
        {"half turn", {-1, 0, 0, -1, 0, 0}, -1, -1, 0, 0, 0},
        {"identity", {1, 0, 0, 1, 0, 0}, 1, 1, 0, 0, 0},
        {"degenerate", {0, 0, 0, 0, 1, 2}, NAN, NAN, 0, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Quad quad(10, 10);
        quad.setPivotX(3);
        quad.setTransformationMatrix(k.matrix);
        if (!std::isnan(k.scaleX)) {
            EXPECT_NEAR(quad.scaleX(), k.scaleX, 1e-9);
            EXPECT_NEAR(quad.scaleY(), k.scaleY, 1e-9);
        }
        EXPECT_NEAR(quad.rotation(), k.rotation, 1e-9);
        EXPECT_NEAR(quad.skewX(), k.skewX, 1e-9);
        EXPECT_NEAR(quad.skewY(), k.skewY, 1e-9);
        // The matrix already holds the final position, so an earlier pivot has to go back to 0 or
        // it would shift the object a second time.
        EXPECT_EQ(quad.pivotX(), 0);
        EXPECT_EQ(quad.x(), k.matrix.tx);
        // Exact equality is meant: the matrix is kept as given and not rebuilt from the parts it
        // was split into.
        EXPECT_EQ(quad.transformationMatrix(), k.matrix);
    }
    Quad quad(10, 10);
    quad.setTransformationMatrix({2 * c, 2 * s, -2 * s, 2 * c, 7, 8});
    // A later change does rebuild the matrix from those parts, so this checks that they describe
    // the same turn and scale, with only 7 replaced by 1.
    quad.setX(1);
    expectMatrix(quad.transformationMatrix(), {2 * c, 2 * s, -2 * s, 2 * c, 1, 8});
}

TEST(DisplayObject, MatrixBetweenObjects)
{
    auto root = std::make_shared<Sprite>();
    auto a = std::make_shared<Sprite>();
    auto b = std::make_shared<Sprite>();
    auto child = std::make_shared<Quad>(10, 10);
    root->addChild(a);
    root->addChild(b);
    a->addChild(child);
    root->setX(100);
    a->setX(10);
    a->setRotation(pi / 2);
    b->setY(5);
    b->setScaleX(2);
    child->setX(3);

    // Going from one sibling to the other leads up into the common parent and down again through
    // the inverse. The parent's own position of 100 must not appear in the result.
    Matrix expectedSiblings = a->transformationMatrix();
    Matrix inverseB = b->transformationMatrix();
    inverseB.invert();
    expectedSiblings.concat(inverseB);
    expectMatrix(a->getTransformationMatrix(b.get()), expectedSiblings);

    // The innermost matrix comes first and each concat adds the next space outwards. The point 1,1
    // moves to 4,1 in the rotated parent, is turned to -1,4 and ends at 9,4 in the root. The
    // root's own matrix counts only for a null target.
    Matrix toRoot = child->transformationMatrix();
    toRoot.concat(a->transformationMatrix());
    expectMatrix(child->getTransformationMatrix(root.get()), toRoot);
    Matrix toNull = toRoot;
    toNull.concat(root->transformationMatrix());
    expectMatrix(child->getTransformationMatrix(nullptr), toNull);
    Matrix fromRoot = toRoot;
    fromRoot.invert();
    expectMatrix(root->getTransformationMatrix(child.get()), fromRoot);
    expectMatrix(child->getTransformationMatrix(child.get()), Matrix{});

    Quad lonely(5, 5);
    lonely.setX(4);
    expectMatrix(lonely.getTransformationMatrix(nullptr), lonely.transformationMatrix());
    try {
        lonely.getTransformationMatrix(child.get());
        FAIL();
    } catch (const kv::base::ArgumentError& e) {
        EXPECT_STREQ(e.what(), "Object not connected to target");
    }
    // The ancestor scratch list is empty again: the next search still works.
    expectMatrix(a->getTransformationMatrix(b.get()), expectedSiblings);

    Sprite unplaced;
    EXPECT_EQ(unplaced.localToGlobal({3, 4}), (Point{3, 4}));
    // Going out and back must return the starting point, within rounding, through the quarter turn
    // of the parent.
    const Point global = child->localToGlobal({1, 1});
    const Point back = child->globalToLocal(global);
    EXPECT_NEAR(back.x, 1, 1e-9);
    EXPECT_NEAR(back.y, 1, 1e-9);
}

TEST(DisplayObject, HitTestEdges)
{
    Quad quad(100, 50);
    struct Case {
        Point point;
        bool forTouch;
        bool visible;
        bool touchable;
        bool hit;
    };
    // The near edges belong to the quad and the far ones do not: 0,0 hits, while an x of 100 or a
    // y of 50 misses. Visibility and touchability are looked at only when the test is for a touch,
    // so the last case hits with both switched off.
    const Case cases[] = {
        {{0, 0}, false, true, true, true},    {{100, 10}, false, true, true, false},
        {{10, 50}, false, true, true, false}, {{99.9, 49.9}, false, true, true, true},
        {{5, 5}, true, false, true, false},   {{5, 5}, true, true, false, false},
        {{5, 5}, false, false, false, true},
    };
    for (const Case& c : cases) {
        quad.setVisible(c.visible);
        quad.setTouchable(c.touchable);
        EXPECT_EQ(quad.hitTest(c.point, c.forTouch) != nullptr, c.hit)
            << c.point.x << "," << c.point.y << " touch=" << c.forTouch;
    }
}

TEST(DisplayObject, EnterFrameFollowsTheStage)
{
    auto stage = std::make_shared<Stage>(100, 100);
    auto sprite = std::make_shared<Sprite>();
    FrameCounter counter;
    // Added before the sprite is on a stage, so the first frame passes unheard. From then on
    // joining and leaving the stage must switch the frames on and off without the listener being
    // added again.
    sprite->addEventListener(Event::ENTER_FRAME, &counter, &FrameCounter::onFrame);

    stage->advanceTime(0.1);
    EXPECT_EQ(counter.frames, 0);
    stage->addChild(sprite);
    stage->advanceTime(0.1);
    EXPECT_EQ(counter.frames, 1);
    sprite->removeFromParent();
    stage->advanceTime(0.1);
    EXPECT_EQ(counter.frames, 1);
    stage->addChild(sprite);
    stage->advanceTime(0.1);
    EXPECT_EQ(counter.frames, 2);
    // The sprite is still on the stage, but its listeners are gone, so the count stays at 2.
    sprite->dispose();
    stage->advanceTime(0.1);
    EXPECT_EQ(counter.frames, 2);
}

TEST(DisplayObject, TwoEnterFrameListenersRegisterOnce)
{
    auto stage = std::make_shared<Stage>(100, 100);
    auto sprite = std::make_shared<Sprite>();
    stage->addChild(sprite);
    FrameCounter counter;
    sprite->addEventListener(Event::ENTER_FRAME, &counter, &FrameCounter::onFrame);
    sprite->addEventListener(Event::ENTER_FRAME, &counter, &FrameCounter::onOtherFrame);
    stage->advanceTime(0.1);
    // Two listeners share one registration with the stage. If each had its own, both would run
    // twice in a frame and the count would be 4.
    EXPECT_EQ(counter.frames, 2);
    // The registration must last until the last listener is removed: one is left here and still
    // hears the next frame.
    sprite->removeEventListener(Event::ENTER_FRAME, &counter, &FrameCounter::onFrame);
    stage->advanceTime(0.1);
    EXPECT_EQ(counter.frames, 3);
    sprite->removeEventListener(Event::ENTER_FRAME, &counter, &FrameCounter::onOtherFrame);
    stage->advanceTime(0.1);
    EXPECT_EQ(counter.frames, 3);

    double passed = 0;
    sprite->addEventListener(Event::ENTER_FRAME,
                             [&](Event& e) { passed = dynamic_cast<EnterFrameEvent&>(e).passedTime(); });
    stage->advanceTime(0.25);
    EXPECT_EQ(passed, 0.25);
}

TEST(DisplayObject, HandCursorListenerIsAddedOnce)
{
    Quad quad(10, 10);
    quad.setUseHandCursor(true);
    // The second call must change nothing. A listener added twice could outlive the single removal
    // below.
    quad.setUseHandCursor(true);
    EXPECT_TRUE(quad.hasEventListener("touch"));
    quad.setUseHandCursor(false);
    EXPECT_FALSE(quad.hasEventListener("touch"));
}

TEST(DisplayObject, RemovedFromStageIsNotDispatchedOffStage)
{
    Quad quad(10, 10);
    int heard = 0;
    quad.addEventListener(Event::REMOVED_FROM_STAGE, [&] { ++heard; });
    // The quad was never on a stage, so the event is dropped even though it is dispatched by hand.
    quad.dispatchEventWith(Event::REMOVED_FROM_STAGE);
    EXPECT_EQ(heard, 0);
}

namespace {
// Overrides nothing, which the language allows; the members a subclass has to supply report this
// with an error when they are called.
class Bare : public DisplayObject { };
} // namespace

TEST(DisplayObject, AbstractMembersAndOrphanRemoval)
{
    Bare bare;
    try {
        bare.getBounds(&bare);
        FAIL();
    } catch (const kv::base::AbstractMethodError& e) {
        EXPECT_STREQ(e.what(), "Method needs to be implemented in subclass");
    }
    bare.addEventListener("x", [] {});
    // With no parent there is nothing to leave, and the call goes through quietly. Disposal, when
    // asked for, still happens, as the missing listener shows below.
    bare.removeFromParent(false);
    EXPECT_TRUE(bare.hasEventListener("x"));
    bare.removeFromParent(true);
    EXPECT_FALSE(bare.hasEventListener("x"));
}

TEST(DisplayObject, MatrixFollowsEveryChangeOfPlacement)
{
    // The sine and cosine are kept between changes of the rotation: each step must still give the full matrix.
    auto expected = [](const Quad& q) {
        const double cs = std::cos(q.rotation());
        const double sn = std::sin(q.rotation());
        const double a = q.scaleX() * cs, b = q.scaleX() * sn, c = -q.scaleY() * sn, d = q.scaleY() * cs;
        return Matrix{a, b, c, d, q.x() - q.pivotX() * a - q.pivotY() * c, q.y() - q.pivotX() * b - q.pivotY() * d};
    };
    struct Step {
        const char* what;
        void (*apply)(Quad&);
    };
    const Step steps[] = {
        {"turned", [](Quad& q) { q.setRotation(0.5); }},
        {"moved", [](Quad& q) { q.setX(30); }},
        {"scaled", [](Quad& q) { q.setScaleY(2); }},
        {"turned back to zero", [](Quad& q) { q.setRotation(0); }},
        {"pivoted while unturned", [](Quad& q) { q.setPivotX(4); }},
        {"turned again", [](Quad& q) { q.setRotation(-2); }},
        {"given a matrix",
         [](Quad& q) {
             // A plain quarter turn, which splits into a rotation without skew. It also replaces
             // the scale of 2 and the pivot of 4 set by earlier steps.
             q.setTransformationMatrix(Matrix{0, 1, -1, 0, 5, 6});
         }},
        {"moved after the matrix", [](Quad& q) { q.setY(9); }},
        {"turned by a whole turn and a bit", [](Quad& q) { q.setRotation(2 * pi + 0.25); }},
        {"turned to zero once more", [](Quad& q) { q.setRotation(0); }},
        {"turned back to where it was", [](Quad& q) { q.setRotation(0.25); }},
    };
    Quad quad(10, 10);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.apply(quad);
        expectMatrix(quad.transformationMatrix(), expected(quad));
    }
}

TEST(DisplayObject, DrawnMatrixIsTheTransformationMatrixToTheBit)
{
    // Drawing makes the matrix of a changed object without caching it; the cache, where valid, is what it draws.
    struct Step {
        const char* what;
        void (*apply)(Quad&);
    };
    const Step steps[] = {
        {"placed and turned",
         [](Quad& q) {
             q.setX(3.3);
             q.setY(-7.1);
             q.setPivotX(1.7);
             q.setPivotY(-0.3);
             q.setRotation(0.9);
         }},
        {"scaled, mirrored", [](Quad& q) { q.setScaleX(-1.75); }},
        {"turned back to zero", [](Quad& q) { q.setRotation(0); }},
        {"skewed", [](Quad& q) { q.setSkewX(0.3); }},
        {"skew taken back", [](Quad& q) { q.setSkewX(0); }},
        {"skewed both ways alike",
         [](Quad& q) {
             q.setSkewY(0.45);
             q.setSkewX(0.45);
         }},
        {"given a matrix",
         [](Quad& q) {
             q.setTransformationMatrix(Matrix{0.6, 0.8, -0.8, 0.6, 5.5, 6.25});
         }},
        {"given a skewed matrix",
         [](Quad& q) {
             q.setTransformationMatrix(Matrix{1, 0.5, 0, 1, 2, 3});
         }},
        {"moved after the matrix", [](Quad& q) { q.setY(9); }},
        {"turned by a whole turn and a bit", [](Quad& q) { q.setRotation(2 * pi + 0.25); }},
        {"pivot at minus zero",
         [](Quad& q) {
             q.setPivotX(-0.0);
             q.setRotation(0);
         }},
    };
    // Compares the stored bits and not the values, so 0.0 and -0.0 count as different, which an
    // ordinary comparison would let pass.
    const auto bits = [](const Matrix& m) {
        std::array<std::uint64_t, 6> result{};
        const double values[6] = {m.a, m.b, m.c, m.d, m.tx, m.ty};
        std::memcpy(result.data(), values, sizeof values);
        return result;
    };
    // Asking for the transformation matrix may fill the cache, so a second quad goes through the
    // same steps and supplies the expected value without disturbing the first.
    Quad drawn(10, 10);
    Quad cached(10, 10);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.apply(drawn);
        step.apply(cached);
        // Twice: the first call may make the matrix, the second reads whatever the first left.
        for (int i = 0; i < 2; ++i) {
            // Filled with a value that none of the expected matrices holds throughout, so that an
            // untouched scratch matrix cannot pass as a result.
            Matrix scratch{9, 9, 9, 9, 9, 9};
            EXPECT_EQ(bits(drawn.drawnMatrix(scratch)), bits(cached.transformationMatrix()));
        }
        // Also brings the first quad's cache up to date, so the next step starts from a valid
        // cache and has to invalidate it.
        EXPECT_EQ(bits(drawn.transformationMatrix()), bits(cached.transformationMatrix()));
    }
}

TEST(DisplayObject, VisibleAreaFollowsEverySetter)
{
    // Kept as a flag: every setter of alpha, visibility and scale must keep it in step.
    struct Step {
        const char* what;
        void (*apply)(Quad&);
        bool visible;
    };
    // One quad goes through all the steps, so most of them undo what the one before did. The
    // matrix with scales 2 and 3, for instance, has to lift the flat y scale of 0, and an alpha of
    // -1 is clamped to 0 and hides the quad again.
    const Step steps[] = {
        {"transparent", [](Quad& q) { q.setAlpha(0); }, false},
        {"faint", [](Quad& q) { q.setAlpha(0.25); }, true},
        {"hidden", [](Quad& q) { q.setVisible(false); }, false},
        {"shown", [](Quad& q) { q.setVisible(true); }, true},
        {"flat in x", [](Quad& q) { q.setScaleX(0); }, false},
        {"mirrored in x", [](Quad& q) { q.setScaleX(-2); }, true},
        {"flat in y", [](Quad& q) { q.setScaleY(0); }, false},
        {"given a matrix",
         [](Quad& q) {
             q.setTransformationMatrix(Matrix{2, 0, 0, 3, 1, 1});
         },
         true},
        {"given a flat matrix",
         [](Quad& q) {
             q.setTransformationMatrix(Matrix{0, 0, 0, 0, 1, 1});
         },
         false},
        {"scaled back", [](Quad& q) { q.setTransformationMatrix(Matrix{}); }, true},
        {"no width", [](Quad& q) { q.setWidth(0); }, false},
        {"a width again", [](Quad& q) { q.setWidth(20); }, true},
        {"alpha below zero", [](Quad& q) { q.setAlpha(-1); }, false},
    };
    Quad quad(10, 10);
    EXPECT_TRUE(quad.hasVisibleArea());
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.apply(quad);
        EXPECT_EQ(quad.hasVisibleArea(), step.visible);
        // Compares the flag with the same condition worked out from the getters, which also
        // catches a wrong expectation in the table.
        EXPECT_EQ(quad.hasVisibleArea(),
                  quad.alpha() != 0 && quad.visible() && quad.scaleX() != 0 && quad.scaleY() != 0);
    }
}

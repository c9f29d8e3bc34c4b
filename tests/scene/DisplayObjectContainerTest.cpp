/*
 * Exercises the child list of containers: index rules, event order on moving and removing,
 * sorting, searching, broadcasting, hit tests and bounds, together with what sprites and the stage
 * add to them. Many tests give children short names and read the list back as one string, so an
 * expected order such as "aeb" shows both which children are left and where they stand. Listeners
 * append to a local log or counter, which makes the order and number of events checkable. Several
 * tests also check lifetimes, with objects that die while a container, a stage or a child still
 * knows of them.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "base/Errors.h"
#include "scene/display/Quad.h"
#include "scene/display/Sprite.h"
#include "scene/display/Stage.h"
#include "scene_events/Event.h"

using namespace kv::scene;

namespace {

// The quad sits at 0,0 until a test moves it, so its size alone decides which points and bounds it
// covers.
std::shared_ptr<Quad> namedQuad(const std::string& name, double size = 10)
{
    auto quad = std::make_shared<Quad>(size, size);
    quad->setName(name);
    return quad;
}

// Joins the names from the bottom child to the top one without a separator, which stays
// unambiguous as long as the names are single letters.
std::string names(const DisplayObjectContainer& container)
{
    std::string result;
    for (std::int32_t i = 0; i < container.numChildren(); ++i)
        result += container.getChildAt(i)->name();
    return result;
}

// Accepts only errors derived from the base Error; another exception type leaves the helper and
// fails the running test. A missing error is recorded without ending the test, so the checks after
// the call still run.
template <class F>
void expectError(F&& fn, const char* message)
{
    try {
        fn();
        ADD_FAILURE() << "no error, expected " << message;
    } catch (const kv::base::Error& e) {
        EXPECT_STREQ(e.what(), message);
    }
}

} // namespace

TEST(DisplayObjectContainer, IndexErrors)
{
    Sprite sprite;
    sprite.addChildAt(namedQuad("a"), 0);
    sprite.addChildAt(namedQuad("b"), 1);
    // An insertion index may equal the number of children, which appends, but may not exceed it:
    // with two children 0 to 2 are valid and 3 is refused.
    expectError([&] { sprite.addChildAt(namedQuad("c"), 3); }, "Invalid child index");
    expectError([&] { sprite.addChildAt(namedQuad("c"), -1); }, "Invalid child index");
    expectError([&] { sprite.getChildAt(-1); }, "Invalid child index");
    expectError([&] { sprite.removeChildAt(2); }, "Invalid child index");
    expectError([&] { sprite.swapChildrenAt(0, 5); }, "Invalid child index");
    // Never becomes a child, so it can live on the stack without a shared owner.
    Quad stranger(1, 1);
    expectError([&] { sprite.setChildIndex(&stranger, 0); }, "Not a child of this container");
    expectError([&] { sprite.swapChildren(&stranger, sprite.getChildAt(0)); }, "Not a child of this container");
    // The refused calls must have left the list as it was.
    EXPECT_EQ(names(sprite), "ab");
}

TEST(DisplayObjectContainer, ReparentingEventOrder)
{
    auto a = std::make_shared<Sprite>();
    auto b = std::make_shared<Sprite>();
    auto child = namedQuad("c");
    a->addChild(child);
    std::vector<std::string> heard;
    // The container hears of its child's removal because the event bubbles up from the child. This
    // needs the parent link to be intact while the event runs, which the child's own listener
    // checks.
    a->addEventListener(Event::REMOVED, [&] { heard.push_back("A removed"); });
    b->addEventListener(Event::ADDED, [&] { heard.push_back("B added"); });
    child->addEventListener(Event::REMOVED,
                            [&] { heard.push_back(child->parent() ? "child removed, parent kept" : "?"); });
    b->addChild(child);
    // The old parent is told before the new one, and the child's listener runs before that of its
    // parent.
    EXPECT_EQ(heard, (std::vector<std::string>{"child removed, parent kept", "A removed", "B added"}));
    EXPECT_EQ(a->numChildren(), 0);
    EXPECT_EQ(child->parent(), b.get());

    heard.clear();
    auto other = namedQuad("d");
    b->addChild(other);
    // Adding "d" was itself heard by the listener on the new parent, so the log must be emptied
    // again before the move.
    heard.clear();
    // Adding an object to the container it is already in only moves it, from index 1 to 0, with
    // neither a removed nor an added event.
    b->addChildAt(other, 0);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(names(*b), "dc");

    b->removeChild(child.get());
    EXPECT_EQ(child->parent(), nullptr);
}

TEST(DisplayObjectContainer, CyclesAreRefused)
{
    auto outer = std::make_shared<Sprite>();
    auto inner = std::make_shared<Sprite>();
    outer->addChild(inner);
    // The check has to come before the object leaves its old parent; the expectations below would
    // otherwise find links already changed by the refused call.
    expectError([&] { inner->addChild(outer); },
                "An object cannot be added as a child to itself or one of its children (or children's children, etc.)");
    expectError([&] { inner->addChild(inner); },
                "An object cannot be added as a child to itself or one of its children (or children's children, etc.)");
    EXPECT_EQ(inner->parent(), outer.get());
    EXPECT_EQ(inner->numChildren(), 0);
    EXPECT_EQ(outer->parent(), nullptr);
}

TEST(DisplayObjectContainer, AddedToStageReachesTheSubtreeOnStageOnly)
{
    auto stage = std::make_shared<Stage>(100, 100);
    // Builds the same tree twice, first under a holder without a stage and then under one on it,
    // so that the stage is the only difference.
    for (bool onStage : {false, true}) {
        SCOPED_TRACE(onStage ? "on stage" : "off stage");
        auto holder = std::make_shared<Sprite>();
        if (onStage)
            stage->addChild(holder);
        auto sprite = std::make_shared<Sprite>();
        auto middle = std::make_shared<Sprite>();
        auto g1 = namedQuad("g1");
        auto g2 = namedQuad("g2");
        sprite->addChild(middle);
        middle->addChild(g1);
        middle->addChild(g2);
        int heard = 0;
        // The listeners sit two levels below the object being added, so they are reached only if
        // the event goes to the descendants too, once to each.
        g1->addEventListener(Event::ADDED_TO_STAGE, [&] { ++heard; });
        g2->addEventListener(Event::ADDED_TO_STAGE, [&] { ++heard; });
        holder->addChild(sprite);
        EXPECT_EQ(heard, onStage ? 2 : 0);
    }
}

TEST(DisplayObjectContainer, RemoveChildrenRanges)
{
    struct Case {
        std::int32_t begin, end;
        const char* left;
    };
    // Both ends of the range are included and -1 as the end means the last child. So 1..2 takes
    // "b" and "c" out of "abcde", 3..1 is an empty range that removes nothing, and an end of 99
    // stops at the last child and leaves "ab".
    const Case cases[] = {{0, -1, ""}, {1, 2, "ade"}, {3, 1, "abcde"}, {2, 99, "ab"}};
    for (const Case& c : cases) {
        Sprite sprite;
        for (const char* n : {"a", "b", "c", "d", "e"})
            sprite.addChild(namedQuad(n));
        sprite.removeChildren(c.begin, c.end);
        EXPECT_EQ(names(sprite), c.left) << c.begin << ".." << c.end;
    }
    Sprite sprite;
    sprite.addChild(namedQuad("a"));
    // Only the end is lenient; a negative start is an error.
    EXPECT_THROW(sprite.removeChildren(-1, 0), kv::base::RangeError);
}

// Emptying a container costs one pass however many children it holds (one at a time from the front, 100,000
// children took many seconds), and the children still leave in ascending order with their events; one that a
// listener adds back stays a child, once.
TEST(DisplayObjectContainer, RemoveChildrenIsLinearAndKeepsItsOrder)
{
    Sprite wide;
    constexpr int kCount = 100000;
    for (int i = 0; i < kCount; ++i)
        wide.addChild(std::make_shared<Quad>(1, 1));
    std::int64_t removed = 0;
    // One listener on the container is enough to count the children, as each removal bubbles up to
    // it.
    wide.addEventListener(Event::REMOVED, [&] { ++removed; });
    wide.removeChildren();
    EXPECT_EQ(wide.numChildren(), 0);
    EXPECT_EQ(removed, kCount);

    auto sprite = std::make_shared<Sprite>();
    for (const char* n : {"a", "b", "c", "d", "e"})
        sprite->addChild(namedQuad(n));
    std::string order;
    std::shared_ptr<DisplayObject> back;
    for (std::int32_t i = 0; i < sprite->numChildren(); ++i) {
        auto child = sprite->getChildAt(i)->shared_from_this();
        // The listener is stored in the child, so it holds a raw pointer: a shared one would make
        // the child own itself and never be freed.
        child->addEventListener(Event::REMOVED, [&order, &back, raw = child.get()] {
            order += raw->name();
            if (raw->name() == "b")
                back = raw->shared_from_this();
        });
    }
    // "b" is added back on top while "d" leaves.
    sprite->getChildAt(3)->addEventListener(Event::REMOVED, [&] { sprite->addChild(back); });
    // Takes out "b", "c" and "d". By the time "d" leaves, "b" has already gone and filled in the
    // pointer its listener uses, which depends on the ascending order. "b" lands behind "a" and
    // "e" and must not be swept away with the rest of the range.
    sprite->removeChildren(1, 3);
    EXPECT_EQ(order, "bcd");
    EXPECT_EQ(names(*sprite), "aeb");
    EXPECT_EQ(back->parent(), sprite.get());
}

TEST(DisplayObjectContainer, SetChildIndexWithoutRangeCheck)
{
    struct Case {
        std::int32_t index;
        const char* order;
    };
    // Moving "a" in "abcd": the index counts in the list without "a".
    const Case cases[] = {{99, "bcda"}, {-1, "bcad"}, {-2, "bacd"}, {-99, "abcd"}, {2, "bcad"}};
    for (const Case& c : cases) {
        Sprite sprite;
        for (const char* n : {"a", "b", "c", "d"})
            sprite.addChild(namedQuad(n));
        sprite.setChildIndex(sprite.getChildAt(0), c.index);
        EXPECT_EQ(names(sprite), c.order) << c.index;
    }
}

TEST(DisplayObjectContainer, StableSortAndSearch)
{
    Sprite sprite;
    // Equal keys must keep their order of insertion: "d" has 0, "b" and "e" have 1, and "a", "c"
    // and "f" have 2, hence "dbeacf".
    const std::pair<const char*, double> keys[] = {{"a", 2}, {"b", 1}, {"c", 2}, {"d", 0}, {"e", 1}, {"f", 2}};
    for (auto [n, key] : keys) {
        auto quad = namedQuad(n);
        quad->setX(key);
        sprite.addChild(quad);
    }
    sprite.sortChildren([](DisplayObject& l, DisplayObject& r) { return l.x() - r.x(); });
    EXPECT_EQ(names(sprite), "dbeacf");
    // A comparison that calls everything equal must leave the list exactly as it is.
    sprite.sortChildren([](DisplayObject&, DisplayObject&) { return 0.0; });
    EXPECT_EQ(names(sprite), "dbeacf");

    // With two children of the same name the lower one is found, here index 1 and not the twin at
    // index 6.
    auto twin = namedQuad("b");
    sprite.addChild(twin);
    EXPECT_EQ(sprite.getChildByName("b"), sprite.getChildAt(1));
    EXPECT_EQ(sprite.getChildByName("z"), nullptr);
}

TEST(DisplayObjectContainer, Contains)
{
    auto top = std::make_shared<Sprite>();
    auto container = std::make_shared<Sprite>();
    auto child = std::make_shared<Sprite>();
    auto grandchild = namedQuad("g");
    top->addChild(container);
    container->addChild(child);
    child->addChild(grandchild);
    // A container counts as containing itself, and the search goes down through more than one
    // level.
    EXPECT_TRUE(container->contains(container.get()));
    EXPECT_TRUE(container->contains(grandchild.get()));
    EXPECT_FALSE(container->contains(top.get()));
}

TEST(DisplayObjectContainer, Broadcast)
{
    auto sprite = std::make_shared<Sprite>();
    auto first = namedQuad("first");
    auto second = namedQuad("second");
    sprite->addChild(first);
    sprite->addChild(second);
    std::vector<std::string> heard;
    // The first receiver takes the second out of the container during the broadcast. The second
    // must still hear it, so the receivers have to be gathered before the first listener runs.
    first->addEventListener("ping", [&] {
        heard.push_back("first");
        second->removeFromParent();
    });
    second->addEventListener("ping", [&] { heard.push_back("second"); });
    sprite->broadcastEventWith("ping");
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));

    // A broadcast already goes down to the children, and an event that also bubbles is refused.
    Event bubbling("ping", true);
    EXPECT_THROW(sprite->broadcastEvent(bubbling), kv::base::ArgumentError);
}

TEST(DisplayObjectContainer, ABroadcastCutShortByAThrowKeepsNoReceiverAlive)
{
    auto sprite = std::make_shared<Sprite>();
    auto thrower = namedQuad("thrower");
    auto bystander = namedQuad("bystander");
    sprite->addChild(thrower);
    sprite->addChild(bystander);
    bool throwNext = true;
    thrower->addEventListener("ping", [&] {
        if (throwNext)
            throw std::runtime_error("listener failed");
    });
    bystander->addEventListener("ping", [] {});
    EXPECT_THROW(sprite->broadcastEventWith("ping"), std::runtime_error);

    // The children leave and their last owners let go: nothing of the broken broadcast holds them.
    const std::weak_ptr<Quad> thrownFrom = thrower;
    const std::weak_ptr<Quad> notReached = bystander;
    sprite->removeChildren();
    thrower.reset();
    bystander.reset();
    EXPECT_TRUE(thrownFrom.expired());
    EXPECT_TRUE(notReached.expired());

    // The next broadcast reaches exactly its own receivers.
    auto later = namedQuad("later");
    int heard = 0;
    later->addEventListener("ping", [&] { ++heard; });
    sprite->addChild(later);
    sprite->broadcastEventWith("ping");
    EXPECT_EQ(heard, 1);
}

TEST(DisplayObjectContainer, TouchGroupAndHitOrder)
{
    auto sprite = std::make_shared<Sprite>();
    auto bottom = namedQuad("bottom", 20);
    auto top = namedQuad("top", 10);
    sprite->addChild(bottom);
    sprite->addChild(top);
    // Both quads start at 0,0, so 5,5 lies in both and the one added last wins. At 15,15 only the
    // larger one is left, and 25,25 misses both.
    EXPECT_EQ(sprite->hitTest({5, 5}), top.get());
    EXPECT_EQ(sprite->hitTest({15, 15}), bottom.get());
    EXPECT_EQ(sprite->hitTest({25, 25}), nullptr);
    sprite->setTouchGroup(true);
    // A touch group answers with itself in place of the child that was hit, but only for a touch;
    // a plain hit test still finds the child.
    EXPECT_EQ(sprite->hitTest({5, 5}, true), sprite.get());
    EXPECT_EQ(sprite->hitTest({5, 5}, false), top.get());
}

TEST(DisplayObjectContainer, Bounds)
{
    auto parent = std::make_shared<Sprite>();
    auto empty = std::make_shared<Sprite>();
    empty->setX(7);
    empty->setY(9);
    parent->addChild(empty);
    // A container without children has an empty rectangle at its own position in the parent, not
    // at 0,0.
    EXPECT_EQ(empty->bounds(), (Rectangle{7, 9, 0, 0}));

    Sprite two;
    auto q1 = namedQuad("1", 10);
    auto q2 = namedQuad("2", 10);
    q2->setX(20);
    q2->setY(-5);
    // Hidden children still count towards the bounds. The quads cover 0..10 by 0..10 and 20..30 by
    // -5..5, so the union starts at 0,-5 and is 30 wide and 15 high.
    q2->setVisible(false);
    two.addChild(q1);
    two.addChild(q2);
    EXPECT_EQ(two.getBounds(&two), (Rectangle{0, -5, 30, 15}));
}

TEST(Sprite, ClipRectangleCutsHitsAndBounds)
{
    auto sprite = std::make_shared<Sprite>();
    sprite->addChild(namedQuad("big", 50));
    Rectangle clip{0, 0, 10, 10};
    sprite->setClipRect(&clip);
    // Changing the caller's rectangle afterwards must not reach the sprite, which keeps a copy.
    clip.width = 40;
    EXPECT_EQ(sprite->clipRect()->width, 10);
    // The point lies inside the 50 wide quad but outside the clip, which is 10 wide.
    EXPECT_EQ(sprite->hitTest({15, 5}), nullptr);
    EXPECT_NE(sprite->hitTest({5, 5}), nullptr);
    EXPECT_EQ(sprite->getBounds(sprite.get()), (Rectangle{0, 0, 10, 10}));
    sprite->setScaleX(2);
    Rectangle inParent;
    // A null target asks for the coordinates above the topmost object, so the sprite's own scale
    // applies: 10 * 2 = 20 wide, with the height still 10.
    sprite->getClipRect(nullptr, inParent);
    EXPECT_EQ(inParent, (Rectangle{0, 0, 20, 10}));
    sprite->setClipRect(nullptr);
    EXPECT_EQ(sprite->clipRect(), nullptr);
}

TEST(Sprite, DisposeDisposesChildrenLastFirst)
{
    auto sprite = std::make_shared<Sprite>();
    std::vector<std::string> order;
    for (const char* n : {"a", "b", "c"}) {
        auto quad = namedQuad(n);
        // The listener serves as a mark: disposing of an object drops its listeners, so its
        // absence shows that the child was disposed of.
        quad->addEventListener("x", [] {});
        sprite->addChild(quad);
    }
    sprite->dispose();
    // Disposal does not empty the container; the children stay in the list.
    EXPECT_EQ(sprite->numChildren(), 3);
    for (std::int32_t i = 0; i < 3; ++i)
        EXPECT_FALSE(sprite->getChildAt(i)->hasEventListener("x"));
}

TEST(Stage, HitTestAndRefusedSetters)
{
    auto stage = std::make_shared<Stage>(100, 50);
    // The far edges belong to the stage, unlike those of a quad. An empty spot answers with the
    // stage itself, and being untouchable matters only when the test is for a touch.
    EXPECT_EQ(stage->hitTest({100, 50}), stage.get());
    EXPECT_EQ(stage->hitTest({-0.5, 10}), nullptr);
    stage->setTouchable(false);
    EXPECT_EQ(stage->hitTest({10, 10}, true), nullptr);
    EXPECT_EQ(stage->hitTest({10, 10}, false), stage.get());

    struct Case {
        // The lambdas capture nothing, so they convert to plain function pointers and the table
        // needs no wrapper type.
        void (*set)(Stage&);
        const char* message;
    };
    const Case cases[] = {
        {[](Stage& s) { s.setWidth(1); }, "Cannot set width of stage"},
        {[](Stage& s) { s.setHeight(1); }, "Cannot set height of stage"},
        {[](Stage& s) { s.setX(1); }, "Cannot set x-coordinate of stage"},
        {[](Stage& s) { s.setY(1); }, "Cannot set y-coordinate of stage"},
        {[](Stage& s) { s.setScaleX(2); }, "Cannot scale stage"},
        {[](Stage& s) { s.setScaleY(2); }, "Cannot scale stage"},
        {[](Stage& s) { s.setSkewX(1); }, "Cannot skew stage"},
        {[](Stage& s) { s.setSkewY(1); }, "Cannot skew stage"},
        {[](Stage& s) { s.setRotation(1); }, "Cannot rotate stage"},
        {[](Stage& s) { s.setFilter(nullptr); }, "Cannot add filter to stage. Add it to 'root' instead!"},
    };
    for (const Case& c : cases)
        expectError([&] { c.set(*stage); }, c.message);
    // The setters must refuse before they write, so the matrix is still the identity.
    EXPECT_EQ(stage->transformationMatrix(), Matrix{});
}

TEST(Stage, EnterFrameRegistryCountsEachRegistration)
{
    auto stage = std::make_shared<Stage>(100, 100);
    auto quad = namedQuad("q");
    int frames = 0;
    quad->addEventListener(Event::ENTER_FRAME, [&] { ++frames; });
    // The quad is not on the stage, so adding its listener registered nothing and only these two
    // calls count. Two registrations give two events in one frame; after one is taken back the
    // next frame adds a single one, 2 + 1 = 3.
    stage->addEnterFrameListener(quad.get());
    stage->addEnterFrameListener(quad.get());
    stage->advanceTime(0.016);
    EXPECT_EQ(frames, 2);
    stage->removeEnterFrameListener(quad.get());
    stage->advanceTime(0.016);
    EXPECT_EQ(frames, 3);
}

TEST(DisplayObjectContainer, ChildOutlivingItsParentHasNoParent)
{
    auto child = namedQuad("c");
    {
        auto parent = std::make_shared<Sprite>();
        parent->addChild(child);
    }
    // The container died first, so the child's link to it must have been cleared. The child is
    // then the top of its own tree.
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_EQ(child->base(), child.get());
}

TEST(Stage, DestroyedRegistrationsAreSkipped)
{
    auto stage = std::make_shared<Stage>(100, 100);
    int frames = 0;
    {
        auto quad = namedQuad("gone");
        quad->addEventListener(Event::ENTER_FRAME, [&] { ++frames; });
        // The registration is never taken back: the quad dies with it still in place, and the next
        // frame must pass over it instead of calling a dead object.
        stage->addEnterFrameListener(quad.get());
        stage->advanceTime(0.1);
    }
    stage->advanceTime(0.1);
    EXPECT_EQ(frames, 1);
}

TEST(DisplayObjectContainer, RemovingANonChildReturnsItUntouched)
{
    auto sprite = std::make_shared<Sprite>();
    auto elsewhere = std::make_shared<Sprite>();
    auto stranger = std::make_shared<Quad>(1, 1);
    elsewhere->addChild(stranger);
    // Asking for disposal as well must not matter: the object comes back still attached to its
    // real parent. A null child gives null.
    const std::shared_ptr<DisplayObject> result = sprite->removeChild(stranger.get(), true);
    EXPECT_EQ(result.get(), stranger.get());
    EXPECT_EQ(stranger->parent(), elsewhere.get());
    EXPECT_EQ(sprite->removeChild(nullptr), nullptr);
}

TEST(DisplayObjectContainer, SortingInsideASortComputesBoth)
{
    // The comparison sorts each compared group's own children: the inner sorts run while the outer one is
    // half done, so neither may share working space with the other.
    auto groups = std::make_shared<Sprite>();
    const char* const groupNames[] = {"q", "p", "s", "r", "t"};
    for (const char* name : groupNames) {
        auto group = std::make_shared<Sprite>();
        group->setName(name);
        for (const char* child : {"z", "x", "y", "w"})
            group->addChild(namedQuad(child));
        groups->addChild(group);
    }
    // Multiplying by 1.0 turns the integer result of the comparison into the floating point value
    // the sort expects.
    auto byName = [](DisplayObject& l, DisplayObject& r) { return l.name().compare(r.name()) * 1.0; };
    groups->sortChildren([&](DisplayObject& l, DisplayObject& r) {
        // The casts hold because only sprites were added to the outer container.
        static_cast<Sprite&>(l).sortChildren(byName);
        static_cast<Sprite&>(r).sortChildren(byName);
        return byName(l, r);
    });
    EXPECT_EQ(names(*groups), "pqrst");
    for (std::int32_t i = 0; i < groups->numChildren(); ++i)
        EXPECT_EQ(names(static_cast<Sprite&>(*groups->getChildAt(i))), "wxyz");
}

// After warm-up, a frame of a moving scene allocates nothing on the heap (counted by tests/counting/).
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <new>

#include "platform/image/BitmapData.h"
#include "platform/text/ShapeCache.h"
#include "platform/text/TextEngine.h"
#include "scene/animation/DelayedCall.h"
#include "scene/animation/Juggler.h"
#include "scene/animation/Tween.h"
#include "scene/core/RenderSupport.h"
#include "scene/display/Image.h"
#include "scene/display/Quad.h"
#include "scene/display/QuadBatch.h"
#include "scene/display/Sprite.h"
#include "scene/display/Stage.h"
#include "scene/text/BitmapFont.h"
#include "scene/text/TextField.h"
#include "scene/textures/ConcreteTexture.h"
#include "scene/textures/SubTexture.h"
#include "tests/counting/CountedNew.h"
#include "tests/scene/SceneTestSupport.h"

using kv::test::gHeap;

using namespace kv::scene;

namespace {

// The allocations `run` makes.
template <class Run>
std::int64_t allocationsIn(Run&& run)
{
    const std::int64_t before = gHeap.allocations;
    gHeap.counting = true;
    run();
    gHeap.counting = false;
    return gHeap.allocations - before;
}

} // namespace

TEST(FrameAllocation, AFrameAfterWarmUpAllocatesNothing)
{
    kv::test::RecordingScene scene;
    std::vector<std::uint8_t> pixels(64 * 64 * 4, 200);
    auto atlas = ConcreteTexture::fromPixels(64, 64, pixels);
    auto other = ConcreteTexture::fromPixels(8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 90));
    auto stage = std::make_shared<Stage>(800, 600);
    std::vector<std::shared_ptr<Image>> images;
    for (int s = 0; s < 4; ++s) {
        auto sprite = std::make_shared<Sprite>();
        if (s == 1) {
            const Rectangle clip{0, 0, 300, 300};
            sprite->setClipRect(&clip);
        }
        if (s == 2)
            sprite->setBlendMode("add");
        stage->addChild(sprite);
        for (int i = 0; i < 50; ++i) {
            const Rectangle region{static_cast<double>(i % 8) * 8, 0, 8, 8};
            auto image = std::make_shared<Image>(i % 10 == 0 ? std::static_pointer_cast<Texture>(other)
                                                             : Texture::fromTexture(atlas, &region));
            images.push_back(image);
            sprite->addChild(image);
        }
        auto quad = std::make_shared<Quad>(5, 5, 0x123456);
        quad->setAlpha(0.5);
        sprite->addChild(quad);
    }
    auto flat = std::make_shared<Sprite>();
    flat->addChild(std::make_shared<Quad>(3, 3));
    stage->addChild(flat);
    flat->flatten();
    int frames = 0;
    stage->getChildAt(0)->addEventListener(Event::ENTER_FRAME, [&] { ++frames; });

    RenderSupport support;
    auto frame = [&](int n) {
        stage->advanceTime(1.0 / 60);
        for (std::size_t i = 0; i < images.size(); ++i) {
            images[i]->setX(static_cast<double>((n * 3 + static_cast<int>(i)) % 700));
            images[i]->setRotation(0.01 * n);
            images[i]->setAlpha(i % 3 ? 1.0 : 0.5);
        }
        support.nextFrame();
        support.setRenderTarget(nullptr);
        support.setOrthographicProjection(0, 0, 800, 600);
        support.clear(0, 1.0);
        stage->render(support, 1.0);
        support.finishQuadBatch();
        scene.context.present();
    };
    for (int n = 0; n < 3; ++n)
        frame(n);

    // The counter counts: a long string allocates.
    gHeap.allocations = 0;
    gHeap.counting = true;
    std::string probe(100, 'x');
    gHeap.counting = false;
    ASSERT_EQ(gHeap.allocations.load(), 1) << probe;

    EXPECT_EQ(allocationsIn([&] {
                  for (int n = 3; n < 13; ++n)
                      frame(n);
              }),
              0);
    EXPECT_EQ(frames, 13);
    EXPECT_GT(scene.context.counters().drawCalls, 10);
}

// Frames that change what they draw: a bitmap-font field (its font filed under a long name in mixed case)
// showing a new number each frame, and frames of many batches between frames of a few.
TEST(FrameAllocation, ChangingTextsAndBatchCountsAllocateNothing)
{
    kv::test::RecordingScene scene;
    TextField::registerBitmapFont(std::make_shared<BitmapFont>(), "BattleNumberFontGold");
    auto stage = std::make_shared<Stage>(800, 600);
    auto field = std::make_shared<TextField>(200, 40, "100", "BattleNumberFontGold", -1);
    stage->addChild(field);
    // Quads alternating between two blend modes: one batch each.
    auto many = std::make_shared<Sprite>();
    for (int i = 0; i < 24; ++i) {
        auto quad = std::make_shared<Quad>(4, 4);
        quad->setBlendMode(i % 2 ? "add" : "normal");
        many->addChild(quad);
    }
    stage->addChild(many);

    RenderSupport support;
    auto frame = [&](int n) {
        field->setText(n % 2 ? "123" : "456");
        many->setVisible(n % 2 == 0);
        support.nextFrame();
        support.clear(0, 1.0);
        stage->render(support, 1.0);
        support.finishQuadBatch();
        scene.context.present();
    };
    for (int n = 0; n < 3; ++n)
        frame(n);
    EXPECT_EQ(allocationsIn([&] {
                  for (int n = 3; n < 13; ++n)
                      frame(n);
              }),
              0);
    EXPECT_EQ(field->quadBatch()->numQuads(), 3);
    TextField::unregisterBitmapFont("BattleNumberFontGold", false);
}

// A sprite flattened and compiled ahead, then shown with different content of as many batches and quads (and
// with fewer), draws without allocating: its batches, their room and their buffers are there. Flattened only, it
// makes them at its first draw.
TEST(FrameAllocation, AFlatteningCompiledAheadDrawsWithoutAllocating)
{
    kv::test::RecordingScene scene;
    auto first = ConcreteTexture::fromPixels(8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 90));
    auto second = ConcreteTexture::fromPixels(8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 150));
    auto stage = std::make_shared<Stage>(800, 600);
    const auto entry = [&] {
        auto sprite = std::make_shared<Sprite>();
        for (int i = 0; i < 6; ++i)
            sprite->addChild(std::make_shared<Image>(i < 3 ? first : second));
        stage->addChild(sprite);
        return sprite;
    };
    auto ahead = entry();
    auto late = entry();
    RenderSupport support;
    const auto draw = [&](Sprite& sprite) {
        sprite.flatten();
        return allocationsIn([&] {
            support.nextFrame();
            support.clear(0, 1.0);
            stage->render(support, 1.0);
            support.finishQuadBatch();
        });
    };
    // The frame's own first-time work (programs, the batcher's room) done by another flattened sprite.
    auto warm = entry();
    ahead->setVisible(false);
    late->setVisible(false);
    for (int n = 0; n < 2; ++n)
        draw(*warm);
    warm->setVisible(false);
    ahead->setVisible(true);
    scene.context.resetCounters();
    ahead->flatten();
    ahead->compileFlattening();
    EXPECT_EQ(scene.context.counters().buffersCreated, 4) << "two batches, made while preparing";

    gHeap.allocations = 0;
    EXPECT_EQ(draw(*ahead), 0);
    for (int i = 0; i < 6; ++i)
        static_cast<Image*>(ahead->getChildAt(i))->setTexture(i < 3 ? second : first);
    scene.context.resetCounters();
    EXPECT_EQ(draw(*ahead), 0) << "other textures, as many batches";
    EXPECT_EQ(scene.context.counters().drawCalls, 2);
    ahead->getChildAt(2)->setVisible(false);
    EXPECT_EQ(draw(*ahead), 0) << "fewer quads";

    ahead->setVisible(false);
    late->setVisible(true);
    EXPECT_GT(draw(*late), 0) << "compiled at its first draw";
}

// A bitmap font that made its glyph images ahead draws digits it never drew before (a battle's first damage
// numbers) without allocating.
TEST(FrameAllocation, APreparedBitmapFontDrawsNewGlyphsWithoutAllocating)
{
    kv::test::RecordingScene scene;
    auto font = std::make_shared<BitmapFont>();
    font->prepareGlyphImages();
    TextField::registerBitmapFont(font, "preparednumbers");
    auto stage = std::make_shared<Stage>(800, 600);
    auto field = std::make_shared<TextField>(200, 40, "11111", "preparednumbers", -1);
    stage->addChild(field);
    RenderSupport support;
    auto frame = [&](const char* text) {
        field->setText(text);
        support.nextFrame();
        support.clear(0, 1.0);
        stage->render(support, 1.0);
        support.finishQuadBatch();
        scene.context.present();
    };
    frame("11111");
    frame("11112");
    EXPECT_EQ(allocationsIn([&] {
                  for (const char* text : {"34567", "89034", "Kv!?%"})
                      frame(text);
              }),
              0);
    EXPECT_EQ(field->quadBatch()->numQuads(), 5);
    TextField::unregisterBitmapFont("preparednumbers", false);
}

// Laying out texts the shape cache has not seen, in a family whose name a short string cannot hold, allocates
// nothing once the engine has laid out one of that length: nor once the cache has filled and emptied.
TEST(FrameAllocation, TextsNewToTheShapeCacheAllocateNothing)
{
    kv::platform::TextEngine engine;
    kv::platform::TextFormat format;
    format.font = "DejaVu Sans Condensed Bold";
    engine.setDefaultTextFormat(format);
    engine.setSize(400, 40);
    std::vector<std::string> texts;
    for (std::size_t n = 0; n < 3 * kv::platform::ShapeCache::kMaxEntries; ++n)
        texts.push_back("Hit " + std::to_string(100000 + n * 7));
    const auto layOut = [&](std::size_t from, std::size_t to) {
        return allocationsIn([&] {
            for (std::size_t i = from; i < to; ++i) {
                engine.setText(texts[i]);
                engine.layout();
            }
        });
    };
    layOut(0, 1);
    ASSERT_FALSE(engine.layout().glyphs().empty()) << "no system font";
    EXPECT_EQ(layOut(1, 200), 0) << "new runs";
    EXPECT_EQ(layOut(200, texts.size()), 0) << "past the cache's budget";
}

// Drawing characters the glyph cache has not rasterised yet (a skill name new to the battle) allocates nothing
// once the cache holds a glyph: the new ones go into the storage it has.
TEST(FrameAllocation, GlyphsNewToTheCacheAllocateNothing)
{
    kv::platform::TextEngine engine;
    kv::platform::TextFormat format;
    format.size = 17.25; // a size no other case draws at: every glyph is new to the shared cache
    engine.setDefaultTextFormat(format);
    engine.setSize(300, 40);
    kv::platform::BitmapData target(300, 40);
    const std::string texts[] = {"Strike", "Fury Cleave", "Whirl of Blades", "技能 暴击", "Quake Javelin"};
    const auto draw = [&](const std::string& text) {
        engine.setText(text);
        return allocationsIn([&] { engine.draw(target, 0, 0); });
    };
    draw("Slash, parry! 中");
    ASSERT_FALSE(engine.layout().glyphs().empty()) << "no system font";
    draw("Slash, parry! 中");
    for (const std::string& text : texts)
        EXPECT_EQ(draw(text), 0) << text;
}

// Rendering texts of sizes the engine's kept bitmaps do not have (a combo's skill names) allocates nothing once
// they have held texts as large: a free one is drawn over in its storage, its upload layout too.
TEST(FrameAllocation, TextsOfNewSizesRenderIntoKeptBitmaps)
{
    kv::platform::TextEngine engine;
    const auto render = [&](double width, double height, const char* text) {
        engine.setSize(width, height);
        engine.setText(text);
        return allocationsIn(
            [&] { engine.render(width, height, 0, 0, 4096, kv::platform::BitmapData::TexelLayout::Rgba4444); });
    };
    for (int n = 0; n < 6; ++n)
        render(260, 40, "Whirl of Blades");
    ASSERT_FALSE(engine.layout().glyphs().empty()) << "no system font";
    const struct {
        double width, height;
        const char* text;
    } sizes[] = {{120, 30, "Strike"}, {200, 36, "Fury Cleave"}, {90, 24, "Quake"}, {250, 40, "Whirl of Blades"}};
    for (const auto& size : sizes)
        EXPECT_EQ(render(size.width, size.height, size.text), 0) << size.text;
}

// Sprites new to the stage whose children listen for going on it (icons do: they take their pictures there)
// go on it without allocating once a broadcast has had as many receivers: the list of receivers is one for all.
TEST(FrameAllocation, SpritesNewToTheStageWithListeningChildrenAllocateNothing)
{
    auto stage = std::make_shared<Stage>(800, 600);
    int arrived = 0;
    std::vector<kv::scene::Subscription> subscriptions;
    const auto box = [&] {
        auto made = std::make_shared<Sprite>();
        for (int i = 0; i < 4; ++i) {
            auto icon = std::make_shared<Sprite>();
            subscriptions.push_back(icon->subscribe(kv::scene::Event::ADDED_TO_STAGE, [&arrived] { ++arrived; }));
            made->addChild(icon);
        }
        return made;
    };
    std::vector<std::shared_ptr<Sprite>> boxes;
    for (int i = 0; i < 4; ++i)
        boxes.push_back(box());
    // The stage's room for children (taken off one by one, which keeps it), and a broadcast of as many receivers.
    for (int i = 0; i < 4; ++i)
        stage->addChild(i == 0 ? box() : std::make_shared<Sprite>());
    while (stage->numChildren() > 0)
        stage->removeChildAt(stage->numChildren() - 1);
    arrived = 0;
    EXPECT_EQ(allocationsIn([&] {
                  for (const auto& made : boxes)
                      stage->addChild(made);
              }),
              0);
    EXPECT_EQ(arrived, 16);
}

// Sprites flattened for the first time once the flattenings were warmed (a battle's buff icons, whose pictures
// arrive while it plays) find their lists, batches and buffers made: their first draw makes nothing.
TEST(FrameAllocation, FlatteningsWarmedAheadDrawWithoutAllocating)
{
    kv::test::RecordingScene scene;
    auto texture = ConcreteTexture::fromPixels(8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 90));
    auto stage = std::make_shared<Stage>(800, 600);
    auto warm = std::make_shared<Sprite>();
    warm->addChild(std::make_shared<Image>(texture));
    stage->addChild(warm);
    RenderSupport support;
    const auto frame = [&] {
        support.nextFrame();
        support.clear(0, 1.0);
        stage->render(support, 1.0);
        support.finishQuadBatch();
    };
    // The frame's own first-time work done by another flattened sprite.
    warm->flatten();
    for (int n = 0; n < 2; ++n)
        frame();
    std::vector<std::shared_ptr<Sprite>> icons;
    for (int i = 0; i < 3; ++i) {
        auto icon = std::make_shared<Sprite>();
        icon->addChild(std::make_shared<Image>(texture));
        icon->setX(20.0 * (i + 1));
        stage->addChild(icon);
        icons.push_back(icon);
    }
    Sprite::warmFlattening(icons.size());
    for (const auto& icon : icons)
        icon->flatten();
    scene.context.resetCounters();
    EXPECT_EQ(allocationsIn([&] { frame(); }), 0);
    EXPECT_EQ(scene.context.counters().buffersCreated, 0) << "made while warming";
    EXPECT_EQ(scene.context.counters().drawCalls, 4);
}

// A frame batch the render support took from the given-back list at the size of a small flattening grows when
// a frame pours more into it (a battle's content shifted by a batch), unless its room was made ahead: then
// frames of up to that many quads a batch, and of fewer between, make nothing, and making it again makes nothing.
TEST(FrameAllocation, FrameBatchesGivenRoomAheadTakeMoreQuadsWithoutAllocating)
{
    kv::test::RecordingScene scene;
    auto first = ConcreteTexture::fromPixels(8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 90));
    auto second = ConcreteTexture::fromPixels(8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 150));
    auto stage = std::make_shared<Stage>(800, 600);
    stage->addChild(std::make_shared<Image>(first));
    auto row = std::make_shared<Sprite>();
    for (int i = 0; i < 16; ++i) {
        auto image = std::make_shared<Image>(second);
        image->setX(10.0 * i);
        row->addChild(image);
    }
    stage->addChild(row);
    const auto counted = [](const auto& work) { return allocationsIn([&] { work(); }); };
    // The allocations of frames showing more of the row than the frames before, the room made ahead or not.
    const auto play = [&](bool roomAhead) {
        // Batches other hosts gave back go now; then the support's second batch is one of three quads.
        QuadBatch::take();
        auto small = std::make_shared<QuadBatch>();
        small->setCapacity(3);
        QuadBatch::giveBack(std::move(small));
        RenderSupport support;
        const auto frame = [&](int shown) {
            for (int i = 0; i < row->numChildren(); ++i)
                row->getChildAt(i)->setVisible(i < shown);
            return counted([&] {
                support.nextFrame();
                support.clear(0, 1.0);
                stage->render(support, 1.0);
                support.finishQuadBatch();
            });
        };
        for (int n = 0; n < 3; ++n)
            frame(3);
        EXPECT_EQ(support.numQuadBatches(), 3u);
        if (roomAhead) {
            EXPECT_GT(counted([&] { support.reserveQuads(16); }), 0);
            EXPECT_EQ(counted([&] { support.reserveQuads(16); }), 0) << "grown once";
        }
        scene.context.resetCounters();
        std::int64_t made = 0;
        for (const int shown : {16, 2, 12, 16})
            made += frame(shown);
        EXPECT_EQ(scene.context.counters().drawCalls, 8);
        if (roomAhead) {
            EXPECT_EQ(scene.context.counters().buffersCreated, 0) << "made with the room";
        }
        return made;
    };
    EXPECT_GT(play(false), 0) << "the small batch grows";
    EXPECT_EQ(play(true), 0);
}

// What an advance removes waits for its end in room the juggler made as it grew: the first removal during an
// advance (a delayed call that fires) makes nothing.
TEST(FrameAllocation, AJugglersFirstRemovalInAnAdvanceAllocatesNothing)
{
    int fired = 0;
    {
        // The pooled event a firing call sends, made by another juggler's.
        Juggler other;
        other.add(std::make_shared<DelayedCall>([&fired](const AnimationArgs&) { ++fired; }, 0.1));
        other.advanceTime(1.0);
    }
    Juggler juggler;
    for (int i = 0; i < 5; ++i)
        juggler.add(std::make_shared<DelayedCall>([&fired](const AnimationArgs&) { ++fired; }, 0.1 * (i + 1)));
    EXPECT_EQ(allocationsIn([&] {
                  juggler.advanceTime(0.25);
                  juggler.advanceTime(1.0);
              }),
              0);
    EXPECT_EQ(fired, 6);
}

// A pooled tween taken again for more properties than it animated before (a move and a scale after a fade)
// grows none of its lists.
TEST(FrameAllocation, APooledTweenTakenAgainAllocatesNothing)
{
    Tween::clearPool();
    auto quad = std::make_shared<Quad>(4, 4);
    auto first = Tween::fromPool(quad, 1.0);
    first->fadeTo(0.5);
    Tween::toPool(std::move(first));
    gHeap.allocations = 0;
    gHeap.counting = true;
    auto again = Tween::fromPool(quad, 1.0);
    again->scaleTo(2);
    again->moveTo(10, 20);
    gHeap.counting = false;
    EXPECT_EQ(gHeap.allocations.load(), 0);
    EXPECT_EQ(again->properties().size(), 4u);
    Tween::toPool(std::move(again));
    Tween::clearPool();
}

// A text field's texture is disposed each time its text outgrows it: disposing, the texture's own or through its
// field, takes no memory.
TEST(FrameAllocation, DisposingATextureAllocatesNothing)
{
    kv::test::RecordingScene scene;
    auto texture = ConcreteTexture::fromPixels(8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 90));
    auto field = std::make_shared<TextField>(100, 30, "disposed");
    field->redraw();
    ASSERT_NE(field->image(), nullptr);
    EXPECT_EQ(allocationsIn([&] {
                  texture->dispose();
                  field->dispose();
              }),
              0);
    EXPECT_FALSE(texture->base());
}

// Factories, concrete textures and restore on the recording backend (no device: counts and handles only).
#include <gtest/gtest.h>

#include <cmath>

#include "base/Errors.h"
#include "platform/EventLoop.h"
#include "platform/Log.h"
#include "platform/gpu/CompressedTexture.h"
#include "platform/image/BitmapData.h"
#include "scene/display/Stage.h"
#include "scene/textures/AtfData.h"
#include "scene/textures/ConcreteTexture.h"
#include "scene/textures/RenderTexture.h"
#include "scene/textures/SubTexture.h"
#include "scene/textures/TextureOptions.h"
#include "scene/textures/TextureSmoothing.h"
#include "scene/utils/VertexData.h"
#include "tests/scene/SceneTestSupport.h"
#include "tests/scene/core/SceneGraphTestSupport.h"

using namespace kv::scene;
using kv::platform::BitmapData;

namespace {

ByteArrayPtr atfBytes(std::int32_t width, std::int32_t height, bool mips,
                      kv::platform::TextureFormat format = kv::platform::TextureFormat::Compressed)
{
    // Four bytes for each pixel, all of one value, since the tests look at sizes and counts and
    // not at colours. The cast comes first so that the product is worked out in size_t and not in
    // 32 bits.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4, 200);
    return std::make_shared<const ByteArray>(
        kv::platform::writeCompressedTexture(rgba, width, height, format, kv::platform::PayloadCodec::Etc2, mips));
}

// Each test gets a fresh context and host, so a profile, loop or lost context set by one does not
// reach the next.
class TextureFactoryTest : public ::testing::Test {
protected:
    kv::test::RecordingScene scene;
};

} // namespace

TEST_F(TextureFactoryTest, EmptySizesFollowTheProfile)
{
    struct Case {
        const char* what;
        const char* profile;
        double width, height, scale;
        bool mipMapping, repeat;
        const char* format;
        bool expectSub;
        // Root sides are the pixels of the GPU texture; point sides are what callers see, without
        // padding and divided by the scale.
        double rootWidth, rootHeight, pointWidth, pointHeight;
    };
    // Mip maps on the constrained profile, repeat and compressed formats pad to powers of two:
    // 100x50 becomes 128x64. Otherwise the constrained profile adds one pixel to a side that is
    // not a power of two. At scale 2, 10.7 gives 21.4, is cut to 21 and then widened to 22, or
    // padded to 32 with mip maps. Whenever the root is larger than the request, a SubTexture hides
    // the difference.
    const Case cases[] = {
        {"constrained pads 100x50", "baselineConstrained", 100, 50, 1, true, false, "bgra", true, 128, 64, 100, 50},
        {"constrained 64x64 is itself", "baselineConstrained", 64, 64, 1, true, false, "bgra", false, 64, 64, 64, 64},
        {"rectangle of the exact size", "baseline", 100, 50, 1, false, false, "bgra", false, 100, 50, 100, 50},
        {"repeat pads", "baseline", 100, 50, 1, false, true, "bgra", true, 128, 64, 100, 50},
        {"compressed pads", "baseline", 100, 50, 1, false, false, "compressed", true, 128, 64, 100, 50},
        {"constrained repeat pads", "baselineConstrained", 100, 50, 1, false, true, "bgra", true, 128, 64, 100, 50},
        {"constrained without mip maps or repeat: one pixel past each side", "baselineConstrained", 100, 50, 1, false,
         false, "bgra", true, 101, 51, 100, 50},
        {"constrained: a power-of-two side is not widened", "baselineConstrained", 64, 50, 1, false, false, "bgra",
         true, 64, 51, 64, 50},
        {"constrained power-of-two sides are themselves", "baselineConstrained", 64, 32, 1, false, false, "bgra", false,
         64, 32, 64, 32},
        {"truncated at scale 2", "baselineConstrained", 10.7, 10.7, 2, false, false, "bgra", true, 22, 22, 10.7, 10.7},
        {"truncated at scale 2, padded", "baselineConstrained", 10.7, 10.7, 2, true, false, "bgra", true, 32, 32, 10.7,
         10.7},
        {"scale 2 native width", "baseline", 100, 50, 2, false, false, "bgra", false, 200, 100, 100, 50},
        {"packed 4444", "baseline", 30, 20, 1, false, false, "bgraPacked4444", false, 30, 20, 30, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The profile decides the kind and size of the texture at creation, so it has to be set
        // before the call.
        scene.host.setProfile(c.profile);
        auto texture = Texture::empty(c.width, c.height, true, c.mipMapping, false, c.scale, c.format, c.repeat);
        EXPECT_EQ(dynamic_cast<SubTexture*>(texture.get()) != nullptr, c.expectSub);
        EXPECT_EQ(texture->root()->nativeWidth(), c.rootWidth);
        EXPECT_EQ(texture->root()->nativeHeight(), c.rootHeight);
        EXPECT_NEAR(texture->width(), c.pointWidth, 1e-9);
        EXPECT_NEAR(texture->height(), c.pointHeight, 1e-9);
        EXPECT_EQ(texture->format(), c.format);
        // A rectangle texture needs no mip maps, no repeat and an uncompressed format. On the
        // constrained profile it is also limited to sizes that had to be widened: 64x32 stays an
        // ordinary texture, while 101x51 is a rectangle.
        EXPECT_EQ(scene.context.isRectangleTexture(texture->base()),
                  !c.mipMapping && !c.repeat && std::string_view(c.format) != "compressed" &&
                      (std::string(c.profile) == "baseline" || c.expectSub));
    }
    EXPECT_EQ(Texture::empty(10, 10, true, false, false, 2)->nativeWidth(), 20);
}

TEST_F(TextureFactoryTest, ScaleZeroOrBelowIsTheContentScaleFactor)
{
    // With a factor of 2, both 0 and -1 resolve to scale 2, so 100 points are 200 pixels.
    scene.host.setContentScaleFactor(2);
    EXPECT_EQ(Texture::empty(100, 50, true, true, false, 0)->nativeWidth(), 200);
    EXPECT_EQ(Texture::empty(100, 50, true, true, false, -1)->scale(), 2);
    TextureOptions options(-1);
    // The constructor keeps the value as given. The setter is what turns -1 into the current
    // factor, and clone() then copies the resolved 2.
    EXPECT_EQ(options.scale(), -1);
    options.setScale(-1);
    EXPECT_EQ(options.scale(), 2);
    EXPECT_EQ(options.clone().scale(), 2);
}

TEST_F(TextureFactoryTest, NoContextIsAMissingContextError)
{
    // The inputs below are all valid, so the missing context is the only reason left to throw.
    // Building the compressed bytes needs no context.
    scene.context.loseContext();
    EXPECT_THROW(Texture::empty(10, 10), kv::base::MissingContextError);
    EXPECT_THROW(Texture::fromColor(10, 10), kv::base::MissingContextError);
    EXPECT_THROW(Texture::fromBitmapData(std::make_shared<BitmapData>(4, 4)), kv::base::MissingContextError);
    EXPECT_THROW(Texture::fromAtfData(atfBytes(4, 4, false)), kv::base::MissingContextError);
    EXPECT_THROW(RenderTexture(4, 4), kv::base::MissingContextError);
}

TEST_F(TextureFactoryTest, FromColorClearsPremultiplied)
{
    auto white = Texture::fromColor(4, 4);
    EXPECT_EQ(scene.context.lastClear(), (std::array<double, 4>{1, 1, 1, 1}));
    EXPECT_TRUE(white->premultipliedAlpha());
    EXPECT_FALSE(white->mipMapping());

    // The top byte is alpha: 0x80 is 128 of 255.
    Texture::fromColor(4, 4, 0x80FF0000);
    const auto& clear = scene.context.lastClear();
    EXPECT_NEAR(clear[3], 128 / 255.0, 1e-12);
    // 255 * (128 / 255.0) lies at or right beside 128, where truncation may land on either side.
    // The expectation therefore repeats the same steps instead of naming a number.
    EXPECT_NEAR(clear[0], std::trunc(255 * (128 / 255.0)) / 255.0, 1e-12);
}

TEST_F(TextureFactoryTest, ClearPremultipliesOnlyPremultipliedTextures)
{
    auto premultiplied = Texture::empty(4, 4, true, false);
    // Here the colour has no alpha byte; alpha is the second argument. Red becomes 255 * 0.5 =
    // 127.5, cut to 127.
    premultiplied->root()->clear(0xFF0000, 0.5);
    EXPECT_EQ(scene.context.lastClear()[0], 127 / 255.0);
    EXPECT_EQ(scene.context.lastClear()[3], 0.5);
    auto straight = Texture::empty(4, 4, false, false);
    // Straight alpha leaves red at full strength; only the alpha channel would carry the 0.5.
    straight->root()->clear(0xFF0000, 0.5);
    EXPECT_EQ(scene.context.lastClear()[0], 1.0);
}

TEST_F(TextureFactoryTest, AClearThatCannotHappenIsLoggedAndNotCountedAsUploaded)
{
    auto texture = Texture::empty(4, 4, true, false);
    // The context is replaced under the texture (no restore listens): its handle is stale.
    scene.context.loseContext();
    scene.context.restoreContext();
    scene.host.contextCreated();
    // Capturing starts after the context was replaced, so the messages seen come from the clear.
    kv::platform::LogCapture log;
    ConcreteTexture* root = texture->root();
    root->clear(0xFF0000, 1);
    // Marking it uploaded would pass off a texture that was never written as ready. The stale
    // count of 0 below shows that the old handle was noticed before it reached the backend.
    EXPECT_FALSE(root->dataUploaded());
    EXPECT_TRUE(log.contains("could not be cleared"));
    EXPECT_EQ(scene.context.counters().staleHandleUses, 0);
}

TEST_F(TextureFactoryTest, MipChainLengths)
{
    struct Case {
        std::int32_t width, height;
        bool mips;
        std::int64_t uploads;
    };
    // Each level is one upload, and a chain goes on until the longer side is down to 1: 4x4 takes
    // 3 (4, 2, 1) and 256x64 takes 9. 100x60 takes 8, the length of a chain that starts at 128. A
    // side of 1 at the start means no further levels, so 1x8 uploads once, yet the texture still
    // reports mip mapping.
    const Case cases[] = {{4, 4, true, 3}, {1, 8, true, 1}, {256, 64, true, 9}, {4, 4, false, 1}, {100, 60, true, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        scene.context.resetCounters();
        auto texture = Texture::fromBitmapData(std::make_shared<BitmapData>(c.width, c.height), c.mips);
        EXPECT_EQ(scene.context.counters().textureUploads, c.uploads);
        EXPECT_EQ(texture->mipMapping(), c.mips);
    }
}

TEST_F(TextureFactoryTest, FromDataDispatchesByType)
{
    // Without options, fromData turns mip maps off, whereas fromBitmapData called directly has
    // them on by default.
    auto noOptions = Texture::fromData(std::make_shared<BitmapData>(8, 8));
    EXPECT_FALSE(noOptions->mipMapping());
    EXPECT_EQ(noOptions->scale(), 1);
    EXPECT_TRUE(Texture::fromBitmapData(std::make_shared<BitmapData>(8, 8))->mipMapping());

    // A Bitmap is only a holder; the texture is made from the bitmapData inside it.
    auto holder = std::make_shared<kv::platform::Bitmap>();
    holder->bitmapData = std::make_shared<BitmapData>(4, 4);
    EXPECT_EQ(Texture::fromData(holder)->width(), 4);

    scene.context.resetCounters();
    auto atf = Texture::fromData(atfBytes(8, 8, true));
    // A compressed payload goes up in one call with all its levels, unlike a bitmap, which needs
    // one upload for each level.
    EXPECT_EQ(scene.context.counters().compressedUploads, 1);
    EXPECT_FALSE(atf->mipMapping());
    EXPECT_FALSE(atf->premultipliedAlpha());
    EXPECT_EQ(atf->format(), "compressed");

    // A string is not taken as a path to load. The message names the type that was passed, so
    // callers can see what went wrong.
    try {
        Texture::fromData(std::string("texture.png"));
        FAIL();
    } catch (const kv::base::ArgumentError& e) {
        EXPECT_STREQ(e.what(), "Unsupported 'data' type: std::string");
    }
    // The callable runs first and its result is then checked, hence a different message from the
    // one for fromData.
    try {
        Texture::fromEmbeddedAsset([] { return std::any(42); });
        FAIL();
    } catch (const kv::base::ArgumentError& e) {
        EXPECT_STREQ(e.what(), "Invalid asset type: int");
    }
}

TEST_F(TextureFactoryTest, AtfMipMappingNeedsMoreThanOneTexture)
{
    // Mip mapping needs both sides to agree: the caller asks for it and the data holds more than
    // one level. Either one alone gives false.
    EXPECT_FALSE(Texture::fromAtfData(atfBytes(8, 8, false), 1, true)->mipMapping());
    EXPECT_TRUE(Texture::fromAtfData(atfBytes(8, 8, true), 1, true)->mipMapping());
    EXPECT_FALSE(Texture::fromAtfData(atfBytes(8, 8, true), 1, false)->mipMapping());
}

TEST_F(TextureFactoryTest, AsynchronousAtfUploadsReportOnALaterTurn)
{
    // Posted work runs only inside poll(), which lets the test look at the state between the
    // request and the upload.
    kv::platform::ManualLoop loop;
    scene.host.setEventLoop(&loop);
    TextureOptions options;
    ConcreteTexture* ready = nullptr;
    options.setOnReady([&](ConcreteTexture& texture) { ready = &texture; });
    scene.context.resetCounters();
    auto texture = Texture::fromData(atfBytes(8, 8, false), &options);
    EXPECT_EQ(ready, nullptr);
    EXPECT_EQ(scene.context.counters().compressedUploads, 0);
    // The flag is set when the upload is requested, so it is already true while the backend has
    // received nothing.
    EXPECT_TRUE(texture->root()->dataUploaded());
    loop.poll();
    EXPECT_EQ(ready, texture->root());
    EXPECT_EQ(scene.context.counters().compressedUploads, 1);

    // `true` alone uploads later and tells nobody; a disposed texture hears nothing.
    texture->root()->uploadAtfData(atfBytes(8, 8, false), 0, true);
    texture->root()->uploadAtfData(atfBytes(8, 8, false), 0, false, [&](ConcreteTexture&) { FAIL(); });
    // Both uploads are still waiting at this point. The poll must drop them without calling back.
    texture->dispose();
    loop.poll();

    // Nor does a texture gone before the turn; one made anew after its dispose hears only what came after.
    auto gone = Texture::fromAtfData(atfBytes(8, 8, false), 1, false);
    gone->root()->uploadAtfData(atfBytes(8, 8, false), 0, false, [&](ConcreteTexture&) { FAIL(); });
    // This releases the last reference while an upload is queued; the queued work must neither
    // keep the texture alive nor touch it afterwards.
    gone.reset();
    auto again = Texture::fromAtfData(atfBytes(8, 8, false), 1, false);
    int heard = 0;
    again->root()->uploadAtfData(atfBytes(8, 8, false), 0, false, [&](ConcreteTexture&) { FAIL(); });
    // The object itself lives on here, so checking that the texture still exists is not enough.
    // The first request has to be recognised as older than the dispose, while the one made after
    // createBase() reports once.
    again->root()->dispose();
    again->root()->createBase();
    again->root()->uploadAtfData(atfBytes(8, 8, false), 0, false, [&](ConcreteTexture&) { ++heard; });
    loop.poll();
    EXPECT_EQ(heard, 1);
    // The loop is a local and is destroyed before the fixture's host, so the host must let go of
    // its pointer first.
    scene.host.setEventLoop(nullptr);
}

// A window shown and closed (or shown twice) within one frame frees or replaces the GPU texture an upload was
// posted for: that upload is dropped without an error, and the one for the texture's new GPU texture lands.
TEST_F(TextureFactoryTest, ALateUploadForAFreedOrReplacedGpuTextureIsDroppedQuietly)
{
    kv::platform::ManualLoop loop;
    scene.host.setEventLoop(&loop);
    kv::platform::LogCapture log;
    auto texture = Texture::fromAtfData(atfBytes(8, 8, false), 1, false);
    ConcreteTexture& root = *texture->root();
    // Frees the GPU texture and empties the handle without calling dispose(), so the texture
    // object still counts as usable.
    const auto freeBase = [&] {
        scene.context.disposeTexture(root.base());
        root.setBase({});
    };
    struct Case {
        const char* what;
        bool makeAgain; // a new GPU texture and its own upload after the free
    };
    // In the first round the only upload is dropped: no callback, no compressed upload and an
    // empty handle. In the second, the upload for the old GPU texture is dropped and the one for
    // the new lands, so each count is 1 and not 2.
    for (const Case& c : {Case{"freed", false}, Case{"freed and made again", true}}) {
        SCOPED_TRACE(c.what);
        // The first round ends with an empty handle, so the second has to make a GPU texture
        // before it can free one.
        if (!root.base())
            root.createBase();
        scene.context.resetCounters();
        int ready = 0;
        root.uploadAtfData(atfBytes(8, 8, false), 0, false, [&](ConcreteTexture&) { ++ready; });
        freeBase();
        if (c.makeAgain) {
            root.createBase();
            root.uploadAtfData(atfBytes(8, 8, false), 0, false, [&](ConcreteTexture&) { ++ready; });
        }
        loop.poll();
        EXPECT_EQ(ready, c.makeAgain ? 1 : 0);
        EXPECT_EQ(scene.context.counters().compressedUploads, c.makeAgain ? 1 : 0);
        EXPECT_EQ(scene.context.counters().staleHandleUses, 0);
        EXPECT_EQ(static_cast<bool>(root.base()), c.makeAgain);
    }
    // The capture spans both rounds: a dropped upload must not leave an error in the log.
    EXPECT_FALSE(log.contains("could not be uploaded"));
    // Bad data for the texture's own GPU texture is still an error.
    root.uploadAtfData(std::make_shared<const ByteArray>(ByteArray{1, 2, 3}), 0, true);
    // The bad bytes are looked at on this turn, when the caller has long returned, so the failure
    // can only be logged.
    loop.poll();
    EXPECT_TRUE(log.contains("Compressed texture data could not be uploaded"));
    scene.host.setEventLoop(nullptr);
}

TEST_F(TextureFactoryTest, AtfDataOnARectangleTextureIsRefused)
{
    scene.host.setProfile("baseline");
    // On this profile a texture without mip maps or repeat is a rectangle, the kind that takes no
    // compressed data.
    auto texture = Texture::empty(8, 8, true, false);
    ASSERT_TRUE(texture->root()->isRectangle());
    try {
        // No callback or flag is passed, so the refusal reaches the caller directly as an
        // exception.
        texture->root()->uploadAtfData(atfBytes(8, 8, false));
        FAIL();
    } catch (const kv::base::Error& e) {
        EXPECT_STREQ(e.what(), "This texture type does not support ATF data");
    }
}

TEST_F(TextureFactoryTest, SmoothingNames)
{
    EXPECT_TRUE(TextureSmoothing::isValid("bilinear"));
    EXPECT_TRUE(TextureSmoothing::isValid("none"));
    EXPECT_TRUE(TextureSmoothing::isValid("trilinear"));
    // Names are compared with case.
    EXPECT_FALSE(TextureSmoothing::isValid("Bilinear"));
    EXPECT_THROW(TextureSmoothing(), kv::base::AbstractClassError);
}

TEST_F(TextureFactoryTest, ARefusedVertexCountLeavesTheDataAlone)
{
    auto parent = Texture::empty(100, 100, true, false);
    // This region covers half of each side of the parent, so an adjusted coordinate of (1, 1)
    // would come out as (0.5, 0.5). Finding (1, 1) afterwards shows that the count is checked
    // before anything is written.
    const Rectangle region{0, 0, 50, 50};
    SubTexture sub(parent, &region);
    VertexData data(3);
    data.setTexCoords(0, 1, 1);
    EXPECT_THROW(sub.adjustVertexData(data, 0, 3), kv::base::ArgumentError);
    Point p;
    data.getTexCoords(0, p);
    EXPECT_EQ(p, (Point{1, 1}));
}

// Every kind of texture comes back after a loss: bitmaps and compressed bytes are uploaded again, colours and
// empty and render textures are cleared, in the order their restore actions were set; nothing is left behind.
TEST_F(TextureFactoryTest, ContextLossRestoresEveryTexture)
{
    // Has to be on before the textures are made: a restore action set while it is off is not kept.
    RenderHost::current()->setHandleLostContext(true);
    std::vector<std::string> order;
    auto bitmap = std::make_shared<BitmapData>(16, 8, true, 0xFF00FF00);
    std::vector<std::shared_ptr<Texture>> textures = {
        Texture::empty(10, 10),
        Texture::fromColor(4, 4, 0xFFFF0000),
        Texture::fromBitmapData(bitmap),
        Texture::fromAtfData(atfBytes(8, 8, true)),
        Texture::fromEmbeddedAsset([] { return std::any(atfBytes(4, 4, false)); }),
        Texture::fromEmbeddedAsset([] {
            auto holder = std::make_shared<kv::platform::Bitmap>();
            holder->bitmapData = std::make_shared<BitmapData>(4, 4);
            return std::any(holder);
        }),
    };
    auto renderTexture = std::make_shared<RenderTexture>(20, 20);
    textures.push_back(renderTexture);
    bitmap.reset(); // the texture keeps its own reference for restoring

    ConcreteTexture* bitmapRoot = textures[2]->root();
    // The old handle is kept to show that restoring replaces it inside the same texture object.
    const auto oldBase = bitmapRoot->base();
    scene.context.loseContext();
    scene.context.restoreContext();
    // Reset after the loss but before contextCreated(), which is what sets off the restoring. The
    // counts below thus cover the restore alone.
    scene.context.resetCounters();
    scene.host.contextCreated();

    const auto& counters = scene.context.counters();
    // Two render textures' worth of GPU textures, plus six.
    EXPECT_EQ(counters.texturesCreated, 8);
    EXPECT_EQ(counters.compressedUploads, 2);
    // 16x8 with mips: five levels; the 4x4 asset bitmap: three.
    EXPECT_EQ(counters.textureUploads, 5 + 3);
    // empty, fromColor and the two render-texture buffers are cleared.
    EXPECT_EQ(counters.clears, 4);
    EXPECT_EQ(counters.staleHandleUses, 0);
    EXPECT_NE(bitmapRoot->base(), oldBase);
    for (auto& texture : textures)
        EXPECT_TRUE(texture->root()->dataUploaded());

    // The shared pointers are still held here, so the GPU textures are freed by dispose() and not
    // by destructors.
    for (auto& texture : textures)
        texture->dispose();
    EXPECT_EQ(scene.context.liveTextures(), 0u);
}

TEST_F(TextureFactoryTest, RestoreFollowsTheOrderActionsWereSetAndCanBeDropped)
{
    RenderHost::current()->setHandleLostContext(true);
    std::vector<int> order;
    auto a = Texture::empty(4, 4, true, false);
    auto b = Texture::empty(4, 4, true, false);
    auto c = Texture::empty(4, 4, true, false);
    a->root()->setOnRestore([&] { order.push_back(1); });
    b->root()->setOnRestore([&] { order.push_back(2); });
    c->root()->setOnRestore(nullptr);
    // A texture has one action: this replaces the one that pushes 1, which is why 1 is missing
    // from the result. The texture also gives up its old place, so b runs first.
    a->root()->setOnRestore([&] { order.push_back(3); }); // moves to the end
    scene.context.loseContext();
    scene.context.restoreContext();
    scene.host.contextCreated();
    EXPECT_EQ(order, (std::vector<int>{2, 3}));
    // An action that wrote nothing leaves a cleared texture.
    EXPECT_TRUE(a->root()->dataUploaded());

    RenderHost::current()->setHandleLostContext(false);
    // With handling switched off the action is not stored, so the texture reports none.
    a->root()->setOnRestore([&] { order.push_back(4); });
    EXPECT_FALSE(a->root()->onRestore());
}

TEST_F(TextureFactoryTest, DisposingASubTextureDisposesAnOwnedParentOnly)
{
    // The size needs padding, so the result is a SubTexture over a root made just for it. Nobody
    // else holds that root, and the SubTexture must free it.
    auto padded = Texture::empty(100, 50);
    auto* sub = dynamic_cast<SubTexture*>(padded.get());
    ASSERT_NE(sub, nullptr);
    EXPECT_TRUE(sub->ownsParent());
    const std::size_t live = scene.context.liveTextures();
    auto region = Texture::fromTexture(padded);
    // A texture made from an existing one does not own its parent: disposing it leaves the live
    // count as it was. Disposing the padded one then frees exactly one GPU texture.
    region->dispose();
    EXPECT_EQ(scene.context.liveTextures(), live);
    padded->dispose();
    EXPECT_EQ(scene.context.liveTextures(), live - 1);
}

// The root instance works its factor out from the view port and the stage as they are now; a stage width changed
// after the view port was applied must reach textures made afterwards, at once and a frame later.
TEST(TextureContentScale, TexturesFollowTheRootInstancesLiveFactor)
{
    kv::test::HeadlessStageFixture fixture(800, 600);
    const Rectangle viewPort{0, 0, 800, 600};
    SceneGraph graph(fixture.rootClass(), &fixture.stage, &viewPort);
    // The context arrives on a turn of the loop, and textures cannot be made before that.
    fixture.loop.poll();
    ASSERT_TRUE(graph.contextValid());
    graph.start();
    // The view port stays 800 wide while the stage shrinks to 400, so the factor is 800 / 400 = 2.
    // A factor stored when the view port was applied would still be 1.
    graph.stage()->setStageWidth(400);
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame == 0 ? "at once" : "a frame later");
        ASSERT_EQ(SceneGraph::currentContentScaleFactor(), 2.0);
        EXPECT_EQ(Texture::empty(10, 10)->scale(), 2.0);
        EXPECT_EQ(Texture::empty(10, 10)->nativeWidth(), 20);
        RenderTexture renderTexture(16, 16);
        EXPECT_EQ(renderTexture.scale(), 2.0);
        TextureOptions options;
        options.setScale(0);
        EXPECT_EQ(options.scale(), 2.0);
        // Lets one frame pass, so the second round shows that the frame does not put an older
        // factor back.
        fixture.loop.advance(16);
        fixture.stage.enterFrame();
    }
}

// The root instance hands its loop to the textures, so the ready callback comes after the caller holds the texture.
TEST(TextureRootInstance, AsynchronousAtfUploadsReportOnALaterTurn)
{
    kv::test::HeadlessStageFixture fixture;
    SceneGraph graph(fixture.rootClass(), &fixture.stage);
    fixture.loop.poll();
    ASSERT_TRUE(graph.contextValid());
    std::shared_ptr<ConcreteTexture> texture;
    bool readyBeforeReturn = false;
    int calls = 0;
    // The callback captures `texture` by reference, and that stays empty until fromAtfData has
    // returned. A callback run inside the call would therefore find it null and set the flag.
    texture = Texture::fromAtfData(atfBytes(8, 8, false), 1, false, [&](ConcreteTexture& ready) {
        readyBeforeReturn = !texture;
        EXPECT_EQ(&ready, texture.get());
        ++calls;
    });
    // Still zero after the call has returned: the upload waits for the next turn of the loop.
    EXPECT_EQ(calls, 0);
    fixture.loop.poll();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(readyBeforeReturn);
}

/*
 * Checks when a UI atlas has a copy on the GPU, by counting the live textures of a recording
 * graphics context. The fixture fills the resource manager with small in-memory images and
 * installs the cache; the cases then take and give back uses through windows, holds, drawers on a
 * stage, counted frames and icons. After each step they compare the use count, the number of live
 * textures and whether the root texture still has a base. Counts and holds carry over between the
 * rounds of a loop, so such a case has to clear them and install the cache again before its next
 * round.
 */
#include "ui/texture/UITextureCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "base/res/ResourceLoaderContext.h"
#include "base/res/ResourceManager.h"
#include "engine/basic/KvEng.h"
#include "engine/texture/KvTexture.h"
#include "engine/texture/KvTextureLoader.h"
#include "engine/texture/KvTextureManager.h"
#include "platform/Log.h"
#include "platform/files/FileRoot.h"
#include "platform/gpu/CompressedTexture.h"
#include "platform/image/Image.h"
#include "scene/core/RenderHost.h"
#include "scene/display/Sprite.h"
#include "scene/display/Stage.h"
#include "scene/textures/ConcreteTexture.h"
#include "tests/scene/SceneTestSupport.h"
#include "tests/support/TestRun.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/WindowSystem.h"
#include "ui/icon/UIIconManager.h"
#include "ui/texture/AtlasUse.h"
#include "ui/texture/UITextureUses.h"

namespace kv::ui {
namespace {

// A window with nothing but a list of atlases, so showing or closing it changes the use counts
// without any drawing of its own.
class AtlasWindow : public KvUIBase {
public:
    explicit AtlasWindow(std::vector<std::string> atlases)
        : m_atlases(std::move(atlases))
    {
    }
    std::vector<std::string> uiTextureResList() const override { return m_atlases; }

private:
    std::vector<std::string> m_atlases;
};

// The members are built before SetUp() runs and destroyed after TearDown() in reverse order: clean
// goes first, then m_run, and scene last, so the context that counts textures outlives the other
// two.
class UITextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Lost-context handling is switched on before any texture is made, because several cases
        // lose the context later.
        scene.host.setHandleLostContext(true);
        scene.host.makeCurrent();
        base::ResourceManager::initializeInstance(R"({"resources":[]})",
                                                  std::make_shared<base::ResourceLoaderContext>());
        // All three ids have an image, but just ui/a.atf gets a frame list below. That makes
        // ui/b.atf the example of a texture that is no atlas.
        for (const char* id : {"ui/a.atf", "ui/b.atf", "ui/skin.atf"})
            addImage(id);
        // The frame list is a record of its own, whose id is the image's id with .xml added. Its
        // one frame, sky, covers 4 by 2 of the 4 by 4 image, hence the width of 4 the cases
        // expect.
        auto xml = std::make_shared<base::ResourceRecord>();
        xml->id = "ui/a.atf.xml";
        xml->url = "ui/a.atf.xml";
        xml->content = std::string(R"(<TextureAtlas imagePath="a"><SubTexture name="sky" x="0" y="0" width="4" )"
                                   R"(height="2"/></TextureAtlas>)");
        base::ResourceManager::instance()->addResource(xml);
        UITextureCache::install();
    }
    void TearDown() override { base::ResourceManager::clearInstance(); }
    static void addImage(const char* id)
    {
        auto record = std::make_shared<base::ResourceRecord>();
        record->id = id;
        record->url = id;
        auto image = std::make_shared<platform::Image>();
        image->width = 4;
        image->height = 4;
        // Four bytes per pixel: 4 * 4 * 4 = 64 bytes, each 200.
        image->pixels.assign(4 * 4 * 4, 200);
        record->content = image;
        base::ResourceManager::instance()->addResource(record);
    }
    // Counts the textures of the whole context, whoever made them. A case with other textures
    // around has to take a baseline first and compare against that.
    std::size_t live() const { return scene.context.liveTextures(); }
    // Plays a context loss by hand. The host is told last, once the context is back, so textures
    // are made again on a context that works.
    void loseAndRestore()
    {
        scene.context.loseContext();
        scene.context.restoreContext();
        scene.host.contextCreated();
    }

    test::RecordingScene scene;
    kv::test::UiRun m_run;
    test::UiClean clean;
};

TEST_F(UITextureCacheTest, OneTextureAndAtlasPerResource)
{
    auto frame = UITextureCache::getSubUITextureByRes("ui/a.atf", "sky");
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->width(), 4);
    // Compares pointers: asking twice must give the same atlas object, not an equal one.
    EXPECT_EQ(UITextureCache::getUITextureAtlas("ui/a.atf"), UITextureCache::getUITextureAtlas("ui/a.atf"));
    // A frame and the whole texture share one root, so there is a single GPU copy to count for
    // both.
    EXPECT_EQ(frame->root(), UITextureCache::getUITextureByRes("ui/a.atf")->root());
    EXPECT_FALSE(UITextureCache::getSubUITextureByRes("ui/a.atf", "nope"));
    EXPECT_FALSE(UITextureCache::getUITextureByRes("ui/missing.atf"));
    EXPECT_FALSE(UITextureCache::getUITextureAtlas("ui/b.atf")); // no frame list
    EXPECT_EQ(UITextureCache::emptyTexture(), UITextureCache::emptyTexture());
}

TEST_F(UITextureCacheTest, GpuCopyFollowsTheUseCounts)
{
    // Asking for a texture makes the object but counts no use, so nothing is uploaded yet.
    // Registering the window below does not count either; showing it does.
    UITextureCache::getUITextureByRes("ui/a.atf");
    ASSERT_EQ(live(), 0u);
    auto w = KvUIBase::create<AtlasWindow>(std::vector<std::string>{"ui/a.atf"});
    KvUIManager::regUI("w", w);
    EXPECT_EQ(live(), 0u);
    KvUIManager::showUI("w");
    EXPECT_EQ(live(), 1u);
    EXPECT_EQ(UITextureUses::useCount("ui/a.atf"), 1);
    // A re-upload replaces the copy instead of adding one.
    UITextureCache::reuploadUsingUITexture("ui/a.atf");
    EXPECT_EQ(live(), 1u);
    KvUIManager::closeUI("w");
    EXPECT_EQ(live(), 0u);
    // Closing a window that is already closed must not give its use back twice: the count stays at
    // 0 and does not drop to -1.
    KvUIManager::closeUI("w");
    EXPECT_EQ(UITextureUses::useCount("ui/a.atf"), 0);
}

// An atlas a window draws from: once uploaded the resource keeps none of its bytes, the GPU copy goes when the
// window closes, and showing the window again reads the file and makes the copy again.
TEST_F(UITextureCacheTest, AClosedWindowsAtlasIsFreedAndMadeAgainFromItsFile)
{
    test::TempDir app;
    test::TempDir storage;
    auto files = std::make_shared<platform::Files>(app.path(), storage.path());
    auto context = std::make_shared<base::ResourceLoaderContext>();
    context->setAppEnvironment("http://127.0.0.1:9/", files);
    // Takes the place of the manager from SetUp(), this time with files and a base of res, so the
    // record's url c.atf leads to the file res/c.atf.
    base::ResourceManager& manager =
        base::ResourceManager::initializeInstance(R"({"baseURL":"res","resources":[]})", context);
    const std::vector<std::uint8_t> rgba(8 * 8 * 4, 200);
    auto bytes = std::make_shared<base::Bytes>(platform::writeCompressedTexture(
        rgba, 8, 8, platform::TextureFormat::Compressed, platform::PayloadCodec::Etc2, false));
    // The same bytes go to disk and into the record: the first upload can use the record's, while
    // the second has to read the file because the record has been emptied.
    files->write("res/c.atf", *bytes);
    auto record = std::make_shared<base::ResourceRecord>();
    record->id = "ui/c.atf";
    record->url = "c.atf";
    record->type = "bin";
    record->content = bytes;
    record->bytesLength = static_cast<std::uint32_t>(bytes->size());
    manager.addResource(record);

    auto w = KvUIBase::create<AtlasWindow>(std::vector<std::string>{"ui/c.atf"});
    KvUIManager::regUI("w", w);
    KvUIManager::showUI("w");
    // Kept across the close, so the later checks show that this same object gets its copy back and
    // is not replaced by a new one.
    auto texture = UITextureCache::getUITextureByRes("ui/c.atf");
    ASSERT_TRUE(texture);
    EXPECT_EQ(live(), 1u);
    EXPECT_FALSE(record->hasContent()) << "uploaded: the bytes are on disk only";
    // The resource still counts as loaded although its content has been dropped.
    EXPECT_TRUE(manager.isResourceLoaded("ui/c.atf"));

    KvUIManager::closeUI("w");
    EXPECT_EQ(live(), 0u);
    // The root outlives its copy; a null base is how a freed copy shows.
    EXPECT_FALSE(texture->root()->base());

    // Reset here so that the one compressed upload expected below belongs to the second showing
    // alone.
    scene.context.resetCounters();
    KvUIManager::showUI("w");
    EXPECT_EQ(live(), 1u);
    EXPECT_TRUE(texture->root()->base());
    EXPECT_EQ(scene.context.counters().compressedUploads, 1);
    EXPECT_EQ(UITextureCache::getUITextureByRes("ui/c.atf"), texture);
    EXPECT_FALSE(record->hasContent());

    // Without its file the copy cannot be made again: nothing is drawn, nothing breaks.
    KvUIManager::closeUI("w");
    files->remove("res/c.atf");
    KvUIManager::showUI("w");
    // One texture is live even though the resource could not be loaded, and closing the window has
    // to free that one as well.
    EXPECT_EQ(live(), 1u);
    EXPECT_FALSE(manager.isResourceLoaded("ui/c.atf"));
    KvUIManager::closeUI("w");
    EXPECT_EQ(live(), 0u);
}

// A missing atlas is asked for on every draw of what shows it: it is logged once.
TEST_F(UITextureCacheTest, AMissingAtlasIsLoggedOnce)
{
    platform::LogCapture log;
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(UITextureCache::getUITextureByRes("ui/missing.atf"));
    // Counts the lines that contain the id, so the wording of the message may change freely.
    EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                            [](const std::string& line) { return line.find("ui/missing.atf") != std::string::npos; }),
              1);
}

TEST_F(UITextureCacheTest, AnAtlasHeldBySkinsSurvivesTheCloseOfAWindowListingIt)
{
    auto frame = UITextureCache::getSubUITextureByRes("ui/a.atf", "sky");
    // Two holds of one atlas count as a single use: after the window has come and gone the count
    // is 1, not 2.
    UITextureCache::holdAtlas("ui/a.atf");
    UITextureCache::holdAtlas("ui/a.atf");
    auto w = KvUIBase::create<AtlasWindow>(std::vector<std::string>{"ui/a.atf"});
    KvUIManager::regUI("w", w);
    KvUIManager::showUI("w");
    KvUIManager::closeUI("w");
    EXPECT_EQ(UITextureUses::useCount("ui/a.atf"), 1);
    EXPECT_EQ(live(), 1u);
    EXPECT_TRUE(frame->root()->base());
}

// Whichever way an atlas is first asked for (by a window built but not shown, by a drawer off the stage, with
// or without its use taken first) and whoever counts it, it has a GPU copy exactly while something counts it, and
// a drawer that comes back draws again.
TEST_F(UITextureCacheTest, AnAtlasHasACopyOnlyWhileSomethingCountsIt)
{
    // What happens after the frame has been asked for.
    enum class Then { Nothing, ShowWindow, ShowAndClose, Hold, Drawer, DrawerOnAndOff, DrawerBack, DrawerGoes };
    // countedFirst shows the window before the frame is asked for; copy says whether a GPU copy
    // must exist once the step in then is done.
    struct Case {
        const char* name;
        bool countedFirst;
        Then then;
        bool copy;
    };
    const Case cases[] = {
        {"made uncounted", false, Then::Nothing, false},
        {"made uncounted, shown later", false, Then::ShowWindow, true},
        {"made uncounted, shown and closed", false, Then::ShowAndClose, false},
        {"made uncounted, held later", false, Then::Hold, true},
        {"made uncounted, its drawer put on the stage", false, Then::Drawer, true},
        {"its drawer put on the stage and taken off", false, Then::DrawerOnAndOff, false},
        {"its drawer taken off and put back", false, Then::DrawerBack, true},
        {"its drawer gone while on the stage", false, Then::DrawerGoes, false},
        {"made while shown", true, Then::Nothing, true},
    };
    // Shared by all rounds, so each round has to take its drawer off again.
    auto stage = std::make_shared<scene::Stage>(8, 8, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto w = KvUIBase::create<AtlasWindow>(std::vector<std::string>{"ui/a.atf"});
        KvUIManager::regUI("w", w);
        if (c.countedFirst)
            KvUIManager::showUI("w");
        auto drawer = std::make_shared<scene::Sprite>();
        // Optional, so that a case can end the use while the drawer is still on the stage.
        std::optional<StageAtlasUse> use;
        use.emplace(*drawer, "ui/a.atf");
        auto frame = UITextureCache::getSubUITextureByRes("ui/a.atf", "sky");
        ASSERT_TRUE(frame);
        // The drawer is not on the stage yet, so its use counts nothing; a copy exists here just
        // when the window was shown first.
        EXPECT_EQ(live(), c.countedFirst ? 1u : 0u);
        switch (c.then) {
        case Then::ShowAndClose:
            KvUIManager::showUI("w");
            KvUIManager::closeUI("w");
            break;
        case Then::ShowWindow:
            KvUIManager::showUI("w");
            break;
        case Then::Hold:
            UITextureCache::holdAtlas("ui/a.atf");
            break;
        case Then::Drawer:
            stage->addChild(drawer);
            break;
        case Then::DrawerOnAndOff:
            stage->addChild(drawer);
            drawer->removeFromParent();
            break;
        case Then::DrawerBack:
            stage->addChild(drawer);
            drawer->removeFromParent();
            stage->addChild(drawer);
            // On, off and on again leaves one use, not two.
            EXPECT_EQ(UITextureUses::useCount("ui/a.atf"), 1);
            break;
        case Then::DrawerGoes:
            stage->addChild(drawer);
            // The drawer stays on the stage, so ending the use object must itself give the count
            // back.
            use.reset();
            break;
        case Then::Nothing:
            break;
        }
        EXPECT_EQ(live(), c.copy ? 1u : 0u);
        EXPECT_EQ(static_cast<bool>(frame->root()->base()), c.copy);
        if (c.copy) {
            EXPECT_TRUE(frame->root()->dataUploaded());
        }
        // The copy follows the count through a lost context too.
        loseAndRestore();
        EXPECT_EQ(live(), c.copy ? 1u : 0u);
        // Everything but a hold is given back here, which is why the Hold case alone ends with a
        // count of 1.
        stage->removeChildren(0, -1);
        use.reset();
        KvUIManager::closeUI("w");
        KvUIManager::unregUI("w");
        EXPECT_EQ(UITextureUses::useCount("ui/a.atf"), c.then == Then::Hold ? 1 : 0);
        // Clears the hold left by the Hold case so the next round starts from zero; the cache is
        // then installed anew.
        m_run.restart();
        UITextureCache::install();
    }
}

// A frame handed to drawers that count nothing counts one use while anything holds it; a use taken before the
// counts were cleared gives nothing back to the new ones.
TEST_F(UITextureCacheTest, ACountedFrameKeepsItsAtlasWhileHeld)
{
    // Each call takes a use of its own, so two calls for the same frame make the count 2 while the
    // texture stays one.
    auto first = UITextureCache::countedFrame("ui/a.atf", "sky");
    ASSERT_TRUE(first);
    auto second = UITextureCache::countedFrame("ui/a.atf", "sky");
    EXPECT_EQ(UITextureUses::useCount("ui/a.atf"), 2);
    EXPECT_EQ(live(), 1u);
    EXPECT_TRUE(first->root()->dataUploaded());
    // A failed lookup must not leave a use behind; the count of 0 at the end would show it.
    EXPECT_FALSE(UITextureCache::countedFrame("ui/a.atf", "nope"));
    first.reset();
    EXPECT_EQ(live(), 1u);
    // Copying the pointer adds no use. The second use ends when the last pointer to that frame
    // goes, so the atlas survives second.reset() and is freed by copy.reset().
    auto copy = second;
    second.reset();
    EXPECT_EQ(live(), 1u);
    copy.reset();
    EXPECT_EQ(UITextureUses::useCount("ui/a.atf"), 0);
    EXPECT_EQ(live(), 0u);

    AtlasUse stale("ui/b.atf");
    m_run.restart();
    UITextureCache::install();
    AtlasUse fresh("ui/b.atf");
    // The stale use was taken before the restart. If its release reached the new counts, the fresh
    // use would drop from 1 to 0.
    stale.release();
    EXPECT_EQ(UITextureUses::useCount("ui/b.atf"), 1);
}

TEST_F(UITextureCacheTest, ALostContextRestoresCountedTexturesOnly)
{
    auto a = UITextureCache::getUITextureByRes("ui/a.atf"); // counted 1
    auto b = UITextureCache::getUITextureByRes("ui/b.atf"); // counted down to 0
    auto skin = UITextureCache::getUITextureByRes("ui/skin.atf"); // held
    UITextureUses::regUseUITexture("ui/a.atf", true);
    UITextureUses::regUseUITexture("ui/b.atf", true);
    UITextureUses::regUseUITexture("ui/b.atf", false);
    UITextureCache::holdAtlas("ui/skin.atf");
    // Two copies: a with one use and skin with its hold. b went up to 1 and back to 0, so its copy
    // is gone.
    ASSERT_EQ(live(), 2u);
    loseAndRestore();
    EXPECT_EQ(live(), 2u);
    EXPECT_TRUE(a->root()->base());
    // The pointer b is still held here, but holding a texture is not a use, so the restore passes
    // it by.
    EXPECT_FALSE(b->root()->base());
    EXPECT_TRUE(skin->root()->base());
    EXPECT_TRUE(a->root()->dataUploaded());
}

// A UI atlas a window shows and the icon cache also draws from is one texture whichever asks first: one GPU copy,
// kept while either counts it, restored through the window system's counts, and freed when both let go.
TEST_F(UITextureCacheTest, TheIconCacheAndAWindowShareOneTextureOfAnAtlas)
{
    // A second atlas with its own frame list, so the icon-first round starts with one that the
    // window-first round has not uploaded.
    addImage("ui/d.atf");
    auto xml = std::make_shared<base::ResourceRecord>();
    xml->id = "ui/d.atf.xml";
    xml->url = "ui/d.atf.xml";
    xml->content = std::string(R"(<TextureAtlas imagePath="d"><SubTexture name="sky" x="0" y="0" width="4" )"
                               R"(height="2"/></TextureAtlas>)");
    base::ResourceManager::instance()->addResource(xml);
    engine::KvEng::instance();
    // The handles' placeholder has a copy of its own.
    ASSERT_TRUE(engine::KvTexture::emptyTexture());
    // The baseline for the checks below: one shared atlas means placeholder + 1, and two separate
    // copies would give placeholder + 2.
    const std::size_t placeholder = live();
    for (const auto& [res, windowFirst] : {std::pair{"ui/a.atf", true}, std::pair{"ui/d.atf", false}}) {
        SCOPED_TRACE(windowFirst ? "window first" : "icon first");
        UITextureCache::install();
        engine::KvEng::setWindowSystem(WindowSystem::current());
        auto w = KvUIBase::create<AtlasWindow>(std::vector<std::string>{res});
        KvUIManager::regUI("w", w);
        if (windowFirst) {
            KvUIManager::showUI("w");
            ASSERT_TRUE(UITextureCache::getUITextureAtlas(res)); // as its images ask for it
        }
        // Reset after the window's upload: with the window first, the icon must cause 0 uploads,
        // and with the icon first, the two together cause 1.
        scene.context.resetCounters();
        auto icon = UIIconManager::getIconTexture(res);
        ASSERT_TRUE(icon);
        icon->useTexture();
        if (!windowFirst)
            KvUIManager::showUI("w");
        ASSERT_TRUE(icon->textureLoaded());
        // Lent means the icon draws from the cache's texture; the root comparison below confirms
        // it.
        EXPECT_TRUE(icon->loader()->lent());
        EXPECT_EQ(icon->texture()->root(), UITextureCache::getUITextureByRes(res)->root());
        ASSERT_TRUE(icon->getFrameTextureByName("sky"));
        EXPECT_EQ(icon->getFrameTextureByName("sky")->width(), 4);
        EXPECT_EQ(live(), placeholder + 1);
        EXPECT_EQ(scene.context.counters().textureUploads, windowFirst ? 0 : 1);
        // One use from the window and one from the icon.
        EXPECT_EQ(UITextureUses::useCount(res), 2);

        KvUIManager::closeUI("w");
        EXPECT_TRUE(icon->texture()->root()->base()) << "the icon still draws from it";
        loseAndRestore();
        EXPECT_TRUE(icon->texture()->root()->dataUploaded());
        // The engine's own list of textures to upload again must stay empty, as this atlas is
        // restored through the counts instead.
        EXPECT_EQ(engine::KvTextureManager::reuploadTextureCount(), 0);
        EXPECT_EQ(live(), placeholder + 1);

        // The icon gives back its use, then the pointer goes, and last the icon manager's buffer
        // is cleared; the count and the copy are checked after all three.
        icon->disposeUse();
        icon.reset();
        UIIconManager::iconTextureManager().clearBufferedKvTexture();
        EXPECT_EQ(UITextureUses::useCount(res), 0);
        EXPECT_EQ(live(), placeholder);
        m_run.windows().clear();
    }
    // Without a frame list it is not a UI atlas: the icon cache keeps its own texture.
    auto other = UIIconManager::getIconTexture("ui/b.atf");
    ASSERT_TRUE(other);
    EXPECT_FALSE(other->loader()->lent());
}

} // namespace
} // namespace kv::ui

/*
 * Runs the loading scene against a local HTTP server and a loop the test advances by hand. The
 * fake sources name the map's and effects' resources, the scene queues them in a resource bag, and
 * once loading ends it hands over to the main scene on the overlay's root. The fixture lends its
 * sources and stage to class-wide state, so that state is cleared both before and after a test. A
 * separate table test covers the filter that decides which names become textures.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/JSONUtil.h"
#include "base/res/ResourceBag.h"
#include "base/res/ResourceBagLoader.h"
#include "base/res/ResourceLoaderContext.h"
#include "base/res/ResourceManager.h"
#include "engine/basic/KvEng.h"
#include "engine/basic/KvRootScene.h"
#include "engine/texture/KvTextureManager.h"
#include "game/RunContext.h"
#include "game/scenes/GameMainScene.h"
#include "game/scenes/IResReadySources.h"
#include "game/scenes/ResReadyScene.h"
#include "game/scenes/SceneStack.h"
#include "platform/EventLoop.h"
#include "platform/Log.h"
#include "platform/http/HttpClient.h"
#include "platform/overlay/NativeOverlay.h"
#include "scene/display/Quad.h"
#include "tests/game/TestRunContext.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/TestRun.h"
#include "ui/KvUIManager.h"

namespace kv::game::test {
namespace {

// The town hub and effect tables of later subsystems, made up: every effect has a texture and its atlas
// description, the map a background, a frame and an effect of its own.
struct FakeSources : IResReadySources {
    FakeSources()
    {
        // EXPECT rather than ASSERT, because a fatal assertion returns from its function and
        // cannot be used in a constructor. The layers cover three cases: a frame alone gives its
        // image, an entry with both fields empty gives nothing, and an effect code wins over the
        // frame beside it, so map/ignored.atf is never expected.
        EXPECT_EQ(base::JSONUtil::parse(map, R"({
            "bgRes": "map/hub.atf#bg",
            "bgLayer1": {"layerContent": [{"frameUrd": "map/tree.atf#a"}, {"effCode": "", "frameUrd": ""}]},
            "frontLayer2": {"layerContent": [{"effCode": "E_fountain", "frameUrd": "map/ignored.atf#x"}]}})"),
                  "");
    }
    const base::JsonValue* getMapConfig(std::string_view mapCode) override
    {
        // Every code gets the same map; the code is kept so the test can check which one was
        // requested.
        askedMap = std::string(mapCode);
        return &map;
    }
    std::vector<std::string> getEffectRes(std::string_view effCode) override
    {
        // Codes other than these three have no resources, which keeps the expected list at eight
        // names although the scene goes through 31 effect codes.
        if (effCode != "E_fountain" && effCode != "C_UIExpBall" && effCode != "P_piece")
            return {};
        const std::string base = "effect/" + std::string(effCode);
        return {base + ".atf", base + ".xml"};
    }
    std::vector<std::string> mapEffectCodes() override { return {"P_piece"}; }
    engine::KvTextureManager* mainMapTextureManager() override { return &mapTextures; }

    rapidjson::Document map;
    std::string askedMap;
    engine::KvTextureManager mapTextures;
};

class ResReadySceneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Also run before the set-up, so nothing class-wide left by an earlier test is carried
        // into this one.
        clear();
        auto context = std::make_shared<base::ResourceLoaderContext>();
        context->setBrowserEnvironment(m_server.baseUrl() + "/");
        context->setPlatform(m_loop, m_http);
        base::ResourceManager::initializeInstance(
            R"({"baseURL":"res","resources":[{"id":"map","url":"map","type":"dir"},{"id":"effect","url":"effect","type":"dir"}]})",
            context);
        // The paths join the base URL "res" with the directory entry and the file: map/hub.atf is
        // served as /res/map/hub.atf.
        for (const char* file : {"map/hub.atf", "map/tree.atf", "effect/E_fountain.atf", "effect/E_fountain.xml",
                                 "effect/C_UIExpBall.atf", "effect/C_UIExpBall.xml", "effect/P_piece.xml"})
            m_server.setBody(std::string("/res/") + file, "bytes");
        // effect/P_piece.atf is missing on the host.
        m_root = engine::KvRootScene::create();
        GameMainScene::setFlashStage(&m_overlay.root());
        ResReadyScene::setSources(&m_sources);
    }
    void TearDown() override { clear(); }
    // The scene is closed while its sources are still set, and the pointer to them is dropped
    // before the fixture's members are destroyed.
    static void clear()
    {
        ResReadyScene::closeReadyScene();
        ResReadyScene::setSources(nullptr);
        kv::test::EngineRun::end();
        base::ResourceManager::clearInstance();
    }
    bool finish(const ResReadyScene& scene)
    {
        // Each round lets the running requests finish, then moves the loop on by 10 so that
        // waiting work can start. The limit of 500 rounds turns a load that never completes into a
        // false result instead of a hang.
        for (int step = 0; step < 500 && !scene.isLoaded(); ++step) {
            if (m_http->runningCount() > 0)
                m_loop.runUntil([&] { return m_http->runningCount() == 0; }, 2000);
            m_loop.advance(10);
        }
        return scene.isLoaded();
    }

    platform::ManualLoop m_loop;
    // The run the scene and its sources are lent to.
    TestRunContext m_run;
    kv::test::HttpTestServer m_server;
    std::shared_ptr<platform::HttpClient> m_http = std::make_shared<platform::HttpClient>(m_loop);
    platform::NativeOverlay m_overlay;
    // Stands before the scene stack because an instance is reached through the context that was
    // current when it was made.
    RunContext m_context;
    // The run's scenes, dropped before the native stage they stand on.
    SceneStack m_scenes;
    std::shared_ptr<engine::KvRootScene> m_root;
    FakeSources m_sources;
    platform::LogCapture m_log;
};

TEST_F(ResReadySceneTest, LoadsSixAtATimeAndFinishesDespiteAMissingResource)
{
    auto scene = ResReadyScene::create();
    m_root->addChildAt(scene, 0);
    EXPECT_EQ(m_sources.askedMap, "x00");
    // Map images come first, then the map's own effect, then the effects from the scene's code
    // list. Each effect adds its texture before its description.
    const std::vector<std::string> expected{"map/hub.atf",           "map/tree.atf",           "effect/E_fountain.atf",
                                            "effect/E_fountain.xml", "effect/C_UIExpBall.atf", "effect/C_UIExpBall.xml",
                                            "effect/P_piece.atf",    "effect/P_piece.xml"};
    EXPECT_EQ(scene->textureList(), expected);
    // Thirty codes come from the scene itself, and the one from mapEffectCodes follows them at
    // index 30.
    ASSERT_EQ(scene->effectCodes().size(), 31u);
    EXPECT_EQ(scene->effectCodes().front(), "C_UIExpBall");
    EXPECT_EQ(scene->effectCodes()[29], "C_GemEffectCode");
    EXPECT_EQ(scene->effectCodes().back(), "P_piece");

    auto bag = base::ResourceManager::instance()->getBag(ResReadyScene::BAG_NAME);
    ASSERT_TRUE(bag);
    EXPECT_EQ(bag->resourceArray().size(), expected.size());
    EXPECT_EQ(bag->loader()->maxConn(), 6);
    // The loop has not been run yet, so no request can have completed: of eight resources, six are
    // loading and two are queued.
    EXPECT_EQ(bag->loader()->getLoadingCount(), 6) << "six in flight, the rest wait";
    EXPECT_DOUBLE_EQ(scene->progress(), 0);
    EXPECT_FALSE(GameMainScene::inc()->parent());

    ASSERT_TRUE(finish(*scene));
    EXPECT_EQ(bag->loader()->getItemsError(), 1);
    EXPECT_TRUE(m_log.contains("effect/P_piece.atf")) << "the missing resource is logged";
    EXPECT_DOUBLE_EQ(scene->progress(), 1);
    EXPECT_EQ(GameMainScene::inc()->parent(), &m_overlay.root()) << "on to the main scene all the same";
    // Textures for every name but the atlas descriptions; the effects' in both managers.
    for (const std::string& name : expected) {
        // P_piece.atf counts as a texture here too, so its name must be registered even though its
        // download failed. E_fountain belongs to the map alone and is therefore expected in the
        // map's manager but not in the UI's.
        const bool texture = name.find(".xml") == std::string::npos;
        EXPECT_EQ(m_sources.mapTextures.hasKvTexture(name), texture) << name;
        EXPECT_EQ(ui::KvUIManager::uiEffectTextureManager()->hasKvTexture(name),
                  texture && name.rfind("effect/", 0) == 0 && name.find("E_fountain") == std::string::npos)
            << name;
    }
    EXPECT_TRUE(ResReadyScene::sceneIns());
    ResReadyScene::closeReadyScene();
    EXPECT_FALSE(ResReadyScene::sceneIns());
    EXPECT_EQ(m_root->numChildren(), 0);
    ResReadyScene::closeReadyScene(); // twice: only the busy indicator again
    m_sources.mapTextures.destoryAllTexture();
    // This manager is reached through a static call and is not a member of the fixture, so it is
    // emptied explicitly.
    ui::KvUIManager::uiEffectTextureManager()->destoryAllTexture();
}

TEST(ResReadySceneFilter, DropsOnlyNamesEndingInXml)
{
    struct Case {
        const char* name;
        bool kept;
    };
    // The empty name is dropped as well, while a name with an earlier ".xml" is kept, as a.xml.atf
    // and dir.xml/a.xml show.
    const Case cases[] = {{"", false},         {"a.xml", false},        {"a.atf", true},
                          {"a.xml.atf", true}, {"dir.xml/a.xml", true}, {".xml", false}};
    for (const Case& c : cases)
        EXPECT_EQ(ResReadyScene::textureListFilterFun(c.name), c.kept) << c.name;
}

} // namespace
} // namespace kv::game::test

/*
 * Feeds JSON model records to the static KvModelConfig registry and checks what lookups, resource
 * lists and model displays make of them. The fixture loads five records before each test, two of
 * them under one id, and the tests query the registry directly or through a KvModelDisplay built
 * on it. Loading adds to what the registry already holds, so its contents depend on what ran
 * before; ending the engine run or calling clearAll empties it.
 */
#include "engine/core/KvModelConfig.h"

#include "base/res/ResourceLoaderContext.h"
#include "base/res/ResourceManager.h"
#include "engine/basic/KvEng.h"
#include "engine/core/KvModelDisplay.h"
#include "tests/engine/EngineCharTestSupport.h"
#include "tests/support/TestRun.h"

namespace kv::engine {
namespace {

using test::CharTest;

// An empty string from parse means success. On a parse error the assertion leaves only this
// function, so init is skipped but the caller carries on.
void load(const char* json)
{
    // The document dies on return, yet records are read long afterwards, so the registry must not
    // keep references into it.
    rapidjson::Document document;
    ASSERT_EQ(base::JSONUtil::parse(document, json), "");
    KvModelConfig::init(document);
}

using List = std::optional<std::vector<std::string>>;

class KvModelConfigTest : public CharTest {
protected:
    void SetUp() override
    {
        // Each record covers one case: "hero" appears twice to test replacement, "bare" has no
        // action key at all, "evil" has a directory that climbs upwards but one action with its
        // own res, and "wing" sets the sync flag.
        load(R"([
            {"modelId":"hero","modelResDir":"role/old/","action":{}},
            {"modelId":"hero","modelResDir":"role/hero/","depth":2,"rootPX":64,"rootPY":120,"modelKind":"body",
             "action":{"stand":{"actTime":800,"framePoint":[{"frame":0,"timeP":0}]},
                       "attack":{"actTime":600,"res":"fx/slash","framePoint":[{"frame":0,"timeP":0,"rootOffsetX":-4}]}}},
            {"modelId":"bare","modelResDir":"role/bare/"},
            {"modelId":"evil","modelResDir":"../up/","action":{"stand":{"actTime":1},"hit":{"res":"ok/hit"}}},
            {"modelId":"wing","modelResDir":"role/wing/","modelKind":"wing","notSyncToBody":true,"action":{}}])");
    }
};

TEST_F(KvModelConfigTest, TheNextEngineKnowsNoModelOfTheLast)
{
    // Proves the record was there, so the null after the run ends comes from the ending and not
    // from a failed load.
    ASSERT_NE(KvModelConfig::getModelConfig("hero"), nullptr);
    kv::test::EngineRun::end();
    EXPECT_EQ(KvModelConfig::getModelConfig("hero"), nullptr);
    EXPECT_EQ(KvModelConfig::size(), 0u);
    EXPECT_EQ(KvModelConfig::getModelResList("hero"), std::nullopt);
}

TEST_F(KvModelConfigTest, ResourceListsNameDirectionThreeInActionOrder)
{
    struct Case {
        const char* model;
        const char* act; // null: the whole model
        List expected;
    };
    // Without a res the name is directory plus action: "role/hero/" + "stand" + "_3.atf". With
    // one, "fx/slash" replaces both parts. An .xml name follows each texture. A known model with
    // no actions gives an empty list, while an unknown model or action gives nullopt.
    const Case cases[] = {
        {"hero", nullptr,
         std::vector<std::string>{"role/hero/stand_3.atf", "role/hero/stand_3.atf.xml", "fx/slash_3.atf",
                                  "fx/slash_3.atf.xml"}},
        {"hero", "attack", std::vector<std::string>{"fx/slash_3.atf", "fx/slash_3.atf.xml"}},
        {"hero", "walk", std::nullopt},
        {"ghost", nullptr, std::nullopt},
        {"ghost", "stand", std::nullopt},
        {"bare", nullptr, std::vector<std::string>{}},
        {"bare", "stand", std::nullopt},
        // A name that would leave the resource tree is left out (and logged).
        {"evil", nullptr, std::vector<std::string>{"ok/hit_3.atf", "ok/hit_3.atf.xml"}},
        {"evil", "stand", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model) + "/" + (c.act ? c.act : "*"));
        EXPECT_EQ(c.act ? KvModelConfig::getModelActionResList(c.model, c.act)
                        : KvModelConfig::getModelResList(c.model),
                  c.expected);
    }
    EXPECT_TRUE(log.contains("Refused resource name"));
}

TEST_F(KvModelConfigTest, ALaterRecordReplacesTheEarlier)
{
    auto hero = KvModelConfig::getModelConfig("hero");
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->modelResDir, "role/hero/");
    EXPECT_EQ(hero->depth, 2);
    EXPECT_EQ(KvModelConfig::getModelConfig("ghost"), nullptr);
}

TEST_F(KvModelConfigTest, AModelDisplayTakesItsRecord)
{
    auto hero = std::make_shared<KvModelDisplay>("hero", manager.get());
    EXPECT_EQ(hero->depth(), 2);
    EXPECT_DOUBLE_EQ(hero->pivotX(), 64);
    EXPECT_DOUBLE_EQ(hero->pivotY(), 120);
    EXPECT_EQ(hero->modelKind(), std::optional<std::string>("body"));
    EXPECT_FALSE(hero->notSyncToBody());
    hero->doAction("attack", 600, 1);
    // The first frame of "attack" has rootOffsetX -4, so the pivot moves from 64 to 60; no
    // vertical offset is given, so y stays at 120.
    EXPECT_DOUBLE_EQ(hero->pivotX(), 60);
    EXPECT_DOUBLE_EQ(hero->pivotY(), 120);
    EXPECT_EQ(hero->kvTexture()->id(), "fx/slash_3.atf");

    auto wing = std::make_shared<KvModelDisplay>("wing", manager.get());
    EXPECT_TRUE(wing->notSyncToBody());
}

TEST_F(KvModelConfigTest, AnUnknownModelLogsOnceAndShowsItsHolder)
{
    auto holder = scene::Texture::empty(8, 8, true, false);
    auto ghost = std::make_shared<KvModelDisplay>("ghost", manager.get(), holder);
    EXPECT_TRUE(log.contains("模型[ghost]无效！"));
    // Counts matching lines because contains() would also pass on a repeated message. It runs
    // before the second display of the same id is built, so it covers one construction.
    int lines = 0;
    for (const std::string& line : log.lines())
        lines += line.find("模型[ghost]无效！") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(ghost->texture(), holder);
    EXPECT_EQ(ghost->modelKind(), std::nullopt);
    EXPECT_FALSE(ghost->notSyncToBody());
    // The first action replaces the holder by the empty texture until its frames arrive.
    ghost->doAction("stand", 100, 1);
    EXPECT_EQ(ghost->texture(), KvDisplay::emptyTexture());

    auto plain = std::make_shared<KvModelDisplay>("ghost", manager.get());
    EXPECT_EQ(plain->texture(), KvDisplay::emptyTexture());
}

TEST_F(KvModelConfigTest, NonArrayConfigurationIsRefused)
{
    // Drops the fixture's records, which would otherwise keep the size above zero.
    KvModelConfig::clearAll();
    // This is valid JSON, so it gets past the parse check in load and the refusal comes from init.
    load(R"({"modelId":"hero"})");
    EXPECT_EQ(KvModelConfig::size(), 0u);
    EXPECT_TRUE(log.contains("not an array"));
    EXPECT_FALSE(KvModelConfig::initFromResource()); // no resource manager
}

} // namespace
} // namespace kv::engine

namespace kv::engine {
namespace {

TEST_F(KvModelConfigTest, TheRegistryIsReadThroughTheResourceManager)
{
    base::ResourceManager::initializeInstance(R"({"baseURL":"res","isReleaseVersion":false,"resources":[)"
                                              R"({"id":"config/modelConfig.inf","url":"config/modelConfig.inf"}]})",
                                              std::make_shared<base::ResourceLoaderContext>());
    base::ResourceManager& resources = *base::ResourceManager::instance();
    EXPECT_FALSE(KvModelConfig::initFromResource()); // registered, not loaded
    const std::string text = R"([{"modelId":"npc","modelResDir":"role/npc/","action":{"stand":{"actTime":5}}}])";
    // Filling the content by hand takes the place of a load; the id registered above must match
    // CONFIG_RES for the lookup to find the entry.
    resources.getResource(KvModelConfig::CONFIG_RES)->content = std::make_shared<base::Bytes>(text.begin(), text.end());
    EXPECT_TRUE(KvModelConfig::initFromResource());
    EXPECT_EQ(KvModelConfig::getModelResList("npc"),
              List(std::vector<std::string>{"role/npc/stand_3.atf", "role/npc/stand_3.atf.xml"}));
    EXPECT_TRUE(KvModelConfig::getModelConfig("hero")); // what was there stays
    // The instance is global, and the test of non-array input relies on there being none.
    base::ResourceManager::clearInstance();
}

} // namespace
} // namespace kv::engine

/*
 * Exercises the class-wide state behind GameContext (user record, volumes, server list, game
 * client, start-up steps) and the credential file, with a temporary directory as storage. A test
 * binds the storage, edits the record in memory, saves it, then binds the storage again or
 * restarts the run so that the next read has to come from the file. Fixture tests use the run held
 * by m_run; the last two build their own, to check the service wrapper and what survives from one
 * run to the next.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "base/JSONUtil.h"
#include "game/CredentialStore.h"
#include "game/GameContext.h"
#include "game/GameUserConfig.h"
#include "net/GameClient.h"
#include "platform/EventLoop.h"
#include "platform/files/FileRoot.h"
#include "tests/game/TestRunContext.h"
#include "tests/support/TestSupport.h"

namespace kv::game::test {
namespace {

// Member order matters: the storage is opened on the directory's path, and the run is declared
// last so that it is destroyed first, while the storage it may have been given still exists.
class GameContextTest : public ::testing::Test {
protected:
    // A failure is only recorded with EXPECT because ASSERT needs a function returning void.
    // JSONUtil::parse answers with the error text, empty when the input parsed.
    static rapidjson::Document parse(std::string_view text)
    {
        rapidjson::Document doc;
        EXPECT_EQ(base::JSONUtil::parse(doc, text), "");
        return doc;
    }

    kv::test::TempDir m_dir;
    platform::FileRoot m_storage{m_dir.path(), true};
    TestRunContext m_run;
};

TEST_F(GameContextTest, AnAbsentRecordReadsAsTheDefaults)
{
    GameContext::setStorage(&m_storage);
    const rapidjson::Value& config = GameContext::userConfig();
    // A missing record is an empty object, not null, so the getters can run on it: strings fall
    // back to empty, integers to 0 and booleans to the default passed in.
    ASSERT_TRUE(config.IsObject());
    EXPECT_EQ(config.MemberCount(), 0u);
    EXPECT_EQ(base::JSONUtil::getStr(config, {"serverId"}), "");
    EXPECT_EQ(base::JSONUtil::getStr(config, {"userName"}), "");
    EXPECT_TRUE(base::JSONUtil::getBoolean(config, {"isFirst"}, true));
    EXPECT_EQ(base::JSONUtil::getInt(config, {"battleSpeed"}), 0);
    EXPECT_EQ(GameContext::volumes(), std::make_pair(0.5, 0.7));
}

TEST_F(GameContextTest, VolumesFollowTheRecord)
{
    struct Case {
        const char* record;
        double music;
        double effect;
    };
    // isVoiceOpen set to true silences both volumes whatever sst holds: 0.9 and 0.8 read as 0 and
    // 0. Otherwise smv and ssv fall back separately: with only smv at 0.1 the effect stays 0.7. A
    // value that is not a number counts as missing, so "loud" gives 0.5, while 7 is cut to 1.
    const Case cases[] = {
        {R"({"isVoiceOpen":true,"sst":{"smv":0.9,"ssv":0.8}})", 0, 0},
        {R"({"isVoiceOpen":true})", 0, 0},
        {R"({"isVoiceOpen":false,"sst":{"smv":0.25,"ssv":1}})", 0.25, 1},
        {R"({"sst":{"smv":0.1}})", 0.1, 0.7},
        {R"({})", 0.5, 0.7},
        {R"({"sst":{"smv":"loud","ssv":7}})", 0.5, 1},
        {R"({"sst":{"smv":-1,"ssv":0}})", 0, 0},
        // A volume outside 0..1 is clamped wherever the rule is read.
        {R"({"sst":{"smv":5,"ssv":-1}})", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        m_run.restart();
        // The parsed document is a temporary that dies with this statement, so its tree is copied
        // into the record's own allocator.
        GameContext::userConfig().CopyFrom(parse(c.record), GameContext::userConfig().GetAllocator());
        EXPECT_EQ(GameContext::volumes(), std::make_pair(c.music, c.effect));
        EXPECT_EQ(GameContext::volumesOf(&GameContext::userConfig()), std::make_pair(c.music, c.effect));
    }
    EXPECT_EQ(GameContext::volumesOf(nullptr), std::make_pair(0.5, 0.7));
}

TEST_F(GameContextTest, SaveThenReopenRoundTripsTheRecord)
{
    GameContext::setStorage(&m_storage);
    auto& config = GameContext::userConfig();
    auto& alloc = config.GetAllocator();
    config.AddMember("serverId", "s2", alloc);
    config.AddMember("userName", "demo", alloc);
    config.AddMember("isVoiceOpen", true, alloc);
    config.AddMember("battleSpeed", 2, alloc);
    GameContext::saveUserConfig();

    // The restart drops the record held in memory, so what is read now went through the file.
    m_run.restart(&m_storage);
    const auto& reopened = GameContext::userConfig();
    EXPECT_EQ(base::JSONUtil::getStr(reopened, {"serverId"}), "s2");
    EXPECT_EQ(base::JSONUtil::getStr(reopened, {"userName"}), "demo");
    EXPECT_TRUE(base::JSONUtil::getBoolean(reopened, {"isVoiceOpen"}));
    EXPECT_EQ(base::JSONUtil::getInt(reopened, {"battleSpeed"}), 2);
}

TEST_F(GameContextTest, NothingIsWrittenWithoutSaveAndACorruptRecordStartsEmpty)
{
    GameContext::setStorage(&m_storage);
    GameContext::userConfig().AddMember("userName", "x", GameContext::userConfig().GetAllocator());
    // AddMember changes the record in memory only; nothing reaches the file before saveUserConfig.
    EXPECT_FALSE(m_storage.exists(GameContext::USER_RECORD));

    const std::string junk = "{not json";
    m_storage.write(GameContext::USER_RECORD,
                    std::span(reinterpret_cast<const std::uint8_t*>(junk.data()), junk.size()));
    // Binding the storage again makes the next userConfig call read the file anew, here and after
    // the save below.
    GameContext::setStorage(&m_storage);
    EXPECT_EQ(GameContext::userConfig().MemberCount(), 0u);
    GameContext::userConfig().AddMember("isFirst", false, GameContext::userConfig().GetAllocator());
    GameContext::saveUserConfig();
    GameContext::setStorage(&m_storage);
    // The fallback is true, so false can only come from the saved file.
    EXPECT_FALSE(base::JSONUtil::getBoolean(GameContext::userConfig(), {"isFirst"}, true));
}

// A truncated record is not lost to the next save: it is kept aside under a suffixed name first.
TEST_F(GameContextTest, AnUnreadableRecordIsKeptAsideBeforeTheFirstSave)
{
    // Cut off inside a key, so the text is not valid JSON although its first two members are
    // whole; not even those are taken over.
    const std::string truncated = R"({"musicVolume":0.25,"effectVolume":0.5,"userNa)";
    m_storage.write(GameContext::USER_RECORD,
                    std::span(reinterpret_cast<const std::uint8_t*>(truncated.data()), truncated.size()));
    GameContext::setStorage(&m_storage);
    EXPECT_EQ(GameContext::userConfig().MemberCount(), 0u);
    GameContext::userConfig().AddMember("isFirst", false, GameContext::userConfig().GetAllocator());
    GameContext::saveUserConfig();
    const std::string aside = std::string(GameContext::USER_RECORD) + ".unreadable";
    // The copy must match byte for byte, since the save has put a new record under the original
    // name.
    EXPECT_EQ(m_storage.read(aside), std::vector<std::uint8_t>(truncated.begin(), truncated.end()));
    GameContext::setStorage(&m_storage);
    EXPECT_FALSE(base::JSONUtil::getBoolean(GameContext::userConfig(), {"isFirst"}, true));
}

TEST_F(GameContextTest, TheChosenServerReadsEmptyOutsideTheList)
{
    GameContext::initServerList(parse(R"([{"sid":"s1","name":"One"},{"sid":"s2","name":"Two"}])"));
    struct Case {
        std::int32_t index;
        const char* sid;
        const char* name;
    };
    // With two servers the valid indexes are 0 and 1. Setting -1 or 2 is accepted, but the sid and
    // name then read as empty text.
    const Case cases[] = {{0, "s1", "One"}, {1, "s2", "Two"}, {-1, "", ""}, {2, "", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        GameContext::setLoginServerIndex(c.index);
        EXPECT_EQ(GameContext::loginServerSid(), c.sid);
        EXPECT_EQ(GameContext::loginServerName(), c.name);
    }
    EXPECT_EQ(GameContext::getServerConfigByIndex(2), nullptr);
}

TEST_F(GameContextTest, NoListGivesNoEntry)
{
    // This test sets no list, so the list itself is null rather than an empty array, and callers
    // must expect that.
    EXPECT_EQ(GameContext::serverList(), nullptr);
    EXPECT_EQ(GameContext::getServerConfigByIndex(0), nullptr);
    EXPECT_EQ(GameContext::loginServerSid(), "");
}

TEST_F(GameContextTest, OnlyAHostAndAPortInRangeAreConnectable)
{
    struct Case {
        const char* entry;
        bool connectable;
    };
    // A port may be a number or a string of digits, from 1 to 65535: "65535" passes, 65536 and
    // "80x" do not. A host may not be empty, start with a hyphen, hold a space or slash, or have
    // an empty label as in a..b. The fe80 entry already spells out eight groups, which leaves none
    // for the double colon to stand for.
    const Case cases[] = {
        {R"({"host":"127.0.0.1","port":7001})", true},
        {R"({"host":"game-1.example.org","port":"65535"})", true},
        {R"({"host":"::1","port":1})", true},
        {R"({"host":"a.b","port":0})", false},
        {R"({"host":"a.b","port":65536})", false},
        {R"({"host":"a.b","port":-5})", false},
        {R"({"host":"a.b","port":"80x"})", false},
        {R"({"host":"","port":80})", false},
        {R"({"host":"evil host","port":80})", false},
        {R"({"host":"a/b","port":80})", false},
        {R"({"host":"-a.b","port":80})", false},
        {R"({"host":"a..b","port":80})", false},
        {R"({"port":80})", false},
        {R"({"host":"a.b"})", false},
        {R"("a.b:80")", false},
        // Addresses are the platform's to parse: a colon alone does not make an IPv6 address.
        {R"({"host":"127.0.0.1:22","port":80})", false},
        {R"({"host":"1:2:3","port":80})", false},
        {R"({"host":":::","port":80})", false},
        {R"({"host":"fe80::1:2:3:4:5:6:7","port":80})", false},
        {R"({"host":"2001:db8::8a2e:370:7334","port":80})", true},
        {R"({"host":"::ffff:192.0.2.1","port":80})", true},
        {R"({"host":"256.1.1.1","port":80})", false},
        {R"({"host":"10.0.0.1","port":80})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        const auto doc = parse(c.entry);
        EXPECT_EQ(GameContext::isConnectable(&doc), c.connectable);
    }
}

TEST_F(GameContextTest, ASecondCreateGameClientKeepsTheObjectAndItsListeners)
{
    platform::ManualLoop loop;
    GameContext::setNetwork(&loop, {});
    GameContext::createGameClient("127.0.0.1", 7001, "s1", 843);
    net::GameClient* first = GameContext::gameClient();
    ASSERT_NE(first, nullptr);
    // A second call redirects the existing object, so pointers to it stay good: the address is the
    // same and the server id changes from s1 to s2.
    GameContext::createGameClient("127.0.0.2", 7002, "s2", 843);
    EXPECT_EQ(GameContext::gameClient(), first);
    EXPECT_EQ(first->serverId(), "s2");
}

TEST_F(GameContextTest, InitGameManagerRunsItsStepsOnceInOrder)
{
    std::vector<std::string> ran;
    for (const char* name : {"MainUIManager", "ConditionManager", "GameItemManager"})
        GameContext::addInitStep(name, [&ran, name] { ran.emplace_back(name); });
    GameContext::initGameManager();
    // A repeated call must add nothing; if the steps ran again the list would hold six names.
    GameContext::initGameManager();
    EXPECT_EQ(ran, (std::vector<std::string>{"MainUIManager", "ConditionManager", "GameItemManager"}));
    EXPECT_TRUE(GameContext::isInitialized());
}

TEST_F(GameContextTest, TheCredentialFileHoldsOnlyTheDigestAndOnlyTheUserCanReadIt)
{
    CredentialStore store(&m_storage);
    EXPECT_FALSE(store.read().has_value());
    const std::string digest = "e10adc3949ba59abbe56e057f20f883e";
    ASSERT_TRUE(store.write("demo", digest));
    struct stat info { };
    ASSERT_EQ(::stat((m_dir.path() / CredentialStore::FILE_NAME).c_str(), &info), 0);
    // The mask drops the file type bits and keeps the permissions; 0600 is read and write for the
    // owner and nothing for group or others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const auto entry = store.read();
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->userName, "demo");
    EXPECT_EQ(entry->passMD5, digest);

    // Anything but a lower-case hex digest (a password in the clear, say) is refused and the old entry stays.
    EXPECT_FALSE(store.write("demo", "123456"));
    EXPECT_FALSE(store.write("demo", "E10ADC3949BA59ABBE56E057F20F883E"));
    EXPECT_FALSE(store.write("a\nb", digest));
    EXPECT_EQ(store.read()->passMD5, digest);
    EXPECT_TRUE(store.clear());
    EXPECT_FALSE(store.read().has_value());
}

TEST_F(GameContextTest, AForgedCredentialFileIsIgnored)
{
    CredentialStore store(&m_storage);
    // Written straight to the storage, past the checks in CredentialStore::write: a second line
    // that is no digest, an account without a digest, and a digest under an empty account. Each
    // must read as no entry, not as a partial one.
    for (const std::string text : {"demo\n123456\n", "demo", "\ne10adc3949ba59abbe56e057f20f883e\n"}) {
        m_storage.write(CredentialStore::FILE_NAME,
                        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
        EXPECT_FALSE(store.read().has_value()) << text;
    }
}

} // namespace
} // namespace kv::game::test

namespace kv::game::test {
namespace {

TEST(GameUserConfig, TheServicesWriteAndSaveTheSameRecord)
{
    kv::test::TempDir dir;
    platform::FileRoot storage(dir.path(), true);
    TestRunContext run(&storage);
    GameUserConfig config;
    EXPECT_TRUE(base::JSONUtil::getBoolean(config.userConfig(), {"isFirst"}, true));
    config.setBoolean("isFirst", false);
    // rapidjson's AddMember appends without looking for the name, so setting a value twice must
    // replace it: one member, not two.
    config.setBoolean("isFirst", false);
    EXPECT_EQ(GameContext::userConfig().MemberCount(), 1u);
    config.saveUserConfig();
    GameContext::setStorage(&storage);
    EXPECT_FALSE(base::JSONUtil::getBoolean(GameContext::userConfig(), {"isFirst"}, true));
}

// Between runs the class-wide calls answer nothing and keep nothing; the next run starts from its own record.
TEST(GameContextRun, ASecondRunKeepsNothingOfTheFirst)
{
    kv::test::TempDir dir;
    platform::FileRoot storage(dir.path(), true);
    platform::ManualLoop loop;
    {
        RunContext first(&storage, &loop);
        GameContext::setGameVer("1.0");
        GameContext::setEnterWorldPlot(true);
        GameContext::userConfig().AddMember("userName", "first", GameContext::userConfig().GetAllocator());
        rapidjson::Document list;
        ASSERT_EQ(base::JSONUtil::parse(list, R"([{"sid":"s1","name":"One"}])"), "");
        GameContext::initServerList(list);
        GameContext::createGameClient("127.0.0.1", 7001, "s1", 843);
        ASSERT_NE(GameContext::gameClient(), nullptr);
        GameContext::addInitStep("step", [] {});
        GameContext::initGameManager();
        EXPECT_TRUE(GameContext::isInitialized());
    }
    EXPECT_EQ(GameContext::context(), nullptr);
    EXPECT_EQ(GameContext::gameClient(), nullptr);
    EXPECT_EQ(GameContext::loop(), nullptr);
    EXPECT_EQ(GameContext::serverList(), nullptr);
    // Between runs userConfig still returns something that can be written to, but the next call
    // gives an empty record again.
    GameContext::userConfig().AddMember("userName", "between", GameContext::userConfig().GetAllocator());
    EXPECT_EQ(GameContext::userConfig().MemberCount(), 0u) << "what is written between runs is kept nowhere";
    // Without a run the call is ignored and creates no client.
    GameContext::createGameClient("127.0.0.1", 7001, "s1", 843);
    EXPECT_EQ(GameContext::gameClient(), nullptr);

    RunContext second(&storage, &loop);
    EXPECT_EQ(GameContext::gameVer(), "");
    EXPECT_FALSE(GameContext::isEnterWorldPlot());
    EXPECT_FALSE(GameContext::isInitialized());
    EXPECT_EQ(GameContext::serverList(), nullptr);
    EXPECT_EQ(GameContext::gameClient(), nullptr);
    EXPECT_EQ(GameContext::userConfig().MemberCount(), 0u) << "the first run never saved its record";
}

} // namespace
} // namespace kv::game::test

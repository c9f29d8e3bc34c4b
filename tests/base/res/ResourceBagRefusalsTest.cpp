/*
 * Runs the bag loader over records that it must refuse or cannot decode, then checks what is
 * reported, what is requested from the host and what is left in local storage. The usual order is
 * to seed storage and server bodies, build the manager from a JSON record list, make a bag, call
 * load() and let finish() bring the loader to its end before asserting. The storage, server, log,
 * event counts and rm come from the fixture and last for the whole test, so itemError counts add
 * up over several bags.
 */
#include "tests/base/res/ResourceBagLoaderFixture.h"

namespace kv::base {
namespace {

TEST_F(ResourceBagLoaderTest, DamagedLocalCopyIsDeletedAndFetchedOnce)
{
    // The local copy of "t" cannot be decoded but the host has a good one, so the record recovers
    // through one fetch and raises no itemError.
    writeFile(storage.path() / "res/t.inf", "this is not an encoded file");
    server.setBody("/res/t.inf", packed("good"));
    // Both copies of "u" are damaged, so the fetch cannot rescue it. The single itemError expected
    // below therefore belongs to "u".
    writeFile(storage.path() / "res/u.inf", "damaged too");
    server.setBody("/res/u.inf", "and damaged on the host");
    makeManager(R"({"id":"t","url":"t.inf","type":"txt","isEncoded":true},
                   {"id":"u","url":"u.inf","type":"txt","isEncoded":true})");
    auto bag = makeBag({"t", "u"});
    bag->load();
    ASSERT_TRUE(finish(*bag->loader()));
    EXPECT_EQ(rm->getText("t"), "good");
    // The file is compared with the packed form: storage receives the bytes as downloaded, while
    // getText() gives the decoded text.
    EXPECT_EQ(readFile(storage.path() / "res/t.inf"), packed("good"));
    EXPECT_EQ(count("itemError"), 1);
    EXPECT_EQ(last("itemError")->id, "u");
    EXPECT_EQ(server.requestCount("/res/u.inf"), 1) << "fetched once, not again";
    EXPECT_FALSE(std::filesystem::exists(storage.path() / "res/u.inf")) << "no corrupt copy is kept";
    EXPECT_TRUE(log.contains("==== decode resource error: "));
    EXPECT_TRUE(log.contains("resource parsing error: u(u.inf)"));
}

TEST_F(ResourceBagLoaderTest, PathEscapingAndCodeRecordsAreRefusedWithoutFetching)
{
    // The raw string leaves the JSON escapes in place, so the url of "back" is read as
    // a\..\..\x.txt, with single backslashes. The first four records fail on their path, "nourl"
    // has no address, and the last five are refused by type.
    makeManager(R"({"id":"up","url":"../../outside.txt","type":"txt"},
                   {"id":"abs","url":"//host/x.txt","type":"txt"},
                   {"id":"scheme","url":"/http://evil/x.txt","type":"txt"},
                   {"id":"back","url":"a\\..\\..\\x.txt","type":"txt"},
                   {"id":"nourl","type":"txt"},
                   {"id":"code","url":"code.lib","type":"lib"},
                   {"id":"clip","url":"anim.bin","type":"mc"},
                   {"id":"film","url":"intro.flv","type":"vdo"},
                   {"id":"folder","url":"ui","type":"dir"},
                   {"id":"odd","url":"x.odd","type":"weird"})");
    auto bag = makeBag({"up", "abs", "scheme", "back", "nourl", "code", "clip", "film", "folder", "odd"});
    bag->load(3);
    // This count is read before finish() on purpose: load() has to return without raising errors,
    // even for records that need no network.
    EXPECT_EQ(count("itemError"), 0) << "refusals finish from the loop";
    ASSERT_TRUE(finish(*bag->loader()));
    EXPECT_EQ(count("itemError"), 10);
    // Refused records still count towards completion, so "complete" arrives with all ten as errors
    // instead of the bag hanging.
    EXPECT_EQ(last("complete")->itemsError, 10);
    EXPECT_EQ(server.totalRequests(), 0);
    EXPECT_TRUE(log.contains("resource path refused: up(../../outside.txt)"));
    EXPECT_TRUE(log.contains("Unsupported resource type: lib"));
    EXPECT_TRUE(log.contains("Unsupported resource type: mc"));
    EXPECT_TRUE(log.contains("Unsupported resource type: vdo"));
    EXPECT_TRUE(log.contains("ResourceBagLoader can not load dir directly: folder"));
    EXPECT_TRUE(log.contains("Unkown resource type: weird"));
    EXPECT_TRUE(std::filesystem::is_empty(storage.path()));
}

TEST_F(ResourceBagLoaderTest, EnvironmentMustBeKnown)
{
    makeManager("");
    // The value is changed after construction and still takes effect, because load() is where the
    // environment is checked. The bag is empty, so no record can be the cause of the error.
    rm->context()->environment = 7;
    auto bag = makeBag({});
    try {
        bag->load();
        FAIL();
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(), "Resource loader environment error!");
    }
    // The throw comes before the loader changes state, so it still reads as not started.
    EXPECT_EQ(bag->loader()->loadingState(), LoadingState::WAITING);
}

TEST_F(ResourceBagLoaderTest, StrayByteInATextIsReplacedAndTheLocalCopyKept)
{
    // The space after \xFF also ends the hex escape; a hex digit there would be read as part of
    // it. The byte 0xFF cannot occur in UTF-8, so exactly one replacement is expected.
    const std::string table = "{\"name\":\"bad \xFF byte\"}";
    writeFile(storage.path() / "res/table.txt", table);
    makeManager(R"({"id":"table","url":"table.txt","type":"txt"})");
    auto bag = makeBag({"table"});
    bag->load();
    ASSERT_TRUE(finish(*bag->loader()));
    EXPECT_EQ(count("itemError"), 0);
    EXPECT_EQ(rm->getText("table"), "{\"name\":\"bad \uFFFD byte\"}");
    // Replacement happens in the text handed out, not in the file, and it does not count as a
    // decode failure, so nothing is fetched.
    EXPECT_EQ(readFile(storage.path() / "res/table.txt"), table) << "the local copy stays";
    EXPECT_EQ(server.totalRequests(), 0);
    EXPECT_TRUE(log.contains("resource table: 1 malformed UTF-8 byte(s) read as U+FFFD"));
}

TEST_F(ResourceBagLoaderTest, BombIsReportedOnceKeptAndNotFetchedAgain)
{
    // 4,194,304 equal characters pack into very little, so the limit that stops this record has to
    // apply to the unpacked size.
    const std::string bomb = packed(std::string(4 * 1024 * 1024, '['));
    writeFile(storage.path() / "res/bomb.txt", bomb);
    makeManager(R"({"id":"bomb","url":"bomb.txt","type":"txt"})", /*release=*/true);
    auto bag = makeBag({"bomb"});
    bag->load();
    ASSERT_TRUE(finish(*bag->loader()));
    EXPECT_EQ(count("itemError"), 1);
    EXPECT_EQ(server.totalRequests(), 0) << "fetching it again would give the same bytes";
    EXPECT_TRUE(log.contains("==== resource refused, unpacked size over the limit: bomb"));
    // Unlike an undecodable copy, which is deleted, an oversized one stays on disk unchanged.
    EXPECT_EQ(readFile(storage.path() / "res/bomb.txt"), bomb);
}

TEST_F(ResourceBagLoaderTest, RecordFailingAfterAFreshDownloadIsLeftAloneForTheSession)
{
    writeFile(storage.path() / "res/u.inf", "damaged");
    server.setBody("/res/u.inf", "and damaged on the host");
    makeManager(R"({"id":"u","url":"u.inf","type":"txt","isEncoded":true})");
    auto first = makeBag({"u"}, "first");
    first->load();
    ASSERT_TRUE(finish(*first->loader()));
    // The local copy is gone after the first bag, so an ordinary load would have to fetch. The
    // request count staying at 1 shows that the failure is remembered beyond the bag that met it.
    auto second = makeBag({"u"}, "second");
    second->load();
    ASSERT_TRUE(finish(*second->loader()));
    EXPECT_EQ(count("itemError"), 2) << "each bag still reports the record";
    EXPECT_EQ(server.requestCount("/res/u.inf"), 1) << "one fresh download per session";
    const auto& lines = log.lines();
    // The parsing error is logged for the first attempt alone, although itemError is raised for
    // both bags.
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(),
                      [](const auto& line) { return line.find("resource parsing error: u") != std::string::npos; }),
        1);
}

TEST_F(ResourceBagLoaderTest, TooDeepJsonIsRefusedAndNeverStored)
{
    // The brackets balance, so depth is the one thing wrong with this text. Its 400,000 unpacked
    // bytes are refused for nesting, not for size.
    const std::string deep = packed(std::string(200000, '[') + std::string(200000, ']'));
    ASSERT_LT(deep.size(), 1000u) << "a few hundred bytes on the wire";
    server.setBody("/res/deep.inf", deep);
    server.setBody("/res/fine.inf", packed("[[1],{\"a\":[2]}]"));
    // A check that read the raw bytes as JSON would take 0x5C as escaping the closing quote and
    // find an unterminated string. The text must be converted from GBK first.
    server.setBody("/res/gbk.inf", packed("[\"\xDD\x5C\"]")); // one GBK character whose trail byte is "\"
    makeManager(R"({"id":"deep","url":"deep.inf","type":"txt"},{"id":"fine","url":"fine.inf","type":"txt"},
                   {"id":"gbk","url":"gbk.inf","type":"txt","isFastJson":true,"charset":"GBK"})",
                /*release=*/true);
    auto bag = makeBag({"deep", "fine", "gbk"});
    bag->load();
    ASSERT_TRUE(finish(*bag->loader()));
    EXPECT_EQ(count("itemError"), 1);
    EXPECT_EQ(last("itemError")->id, "deep");
    EXPECT_TRUE(log.contains("==== resource is not valid JSON: deep (JSON nested deeper than 512 levels"));
    EXPECT_FALSE(std::filesystem::exists(storage.path() / "res/deep.inf"));
    EXPECT_TRUE(std::filesystem::exists(storage.path() / "res/fine.inf"));
    EXPECT_TRUE(rm->getAndParseJSON("gbk"));
}

TEST_F(ResourceBagLoaderTest, DownloadAddressesEscapeEverythingButUnreservedAndSlash)
{
    // The host's router sees the path before any query: a name with "?" must arrive whole, escaped.
    server.setBody("/res/plain.txt%3Fx%3D1", "named with a question mark");
    // This body would be returned if the address were cut at "?", so a wrong escape shows up as
    // wrong text as well as in the request count.
    server.setBody("/res/plain.txt", "the wrong file");
    server.setBody("/res/a%20b%25c%23d.txt", "odd name");
    server.setBody("/res/%E4%B8%AD.txt", "zhong");
    // In "dots" and "slash", %2e stands for "." and %2f for "/", so they decode to
    // ../../secret.txt and a/../../secret.txt. The path check has to see through the escapes,
    // while the "%c" in "odd" is an ordinary part of a name.
    makeManager(R"({"id":"q","url":"plain.txt?x=1","type":"txt"},
                   {"id":"odd","url":"a b%c#d.txt","type":"txt"},
                   {"id":"cjk","url":"中.txt","type":"txt"},
                   {"id":"dots","url":"%2e%2e/%2E%2E/secret.txt","type":"txt"},
                   {"id":"slash","url":"a%2f..%2f..%2fsecret.txt","type":"txt"})");
    auto bag = makeBag({"q", "odd", "cjk", "dots", "slash"});
    bag->load();
    ASSERT_TRUE(finish(*bag->loader()));
    EXPECT_EQ(rm->getText("q"), "named with a question mark");
    EXPECT_EQ(rm->getText("odd"), "odd name");
    EXPECT_EQ(rm->getText("cjk"), "zhong");
    EXPECT_EQ(server.requestCount("/res/plain.txt"), 0);
    EXPECT_EQ(count("itemError"), 2);
    EXPECT_TRUE(log.contains("resource path refused: dots(%2e%2e/%2E%2E/secret.txt)"));
    EXPECT_TRUE(log.contains("resource path refused: slash(a%2f..%2f..%2fsecret.txt)"));
    // The three requests are "q", "odd" and "cjk"; the two refused paths cause none.
    EXPECT_EQ(server.totalRequests(), 3);
}

} // namespace
} // namespace kv::base

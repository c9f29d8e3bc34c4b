/*
 * Checks how ResourceManager reads its JSON table, builds paths, expands directory entries, counts
 * uses through bags and hands content out as text, JSON, bytes or bitmaps. No loader runs here:
 * tests assign content straight to the records and then call the getters. Most managers are built
 * from a literal table and a context made by the small helpers below. The singleton instance and
 * the object codec live outside a single manager, so a test that changes either puts it back
 * before it ends.
 */
#include "base/res/ResourceManager.h"

#include <gtest/gtest.h>

#include "base/BaseServices.h"
#include "base/Errors.h"
#include "base/JSONUtil.h"
#include "base/res/ResourceBagLoader.h"
#include "platform/Log.h"

namespace kv::base {
namespace {

// The system decides which texture flavour a record is switched to. The Windows default has none,
// so tests that do not care about flavours see their urls unchanged.
std::shared_ptr<ResourceLoaderContext> contextFor(std::int32_t os = OSEnum::WINDOWS)
{
    auto context = std::make_shared<ResourceLoaderContext>();
    context->setBrowserEnvironment("http://host:8080");
    context->setOS(os);
    return context;
}

// Both arguments are pasted in as raw JSON, so a base URL must bring its own quotes: "\"res\""
// gives {"baseURL":"res","resources":[]}, while a bare null gives a JSON null.
std::string configWith(std::string_view baseURL, std::string_view resources)
{
    return "{\"baseURL\":" + std::string(baseURL) + ",\"resources\":[" + std::string(resources) + "]}";
}

// Copies the characters with no terminating zero, so {"a":2} becomes exactly 7 bytes.
std::shared_ptr<Bytes> bytesOf(std::string_view text) { return std::make_shared<Bytes>(text.begin(), text.end()); }

TEST(ResourceManager, NormalisesBaseURL)
{
    // A missing, empty or null base becomes "/", and "res" gains a slash while "res/" does not get
    // a second one.
    const std::pair<std::string, std::string> cases[] = {
        {"{\"resources\":[]}", "/"},         {configWith("\"\"", ""), "/"},        {configWith("null", ""), "/"},
        {configWith("\"res\"", ""), "res/"}, {configWith("\"res/\"", ""), "res/"},
    };
    for (const auto& [config, expected] : cases) {
        SCOPED_TRACE(config);
        ResourceManager rm(config, contextFor());
        EXPECT_EQ(rm.baseURL(), expected);
        // The normalised value is also written back into the configuration, so code reading
        // resourceConfig() agrees with baseURL().
        EXPECT_EQ(JSONUtil::getStr(&rm.resourceConfig(), {"baseURL"}), expected);
    }
}

TEST(ResourceManager, ConstructionErrors)
{
    try {
        ResourceManager rm("{\"resources\":[]}", nullptr);
        FAIL();
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(), "==== Can't new ResourceManager(), null context!");
    }
    // The inputs fail in different ways: no text, a root that is an array, "resources" that is not
    // an array, text cut off in the middle, and a null root.
    for (const char* bad : {"", "[1]", "{\"resources\":{}}", "{\"resources\":", "null"})
        EXPECT_THROW(ResourceManager(bad, contextFor()), Error) << bad;

    ResourceManager::initializeInstance("{\"resources\":[{\"id\":\"a\",\"url\":\"a.txt\"}]}", contextFor());
    ResourceManager* first = ResourceManager::instance();
    // A second initialisation must throw and leave the first instance and its table in place.
    EXPECT_THROW(ResourceManager::initializeInstance("{}", contextFor()), Error);
    EXPECT_EQ(ResourceManager::instance(), first);
    EXPECT_TRUE(first->existsResource("a"));
    // The instance outlives this test; left in place, it would make a later initializeInstance()
    // throw.
    ResourceManager::clearInstance();
}

TEST(ResourceManager, LocalAndRemotePaths)
{
    ResourceManager rm(configWith("\"res/\"", R"({"id":"a","url":"config/a.inf","type":"txt"},
                                               {"id":"abs","url":"/abs/x","type":"bin"})"),
                       contextFor());
    EXPECT_EQ(rm.getLocalLocation(*rm.getResource("a")), "res/config/a.inf");
    // A url that begins with "/" is taken as it stands, without the base in front.
    EXPECT_EQ(rm.getLocalLocation(*rm.getResource("abs")), "/abs/x");
    EXPECT_EQ(rm.getResourceUrl("url:config/a.inf"), "http://host:8080res/config/a.inf");
    // With false as the second argument the host is left off. The "url:" prefix names an address
    // directly, so no record with that id is needed, but the base is still applied.
    EXPECT_EQ(rm.getResourceUrl("url:config/a.inf", false), "res/config/a.inf");
    EXPECT_EQ(rm.getResourceUrl("missing"), std::nullopt);

    // The probe receives the local path with the base included, not the record id.
    rm.checkLocaledFunction = [](const std::string& path) { return path == "res/config/a.inf"; };
    EXPECT_TRUE(rm.checkLocaled("a"));
    EXPECT_FALSE(rm.checkLocaled("abs"));
    EXPECT_FALSE(rm.checkLocaled("missing"));
    // Without a probe nothing counts as present locally, not even a path that was found a moment
    // ago.
    rm.checkLocaledFunction = nullptr;
    EXPECT_FALSE(rm.checkLocaled("a"));
}

TEST(ResourceManager, FlavourSubstitutionPerOperatingSystem)
{
    // A flavour record is found by the generic id plus a suffix, such as "ui/a.atf" + ".pvrf". The
    // flavour files sit in other directories here, so the expected url can come only from that
    // record and not from adding the suffix to the generic url.
    const std::string table = configWith("\"\"", R"(
        {"id":"ui/a.atf","url":"ui/a.atf","type":"img","isAutoAtf":true},
        {"id":"ui/a.atf.pvrf","url":"ui/pvr/a.atf.pvrf","type":"bin"},
        {"id":"ui/a.atf.etcf","url":"ui/etc/a.atf.etcf","type":"bin"},
        {"id":"ui/b.png","url":"ui/b.png","type":"img","isAutoAtf":true},
        {"id":"ui/c.png","url":"ui/c.png","type":"img"},
        {"id":"ui/c.png.pvrf","url":"ui/c.png.pvrf","type":"bin"})");
    struct Case {
        std::int32_t os;
        const char* aUrl;
        const char* aType;
    };
    // The type changes together with the url: a record switched to its flavour file becomes "bin",
    // and one left alone stays "img".
    const Case cases[] = {
        {OSEnum::IOS, "ui/pvr/a.atf.pvrf", "bin"},
        {OSEnum::ANDROID, "ui/etc/a.atf.etcf", "bin"},
        {OSEnum::LINUX, "ui/etc/a.atf.etcf", "bin"},
        {OSEnum::WINDOWS, "ui/a.atf", "img"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.os);
        ResourceManager rm(table, contextFor(c.os));
        EXPECT_EQ(rm.getResource("ui/a.atf")->url, c.aUrl);
        EXPECT_EQ(rm.getResource("ui/a.atf")->type, c.aType);
        // No flavour record: left alone. Not marked and not ".atf": left alone even with a flavour record.
        EXPECT_EQ(rm.getResource("ui/b.png")->url, "ui/b.png");
        EXPECT_EQ(rm.getResource("ui/b.png")->type, "img");
        EXPECT_EQ(rm.getResource("ui/c.png")->url, "ui/c.png");
    }
}

TEST(ResourceManager, DirectoryExpansion)
{
    // "ui" gives charset and isFastJson to its files but no isEncoded, while "cfg" sets isEncoded
    // to false. This lets the test tell a copied false from a key that was never there.
    const std::string table = configWith("\"\"", R"(
        {"id":"ui","url":"res/ui","type":"dir","charset":"gbk","isFastJson":true},
        {"id":"cfg","url":"res/cfg","type":"dir","fileType":"bin","isEncoded":false},
        {"id":"lib1","url":"l/lib1.lib","type":"lib"})");
    ResourceManager rm(table, contextFor(OSEnum::IOS));

    // The part before the first "/" names the directory entry, and the rest is appended to that
    // entry's url: "ui" maps to "res/ui", so the file is res/ui/Common/x.png. With no fileType in
    // the entry, the extension decides the type.
    auto x = rm.addResourceByUrd("ui/Common/x.png");
    ASSERT_TRUE(x);
    EXPECT_EQ(x->id, "ui/Common/x.png");
    EXPECT_EQ(x->url, "res/ui/Common/x.png");
    EXPECT_EQ(x->type, "img");
    EXPECT_EQ(x->charset, "gbk");
    EXPECT_EQ(x->isFastJson, true);
    EXPECT_FALSE(x->isEncoded.has_value()) << "only keys the entry has are copied";
    EXPECT_TRUE(x->isDynamic);
    // The first call stored the record, so asking again returns the same object and not a second
    // one.
    EXPECT_EQ(rm.addResourceByUrd("ui/Common/x.png"), x);
    EXPECT_EQ(rm.addResourceByUrd("ui/x.png")->url, "res/ui/x.png");

    auto table1 = rm.addResourceByUrd("cfg/a.inf");
    EXPECT_EQ(table1->type, "bin"); // the entry's fileType wins over the extension
    EXPECT_EQ(table1->isEncoded, false);

    // A texture in a directory takes the system's flavour file, assumed beside the generic one.
    auto atf = rm.addResourceByUrd("ui/t.atf");
    EXPECT_EQ(atf->url, "res/ui/t.atf.pvrf");
    EXPECT_EQ(atf->type, "bin");

    // The next four descriptors name no directory entry: an unknown one, a name without "/", an
    // empty text and no text. Each gives null and no error.
    EXPECT_EQ(rm.addResourceByUrd("nodir/x.png"), nullptr);
    EXPECT_EQ(rm.addResourceByUrd("plain"), nullptr);
    EXPECT_EQ(rm.addResourceByUrd(""), nullptr);
    EXPECT_EQ(rm.addResourceByUrd(std::nullopt), nullptr);
    // For "name@library" the part after "@" is the resource to load, so the result is the
    // library's own record. An unknown library gives null, but a "url:" address after the "@"
    // creates a record on the spot.
    EXPECT_EQ(rm.addResourceByUrd("bg@lib1"), rm.getResource("lib1"));
    EXPECT_EQ(rm.addResourceByUrd("bg@lib2"), nullptr);
    auto fromUrl = rm.addResourceByUrd("bg@url:res/l.lib");
    ASSERT_TRUE(fromUrl);
    EXPECT_EQ(fromUrl->id, "url:res/l.lib");
    EXPECT_EQ(fromUrl->type, "lib");
}

TEST(ResourceManager, AddByUrlKeepsTheFirstRecord)
{
    ResourceManager rm("{\"resources\":[]}", contextFor());
    // The id is the address with "url:" in front, and the type follows from the extension.
    auto first = rm.addResourceByUrl("res/a.png");
    EXPECT_EQ(first->type, "img");
    EXPECT_EQ(first->id, "url:res/a.png");
    EXPECT_FALSE(first->charset.has_value());
    // The address is already known, so the new type, charset and flag are ignored and the first
    // record comes back unchanged.
    EXPECT_EQ(rm.addResourceByUrl("res/a.png", "bin", "gbk", true), first);
    EXPECT_EQ(first->type, "img");
    EXPECT_EQ(rm.addResourceByUrl(""), nullptr);
    EXPECT_EQ(rm.addResourceByUrl("b.dat", "bin", "utf-8", true)->isEncoded, true);
}

TEST(ResourceManager, ErrorTexts)
{
    ResourceManager rm(configWith("\"\"", R"({"id":"a","url":"a.txt"})"), contextFor());
    // Passes when the action throws an Error with exactly this message. ADD_FAILURE() records a
    // missing error without leaving the lambda early, so the later cases still run.
    auto expectError = [](auto&& action, const std::string& text) {
        try {
            action();
            ADD_FAILURE() << "no error for " << text;
        } catch (const Error& error) {
            EXPECT_EQ(error.message(), text);
        }
    };
    expectError([&] { rm.createBag(""); }, "资源包名不能为空!");
    rm.createBag("b1");
    expectError([&] { rm.createBag("b1"); }, "已经存在相同的资源包名: b1");
    // One record serves both checks: first its id is empty, then it takes the id "a", which the
    // table already holds.
    auto record = std::make_shared<ResourceRecord>();
    expectError([&] { rm.addResource(record); }, "资源名不能为空!");
    record->id = "a";
    expectError([&] { rm.addResource(record); }, "已经存在相同的资源: a");
    // With true, getBag() creates a missing bag but returns an existing one as it is; without it,
    // an unknown name gives null.
    EXPECT_EQ(rm.getBag("b1", true), rm.getBag("b1"));
    EXPECT_EQ(rm.getBag("b2"), nullptr);
    EXPECT_TRUE(rm.getBag("b2", true));
}

TEST(ResourceManager, UseCountingAcrossTwoBags)
{
    ResourceManager rm(configWith("\"\"", R"({"id":"a","url":"a.txt"},{"id":"b","url":"b.txt"})"), contextFor());
    auto one = rm.createBag("one");
    auto two = rm.createBag("two");
    EXPECT_TRUE(one->importResource("a"));
    EXPECT_TRUE(one->importResource("a")); // a bag counts a record once
    EXPECT_TRUE(two->importResource("a"));
    EXPECT_FALSE(two->importResource("missing"));
    auto a = rm.getResource("a");
    EXPECT_EQ(a->referCount, 2);
    // A record that no bag has imported has no count at all, which differs from a count of 0.
    EXPECT_FALSE(rm.getResource("b")->referCount.has_value());
    // Content is set by hand so that its release can be observed without loading anything.
    a->content = std::string("text");
    a->bytesLength = 4;

    rm.destroyBag("one");
    EXPECT_TRUE(one->disposed());
    // The count goes from 2 to 1 and the content stays, because the second bag still uses it.
    EXPECT_EQ(a->referCount, 1);
    EXPECT_TRUE(rm.isResourceLoaded("a"));
    EXPECT_EQ(rm.getBag("one"), nullptr);

    two->dispose();
    // When the last bag lets go, the count is cleared instead of left at 0, and the content and
    // its byte length go with it.
    EXPECT_FALSE(a->referCount.has_value());
    EXPECT_FALSE(a->bytesLength.has_value());
    EXPECT_FALSE(rm.isResourceLoaded("a"));
    EXPECT_TRUE(rm.existsResource("a")) << "the record stays in the table";

    // Imported again later, it counts from 1.
    auto three = rm.createBag("three");
    three->importResource("a");
    EXPECT_EQ(a->referCount, 1);
    EXPECT_FALSE(one->importResource("a")) << "a released bag is inert";
    // Destroying a bag that does not exist is accepted silently.
    rm.destroyBag("nonexistent");
}

TEST(ResourceManager, RemoveResourceLeavesContentAndBags)
{
    ResourceManager rm(configWith("\"\"", R"({"id":"a","url":"a.txt"},{"id":"b","url":"b.txt"})"), contextFor());
    auto bag = rm.createBag("bag");
    bag->importResource("a");
    // Removal takes the record out of the map and the array, but a bag that imported it keeps it.
    // Removing an unknown id does nothing.
    rm.removeResource("a");
    EXPECT_FALSE(rm.existsResource("a"));
    EXPECT_EQ(rm.resourceArray().size(), 1u);
    EXPECT_TRUE(bag->existsResource("a"));
    rm.removeResource("nothing");
}

TEST(ResourceManager, TextAndJsonGetters)
{
    // The records differ in how their content is held and in type, charset and isFastJson, which
    // together decide what getText() and getAndParseJSON() return.
    ResourceManager rm(configWith("\"\"", R"(
        {"id":"plain","url":"a.txt","type":"txt"},
        {"id":"fast","url":"b.txt","type":"txt","isFastJson":true},
        {"id":"gbk","url":"c.txt","type":"txt","isFastJson":true,"charset":"GBK"},
        {"id":"commented","url":"d.bin","type":"bin"},
        {"id":"junk","url":"e.bin","type":"bin"},
        {"id":"badutf","url":"f.bin","type":"bin"},
        {"id":"untyped","url":"g.json","isFastJson":true})"),
                       contextFor());
    rm.getResource("plain")->content = std::string("{\"a\":1}");
    rm.getResource("fast")->content = bytesOf("{\"a\":2}");
    rm.getResource("gbk")->content = std::make_shared<Bytes>(Bytes{'[', '"', 0xC4, 0xE3, '"', ']'}); // "你"
    // Both comment styles are included because the JSON getter has to accept them in a table.
    rm.getResource("commented")->content = bytesOf("// a table\n{\"a\": /* three */ 3}\n");
    rm.getResource("junk")->content = bytesOf("{a:");
    rm.getResource("badutf")->content = std::make_shared<Bytes>(Bytes{'"', 0xFF, '"'});

    EXPECT_EQ(rm.getText("plain"), "{\"a\":1}");
    EXPECT_EQ(rm.getText("fast"), "{\"a\":2}");
    EXPECT_EQ(rm.getText("gbk"), "[\"你\"]");
    rm.getResource("untyped")->content = bytesOf("[7]");
    EXPECT_EQ(rm.getText("untyped"), "[7]") << "the type comes from the address, as the loader takes it";
    EXPECT_EQ(rm.getText("commented"), std::nullopt) << "bin content is not text";
    EXPECT_EQ(rm.getText("missing"), std::nullopt);

    // Parsing starts from bytes, so the string content of "plain" gives null although it is valid
    // JSON.
    EXPECT_EQ(rm.getAndParseJSON("plain"), nullptr) << "text held as a string is not parsed";
    auto fast = rm.getAndParseJSON("fast");
    ASSERT_TRUE(fast);
    EXPECT_EQ(JSONUtil::getInt(fast.get(), {"a"}), 2);
    auto gbk = rm.getAndParseJSON("gbk");
    ASSERT_TRUE(gbk);
    EXPECT_EQ(JSONUtil::getStr(gbk.get(), {0}), "你");
    auto commented = rm.getAndParseJSON("commented");
    ASSERT_TRUE(commented);
    EXPECT_EQ(JSONUtil::getInt(commented.get(), {"a"}), 3);

    // The capture starts here so that it holds just what the failed parse of "junk" would log.
    platform::LogCapture log;
    EXPECT_EQ(rm.getAndParseJSON("junk"), nullptr);
    EXPECT_TRUE(log.lines().empty()) << "an unparsable text gives null and logs nothing";
    auto badutf = rm.getAndParseJSON("badutf");
    ASSERT_TRUE(badutf) << "a stray byte is read as U+FFFD";
    EXPECT_EQ(JSONUtil::toText(*badutf), "\uFFFD");
    EXPECT_EQ(rm.getBytes("fast")->size(), 7u);
    // String content is not converted on request: getBytes() gives null for it.
    EXPECT_EQ(rm.getBytes("plain"), nullptr);
}

TEST(ResourceManager, ReleaseVersionReadsSerialisedObjectsFirst)
{
    BaseServices run; // holds the codec the test installs
    ResourceManager rm(R"({"isReleaseVersion":true,"resources":[{"id":"t","url":"t.bin","type":"bin"}]})",
                       contextFor());
    EXPECT_TRUE(rm.isReleaseVersion());
    // A release manager tries the object codec before JSON. These bytes start with "{" and do not
    // decode as an object, so the JSON text is used.
    rm.getResource("t")->content = bytesOf("{\"from\":\"json\"}");
    // Bytes that are no serialised object are read as JSON.
    EXPECT_EQ(JSONUtil::getStr(rm.getAndParseJSON("t").get(), {"from"}), "json");

    // The default codec is AMF3: an object written by object2bytes comes back through getAndParseJSON.
    Value stored = Value::object();
    stored.objectEntries()->set("from", Value("amf3"));
    rm.getResource("t")->content = ResourceManager::object2bytes(stored);
    EXPECT_EQ(JSONUtil::getStr(rm.getAndParseJSON("t").get(), {"from"}), "amf3");
    auto truncated = ResourceManager::object2bytes(stored);
    // Losing the last byte must make the whole decode fail, not yield an object with part of its
    // fields.
    truncated->pop_back();
    EXPECT_EQ(ResourceManager::bytes2object(truncated.get()), std::nullopt);

    // This decoder ignores its input, while the record still holds bytes that say "amf3". Reading
    // "amf" below proves that the installed codec was asked first.
    ResourceManager::setObjectCodec(
        [](const Bytes&) {
            Value object = Value::object();
            object.objectEntries()->set("from", Value("amf"));
            object.objectEntries()->set("n", Value(Value::array({Value(1), Value(2.5)})));
            return std::optional<Value>(object);
        },
        nullptr);
    auto document = rm.getAndParseJSON("t");
    EXPECT_EQ(JSONUtil::getStr(document.get(), {"from"}), "amf");
    EXPECT_EQ(JSONUtil::getNumber(document.get(), {"n", 1}), 2.5);
    // Two null functions leave no codec at all, so encoding gives null until the default is put
    // back.
    ResourceManager::setObjectCodec(nullptr, nullptr);
    EXPECT_EQ(ResourceManager::object2bytes(Value(1)), nullptr);
    ResourceManager::useDefaultObjectCodec();
}

TEST(ResourceManager, Converters)
{
    EXPECT_EQ(ResourceManager::str2bytes(std::nullopt), nullptr);
    EXPECT_EQ(*ResourceManager::str2bytes("你"), (Bytes{0xE4, 0xBD, 0xA0}));
    EXPECT_EQ(*ResourceManager::str2bytes("你", "gbk"), (Bytes{0xC4, 0xE3}));
    EXPECT_EQ(ResourceManager::str2bytes("x", "no-such-charset"), nullptr);
    Bytes gbk{0xC4, 0xE3};
    EXPECT_EQ(ResourceManager::bytes2str(&gbk, "gbk"), "你");
    EXPECT_EQ(ResourceManager::bytes2str(nullptr), std::nullopt);
    // "a" is followed by the first two bytes of a three-byte character. Each of the two is
    // replaced on its own, hence two U+FFFD and a count of 2.
    Bytes truncated{'a', 0xE4, 0xBD};
    std::size_t replaced = 0;
    EXPECT_EQ(ResourceManager::bytes2str(&truncated, "utf-8", &replaced), "a\uFFFD\uFFFD") << "lenient, not null";
    EXPECT_EQ(replaced, 2u);
    // The counter is passed in again still holding 2 and comes back as 0: it is set on each call,
    // not added to.
    EXPECT_EQ(ResourceManager::bytes2str(&gbk, "gbk", &replaced), "你");
    EXPECT_EQ(replaced, 0u);
    Bytes empty;
    // An empty buffer is valid text of length 0, while a null pointer gives no text.
    EXPECT_EQ(ResourceManager::bytes2str(&empty), "");
    EXPECT_EQ(ResourceManager::bytes2object(&empty), std::nullopt);
}

TEST(ResourceManager, BitmapDataIsCachedPerDescriptor)
{
    ResourceManager rm(configWith("\"\"", R"({"id":"pic","url":"p.png","type":"img"},{"id":"l","url":"l.lib"})"),
                       contextFor());
    auto bag = rm.createBag("bag");
    bag->importResource("pic");
    auto image = std::make_shared<platform::Image>();
    image->width = image->height = 1;
    image->pixels = {1, 2, 3, 4};
    rm.getResource("pic")->content = image;

    EXPECT_EQ(rm.getBitmapData("pic"), image);
    EXPECT_EQ(rm.getBitmapData("@pic"), image);
    // "pic" and "@pic" lead to the same image but are cached under their own descriptors, so there
    // are two entries for one picture.
    EXPECT_EQ(rm.bitmapCacheSize(), 2u);
    EXPECT_EQ(rm.getBitmapData("x@l"), nullptr) << "library assets are never loaded";
    EXPECT_EQ(rm.getBitmapData("missing"), nullptr);

    // With the cache off the record's image is still returned, but nothing is stored. Clearing
    // with false drops the two entries and leaves the image intact, as its width of 1 shows.
    rm.bitmapCacheEnabled = false;
    rm.clearBitmapCache(false);
    EXPECT_EQ(rm.getBitmapData("pic"), image);
    EXPECT_EQ(rm.bitmapCacheSize(), 0u);
    EXPECT_EQ(image->width, 1);

    rm.bitmapCacheEnabled = true;
    rm.getBitmapData("pic");
    // The cache shares the Image with the record, so clearing with true empties the picture the
    // record holds too.
    rm.clearBitmapCache(true);
    EXPECT_EQ(rm.bitmapCacheSize(), 0u);
    EXPECT_EQ(image->width, 0) << "released";

    // Collecting the record releases the bitmaps cached for it.
    auto second = std::make_shared<platform::Image>();
    second->width = 2;
    rm.getResource("pic")->content = second;
    rm.getBitmapData("pic");
    // "bag" is the only bag using "pic", so destroying it collects the record, and the cached
    // bitmap is disposed with it.
    rm.destroyBag("bag");
    EXPECT_EQ(rm.bitmapCacheSize(), 0u);
    EXPECT_EQ(second->width, 0);
}

TEST(ResourceManager, ConfigurationJunkIsSkippedNotFatal)
{
    // The capture must exist before the manager, because the constructor writes the resource list
    // and the skip messages.
    platform::LogCapture log;
    ResourceManager rm(R"({"resources":[1,"x",{"id":"a","url":"a.txt","isEncoded":"yes"},{"id":"a","url":"b.txt"}]})",
                       contextFor());
    // Of the four entries, the number and the string are skipped. Both records with the id "a"
    // stay in the array, while a lookup by id finds the later one.
    EXPECT_EQ(rm.resourceArray().size(), 2u);
    EXPECT_EQ(rm.getResource("a")->url, "b.txt") << "a later record with the same id replaces it in the map";
    // The text "yes" in place of a boolean is read as true.
    EXPECT_EQ(rm.resourceArray()[0]->isEncoded, true);
    EXPECT_TRUE(log.contains("-------resource list begin--------"));
    EXPECT_TRUE(log.contains("a():b.txt"));
    EXPECT_TRUE(log.contains("is not an object, skipped"));
}

TEST(ResourceLoaderContext, StorageFailuresAreLoggedNotThrown)
{
    ResourceLoaderContext context;
    EXPECT_EQ(context.loadLocalResource("a"), nullptr) << "no function: nothing";
    context.saveLocalResource(Bytes{1}, "a");
    // Both storage functions throw; the context has to catch that, log the message and carry on,
    // giving null for the load.
    context.setAppEnvironment(
        "http://host/", [](const std::string&) -> std::shared_ptr<Bytes> { throw std::runtime_error("disk gone"); },
        [](const Bytes&, const std::string&) { throw std::runtime_error("disk full"); });
    EXPECT_EQ(context.environment, EnvironmentEnum::APP);
    platform::LogCapture log;
    EXPECT_EQ(context.loadLocalResource("a"), nullptr);
    context.saveLocalResource(Bytes{1}, "a");
    EXPECT_TRUE(log.contains("ResourceLoaderContext.loadLocalResource() error: disk gone"));
    EXPECT_TRUE(log.contains("ResourceLoaderContext.saveLocalResource() error: disk full"));
    // setOS() returns the context, so calls can be chained.
    EXPECT_EQ(context.setOS(OSEnum::LINUX).os(), OSEnum::LINUX);
}

TEST(ResourceManager, DeepDocumentsAreRefusedNotFollowedDownTheStack)
{
    BaseServices run; // holds the codec the test installs
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    try {
        // The deep value sits under "x", a key beside an empty resource list, so the depth limit
        // covers the whole configuration and not just the records.
        ResourceManager rm("{\"resources\":[],\"x\":" + deep + "}", contextFor());
        FAIL();
    } catch (const Error& error) {
        EXPECT_NE(std::string(error.what()).find("nested deeper than 512 levels"), std::string::npos) << error.what();
    }

    ResourceManager rm(R"({"isReleaseVersion":true,"resources":[{"id":"t","url":"t.bin","type":"bin"}]})",
                       contextFor());
    platform::LogCapture log;
    // The bytes are no serialised object, so the release manager falls through to JSON, where the
    // depth limit refuses them with a log line and a null result.
    rm.getResource("t")->content = bytesOf(deep);
    EXPECT_EQ(rm.getAndParseJSON("t"), nullptr);
    EXPECT_TRUE(log.contains("getAndParseJSON(t) refused: JSON nested deeper than 512 levels"));

    // A decoded object can nest, or even refer to itself, without bound.
    Value loop = Value::array();
    // The pushed copy shares the array's items, so the array now contains itself and following it
    // would never end. The conversion has to stop at the depth limit.
    loop.arrayItems()->push_back(loop);
    ResourceManager::setObjectCodec([loop](const Bytes&) { return std::optional<Value>(loop); }, nullptr);
    EXPECT_EQ(rm.getAndParseJSON("t"), nullptr);
    EXPECT_TRUE(log.contains("getAndParseJSON(t) refused: the object nests deeper than 512 levels"));
    ResourceManager::useDefaultObjectCodec();
    loop.arrayItems()->clear(); // break the cycle
}

} // namespace
} // namespace kv::base

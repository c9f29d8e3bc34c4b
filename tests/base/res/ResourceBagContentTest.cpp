/*
 * Loads bags of records from the loopback server and checks what the manager holds afterwards:
 * unpacked text, raw bytes, decoded pictures, and content dropped from memory and read back from
 * disk. Most tests set bodies on the server, build the record table with makeManager, import ids
 * with makeBag, call load and let finish turn the loop until the loader is COMPLETE. The last test
 * goes through the static ResourceManager instance and preloadBag instead. A record's content
 * belongs to the manager, so two bags naming the same id share it.
 */
#include "tests/base/res/ResourceBagLoaderFixture.h"

namespace kv::base {
namespace {

// The three records cover the possible answers: isEncoded true unpacks, isEncoded false leaves the
// body as served even with a release manager, and a record without the flag follows the manager's
// release setting, which is true here.
TEST_F(ResourceBagLoaderTest, EncodedRecordsAreUnpackedOnlyWhenEncoded)
{
    server.setBody("/res/enc.txt", packed("unpacked text"));
    server.setBody("/res/raw.txt", "never unpacked");
    server.setBody("/res/release.txt", packed("release text"));
    makeManager(R"({"id":"enc","url":"enc.txt","type":"txt","isEncoded":true},
                   {"id":"raw","url":"raw.txt","type":"txt","isEncoded":false},
                   {"id":"release","url":"release.txt","type":"txt","charset":""})",
                /*release=*/true, /*browser=*/true);
    auto bag = makeBag({"enc", "raw", "release"});
    bag->load();
    ASSERT_TRUE(finish(*bag->loader()));
    EXPECT_EQ(rm->getText("enc"), "unpacked text");
    EXPECT_EQ(rm->getText("raw"), "never unpacked");
    EXPECT_EQ(rm->getText("release"), "release text") << "no isEncoded of its own: the release setting decides";
    // bytesLength counts the bytes as received, so it is the packed size and not the length of the
    // unpacked text.
    EXPECT_EQ(rm->getResource("enc")->bytesLength, packed("unpacked text").size());
    EXPECT_TRUE(std::filesystem::is_empty(storage.path())) << "the browser environment stores nothing";
}

// Effect sounds and music reach the bags as MP3 files, typed "snd" by their extension when the list gives no
// type: they are kept as their bytes for the audio output, and stored like any other download.
TEST_F(ResourceBagLoaderTest, SoundsLoadAsTheirBytes)
{
    // The length 17 has to be given because the data holds zero bytes: built from the pointer
    // alone, the string would end after its first four characters.
    const std::string mp3("ID3\x03\0\0\0\0\0\0\xff\xfb\x90\x64\0\x0d\x0a", 17);
    server.setBody("/res/sound/hit.mp3", mp3);
    server.setBody("/res/music/town.mp3", mp3 + "town");
    // The list has a file record for hit alone; town.mp3 lies under the dir record, and importing
    // it by path gives the bag a record for it.
    makeManager(R"({"id":"hit","url":"sound/hit.mp3","type":"snd"},{"id":"music","url":"music","type":"dir"})");
    auto bag = makeBag({"hit"});
    ASSERT_TRUE(bag->importResourceByUrd("music/town.mp3"));
    // The table names no id for the imported file, so it is taken from the bag, where the latest
    // import stands last.
    const std::string townId = bag->resourceArray().back()->id;
    ASSERT_EQ(bag->resourceArray().back()->kind(), ResourceType::SOUND) << "typed by its extension";
    bag->load();
    ASSERT_TRUE(finish(*bag->loader()));
    EXPECT_EQ(count("itemError"), 0);
    EXPECT_EQ(count("itemLoad"), 2);
    const std::pair<std::string, std::string> sounds[] = {{"hit", mp3}, {townId, mp3 + "town"}};
    for (const auto& [id, expected] : sounds) {
        SCOPED_TRACE(id);
        std::shared_ptr<Bytes> bytes = rm->getBytes(id);
        ASSERT_TRUE(bytes);
        EXPECT_EQ(std::string(bytes->begin(), bytes->end()), expected) << "the bytes as served, CR LF and zeros kept";
    }
    EXPECT_EQ(readFile(storage.path() / "res/sound/hit.mp3"), mp3) << "stored for the next start";

    // The next start plays it from the stored copy.
    makeManager(R"({"id":"hit","url":"sound/hit.mp3"})");
    seen.clear();
    auto again = makeBag({"hit"});
    again->load();
    ASSERT_TRUE(finish(*again->loader()));
    // The count covers both starts, because server and storage outlive the manager. The second
    // table gives no type for hit, so the stored copy is also typed by its extension.
    EXPECT_EQ(server.requestCount("/res/sound/hit.mp3"), 1);
    ASSERT_TRUE(rm->getBytes("hit"));
    EXPECT_EQ(rm->getBytes("hit")->size(), mp3.size());
}

TEST_F(ResourceBagLoaderTest, ImportIntoACompleteBagLoadsItAndCompletesAgain)
{
    server.setBody("/res/a.txt", "A");
    server.setBody("/res/b.txt", "B");
    makeManager(R"({"id":"a","url":"a.txt"},{"id":"b","url":"b.txt"})");
    auto bag = makeBag({"a"});
    bag->load();
    ASSERT_TRUE(finish(*bag->loader()));
    EXPECT_EQ(count("complete"), 1);
    // The loader goes back from COMPLETE to LOADING on the import itself. No second load call is
    // needed, and the listeners get a second complete event.
    bag->importResource("b");
    EXPECT_EQ(bag->loader()->loadingState(), LoadingState::LOADING);
    ASSERT_TRUE(finish(*bag->loader()));
    EXPECT_EQ(count("complete"), 2);
    EXPECT_EQ(rm->getText("b"), "B") << "type decided by the extension when the record has none";
}

TEST_F(ResourceBagLoaderTest, ImagesAreDecodedAndSharedBagsKeepThem)
{
    const std::string encoded = onePixelPng();
    ASSERT_FALSE(encoded.empty());
    server.setBody("/res/p.png", encoded);
    // This body arrives with a good HTTP answer, so the record fails only when it is decoded.
    server.setBody("/res/broken.png", "not a picture");
    makeManager(R"({"id":"p","url":"p.png","type":"img"},{"id":"broken","url":"broken.png","type":"img"})");
    auto bag = makeBag({"p", "broken"});
    // This bag is never loaded. Holding the record is enough to keep p in memory once the first
    // bag is destroyed.
    auto other = rm->createBag("other");
    other->importResource("p");
    bag->load();
    ASSERT_TRUE(finish(*bag->loader()));
    auto image = rm->getBitmapData("p");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixels, (std::vector<std::uint8_t>{9, 8, 7, 255}));
    EXPECT_TRUE(log.contains("p parsed!"));
    EXPECT_EQ(last("itemError")->id, "broken");
    // A body that failed to decode must not reach the disk: the next start would take the local
    // copy and fail again without asking the server.
    EXPECT_FALSE(std::filesystem::exists(storage.path() / "res/broken.png"));
    EXPECT_TRUE(std::filesystem::exists(storage.path() / "res/p.png"));

    rm->destroyBag("bag");
    EXPECT_TRUE(rm->isResourceLoaded("p")) << "still held by the other bag";
    rm->destroyBag("other");
    EXPECT_FALSE(rm->isResourceLoaded("p"));
    // The test still has its own handle on the image, so the zero width shows that the bitmap
    // itself was emptied and not merely forgotten by the manager.
    EXPECT_EQ(image->width, 0) << "the cached bitmap was released";
}

// A bag held for the run keeps no bytes of what was built from it: the content is dropped where the local copy
// gives it again, bags holding the record count it as loaded without a read, and what asks for it reads the copy.
TEST_F(ResourceBagLoaderTest, BuiltContentIsDroppedAndReadAgainFromTheLocalCopy)
{
    const std::string encoded = onePixelPng();
    ASSERT_FALSE(encoded.empty());
    const std::string atf = "ATF-like bytes of an atlas";
    // One environment to run the whole test in. browser and release go to makeManager, and dropped
    // tells whether content may leave memory there.
    struct Case {
        const char* what;
        bool browser;
        bool release;
        bool dropped;
    };
    // The first row reads a plain copy back, the second a packed one that must be unpacked again,
    // and the third has no local copy, so dropping is refused.
    for (const Case& c : {Case{"downloaded and stored", false, false, true}, Case{"encoded", false, true, true},
                          Case{"no local storage", true, false, false}}) {
        SCOPED_TRACE(c.what);
        // Storage starts empty in each round. Otherwise the plain files of the first row would be
        // found by the second, which expects packed ones.
        std::filesystem::remove_all(storage.path());
        std::filesystem::create_directories(storage.path());
        server.setBody("/res/a.atf", c.release ? packed(atf) : atf);
        server.setBody("/res/p.png", c.release ? packed(encoded) : encoded);
        makeManager(R"({"id":"a","url":"a.atf","type":"bin"},{"id":"p","url":"p.png","type":"img"},
                       {"id":"t","url":"t.txt","type":"txt"})",
                    c.release, c.browser);
        server.setBody("/res/t.txt", c.release ? packed("text") : "text");
        auto bag = makeBag({"a", "p", "t"});
        bag->load();
        ASSERT_TRUE(finish(*bag->loader()));
        // Taken after the first load, so a later difference means a download that reading back or
        // the second bag caused.
        const int requests = server.totalRequests();
        EXPECT_EQ(rm->dropContent("a"), c.dropped);
        EXPECT_FALSE(rm->dropContent("t")) << "texts are not built into anything";
        // Works on the whole bag: where a copy exists, a is already gone and p leaves now, while
        // the text t stays in memory.
        bag->dropArt();
        EXPECT_TRUE(rm->getResource("t")->hasContent());
        EXPECT_EQ(rm->getResource("a")->hasContent(), !c.dropped);
        EXPECT_EQ(rm->getResource("p")->hasContent(), !c.dropped);
        EXPECT_TRUE(rm->isResourceLoaded("a"));
        EXPECT_TRUE(rm->isResourceLoaded("p"));
        const std::shared_ptr<Bytes> again = rm->getBytes("a");
        ASSERT_TRUE(again);
        // In the encoded row the file on disk is packed, so equality with the plain bytes shows
        // that reading back unpacks as a download does.
        EXPECT_EQ(std::string(again->begin(), again->end()), atf);
        // The picture has to come back decoded, as an Image with its pixels, and not as the bytes
        // of the PNG file.
        const ResourceContent picture = rm->contentOf("p");
        ASSERT_TRUE(std::holds_alternative<std::shared_ptr<platform::Image>>(picture));
        EXPECT_EQ(std::get<std::shared_ptr<platform::Image>>(picture)->pixels,
                  (std::vector<std::uint8_t>{9, 8, 7, 255}));
        EXPECT_EQ(rm->getResource("p")->hasContent(), !c.dropped) << "read for the caller, not kept";

        // Another bag of the same records completes without reading or fetching anything.
        auto other = makeBag({"a", "p"}, "other");
        other->load();
        ASSERT_TRUE(finish(*other->loader()));
        EXPECT_EQ(server.totalRequests(), requests);
        EXPECT_EQ(rm->getResource("a")->hasContent(), !c.dropped);
        // Without local storage there is no file to remove, so the rest applies only to the rows
        // that dropped their content.
        if (!c.dropped)
            continue;

        // The copy went away: nothing to give, and the record loads again with its next bag.
        std::filesystem::remove(storage.path() / "res/a.atf");
        // Cleared so that the message looked for below can only come from the contentOf call that
        // follows.
        log.clear();
        EXPECT_TRUE(std::holds_alternative<std::monostate>(rm->contentOf("a")));
        EXPECT_TRUE(log.contains("resource a could not be read again"));
        // The failed read also takes back the loaded state. Without that the third bag would count
        // the record as done and never fetch it.
        EXPECT_FALSE(rm->isResourceLoaded("a"));
        auto third = makeBag({"a"}, "third");
        third->load();
        ASSERT_TRUE(finish(*third->loader()));
        // Exactly one request more, for a. Its content is in memory again, since nothing has
        // dropped it after this load.
        EXPECT_EQ(server.totalRequests(), requests + 1);
        EXPECT_TRUE(rm->getResource("a")->hasContent());
    }
}

// A copy that is missing or not whole keeps the content in memory.
TEST_F(ResourceBagLoaderTest, ContentWithoutAWholeLocalCopyIsKept)
{
    makeManager(R"({"id":"a","url":"a.atf","type":"bin"})");
    // The server has no body for this record, so the load can only succeed from this file of 13
    // bytes.
    writeFile(storage.path() / "res/a.atf", "all the bytes");
    auto bag = makeBag({"a"});
    bag->load();
    ASSERT_TRUE(finish(*bag->loader()));
    // Three bytes now stand where 13 were loaded. Dropping would lose content that this file
    // cannot give back, so dropContent refuses.
    writeFile(storage.path() / "res/a.atf", "cut");
    EXPECT_FALSE(rm->dropContent("a"));
    std::filesystem::remove(storage.path() / "res/a.atf");
    EXPECT_FALSE(rm->dropContent("a"));
    // An id that is not in the table is answered with false as well.
    EXPECT_FALSE(rm->dropContent("nothing"));
    EXPECT_EQ(rm->getBytes("a")->size(), 13u);
}

// Screens' art preloaded when the run makes them: one bag however often it is asked for, loaded once; art kept on
// disk leaves memory when the bag has loaded and is read from the local copy when asked for; no manager, nothing.
TEST_F(ResourceBagLoaderTest, APreloadedBagIsMadeOnceAndItsArtCanWaitOnDisk)
{
    // The instance is static and could be left from elsewhere, so it is cleared first; the
    // preloadBag call after it then runs without a manager.
    ResourceManager::clearInstance();
    preloadBag("#Art", {"a"}, PreloadedArt::OnDisk, "screens");
    const std::string atf = "ATF-like bytes of an atlas";
    server.setBody("/res/a.atf", atf);
    server.setBody("/res/b.atf", atf);
    for (const PreloadedArt art : {PreloadedArt::OnDisk, PreloadedArt::InMemory}) {
        const bool onDisk = art == PreloadedArt::OnDisk;
        SCOPED_TRACE(onDisk ? "on disk" : "in memory");
        std::filesystem::remove_all(storage.path());
        std::filesystem::create_directories(storage.path());
        // Built by hand because preloadBag finds its manager through the static instance, while
        // makeManager puts a separate one in rm.
        auto context = std::make_shared<ResourceLoaderContext>();
        context->setAppEnvironment(server.baseUrl() + "/", files);
        context->setPlatform(loop, http);
        ResourceManager& manager = ResourceManager::initializeInstance(
            R"({"baseURL":"res","isReleaseVersion":false,"resources":[{"id":"a","url":"a.atf","type":"bin"},
               {"id":"b","url":"b.atf","type":"bin"}]})",
            context);
        const int requests = server.totalRequests();
        preloadBag("#Art", {"a", "b"}, art, "screens");
        // The bag exists already, so the repeated call with a shorter list changes nothing: it
        // still has two records and makes two requests in all.
        preloadBag("#Art", {"a"}, art, "screens");
        const std::shared_ptr<ResourceBag> bag = manager.getBag("#Art");
        ASSERT_TRUE(bag);
        EXPECT_EQ(bag->resourceArray().size(), 2u);
        // There is no load call here, because preloadBag has already started the bag.
        ASSERT_TRUE(finish(*bag->loader()));
        EXPECT_EQ(server.totalRequests(), requests + 2);
        EXPECT_TRUE(manager.isResourceLoaded("a"));
        EXPECT_EQ(manager.getResource("a")->hasContent(), !onDisk);
        EXPECT_EQ(manager.getResource("b")->hasContent(), !onDisk);
        const std::shared_ptr<Bytes> again = manager.getBytes("a");
        ASSERT_TRUE(again);
        EXPECT_EQ(std::string(again->begin(), again->end()), atf);
        // TearDown resets only rm. The static instance is released here, while the loop and client
        // given to its context still exist, and before the next round sets up a new one.
        ResourceManager::clearInstance();
    }
}

} // namespace
} // namespace kv::base

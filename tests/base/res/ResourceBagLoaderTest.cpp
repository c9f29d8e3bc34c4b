/*
 * Checks the loader's timing, events, transfer slots and cleanup. Where exact times matter the
 * tests move the manual clock themselves: content read locally is parsed 20 ms after the read, and
 * complete follows 50 ms after the last record. Bodies set with setHeldBody wait for release,
 * which lets a test look at the loader while transfers are open. The other tests use finish and
 * compare events, stored files and request counts afterwards.
 */
#include "tests/base/res/ResourceBagLoaderFixture.h"

namespace kv::base {
namespace {

TEST_F(ResourceBagLoaderTest, EmptyBagCompletesAfter50Ms)
{
    makeManager("");
    auto bag = makeBag({});
    bag->load();
    EXPECT_TRUE(seen.empty());
    // The complete event comes from a timer and not from load itself: nothing at 49 ms, the event
    // at 50.
    loop.advance(49);
    EXPECT_TRUE(seen.empty());
    loop.advance(1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].type, "complete");
    EXPECT_EQ(seen[0].itemsTotal, 0);
    EXPECT_EQ(seen[0].bytesTotal, 0u);
    // With no items the percentage is 0, although the bag is complete; a listener cannot wait for
    // 100 to see the end.
    EXPECT_EQ(seen[0].percent, 0);
    EXPECT_EQ(bag->loader()->loadingState(), LoadingState::COMPLETE);
}

TEST_F(ResourceBagLoaderTest, RecordsWithContentReportInsideLoad)
{
    makeManager(R"({"id":"a","url":"a.txt"},{"id":"b","url":"b.txt"})");
    // The content is put in by hand and the server has no bodies, so the records can only be
    // reported from memory.
    rm->getResource("a")->content = std::string("A");
    rm->getResource("b")->content = std::string("B");
    auto bag = makeBag({"a", "b"});
    // Both records are reported before load returns, although 0 leaves just one slot: a record
    // with content does not wait for a slot.
    bag->load(0);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].id, "a");
    EXPECT_EQ(seen[1].id, "b");
    bag->load(); // a second load changes nothing
    EXPECT_EQ(seen.size(), 2u);
    // Only the item events are immediate; complete still takes its 50 ms.
    loop.advance(50);
    EXPECT_EQ(count("complete"), 1);
    EXPECT_EQ(last("complete")->percent, 100);
    EXPECT_EQ(server.totalRequests(), 0);
}

TEST_F(ResourceBagLoaderTest, LocalCopyMeansNoRequest)
{
    makeManager(R"({"id":"a","url":"config/a.inf","type":"txt"},{"id":"s","url":"shipped.bin","type":"bin"})");
    // One file lies in the storage folder and the other among the shipped files, so both places
    // are searched before the server is asked.
    writeFile(storage.path() / "res/config/a.inf", "hello");
    writeFile(app.path() / "res/shipped.bin", "xyz");
    auto bag = makeBag({"a", "s"});
    bag->load();
    // The read has already happened when load returns, and the number in the message is the byte
    // count, 5 for hello and 3 for xyz. Only the parsing waits for the clock.
    EXPECT_TRUE(log.contains("a loaded(5) from local!"));
    EXPECT_TRUE(log.contains("s loaded(3) from local!"));
    loop.advance(19);
    EXPECT_EQ(count("itemLoad"), 0) << "the parse step runs 20 ms after the read";
    loop.advance(1);
    EXPECT_EQ(count("itemLoad"), 2);
    EXPECT_EQ(rm->getText("a"), "hello");
    EXPECT_EQ(rm->getBytes("s")->size(), 3u);
    EXPECT_EQ(rm->getResource("a")->bytesLength, 5u);
    // The wait for complete starts at the parse step, so the bag completes 70 ms after load: 20
    // and then 50.
    loop.advance(50);
    EXPECT_EQ(count("complete"), 1);
    EXPECT_EQ(server.totalRequests(), 0);
}

TEST_F(ResourceBagLoaderTest, DownloadIsStoredAfterItVerifiedAndTheNextRunLoadsItLocally)
{
    server.setBody("/res/config/a.inf", packed("{\"n\":1}"));
    server.setBody("/res/b.txt", "plain text");
    const char* table = R"({"id":"a","url":"config/a.inf","type":"txt","isEncoded":true},
                           {"id":"b","url":"b.txt","type":"txt"})";
    makeManager(table);
    auto bag = makeBag({"a", "b"});
    bag->load();
    ASSERT_TRUE(finish(*bag->loader()));
    // The message is matched in two halves because the packed size stands between them.
    EXPECT_TRUE(log.contains("a loaded(") && log.contains(") from server!"));
    EXPECT_EQ(rm->getText("a"), "{\"n\":1}");
    EXPECT_EQ(rm->getText("b"), "plain text");
    // Stored exactly as received: still encoded.
    EXPECT_EQ(readFile(storage.path() / "res/config/a.inf"), packed("{\"n\":1}"));
    EXPECT_EQ(readFile(storage.path() / "res/b.txt"), "plain text");
    EXPECT_EQ(server.totalRequests(), 2);

    // The next run of the application.
    makeManager(table);
    // The messages of the first run would satisfy the first half of the check below, so they are
    // removed.
    log.clear();
    auto again = makeBag({"a", "b"});
    again->load();
    ASSERT_TRUE(finish(*again->loader()));
    EXPECT_EQ(rm->getText("a"), "{\"n\":1}");
    EXPECT_TRUE(log.contains("a loaded(") && log.contains(") from local!"));
    // Still the two requests of the first run: the packed copy was read from disk and unpacked
    // again.
    EXPECT_EQ(server.totalRequests(), 2);
}

TEST_F(ResourceBagLoaderTest, MissingFileGivesOneItemErrorAndTheBagStillCompletes)
{
    server.setBody("/res/ok.txt", "ok");
    makeManager(R"({"id":"ok","url":"ok.txt","type":"txt"},{"id":"gone","url":"gone.txt","type":"txt"})");
    auto bag = makeBag({"ok", "gone"});
    bag->load();
    ASSERT_TRUE(finish(*bag->loader()));
    EXPECT_EQ(count("itemError"), 1);
    EXPECT_EQ(last("itemError")->id, "gone");
    const Seen* complete = last("complete");
    EXPECT_EQ(complete->itemsError, 1);
    EXPECT_EQ(complete->itemsLoaded, 1);
    EXPECT_EQ(complete->itemsTotal, 2);
    // The failed record counts in the total but not in the percentage: one of two loaded gives 50,
    // even though the bag is complete.
    EXPECT_EQ(complete->percent, 50);
    EXPECT_TRUE(log.contains("resource loading error: gone(gone.txt)\nHTTP status 404"));
    EXPECT_EQ(server.requestCount("/res/gone.txt"), 1) << "no retry";
    // An error answer must not be stored, or the next start would take it for the local copy.
    EXPECT_FALSE(std::filesystem::exists(storage.path() / "res/gone.txt"));
    EXPECT_EQ(http->runningCount(), 0u) << "the failed request is closed";
    EXPECT_FALSE(rm->isResourceLoaded("gone"));
}

TEST_F(ResourceBagLoaderTest, ProgressArrivesAboutEvery500Ms)
{
    // 1200 bytes in 12 pieces give 100 bytes a piece, sent one at a time as the test releases
    // them.
    server.setHeldBody("/res/big.bin", std::string(1200, 'x'), 12, false);
    makeManager(R"({"id":"big","url":"big.bin","type":"bin"})");
    auto bag = makeBag({"big"});
    ResourceBagLoader& loader = *bag->loader();
    bag->load();
    ASSERT_TRUE(loop.runUntil([&] { return server.heldOpen() == 1; }));
    // Eleven pieces are let through with 100 ms after each, and the twelfth is held so that the
    // load is still unfinished when the events are examined.
    for (std::uint32_t piece = 1; piece <= 11; ++piece) {
        server.release();
        ASSERT_TRUE(loop.runUntil([&] { return loader.getBytesLoaded() == 100 * piece; }));
        loop.advance(100);
    }
    std::vector<platform::TimeMs> times;
    for (const Seen& s : seen) {
        if (s.type == "progress")
            times.push_back(s.time);
    }
    // Eleven pieces arrive, but only three progress events come: the first before the clock has
    // moved, then one for each 500 ms.
    EXPECT_EQ(times, (std::vector<platform::TimeMs>{0, 500, 1000}));
    // This is the newest progress event, the one at 1000 ms. With the transfer unfinished its
    // percentage has to lie strictly between 0 and 100.
    const Seen* first = last("progress");
    EXPECT_EQ(first->bytesTotal, 1200u);
    EXPECT_EQ(first->itemsTotal, 1);
    EXPECT_GT(first->percent, 0);
    EXPECT_LT(first->percent, 100);
    server.release();
    ASSERT_TRUE(finish(loader));
    EXPECT_EQ(rm->getBytes("big")->size(), 1200u);
}

TEST_F(ResourceBagLoaderTest, RaisingMaxConnStartsMoreTransfers)
{
    std::string table;
    for (int i = 0; i < 6; ++i) {
        server.setHeldBody("/res/f" + std::to_string(i) + ".bin", "data", 1, false);
        table += (i ? "," : "") + std::string("{\"id\":\"f") + std::to_string(i) + "\",\"url\":\"f" +
                 std::to_string(i) + ".bin\",\"type\":\"bin\"}";
    }
    makeManager(table);
    auto bag = makeBag({"f0", "f1", "f2", "f3", "f4", "f5"});
    ResourceBagLoader& loader = *bag->loader();
    bag->load(2);
    EXPECT_EQ(loader.getLoadingCount(), 2);
    ASSERT_TRUE(loop.runUntil([&] { return server.heldOpen() == 2; }));
    // The added slots are filled inside the call: three more transfers run before the loop turns
    // again.
    loader.setMaxConn(5);
    EXPECT_EQ(loader.getLoadingCount(), 5);
    EXPECT_EQ(http->runningCount(), 5u);
    loader.setMaxConn(1); // lowering cancels nothing
    EXPECT_EQ(loader.getLoadingCount(), 5);
    // Here 0 changes nothing and the limit stays at 1, unlike load(0), which sets it to 1.
    loader.setMaxConn(0); // ignored
    EXPECT_EQ(loader.maxConn(), 1);
    ASSERT_TRUE(loop.runUntil([&] { return server.heldOpen() == 5; }));
    // Each round releases held data, then waits until something is held again or nothing runs, and
    // moves the clock for the loader's timers. The sixth file can start only when the running ones
    // have fallen below the lowered limit.
    for (int round = 0; round < 20 && loader.loadingState() != LoadingState::COMPLETE; ++round) {
        server.release();
        loop.runUntil([&] { return server.heldOpen() > 0 || http->runningCount() == 0; });
        loop.advance(50);
    }
    EXPECT_EQ(count("itemLoad"), 6);
}

TEST_F(ResourceBagLoaderTest, LoadArgumentSetsTheSlots)
{
    std::string table;
    for (int i = 0; i < 8; ++i) {
        server.setHeldBody("/res/h" + std::to_string(i) + ".bin", "data", 1, false);
        table += (i ? "," : "") + std::string("{\"id\":\"h") + std::to_string(i) + "\",\"url\":\"h" +
                 std::to_string(i) + ".bin\",\"type\":\"bin\"}";
    }
    makeManager(table);
    auto bag = makeBag({"h0", "h1", "h2", "h3", "h4", "h5", "h6", "h7"});
    ResourceBagLoader& loader = *bag->loader();
    // Each pair is the load argument and the slots it gives: 0 and -3 are raised to 1, no argument
    // means 6, and 8 is taken as it is. Eight records are needed to fill the last case.
    const std::pair<std::optional<std::int32_t>, std::int32_t> cases[] = {{0, 1}, {-3, 1}, {std::nullopt, 6}, {8, 8}};
    for (const auto& [argument, slots] : cases) {
        // 999 only labels the case without an argument in failure messages.
        SCOPED_TRACE(argument.value_or(999));
        if (argument)
            loader.load(*argument);
        else
            loader.load();
        EXPECT_EQ(loader.getLoadingCount(), slots);
        EXPECT_EQ(loader.maxConn(), slots);
        // The loader has to be reset before the next case, because load on a loader that is
        // already running changes nothing.
        loader.reset();
        EXPECT_EQ(http->runningCount(), 0u);
    }
}

TEST_F(ResourceBagLoaderTest, ResetClosesRunningTransfersAndLoadStartsOver)
{
    // One record comes from disk and is done after 20 ms; the other stays open on the server. The
    // reset therefore meets both a finished and a running record.
    writeFile(storage.path() / "res/local.txt", "L");
    server.setHeldBody("/res/slow.txt", "slow", 2, false);
    makeManager(R"({"id":"local","url":"local.txt","type":"txt"},{"id":"slow","url":"slow.txt","type":"txt"})");
    auto bag = makeBag({"local", "slow"});
    ResourceBagLoader& loader = *bag->loader();
    bag->load();
    loop.advance(20);
    EXPECT_EQ(count("itemLoad"), 1);
    ASSERT_TRUE(loop.runUntil([&] { return server.heldOpen() == 1; }));
    EXPECT_EQ(http->runningCount(), 1u);

    loader.reset();
    EXPECT_EQ(http->runningCount(), 0u);
    EXPECT_EQ(loader.loadingState(), LoadingState::WAITING);
    // Only the loader's own list is emptied. The manager keeps the content of local, which is why
    // the second load can report it at once.
    EXPECT_TRUE(loader.itemsLoaded().empty());
    // Both held pieces are let go after the client has closed the request, to show that late data
    // changes nothing.
    server.release();
    server.release();
    // The condition never holds, so the loop runs for its full limit and gives late data time to
    // arrive. The 100 ms after it cover the 50 ms a pending complete would need.
    loop.runUntil([] { return false; }, 30);
    loop.advance(100);
    EXPECT_EQ(count("complete"), 0) << "nothing of the cleared run arrives";

    // The new body is not held, so the second run can finish without further releases.
    server.setBody("/res/slow.txt", "slow");
    seen.clear();
    bag->load();
    ASSERT_EQ(count("itemLoad"), 1) << "the record loaded before is reported at once";
    EXPECT_EQ(seen[0].id, "local");
    ASSERT_TRUE(finish(loader));
    EXPECT_EQ(rm->getText("slow"), "slow");
    // The closed transfer and the new one: the file is asked for again from the start.
    EXPECT_EQ(server.requestCount("/res/slow.txt"), 2);
}

TEST_F(ResourceBagLoaderTest, ReleasingTheBagFromAListenerStopsEverything)
{
    server.setBody("/res/a.txt", "A");
    server.setHeldBody("/res/b.txt", "B", 1, false);
    makeManager(R"({"id":"a","url":"a.txt","type":"txt"},{"id":"b","url":"b.txt","type":"txt"})");
    auto bag = makeBag({"a", "b"});
    // The bag is destroyed in the middle of the loader's own dispatch, so the loader must not go
    // on to the next record or start the complete timer afterwards.
    bag->loader()->addEventListener(LoadingEvent::ITEM_LOAD, [&] { rm->destroyBag("bag"); });
    // With one slot b is still waiting while a loads, so a request for b would prove that the
    // loader went on after the bag was destroyed.
    bag->load(1);
    ASSERT_TRUE(loop.runUntil([&] { return count("itemLoad") == 1; }));
    // The test's own pointer keeps the bag object alive, so it can still be asked; its loader is
    // already gone.
    EXPECT_TRUE(bag->disposed());
    EXPECT_EQ(bag->loader(), nullptr);
    loop.advance(100);
    EXPECT_EQ(server.requestCount("/res/b.txt"), 0);
    EXPECT_EQ(count("itemLoad"), 1);
    EXPECT_EQ(count("complete"), 0);
    EXPECT_EQ(http->runningCount(), 0u);
}

TEST_F(ResourceBagLoaderTest, LargeReleaseResourceLoadsAndIsStored)
{
    // Nine MiB of varied text: over the old fixed cap, far below the bomb bounds.
    std::string big;
    // A fixed seed gives the same text in each run, and the unsigned arithmetic wraps without
    // harm. The first step gives 3429651764, which 7 divides, so the text begins with that number
    // and a line break.
    std::uint32_t seed = 7;
    while (big.size() < 9 * 1024 * 1024) {
        seed = seed * 1103515245u + 12345u;
        big += std::to_string(seed) + (seed % 7 == 0 ? "\n" : ",");
    }
    server.setBody("/res/big.txt", packed(big));
    // The record has no isEncoded, so the release flag is what gets the packed body unpacked.
    makeManager(R"({"id":"big","url":"big.txt","type":"txt"})", /*release=*/true);
    auto bag = makeBag({"big"});
    bag->load();
    ASSERT_TRUE(finish(*bag->loader()));
    EXPECT_EQ(count("itemError"), 0);
    EXPECT_EQ(rm->getText("big")->size(), big.size());
    // The file holds the packed bytes as they were received, not the nine MiB of text.
    EXPECT_EQ(readFile(storage.path() / "res/big.txt"), packed(big));

    // The new manager has nothing in memory, so the text must come from the stored file, unpacked
    // again at its full size.
    makeManager(R"({"id":"big","url":"big.txt","type":"txt"})", /*release=*/true);
    auto again = makeBag({"big"});
    again->load();
    ASSERT_TRUE(finish(*again->loader()));
    EXPECT_EQ(count("itemError"), 0);
    EXPECT_EQ(server.requestCount("/res/big.txt"), 1) << "the second run reads the stored copy";
}

} // namespace
} // namespace kv::base

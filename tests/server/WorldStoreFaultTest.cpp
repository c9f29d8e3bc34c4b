// The world's store when the disk or the file gives way: a commit that fails is refused to every request of it
// and the world serves on; one world per data folder; a store of no bytes or a damaged one is never started over.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <atomic>
#include <fstream>
#include <string>
#include <vector>

#include "net/messages/bag/playerBag.h"
#include "net/messages/login/player.h"
#include "net/messages/social/msg.h"
#include "server/WorldSession.h"
#include "server/WorldStore.h"
#include "tests/server/WorldFeatureFixture.h"

using namespace kv;
using namespace kv::net::messages;
using kv::world::WorldState;
using kv::world::WorldStore;

namespace {

// SQLite's own file system made the default, with a switch: while `full` is set, every write to a file fails as
// on a full disk. Registered for the object's life; the stores opened meanwhile must be closed before it goes.
class FullDisk {
public:
    FullDisk()
        : m_base(sqlite3_vfs_find(nullptr))
        , m_vfs(*m_base)
    {
        m_vfs.zName = "kvFullDisk";
        m_vfs.szOsFile = static_cast<int>(sizeof(File)) + m_base->szOsFile;
        m_vfs.pAppData = this;
        m_vfs.xOpen = &FullDisk::open;
        m_methods.iVersion = 3;
        m_methods.xClose = [](sqlite3_file* f) {
            const int result = real(f)->pMethods->xClose(real(f));
            f->pMethods = nullptr;
            return result;
        };
        m_methods.xRead = [](sqlite3_file* f, void* data, int n, sqlite3_int64 at) {
            return real(f)->pMethods->xRead(real(f), data, n, at);
        };
        m_methods.xWrite = [](sqlite3_file* f, const void* data, int n, sqlite3_int64 at) {
            if (disk(f)->full.load())
                return SQLITE_FULL;
            return real(f)->pMethods->xWrite(real(f), data, n, at);
        };
        m_methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
            return real(f)->pMethods->xTruncate(real(f), size);
        };
        m_methods.xSync = [](sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); };
        m_methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
            return real(f)->pMethods->xFileSize(real(f), size);
        };
        m_methods.xLock = [](sqlite3_file* f, int lock) { return real(f)->pMethods->xLock(real(f), lock); };
        m_methods.xUnlock = [](sqlite3_file* f, int lock) { return real(f)->pMethods->xUnlock(real(f), lock); };
        m_methods.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            return real(f)->pMethods->xCheckReservedLock(real(f), out);
        };
        m_methods.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return real(f)->pMethods->xFileControl(real(f), op, arg);
        };
        m_methods.xSectorSize = [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); };
        m_methods.xDeviceCharacteristics = [](sqlite3_file* f) {
            return real(f)->pMethods->xDeviceCharacteristics(real(f));
        };
        m_methods.xShmMap = [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
            return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
        };
        m_methods.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
            return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
        };
        m_methods.xShmBarrier = [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); };
        m_methods.xShmUnmap = [](sqlite3_file* f, int remove) { return real(f)->pMethods->xShmUnmap(real(f), remove); };
        m_methods.xFetch = [](sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
            return real(f)->pMethods->xFetch(real(f), at, n, out);
        };
        m_methods.xUnfetch = [](sqlite3_file* f, sqlite3_int64 at, void* p) {
            return real(f)->pMethods->xUnfetch(real(f), at, p);
        };
        sqlite3_vfs_register(&m_vfs, 1);
    }
    ~FullDisk()
    {
        sqlite3_vfs_unregister(&m_vfs);
        sqlite3_vfs_register(m_base, 1);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    std::atomic<bool> full = false;

private:
    // The file SQLite holds: ours first, the real file's own after it.
    struct File {
        sqlite3_file base;
        FullDisk* disk;
    };
    static sqlite3_file* real(sqlite3_file* f)
    {
        return reinterpret_cast<sqlite3_file*>(reinterpret_cast<File*>(f) + 1);
    }
    static FullDisk* disk(sqlite3_file* f) { return reinterpret_cast<File*>(f)->disk; }
    static int open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags)
    {
        auto* self = static_cast<FullDisk*>(vfs->pAppData);
        auto* file = reinterpret_cast<File*>(f);
        file->disk = self;
        const int result = self->m_base->xOpen(self->m_base, name, real(f), flags, outFlags);
        f->pMethods = real(f)->pMethods ? &self->m_methods : nullptr;
        return result;
    }

    sqlite3_vfs* m_base;
    sqlite3_vfs m_vfs;
    sqlite3_io_methods m_methods{};
};

class WorldStoreFaults : public world::test::WorldFeatureFixture {
protected:
    WorldStoreFaults()
        : WorldFeatureFixture({.content = false})
    {
    }
    void TearDown() override
    {
        // Before the file system the stores were opened on goes.
        server.reset();
        state.reset();
    }

    std::unique_ptr<world::test::WorldTestClient> seller()
    {
        auto c = client<PlayerReceiveSysPromptNotify, PlayerBagCapacityCheckNotify>();
        enter<PlayerBagCapacityCheckNotify>(*c, "seller", state->hasAccount("seller") ? "" : "Seller");
        return c;
    }
    static net::NetCommandPtr sale()
    {
        // The demo's first bag: iron ores in cell 3 at 4 gold each.
        auto request = std::make_shared<PlayerSellItemRequest>();
        request->itemIndex = 3;
        request->itemNum = 1;
        return request;
    }
    std::size_t refusals(world::test::WorldTestClient& c)
    {
        std::size_t n = 0;
        for (const auto& command : c.received)
            if (const auto prompt = std::dynamic_pointer_cast<PlayerReceiveSysPromptNotify>(command))
                n += prompt->promptIndex == world::WorldSession::PROMPT_NOT_KEPT;
        return n;
    }

    FullDisk disk;
};

TEST_F(WorldStoreFaults, ACommitThatFailsIsRefusedToItsRequestsAndTheWorldServesOn)
{
    auto c = seller();
    const std::int32_t gold = state->roleOf("seller", "1")->info.gold;
    disk.full = true;
    c->client.sendNetComamnd(sale());
    c->client.sendNetComamnd(sale());
    ASSERT_TRUE(waitFor([&] { return refusals(*c) == 2; }));
    EXPECT_EQ(c->count<PlayerGoldCheckNotify>(), 0u) << "no sale acknowledged";
    EXPECT_EQ(state->roleOf("seller", "1")->info.gold, gold) << "what memory held is read again";
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& line) {
        return line.find("requests are refused") != std::string::npos;
    }));

    disk.full = false;
    c->client.sendNetComamnd(sale());
    ASSERT_TRUE(waitFor([&] { return c->count<PlayerGoldCheckNotify>() == 1; }));
    EXPECT_EQ(c->last<PlayerGoldCheckNotify>()->gold, gold + 4);
    EXPECT_EQ(refusals(*c), 2u);
    c.reset();
    startWorld();
    EXPECT_EQ(state->roleOf("seller", "1")->info.gold, gold + 4) << "only the answered sale is kept";
}

TEST_F(WorldStoreFaults, ASecondWorldOnTheFolderRefusesToStartUntilTheFirstEnds)
{
    WorldState second(dir.path(), kIterations);
    const std::string error = second.load();
    EXPECT_NE(error.find("another world is running on the data folder"), std::string::npos) << error;
    EXPECT_FALSE(second.login("x", "pw", true) == WorldState::Login::Created);
    server.reset();
    state.reset();
    WorldState after(dir.path(), kIterations);
    EXPECT_EQ(after.load(), "");
}

TEST_F(WorldStoreFaults, AStoreOfNoBytesOrDamagedIsNotStartedOver)
{
    server.reset();
    state.reset();
    const auto file = dir.path() / WorldState::kFileName;
    const auto open = [&] {
        WorldState world(dir.path(), kIterations);
        return world.load();
    };
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* error; // "" : starts
    };
    const Case cases[] = {
        {"a store of no bytes", [&] { std::ofstream(file, std::ios::trunc); }, "is empty (0 bytes)"},
        {"no bytes, a new world being made",
         [&] {
             std::ofstream(file, std::ios::trunc);
             std::ofstream(dir.path() / WorldState::kNewWorldMarker) << "\n";
         },
         ""},
        {"not a database", [&] { std::ofstream(file, std::ios::trunc) << std::string(8192, 'x'); },
         "restore it from a backup"},
        {"a damaged page",
         [&] {
             std::filesystem::remove(file);
             {
                 WorldStore store;
                 ASSERT_EQ(store.open(file), "");
                 store.script("CREATE TABLE t(v TEXT)");
                 for (int i = 0; i < 400; ++i)
                     store.run("INSERT INTO t VALUES(?)", {std::string(200, static_cast<char>('a' + i % 26))});
                 ASSERT_EQ(store.commit(), "");
                 store.script("PRAGMA wal_checkpoint(TRUNCATE)");
             }
             std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
             bytes.seekp(4096 * 3 + 100);
             bytes << std::string(3000, '\xff');
         },
         "damaged"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        for (const char* suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(file.string() + suffix);
        std::filesystem::remove(dir.path() / WorldState::kNewWorldMarker);
        k.make();
        const std::string error = open();
        if (std::string(k.error).empty()) {
            EXPECT_EQ(error, "");
            EXPECT_FALSE(std::filesystem::exists(dir.path() / WorldState::kNewWorldMarker));
        } else {
            EXPECT_NE(error.find(k.error), std::string::npos) << error;
            EXPECT_TRUE(std::filesystem::exists(file)) << "left as it was";
        }
    }
}

TEST_F(WorldStoreFaults, AWriteWaitsABoundedTimeForAnotherProgramsLock)
{
    EXPECT_EQ(state->store().integer("PRAGMA busy_timeout"), WorldStore::kBusyTimeoutMs);
}

} // namespace

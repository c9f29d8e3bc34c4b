#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "net/messages/records/player.h"
#include "server/PasswordHash.h"
#include "server/WorldStore.h"

namespace kv::world {

// Accounts and players of the local world, kept in an SQLite file in the data folder (WorldStore): one row per
// account, per player and per feature of a player, and the tables players share (friend links, mail, chat,
// boards). Passwords are stored only as salted PBKDF2 keys (PasswordHash). Single-threaded: the game server's
// loop.
//
// Changes are written in batches: a change opens the store's transaction and calls onChange; flush() commits
// every change made since the last one. The game server flushes at the end of the loop turn that made the
// changes and holds the answers back until then, so nothing acknowledged is lost and a burst of changes costs
// one commit, whose size is the rows changed, not the world. Destruction commits what is left.
//
// The players and accounts asked for are kept in memory until forgotten (a player who left). A data folder
// holding the JSON file of earlier worlds and no store is imported once.
class WorldState {
public:
    static constexpr std::string_view kFileName = "world.sqlite";
    // The state file of earlier worlds, imported into a new store.
    static constexpr std::string_view kLegacyFileName = "world-state.json";
    // Locked for the world's life: one world per data folder.
    static constexpr std::string_view kLockFileName = "world.lock";
    // Beside a store being made: a store of no bytes is a new one only while it is there.
    static constexpr std::string_view kNewWorldMarker = "world.sqlite.new";
    static constexpr std::size_t kMaxAccountName = 64;
    static constexpr std::size_t kMaxPassword = 128;
    static constexpr std::size_t kMaxClientConfig = 64 * 1024;

    struct Account {
        std::string salt;
        std::string hash;
        std::int32_t iterations = 0;
        std::map<std::string, std::string> roles; // player id by server id
    };
    // The record the client is sent on entering the world, plus what only the world knows.
    struct Player {
        net::messages::LocalPlayerInfo info;
        std::string serverId;
        std::string clientConfig;
        // The world features' saved states (JSON texts) by feature name.
        std::map<std::string, std::string, std::less<>> features;
    };
    enum class Login { Accepted, Created, WrongPassword, Refused };

    // iterations: PBKDF2 rounds for new accounts (existing ones keep theirs).
    explicit WorldState(std::filesystem::path dataDir, std::int32_t iterations = PasswordHash::kDefaultIterations);
    ~WorldState();
    WorldState(const WorldState&) = delete;
    WorldState& operator=(const WorldState&) = delete;

    // Locks the data folder and opens the store (importing the legacy file into a new one). Returns an error
    // text (the state then refuses every change and the files are left as they are), or "" on success: another
    // world on the folder, a store that is damaged, or one of no bytes that was not a new world being made.
    std::string load();
    // A world in memory only, with no data folder, lock or file: for a fuzzing process, which meets thousands
    // of worlds a second. Returns an error text or "".
    std::string loadInMemory();
    // Returns the store in place to a new world's (a fuzzing process's world between two inputs): every table
    // emptied and the rows the schemas write written again, what memory holds of them forgotten; what was not
    // committed goes with the rest.
    void clearAll();
    // What load() imported, for the log ("" when it imported nothing).
    const std::string& imported() const { return m_imported; }
    // A world whose players' random streams start from this seed (mixed with the player and the stream) instead
    // of fresh entropy, so a test's rolls repeat from run to run.
    void seedStreams(std::uint64_t seed) { m_streamSeed = seed; }
    std::optional<std::uint64_t> streamSeed() const { return m_streamSeed; }
    // Commits the changes since the last flush; an error text (also kept as saveError()) or "".
    std::string flush();
    bool dirty() const { return m_store.wrote(); }
    // Commits so far.
    std::size_t writes() const { return m_store.commits(); }
    // Called after every change (the game server schedules its flush).
    std::function<void()> onChange;
    std::filesystem::path file() const { return m_dataDir / kFileName; }
    // The store, for the features' own rows and the shared tables.
    WorldStore& store() { return m_store; }
    // Creates a feature's tables when missing (CREATE ... IF NOT EXISTS statements); an error text or "".
    std::string addTables(std::string_view sql);

    // Checks the password digest; an unknown account is created when allowCreate. Refused: a name or password
    // outside the limits (empty, too long, control characters).
    Login login(std::string_view user, std::string_view password, bool allowCreate);
    const Account* account(std::string_view user);
    bool hasAccount(std::string_view user);
    // The account's player on the server, or null.
    const Player* roleOf(std::string_view user, std::string_view serverId);
    const Player* player(std::string_view playerId);
    // Another player's record, read without keeping it in memory (a player who is away stays away).
    std::optional<Player> peek(std::string_view playerId);
    // The id of the player with this name, or "".
    std::string playerNamed(std::string_view name);
    bool nameTaken(std::string_view name) { return !playerNamed(name).empty(); }
    // Up to `count` ids of players nearest in level to `level`, nearest first, among the rows of `table` (one
    // with player_id and level, indexed by level: players, or a feature's list of some of them) that the SQL
    // `condition` admits (its `?` bound to `args`). Walked outwards from the level on the level index: the cost is
    // the rows looked at, not the world. Ties go in the walk's order (above first, then below).
    std::vector<std::string> nearestInLevel(std::string_view table, std::int64_t level, std::size_t count,
                                            std::string_view condition, std::span<const WorldStore::Value> args);
    // Creates the player (the caller checked the rules).
    const Player& createRole(std::string_view user, std::string_view serverId, std::string_view name,
                             std::uint32_t sex);
    void setClientConfig(std::string_view playerId, std::string config);
    // A feature's saved state (JSON text); unknown players are ignored.
    void setFeatureState(std::string_view playerId, std::string_view feature, std::string json);
    // Changes the player's record; unknown players are ignored.
    void updateRecord(std::string_view playerId, const std::function<void(net::messages::LocalPlayerInfo&)>& change);
    // Drops the account and its players from memory (one who left); the store keeps them.
    void forgetAccount(std::string_view user);
    // Drops every player and account from memory (after a request was undone).
    void forgetAll();
    // Players and accounts held in memory.
    std::size_t cachedPlayers() const { return m_players.size(); }
    std::size_t cachedAccounts() const { return m_accounts.size(); }

    std::size_t accountCount();
    std::size_t playerCount();
    // Set when the last flush failed (the server logs it).
    const std::string& saveError() const { return m_saveError; }

private:
    std::string open();
    std::string lock();
    void unlock();
    std::string importLegacy();
    void writeRecord(const Player& player);
    Player* loadPlayer(std::string_view playerId);
    std::optional<Player> readPlayer(std::string_view playerId);
    std::optional<Account> readAccount(std::string_view user);
    // Loads on first use; false when the store cannot be used.
    bool ready();

    std::filesystem::path m_dataDir;
    std::int32_t m_iterations;
    WorldStore m_store;
    std::map<std::string, Account, std::less<>> m_accounts;
    std::map<std::string, Player, std::less<>> m_players;
    std::string m_saveError;
    std::string m_imported;
    std::optional<std::uint64_t> m_streamSeed;
    // The schemas run on the store since it opened, in order: a server made again on the same store runs none
    // twice.
    std::vector<std::string> m_tablesAdded;
    // The store's commit count when it was last as a new world's (made in memory, or cleared).
    std::optional<std::size_t> m_madeAtCommits;
    bool m_loaded = false;
    bool m_loadFailed = false;
    int m_lock = -1;
};

} // namespace kv::world

#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "net/messages/records/player.h"
#include "tools/world/PasswordHash.h"
#include "tools/world/WorldBag.h"

namespace kv::world {

// Accounts and players of the local world, kept in one JSON file in the data folder and rewritten atomically
// (temporary file, sync, rename), so a crash leaves the old state or the new one. Passwords are stored only as
// salted PBKDF2 keys (PasswordHash). Single-threaded: the game server's loop.
//
// Changes are written in batches: a change marks the state dirty and calls onChange; flush() writes every change
// made since the last one in one rewrite. The game server flushes at the end of the loop turn that made the
// changes and holds the answers back until then, so nothing acknowledged is lost and a burst of changes costs
// one write. Destruction flushes what is left, unless the file could not be loaded.
class WorldState {
public:
    static constexpr std::string_view kFileName = "world-state.json";
    static constexpr std::size_t kMaxAccountName = 64;
    static constexpr std::size_t kMaxPassword = 128;
    static constexpr std::size_t kMaxClientConfig = 64 * 1024;

    struct Account {
        std::string salt;
        std::string hash;
        std::int32_t iterations = 0;
        std::map<std::string, std::string> roles; // player id by server id
    };
    // The record the client is sent on entering the world, kept as it is in the state file under its field
    // names, plus what only the world knows.
    struct Player {
        net::messages::LocalPlayerInfo info;
        std::string serverId;
        std::string clientConfig;
        // The world features' saved states (JSON texts) by feature name.
        std::map<std::string, std::string, std::less<>> features;
        Bag bag;
    };
    // What a sale changed: the cell's content afterwards (none when emptied) and the player's gold.
    struct Sale {
        std::optional<BagItem> left;
        std::int32_t gold = 0;
        std::int32_t goldChange = 0;
    };
    enum class Login { Accepted, Created, WrongPassword, Refused };

    // iterations: PBKDF2 rounds for new accounts (existing ones keep theirs).
    explicit WorldState(std::filesystem::path dataDir, std::int32_t iterations = PasswordHash::kDefaultIterations);
    ~WorldState();
    WorldState(const WorldState&) = delete;
    WorldState& operator=(const WorldState&) = delete;

    // Reads the state file; a missing file is an empty world. Returns an error text (the state is then empty
    // and the caller must not save over the file), or "" on success.
    std::string load();
    // Writes the whole state; an error text or "".
    std::string save() const;
    // Writes the state when it changed since the last write; an error text (also kept as saveError(), and the
    // state stays dirty so the next flush tries again) or "". Refused after a failed load.
    std::string flush();
    bool dirty() const { return m_dirty; }
    // State files written so far.
    std::size_t writes() const { return m_writes; }
    // Called after every change (the game server schedules its flush).
    std::function<void()> onChange;
    std::filesystem::path file() const { return m_dataDir / kFileName; }

    // Checks the password digest; an unknown account is created when allowCreate. Refused: a name or password
    // outside the limits (empty, too long, control characters).
    Login login(std::string_view user, std::string_view password, bool allowCreate);
    const Account* account(std::string_view user) const;
    // The account's player on the server, or null.
    const Player* roleOf(std::string_view user, std::string_view serverId) const;
    const Player* player(std::string_view playerId) const;
    bool nameTaken(std::string_view name) const;
    // Creates the player (the caller checked the rules).
    const Player& createRole(std::string_view user, std::string_view serverId, std::string_view name,
                             std::uint32_t sex);
    void setClientConfig(std::string_view playerId, std::string config);
    // A feature's saved state (JSON text; the state file keeps it as JSON); unknown players are ignored.
    void setFeatureState(std::string_view playerId, std::string_view feature, std::string json);
    // Changes the player's record; unknown players are ignored.
    void updateRecord(std::string_view playerId, const std::function<void(net::messages::LocalPlayerInfo&)>& change);
    // Sells num units of a bag cell for the item's price; nothing (and no change) when the cell is empty,
    // holds fewer units or an item the shop does not buy back.
    std::optional<Sale> sellItem(std::string_view playerId, std::uint32_t cell, std::uint32_t num);

    std::size_t accountCount() const { return m_accounts.size(); }
    std::size_t playerCount() const { return m_players.size(); }
    // Set when the last flush failed (the server logs it).
    const std::string& saveError() const { return m_saveError; }

private:
    std::string loadFile();
    void changed();

    std::filesystem::path m_dataDir;
    std::int32_t m_iterations;
    std::map<std::string, Account, std::less<>> m_accounts;
    std::map<std::string, Player, std::less<>> m_players;
    std::int64_t m_nextPlayer = 1;
    std::string m_saveError;
    bool m_dirty = false;
    bool m_loadFailed = false;
    std::size_t m_writes = 0;
};

} // namespace kv::world

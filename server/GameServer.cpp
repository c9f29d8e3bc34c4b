#include "server/GameServer.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include <rapidjson/document.h>

#include "base/JSONUtil.h"
#include "net/messages/login/login.h"
#include "net/messages/login/player.h"
#include "server/PasswordHash.h"
#include "server/WorldFeature.h"
#include "server/WorldSession.h"
#include "server/WorldState.h"

namespace kv::world {

namespace {

// The sids of the served server list. Its file is a template whose unquoted {{...}} fields the resource host
// fills in (a port); they read as 0 here. Without the file the host serves one server, "1".
std::vector<std::string> listedServers(const std::filesystem::path& content)
{
    std::string text;
    if (!content.empty()) {
        std::ifstream in(content / "res" / "data3", std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    for (std::size_t open = text.find("{{"); open != std::string::npos; open = text.find("{{", open)) {
        const std::size_t close = text.find("}}", open);
        if (close == std::string::npos)
            break;
        text.replace(open, close + 2 - open, "0");
    }
    std::vector<std::string> ids;
    rapidjson::Document doc;
    if (!text.empty() && base::JSONUtil::parse(doc, text).empty())
        if (const auto* list = base::JSONUtil::getObject(&doc, {"serverList"}); list && list->IsArray())
            for (const auto& entry : list->GetArray())
                if (const std::string sid = base::JSONUtil::getStr(&entry, {"sid"}); !sid.empty())
                    ids.push_back(sid);
    if (ids.empty())
        ids.push_back("1");
    return ids;
}

// A world file beside the content folder (its settings the client never sees); empty when there is none.
std::optional<std::string> besideContent(const std::filesystem::path& content, std::string_view name)
{
    if (content.empty())
        return std::nullopt;
    const std::filesystem::path folder = content.has_filename() ? content : content.parent_path();
    std::ifstream in(folder.parent_path() / name, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The store's key of store.json beside the content ({"payKey": "..."}), or one drawn for this run.
std::string readStoreKey(const std::filesystem::path& content, std::string& note)
{
    rapidjson::Document doc;
    if (const std::optional<std::string> text = besideContent(content, "store.json")) {
        if (const std::string error = base::JSONUtil::parse(doc, *text); !error.empty())
            note = "store.json does not read (" + error + "): the store's key is drawn for this run";
        else if (std::string key = base::JSONUtil::getStr(&doc, {"payKey"}); key.size() >= 16)
            return key;
        else
            note = "store.json has no payKey of 16 characters or more: the store's key is drawn for this run";
    }
    return PasswordHash::randomHex(32);
}

// The game masters of gmAccounts.json beside the content: {"gameMasters": {"ACCOUNT": "CREDENTIAL", ...}}.
// A line on what was not taken, or "".
std::string readGameMasters(const std::filesystem::path& content, std::vector<ServerConfig::GameMaster>& out)
{
    const std::optional<std::string> read = besideContent(content, "gmAccounts.json");
    if (!read)
        return {};
    const std::string& text = *read;
    rapidjson::Document doc;
    if (const std::string error = base::JSONUtil::parse(doc, text); !error.empty())
        return "gmAccounts.json does not read: " + error;
    const auto* listed = base::JSONUtil::getObject(&doc, {"gameMasters"});
    if (!listed || !listed->IsObject())
        return "gmAccounts.json names no gameMasters with credentials: no game masters from it";
    std::string refused;
    for (const auto& entry : listed->GetObject()) {
        if (entry.value.IsString() && entry.value.GetStringLength() > 0)
            out.push_back({entry.name.GetString(), entry.value.GetString()});
        else
            refused += (refused.empty() ? "" : ", ") + std::string(entry.name.GetString());
    }
    return refused.empty() ? "" : "gmAccounts.json: no credential for " + refused + ": not game masters";
}

} // namespace

GameServer::GameServer(platform::EventLoop& loop, WorldState& state, Config config)
    : m_loop(loop)
    , m_state(state)
    , m_config(std::move(config))
    , m_commands(std::make_shared<net::CommandSet>())
    , m_listener(loop)
    , m_accountGuard({.freeFailures = m_config.freeWrongPasswordsPerAccount})
    , m_addressGuard({.freeFailures = m_config.freeWrongPasswordsPerAddress})
    , m_wrongPasswordLog(loop)
    , m_churnLog(loop)
    , m_refusalLog(loop)
{
    using namespace net::messages;
    // Only what a client sends; every other code is skipped by the codec.
    m_commands->addCommandClasses<LoginRequest, ReLoginRequest, CreateRoleRequest, EnterWorldRequest,
                                  WorldClientSaveConfigRequest>();
    if (m_config.serverIds.empty())
        m_config.serverIds = listedServers(m_config.content);
    m_gameMastersNote = readGameMasters(m_config.content, m_config.gameMasters);
    if (m_config.storeKey.empty())
        m_config.storeKey = readStoreKey(m_config.content, m_storeKeyNote);
    m_features = m_config.features ? m_config.features() : makeWorldFeatures();
    for (std::size_t index = 0; index < m_features.size(); ++index) {
        const auto& feature = m_features[index];
        for (const net::CommandClass& request : feature->requests()) {
            const std::int32_t code = request.create()->code();
            if (!m_routes.emplace(code, index).second || m_commands->find(code))
                throw std::logic_error("world: request " + std::to_string(code) + " has two owners");
            m_commands->addCommandClass(request);
        }
        if (const std::string_view schema = feature->schema(); !schema.empty() && m_schemaError.empty())
            m_schemaError = m_state.addTables(schema);
    }
    m_listener.onAccept = [this](std::unique_ptr<platform::TcpSocket> socket) { accept(std::move(socket)); };
    m_state.onChange = [this] { scheduleFlush(); };
    m_state.store().onWrite = [this] { scheduleFlush(); };
}

WorldFeature* GameServer::featureFor(std::int32_t code) const
{
    const auto it = m_routes.find(code);
    return it == m_routes.end() ? nullptr : m_features[it->second].get();
}

GameServer::~GameServer()
{
    *m_alive = false;
    stop();
    m_state.onChange = nullptr;
    m_state.store().onWrite = nullptr;
}

bool GameServer::start()
{
    // Started again after stop(), it comes back where its players look for it.
    const std::int32_t port = m_boundPort ? m_boundPort : m_config.port;
    if (!m_schemaError.empty())
        log("the features' tables: " + m_schemaError);
    if (!m_gameMastersNote.empty())
        log(m_gameMastersNote);
    if (!m_storeKeyNote.empty())
        log(m_storeKeyNote);
    if (!m_listener.listen(m_config.host, port))
        return false;
    m_boundPort = m_listener.port();
    // Before the first player's change, so that each commit overwrites the log instead of lengthening it (a log
    // out of reach only costs time).
    m_state.store().reserveLog();
    openFeatures();
    log("game server listening on " + m_config.host + ":" + std::to_string(m_listener.port()));
    return true;
}

void GameServer::openFeatures()
{
    if (!m_schemaError.empty())
        return;
    DirectorySink nobody(*this, "");
    WorldPlayer world(*this, nobody, "");
    for (const auto& feature : m_features) {
        try {
            feature->worldOpened(world);
        } catch (const std::exception& e) {
            // It builds what it keeps on its first request instead.
            log(std::string(feature->name()) + " failed at the start: " + e.what());
        }
    }
}

void GameServer::renew()
{
    dropSessions();
    m_keptWaiters.clear();
    m_sessionIds.clear();
    m_accountsCreatedAt.clear();
    m_knownAddresses.clear();
    m_accountGuard = LoginGuard({.freeFailures = m_config.freeWrongPasswordsPerAccount});
    m_addressGuard = LoginGuard({.freeFailures = m_config.freeWrongPasswordsPerAddress});
    m_wrongPasswordLog.stop();
    m_churnLog.stop();
    m_refusalLog.stop();
    m_wrongPasswords = m_attemptsHeld = m_opened = m_ended = m_playerLinesUnlogged = m_refusedUnlogged = 0;
    m_refusals.clear();
    m_playerLines.clear();
    m_refusedLoggedAt = -1;
    m_cutUser.clear();
    m_refuseCount = 0;
    m_frozen = false;
    m_accepted = 0;
    // The same features in the same order, so each request keeps its route; what they held in memory goes.
    m_features = m_config.features ? m_config.features() : makeWorldFeatures();
    if (m_listener.port() > 0)
        openFeatures();
}

void GameServer::stop()
{
    m_listener.close();
    dropSessions();
}

void GameServer::dropSessions()
{
    if (m_flushPending)
        flush();
    m_sessions.clear();
    m_perAddress.clear();
    m_held.clear();
    m_online.clear();
    m_state.forgetAll();
}

std::int64_t GameServer::nowSeconds() const
{
    if (m_config.clockSeconds)
        return m_config.clockSeconds();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void GameServer::log(const std::string& line) const
{
    if (onLog)
        onLog(line);
}

void GameServer::accept(std::unique_ptr<platform::TcpSocket> socket)
{
    ++m_accepted;
    if (m_refuseCount > 0) {
        --m_refuseCount;
        socket->close();
        log("connection refused");
        return;
    }
    std::string address = socket->remoteAddress();
    // Connections that have not logged in never fill the world: the oldest of them makes room for a new one.
    if (m_sessions.size() >= m_config.maxConnections && !closeOldestPending(std::nullopt))
        return refuse(*socket, "the world is full");
    if (m_perAddress[address] >= m_config.maxConnectionsPerAddress)
        return refuse(*socket, "too many connections from " + address);
    makeRoomForPending(address);
    ++m_perAddress[address];
    const std::uint64_t id = m_nextSession++;
    m_sessions.emplace(id, std::make_unique<WorldSession>(*this, id, std::move(address), std::move(socket)));
}

void GameServer::makeRoomForPending(const std::string& address)
{
    std::size_t pending = 0;
    for (const auto& [id, session] : m_sessions)
        pending += !session->loggedIn() && !session->closing() && session->address() == address;
    if (pending >= std::max<std::size_t>(1, m_config.maxPendingPerAddress))
        closeOldestPending(address);
}

bool GameServer::closeOldestPending(const std::optional<std::string>& address)
{
    for (const auto& [id, session] : m_sessions) {
        if (session->loggedIn() || session->closing() || (address && session->address() != *address))
            continue;
        session->close(address ? "a newer connection of the address took its place"
                               : "a newer connection took its place in a full world",
                       true);
        // Its place is free at once, not a turn later.
        eraseSession(id);
        return true;
    }
    return false;
}

namespace {

// The guard's key of an account: a name past the limit is refused anyway, and must not cost its length.
std::string accountKey(const std::string& user) { return user.substr(0, WorldState::kMaxAccountName + 1); }

} // namespace

std::string GameServer::guardKey(const std::string& user, const std::string& address) const
{
    // An address the account logged in from before has a back-off of its own: guesses from elsewhere, however
    // many, never keep the owner's right password from their own address out.
    const auto known = m_knownAddresses.find(accountKey(user));
    if (known != m_knownAddresses.end() &&
        std::find(known->second.begin(), known->second.end(), address) != known->second.end())
        return accountKey(user) + "\n" + address;
    return accountKey(user);
}

bool GameServer::mayTryLogin(const std::string& user, const std::string& address)
{
    const platform::TimeMs now = m_loop.now();
    if (m_accountGuard.mayTry(guardKey(user, address), now) && m_addressGuard.mayTry(address, now))
        return true;
    ++m_attemptsHeld;
    logWrongPasswords();
    return false;
}

void GameServer::loginChecked(const std::string& user, const std::string& address, bool accepted)
{
    if (accepted) {
        m_accountGuard.succeeded(guardKey(user, address));
        std::deque<std::string>& known = m_knownAddresses[accountKey(user)];
        if (std::find(known.begin(), known.end(), address) == known.end()) {
            known.push_back(address);
            if (known.size() > kKnownAddressesPerAccount)
                known.pop_front();
        }
        return;
    }
    const platform::TimeMs now = m_loop.now();
    m_accountGuard.failed(guardKey(user, address), now);
    m_addressGuard.failed(address, now);
    ++m_wrongPasswords;
    logWrongPasswords();
}

namespace {

// The ssKeys an account's logins used, kept in the store: a copied login frame repeats its key, so it never
// logs in again, not after other logins, a wait or a restart. The protocol leaves the client to draw the key
// from 32767 values, so a genuine login draws a used one by chance with the share of keys kept: keeping the
// account's last 1024 bounds that below one in thirty (such a login is refused as a wrong password would be,
// and the next one draws anew), and a frame older than that many logins of its account is long stale.
constexpr std::int64_t kKeysPerAccount = 1024;

} // namespace

bool GameServer::freshLoginKey(const std::string& user, std::int32_t ssKey) const
{
    return !m_state.store().integer("SELECT 1 FROM login_keys WHERE account = ? AND key = ?",
                                    {std::string_view(user), std::int64_t{ssKey}});
}

void GameServer::loginKeyUsed(const std::string& user, std::int32_t ssKey)
{
    WorldStore& store = m_state.store();
    const std::int64_t seq =
        store.integer("SELECT MAX(seq) FROM login_keys WHERE account = ?", {std::string_view(user)}).value_or(0) + 1;
    store.run("INSERT OR REPLACE INTO login_keys VALUES(?, ?, ?)", {std::string_view(user), std::int64_t{ssKey}, seq});
    store.run("DELETE FROM login_keys WHERE account = ? AND seq <= ?", {std::string_view(user), seq - kKeysPerAccount});
}

void GameServer::logWrongPasswords()
{
    // One line at the end of each window that saw any, however many there were.
    if (m_wrongPasswordLog.running())
        return;
    m_wrongPasswordLog.startOnce(m_config.wrongPasswordLogWindowMs, [this] {
        log(std::to_string(m_wrongPasswords) + " wrong passwords and " + std::to_string(m_attemptsHeld) +
            " attempts made to wait in the last " + std::to_string(m_config.wrongPasswordLogWindowMs / 1000) + " s");
        m_wrongPasswords = 0;
        m_attemptsHeld = 0;
    });
}

void GameServer::countChurn(bool opened)
{
    ++(opened ? m_opened : m_ended);
    // Connections come and go by the thousand: one line at the end of each window that saw any.
    if (m_churnLog.running())
        return;
    m_churnLog.startOnce(m_config.churnLogWindowMs, [this] {
        log(std::to_string(m_opened) + " connections opened and " + std::to_string(m_ended) + " ended in the last " +
            std::to_string(m_config.churnLogWindowMs / 1000) + " s");
        m_opened = m_ended = 0;
    });
}

void GameServer::startRefusalWindow()
{
    if (m_refusalLog.running())
        return;
    m_refusalLog.startOnce(m_config.refusalLogWindowMs, [this] {
        std::string counts;
        for (const auto& [kind, n] : m_refusals)
            if (n > 1)
                counts += (counts.empty() ? "" : ", ") + kind + " " + std::to_string(n - 1);
        if (m_playerLinesUnlogged > 0)
            counts +=
                (counts.empty() ? "" : ", ") + std::string("players' lines ") + std::to_string(m_playerLinesUnlogged);
        if (!counts.empty())
            log("not logged one by one in the last " + std::to_string(m_config.refusalLogWindowMs / 1000) +
                " s: " + counts);
        m_refusals.clear();
        m_playerLines.clear();
        m_playerLinesUnlogged = 0;
    });
}

void GameServer::logRefusal(std::string_view kind, const std::string& line)
{
    startRefusalWindow();
    auto it = m_refusals.find(kind);
    if (it == m_refusals.end())
        it = m_refusals.emplace(std::string(kind), 0).first;
    if (it->second++ == 0)
        log(line);
}

void GameServer::logOfPlayer(std::string_view playerId, const std::string& line)
{
    startRefusalWindow();
    auto it = m_playerLines.find(playerId);
    if (it == m_playerLines.end())
        it = m_playerLines.emplace(std::string(playerId), 0).first;
    if (it->second++ < m_config.playerLinesPerWindow)
        log(line);
    else
        ++m_playerLinesUnlogged;
}

void GameServer::refuse(platform::TcpSocket& socket, const std::string& why)
{
    socket.close();
    // A flood of connections must not become a flood of log lines.
    ++m_refusedUnlogged;
    if (m_refusedLoggedAt >= 0 && m_loop.now() - m_refusedLoggedAt < 10000)
        return;
    log("connection refused: " + why +
        (m_refusedUnlogged > 1 ? " (" + std::to_string(m_refusedUnlogged) + " refused since the last line)" : ""));
    m_refusedUnlogged = 0;
    m_refusedLoggedAt = m_loop.now();
}

void GameServer::closeSession(std::uint64_t id)
{
    // Destroyed on the next turn of the loop: the session may be inside its own socket or codec handler.
    m_loop.post([this, id, alive = std::weak_ptr<bool>(m_alive)] {
        if (!alive.expired())
            eraseSession(id);
    });
}

void GameServer::eraseSession(std::uint64_t id)
{
    const auto it = m_sessions.find(id);
    if (it == m_sessions.end())
        return;
    const auto address = m_perAddress.find(it->second->address());
    if (address != m_perAddress.end() && --address->second == 0)
        m_perAddress.erase(address);
    for (auto online = m_online.begin(); online != m_online.end();) {
        if (online->second != id) {
            ++online;
            continue;
        }
        for (const auto& feature : m_features)
            feature->left(online->first);
        online = m_online.erase(online);
    }
    const std::string user = it->second->user();
    m_sessions.erase(it);
    // A player who left costs the world no memory; the store keeps what it did.
    if (!user.empty() && std::none_of(m_sessions.begin(), m_sessions.end(),
                                      [&user](const auto& entry) { return entry.second->user() == user; }))
        m_state.forgetAccount(user);
}

void GameServer::entered(std::uint64_t id, const std::string& playerId) { m_online[playerId] = id; }

bool GameServer::isOnline(std::string_view playerId) const { return m_online.find(playerId) != m_online.end(); }

bool GameServer::deliverTo(std::string_view playerId, const net::NetCommand& message)
{
    const auto online = m_online.find(playerId);
    if (online == m_online.end())
        return false;
    const auto session = m_sessions.find(online->second);
    if (session == m_sessions.end() || session->second->closing())
        return false;
    session->second->send(message);
    return true;
}

void GameServer::roleCreated(const std::string& playerId)
{
    DirectorySink sink(*this, playerId);
    WorldPlayer player(*this, sink, playerId);
    for (const auto& feature : m_features)
        feature->roleCreated(player);
    scheduleFlush();
}

bool GameServer::mayCreateAccount(const std::string& address)
{
    const platform::TimeMs now = m_loop.now();
    // The budget is each address's: one address creating accounts in a loop leaves the others theirs.
    for (auto it = m_accountsCreatedAt.begin(); it != m_accountsCreatedAt.end();) {
        std::deque<platform::TimeMs>& times = it->second;
        while (!times.empty() && now - times.front() >= 60000)
            times.pop_front();
        it = times.empty() ? m_accountsCreatedAt.erase(it) : std::next(it);
    }
    const auto it = m_accountsCreatedAt.find(address);
    const std::size_t made = it == m_accountsCreatedAt.end() ? 0 : it->second.size();
    return made < static_cast<std::size_t>(std::max(0, m_config.newAccountsPerMinute));
}

void GameServer::accountCreated(const std::string& address) { m_accountsCreatedAt[address].push_back(m_loop.now()); }

void GameServer::scheduleFlush()
{
    if (m_flushPending)
        return;
    m_flushPending = true;
    // After the rest of this turn: every change the requests at hand make goes into the same write.
    m_loop.post([this, alive = std::weak_ptr<bool>(m_alive)] {
        if (!alive.expired() && m_flushPending)
            flush();
    });
}

void GameServer::holdAnswersOf(std::uint64_t id)
{
    if (std::find(m_held.begin(), m_held.end(), id) == m_held.end())
        m_held.push_back(id);
}

void GameServer::setFrozen(bool frozen)
{
    m_frozen = frozen;
    if (!frozen && !m_flushPending)
        releaseHeld();
}

void GameServer::whenKept(std::function<void(bool kept)> done)
{
    if (!m_flushPending)
        return done(true);
    m_keptWaiters.push_back(std::move(done));
}

void GameServer::flush()
{
    m_flushPending = false;
    const std::string error = m_state.flush();
    for (const auto& done : std::exchange(m_keptWaiters, {}))
        done(error.empty());
    if (!error.empty()) {
        // Nothing of the turn was kept: no answer of it goes out as if it had been, and the world serves on.
        log(error + " (given up: its " + std::to_string(m_held.size()) + " clients' requests are refused)");
        for (const std::uint64_t id : std::exchange(m_held, {}))
            if (const auto it = m_sessions.find(id); it != m_sessions.end())
                it->second->refuseHeld();
        return;
    }
    if (!m_frozen)
        releaseHeld();
}

void GameServer::releaseHeld()
{
    const std::vector<std::uint64_t> held = std::move(m_held);
    m_held.clear();
    for (const std::uint64_t id : held) {
        if (const auto it = m_sessions.find(id); it != m_sessions.end())
            it->second->releaseAnswers();
    }
}

void GameServer::closeOtherSessionsOf(const std::string& user, std::uint64_t except)
{
    for (auto& [id, session] : m_sessions) {
        if (id != except && !session->closing() && session->user() == user)
            session->close("the account logged in elsewhere");
    }
}

const std::string& GameServer::issueSessionId(const std::string& user)
{
    return m_sessionIds[user] = PasswordHash::randomHex(16);
}

std::string GameServer::sessionIdOf(const std::string& user) const
{
    const auto it = m_sessionIds.find(user);
    return it == m_sessionIds.end() ? std::string() : it->second;
}

bool GameServer::takeMidFrameCut(const std::string& user)
{
    if (m_cutUser.empty() || m_cutUser != user)
        return false;
    m_cutUser.clear();
    return true;
}

} // namespace kv::world

#pragma once

// The players of the world-load benchmarks: protocol-level clients that log in, create their role, enter and
// play a script of requests, one answered request in flight; and the world's configuration for them.
#include <benchmark/benchmark.h>

#include <httplib.h>
#include <malloc.h>
#include <pthread.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/CryptoUtil.h"
#include "base/Settings.h"
#include "bench/support/ScratchDir.h"
#include "bench/support/Targets.h"
#include "net/DigestSettings.h"
#include "net/NetClient.h"
#include "net/messages/bag/equipWeaponEquip.h"
#include "net/messages/bag/playerBag.h"
#include "net/messages/login/login.h"
#include "net/messages/login/player.h"
#include "net/messages/mail/rank.h"
#include "net/messages/map/arena.h"
#include "net/messages/social/friend.h"
#include "net/messages/social/friendNearBy.h"
#include "platform/EventLoop.h"
#include "server/GameServer.h"
#include "server/PasswordHash.h"
#include "server/ResourceHost.h"
#include "server/WorldState.h"

namespace kv::bench::world_load {

using namespace kv::net::messages;
namespace fs = std::filesystem;

inline constexpr int kPlayers = 100;
inline constexpr int kRequests = 100;

inline bool installDigest()
{
    if (!base::Settings::load(fs::path(KV_SOURCE_DIR) / "demo" / "settings.json").empty())
        return false;
    net::DigestSettings digest;
    net::DigestSettings::fromSettings(base::Settings::current(), digest);
    net::DigestSettings::install(std::move(digest));
    return true;
}

inline double residentMB()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

using Clock = std::chrono::steady_clock;

// The answer a request of the scripts waits for (0: none, the next request goes out at once).
inline std::int32_t answerOf(std::int32_t request)
{
    switch (request) {
    case CommandCodePlayerBag::PLAYER_SELL_ITEM_REQUEST:
        return CommandCodePlayerBag::BAG_ITEM_CHECK_NOTIFY;
    case PlayerArenaRefreshListRequest::kCode:
        return PlayerArenaListNotify::kCode;
    case RankingListViewRequest::kCode:
        return RankingListViewAnswer::kCode;
    case PlayerGetNearByPlayerRequest::kCode:
        return PlayerGetNearByPlayerAnswer::kCode;
    case RefreshRobFragmentListRequest::kCode:
        return RobFragmentListCheckNotify::kCode;
    default:
        return 0;
    }
}

// One protocol-level player: logs in, creates its role (unless its account has one), enters, then plays its
// script of requests, one answered request in flight.
class Player {
public:
    Player(platform::EventLoop& loop, std::int32_t port, int index, std::vector<net::NetCommandPtr> script)
        : Player(loop, port, "load" + std::to_string(index), "Load" + std::to_string(index), std::move(script))
    {
    }
    Player(platform::EventLoop& loop, std::int32_t port, std::string user, std::string role,
           std::vector<net::NetCommandPtr> script)
        : m_client(loop, "127.0.0.1", port)
        , m_user(std::move(user))
        , m_role(std::move(role))
        , m_script(std::move(script))
    {
        m_client.commandSet()
            .addCommandClasses<WelcomeNotify, LoginAnswer, CreateRoleAnswer, EnterWorldAnswer, PlayerBagItemCheckNotify,
                               PlayerGoldCheckNotify, PlayerReceiveAddFriendRequestNotify, PlayerArenaListNotify,
                               RankingListViewAnswer, PlayerGetNearByPlayerAnswer, RobFragmentListCheckNotify>();
        m_client.addEventListener(net::NetEvent::COMMAND,
                                  [this](scene::Event& e) { received(*static_cast<net::NetEvent&>(e).command()); });
        m_client.addEventListener(net::NetEvent::DISCONNECTED, [this](scene::Event&) { m_closed = true; });
        m_client.connect();
    }
    bool entered() const { return m_entered; }
    bool done() const { return m_next >= m_script.size() && !m_waiting && !m_thinking; }
    // A player who thinks this long after each answer before its next request, as players do; pace() sends it
    // when the time came.
    void thinkFor(std::chrono::milliseconds think) { m_think = think; }
    void pace()
    {
        if (m_thinking && Clock::now() >= m_nextAt) {
            m_thinking = false;
            sendNext();
        }
    }
    bool closed() const { return m_closed; }
    void play() { sendNext(); }
    // Plays one more request.
    void ask(net::NetCommandPtr request)
    {
        m_script.push_back(std::move(request));
        sendNext();
    }
    const std::vector<double>& answerMs() const { return m_answerMs; }
    void close() { m_client.close(); }
    // Called when the login is answered, before the role and the entry are asked for.
    std::function<void()> onLoggedIn;

private:
    void received(const net::NetCommand& cmd)
    {
        switch (cmd.code()) {
        case CommandCodeLogin::ACCOUNT_WELCOME_NOTIFY: {
            LoginRequest login;
            login.user = m_user;
            login.password = base::CryptoUtil::md5Str("pw");
            login.serverId = "1";
            m_client.sendCommand(login);
            return;
        }
        case CommandCodeLogin::ACCOUNT_LOGIN_ANSWER: {
            if (onLoggedIn)
                onLoggedIn();
            if (static_cast<const LoginAnswer&>(cmd).hasRole) {
                m_client.sendCommand(EnterWorldRequest());
                return;
            }
            CreateRoleRequest role;
            role.name = m_role;
            m_client.sendCommand(role);
            return;
        }
        case CommandCodeLogin::CREATE_ROLE_ANSWER:
            m_client.sendCommand(EnterWorldRequest());
            return;
        default:
            break;
        }
        // The entry's bag is the sign it arrived; every later one answers a sale.
        if (cmd.code() == CommandCodePlayerBag::BAG_ITEM_CHECK_NOTIFY && !m_entered) {
            m_entered = true;
            return;
        }
        if (m_waiting && cmd.code() == m_waitFor) {
            m_waiting = false;
            m_answerMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - m_sentAt).count());
            if (m_think.count() > 0) {
                m_thinking = true;
                m_nextAt = Clock::now() + m_think;
                return;
            }
            sendNext();
        }
    }
    void sendNext()
    {
        // Requests without an answer go out at once; the next answered one is waited for.
        while (m_next < m_script.size() && !m_waiting) {
            const net::NetCommandPtr& request = m_script[m_next++];
            m_waitFor = answerOf(request->code());
            m_waiting = m_waitFor != 0;
            m_sentAt = Clock::now();
            m_client.sendCommand(*request);
        }
    }

    net::NetClient m_client;
    std::string m_user;
    std::string m_role;
    std::vector<net::NetCommandPtr> m_script;
    std::size_t m_next = 0;
    bool m_entered = false;
    bool m_waiting = false;
    std::int32_t m_waitFor = 0;
    std::chrono::milliseconds m_think{0};
    bool m_thinking = false;
    Clock::time_point m_nextAt;
    bool m_closed = false;
    Clock::time_point m_sentAt;
    std::vector<double> m_answerMs;
};

inline net::NetCommandPtr sale(std::uint32_t cell)
{
    auto request = std::make_shared<PlayerSellItemRequest>();
    request->itemIndex = cell;
    request->itemNum = 1;
    return request;
}

inline world::GameServer::Config loadConfig()
{
    world::GameServer::Config config;
    config.maxConnectionsPerAddress = 2 * kPlayers;
    // The hundred connect at once from loopback, before any has logged in.
    config.maxPendingPerAddress = 2 * kPlayers;
    config.newAccountsPerMinute = 2 * kPlayers;
    config.loginTimeoutMs = 120000;
    return config;
}

inline world::GameServer::Config queryConfig()
{
    world::GameServer::Config config = loadConfig();
    config.content = fs::path(KV_SOURCE_DIR) / "demo" / "world" / "content";
    // The rob list and the nearby search spend the connection's reach allowance: the benchmark asks often.
    config.reachesPerMinute = 1 << 20;
    return config;
}

} // namespace kv::bench::world_load

#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "base/Debugger.h"
#include "base/Value.h"
#include "net/CommandSet.h"
#include "net/CommandSubscription.h"
#include "net/GameClientHost.h"
#include "net/NetClient.h"
#include "net/NetCommand.h"
#include "net/NetReconnect.h"
#include "platform/EventLoop.h"
#include "scene_events/EventDispatcher.h"

namespace kv::net {

// The game connection as the features see it: the network client (mode "diy") plus the login on the server's
// welcome, the session id of the login answer, listeners per command code and the hand-over of requests to
// NetReconnect while the connection is down.
//
// Listeners of a code are kept in a list that starts with ten empty slots; a listener goes in at position
// `priority` (or at the end), so B (priority 0), C (1) and A (default) are called B, C, A. A dispatch calls,
// in list order, every listener registered when it began, once, unless it was removed before its turn;
// listeners added during a dispatch wait for the next message. A listener that throws is logged with the code
// and the others still run.
//
// A connection whose server stops answering (NetClient's answer time-out) after the login starts a
// reconnection at once, as a request on a lost connection would; before the login it is a failed attempt.
//
// It owns its NetReconnect. It must not be destroyed from inside one of its listeners.
class GameClient : private ReconnectTarget {
public:
    static constexpr std::uint32_t DEFAULT_PRIORITY = 2147483647;
    static constexpr std::string_view RECONNECT_UI = NetReconnect::RECONNECT_UI;

    using CommandHandler = std::function<void(const NetCommandPtr&)>;
    struct CommandListener {
        scene::ListenerKey key;
        CommandHandler call;
    };

    GameClient(platform::EventLoop& loop, std::string host, std::int32_t port, std::string serverId,
               GameClientHost gameHost);
    virtual ~GameClient();
    GameClient(const GameClient&) = delete;
    GameClient& operator=(const GameClient&) = delete;

    // New server: keeps the server id, forgets the session id, closes the connection; does not connect.
    virtual void reInit(std::string host, std::int32_t port, std::string serverId);
    bool isConnected() const { return m_netClient->isConnected(); }
    void regNetCommand(const std::vector<CommandClass>& commandClassList);
    template <class... T>
    void regNetCommand()
    {
        regNetCommand({CommandClass::of<T>()...});
    }
    void close();
    // Sends when connected; otherwise NetReconnect keeps the request and reconnects. The caller is not told.
    void sendNetComamnd(const NetCommandPtr& cmd);
    // Keeps the account name and password digest (in memory only: never logged or stored), then connects.
    void connect(std::string user, std::string passMD5);
    // Connects to the same server again unless connected; account data and session id stay.
    void reconnect();

    // Typed listeners: one call registers the message class for decoding, listens to its code and hands the
    // handler the message as its own class, so a handler of another class does not compile. The listener
    // lives as long as the returned subscription, which the owner keeps as a member.
    //   m_play = client.on<PlayBattleNotify>(this, &BattleSession::onPlayBattle);  // void (const PlayBattleNotify&)
    //   m_times = client.on<BattleBonusTimesCheckNotify>([this](const BattleBonusTimesCheckNotify& n) { ... });
    template <class M, class X>
    CommandSubscription on(X* owner, void (X::*handler)(const M&), std::uint32_t priority = DEFAULT_PRIORITY)
    {
        return listen<M>(
            scene::ListenerKey::of(owner, handler), [owner, handler](const M& message) { (owner->*handler)(message); },
            priority);
    }
    template <class M, class F>
    requires std::is_invocable_v<F&, const M&> CommandSubscription on(F&& fn, std::uint32_t priority = DEFAULT_PRIORITY)
    {
        return listen<M>(scene::ListenerKey::unique(), std::forward<F>(fn), priority);
    }

    // Untyped listeners, for code that handles every message alike (recorders, traces); features use on().
    void addCommandEventListener(std::int32_t cmdCode, CommandListener listener,
                                 std::uint32_t priority = DEFAULT_PRIORITY);
    void removeCommandEventListener(std::int32_t cmdCode, const scene::ListenerKey& key);
    // Bound member function void (T::*)(const NetCommandPtr&).
    template <class T>
    void addCommandEventListener(std::int32_t cmdCode, T* object, void (T::*method)(const NetCommandPtr&),
                                 std::uint32_t priority = DEFAULT_PRIORITY)
    {
        addCommandEventListener(cmdCode,
                                {scene::ListenerKey::of(object, method),
                                 [object, method](const NetCommandPtr& cmd) { (object->*method)(cmd); }},
                                priority);
    }
    template <class T>
    void removeCommandEventListener(std::int32_t cmdCode, T* object, void (T::*method)(const NetCommandPtr&))
    {
        removeCommandEventListener(cmdCode, scene::ListenerKey::of(object, method));
    }
    // Any other callable; the returned key removes it.
    template <class F>
    requires std::is_invocable_v<F&, const NetCommandPtr&> scene::ListenerKey
    addCommandEventListener(std::int32_t cmdCode, F&& fn, std::uint32_t priority = DEFAULT_PRIORITY)
    {
        const scene::ListenerKey key = scene::ListenerKey::unique();
        addCommandEventListener(cmdCode, CommandListener{key, CommandHandler(std::forward<F>(fn))}, priority);
        return key;
    }

    NetClient& netClient() { return *m_netClient; }
    NetReconnect& reconnection() { return *m_reconnect; }
    platform::EventLoop& loop() { return m_netClient->loop(); }
    const GameClientHost& gameHost() const { return m_host; }
    const std::string& sessionId() const { return m_sessionId; }
    const std::string& serverId() const { return m_serverId; }
    const std::string& user() const { return m_user; }

private:
    struct ListenerEntry {
        CommandListener listener;
        bool removed = false;
        // Set for typed listeners: the subscriptions that keep it.
        std::weak_ptr<CommandRegistration> registration;
    };

    template <class M, class F>
    CommandSubscription listen(const scene::ListenerKey& key, F&& fn, std::uint32_t priority)
    {
        static_assert(std::is_base_of_v<NetCommand, M>, "a typed listener takes a message class");
        regNetCommand<M>();
        CommandHandler call = [fn = std::forward<F>(fn)](const NetCommandPtr& cmd) mutable {
            // Another class registered first under the code is decoded as that class: named, never miscast.
            if (const auto* message = dynamic_cast<const M*>(cmd.get()))
                fn(*message);
            else
                base::Debugger::log("command " + std::to_string(cmd->code()) + " is not a " +
                                    std::string(M::kClassPath) + ": its listener is skipped");
        };
        return addTyped(M::kCode, CommandListener{key, std::move(call)}, priority);
    }
    CommandSubscription addTyped(std::int32_t cmdCode, CommandListener listener, std::uint32_t priority);
    // The slot a new listener of the list goes in; null when one with the same key is already there.
    std::shared_ptr<ListenerEntry> insertListener(std::int32_t cmdCode, CommandListener listener,
                                                  std::uint32_t priority, std::shared_ptr<ListenerEntry>* existing);
    // Empty slots are null.
    using ListenerList = std::vector<std::shared_ptr<ListenerEntry>>;

    // ReconnectTarget.
    const GameClientHost& reconnectHost() const override { return m_host; }
    bool reconnectConnected() const override { return isConnected(); }
    void reconnectNow() override { reconnect(); }
    void resend(const NetCommandPtr& cmd) override { sendNetComamnd(cmd); }
    CommandSubscription listenReLogin(NetReconnect* owner, ReLoginHandler handler) override;

    void netEventHandler(scene::Event& event);
    void onReconnectSucceed();
    void onCommand(const NetCommandPtr& cmd);
    void doNetCommandEvent(const NetCommandPtr& cmd);

    GameClientHost m_host;
    std::unique_ptr<NetClient> m_netClient;
    std::string m_user;
    std::string m_passMD5;
    std::string m_serverId;
    std::string m_sessionId;
    // The connection of the moment carries a logged-in session (a login or re-login was accepted on it).
    bool m_sessionLive = false;
    std::unordered_map<std::int32_t, ListenerList> m_commandEventMap;
    // The lists a dispatch walks, one a nesting level (a listener may dispatch another message): kept with
    // their room, so a dispatch copies its listeners without allocating. A deque keeps an outer level's list
    // in place while an inner one is added.
    std::deque<ListenerList> m_dispatching;
    std::size_t m_dispatchDepth = 0;
    // What subscriptions see of the client: expired once it is gone.
    std::shared_ptr<GameClient* const> m_self = std::make_shared<GameClient* const>(this);
    // Last: it is destroyed first, while the listener lists it leaves are still there.
    std::unique_ptr<NetReconnect> m_reconnect;
};

} // namespace kv::net

/*
 * Serves one client connection from its welcome message to its close. Bytes go through received(),
 * which decodes and queues them, handleWaiting(), which takes a limited number per turn, and
 * handle(), which picks a method here or the feature owning the code. Answers leave through
 * send(), written at once or parked in m_held while a state write is pending; releaseAnswers()
 * then sends them, or refuseHeld() drops them. A login sets the account and server, and world
 * entry or a re-login sets m_playerId and starts the one-second tick. Every ending runs through
 * close().
 */
#include "server/WorldSession.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "net/messages/login/login.h"
#include "net/messages/login/player.h"
#include "net/messages/mail/countDown.h"
#include "net/messages/mail/vars.h"
#include "net/messages/records/counter.h"
#include "net/messages/records/dynamicVars.h"
#include "net/messages/social/msg.h"
#include "server/PasswordHash.h"
#include "server/RoleName.h"
#include "server/SessionHost.h"
#include "server/WorldFeature.h"
#include "server/WorldState.h"
#include "server/features/FighterFigures.h"

namespace kv::world {

using namespace net::messages;

namespace {

constexpr std::uint32_t kReLoginAccepted = 0;
constexpr std::uint32_t kReLoginRefused = 1;

// One second, the pace that WorldFeature::tick() promises.
constexpr platform::TimeMs kTickMs = 1000;

} // namespace

// The login deadline and the socket's callbacks are set before the welcome goes out, so a failure
// while sending it already finds its handlers.
WorldSession::WorldSession(SessionHost& server, std::uint64_t id, std::string address,
                           std::unique_ptr<platform::TcpSocket> socket)
    : m_server(server)
    , m_id(id)
    , m_address(std::move(address))
    , m_socket(std::move(socket))
    , m_codec(server.commands(), server.config().maxFrameLength)
    , m_silenceTimer(server.loop())
    , m_tickTimer(server.loop())
{
    // The same timer later measures idleness: awaitNextRequest() starts it again with the idle
    // limit once a login succeeds.
    m_silenceTimer.startOnce(server.config().loginTimeoutMs, [this] { close("no login in time", true); });
    m_socket->onData = [this](std::span<const std::uint8_t> bytes) { received(bytes); };
    m_socket->onClose = [this] { close("the client closed the connection", true); };
    m_socket->onError = [this](const std::string& detail) { close("connection error: " + detail, true); };
    m_server.countChurn(true);
    WelcomeNotify welcome;
    // A new random key for each connection.
    welcome.key = PasswordHash::randomHex(8);
    send(welcome);
}

// Dropping m_alive with the session is what tells a task still posted on the loop not to touch it.
WorldSession::~WorldSession()
{
    *m_alive = false;
    if (m_socket)
        m_socket->close();
}

// Ends the session once, whoever asks first. With `churn` the closing is counted and its reason
// not logged; without it the reason gets a log line.
void WorldSession::close(const std::string& reason, bool churn)
{
    if (m_closing)
        return;
    // Set before the socket is closed, so a close reported back through onClose returns at once
    // instead of running all this again.
    m_closing = true;
    m_silenceTimer.stop();
    m_tickTimer.stop();
    m_socket->close();
    if (churn)
        m_server.countChurn(false);
    else
        m_server.log("client " + std::to_string(m_id) + " closed: " + reason);
    // Callers such as handleWaiting() and releaseAnswers() read m_closing after close() returns,
    // so the session object has to outlive this call.
    m_server.closeSession(m_id);
}

// Gives the client a fresh idle period; called at a login and for received commands of a logged-in
// client.
void WorldSession::awaitNextRequest()
{
    m_silenceTimer.startOnce(m_server.config().idleTimeoutMs, [this] { close("no request for too long"); });
}

void WorldSession::received(std::span<const std::uint8_t> bytes)
{
    if (m_closing)
        return;
    std::optional<net::CommandList> commands;
    try {
        // No list yet means that the bytes so far complete no command; the codec is then simply
        // given the next ones.
        commands = m_codec.decode(bytes);
    } catch (const std::exception& e) {
        close(std::string("undecodable data: ") + e.what());
        return;
    }
    // A broken stream is told apart from a decoding exception, but ends the connection just the
    // same: where the next frame starts is no longer known.
    if (m_codec.streamBroken()) {
        close("malformed frame stream: " + m_codec.brokenReason());
        return;
    }
    if (!commands)
        return;
    // Before a login the deadline is left running, so sending commands that do not log in buys no
    // extra time.
    if (loggedIn())
        awaitNextRequest();
    for (net::NetCommandPtr& command : *commands)
        if (command)
            m_waiting.push_back(std::move(command));
    // Checked after the whole batch is queued: with a limit of 100, 100 waiting requests pass and
    // 101 close the connection before any of the batch is handled.
    if (m_waiting.size() > m_server.config().maxQueuedRequests) {
        close("more than " + std::to_string(m_server.config().maxQueuedRequests) + " requests waiting");
        return;
    }
    // When a turn is already posted the new requests wait for it; handling them now would exceed
    // the share of one turn.
    if (!m_turnAsked)
        handleWaiting();
}

// Handles requests in the order they came, up to the turn's limit. With a limit of 20 and 50
// waiting, three turns take 20, 20 and 10. A limit of 0 counts as 1, since otherwise the queue
// would never move.
void WorldSession::handleWaiting()
{
    for (std::size_t n = std::max<std::size_t>(1, m_server.config().requestsPerTurn); n > 0 && !m_waiting.empty();
         --n) {
        if (m_closing)
            return;
        // Taken out of the queue before it is handled, so a request that throws is not tried
        // again.
        const net::NetCommandPtr command = std::move(m_waiting.front());
        m_waiting.pop_front();
        try {
            handle(command);
            // Its answers (if any) wait for the turn's write: they go out only if it is kept.
            if (m_server.answersHeld())
                ++m_heldRequests;
        } catch (const std::exception& e) {
            // A store that cannot write costs this request, not the world.
            m_server.log("client " + std::to_string(m_id) + ": request " + std::to_string(command->code()) +
                         " failed: " + e.what());
        }
    }
    // The rest after the other connections' turns: one burst never holds the loop.
    if (m_waiting.empty() || m_closing || m_turnAsked)
        return;
    // One posted turn at a time; the flag is cleared when it runs, and that run may post the next.
    m_turnAsked = true;
    // The loop may run this after the session is gone. The weak pointer expires with m_alive, so
    // the task returns before it uses `this`.
    m_server.loop().post([this, alive = std::weak_ptr<bool>(m_alive)] {
        if (alive.expired())
            return;
        m_turnAsked = false;
        handleWaiting();
    });
}

// Login and re-login are accepted at any time. Anything else needs a login first, and asking
// without one closes the connection.
void WorldSession::handle(const net::NetCommandPtr& command)
{
    switch (command->code()) {
    case CommandCodeLogin::ACCOUNT_LOGIN_REQ:
        onLogin(*command);
        return;
    case CommandCodeLogin::ACCOUNT_RELOGOUT_REQ:
        onReLogin(*command);
        return;
    default:
        break;
    }
    if (!loggedIn()) {
        close("request " + std::to_string(command->code()) + " before a login");
        return;
    }
    switch (command->code()) {
    case CommandCodeLogin::CREATE_ROLE_REQUEST:
        onCreateRole(*command);
        break;
    case CommandCodePlayer::PLAYER_ENTER_WORLD_REQ:
        onEnterWorld();
        break;
    case CommandCodePlayer::WORLD_CLIENT_SAVE_CONFIG_REQ:
        onSaveConfig(*command);
        break;
    default:
        // False here means that no feature owns the code. The refusal is logged and the client
        // gets no answer.
        if (!handleByFeature(*command))
            m_server.logRefusal("no answer", "client " + std::to_string(m_id) + ": no answer for request " +
                                                 std::to_string(command->code()));
        break;
    }
}

// Returns whether a feature owns the request's code, not whether it succeeded: a failed request
// and a missing role give true as well, since both are dealt with here.
bool WorldSession::handleByFeature(const net::NetCommand& command)
{
    WorldFeature* feature = m_server.featureFor(command.code());
    if (!feature)
        return false;
    const WorldState::Player* player = m_server.state().roleOf(m_user, m_serverId);
    if (!player) {
        close("request " + std::to_string(command.code()) + " before a role");
        return true;
    }
    // The context holds its own copy of the player id, so it does not lean on the `player` pointer
    // while the feature changes state.
    WorldPlayer context(m_server, *this, player->info.playerId);
    // Marks where this request's answers begin among those waiting. With 3 frames held before and
    // 2 added by a request that fails, the cut goes back to 3 and earlier requests keep theirs.
    const std::size_t heldBefore = m_held.size();
    try {
        WorldStore::Savepoint request(m_server.state().store());
        try {
            feature->handle(context, command);
        } catch (...) {
            // The rows are rolled back with the savepoint; what memory held of them is read again.
            m_server.state().forgetAll();
            throw;
        }
        // Reached only when the feature returned normally; leaving the block without it undoes the
        // request's rows.
        request.release();
    } catch (const std::exception& e) {
        // A fault of one feature costs this request, not the world. What it answered before it failed waits for
        // the write it was undone from: dropped, so it acknowledges nothing.
        if (m_held.size() > heldBefore)
            m_held.resize(heldBefore);
        m_server.log("client " + std::to_string(m_id) + ": " + std::string(feature->name()) + " failed on request " +
                     std::to_string(command.code()) + ": " + e.what());
        // Sent after the cut above, so it is not dropped with the failed request's answers.
        refuseRequest();
    }
    return true;
}

// Encodes a message and writes or parks it. A message that cannot be encoded is logged and
// skipped, and the connection goes on.
void WorldSession::send(const net::NetCommand& command)
{
    if (m_closing)
        return;
    try {
        const net::ByteArrayEx frame = m_codec.encode(command);
        // Behind a pending state write, or behind answers already waiting for one: order is kept.
        if (m_server.answersHeld() || !m_held.empty()) {
            // The frame ends with this call, so its bytes are copied into m_held.
            const auto bytes = frame.bytes();
            m_held.emplace_back(bytes.begin(), bytes.end());
            // Tells the server that this session has answers waiting on the write.
            m_server.holdAnswersOf(m_id);
            return;
        }
        deliver(frame.bytes());
    } catch (const std::exception& e) {
        m_server.log("cannot encode message " + std::to_string(command.code()) + ": " + e.what());
    }
}

// Tells the client by a system prompt that its request was not kept, in place of the answer it
// would have had.
void WorldSession::refuseRequest()
{
    PlayerReceiveSysPromptNotify prompt;
    prompt.promptIndex = PROMPT_NOT_KEPT;
    send(prompt);
}

// For a turn's write that failed: the parked answers would confirm changes that were not stored,
// so they are dropped. If 3 requests had parked 5 frames, the 5 go and 3 prompts are sent.
void WorldSession::refuseHeld()
{
    m_held.clear();
    const std::size_t refused = std::exchange(m_heldRequests, 0);
    // Frames parked by a tick alone belong to no request, so nobody is told about them.
    if (refused == 0 || m_closing)
        return;
    // Without a player in the world the client is still at its login or entry, so the connection
    // is closed and the client starts over.
    if (m_playerId.empty()) {
        close("the world could not keep the login or entry");
        return;
    }
    for (std::size_t i = 0; i < refused; ++i)
        refuseRequest();
}

// For a turn's write that succeeded: sends the parked frames in the order they were made.
void WorldSession::releaseAnswers()
{
    m_heldRequests = 0;
    // Moved out first, so m_held is empty while the frames go out.
    const auto held = std::move(m_held);
    m_held.clear();
    for (const auto& frame : held) {
        // deliver() may close the session, for one when the client reads too slowly; the remaining
        // frames are then left unsent.
        if (m_closing)
            return;
        deliver(frame);
    }
}

void WorldSession::deliver(std::span<const std::uint8_t> frame)
{
    // The cut is asked for by account, so it applies only after a login, and it takes the place of
    // the normal write.
    if (loggedIn() && m_server.takeMidFrameCut(m_user))
        return cutMidFrame(frame);
    m_socket->write(frame);
    // A client that reads nothing would have the world keep its answers without end.
    if (const std::size_t pending = m_socket->pendingWriteBytes(); pending > m_server.config().maxPendingOutputBytes)
        close("the client reads too slowly (" + std::to_string(pending) + " bytes of answers wait)");
}

// Writes the first half of the frame and ends the connection: 5 bytes of a 10-byte frame, 3 of a
// 7-byte one, and at least 1.
void WorldSession::cutMidFrame(std::span<const std::uint8_t> frame)
{
    // The half frame must reach the client before the end of the stream does.
    m_socket->write(frame.first(std::max<std::size_t>(1, frame.size() / 2)));
    m_socket->closeAfterWrites();
    close("connection cut in the middle of a frame");
}

// Logins and re-logins share this count, and successful ones use it up too. With a limit of 5 the
// fifth attempt passes and the sixth closes the connection.
bool WorldSession::loginAllowed()
{
    // Each attempt costs a key derivation: a connection gets a few, not thousands.
    if (++m_logins <= m_server.config().loginsPerConnection)
        return true;
    close("too many logins on one connection");
    return false;
}

namespace {

// What the client says about itself, fit for one log line.
std::string printable(std::string_view text)
{
    // Keeps the first 32 bytes and turns those outside printable ASCII into '?', so a line break
    // sent by the client cannot start a log line of its own. An empty text becomes "?".
    std::string out;
    for (const char c : text.substr(0, 32))
        out += (c >= 0x20 && c < 0x7F) ? c : '?';
    return out.empty() ? "?" : out;
}

} // namespace

// Looks at the name alone; gameMasterProven() checks the password.
bool WorldSession::gameMasterNamed(const std::string& user) const
{
    const auto& masters = m_server.config().gameMasters;
    return std::any_of(masters.begin(), masters.end(), [&](const auto& m) { return m.account == user; });
}

// An account may be listed more than once: a password matching any of its credentials is enough.
bool WorldSession::gameMasterProven(const std::string& user, const std::string& password) const
{
    for (const ServerConfig::GameMaster& m : m_server.config().gameMasters)
        if (m.account == user && PasswordHash::verifyCredential(password, m.credential))
            return true;
    return false;
}

bool WorldSession::serverListed(const std::string& serverId) const
{
    const std::vector<std::string>& ids = m_server.config().serverIds;
    return std::find(ids.begin(), ids.end(), serverId) != ids.end();
}

// The checks run from cheap to costly: server id, account limits, login key, attempt limit, and
// last the password. The session takes on the account only after all of them passed, so a refused
// login leaves it as it was.
void WorldSession::onLogin(const net::NetCommand& command)
{
    const auto& request = static_cast<const LoginRequest&>(command);
    if (!loginAllowed())
        return;
    LoginAnswer answer;
    answer.serverVersion = m_server.config().serverVersion;
    // A role is kept only on the servers the world lists: an invented id would make one more role each.
    if (!serverListed(request.serverId)) {
        answer.failureReason = "unknownServer";
        send(answer);
        return;
    }
    WorldState& state = m_server.state();
    const ServerConfig& config = m_server.config();
    // Creation has to be allowed by the settings, by this connection's own count and by the
    // address's count.
    const bool mayCreate = config.createAccounts && m_newAccounts < config.newAccountsPerConnection &&
                           m_server.mayCreateAccount(m_address);
    // An existing account still logs in when the limit for new ones is used up; only an unknown
    // name stops here.
    if (config.createAccounts && !mayCreate && !state.hasAccount(request.user)) {
        answer.failureReason = "noNewAccounts";
        m_server.logRefusal("new account", "client " + std::to_string(m_id) + ": new account refused, over the limit");
        send(answer);
        return;
    }
    // A guess that must wait costs no key derivation, and answers as a wrong password does; so does a copy of
    // an earlier login.
    if (!m_server.freshLoginKey(request.user, request.ssKey)) {
        answer.failureReason = "wrongAccountOrPassword";
        m_server.loginChecked(request.user, m_address, false);
        send(answer);
        return;
    }
    if (!m_server.mayTryLogin(request.user, m_address)) {
        answer.failureReason = "wrongAccountOrPassword";
        send(answer);
        return;
    }
    // A game master's account opens with the credential the world's settings give it, and only with it: the
    // name is not whoever's logged in with it first.
    const bool master = gameMasterNamed(request.user);
    // A game master's account whose credential does not match does not reach state.login(), so it
    // can be neither created nor opened that way.
    const WorldState::Login result = master && !gameMasterProven(request.user, request.password)
                                         ? WorldState::Login::WrongPassword
                                         : state.login(request.user, request.password, mayCreate);
    if (result == WorldState::Login::Created) {
        ++m_newAccounts;
        m_server.accountCreated(m_address);
    }
    if (result == WorldState::Login::Refused || result == WorldState::Login::WrongPassword) {
        // One code for both, so the answer does not tell which accounts exist. The server sums these up in
        // its log: a flood of guesses is not a flood of lines.
        answer.failureReason = "wrongAccountOrPassword";
        m_server.loginChecked(request.user, m_address, false);
        send(answer);
        return;
    }
    m_server.loginChecked(request.user, m_address, true);
    // The key counts as used only after a login that succeeded.
    m_server.loginKeyUsed(request.user, request.ssKey);
    m_user = request.user;
    // `master` says only that the name is listed, but a listed account gets this far only with its
    // credential proven.
    m_gameMaster = master;
    m_serverId = request.serverId;
    // A new id for each login; onReLogin() later compares the client's id with the account's
    // current one.
    m_sessionId = m_server.issueSessionId(m_user);
    awaitNextRequest();
    // An account has one live connection: the new one stays and the others are closed.
    m_server.closeOtherSessionsOf(m_user, m_id);
    answer.sessionId = m_sessionId;
    // Asked after m_user and m_serverId are set, as it is the role of that account on that server.
    answer.hasRole = m_server.state().roleOf(m_user, m_serverId) != nullptr;
    m_server.log("client " + std::to_string(m_id) + ": " +
                 (result == WorldState::Login::Created ? "new account " : "login of ") + m_user + " (client " +
                 printable(request.clientVersion) + " on " + printable(request.platId) + ")");
    send(answer);
}

// Takes a client back on a new connection. It has to show the account's current session id as well
// as the password, and no account is created on this path. Each cause of refusal gives the same
// result to the client.
void WorldSession::onReLogin(const net::NetCommand& command)
{
    const auto& request = static_cast<const ReLoginRequest&>(command);
    if (!loginAllowed())
        return;
    ReLoginAnswer answer;
    const std::string current = m_server.sessionIdOf(request.user);
    // An empty current id matches nothing, so a request with an empty session id cannot pass for
    // an account without a session.
    const bool sessionHolds = !current.empty() && current == request.sessionId && serverListed(request.serverId);
    bool accepted = false;
    if (sessionHolds && m_server.freshLoginKey(request.user, request.ssKey) &&
        m_server.mayTryLogin(request.user, m_address)) {
        // `false` forbids creating the account; the result has to be Accepted, as Created is no
        // re-login.
        accepted = (!gameMasterNamed(request.user) || gameMasterProven(request.user, request.password)) &&
                   m_server.state().login(request.user, request.password, false) == WorldState::Login::Accepted;
        // Reached only when the password was in fact tried; the refusals before that are not
        // reported as failed guesses.
        m_server.loginChecked(request.user, m_address, accepted);
        if (accepted)
            m_server.loginKeyUsed(request.user, request.ssKey);
    }
    if (!accepted) {
        answer.result = kReLoginRefused;
        m_server.logRefusal("re-login", "client " + std::to_string(m_id) + ": re-login refused");
        send(answer);
        return;
    }
    m_user = request.user;
    m_gameMaster = gameMasterNamed(m_user);
    m_serverId = request.serverId;
    // The id stays the same, so the client can use it for a further re-login.
    m_sessionId = current;
    awaitNextRequest();
    m_server.closeOtherSessionsOf(m_user, m_id);
    answer.result = kReLoginAccepted;
    m_server.log("client " + std::to_string(m_id) + ": re-login of " + m_user);
    send(answer);
    // After the answer, so the client knows that it is accepted before any feature sends to it.
    rejoinWorld();
}

void WorldSession::rejoinWorld()
{
    // The client does not enter the world again after a re-login: it is back where it was, and what the
    // world delivers (chat, friends, mail) reaches it on this connection as it did on the last.
    const WorldState::Player* player = m_server.state().roleOf(m_user, m_serverId);
    // An account without a role was not in the world: it gets no tick and is not reported as
    // entered.
    if (!player)
        return;
    WorldPlayer context(m_server, *this, player->info.playerId);
    eachFeature("a re-login", [&context](WorldFeature& feature) { feature.rejoined(context); });
    // Taken from the context, which holds its own copy: the features have just run, and `player`
    // may no longer point at the current record.
    m_playerId = context.playerId();
    m_server.entered(m_id, m_playerId);
    m_tickTimer.startRepeating(kTickMs, [this] { tickFeatures(); });
}

void WorldSession::onCreateRole(const net::NetCommand& command)
{
    const auto& request = static_cast<const CreateRoleRequest&>(command);
    WorldState& state = m_server.state();
    CreateRoleAnswer answer;
    // The checks form a chain in which the first failure stands. A valid name with sex 2 gives
    // NULL_SEX even when the name is also taken.
    RoleName::Result result = RoleName::check(request.name);
    if (result == RoleName::SUCCESS && request.sex > 1)
        result = RoleName::NULL_SEX;
    if (result == RoleName::SUCCESS && state.roleOf(m_user, m_serverId))
        result = RoleName::ACCOUNT_HAS_ROLE;
    if (result == RoleName::SUCCESS && state.nameTaken(request.name))
        result = RoleName::HAS_ROLE;
    if (result == RoleName::SUCCESS) {
        // The role and every feature's set-up of it are one write: a set-up that fails leaves no role without
        // its bag or stamina behind, and the name stays free.
        const std::size_t heldBefore = m_held.size();
        std::string playerId;
        try {
            WorldStore::Savepoint creation(state.store());
            try {
                playerId = state.createRole(m_user, m_serverId, request.name, request.sex).info.playerId;
                WorldPlayer context(m_server, *this, playerId);
                // Features set up the role in their list order, so one that builds on another's
                // set-up has to come after it.
                for (const auto& feature : m_server.features())
                    feature->roleCreated(context);
            } catch (...) {
                state.forgetAll();
                throw;
            }
            creation.release();
        } catch (const std::exception& e) {
            if (m_held.size() > heldBefore)
                m_held.resize(heldBefore);
            m_server.log("client " + std::to_string(m_id) + ": role creation failed: " + e.what());
            // The client then gets the prompt alone, without a CreateRoleAnswer.
            refuseRequest();
            return;
        }
        m_server.log("client " + std::to_string(m_id) + ": " + m_user + " created player " + playerId);
    } else {
        m_server.logRefusal("role",
                            "client " + std::to_string(m_id) + ": role refused, result " + std::to_string(result));
    }
    answer.result = result;
    send(answer);
}

// Sends the answer with the player's record first, then the basic state, and then lets the
// features add theirs. The client gets them in this order, as send() keeps it.
void WorldSession::onEnterWorld()
{
    EnterWorldAnswer answer;
    const WorldState::Player* player = m_server.state().roleOf(m_user, m_serverId);
    if (!player) {
        answer.failureReason = "noRoleOnServer";
        send(answer);
        return;
    }
    {
        // The role's figures as its level, rank and equipment make them now: records kept before the world
        // counted them hold none.
        WorldPlayer context(m_server, *this, player->info.playerId);
        FighterFigures::refreshRole(context, false);
        // Looked up again because the refresh may have changed the record; what follows has to
        // send the new figures.
        player = m_server.state().roleOf(m_user, m_serverId);
    }
    // A copy, so the answer has its own record and later changes to the player's do not reach into
    // it.
    auto info = std::make_shared<LocalPlayerInfo>(player->info);
    answer.playerInfo = std::move(info);
    answer.clientConfig = player->clientConfig;
    send(answer);

    // The state the client's managers expect right after entering.
    ServerTimeNotify time;
    time.time = static_cast<std::int32_t>(m_server.nowSeconds());
    send(time);
    PlayerSpCheckNotify sp;
    sp.sp = static_cast<std::uint32_t>(player->info.sp);
    sp.maxSP = static_cast<std::uint32_t>(player->info.maxSP);
    // Held at 0 or above before the cast, since -1 would reach the client as 4294967295.
    sp.spInSlot = static_cast<std::uint32_t>(std::max(0, player->info.spInSlot));
    send(sp);
    PlayerVipCheckNotify vip;
    vip.vipLevel = player->info.vipLevel;
    send(vip);
    // The complete counter list, the player's variables and the running countdowns: a fresh player has
    // counted nothing yet and waits for nothing.
    PlayerCounterCheckNotify counters;
    // Marks the list as complete, not as a change to single counters.
    counters.isCheckAll = true;
    auto buySp = std::make_shared<PeriodCounterItemInfo>();
    buySp->itemFlag = "$buySp";
    counters.counterItems.push_back(std::move(buySp));
    send(counters);
    PlayerDynamicVarCheckNotify vars;
    vars.playerVars = std::make_shared<DynamicVars>();
    vars.playerVars->strVars.set("$playerId", player->info.playerId);
    send(vars);
    send(PlayerCountDownCheckNotify());

    WorldPlayer context(m_server, *this, player->info.playerId);
    eachFeature("world entry", [&context](WorldFeature& feature) { feature.enterWorld(context); });
    m_playerId = context.playerId();
    // Reported after the features' entry step, and the ticks start after that, so no feature gets
    // a tick for this entry before its enterWorld() has run.
    m_server.entered(m_id, m_playerId);
    m_tickTimer.startRepeating(kTickMs, [this] { tickFeatures(); });
}

// Runs each second from entry or re-login until the session closes. The role is looked up each
// time, and without one the second is skipped.
void WorldSession::tickFeatures()
{
    if (m_closing || !m_server.state().roleOf(m_user, m_serverId))
        return;
    WorldPlayer context(m_server, *this, m_playerId);
    eachFeature("its second", [&context](WorldFeature& feature) { feature.tick(context); });
}

// Runs one step for the features in list order. A feature that throws is logged with `when`, and
// those after it still run. No savepoint is opened here, unlike for a request in
// handleByFeature().
void WorldSession::eachFeature(std::string_view when, const std::function<void(WorldFeature&)>& step)
{
    for (const auto& feature : m_server.features()) {
        try {
            step(*feature);
        } catch (const std::exception& e) {
            m_server.log("client " + std::to_string(m_id) + ": " + std::string(feature->name()) + " failed on " +
                         std::string(when) + ": " + e.what());
        }
    }
}

// Stores the client's own settings text, which onEnterWorld() gives back in its answer. No answer
// is sent, and without a role the request does nothing.
void WorldSession::onSaveConfig(const net::NetCommand& command)
{
    const auto& request = static_cast<const WorldClientSaveConfigRequest&>(command);
    if (const WorldState::Player* player = m_server.state().roleOf(m_user, m_serverId))
        m_server.state().setClientConfig(player->info.playerId, request.config);
}

// A sliding minute: m_reaches holds the times of the granted reaches, oldest first. With a limit
// of 3 and reaches at 0, 10 and 20 seconds, one at 50 seconds is refused and one at 60 is granted,
// as the first has then expired.
bool WorldSession::spendReach()
{
    const platform::TimeMs now = m_server.loop().now();
    while (!m_reaches.empty() && now - m_reaches.front() >= 60000)
        m_reaches.pop_front();
    // A negative setting counts as 0 and refuses every reach; cast as it is, it would become a
    // huge limit.
    if (m_reaches.size() >= static_cast<std::size_t>(std::max(0, m_server.config().reachesPerMinute))) {
        m_server.logRefusal("reach", "client " + std::to_string(m_id) + ": too many requests reaching other players");
        return false;
    }
    // Refused attempts are not recorded, so asking again does not lengthen the wait.
    m_reaches.push_back(now);
    return true;
}

} // namespace kv::world

/*
 * Drives a reconnection around m_isConnecting: beginTryConnect() raises the flag, starts the timer
 * and tries at once; the run ends in sendReCommand() when the server answers the re-login, or in
 * onRetryOver() when the last attempt has failed. Both call stopTryConnect() first, so a new
 * reconnection can start from what they do next. m_cmdArray and m_cmdCodes grow and empty
 * together.
 */
#include "net/NetReconnect.h"

#include <algorithm>

#include "net/messages/login/login.h"

namespace kv::net {

NetReconnect::NetReconnect(ReconnectTarget& client, platform::EventLoop& loop)
    : m_client(client)
    , m_timer(loop)
{
}

NetReconnect::~NetReconnect() = default;

void NetReconnect::beginTryConnect(NetCommandPtr cmd)
{
    // Runs before the check for a running reconnection, so requests made meanwhile are kept too:
    // codes 5, 7, 5 keep the first 5 and the 7.
    if (cmd && std::find(m_cmdCodes.begin(), m_cmdCodes.end(), cmd->code()) == m_cmdCodes.end()) {
        m_cmdCodes.push_back(cmd->code());
        m_cmdArray.push_back(std::move(cmd));
    }
    if (m_isConnecting)
        return;
    m_isConnecting = true;
    if (auto* box = m_client.reconnectHost().messageBox)
        box->closeMessageBox();
    if (auto* windows = m_client.reconnectHost().windows)
        windows->showUI(std::string(RECONNECT_UI), true, true);

    m_timerCount = 0;
    m_lastAttemptPending = false;
    m_timer.startRepeating(DELAY, [this] {
        // At 10000 ms the count is 1; at 20000 ms it is 2, so the timer stops and the flag is set
        // before the attempt, which may fail at once.
        ++m_timerCount;
        if (m_timerCount >= TIMES) {
            m_timer.stop();
            m_lastAttemptPending = true;
        }
        onTimer();
    });
    m_reLoginAnswer = m_client.listenReLogin(this, &NetReconnect::sendReCommand);
    m_client.reconnectNow();
}

void NetReconnect::stopTryConnect()
{
    if (!m_isConnecting)
        return;
    m_timer.stop();
    m_lastAttemptPending = false;
    m_isConnecting = false;
    if (auto* windows = m_client.reconnectHost().windows)
        windows->closeUI(std::string(RECONNECT_UI), false, false, true);
}

void NetReconnect::onActivate(bool playerInWorld)
{
    if (playerInWorld && !m_client.reconnectConnected())
        beginTryConnect();
}

void NetReconnect::onTimer() { m_client.reconnectNow(); }

void NetReconnect::attemptEnded()
{
    // Earlier attempts may fail without ending anything, since the timer still has another to
    // make.
    if (m_isConnecting && m_lastAttemptPending)
        onRetryOver();
}

void NetReconnect::onRetryOver()
{
    stopTryConnect();
    m_cmdArray.clear();
    m_cmdCodes.clear();
    // The box says the connection is lost, which covers what was lost with it.
    m_answersLost = false;
    const GameClientHost& host = m_client.reconnectHost();
    if (host.messageBox) {
        const std::string text = host.language ? host.language->getString("LoginScene", "beginTryConnect") : "";
        host.messageBox->showMessageBox(text, "", false, false);
    }
}

void NetReconnect::sendReCommand(const messages::ReLoginAnswer& answer)
{
    // Answered either way: the attempt is over.
    stopTryConnect();
    if (answer.result != 0) {
        // The kept requests belong to a session the server no longer has: with someone to take the player
        // back to the login they go with it; without one they wait for a later re-login.
        if (IGameClientSession* session = m_client.reconnectHost().session) {
            m_cmdArray.clear();
            m_cmdCodes.clear();
            m_answersLost = false;
            session->sessionRefused();
        }
        return;
    }
    // Taken out before the loop: a resend that calls beginTryConnect() again then fills the
    // emptied lists instead of changing the one being walked.
    const CommandList kept = std::move(m_cmdArray);
    m_cmdArray.clear();
    m_cmdCodes.clear();
    for (const NetCommandPtr& request : kept)
        m_client.resend(request);
    if (m_answersLost) {
        m_answersLost = false;
        const GameClientHost& host = m_client.reconnectHost();
        if (host.messageBox && host.language)
            host.messageBox->showLiteMessage(host.language->getString("LoginScene", "answerLost"));
    }
}

} // namespace kv::net

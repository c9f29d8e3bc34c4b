#include "net/NetReconnect.h"

#include <algorithm>

#include "net/GameClient.h"

namespace kv::net {
namespace {

const scene::ListenerKey& reCommandKey()
{
    static const scene::ListenerKey key = scene::ListenerKey::unique();
    return key;
}

} // namespace

void NetReconnect::beginTryConnect(NetCommandPtr cmd)
{
    if (cmd && std::find(_cmdCodes.begin(), _cmdCodes.end(), cmd->code()) == _cmdCodes.end()) {
        _cmdCodes.push_back(cmd->code());
        _cmdArray.push_back(std::move(cmd));
    }
    if (_isConnecting)
        return;
    GameClient* client = s_gameClient;
    if (!client)
        return;
    _isConnecting = true;
    if (auto* windows = client->gameHost().windows)
        windows->showUI(std::string(GameClient::RECONNECT_UI), true, true);

    if (!_timer || s_timerLoop != &client->loop()) {
        s_timerLoop = &client->loop();
        _timer = std::make_unique<platform::Timer>(client->loop());
    }
    s_timerCount = 0;
    s_lastAttemptPending = false;
    _timer->startRepeating(DELAY, [] {
        ++s_timerCount;
        if (s_timerCount >= TIMES) {
            _timer->stop();
            s_lastAttemptPending = true;
        }
        onTimer();
    });
    client->addCommandEventListener(GameClient::ACCOUNT_RELOGOUT_ANSWER,
                                    GameClient::CommandListener{reCommandKey(), &NetReconnect::sendReCommand});
    client->reconnect();
}

void NetReconnect::stopTryConnect()
{
    if (!_isConnecting || !_timer)
        return;
    _timer->stop();
    s_lastAttemptPending = false;
    _isConnecting = false;
    if (s_gameClient && s_gameClient->gameHost().windows)
        s_gameClient->gameHost().windows->closeUI(std::string(GameClient::RECONNECT_UI), false, false, true);
}

void NetReconnect::onActivate(bool playerInWorld)
{
    if (playerInWorld && s_gameClient && !s_gameClient->isConnected())
        beginTryConnect();
}

void NetReconnect::onTimer()
{
    if (!s_gameClient)
        return;
    s_gameClient->reconnect();
}

void NetReconnect::attemptEnded()
{
    if (_isConnecting && s_lastAttemptPending)
        onRetryOver();
}

void NetReconnect::onRetryOver()
{
    stopTryConnect();
    _cmdArray.clear();
    _cmdCodes.clear();
    if (!s_gameClient)
        return;
    const GameClientHost& host = s_gameClient->gameHost();
    if (host.messageBox) {
        const std::string text = host.language ? host.language->getString("LoginScene", "beginTryConnect") : "";
        host.messageBox->showMessageBox(text, "", false, false);
    }
}

void NetReconnect::sendReCommand(const NetCommandPtr& cmd)
{
    if (!cmd || cmd->code() != GameClient::ACCOUNT_RELOGOUT_ANSWER)
        return;
    if (GameClient::fieldOf(*cmd, "result").toInt32() != 0)
        return;
    const CommandList kept = std::move(_cmdArray);
    _cmdArray.clear();
    _cmdCodes.clear();
    for (const NetCommandPtr& request : kept) {
        if (s_gameClient)
            s_gameClient->sendNetComamnd(request);
    }
}

void NetReconnect::clearAll()
{
    _timer.reset();
    s_timerLoop = nullptr;
    s_timerCount = 0;
    s_lastAttemptPending = false;
    _isConnecting = false;
    _cmdArray.clear();
    _cmdCodes.clear();
}

} // namespace kv::net

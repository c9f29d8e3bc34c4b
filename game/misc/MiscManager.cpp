#include "game/misc/MiscManager.h"

#include <array>
#include <utility>

#include "base/Debugger.h"
#include "game/GameContext.h"
#include "net/GameClient.h"
#include "net/messages/shop/misc.h"
#include "ui/box/MessageManager.h"
#include "ui/text/DiversityManager.h"

namespace kv::game {

using namespace net::messages;

std::function<void(const net::NetCommandPtr&)> MiscManager::s_sender;

namespace {

constexpr std::array<std::pair<std::int32_t, std::string_view>, 7> kResultKeys{{
    {1, ""},
    {0, "error_wasUsed"},
    {-1, "error_participated"},
    {-2, "error_badKey"},
    {-3, "error_unavailable"},
    {-4, MiscManager::UNKNOWN_ERROR},
    {-5, MiscManager::UNKNOWN_ERROR},
}};

// One listener however often init runs.
net::CommandSubscription s_answerListener;

} // namespace

void MiscManager::init()
{
    if (net::GameClient* client = GameContext::gameClient())
        init(*client);
    else
        base::Debugger::log("MiscManager: no game client");
}

void MiscManager::init(net::GameClient& client)
{
    s_answerListener = client.on<UseGiftCdkeyAnswer>(&MiscManager::doCommand, 0);
}

void MiscManager::confirmUseGiftCDKEY(std::string_view key)
{
    if (key.empty())
        return;
    auto request = std::make_shared<UseGiftCdkeyRequest>();
    request->cdkey = std::string(key);
    if (s_sender)
        s_sender(request);
    else if (net::GameClient* client = GameContext::gameClient())
        client->sendNetComamnd(request);
    else
        base::Debugger::log("MiscManager: no game client for the gift code");
}

void MiscManager::doCommand(const UseGiftCdkeyAnswer& answer) { onGiftCDKEYAnswer(answer.resultCode); }

std::string_view MiscManager::resultKey(std::int32_t resultCode)
{
    for (const auto& [code, key] : kResultKeys)
        if (code == resultCode)
            return key;
    return UNKNOWN_ERROR;
}

void MiscManager::onGiftCDKEYAnswer(std::int32_t resultCode)
{
    const std::string_view key = resultKey(resultCode);
    if (key.empty())
        return;
    if (resultCode < -5 || resultCode > 1)
        base::Debugger::log("MiscManager: gift code answer " + std::to_string(resultCode) + " is not known");
    ui::MessageManager::showMessageBox(ui::DiversityManager::getString(SECTION, key), "");
}

void MiscManager::clearAll()
{
    s_sender = nullptr;
    s_answerListener.reset();
}

} // namespace kv::game

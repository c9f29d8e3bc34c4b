#include "game/misc/MiscManager.h"

#include <array>
#include <utility>

#include "base/Debugger.h"
#include "game/GameContext.h"
#include "game/misc/GiftCodes.h"
#include "net/GameClient.h"
#include "net/messages/shop/misc.h"
#include "ui/box/MessageManager.h"
#include "ui/text/DiversityManager.h"

namespace kv::game {

using namespace net::messages;

namespace {

constexpr std::array<std::pair<std::int32_t, std::string_view>, 7> kResultKeys{{
    {1, "useDone"},
    {0, "error_wasUsed"},
    {-1, "error_participated"},
    {-2, "error_badKey"},
    {-3, "error_unavailable"},
    {-4, MiscManager::UNKNOWN_ERROR},
    {-5, MiscManager::UNKNOWN_ERROR},
}};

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
    if (GiftCodes* codes = GiftCodes::current())
        codes->listen(client, &MiscManager::onGiftCDKEYAnswer);
    else
        base::Debugger::log("MiscManager: no run to listen for");
}

void MiscManager::confirmUseGiftCDKEY(std::string_view key)
{
    if (key.empty())
        return;
    if (const GiftCodes* codes = GiftCodes::current())
        codes->send(key);
    else
        base::Debugger::log("MiscManager: no run for the gift code");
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

} // namespace kv::game

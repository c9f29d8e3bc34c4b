#include "game/misc/GiftCodes.h"

#include <memory>
#include <string>

#include "base/Debugger.h"
#include "game/GameContext.h"
#include "game/RunContext.h"
#include "net/GameClient.h"
#include "net/messages/shop/misc.h"

namespace kv::game {

GiftCodes::GiftCodes(Sender send)
    : m_send(std::move(send))
{
    RunContext::join(&RunContext::setGiftCodes, this);
}

GiftCodes::~GiftCodes() { RunContext::leave(&RunContext::giftCodes, &RunContext::setGiftCodes, this); }

GiftCodes* GiftCodes::current() { return RunContext::slot(&RunContext::giftCodes); }

void GiftCodes::listen(net::GameClient& client, std::function<void(std::int32_t resultCode)> onAnswer)
{
    m_answers = client.on<net::messages::UseGiftCdkeyAnswer>(
        [onAnswer = std::move(onAnswer)](const net::messages::UseGiftCdkeyAnswer& answer) {
            if (onAnswer)
                onAnswer(answer.resultCode);
        },
        0);
}

void GiftCodes::send(std::string_view key) const
{
    auto request = std::make_shared<net::messages::UseGiftCdkeyRequest>();
    request->cdkey = std::string(key);
    if (m_send)
        m_send(request);
    else if (net::GameClient* client = GameContext::gameClient())
        client->sendNetComamnd(request);
    else
        base::Debugger::log("MiscManager: no game client for the gift code");
}

} // namespace kv::game

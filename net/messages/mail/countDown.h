#pragma once

#include <memory>
#include <vector>

#include "net/DIYCommand.h"
#include "net/messages/Anchor.h"
#include "net/messages/login/player.h"
#include "net/messages/records/countDown.h"

// Messages of the game.net.countDown package.
namespace kv::net::messages {

KV_MESSAGE_CLASS(PlayerCountDownCheckNotify, "game.net.countDown.PlayerCountDownCheckNotify",
                 CommandCodePlayer::PLAYER_COUNTDOWN_CHECK_NOTIFY,
                 (std::vector<std::shared_ptr<CDItemInfo>>, cdItems, "array(game.countDown.CDItemInfo)"));

// Every message class of the package, for a feature that decodes them all.
const std::vector<CommandClass>& countDownMessageClasses();
void registerCountDownMessages(CommandSet& commands);

} // namespace kv::net::messages

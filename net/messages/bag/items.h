/*
 * Declares the items messages and their codes. Items travel either as full GameItemInfo records or
 * as an itemId with an itemType.
 */
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/DIYCommand.h"
#include "net/messages/Anchor.h"
#include "net/messages/CommandCodeEntry.h"
#include "net/messages/records/items.h"

// Messages of the game.net.items package.
namespace kv::net::messages {

// Command codes of the game.net.items module.
KV_COMMAND_CODES(CommandCodeItems, "game.net.items", (ITEM_INFO_CHECK_NOTIFY, 785), (ITEM_UPGRADE_ANWSER, 789),
                 (ITEM_UPGRADE_RANK_REQUEST, 790), (ITEM_UPGRADE_RANK_ANSWER, 791));

KV_MESSAGE_CLASS(ItemInfoCheckNotify, "game.net.items.ItemInfoCheckNotify", CommandCodeItems::ITEM_INFO_CHECK_NOTIFY,
                 (std::vector<std::shared_ptr<GameItemInfo>>, items, "array(game.items.GameItemInfo)"));

// Code 789 has no request class beside it in this package, unlike the rank upgrade with 790 and
// 791.
KV_MESSAGE_CLASS(ItemUpgradeAnswer, "game.net.items.ItemUpgradeAnswer", CommandCodeItems::ITEM_UPGRADE_ANWSER,
                 (std::string, itemId, "string"), (std::int32_t, itemType, "int"), (bool, isDone, "boolean"));

KV_MESSAGE_CLASS(ItemUpgradeRankRequest, "game.net.items.ItemUpgradeRankRequest",
                 CommandCodeItems::ITEM_UPGRADE_RANK_REQUEST, (std::string, itemId, "string"));

// Has the same three fields as ItemUpgradeAnswer, so only the class or code (791 against 789)
// tells the two apart.
KV_MESSAGE_CLASS(ItemUpgradeRankAnswer, "game.net.items.ItemUpgradeRankAnswer",
                 CommandCodeItems::ITEM_UPGRADE_RANK_ANSWER, (std::string, itemId, "string"),
                 (std::int32_t, itemType, "int"), (bool, isDone, "boolean"));

// Every message class of the package, for a feature that decodes them all.
const std::vector<CommandClass>& itemsMessageClasses();
// Call it before messages of this package are to be decoded through the given CommandSet.
void registerItemsMessages(CommandSet& commands);

} // namespace kv::net::messages

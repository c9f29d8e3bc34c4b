/*
 * Declares the bag messages and their codes. Items in the bag are mostly addressed by ubyte
 * positions, while the lists from the server carry shared records. Several constants are named
 * unlike their classes, such as USE_ITEM_REQUEST for PlayerBagItemUseRequest, so search by the
 * constant as well as by the class name.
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
#include "net/messages/records/playerBag.h"

// Messages of the game.net.playerBag package.
namespace kv::net::messages {

// Command codes of the game.net.playerBag module.
KV_COMMAND_CODES(CommandCodePlayerBag, "game.net.playerBag", (BAG_ITEM_CHECK_NOTIFY, 769),
                 (BAG_CAPACITY_CHECK_NOTIFY, 770), (BAG_ITEM_MOVE_REQUEST, 771), (PLAYER_BAG_SORT_REQUEST, 772),
                 (PLAYER_OPEN_BAG_REQUEST, 773), (PLAYER_ITEM_ADDED_NOTIFY, 776), (USE_ITEM_REQUEST, 801),
                 (USE_ITEM_ANSWER, 802), (PLAYER_SELL_ITEM_REQUEST, 816));

// Uses BagItemInfo records, while PlayerItemAddedNotify uses GameItemInfo; the two lists are not
// interchangeable.
KV_MESSAGE_CLASS(PlayerBagItemCheckNotify, "game.net.playerBag.PlayerBagItemCheckNotify",
                 CommandCodePlayerBag::BAG_ITEM_CHECK_NOTIFY, (std::uint32_t, bagIndex, "ubyte"),
                 (std::vector<std::shared_ptr<BagItemInfo>>, items, "array(game.player.playerBag.BagItemInfo)"));

KV_MESSAGE_CLASS(PlayerBagCapacityCheckNotify, "game.net.playerBag.PlayerBagCapacityCheckNotify",
                 CommandCodePlayerBag::BAG_CAPACITY_CHECK_NOTIFY, (std::uint32_t, enabledCount, "ubyte"));

// Sends two positions and no item id, so both must fit a ubyte, 0 to 255.
KV_MESSAGE_CLASS(PlayerBagItemMoveRequest, "game.net.playerBag.PlayerBagItemMoveRequest",
                 CommandCodePlayerBag::BAG_ITEM_MOVE_REQUEST, (std::uint32_t, formIndex, "ubyte"),
                 (std::uint32_t, toIndex, "ubyte"));

// No fields: the sender cannot state a sort order or a bag.
KV_MESSAGE_CLASS(PlayerBagSortRequest, "game.net.playerBag.PlayerBagSortRequest",
                 CommandCodePlayerBag::PLAYER_BAG_SORT_REQUEST);

KV_MESSAGE_CLASS(PlayerOpenBagRequest, "game.net.playerBag.PlayerOpenBagRequest",
                 CommandCodePlayerBag::PLAYER_OPEN_BAG_REQUEST, (std::uint32_t, toIndex, "ubyte"));

// fromType is a signed byte, -128 to 127, unlike the unsigned ubyte fields of this package. The
// message gives no bagIndex for the added items.
KV_MESSAGE_CLASS(PlayerItemAddedNotify, "game.net.playerBag.PlayerItemAddedNotify",
                 CommandCodePlayerBag::PLAYER_ITEM_ADDED_NOTIFY, (std::int32_t, fromType, "byte"),
                 (std::vector<std::shared_ptr<GameItemInfo>>, itemsAdded, "array(game.items.GameItemInfo)"));

KV_MESSAGE_CLASS(PlayerBagItemUseRequest, "game.net.playerBag.PlayerBagItemUseRequest",
                 CommandCodePlayerBag::USE_ITEM_REQUEST, (std::uint32_t, bagIndex, "ubyte"));

// Returns an itemCode but not the bagIndex sent in the request, so a handler that needs the
// position has to remember it.
KV_MESSAGE_CLASS(PlayerBagItemUseAnswer, "game.net.playerBag.PlayerBagItemUseAnswer",
                 CommandCodePlayerBag::USE_ITEM_ANSWER, (bool, useDone, "boolean"), (std::string, itemCode, "string"));

// itemNum is a ubyte and tops out at 255: selling 300 would take two messages, such as 255 and 45.
KV_MESSAGE_CLASS(PlayerSellItemRequest, "game.net.playerBag.PlayerSellItemRequest",
                 CommandCodePlayerBag::PLAYER_SELL_ITEM_REQUEST, (std::uint32_t, itemIndex, "ubyte"),
                 (std::uint32_t, itemNum, "ubyte"));

// Every message class of the package, for a feature that decodes them all.
const std::vector<CommandClass>& playerBagMessageClasses();
// Each of the nine codes in CommandCodePlayerBag has its class here, so this one call covers the
// module.
void registerPlayerBagMessages(CommandSet& commands);

} // namespace kv::net::messages

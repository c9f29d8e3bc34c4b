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

namespace kv::net {
class CommandSet;
struct CommandClass;
} // namespace kv::net

// Messages of the game.net.playerBag package.
namespace kv::net::messages {

// Command codes of the game.net.playerBag module.
struct CommandCodePlayerBag {
    static constexpr std::int32_t BAG_ITEM_CHECK_NOTIFY = 769;
    static constexpr std::int32_t BAG_CAPACITY_CHECK_NOTIFY = 770;
    static constexpr std::int32_t BAG_ITEM_MOVE_REQUEST = 771;
    static constexpr std::int32_t PLAYER_BAG_SORT_REQUEST = 772;
    static constexpr std::int32_t PLAYER_OPEN_BAG_REQUEST = 773;
    static constexpr std::int32_t PLAYER_ITEM_ADDED_NOTIFY = 776;
    static constexpr std::int32_t USE_ITEM_REQUEST = 801;
    static constexpr std::int32_t USE_ITEM_ANSWER = 802;
    static constexpr std::int32_t PLAYER_SELL_ITEM_REQUEST = 816;

    static constexpr std::array<CommandCodeEntry, 9> entries()
    {
        return {{
            {"BAG_ITEM_CHECK_NOTIFY", BAG_ITEM_CHECK_NOTIFY},
            {"BAG_CAPACITY_CHECK_NOTIFY", BAG_CAPACITY_CHECK_NOTIFY},
            {"BAG_ITEM_MOVE_REQUEST", BAG_ITEM_MOVE_REQUEST},
            {"PLAYER_BAG_SORT_REQUEST", PLAYER_BAG_SORT_REQUEST},
            {"PLAYER_OPEN_BAG_REQUEST", PLAYER_OPEN_BAG_REQUEST},
            {"PLAYER_ITEM_ADDED_NOTIFY", PLAYER_ITEM_ADDED_NOTIFY},
            {"USE_ITEM_REQUEST", USE_ITEM_REQUEST},
            {"USE_ITEM_ANSWER", USE_ITEM_ANSWER},
            {"PLAYER_SELL_ITEM_REQUEST", PLAYER_SELL_ITEM_REQUEST},
        }};
    }
};

class PlayerBagItemCheckNotify : public DIYCommand {
public:
    std::uint32_t bagIndex = 0;
    std::vector<std::shared_ptr<BagItemInfo>> items;
    KV_MESSAGE(PlayerBagItemCheckNotify, "game.net.playerBag.PlayerBagItemCheckNotify",
               CommandCodePlayerBag::BAG_ITEM_CHECK_NOTIFY, KV_FIELD(bagIndex, "ubyte"),
               KV_FIELD(items, "array(game.player.playerBag.BagItemInfo)"))
    KV_ANCHOR(PlayerBagItemCheckNotify)
};

class PlayerBagCapacityCheckNotify : public DIYCommand {
public:
    std::uint32_t enabledCount = 0;
    KV_MESSAGE(PlayerBagCapacityCheckNotify, "game.net.playerBag.PlayerBagCapacityCheckNotify",
               CommandCodePlayerBag::BAG_CAPACITY_CHECK_NOTIFY, KV_FIELD(enabledCount, "ubyte"))
    KV_ANCHOR(PlayerBagCapacityCheckNotify)
};

class PlayerBagItemMoveRequest : public DIYCommand {
public:
    std::uint32_t formIndex = 0;
    std::uint32_t toIndex = 0;
    KV_MESSAGE(PlayerBagItemMoveRequest, "game.net.playerBag.PlayerBagItemMoveRequest",
               CommandCodePlayerBag::BAG_ITEM_MOVE_REQUEST, KV_FIELD(formIndex, "ubyte"), KV_FIELD(toIndex, "ubyte"))
    KV_ANCHOR(PlayerBagItemMoveRequest)
};

class PlayerBagSortRequest : public DIYCommand {
public:
    KV_MESSAGE(PlayerBagSortRequest, "game.net.playerBag.PlayerBagSortRequest",
               CommandCodePlayerBag::PLAYER_BAG_SORT_REQUEST)
    KV_ANCHOR(PlayerBagSortRequest)
};

class PlayerOpenBagRequest : public DIYCommand {
public:
    std::uint32_t toIndex = 0;
    KV_MESSAGE(PlayerOpenBagRequest, "game.net.playerBag.PlayerOpenBagRequest",
               CommandCodePlayerBag::PLAYER_OPEN_BAG_REQUEST, KV_FIELD(toIndex, "ubyte"))
    KV_ANCHOR(PlayerOpenBagRequest)
};

class PlayerItemAddedNotify : public DIYCommand {
public:
    std::int32_t fromType = 0;
    std::vector<std::shared_ptr<GameItemInfo>> itemsAdded;
    KV_MESSAGE(PlayerItemAddedNotify, "game.net.playerBag.PlayerItemAddedNotify",
               CommandCodePlayerBag::PLAYER_ITEM_ADDED_NOTIFY, KV_FIELD(fromType, "byte"),
               KV_FIELD(itemsAdded, "array(game.items.GameItemInfo)"))
    KV_ANCHOR(PlayerItemAddedNotify)
};

class PlayerBagItemUseRequest : public DIYCommand {
public:
    std::uint32_t bagIndex = 0;
    KV_MESSAGE(PlayerBagItemUseRequest, "game.net.playerBag.PlayerBagItemUseRequest",
               CommandCodePlayerBag::USE_ITEM_REQUEST, KV_FIELD(bagIndex, "ubyte"))
    KV_ANCHOR(PlayerBagItemUseRequest)
};

class PlayerBagItemUseAnswer : public DIYCommand {
public:
    bool useDone = false;
    std::string itemCode;
    KV_MESSAGE(PlayerBagItemUseAnswer, "game.net.playerBag.PlayerBagItemUseAnswer",
               CommandCodePlayerBag::USE_ITEM_ANSWER, KV_FIELD(useDone, "boolean"), KV_FIELD(itemCode, "string"))
    KV_ANCHOR(PlayerBagItemUseAnswer)
};

class PlayerSellItemRequest : public DIYCommand {
public:
    std::uint32_t itemIndex = 0;
    std::uint32_t itemNum = 0;
    KV_MESSAGE(PlayerSellItemRequest, "game.net.playerBag.PlayerSellItemRequest",
               CommandCodePlayerBag::PLAYER_SELL_ITEM_REQUEST, KV_FIELD(itemIndex, "ubyte"), KV_FIELD(itemNum, "ubyte"))
    KV_ANCHOR(PlayerSellItemRequest)
};

// Every message class of the package, for a feature that decodes them all.
const std::vector<CommandClass>& playerBagMessageClasses();
void registerPlayerBagMessages(CommandSet& commands);

} // namespace kv::net::messages

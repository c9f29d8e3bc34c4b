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

namespace kv::net {
class CommandSet;
struct CommandClass;
} // namespace kv::net

// Messages of the game.net.items package.
namespace kv::net::messages {

// Command codes of the game.net.items module.
struct CommandCodeItems {
    static constexpr std::int32_t ITEM_INFO_CHECK_NOTIFY = 785;
    static constexpr std::int32_t ITEM_UPGRADE_ANWSER = 789;
    static constexpr std::int32_t ITEM_UPGRADE_RANK_REQUEST = 790;
    static constexpr std::int32_t ITEM_UPGRADE_RANK_ANSWER = 791;

    static constexpr std::array<CommandCodeEntry, 4> entries()
    {
        return {{
            {"ITEM_INFO_CHECK_NOTIFY", ITEM_INFO_CHECK_NOTIFY},
            {"ITEM_UPGRADE_ANWSER", ITEM_UPGRADE_ANWSER},
            {"ITEM_UPGRADE_RANK_REQUEST", ITEM_UPGRADE_RANK_REQUEST},
            {"ITEM_UPGRADE_RANK_ANSWER", ITEM_UPGRADE_RANK_ANSWER},
        }};
    }
};

class ItemInfoCheckNotify : public DIYCommand {
public:
    std::vector<std::shared_ptr<GameItemInfo>> items;
    KV_MESSAGE(ItemInfoCheckNotify, "game.net.items.ItemInfoCheckNotify", CommandCodeItems::ITEM_INFO_CHECK_NOTIFY,
               KV_FIELD(items, "array(game.items.GameItemInfo)"))
    KV_ANCHOR(ItemInfoCheckNotify)
};

class ItemUpgradeAnswer : public DIYCommand {
public:
    std::string itemId;
    std::int32_t itemType = 0;
    bool isDone = false;
    KV_MESSAGE(ItemUpgradeAnswer, "game.net.items.ItemUpgradeAnswer", CommandCodeItems::ITEM_UPGRADE_ANWSER,
               KV_FIELD(itemId, "string"), KV_FIELD(itemType, "int"), KV_FIELD(isDone, "boolean"))
    KV_ANCHOR(ItemUpgradeAnswer)
};

class ItemUpgradeRankRequest : public DIYCommand {
public:
    std::string itemId;
    KV_MESSAGE(ItemUpgradeRankRequest, "game.net.items.ItemUpgradeRankRequest",
               CommandCodeItems::ITEM_UPGRADE_RANK_REQUEST, KV_FIELD(itemId, "string"))
    KV_ANCHOR(ItemUpgradeRankRequest)
};

class ItemUpgradeRankAnswer : public DIYCommand {
public:
    std::string itemId;
    std::int32_t itemType = 0;
    bool isDone = false;
    KV_MESSAGE(ItemUpgradeRankAnswer, "game.net.items.ItemUpgradeRankAnswer",
               CommandCodeItems::ITEM_UPGRADE_RANK_ANSWER, KV_FIELD(itemId, "string"), KV_FIELD(itemType, "int"),
               KV_FIELD(isDone, "boolean"))
    KV_ANCHOR(ItemUpgradeRankAnswer)
};

// Every message class of the package, for a feature that decodes them all.
const std::vector<CommandClass>& itemsMessageClasses();
void registerItemsMessages(CommandSet& commands);

} // namespace kv::net::messages

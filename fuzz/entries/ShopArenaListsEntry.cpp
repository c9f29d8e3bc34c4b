// The server's shop and arena lists as the client receives them: the bytes are its frame stream, decoded by the
// client's codec over the shop and arena messages, in arrivals whose size the first byte picks. Each stock
// notice goes to the refreshing shops' keeper of every type's stock (the shop window, made but never built or
// shown: it keeps the stock shown or not), each battle-message and rank notice to the arena's model. After
// every message the kept stock holds only goods its type's last full list named, within the slots, and the
// arena keeps its few latest messages, at most one of the first-place kind.
#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "fuzz/entries/FuzzCheck.h"
#include "fuzz/entries/FuzzEntries.h"
#include "game/RunContext.h"
#include "game/arena/ArenaManager.h"
#include "net/DIYCodec.h"
#include "net/messages/map/arena.h"
#include "net/messages/records/shop.h"
#include "net/messages/shop/shop.h"
#include "platform/Log.h"
#include "shop/ShopEnvironment.h"
#include "shop/ShopManager.h"
#include "shop/ShopRandomManager.h"
#include "shop/ShopRandomUI.h"
#include "shop/ShopStock.h"

namespace {

using namespace kv;

class QuietShopEnvironment : public shop::ShopEnvironment {
public:
    bool checkEmptyBagCount(std::int32_t) override { return true; }
    void send(const net::NetCommandPtr&) override { }
    void refreshRecruitAnalysis() override { }
    bool expeditionShown() override { return false; }
    void addCommonTopSprite(std::string_view) override { }
    void setTopBarRight(bool) override { }
    void setCommonTopSecond() override { }
    void openVipPrivileges() override { }
};

// Made once for the fuzzing process: the registry only describes the wire.
std::shared_ptr<net::CommandSet> listMessages()
{
    auto commands = std::make_shared<net::CommandSet>();
    net::messages::registerShopMessages(*commands);
    net::messages::registerArenaMessages(*commands);
    return commands;
}

constexpr std::int32_t kShopTypes = 4;

void checkStock(const shop::ShopStock& shops, const std::map<std::int32_t, std::set<std::string>>& listed)
{
    for (std::int32_t type = -1; type <= kShopTypes; ++type) {
        const shop::ShopStock::Stock* stock = shops.stockOf(type);
        if (!stock)
            continue;
        fuzz::fuzzCheck(type >= 0 && type < kShopTypes, "stock only of a shop type");
        fuzz::fuzzCheck(stock->size() <= static_cast<std::size_t>(shop::ShopRandomUI::BAR_COUNT),
                        "a shop keeps no more goods than its slots");
        const auto named = listed.find(type);
        for (const auto& goods : *stock) {
            fuzz::fuzzCheck(goods != nullptr, "kept goods are goods");
            fuzz::fuzzCheck(named != listed.end() && named->second.count(goods->itemCode) > 0,
                            "kept goods were named by the type's last full list");
        }
    }
}

void checkArena(const game::ArenaManager& arena)
{
    const auto& messages = arena.msgList();
    fuzz::fuzzCheck(messages.size() <= game::ArenaManager::MAX_REPORT_NUMBER, "the arena keeps its latest few");
    std::size_t firstPlace = 0;
    for (const auto& message : messages) {
        fuzz::fuzzCheck(message != nullptr, "kept messages are messages");
        firstPlace += message->msgType == game::WarMsgType::ARENA_FIRST_CHANGE ? 1 : 0;
    }
    fuzz::fuzzCheck(firstPlace <= 1, "one first-place message at most");
}

} // namespace

void kv::fuzz::fuzzShopArenaLists(std::span<const std::uint8_t> data)
{
    static const std::shared_ptr<net::CommandSet> commands = listMessages();
    platform::setLogLevel(platform::LogLevel::Off);
    if (data.empty())
        return;
    game::RunContext runContext;
    QuietShopEnvironment environment;
    shop::ShopManager store(environment);
    shop::ShopRandomManager randomShops;
    shop::ShopStock stockModel;
    shop::ShopRandomUI shops(store, randomShops, stockModel, environment);
    game::ArenaManager arena;
    std::map<std::int32_t, std::set<std::string>> listed;

    const auto deliver = [&](const net::NetCommandPtr& command) {
        using namespace net::messages;
        if (const auto* stock = dynamic_cast<const ShopItemsCheckNotify*>(command.get())) {
            stockModel.takeNotice(*stock);
            shops.goodsNotify(*stock);
            if (stock->isCheckAll) {
                auto& names = listed[static_cast<std::int32_t>(stock->shopType)];
                names.clear();
                for (const auto& goods : stock->items)
                    if (goods)
                        names.insert(goods->itemCode);
            }
        } else if (const auto* messages = dynamic_cast<const PlayerArenaMsgNotify*>(command.get())) {
            arena.onArenaMsg(*messages);
            if (const auto newest = std::find_if(messages->arenaMsgs.begin(), messages->arenaMsgs.end(),
                                                 [](const auto& m) { return m != nullptr; });
                newest != messages->arenaMsgs.end())
                fuzzCheck(!arena.msgList().empty() && arena.msgList().back() == *newest,
                          "the newest message is kept last");
        } else if (const auto* rank = dynamic_cast<const PlayerArenaRankNotify*>(command.get())) {
            arena.onArenaRank(*rank);
            fuzzCheck(arena.nowRank == rank->arenaRanking && arena.nextAwardTime == rank->nextGettime,
                      "the ranks are the ones last told");
        }
        checkStock(stockModel, listed);
        checkArena(arena);
    };

    net::DIYCodec codec(commands, 1 << 20);
    const std::size_t chunk = 1 + data[0] % 64;
    const std::span<const std::uint8_t> input = data.subspan(1);
    for (std::size_t at = 0; at < input.size(); at += chunk) {
        if (auto list = codec.decode(input.subspan(at, std::min(chunk, input.size() - at))))
            for (const auto& command : *list)
                deliver(command);
        if (codec.streamBroken())
            codec.reset();
    }
    for (std::int32_t type = 0; type < kShopTypes; ++type)
        (void)stockModel.refreshTimeOf(type);
    arena.deleteMsgType(game::WarMsgType::SELF_WIN);
    checkArena(arena);
    stockModel.clear();
    shops.recoveryToInit();
    for (std::int32_t type = 0; type < kShopTypes; ++type)
        fuzzCheck(stockModel.stockOf(type) == nullptr, "a new account starts with no stock");
}

#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/JSONUtil.h"
#include "game/player/ConditionManager.h"
#include "net/CommandSubscription.h"
#include "net/NetCommand.h"

namespace kv::net {
class GameClient;
}
namespace kv::net::messages {
class GameItemInfo;
class PlayerEquipCheckNotify;
} // namespace kv::net::messages

namespace kv::items {

// What the equipment model needs of the program: the connection, toasts and the item upgrade view.
class EquipmentSurroundings {
public:
    using ItemInfoPtr = std::shared_ptr<net::messages::GameItemInfo>;
    virtual ~EquipmentSurroundings() = default;
    virtual void send(const net::NetCommandPtr& command) = 0;
    virtual void showLiteMessage(const std::string& text) = 0;
    // Opens the level-up view of a worn item; false when that view is not in the run.
    virtual bool showEquipUpgrade(const ItemInfoPtr& item) = 0;
};

// What the player's own role wears, as the server tells it (289): the worn item id and the received record
// of each kind, the take-off request, the lookups, counts and sums of the worn items and the thirteen
// equipment conditions. One instance per run; what the player wore goes with clearAll at the exit to the
// login scene, so a second account starts with nothing worn.
class PlayerEquipmentManager {
public:
    using ItemInfoPtr = EquipmentSurroundings::ItemInfoPtr;
    static const std::array<std::string_view, 13> CONDITIONS;

    explicit PlayerEquipmentManager(EquipmentSurroundings& surroundings);
    ~PlayerEquipmentManager();
    PlayerEquipmentManager(const PlayerEquipmentManager&) = delete;
    PlayerEquipmentManager& operator=(const PlayerEquipmentManager&) = delete;

    // Decodes 289 and 1077, listens to 289 ahead of every window, registers the conditions.
    void init(net::GameClient& client);
    // Both maps go.
    void clearAll();

    void onPlayerEquipCheck(const net::messages::PlayerEquipCheckNotify& notify);

    const std::map<std::string, std::string>& equipKindMap() const { return m_equipKindMap; }
    const std::map<std::string, ItemInfoPtr>& equipArray() const { return m_equipArray; }

    // The worn item id, empty when the kind is empty.
    std::string getEquipKindItemId(std::int32_t kind) const;
    // The registry's record of the worn item.
    ItemInfoPtr getEquipKindItemInfo(std::int32_t kind) const;
    const base::JsonValue* getEquipItemInfo(std::int32_t kind) const;
    // Sends the take-off of a worn kind; nothing for an empty one. The maps change with the answering 289.
    void unloadEquipByKind(std::int32_t kind);
    std::int32_t getkindLvEquipCont(std::int32_t rank) const;
    std::int32_t getkindLvEquipCont2(std::int32_t rank) const;
    std::int32_t getAllEquipLv() const;
    void upgradeEquipment(std::int32_t kind);

    bool hasEquipedById(std::string_view itemId) const;
    bool hasEquipment(std::string_view itemCode) const;
    // False for null; every (any) code of the list worn.
    bool hasEquipments(const base::JsonValue* codes) const;
    bool hasAnyEquipments(const base::JsonValue* codes) const;

    game::ConditionResult playerEquipmentConditionFun(const std::string& name, const base::JsonValue& value) const;

    // Registers the thirteen names with the condition registry; the destructor takes them off.
    void regCondition();

private:
    // The worn kinds as integers, with the configuration of each (null when unknown).
    std::vector<std::pair<std::int32_t, const base::JsonValue*>> wornConfigs() const;

    EquipmentSurroundings& m_env;
    std::map<std::string, std::string> m_equipKindMap;
    std::map<std::string, ItemInfoPtr> m_equipArray;
    net::CommandSubscription m_check;
    bool m_conditionsRegistered = false;
};

} // namespace kv::items

#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/JSONUtil.h"
#include "game/player/ConditionManager.h"
#include "game/weapon/WeaponManager.h"
#include "net/CommandSubscription.h"
#include "net/NetCommand.h"
#include "net/messages/records/equip.h"

namespace kv::net {
class GameClient;
}
namespace kv::net::messages {
class UseWeaponNotify;
class WeaponCheckNotify;
class PlayerBagItemCheckNotify;
class UpgradeWeaponSlotAnswer;
class UseWeaponEquipAnswer;
class RobTimesCheckNotify;
class RobFragmentInfoCheckNotify;
} // namespace kv::net::messages

namespace kv::game {

// What the weapon model needs of the player and the program: the player's level and gold, the gold check with
// its prompt, toasts, the connection, the item records and the item table, and the period counters.
class WeaponSurroundings {
public:
    using ItemInfoPtr = std::shared_ptr<net::messages::GameItemInfo>;
    virtual ~WeaponSurroundings() = default;
    // 0 and 0 while there is no player.
    virtual std::int32_t playerLevel() const = 0;
    virtual std::int32_t playerGold() const = 0;
    // False on shortage, after showing its own prompt.
    virtual bool checkPlayerGold(std::int32_t gold) = 0;
    virtual void showLiteMessage(const std::string& text) = 0;
    virtual void send(const net::NetCommandPtr& command) = 0;
    virtual ItemInfoPtr itemInfo(std::string_view itemId) const = 0;
    virtual const base::JsonValue* itemConfig(std::string_view itemCode) const = 0;
    virtual double itemUpgradeAttrValue(std::string_view itemCode, std::int32_t attr, std::int32_t level) const = 0;
    // The number settings (config/numberSetting.inf), null before they are read.
    virtual const base::JsonValue* numberSettings() const = 0;
    virtual std::int32_t counterNumOfTiming(std::string_view flag) const = 0;
};

// The local player's weapons as the server tells them: collected weapons with their levels and worn equips,
// the weapon of each of the three slots and the slot levels, the held weapon equips and fragments, and the rob
// state; the requests that change them; the weapon conditions and the red points. One instance per run; what
// a player holds goes with clearAll at the exit to the login scene.
class PlayerWeaponManager {
public:
    using ItemInfoPtr = WeaponSurroundings::ItemInfoPtr;
    using WeaponInfoPtr = std::shared_ptr<net::messages::WeaponInfo>;
    static constexpr std::size_t SLOT_COUNT = 3;
    static constexpr std::int32_t HP_MAX_ADD_BASE_VALUE = 170;
    static constexpr std::int32_t PHYSICAL_ATTACK_ADD_BASE_VALUE = 140;
    static constexpr std::int32_t PHYSICAL_DEFENSE_ADD_BASE_VALUE = 150;
    // The eighteen condition names, in registration order.
    static const std::array<std::string_view, 18> CONDITIONS;

    PlayerWeaponManager(const WeaponManager& table, WeaponSurroundings& surroundings);
    ~PlayerWeaponManager();
    PlayerWeaponManager(const PlayerWeaponManager&) = delete;
    PlayerWeaponManager& operator=(const PlayerWeaponManager&) = delete;

    // Listens in front of the windows (the bag code right behind its first listener) and registers the
    // conditions.
    void init(net::GameClient& client);
    // Everything the player held: weapons, slots, slot levels, bags, rob state.
    void clearAll();
    // The player and the program as the model sees them, for the windows over it.
    WeaponSurroundings& surroundings() const { return m_env; }
    const WeaponManager& table() const { return m_table; }

    // Handlers of the server's messages.
    void onWeaponCheck(const net::messages::WeaponCheckNotify& notify);
    void onUseWeaponCheck(const net::messages::UseWeaponNotify& notify);
    void onBagCheck(const net::messages::PlayerBagItemCheckNotify& notify);
    void onWeaponSlot(const net::messages::UpgradeWeaponSlotAnswer& answer);
    void onWeaponCheckOne(const net::messages::UseWeaponEquipAnswer& answer);
    void onRobTimesCheck(const net::messages::RobTimesCheckNotify& notify);
    // The rob records are kept here as they arrive, merged by war, newest first, five at most, so the records
    // window shows them whenever it is made.
    void onRobFragmentInfo(const net::messages::RobFragmentInfoCheckNotify& notify);

    const std::vector<std::string>& equipedWeapons() const { return m_equipedWeapons; }
    std::int32_t equipedWeaponNum() const { return m_equipedWeaponNum; }
    WeaponInfoPtr getHasWeapon(std::string_view weaponId) const;
    std::int32_t getWeaponLevel(std::string_view weaponId) const;
    std::vector<std::string> getCollectedWeaponsIDArr() const;
    std::size_t collectedCount() const { return m_collectedWeapons.size(); }
    ItemInfoPtr getWeaponEquipItemInfoById(std::string_view weaponId) const;
    ItemInfoPtr getWeaponEquipItemInfo(std::string_view equipItemCode) const;
    std::int32_t getWeaponFragmentCount(std::string_view fragmentItemCode) const;
    std::optional<std::string> getUsingWeaponItemCode() const;
    // `draw(n)` answers an index below n.
    std::string getRandomWeaponItemCode(const std::function<std::uint64_t(std::uint64_t)>& draw) const;
    // The item code a slot's weapon shows: its worn equip, else its default equip; "" for an empty slot.
    std::string slotItemCode(std::size_t slot) const;

    void sendUseWeaponRequest(std::int32_t weaponSlotIndex, const std::string& useWeaponId);
    void upgradeWeapon(std::string_view weaponId);
    void sendUpgradeSlotRequest(std::int32_t slotIndex);

    // Slot levels: the server's, 0 when it told none (what the conditions read).
    std::int32_t getWeaponSlotLv(std::size_t slot) const;
    // What a slot shows: its level, 1 before the server told one.
    std::int32_t slotLevel(std::size_t slot) const;
    // A slot opens by the number of collected weapons: slot 0 always, slots 1 and 2 at weaponSetting's
    // open2thWeapon and open3thWeapon.
    bool isSlotOpen(std::size_t slot) const;
    // The number shown in a locked slot's prompt.
    std::int32_t slotOpenNumber(std::size_t slot) const;
    // The first open empty slot, if any.
    std::optional<std::size_t> openEmptySlot() const;
    std::int32_t weaponUpgradeLevel() const;
    std::int32_t getSlotUpgradeGold(std::int32_t slotLevel) const;

    std::int32_t robLeftTimes() const { return m_robLeftTimes; }
    std::int32_t robWeaponFragmentCount() const;
    const std::string& robItemCode() const { return m_robItemCode; }
    void setRobItemCode(std::string v) { m_robItemCode = std::move(v); }
    const std::string& robplayerId() const { return m_robplayerId; }
    void setRobplayerId(std::string v) { m_robplayerId = std::move(v); }
    const std::vector<std::shared_ptr<net::messages::RobWeaponFragmentInfo>>& robInfoArray() const
    {
        return m_robInfoArray;
    }
    void setRobInfoArray(std::vector<std::shared_ptr<net::messages::RobWeaponFragmentInfo>> v)
    {
        m_robInfoArray = std::move(v);
    }

    // Conditions and prompts.
    ConditionResult playerWeaponConditionFun(const std::string& conditionName, const base::JsonValue& checkValue) const;
    bool hasCollectedWeapon(std::string_view weaponId) const;
    bool hasCollectedWeapons(const base::JsonValue* weaponIds) const;
    bool hasCollectedAnyWeapons(const base::JsonValue* weaponIds) const;
    bool hasEquipedWeapon(std::string_view weaponId) const;
    bool hasEquipedWeapons(const base::JsonValue* weaponIds) const;
    bool hasEquipedAnyWeapons(const base::JsonValue* weaponIds) const;
    bool hasNotEquipedWeapons(const base::JsonValue* weaponIds) const;
    bool hasNotEquipedAnyWeapons(const base::JsonValue* weaponIds) const;
    // Red point of slot level-ups: an open slot below the player's level whose level-up the player can pay.
    bool hasCanLevelUp() const;
    // Red point of the weapon button.
    bool hasCanUpgradeWeapon() const;
    std::int32_t getWeaponFashionRankNUm(std::int32_t rank, bool typeBoo = false) const;
    std::int32_t getWeaponFragmentRankNum(std::int32_t rank) const;
    std::map<std::int32_t, double> allWeaponAttr() const;
    std::int32_t getMaxWeaponMasterAttr(std::int32_t type) const;

private:
    void recount();
    void refreshWeaponEquipMap();
    bool slotCanRise(std::size_t slot) const;

    const WeaponManager& m_table;
    WeaponSurroundings& m_env;
    std::vector<net::CommandSubscription> m_listeners;
    bool m_conditionsRegistered = false;

    std::map<std::string, WeaponInfoPtr, std::less<>> m_collectedWeapons;
    std::vector<std::string> m_equipedWeapons;
    std::int32_t m_equipedWeaponNum = 0;
    std::map<std::uint32_t, std::int32_t> m_slotLevels;
    std::map<std::uint32_t, ItemInfoPtr> m_weaponFragmentBagMap;
    std::map<std::string, double, std::less<>> m_weaponFragmentCountMap;
    std::map<std::uint32_t, ItemInfoPtr> m_weaponEquipBagMap;
    std::map<std::string, ItemInfoPtr, std::less<>> m_weaponEquipMap;
    std::int32_t m_robLeftTimes = 0;
    std::string m_robItemCode;
    std::string m_robplayerId;
    std::vector<std::shared_ptr<net::messages::RobWeaponFragmentInfo>> m_robInfoArray;
};

} // namespace kv::game

#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <rapidjson/document.h>

#include "base/JSONUtil.h"
#include "base/RecordDocument.h"
#include "game/player/ConditionManager.h"
#include "net/CommandSubscription.h"
#include "net/NetCommand.h"

namespace kv::net {
class GameClient;
}
namespace kv::net::messages {
class SoulCheckNotify;
class SoulLevelUpNotify;
class SoulEquipCheckNotify;
class SoulEquipGetAnswer;
class SoulEquipInfo;
} // namespace kv::net::messages

namespace kv::items {

// What the soul model needs of the program: the connection, the effect sounds and the message box.
class SoulSurroundings {
public:
    virtual ~SoulSurroundings() = default;
    virtual void send(const net::NetCommandPtr& command) = 0;
    virtual void playEffectSound(std::string_view sound) = 0;
    virtual void showMessageBox(const std::string& text) = 0;
};

// The soul of the local player as the server tells it: level, star, experience within the level, the worn
// soul equip and the soul equips with their fragments; the lookups into config/soulConfig.inf and the requests
// that activate and wear a soul equip. One instance per run; clearAll at the exit to the login scene.
class SoulManager {
public:
    using SoulEquipInfoPtr = std::shared_ptr<net::messages::SoulEquipInfo>;
    using AttrMap = std::map<std::string, double>;
    static constexpr std::string_view COMMON_SOULUI_STARLEVEL = "effectSound/ui/soulUIStarLevel.mp3";
    // The ten condition names, in registration order.
    static const std::array<std::string_view, 10> CONDITIONS;

    explicit SoulManager(SoulSurroundings& surroundings);
    ~SoulManager();
    SoulManager(const SoulManager&) = delete;
    SoulManager& operator=(const SoulManager&) = delete;

    // Listens in front of the windows and registers the conditions.
    void init(net::GameClient& client);
    // Keeps a copy of the table; a value that is not an object reads as an empty table.
    void initConfig(const base::JsonValue* config);
    // The player's part: level 1, star and experience 0, nothing worn, no soul equips. The table stays.
    void clearAll();

    // The program as the model sees it; the soul screen sends its feed through it too.
    SoulSurroundings& surroundings() const { return m_env; }
    std::int32_t soulLevel() const { return m_soulLevel; }
    std::int32_t starLevel() const { return m_starLevel; }
    std::int32_t soulExp() const { return m_soulExp; }
    const std::string& usedSoulEquipCode() const { return m_usedSoulEquipCode; }
    const base::JsonValue& soulConfig() const { return m_soulConfig; }
    std::int32_t maxSoulLevel() const;
    std::int32_t maxStarLevel() const;
    std::int32_t openLevel() const;
    std::vector<std::string> soulExpItems() const;
    // The soul equips' codes in table order.
    std::vector<std::string> soulEquipCodes() const;

    std::int32_t getSoulUpNeedExp(std::int32_t lv) const;
    std::int32_t getSoulUpNeedCoin(std::int32_t lv) const;
    const base::JsonValue* getSoulAttrConfig(std::int32_t soulLevel) const;
    // Null where getSoulAttrConfig is; base values once, each star's values per star.
    std::unique_ptr<AttrMap> getSoulAttrObj(std::int32_t soulLevel, std::int32_t starLevel) const;
    const base::JsonValue* getSoulEquipConfig(std::string_view code) const;
    std::string getSoulEquipModelId(std::string_view code) const;
    std::string getSoulEquipFragmentItemCode(std::string_view code) const;
    // The code whose fragment item this is, "" for none.
    std::string soulEquipOfFragment(std::string_view fragmentItemCode) const;
    SoulEquipInfoPtr getSoulEquipInfo(std::string_view code) const;
    bool hasSoulEquip(std::string_view code) const;
    std::int32_t getSoulEquipFragmentCount(std::string_view code) const;
    std::int32_t gethasSoulCount() const;
    // The soul equip of the code has just become obtainable: known, not yet activated, fragments enough.
    bool checkIsNewSoul(std::string_view code) const;

    // True when the activation request went out.
    bool enableSoulEquip(std::string_view code, bool showTips = false);
    void useSoulEquip(std::string_view code);

    void onSoulCheck(const net::messages::SoulCheckNotify& notify);
    void onSoulCMD(const net::messages::SoulLevelUpNotify& notify);
    void onSoulEquipCheck(const net::messages::SoulEquipCheckNotify& notify);
    void onGetSoulEquip(const net::messages::SoulEquipGetAnswer& answer);

    game::ConditionResult soulConditionFun(const std::string& conditionName, const base::JsonValue& checkValue) const;
    // The last step of init: the ten names answer from this model until it ends.
    void regCondition();

private:
    SoulSurroundings& m_env;
    std::vector<net::CommandSubscription> m_listeners;
    bool m_conditionsRegistered = false;
    std::int32_t m_soulLevel = 0;
    std::int32_t m_starLevel = 0;
    std::int32_t m_soulExp = 0;
    std::string m_usedSoulEquipCode;
    base::TableDocument m_soulConfig;
    std::map<std::string, const base::JsonValue*, std::less<>> m_soulEquipConfig;
    std::map<std::string, SoulEquipInfoPtr, std::less<>> m_soulEquipInfoMap;
};

} // namespace kv::items

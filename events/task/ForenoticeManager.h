#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/RunSlot.h"
#include "net/CommandSubscription.h"

namespace kv::net {
class GameClient;
}
namespace kv::net::messages {
class PlayerLevelUpNotify;
}

namespace kv::events {

class EventServices;

// What the copy forenotice reads of the hero copies, kept by the heroes feature.
class HeroCopyRecords {
public:
    // The highest difficulty reached (1-based), 0 when none.
    virtual std::int32_t maxDifficultyRank(std::int32_t heroType) const = 0;
    // The monster waves of a difficulty (0-based), 0 when there is no such difficulty.
    virtual std::int32_t monsterWave(std::int32_t heroType, std::int32_t difficulty) const = 0;

protected:
    ~HeroCopyRecords() = default;
};

// The hero trials as the run keeps them (the progress records and the trial table).
class TrialCopyRecords final : public HeroCopyRecords {
public:
    std::int32_t maxDifficultyRank(std::int32_t heroType) const override;
    std::int32_t monsterWave(std::int32_t heroType, std::int32_t difficulty) const override;
};

// The level and copy forenotices: whether a level forenotice waits or may show now (never during a battle),
// the lines of both kinds from the number settings, and the opening of the window. One instance per run; the
// window reads the current one.
class ForenoticeManager {
public:
    static constexpr std::string_view LEVEL_FORENOTICE = "level_forenotice";
    static constexpr std::string_view COPY_FORENOTICE = "copy_forenotice";
    static constexpr std::int32_t FONT_SIZE = 30;

    explicit ForenoticeManager(const HeroCopyRecords* copies = nullptr);
    ~ForenoticeManager();
    ForenoticeManager(const ForenoticeManager&) = delete;
    ForenoticeManager& operator=(const ForenoticeManager&) = delete;

    static ForenoticeManager* current();
    // A level-up makes a level forenotice pending and asks to show it.
    void listen(net::GameClient& client);

    bool showLvUI() const { return m_showLvUI; }
    void setShowLvUI(bool value) { m_showLvUI = value; }
    bool showBattleUI() const { return m_showBattleUI; }
    void setShowBattleUI(bool value) { m_showBattleUI = value; }
    bool canShowLvUI() const { return !m_showBattleUI && !m_showLvUI; }
    // Opens the level forenotice when one is pending, no battle plays, the switch is on and the level has lines.
    void showLvForenoticeUI();
    // Opens the copy forenotice of a hero type when nothing else waits.
    bool showCopyForenoticeUI(std::int32_t heroType);
    void onPlayerLevelUp(const net::messages::PlayerLevelUpNotify& cmd);
    // The window-system reset and the exit to the login scene.
    void recoveryToInit();

    // What the next showing builds: LEVEL_FORENOTICE or COPY_FORENOTICE, and the copy's hero type.
    const std::string& typeForenotice() const { return m_typeForenotice; }
    std::int32_t copyCode() const { return m_copyCode; }

    static bool getOpen();
    // The last entry of the level wins; "" when none.
    static std::string getString(std::int32_t level);
    // Level, stamina, then the configured lines; empty when the level has none.
    static std::vector<std::string> getStringArr(std::int32_t level);
    static std::int32_t getLevelUpSp(std::int32_t level);
    std::vector<std::string> getCopyStringArr(std::int32_t code) const;
    std::string getStringByRank(std::int32_t code) const;
    std::string getStringByMonster(std::int32_t code) const;

    // The local player's level (0 without one).
    static std::int32_t currentLevel();

private:
    const HeroCopyRecords* m_copies;
    bool m_showLvUI = false;
    bool m_showBattleUI = false;
    std::string m_typeForenotice{LEVEL_FORENOTICE};
    std::int32_t m_copyCode = -1;
    net::CommandSubscription m_levelUp;
    base::RunSlotFill<EventServices, ForenoticeManager> m_slot;
};

} // namespace kv::events

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "net/KeyedMap.h"

namespace kv::net::messages {
class PlayBattleNotify;
}

namespace kv::game {
class GameRole;
}

namespace kv::battle {

// What playback drives on the battle HUD. The HUD window implements it; until one is installed the manager
// keeps a plain one that only counts, so playback never meets a missing HUD.
class IBattleHud {
public:
    virtual ~IBattleHud() = default;
    virtual void battleType(std::int32_t /*type*/, const net::KeyedMap<std::string>& /*awardHpItems*/) { }
    virtual void showTeamInfo(const net::messages::PlayBattleNotify& /*record*/) { }
    virtual void setTeamMaxHP(bool left, std::int32_t maxHp) = 0;
    // A signed change of a side's bar.
    virtual void setTeamHP(bool left, std::int32_t change) = 0;
    // Adds to both the current value and the maximum.
    virtual void addTeamHP(bool left, std::int32_t hp, std::int32_t maxHp) = 0;
    virtual std::int32_t getTeamHitNumber(bool /*left*/) const { return 0; }
    virtual void resetEnergy() { }
    virtual void setOpenEnergy(std::int32_t /*count*/, bool /*left*/) { }
    virtual void changeEnergy(std::int32_t /*change*/, bool /*left*/) { }
    virtual void showAwardItem(game::GameRole& /*role*/) { }
    virtual void setRoundCount(std::int32_t /*round*/) { }
    virtual void setShowWave(std::int32_t /*wave*/) { }
    virtual void setAwardItems(const net::KeyedMap<std::uint32_t>& /*items*/) { }
    virtual void resetHitAndCombo() { }
    virtual void clearCombo() { }
    // Skill playback: a hit of a side (1 left, 2 right), the grade of a finished chain, a combined skill.
    virtual void setTeamHitNubmer(std::int32_t /*teamSide*/, std::int32_t /*hitAdd*/ = 1) { }
    virtual void tipSetGood() { }
    virtual void setComboNumber(std::int32_t /*comboAdd*/ = 1) { }
    virtual void showKoEffect() { }
    // A link of a hero of the left side joins the list; a chain position above 0 and the previous skill's
    // effect type mark a link that continues a chain.
    virtual void addComboUI(const std::string& /*merId*/, const std::string& /*skillName*/,
                            std::int32_t /*chainPosition*/ = 0, const std::string& /*skillEffect*/ = {})
    {
    }
    // The link chain's count, kept on the HUD for the skill step.
    virtual std::int32_t skillContNum() const { return 0; }
    virtual void setSkillContNum(std::int32_t /*count*/) { }
    // Damage shown on a role: the campaign battles throw coins from it.
    virtual void addCoinThrow(game::GameRole& /*role*/, std::int32_t /*coins*/) { }
    virtual void battleEnd() { }
    virtual void reSetSpeed() { }
    // The newest combo entry's place in the chain and the previous skill's effect type, once the chain
    // continues; the special effect of a link skill; the energy burst on a hero paying a link.
    virtual void setComboInfo(std::int32_t /*skillContNum*/, const std::string& /*oldSkillEffect*/) { }
    virtual void showSpecialEff(const std::string& /*skillCode*/) { }
    virtual void showEnergyEffect(game::GameRole& /*role*/) { }
    // The HUD stands on the screen (special effects show only then).
    virtual bool isOnScreen() const { return false; }
};

// The HUD's numbers as playback reports them (the team bars, the round and wave shown, the energy cells).
class BattleHudState : public IBattleHud {
public:
    struct Side {
        // Sums of server numbers: 64-bit, so members near the 32-bit limit do not wrap.
        std::int64_t maxHp = 0;
        std::int64_t hp = 0;
        std::int32_t energy = 0;
        std::int32_t openEnergy = 0;
        std::int32_t hits = 0;
    };
    void setTeamMaxHP(bool left, std::int32_t maxHp) override
    {
        side(left).maxHp = maxHp;
        side(left).hp = maxHp;
    }
    void setTeamHP(bool left, std::int32_t change) override { side(left).hp += change; }
    void addTeamHP(bool left, std::int32_t hp, std::int32_t maxHp) override
    {
        side(left).hp += hp;
        side(left).maxHp += maxHp;
    }
    void resetEnergy() override { m_left.energy = m_right.energy = 0; }
    void setOpenEnergy(std::int32_t count, bool left) override { side(left).openEnergy = count; }
    void changeEnergy(std::int32_t change, bool left) override { side(left).energy += change; }
    void setRoundCount(std::int32_t round) override { m_round = round; }
    void setShowWave(std::int32_t wave) override { m_wave = wave; }
    void setTeamHitNubmer(std::int32_t side, std::int32_t hits) override
    {
        (side == 1 ? m_left : m_right).hits += hits;
    }
    void setComboNumber(std::int32_t count) override { m_combo += count; }
    void addComboUI(const std::string& /*merId*/, const std::string& /*skillName*/, std::int32_t /*chainPosition*/,
                    const std::string& /*skillEffect*/) override
    {
        ++m_comboEntries;
    }
    void showEnergyEffect(game::GameRole& /*role*/) override { ++m_energyEffects; }
    void showKoEffect() override { ++m_koShown; }
    void resetHitAndCombo() override { m_combo = 0; }
    std::int32_t combo() const { return m_combo; }
    std::int32_t comboEntries() const { return m_comboEntries; }
    std::int32_t energyEffects() const { return m_energyEffects; }
    std::int32_t koShown() const { return m_koShown; }
    const Side& left() const { return m_left; }
    const Side& right() const { return m_right; }
    std::int32_t round() const { return m_round; }
    std::int32_t wave() const { return m_wave; }

private:
    Side& side(bool left) { return left ? m_left : m_right; }
    Side m_left;
    Side m_right;
    std::int32_t m_round = -1;
    std::int32_t m_wave = 0;
    std::int32_t m_combo = 0;
    std::int32_t m_comboEntries = 0;
    std::int32_t m_energyEffects = 0;
    std::int32_t m_koShown = 0;
};

// The loading screen shown while a battle prepares. It calls BattleManager::startBattle once its opening
// ends. Until the real screen is installed the manager uses one that starts the battle 1,000 ms after the
// battle is ready.
class IBattleLoadingScreen {
public:
    virtual ~IBattleLoadingScreen() = default;
    virtual void showBattleInfo(const net::messages::PlayBattleNotify& /*record*/) { }
    virtual void showClose() { }
    // Seconds the covering animation takes.
    virtual double tweenTime() const { return 0.4; }
    virtual void loadingComplete() = 0;
    // Drops a pending start (the battle was torn down or replaced).
    virtual void cancel() { }
    virtual bool isShow() const { return false; }
};

// The two result screens: the campaign-style one and the common one. Without them the battle ends by itself.
struct BattleResultScreens {
    std::function<void(const net::messages::PlayBattleNotify&, std::int32_t maxDamage, std::int32_t maxHits)>
        showSimpleBattleWinLose;
    std::function<void(const net::messages::PlayBattleNotify&, std::int32_t maxDamage, std::int32_t maxHits)>
        showBattleWinLose;
};

// The plot player the plot step hands over to.
struct BattlePlotHooks {
    std::function<void(const std::string& plotId)> startPlot;
    std::function<bool()> isPlaying;
    std::function<void()> stopAndClearCurrentPlot;
};

} // namespace kv::battle

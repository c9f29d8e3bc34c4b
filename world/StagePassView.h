#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kv::net::messages {
class PassActMapRequest;
}

namespace kv::world {

// What the pass flow needs of features built elsewhere (formation, heroes, plots, bag, battle results, item
// pop-ups). The program implements it in app/; each default is the answer of a game without that feature.
class ActMapEnvironment {
public:
    virtual ~ActMapEnvironment() = default;
    // A hero stands in the fighting formation.
    virtual bool hasFightMercenary() { return true; }
    // The default formation has no hero on the leader site "0".
    virtual bool leaderSiteEmpty() { return false; }
    // The formation screen sends the request after the player has set a formation.
    virtual void handToFormation(std::shared_ptr<net::messages::PassActMapRequest> /*request*/) { }
    // Starts a plot; true when it is playing afterwards, and then `onComplete` runs when it ends.
    virtual bool startPlot(const std::string& /*plotId*/, std::function<void()> /*onComplete*/) { return false; }
    virtual bool hasFreeBagCells(std::int32_t /*count*/) { return true; }
    // True when a battle-bonus step has started (it shows the campaign screen again when done).
    virtual bool showBattleBonus() { return false; }
    virtual std::int32_t battleBonusTimes() { return 0; }
    // Plays a configured battle ahead of the pass.
    virtual void playFixBattle(const std::string& /*fixBattleId*/) { }
    // Holds (true) or releases the item-gain pop-ups the pass brings.
    virtual void holdItemPopups(bool /*hold*/) { }
    virtual void showNextItemPopup() { }
    // What the new level unlocks, and a combat-power rise kept while a battle loaded.
    virtual void showLvForenotice() { }
    virtual void showPendingScoreChange() { }
};

// The campaign screen as the pass flow drives it: the role on the stage path, the effects, the messages. The
// screen implements it; tests record it.
class StagePassView {
public:
    enum class Box { LiteNoSp, MustFightMercenary, LevelNotEnough, BagLimit, AreaTimesFull };
    // Experience, gold, campsite stamina, arena challenges.
    using Gains = std::array<std::int32_t, 4>;

    virtual ~StagePassView() = default;
    virtual std::int32_t playerSp() const = 0;
    virtual std::int32_t playerLevel() const = 0;
    virtual bool isOpenUI() const = 0;
    // The screen is on the stage (shown and not covered by the battle).
    virtual bool onStage() const = 0;
    virtual bool isCreatePath() const = 0;
    virtual const std::string& roleAtPieceCode() const = 0;
    virtual std::string shownLevelMapCode() const = 0;

    virtual void playSound(std::string_view res) = 0;
    // `args` are the text's placeholders; `onConfirm` runs on the box's confirmation.
    virtual void showBox(Box box, std::vector<std::string> args = {}, std::function<void()> onConfirm = {}) = 0;
    // False when no window of the name is registered.
    virtual bool openWindow(std::string_view name) = 0;
    virtual void closeWindow(std::string_view name) = 0;
    // The level-map pass window for the stage last cleared and its level map.
    virtual void showLevelMapPass(const std::string& actMapCode, const std::string& levelMapCode) = 0;

    virtual void setRolePiece(const std::string& code, bool showMove) = 0;
    virtual void setLevelMap(const std::string& levelMapCode) = 0;
    virtual void refreshMapFriends() = 0;
    virtual void checkNextPath(const std::string& code) = 0;
    virtual void setPassedActMapIndex(std::int32_t index) = 0;
    // The entry effect of an act type at the screen's centre; its length in milliseconds, 0 without one.
    virtual double showEntryEffect(std::int32_t actType) = 0;
    virtual void showAddExpEffect(std::int32_t exp) = 0;
    virtual void showAddGoldEffect(std::int32_t gold) = 0;
    virtual void showGains(const Gains& gains) = 0;
    virtual void showLevelUpEffect() = 0;
    // The two teleport effects on the role; the lengths in milliseconds of the first and the second.
    virtual std::array<double, 2> showTeleport() = 0;
    virtual void hideExpBarTip() = 0;
    virtual void checkGuide() = 0;
};

} // namespace kv::world

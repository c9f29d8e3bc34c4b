#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/playback/BattleController.h"
#include "engine/map/KvMap.h"

namespace kv::battle {

// The scene of a battle: an engine map whose configuration also holds the seats of both sides ("battle":
// {"leftSeat": [...], "rightSeat": [...]}, each seat {"x", "y", "row"}), the owner of the battle controller,
// which it advances from its tick on the battle juggler. Create with create() so the seats are read during
// creation; the controller plays for `host` (none: no step plays).
class BattleMap : public engine::KvMap {
public:
    struct Seat {
        std::int32_t x = 0;
        std::int32_t y = 0;
        std::int32_t row = 0;
    };

    explicit BattleMap(std::string mCode);
    ~BattleMap() override;
    // Builds the map, reads its seats, makes the controller and joins the battle juggler.
    static std::shared_ptr<BattleMap> create(std::string mCode, BattleController::Host* host = nullptr);
    void initBattleMap(BattleController::Host* host = nullptr);

    // Kept after destroy (emptied, without its map) until the map itself goes.
    BattleController* battleController() const { return m_battleManager.get(); }
    std::function<void()> battleCompletedCallBack;

    const std::vector<Seat>& leftSeatList() const { return m_leftSeatList; }
    const std::vector<Seat>& rightSeatList() const { return m_rightSeatList; }
    const std::array<std::vector<Seat>, 3>& leftRowSeatList() const { return m_leftRowSeatList; }
    const std::array<std::vector<Seat>, 3>& rightRowSeatList() const { return m_rightRowSeatList; }

    void parseMapConfig() override;
    virtual void parseBattleSeat();
    // rl 0 is the left side, any other value the right; a side without seats places the role at the map's
    // centre line on its own half so it is still seen.
    virtual void addRoleToSeat(GameRole& role, std::int32_t seatIndex, std::int32_t rl, std::uint32_t atRow = 0,
                               double monsterScale = 0);
    virtual void onBattleCompleted();

    // The controller gets whole battle milliseconds; the fraction cut off is carried to the next tick.
    void advanceTime(double time) override;
    void destroy(bool disposeAll = true) override;

private:
    std::unique_ptr<BattleController> m_battleManager;
    std::vector<Seat> m_leftSeatList;
    std::vector<Seat> m_rightSeatList;
    std::array<std::vector<Seat>, 3> m_leftRowSeatList;
    std::array<std::vector<Seat>, 3> m_rightRowSeatList;
    double m_timeCarryMS = 0;
};

} // namespace kv::battle

#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "server/WorldFeature.h"

namespace kv::world {

// The hero trials. An attempt (1575) is answered only after the world checks, in order: a trial of the table
// (config/soulTempleConfig.inf) whose hero the player has summoned, the open level (mercCopyOpenLevel), an
// attempt left today (restoreTimesEachDay plus the VIP row's addMercCopyTime plus those bought, less those
// used), the trial's conditions ("playerLevelGE", "vipLevelGE"; any other name refuses), for a sweep the VIP
// level (clearMercCopyVipLv) and some progress, and last the stamina of the current difficulty, which it
// charges. A challenge is a battle of type 104 against the reached wave; a win adds WIN_VALUE of progress
// (up to the total), climbs the difficulties it passes and reaches the next wave. A sweep fights nothing and
// pays, for each wave reached, the wave's gold and experience and one of each shown reward as a chest gain.
// Every attempt and every refusal ends with the trial's record (1584) and its counters (1280), which entry
// sends too. Attempts used reset with each calendar day (UTC).
// State: {"day": d, "trials": {"<code>": {"max": r, "doing": r, "wave": w, "value": v, "used": n, "bought": n}}}.
class HeroTrialFeature : public WorldFeature {
public:
    static constexpr std::string_view NAME = "heroTrials";
    static constexpr std::int32_t BATTLE_TYPE = 104;
    static constexpr std::int32_t FROM_CHEST = 23;
    static constexpr std::int32_t WIN_VALUE = 50;
    static constexpr std::int32_t WAVE_GOLD = 100;
    static constexpr std::int32_t WAVE_EXP = 30;

    std::string_view name() const override { return NAME; }
    std::vector<net::CommandClass> requests() const override;
    void handle(WorldPlayer& player, const net::NetCommand& request) override;
    void enterWorld(WorldPlayer& player) override;
};

} // namespace kv::world

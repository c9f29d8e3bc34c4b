#pragma once
// The HUD's run services for one test, made with the test and dropped with it, so every case starts with no
// guide, no prompt timer, no town and every source at its default, as a new run does. A case sets what its
// sources answer.

#include <cstdint>
#include <functional>

#include "hud/HudServices.h"

namespace kv::hud::test {

class TestHud : public HudSources {
public:
    // Empty: the HUD's default.
    std::function<std::int32_t()> loginBonusLevel;
    std::function<std::int32_t()> invitations;
    std::function<std::int32_t()> presents;
    std::function<std::int32_t()> arenaChallenges;
    std::function<std::int64_t()> now;
    std::function<bool()> dayFree;
    std::function<std::int32_t()> dayFreeTimes;

    TestHud() = default;
    TestHud(const TestHud&) = delete;
    TestHud& operator=(const TestHud&) = delete;

    HudServices& services() { return m_services; }

    std::int32_t loginBonusOpenLevel() override { return loginBonusLevel ? loginBonusLevel() : 0; }
    std::int32_t inviteBattleCount() override { return invitations ? invitations() : 0; }
    std::int32_t presentSpCount() override { return presents ? presents() : 0; }
    std::int32_t arenaChallengeNum() override { return arenaChallenges ? arenaChallenges() : 0; }
    std::int64_t clock() override { return now ? now() : HudSources::clock(); }
    bool isDayFreeTimes() override { return dayFree && dayFree(); }
    std::int32_t freeTimes() override { return dayFreeTimes ? dayFreeTimes() : 0; }

private:
    HudServices m_services{this};
};

} // namespace kv::hud::test

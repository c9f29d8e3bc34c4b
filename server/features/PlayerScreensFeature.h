#pragma once

#include <map>
#include <string>

#include "server/WorldFeature.h"

namespace kv::world {

// What the player's own screens ask of the world: a new head portrait (VIP heads need VIP level 1) and the
// attribute points (added within the free points and the cap of the level, or reset, paid above level 30).
// The points are kept per player; the head is the player's record.
class PlayerScreensFeature : public WorldFeature {
public:
    static constexpr std::int32_t MAX_HEAD_INDEX = 15;
    static constexpr std::int32_t FIRST_VIP_HEAD = 10;
    static constexpr std::int32_t POINTS_PER_LEVEL = 5;
    // The demo's number settings: attrPoint.startMaxPoint, attrPoint.maxPointEachLevel, spSetting.resetSpCost.
    static constexpr std::int32_t START_MAX_POINT = 10;
    static constexpr std::int32_t MAX_POINT_EACH_LEVEL = 2;
    static constexpr std::int32_t RESET_COST = 20;
    static constexpr std::uint32_t FREE_RESET_LEVEL = 30;

    std::string_view name() const override { return "playerScreens"; }
    std::vector<net::CommandClass> requests() const override;
    void handle(WorldPlayer& player, const net::NetCommand& request) override;
    void enterWorld(WorldPlayer& player) override;
    // A new level frees points: the client hears them within a second of the level-up.
    void tick(WorldPlayer& player) override;
    void left(std::string_view playerId) override
    {
        if (const auto it = m_pointsLevel.find(playerId); it != m_pointsLevel.end())
            m_pointsLevel.erase(it);
    }

private:
    void resendPoints(WorldPlayer& player);
    // The level each player's free points were last sent for.
    std::map<std::string, std::uint32_t, std::less<>> m_pointsLevel;
};

} // namespace kv::world

#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "game/map/GameRole.h"

namespace kv::game {
class CampaignModel;
}
namespace kv::net::messages {
class RemotePlayerInfo;
}
namespace kv::scene {
class Juggler;
class Tween;
} // namespace kv::scene

namespace kv::world {

class ActMapPieceMap;

// Another player walking the stage path: a hero role standing on a stage piece that walks one piece forward
// after a random wait, longer the further it stands from the player, until no piece lies ahead.
class GameActPlayer : public game::GameMercenary {
public:
    // What a walker needs of the screen: the clock its waits use, the juggler its walks run on, and the screen's
    // rule of one visible walker per stage, told before and after every walk.
    struct Walk {
        std::function<std::int64_t()> now;
        scene::Juggler* juggler = nullptr;
        std::function<void(std::int32_t index, GameActPlayer& walker)> visibleAt;
        // A random integer from min to max, both included.
        std::function<std::int32_t(std::int32_t min, std::int32_t max)> randomInt;
    };
    static constexpr std::int64_t NEVER = std::numeric_limits<std::int64_t>::max();

    GameActPlayer(std::string mercenaryId, std::string modelId, engine::KvTextureManager* textureManager);
    ~GameActPlayer() override;

    // Null when no hero of the record's leader (or the default leader) is configured.
    static std::shared_ptr<GameActPlayer> create(net::messages::RemotePlayerInfo& info,
                                                 std::shared_ptr<ActMapPieceMap> pieceMap,
                                                 const game::CampaignModel& model, Walk walk,
                                                 engine::KvTextureManager* textureManager = nullptr);

    // Walks in again as the robot of `info` from its stage, keeping the figure, label and tween built: false, and
    // nothing changed, when the record's hero or soul needs another figure.
    bool walkAgain(net::messages::RemotePlayerInfo& info);
    void refreshNextMoveTime();
    void checkRoleMove();
    void onRoleMoveDone();
    bool isMoveDone() const { return m_moveDone; }
    bool isMoving() const { return m_isMoving; }
    std::int32_t currActMapIndex() const { return m_currActMapIndex; }
    std::int64_t nextMoveTime() const { return m_nextMoveTime; }
    void destroy() override;

private:
    std::int32_t m_currActMapIndex = 0;
    std::int64_t m_nextMoveTime = 0;
    bool m_isMoving = false;
    bool m_moveDone = false;
    // One tween for every step, set up anew each time: walking on allocates nothing once it has walked.
    std::shared_ptr<scene::Tween> m_roleMoveTween;
    std::weak_ptr<ActMapPieceMap> m_pieceMap;
    const game::CampaignModel* m_model = nullptr;
    Walk m_walk;
};

} // namespace kv::world

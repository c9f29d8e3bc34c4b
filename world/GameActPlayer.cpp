/*
 * Moves another player's hero along the stage path one piece at a time. create builds the figure
 * and sets its first wait; checkRoleMove, called repeatedly, starts a walk once that wait is over;
 * the tween's completion runs onRoleMoveDone, which counts the stage up and sets the next wait.
 * The cycle ends when m_moveDone is set, and walkAgain restarts the same figure from another
 * record. The juggler and the campaign model are held as bare pointers and must outlive the
 * walker.
 */
#include "world/GameActPlayer.h"

#include "base/JSONUtil.h"
#include "engine/core/KvActDirDisplay.h"
#include "game/hero/MercenaryManager.h"
#include "game/map/ActMapManager.h"
#include "game/player/NumberSetting.h"
#include "net/messages/records/remotePlayer.h"
#include "scene/animation/Juggler.h"
#include "scene/animation/Transitions.h"
#include "scene/animation/Tween.h"
#include "world/ActMapStageMark.h"
#include "world/ActMapStagePath.h"

namespace kv::world {

using base::JSONUtil;

GameActPlayer::GameActPlayer(std::string mercenaryId, std::string modelId, engine::KvTextureManager* textureManager)
    : GameMercenary(std::move(mercenaryId), std::move(modelId), textureManager)
{
}

GameActPlayer::~GameActPlayer()
{
    if (m_roleMoveTween && m_walk.juggler)
        m_walk.juggler->remove(m_roleMoveTween);
}

namespace {

// Writes the default into the caller's record, so create and walkAgain work with the same leader
// id.
void fillDefaultLeader(net::messages::RemotePlayerInfo& info)
{
    if (info.leaderMerId.empty())
        info.leaderMerId = JSONUtil::getStr(game::NumberSetting::configObj(), {"defaultLeaderMerId"});
}

} // namespace

std::shared_ptr<GameActPlayer> GameActPlayer::create(net::messages::RemotePlayerInfo& info,
                                                     std::shared_ptr<ActMapPieceMap> pieceMap,
                                                     const game::CampaignModel& model, Walk walk,
                                                     engine::KvTextureManager* textureManager)
{
    fillDefaultLeader(info);
    const base::JsonValue* row = game::MercenaryManager::getMercenaryConfig(info.leaderMerId);
    if (!row || !row->IsObject())
        return nullptr;
    auto role = std::make_shared<GameActPlayer>(info.leaderMerId, JSONUtil::getStr(row, {"modelId"}), textureManager);
    role->init();
    role->m_pieceMap = pieceMap;
    role->m_model = &model;
    // The clock, random source, model and stage index must be in place before refreshNextMoveTime
    // below, which reads them all.
    role->m_walk = std::move(walk);
    role->m_currActMapIndex = static_cast<std::int32_t>(info.openActMapIndex);
    if (!info.soulEquipCode.empty())
        role->setSoulEquip(info.soulEquipCode);
    if (ActMapPiece* piece = pieceMap ? pieceMap->getPieceByActMapIndex(role->m_currActMapIndex) : nullptr) {
        role->setX(piece->targetX());
        role->setY(piece->targetY());
    }
    role->setId(info.playerId);
    // The steps' tween made with room for a move, so that no step, the first included, allocates.
    role->m_roleMoveTween = std::make_shared<scene::Tween>(std::static_pointer_cast<scene::DisplayObject>(role), 1.0,
                                                           scene::Transitions::LINEAR);
    role->m_roleMoveTween->moveTo(role->x(), role->y());
    role->refreshNextMoveTime();
    return role;
}

// Refuses while a walk is running, because the tween and m_isMoving still belong to that step. An
// empty leader in the record is compared as the default one.
bool GameActPlayer::walkAgain(net::messages::RemotePlayerInfo& info)
{
    fillDefaultLeader(info);
    // A soul is a part added to the figure and never taken off: another soul, or none, needs a new figure.
    if (info.leaderMerId != mercenaryId() || info.soulEquipCode != currentSoulEquipCode() || m_isMoving)
        return false;
    m_currActMapIndex = static_cast<std::int32_t>(info.openActMapIndex);
    // checkRoleMove does nothing while this is set, so a walker that reached the end needs it
    // cleared.
    m_moveDone = false;
    const std::shared_ptr<ActMapPieceMap> map = m_pieceMap.lock();
    // Where the map puts a walker it is given.
    if (ActMapPiece* piece = map ? map->getPieceByActMapIndex(m_currActMapIndex) : nullptr) {
        setX(piece->x());
        setY(piece->y());
    }
    setVisible(true);
    setAndShowLabel(info.name, true);
    updateLabelSize();
    setAndShowVipIcon(static_cast<std::int32_t>(info.vipLevel));
    refreshNextMoveTime();
    return true;
}

// The next start is now plus a random wait in milliseconds plus a distance wait in seconds. At
// 50000, with a random 2000 and 3 seconds for the distance, it is 55000.
void GameActPlayer::refreshNextMoveTime()
{
    const game::CampaignModel* model = m_model;
    const std::int64_t now = m_walk.now ? m_walk.now() : 0;
    const auto setting = [model](const char* key, std::int32_t fallback) {
        const rapidjson::Value* config = model ? model->friendConfig() : nullptr;
        return JSONUtil::getObject(config, {key}) ? JSONUtil::getInt(config, {key}) : fallback;
    };
    const std::int32_t low = setting("roleMoveMin", 1000);
    // Keeps the range valid when only the minimum is configured: 4000 against the default 3000
    // gives 4000 to 4000.
    const std::int32_t high = std::max(low, setting("roleMoveMax", 3000));
    const std::int32_t wait = m_walk.randomInt ? m_walk.randomInt(low, high) : low;
    // Signed: a walker on stage 7 with the player on stage 4 gives 3, one on stage 2 gives -2.
    const std::int32_t distance = model ? m_currActMapIndex - model->getActMapIndex(model->playerAtActMapCode()) : 0;
    const std::int32_t seconds = model ? model->getNextMoveTime(distance) : game::CampaignModel::NO_MOVE_TIME;
    // Without a table of waits by distance the walker stays where it stands.
    if (seconds == game::CampaignModel::NO_MOVE_TIME) {
        m_nextMoveTime = NEVER;
        return;
    }
    m_nextMoveTime = now + wait + std::int64_t{1000} * seconds;
}

void GameActPlayer::checkRoleMove()
{
    const std::int64_t now = m_walk.now ? m_walk.now() : 0;
    if (now < m_nextMoveTime || m_isMoving || m_moveDone || !m_roleMoveTween)
        return;
    const std::shared_ptr<ActMapPieceMap> map = m_pieceMap.lock();
    ActMapPiece* next = map ? map->getPieceByActMapIndex(m_currActMapIndex + 1) : nullptr;
    if (!next) {
        // No piece ahead, or the map is gone: no further attempt is made until walkAgain clears
        // the flag.
        m_moveDone = true;
        return;
    }
    if (m_walk.visibleAt)
        m_walk.visibleAt(m_currActMapIndex, *this);
    // The same tween serves each step, so it leaves the juggler before it is reset.
    if (m_roleMoveTween && m_walk.juggler)
        m_walk.juggler->remove(m_roleMoveTween);
    const rapidjson::Value* config = m_model ? m_model->friendConfig() : nullptr;
    const double time =
        JSONUtil::getObject(config, {"roleMoveTime"}) ? JSONUtil::getNumber(config, {"roleMoveTime"}) : 1.0;
    m_roleMoveTween->reset(std::static_pointer_cast<scene::DisplayObject>(shared_from_this()), time,
                           scene::Transitions::LINEAR);
    m_roleMoveTween->moveTo(next->targetX(), next->targetY());
    // The walker owns the tween, and a tween whose target (the walker) has died calls nothing: the walker
    // itself is safe to capture, and a bare pointer keeps the callback off the heap.
    m_roleMoveTween->setOnComplete([this] { onRoleMoveDone(); });
    if (m_walk.juggler)
        m_walk.juggler->add(m_roleMoveTween);
    m_isMoving = true;
    doAction(game::RoleAction::WALK, getActionDefaultTime(game::RoleAction::WALK), -1);
    setDir(next->targetX() < x() ? engine::KvActDirDisplay::DIR_LEFT : engine::KvActDirDisplay::DIR_RIGHT);
}

// The stage is counted up before refreshNextMoveTime, whose distance is measured from the new
// stage. m_isMoving is cleared before visibleAt, so the callback sees a standing walker. The check
// for a further piece ends the cycle at once instead of after another wait.
void GameActPlayer::onRoleMoveDone()
{
    doDefaultAction();
    ++m_currActMapIndex;
    refreshNextMoveTime();
    m_isMoving = false;
    if (m_walk.visibleAt)
        m_walk.visibleAt(m_currActMapIndex, *this);
    const std::shared_ptr<ActMapPieceMap> map = m_pieceMap.lock();
    if (!map || !map->getPieceByActMapIndex(m_currActMapIndex + 1))
        m_moveDone = true;
}

void GameActPlayer::destroy()
{
    GameMercenary::destroy();
    if (m_roleMoveTween && m_walk.juggler)
        m_walk.juggler->remove(m_roleMoveTween);
    // Without a tween checkRoleMove returns at once, so a destroyed walker starts no new step.
    m_roleMoveTween.reset();
    m_pieceMap.reset();
}

} // namespace kv::world

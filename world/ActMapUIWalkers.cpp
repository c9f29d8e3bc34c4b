/*
 * Fills the campaign map with walking figures for the friends the server listed, and replaces each
 * one that finishes its walk with a drawn robot. A notification only marks the list as due;
 * refreshMapFriends then rebuilds it, and addMapFriends adds those on the next stage. advanceTime
 * moves the walkers and sends finished ones in again. m_friendRoles pairs each walker with its
 * record, and the record's playerId must match the key under which the map holds the walker.
 * Visibility passes keep walkers from crowding one stage.
 */
#include "world/ActMapUI.h"

#include <algorithm>
#include <cmath>

#include "base/Environment.h"
#include "base/JSONUtil.h"
#include "engine/basic/KvEng.h"
#include "engine/effect/KvEffect.h"
#include "engine/effect/KvEffectManager.h"
#include "engine/effect/moveEffect/EffectMovers.h"
#include "game/map/ActMapManager.h"
#include "game/map/GameRole.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/NumberSetting.h"
#include "net/messages/login/player.h"
#include "net/messages/records/player.h"
#include "platform/Log.h"
#include "platform/files/FileRoot.h"
#include "scene/animation/Juggler.h"
#include "scene/animation/Tween.h"
#include "scene/touch/TouchEvent.h"
#include "ui/kit/WindowKit.h"
#include "ui/text/DiversityManager.h"
#include "ui/texture/UITextureCache.h"
#include "ui/tips/TouchTipsManager.h"
#include "world/ActLevelMapPassUI.h"
#include "world/ActMapNameBar.h"
#include "world/ActMapStagePath.h"
#include "world/ChestMapUI.h"
#include "world/VoskWorldMapUI.h"

namespace kv::world {

using namespace net::messages;

// Builds a walker and lists it with its record. A failed build leaves the list untouched and
// returns null.
std::shared_ptr<GameActPlayer> ActMapUI::addWalker(const std::shared_ptr<net::messages::RemotePlayerInfo>& info)
{
    auto walker = makeWalker(info);
    if (!walker)
        return nullptr;
    m_friendRoles.emplace_back(info, walker);
    // Room for every walker to finish in one pass: the pass itself then never grows the list.
    m_doneScratch.reserve(m_friendRoles.size());
    return walker;
}

std::shared_ptr<GameActPlayer> ActMapUI::makeWalker(const std::shared_ptr<net::messages::RemotePlayerInfo>& info)
{
    if (!info || !m_pieceMap)
        return nullptr;
    GameActPlayer::Walk walk;
    walk.now = [] { return base::Environment::getTimer(); };
    walk.juggler = m_clocks.ui;
    // The walker keeps this callback and the screen keeps the walker, so a strong pointer here
    // would hold both alive in a cycle.
    std::weak_ptr<scene::DisplayObject> self = weak_from_this();
    walk.visibleAt = [self](std::int32_t index, GameActPlayer& walker) {
        if (auto alive = std::static_pointer_cast<ActMapUI>(self.lock()))
            alive->cheakVisibleHide(index, walker);
    };
    walk.randomInt = [](std::int32_t low, std::int32_t high) {
        // Both ends are included as long as random() stays below 1: for 2 to 5 the product lies in
        // 0 to just under 4, giving 2, 3, 4 or 5.
        return low + static_cast<std::int32_t>(std::floor(base::Environment::random() * (high - low + 1)));
    };
    auto walker = GameActPlayer::create(*info, m_pieceMap, m_model, std::move(walk), m_surroundings.roleTextures());
    if (!walker) {
        platform::logWarning("campaign: no hero for the walker " + info->playerId);
        return nullptr;
    }
    walker->setAndShowLabel(info->name, true);
    walker->setAndShowVipIcon(static_cast<std::int32_t>(info->vipLevel));
    m_pieceMap->addRoleToMap(walker, static_cast<std::int32_t>(info->openActMapIndex), true);
    return walker;
}

// Refills the entry at this index with a newly drawn robot on a stage from 0 to upTo. False means
// that no walker could be built and the entry holds null, so the caller has to drop it.
bool ActMapUI::walkInAgain(std::size_t at, std::int32_t upTo)
{
    auto& entry = m_friendRoles[at];
    const auto& friends = m_model.actMapFriends();
    // A record of the model's list stays as the server sent it: the new robot gets a record of its own, once.
    if (!entry.first || std::find(friends.begin(), friends.end(), entry.first) != friends.end())
        entry.first = std::make_shared<RemotePlayerInfo>();
    RemotePlayerInfo& robot = *entry.first;
    // The surroundings are filled first because the draw takes them as its input; the member is
    // reused from one draw to the next.
    m_model.fillRobotSurroundings(m_robotAround);
    m_model.robots().drawRobot(robot, m_robotAround);
    // With upTo at 3 this gives 0, 1, 2 or 3, replacing whatever stage the draw left in the
    // record.
    robot.openActMapIndex = static_cast<std::uint32_t>(std::floor(base::Environment::random() * (upTo + 1)));
    // The same hero walks in again as it stands, keeping its id, the map's key for it; only another hero is
    // built anew.
    if (entry.second && entry.second->walkAgain(robot)) {
        // The draw may have written another id into the record. clearFriends removes by the
        // record's id, so it has to go back to the one the map knows.
        robot.playerId = entry.second->id();
        return true;
    }
    // The old walker leaves the map under its own id, since the record already describes the new
    // robot.
    if (m_pieceMap && entry.second)
        m_pieceMap->removeRoleById(entry.second->id());
    entry.second = makeWalker(entry.first);
    return entry.second != nullptr;
}

void ActMapUI::onFriendsNotify()
{
    // Only marks the rebuild as due. Before the player's role exists the mark is cleared, not set.
    if (m_model.isOpenFriendShow())
        m_needRefreshFriends = m_role != nullptr;
}

void ActMapUI::clearFriends()
{
    // The map is emptied before the list, as the list holds the ids needed for the removal.
    for (const auto& [info, walker] : m_friendRoles)
        if (m_pieceMap)
            m_pieceMap->removeRoleById(info->playerId);
    m_friendRoles.clear();
}

void ActMapUI::refreshMapFriends()
{
    if (!m_needRefreshFriends || !m_model.isOpenFriendShow())
        return;
    clearFriends();
    const auto& friends = m_model.actMapFriends();
    const std::int32_t x = m_model.playerAtActMapIndex();
    // The cast to signed matters when x is -1: the limit is then 0, and only friends on the first
    // stage are added.
    for (const auto& info : friends)
        if (info && static_cast<std::int32_t>(info->openActMapIndex) <= x + 1)
            addWalker(info);
    // Without a list the walkers are gone and a rebuild stays due.
    if (friends.empty())
        return;
    m_needRefreshFriends = false;
    cheeckFriendVisible();
}

void ActMapUI::addMapFriends()
{
    if (!m_model.isOpenFriendShow())
        return;
    const std::int32_t x = m_model.playerAtActMapIndex();
    for (const auto& info : m_model.actMapFriends()) {
        // Takes only friends exactly one stage past the player's: with the player at 4, those at
        // 5. The others are the business of refreshMapFriends.
        if (!info || static_cast<std::int32_t>(info->openActMapIndex) != x + 1)
            continue;
        // Compares record pointers, not ids, so it recognises a friend only while the entry still
        // holds the model's own record. An entry turned into a robot has a record of its own.
        const bool shown = std::any_of(m_friendRoles.begin(), m_friendRoles.end(),
                                       [&info](const auto& entry) { return entry.first == info; });
        if (!shown)
            addWalker(info);
    }
    cheeckFriendVisible();
}

void ActMapUI::cheeckFriendVisible()
{
    // The player's own stage shows the player's role alone.
    const std::int32_t playerAt = m_model.playerAtActMapIndex();
    for (const auto& [info, walker] : m_friendRoles)
        if (walker->currActMapIndex() == playerAt)
            walker->setVisible(false);
    // Of several visible walkers on one stage the earliest in the list stays, because each later
    // one is hidden as soon as it is compared. With A, B and C on stage 2, only A remains.
    for (const auto& [infoA, a] : m_friendRoles)
        for (const auto& [infoB, b] : m_friendRoles)
            if (a != b && a->currActMapIndex() == b->currActMapIndex() && a->visible() && b->visible())
                b->setVisible(false);
}

// Called back by a walker with a stage index. Unlike the pass over the whole list, here the
// calling walker stays and the others on that stage are hidden, unless it is the player's own
// stage.
void ActMapUI::cheakVisibleHide(std::int32_t Index, GameActPlayer& player)
{
    // A hidden walker must not push a visible one off the stage.
    if (!player.visible())
        return;
    if (Index == m_model.playerAtActMapIndex() && player.currActMapIndex() == Index) {
        player.setVisible(false);
        return;
    }
    for (const auto& [info, other] : m_friendRoles)
        if (other.get() != &player && other->visible() && other->currActMapIndex() == Index)
            other->setVisible(false);
}

void ActMapUI::resetFriendsWalk()
{
    for (const auto& [info, walker] : m_friendRoles)
        walker->refreshNextMoveTime();
}

void ActMapUI::advanceTime(double /*time*/)
{
    // The limiter is asked only while friends are shown, and it keeps the pass from running on
    // every frame.
    if (!m_model.isOpenFriendShow() || !m_friendsLimiter.checkTimeout())
        return;
    // Finished walkers are collected first and removed after the pass, so the walk never skips an entry.
    m_doneScratch.clear();
    for (std::size_t i = 0; i < m_friendRoles.size(); ++i) {
        const auto& walker = m_friendRoles[i].second;
        if (!walker)
            continue;
        // The move is checked before the done test, so a walk that ends in this step is collected
        // in the same pass.
        walker->checkRoleMove();
        if (walker->isMoveDone())
            m_doneScratch.push_back(i);
    }
    if (m_doneScratch.empty())
        return;
    // Keeps the draw's range at one stage or more when the player's index is negative.
    const std::int32_t x = std::max(0, m_model.playerAtActMapIndex());
    // From the last, so that dropping an entry leaves the indices still to come in place.
    for (auto it = m_doneScratch.rbegin(); it != m_doneScratch.rend(); ++it)
        if (!walkInAgain(*it, x))
            m_friendRoles.erase(m_friendRoles.begin() + static_cast<std::ptrdiff_t>(*it));
    // Robots that came in again may share a stage with others or with the player.
    cheeckFriendVisible();
}

} // namespace kv::world

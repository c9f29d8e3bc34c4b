/*
 * Carries out the plot points that act on roles and on the campaign screen. Each start runs the
 * base start first, and all but the skill point then read their own configuration object and look
 * up the role or map they need. A start must end in complete or completeAfter on every path, or
 * the plot would stand still; a missing configuration or target therefore completes at once. Fades
 * run on the UI juggler and may outlast their point, while a campaign walk runs on the plot
 * juggler and is brought to its end when its point stops.
 */
#include "battle/plot/PlotRoleControls.h"

#include <array>
#include <cmath>
#include <string_view>

#include "base/Debugger.h"
#include "battle/config/MonsterManager.h"
#include "battle/playback/BattleManager.h"
#include "battle/plot/IPlotActMap.h"
#include "engine/core/JugglerManager.h"
#include "engine/core/KvActDirDisplay.h"
#include "engine/effect/KvEffect.h"
#include "engine/effect/KvEffectManager.h"
#include "game/map/GameRole.h"
#include "game/misc/CharManager.h"
#include "scene/animation/Juggler.h"
#include "scene/animation/Tween.h"
#include "scene/animation/TweenProperties.h"
#include "ui/KvUIManager.h"

namespace kv::battle {

namespace {

using plotkeys::boolOf;
using plotkeys::has;
using plotkeys::intOf;
using plotkeys::intText;
using plotkeys::numberOf;
using plotkeys::strOf;

scene::Juggler* uiJuggler() { return engine::JugglerManager::uiJuggler(); }

// Tries both jugglers, so it works whichever one holds the tween, and then clears the caller's
// pointer.
void stopTween(std::shared_ptr<scene::Tween>& tween)
{
    if (!tween)
        return;
    if (scene::Juggler* j = uiJuggler())
        j->remove(tween);
    if (scene::Juggler* j = engine::JugglerManager::plotJuggler())
        j->remove(tween);
    tween.reset();
}

// A linear fade of `target` to `alpha` over `ms` on the UI juggler.
std::shared_ptr<scene::Tween> fade(const std::shared_ptr<scene::DisplayObject>& target, double ms, double alpha,
                                   scene::AnimationCallback onComplete = {})
{
    // Configuration gives milliseconds and the tween takes seconds: 500 becomes 0.5, and a
    // negative time becomes 0.
    auto tween = std::make_shared<scene::Tween>(target, std::max(0.0, ms) / 1000.0);
    tween->fadeTo(alpha);
    tween->setOnComplete(std::move(onComplete));
    // Without a UI juggler the tween is returned but nothing here drives it, so neither the fade
    // nor onComplete happens.
    if (scene::Juggler* j = uiJuggler())
        j->add(tween);
    return tween;
}

std::shared_ptr<game::GameRole> sharedRole(game::GameRole* role)
{
    // Lookups hand out raw pointers, while tweens and weak references need shared ownership. This
    // recovers it from the role itself, which must already be held by a shared_ptr.
    return role ? std::dynamic_pointer_cast<game::GameRole>(role->shared_from_this()) : nullptr;
}

void registerRootProperties()
{
    // The static initialiser registers both properties once, on the first walk. That has to
    // precede the animate calls, which address the root position by these names.
    static const bool registered = [] {
        scene::TweenProperties::registerProperty<engine::KvMapObject>("rootPX", &engine::KvMapObject::rootPX,
                                                                      &engine::KvMapObject::setRootPX);
        scene::TweenProperties::registerProperty<engine::KvMapObject>("rootPY", &engine::KvMapObject::rootPY,
                                                                      &engine::KvMapObject::setRootPY);
        return true;
    }();
    (void)registered;
}

// `what` finishes the log sentence, so pass a verb phrase. On null the caller still has to
// complete the point itself.
IPlotActMap* campaignOrLog(const char* what)
{
    IPlotActMap* map = PlotActMap::actMap();
    if (!map)
        base::Debugger::log(std::string("plot: no campaign map to ") + what + "; the point completes at once");
    return map;
}

} // namespace

game::GameRole* plotRoleById(std::string_view id)
{
    // A battle map takes precedence: while one exists the campaign map is not asked, even for an
    // id the battle does not know.
    if (BattleManager::currentBattleMap())
        return BattleManager::getBattleRoleById(id);
    IPlotActMap* map = PlotActMap::actMap();
    return map ? map->getRoleById(id) : nullptr;
}

bool PlotControlSkill::startPlotControl()
{
    PlotControlBase::startPlotControl();
    base::Debugger::log("plot: a skill point has nothing to play; it completes at once");
    complete();
    return false;
}

bool PlotControlRoleEffect::startPlotControl()
{
    PlotControlBase::startPlotControl();
    const base::JsonValue* cfg = object("roleEffect");
    if (!cfg) {
        complete();
        return false;
    }
    const std::string id = strOf(cfg, "roleId");
    // In a battle the id goes through getSwitchString first; on the campaign map it is looked up
    // as written.
    game::GameRole* role = BattleManager::currentBattleMap()
                               ? BattleManager::getBattleRoleById(game::CharManager::getSwitchString(id))
                               : plotRoleById(id);
    const std::int32_t loop = intOf(cfg, "loop");
    std::shared_ptr<engine::KvEffect> effect =
        role ? engine::KvEffectManager::showEffectOn(strOf(cfg, "effectCode"), role, intOf(cfg, "effDepth"), 0, loop,
                                                     intText(cfg, "offsetX"), intText(cfg, "offsetY"), 3)
             : nullptr;
    if (!effect) {
        complete();
        return false;
    }
    // An effect with a time limit of 800 and loop 3 holds the point for 2400 ms. Without
    // waitEffect the plot moves on at once.
    if (boolOf(cfg, "waitEffect"))
        completeAfter(static_cast<double>(effect->effectTimeLimit()) * loop);
    else
        complete();
    return true;
}

bool PlotControlRoleAction::startPlotControl()
{
    PlotControlBase::startPlotControl();
    const base::JsonValue* cfg = object("roleAction");
    game::GameRole* role = cfg ? plotRoleById(strOf(cfg, "roleId")) : nullptr;
    if (!role) {
        complete();
        return false;
    }
    std::int32_t t = 0;
    const std::int32_t n = intText(cfg, "loop", 1);
    // The action itself depends on waitAction: without it t stays 0, nothing is played and the
    // point completes at once. With it, an action of 600 ms and loop 2 holds the point for 1200
    // ms.
    if (boolOf(cfg, "waitAction")) {
        const std::string act = strOf(cfg, "actCode");
        t = role->getActionDefaultTime(act);
        role->doAction(act, t, n);
    }
    if (t > 0)
        completeAfter(static_cast<double>(t) * n);
    else
        complete();
    return true;
}

bool PlotControlAddRemoveBattleRole::startPlotControl()
{
    PlotControlBase::startPlotControl();
    const base::JsonValue* cfg = object("addOrRemoveRoleToBattle");
    if (!BattleManager::currentBattleMap() || !cfg) {
        complete();
        return false;
    }
    const std::string addId = strOf(cfg, "addRoleId");
    // A member already in the battle is not added a second time. A new one starts at full health,
    // since addRoleHp serves as both hp and maxHp.
    if (!addId.empty() && !BattleManager::roleIsInBattle(addId)) {
        BattleMemberInfo member;
        member.id = addId;
        member.roleType = static_cast<std::uint32_t>(game::RoleType::MONSTER);
        member.roleId = strOf(cfg, "addRoleMonsterCode");
        member.hp = intOf(cfg, "addRoleHp");
        member.maxHp = member.hp;
        // Clamped before the cast: -1 would otherwise become 4294967295 as an unsigned seat.
        member.seat = static_cast<std::uint32_t>(std::max(0, intOf(cfg, "addToSeat")));
        BattleManager::addMember(member, boolOf(cfg, "addToLeft"), true, false);
    }
    // Removal follows the addition, so an id named in both fields ends up removed.
    const std::string removeId = strOf(cfg, "removeRoleId");
    if (!removeId.empty())
        BattleManager::removeMemberById(removeId);
    complete();
    return true;
}

bool PlotControlAddRemoveActmapRole::startPlotControl()
{
    PlotControlBase::startPlotControl();
    const base::JsonValue* cfg = object("addOrRemoveRoleToActMap");
    IPlotActMap* map = nullptr;
    // The map is fetched last in the condition, so the missing-map line is logged only outside a
    // battle and with a configuration present.
    if (BattleManager::currentBattleMap() || !cfg || !(map = campaignOrLog("add or remove a role"))) {
        complete();
        return false;
    }
    const std::string addId = strOf(cfg, "addRoleId");
    if (!addId.empty()) {
        const std::string code = strOf(cfg, "addRoleMonsterCode");
        auto role = game::GameRole::create(MonsterManager::getMonsterModelId(code), game::RoleType::MONSTER);
        role->setId(addId);
        // Transparent before it joins the map, so the role does not flash up ahead of its fade-in.
        role->setAlpha(0);
        map->addRoleToMap(role);
        const scene::Point player = map->playerRolePosition();
        const double x = numberOf(cfg, "addToX");
        const double y = numberOf(cfg, "addToY");
        // Zero stands for "not given", separately for each axis: addToX 300 with addToY 0 puts the
        // role at x 300 and at the player's y.
        role->setRootPX(x != 0 ? x : player.x);
        role->setRootPY(y != 0 ? y : player.y);
        stopTween(m_fadeInTween);
        m_fadeInTween = fade(role, intText(cfg, "fadeInTime"), 1);
    }
    const std::string removeId = strOf(cfg, "removeRoleId");
    if (!removeId.empty()) {
        if (game::GameRole* gone = map->getRoleById(removeId)) {
            stopTween(m_fadeOutTween);
            // The fade outlives the point: it removes the role even after the plot has moved on.
            m_fadeOutTween = fade(sharedRole(gone), intText(cfg, "fadeOutTime"), 0,
                                  [removeId] { PlotControlAddRemoveActmapRole::onRemoveRole(removeId); });
        }
    }
    complete();
    return true;
}

// Needs only the id, so the fade can finish after the control is gone. The map is asked for anew
// because the campaign screen may have left in the meantime.
void PlotControlAddRemoveActmapRole::onRemoveRole(const std::string& removeRoleId)
{
    if (IPlotActMap* map = PlotActMap::actMap())
        map->removeRoleById(removeRoleId);
}

bool PlotControlActmapRoleMove::startPlotControl()
{
    PlotControlBase::startPlotControl();
    const base::JsonValue* cfg = object("actMapRoleMove");
    IPlotActMap* map = cfg ? campaignOrLog("walk a role on") : nullptr;
    game::GameRole* role = map ? map->getRoleById(strOf(cfg, "roleId")) : nullptr;
    if (!role) {
        complete();
        return false;
    }
    std::shared_ptr<game::GameRole> shared = sharedRole(role);
    m_role = shared;
    // The target is settled in steps. It starts as the role's own position, a nonzero moveToX or
    // moveToY replaces its axis, a moveToTarget found on the map replaces both, and the offsets
    // are added last, only when both are nonzero. From (100, 50), moveToX 400 alone gives (400,
    // 50).
    m_targetPoint = {role->rootPX(), role->rootPY()};
    if (const double x = numberOf(cfg, "moveToX"); x != 0)
        m_targetPoint.x = x;
    if (const double y = numberOf(cfg, "moveToY"); y != 0)
        m_targetPoint.y = y;
    if (game::GameRole* target = map->getRoleById(strOf(cfg, "moveToTarget")))
        m_targetPoint = {target->rootPX(), target->rootPY()};
    const double offX = numberOf(cfg, "targetOffsetX");
    const double offY = numberOf(cfg, "targetOffsetY");
    if (offX != 0 && offY != 0) {
        m_targetPoint.x += offX;
        m_targetPoint.y += offY;
    }
    dropTween();
    registerRootProperties();
    const std::int32_t moveTime = intText(cfg, "moveTime");
    m_moveTween = std::make_shared<scene::Tween>(shared, std::max(0, moveTime) / 1000.0);
    m_moveTween->animate("rootPX", m_targetPoint.x);
    m_moveTween->animate("rootPY", m_targetPoint.y);
    // The control owns the tween and the tween owns its callbacks, so a strong pointer here would
    // form a cycle that keeps both alive.
    std::weak_ptr<PlotControlBase> self = weak_from_this();
    m_moveTween->setOnComplete([self] {
        if (auto alive = std::static_pointer_cast<PlotControlActmapRoleMove>(self.lock()))
            alive->onMoveDone();
    });
    if (boolOf(cfg, "followView"))
        m_moveTween->setOnUpdate([self] {
            if (auto alive = std::static_pointer_cast<PlotControlActmapRoleMove>(self.lock()))
                alive->onMoving();
        });
    if (scene::Juggler* j = engine::JugglerManager::plotJuggler())
        j->add(m_moveTween);
    // Compares with the position before the walk; a purely vertical move faces right.
    role->setDir(m_targetPoint.x < role->rootPX() ? engine::KvActDirDisplay::DIR_LEFT
                                                  : engine::KvActDirDisplay::DIR_RIGHT);
    // The walk animation is ended by onMoveDone or stopPlotControl, which return the role to its
    // default action.
    role->doAction(game::RoleAction::WALK, role->getActionDefaultTime(game::RoleAction::WALK), -1);
    // The pause follows the walk: moveTime 1000 and pauseTime 500 complete the point after 1500
    // ms, the last 500 standing still.
    completeAfter(static_cast<double>(intText(cfg, "pauseTime")) + moveTime);
    return true;
}

void PlotControlActmapRoleMove::onMoving()
{
    // Role or map may go in mid-walk; the view then stays where it is.
    auto role = m_role.lock();
    IPlotActMap* map = PlotActMap::actMap();
    if (role && map)
        map->setViewCenter(static_cast<std::int32_t>(role->rootPX()), static_cast<std::int32_t>(role->rootPY()), false);
}

void PlotControlActmapRoleMove::onMoveDone()
{
    auto role = m_role.lock();
    if (role && !role->isDestoryed())
        role->doDefaultAction();
}

void PlotControlActmapRoleMove::stopPlotControl()
{
    // A walk cut short jumps to its destination, so later points find the role where the plot
    // expects it. The end values come from the tween and must be read before dropTween. After a
    // finished walk the tween is still held, and the same position is set again.
    if (m_moveTween) {
        if (auto role = m_role.lock()) {
            role->setRootPX(m_moveTween->getEndValue("rootPX"));
            role->setRootPY(m_moveTween->getEndValue("rootPY"));
            if (!role->isDestoryed())
                role->doDefaultAction();
        }
        dropTween();
    }
    PlotControlBase::stopPlotControl();
}

void PlotControlActmapRoleMove::dropTween()
{
    if (m_moveTween)
        if (scene::Juggler* j = engine::JugglerManager::plotJuggler())
            j->remove(m_moveTween);
    m_moveTween.reset();
}

void PlotControlActmapRoleMove::dispose()
{
    // Lets the tween go without moving the role. The player stops the current control before
    // disposing of the list, so a walk under way has already been brought to its end.
    dropTween();
    m_role.reset();
    PlotControlBase::dispose();
}

bool PlotControlRebirthRole::startPlotControl()
{
    PlotControlBase::startPlotControl();
    const base::JsonValue* cfg = object("rebirthRole");
    game::GameRole* role = cfg ? plotRoleById(strOf(cfg, "roleId")) : nullptr;
    if (!role) {
        complete();
        return false;
    }
    role->rebirth();
    role->setHp(role->maxHp());
    std::int32_t t = 0;
    if (boolOf(cfg, "waitAction")) {
        const std::string act = strOf(cfg, "rebirthAction");
        t = role->getActionDefaultTime(act);
        role->doAction(act, t, 1);
    }
    // With waitAction off t is still 0: the role is already revived at full health and the plot
    // does not wait.
    if (t < 1)
        complete();
    else
        completeAfter(t);
    return true;
}

bool PlotControlRoleDir::startPlotControl()
{
    PlotControlBase::startPlotControl();
    const base::JsonValue* cfg = object("setRoleDir");
    if (game::GameRole* role = cfg ? plotRoleById(strOf(cfg, "roleId")) : nullptr)
        role->setDir(intOf(cfg, "dir"));
    complete();
    return true;
}

bool PlotControlActmapVisible::startPlotControl()
{
    PlotControlBase::startPlotControl();
    const base::JsonValue* cfg = object("hideActMap");
    // At least one of the three settings must be present; a configuration with just a pauseTime
    // does nothing.
    if (!cfg || !(has(cfg, "hide") || !strOf(cfg, "fadeRoleId").empty() || has(cfg, "hideFriends"))) {
        complete();
        return false;
    }
    // Closed before the campaign map is asked for, so these windows go even when there is none.
    for (std::string_view name : {"bagUI", "weaponBoxUI", "WeaponParticularUI", "mercenaryNewUI", "playerSpUI",
                                  "BatterMatchUI", "VoskWorldMapUI", "ArenaUI"})
        ui::KvUIManager::closeUI(name);
    IPlotActMap* map = campaignOrLog("fade the campaign screen's layers");
    if (!map) {
        complete();
        return false;
    }
    const bool h = boolOf(cfg, "hide");
    if (auto layer = map->uiSprite()) {
        if (auto guide = map->noviceGuideSprite())
            guide->setVisible(!h);
        // The layer is made visible for either direction, since a hidden one would show no fade;
        // its final visibility is set when the fade completes. Hiding goes from alpha 1 to 0 over
        // fadeInTime, showing from 0 to 1 over fadeOutTime. The guide sprite switches at once.
        layer->setVisible(true);
        layer->setAlpha(h ? 1 : 0);
        stopTween(m_fadeTween);
        std::weak_ptr<scene::DisplayObject> weak = layer;
        m_fadeTween = fade(layer, intText(cfg, h ? "fadeInTime" : "fadeOutTime"), h ? 0 : 1, [weak, h] {
            if (auto alive = weak.lock())
                alive->setVisible(!h);
        });
    }
    // Unlike the UI layer above, the friend layer is left alone unless its key is present.
    if (auto friends = map->friendLayer(); friends && has(cfg, "hideFriends")) {
        const bool f = boolOf(cfg, "hideFriends");
        friends->setVisible(true);
        friends->setAlpha(f ? 1 : 0);
        stopTween(m_friendFadeTween);
        std::weak_ptr<scene::DisplayObject> weak = friends;
        m_friendFadeTween = fade(friends, intText(cfg, f ? "fadeInTime" : "fadeOutTime"), f ? 0 : 1, [weak, f] {
            if (auto alive = weak.lock())
                alive->setVisible(!f);
        });
    }
    game::GameRole* role = map->getRoleById(strOf(cfg, "fadeRoleId"));
    const std::int32_t pause = intOf(cfg, "pauseTime");
    if (role) {
        // The alpha is set at once, without a tween. The pause counts only when the role is found:
        // a pauseTime of 300 with an unknown fadeRoleId completes immediately.
        role->setAlpha(numberOf(cfg, "fadeTo"));
        if (pause >= 1) {
            completeAfter(pause);
            return true;
        }
    }
    complete();
    return true;
}

bool PlotControlEscape::startPlotControl()
{
    PlotControlBase::startPlotControl();
    const base::JsonValue* cfg = object("escapeBattleRole");
    const std::string id = cfg ? strOf(cfg, "roleId") : std::string();
    if (id.empty()) {
        complete();
        return false;
    }
    const std::int32_t escapeTime = intOf(cfg, "escapeTime");
    // The same time goes to the battle and to the wait below, so the point lasts as long as the
    // escape it asked for; a time below 1 does not hold the plot.
    BattleManager::escapeMemberById(id, escapeTime);
    if (escapeTime < 1)
        complete();
    else
        completeAfter(escapeTime);
    return true;
}

} // namespace kv::battle

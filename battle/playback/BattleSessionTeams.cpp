// A battle's teams on the field: the map and its roles, the members that join, leave and walk off, their HP.
#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/config/BattleConfig.h"
#include "battle/config/BattleTypeEnum.h"
#include "battle/config/MonsterManager.h"
#include "battle/playback/BattleController.h"
#include "battle/playback/BattleEnvironment.h"
#include "battle/playback/BattleManager.h"
#include "battle/playback/BattleMap.h"
#include "battle/playback/BattlePointControlBase.h"
#include "battle/playback/BattleSession.h"
#include "battle/playback/BattleSessionInternal.h"
#include "engine/basic/KvEng.h"
#include "engine/basic/KvRootScene.h"
#include "engine/core/JugglerManager.h"
#include "engine/texture/KvTextureManager.h"
#include "game/map/GameRole.h"
#include "scene/animation/DelayedCall.h"
#include "scene/animation/Juggler.h"
#include "scene/animation/Tween.h"
#include "scene/core/RenderSupport.h"
#include "scene/core/SceneGraph.h"
#include "scene/display/Sprite.h"

namespace kv::battle {

using session_detail::localPlayer;

// --- teams and members --------------------------------------------------------------------------------------

namespace {

// The HUD takes 32-bit values; a team's 64-bit sum is shown at the nearest one.
std::int32_t saturated(std::int64_t value)
{
    // The clamp runs in 64 bits before the cast, so a sum of 3,000,000,000 reaches the HUD as
    // 2,147,483,647 instead of wrapping to a negative number. The session's own sums stay exact.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

} // namespace

// Builds the field in an order its helpers depend on: the map and both team maps come first
// because addMember returns without them, the starting members next, and the wave preparation last
// because it looks through the finished teams. The HUD gets its totals once at the end, when the
// sums are complete.
void BattleSession::createBattleMap()
{
    // Both refusals come before clearBattleMap, so a call that is turned away leaves an earlier
    // map and its teams as they were.
    if (!m_currentBattleCMD)
        return;
    if (m_env.loginSceneOnStage())
        return;
    clearBattleMap();
    m_currentBattleMap = BattleMap::create(m_currentBattleMapCode, this);
    m_currentBattleMap->battleCompletedCallBack = [this] { onBattleCompleted(); };
    if (engine::KvRootScene* root = engine::KvEng::instance().rootScene())
        root->addChildAt(m_currentBattleMap, 0);
    IBattleHud& hud = battleUI();
    hud.battleType(static_cast<std::int32_t>(m_currentBattleCMD->battleType), m_currentBattleCMD->awardHpItems);
    m_leftTeam.emplace();
    m_rightTeam.emplace();
    m_leftTeamMaxHP = m_rightTeamMaxHP = m_leftTeamHP = m_rightTeamHP = 0;
    // The starting members pass isNewAdd as false: addMember then adds them to the sums without
    // telling the HUD, which would otherwise count them again when the totals are set below. Null
    // entries are skipped.
    for (const auto& member : m_currentBattleCMD->leftTeam->teamMember) {
        if (member)
            addMember(*member, true, false, false);
    }
    for (const auto& member : m_currentBattleCMD->rightTeam->teamMember) {
        if (member)
            addMember(*member, false, false, false);
    }
    prepareWaveRoles();
    prepareAnimations();
    prepareFrameBatches();
    hud.setTeamMaxHP(true, saturated(m_leftTeamMaxHP));
    hud.setTeamMaxHP(false, saturated(m_rightTeamMaxHP));
    // setTeamHP takes a change, not a level, as it does in onBattlePointNumber. A team that starts
    // with 800 of 1000 sends a maximum of 1000 and then -200; a team at full health sends 0.
    hud.setTeamHP(true, saturated(m_leftTeamHP - m_leftTeamMaxHP));
    hud.setTeamHP(false, saturated(m_rightTeamHP - m_rightTeamMaxHP));
    hud.resetEnergy();
    hud.setOpenEnergy(static_cast<std::int32_t>(m_currentBattleCMD->leftTeam->maxEnergy), true);
    hud.setOpenEnergy(static_cast<std::int32_t>(m_currentBattleCMD->rightTeam->maxEnergy), false);
}

void BattleSession::clearBattleMap()
{
    // Roles prepared for later steps are in neither the map nor a team, so they are destroyed
    // here, and before the early return below, which would otherwise skip them when no map exists.
    for (PreparedRole& prepared : m_preparedRoles)
        prepared.role->destroy();
    m_preparedRoles.clear();
    if (!m_currentBattleMap)
        return;
    // The member is emptied before the map is destroyed, so any call that comes back into the
    // session during the teardown finds no current map. The local pointer keeps the map alive
    // until the end of the method.
    std::shared_ptr<BattleMap> map = std::move(m_currentBattleMap);
    m_currentBattleMap = nullptr;
    // The roles leave their juggler while the team maps still hold them; once the teams are reset
    // below, the session has no list left to reach them by.
    for (auto* team : {&m_leftTeam, &m_rightTeam}) {
        if (*team) {
            for (auto& [id, role] : **team)
                role->addToJuggler(nullptr);
        }
    }
    map->destroy(true);
    map->removeFromParent(true);
    m_leftTeamMaxHP = m_rightTeamMaxHP = m_leftTeamHP = m_rightTeamHP = 0;
    m_leftTeam.reset();
    m_rightTeam.reset();
}

// Works in two passes over the steps, roles first and buff icons second, because a buff step may
// name a member whose own step stands elsewhere in the record. Both team maps must exist, as the
// second pass dereferences them unchecked.
void BattleSession::prepareWaveRoles()
{
    if (!m_currentBattleCMD)
        return;
    std::size_t joiners = 0;
    for (const auto& step : m_currentBattleCMD->battleInfo) {
        if (!step || step->battlePointType != BattlePointType::MEMBER || !step->addMember)
            continue;
        // Counted before the duplicate check and before the build, so this is the number of
        // joining steps, not of roles. Two steps sharing one member record give two joiners but
        // one prepared role; the second step's addMember then builds its own.
        ++joiners;
        const BattleMemberInfo* record = step->addMember.get();
        // The address of the member record is the key, not the member id, so two records with the
        // same id each get a role. The pointer is borrowed from the current battle record, which
        // has to outlive these entries.
        if (std::any_of(m_preparedRoles.begin(), m_preparedRoles.end(),
                        [record](const PreparedRole& p) { return p.record == record; }))
            continue;
        double scale = 0;
        if (std::shared_ptr<GameRole> role = buildRole(*record, scale)) {
            for (std::uint32_t buff : record->buffs)
                role->prepareBuffIcon(static_cast<std::int32_t>(buff));
            m_preparedRoles.push_back({record, std::move(role), scale});
        }
    }
    // The icons of the buffs the steps give, on each role that may be the one given them.
    for (const auto& step : m_currentBattleCMD->battleInfo) {
        if (!step || step->battlePointType != BattlePointType::BUFF)
            continue;
        for (const std::int32_t buff : step->changeBuffs) {
            if (buff < 1)
                continue;
            // The target may already stand on the field or still be waiting for its step, so the
            // teams and the prepared roles are both searched. Several prepared roles may carry the
            // same id, and each of them gets the icon.
            for (const auto* team : {&*m_leftTeam, &*m_rightTeam}) {
                if (auto found = team->find(step->pointTarget); found != team->end())
                    found->second->prepareBuffIcon(buff);
            }
            for (const PreparedRole& prepared : m_preparedRoles) {
                if (prepared.role->id() == step->pointTarget)
                    prepared.role->prepareBuffIcon(buff);
            }
        }
    }
    prepareJoiners(joiners);
}

void BattleSession::prepareAnimations()
{
    // The tweens and delayed calls a battle's screens run at once (the combo list's scroll, the hits' numbers,
    // the KO), with room for them in the jugglers that run them: made while the battle prepares, not in its
    // first frames.
    constexpr std::size_t kTweens = 24;
    constexpr std::size_t kDelayedCalls = 16;
    scene::Tween::warmPool(kTweens);
    scene::DelayedCall::warmPool(kDelayedCalls);
    // The roles' buff icons flatten as their pictures arrive, each into one batch.
    constexpr std::size_t kFlattenedIcons = 8;
    scene::Sprite::warmFlattening(kFlattenedIcons);
    using Jugglers = engine::JugglerManager;
    // Each juggler gets room for the whole load, 24 + 16 = 40 entries, since any of them may be
    // the one to run it. The map's own juggler is left out when there is no map.
    for (scene::Juggler* juggler : {Jugglers::uiJuggler(), Jugglers::battleJuggler(), Jugglers::effectJuggler(),
                                    m_currentBattleMap ? m_currentBattleMap->atJuggler() : nullptr}) {
        if (juggler)
            juggler->reserve(kTweens + kDelayedCalls);
    }
}

void BattleSession::prepareFrameBatches()
{
    // A battle's largest batch is a row of digits or icons sharing a texture, 14 quads in the longest seen; the
    // batches left from the screens before may be smaller, made for a flattening of a few.
    constexpr std::int32_t kFrameBatchQuads = 16;
    // Sixteen covers the 14 quads noted above with two to spare. Without a scene graph or render
    // support there is nothing to reserve, and the battle goes on without it.
    if (scene::SceneGraph* graph = engine::KvEng::instance().sceneGraph()) {
        if (scene::RenderSupport* support = graph->renderSupport())
            support->reserveQuads(kFrameBatchQuads);
    }
}

void BattleSession::prepareJoiners(std::size_t joiners)
{
    if (!m_leftTeam || !m_rightTeam)
        return;
    // A spare for each member to come, on top of those kept; each leaving member gives its record back.
    const std::size_t teamRecords = m_leftTeam->size() + m_rightTeam->size() + m_spareTeamRecords.size();
    // The room covers every record that could end up spare at once: with 3 members on each side, 2
    // spares and 4 joiners that is 3 + 3 + 2 + 4 = 12.
    m_spareTeamRecords.reserve(teamRecords + joiners);
    // Member ids are short: this room takes any without growing.
    m_spareTeamRecords.prepare(joiners, 32);
    // Walks in progress are counted too, because they come back to the spare list when they are no
    // longer in use.
    m_spareMoves.reserve(m_spareMoves.size() + m_escapes.size() + joiners);
    m_escapes.reserve(m_escapes.size() + joiners);
    // Tops the list up to the number of joiners instead of adding that many: with 1 spare walk and
    // 3 joiners it makes 2. Walks kept from earlier battles are used first.
    while (m_spareMoves.size() < joiners)
        m_spareMoves.push_back(std::make_shared<EscapeMove>(*this));
    if (m_currentBattleMap)
        m_currentBattleMap->reserveObjects(joiners);
    // A joiner can take one place in each: its walk runs on the UI juggler and the role itself on
    // the role juggler.
    for (scene::Juggler* juggler : {engine::JugglerManager::uiJuggler(), engine::JugglerManager::roleJuggler()}) {
        if (juggler)
            juggler->reserve(joiners);
    }
}

// Only readies the walk: it moves nothing until the caller adds it to the UI juggler. Its start
// point is the role's x at this moment, so the caller must place the role before calling. With no
// spare left a new walk is made, so running out costs an allocation and nothing else.
std::shared_ptr<BattleSession::EscapeMove> BattleSession::makeMove(std::shared_ptr<GameRole> role, double toX,
                                                                   double seconds, bool left, bool removeAtEnd)
{
    std::shared_ptr<EscapeMove> move;
    if (m_spareMoves.empty()) {
        move = std::make_shared<EscapeMove>(*this);
    } else {
        move = std::move(m_spareMoves.back());
        m_spareMoves.pop_back();
    }
    move->start(std::move(role), toX, seconds, left, removeAtEnd);
    return move;
}

// Hands over the role built for exactly this record object, so the caller has to pass the step's
// own member record; a copy with equal contents finds nothing and gets a freshly built role. The
// entry is filled from the back of the list, which is cheap but does not keep the order. On a
// miss, scale is left untouched.
std::shared_ptr<GameRole> BattleSession::takePreparedRole(const BattleMemberInfo& record, double& scale)
{
    const auto found = std::find_if(m_preparedRoles.begin(), m_preparedRoles.end(),
                                    [&record](const PreparedRole& p) { return p.record == &record; });
    if (found == m_preparedRoles.end())
        return nullptr;
    std::shared_ptr<GameRole> role = std::move(found->role);
    scale = found->scale;
    *found = std::move(m_preparedRoles.back());
    m_preparedRoles.pop_back();
    return role;
}

std::shared_ptr<GameRole> BattleSession::buildRole(const BattleMemberInfo& mem, double& scale)
{
    // A negative HP means nothing; without it every difference below stays inside 32 bits.
    const auto hp = std::max(mem.hp, decltype(mem.hp){0});
    const auto maxHp = std::max(mem.maxHp, decltype(mem.maxHp){0});
    const auto roleType = static_cast<std::int32_t>(mem.roleType);
    std::shared_ptr<GameRole> role;
    // Only the monster case sets a scale of its own; players and mercenaries keep 0.
    scale = 0;
    engine::KvTextureManager* textures = m_battleTextureManager.get();
    switch (roleType) {
    case game::RoleType::PLAYER: {
        const std::string model = m_env.playerModelId(mem.weaponEquipCode, static_cast<std::int32_t>(mem.sex));
        auto player = game::GamePlayer::createWithModel(model, static_cast<std::int32_t>(mem.sex), textures);
        // The weapon the record says the player holds, so a later change step starts from it.
        player->useWeapon(mem.weaponEquipCode, true);
        role = std::move(player);
        break;
    }
    case game::RoleType::MERCENARY:
        // A mercenary without a model, like a monster whose model id is empty or a role type not
        // listed here, leaves the role null, and the method then returns null.
        if (std::optional<std::string> model = m_env.mercenaryModelId(mem.roleId)) {
            auto hero = std::make_shared<game::GameMercenary>(mem.roleId, *model, textures);
            hero->init();
            role = std::move(hero);
        }
        break;
    case game::RoleType::MONSTER: {
        const std::string model = MonsterManager::getMonsterModelId(mem.roleId);
        if (!model.empty())
            role = game::GameMonster::create(mem.roleId, model, textures);
        scale = MonsterManager::getMonsterScale(mem.roleId);
        break;
    }
    default:
        break;
    }
    if (!role)
        return nullptr;
    role->setSkillEffectTextureManager(textures);
    role->setId(mem.id);
    role->enableHpBar();
    role->setMaxHp(maxHp);
    role->setHp(hp);
    engine::JugglerManager::prepareToRun(*role);
    return role;
}

// Takes the prepared role or builds one, clears away an earlier holder of the id, updates the
// sums, seats the role and files it in its team. Only then may it walk in, because the walk's end
// point is read from the seat just assigned.
void BattleSession::addMember(const BattleMemberInfo& mem, bool toLeft, bool isNewAdd, bool moveToSeat)
{
    if (!m_currentBattleMap || !m_leftTeam || !m_rightTeam)
        return;
    double scale = 0;
    std::shared_ptr<GameRole> role = takePreparedRole(mem, scale);
    if (!role)
        role = buildRole(mem, scale);
    // Nothing on the field has changed yet, so a member that cannot be built does not push out an
    // earlier role with the same id.
    if (!role)
        return;
    // The same lower limit as in buildRole, so a negative number in the record cannot pull the
    // team's sums down.
    const auto hp = std::max(mem.hp, decltype(mem.hp){0});
    const auto maxHp = std::max(mem.maxHp, decltype(mem.maxHp){0});
    TeamMap& team = toLeft ? *m_leftTeam : *m_rightTeam;
    // A member id names one role: an earlier role with the id leaves the battle before the new one comes.
    for (auto* side : {&*m_leftTeam, &*m_rightTeam}) {
        // Both sides are searched, since the earlier role may stand on the other team. The sums
        // are corrected here because removeMember tells only the HUD. The role's present HP comes
        // off: if it had 1000 in a team sum of 2000 and lost 300, the sum is already 1700, and
        // taking off 700 leaves the other members' 1000.
        if (auto found = side->find(mem.id); found != side->end()) {
            std::shared_ptr<GameRole> earlier = found->second;
            const bool earlierLeft = side == &*m_leftTeam;
            (earlierLeft ? m_leftTeamMaxHP : m_rightTeamMaxHP) -= earlier->maxHp();
            (earlierLeft ? m_leftTeamHP : m_rightTeamHP) -= earlier->hp();
            removeMember(earlier.get(), earlierLeft);
        }
    }
    if (toLeft) {
        m_leftTeamMaxHP += maxHp;
        m_leftTeamHP += hp;
    } else {
        m_rightTeamMaxHP += maxHp;
        m_rightTeamHP += hp;
    }
    role->addToJuggler(engine::JugglerManager::roleJuggler());
    // The seat call numbers the sides 0 and 1, unlike getIdTeamSide, where left is 1 and right is
    // 2.
    m_currentBattleMap->addRoleToSeat(*role, static_cast<std::int32_t>(mem.seat), toLeft ? 0 : 1, mem.row, scale);
    for (std::uint32_t buff : mem.buffs)
        role->addBuff(static_cast<std::int32_t>(buff), 3);
    // In a record kept from a member that left, or made beforehand.
    m_spareTeamRecords.insertOrAssign(team, mem.id, role);
    if (isNewAdd) {
        if (moveToSeat) {
            const double width = role->width();
            // Read before the role is moved outside the screen, as addRoleToSeat has just set it.
            // With a scene 1000 wide and a role 80 wide, a left member then starts at -80 and a
            // right one at 1080.
            const double seatX = role->rootPX();
            role->setRootPX(toLeft ? -width : engine::KvEng::instance().sceneWidth() + width);
            // Walks in from outside the screen on its own side.
            auto move = makeMove(role, seatX, 1.0, toLeft, false);
            role->doAction(game::RoleAction::WALK, -1, -1);
            if (scene::Juggler* ui = engine::JugglerManager::uiJuggler()) {
                ui->add(move);
                m_escapes.push_back(move);
            } else {
                // Without a UI juggler nothing would advance the walk, so the role goes straight
                // to its seat instead of staying outside the screen.
                role->setRootPX(seatX);
            }
        }
        battleUI().addTeamHP(toLeft, hp, maxHp);
    }
}

void BattleSession::removeMember(GameRole* member, bool toLeft)
{
    if (!member || !m_leftTeam || !m_rightTeam)
        return;
    TeamMap& team = toLeft ? *m_leftTeam : *m_rightTeam;
    auto found = team.find(member->id());
    // The id alone is not enough: if a new member has taken over the id while the old role was
    // still walking off, the old walk ends by calling this method, and the pointer check keeps the
    // new role in the team.
    if (found == team.end() || found->second.get() != member)
        return;
    // Releasing the record may drop the team's hold on the role, while the lines below still use
    // the raw pointer; this copy keeps it alive until the method returns.
    std::shared_ptr<GameRole> keep = found->second;
    battleUI().addTeamHP(toLeft, -member->hp(), -member->maxHp());
    m_spareTeamRecords.release(team, found);
    member->addToJuggler(nullptr);
    if (m_currentBattleMap)
        m_currentBattleMap->removeGamePlayer(*member, true);
}

void BattleSession::removeMemberById(std::string_view id)
{
    if (!m_leftTeam || !m_rightTeam)
        return;
    if (auto found = m_leftTeam->find(id); found != m_leftTeam->end()) {
        removeMember(found->second.get(), true);
        return;
    }
    if (auto found = m_rightTeam->find(id); found != m_rightTeam->end())
        removeMember(found->second.get(), false);
}

// Erases nothing from the right team: each role is told to die, and the loop leaves its record in
// the map, so lookups by id can still find it.
void BattleSession::removeRightMember()
{
    if (!m_rightTeam)
        return;
    for (auto& [id, role] : *m_rightTeam)
        role->die();
}

// The member stays in its team while it walks and can still be found and hit; the walk calls
// removeMember when it arrives.
void BattleSession::escapeMemberById(std::string_view id, std::int32_t escapeTime)
{
    if (!m_leftTeam || !m_rightTeam)
        return;
    std::shared_ptr<GameRole> role;
    bool left = true;
    if (auto found = m_leftTeam->find(id); found != m_leftTeam->end()) {
        role = found->second;
    } else if (auto other = m_rightTeam->find(id); other != m_rightTeam->end()) {
        role = other->second;
        left = false;
    }
    if (!role)
        return;
    const double width = role->width();
    role->setDir(left ? 7 : 3);
    const double toX = left ? -width : engine::KvEng::instance().sceneWidth() + width;
    // The time comes in milliseconds and the walk counts in seconds, so 1500 becomes 1.5. With
    // zero or less, the walk reaches its end on its first advance. The side is passed along so
    // that the removal looks in the right team.
    auto move = makeMove(role, toX, escapeTime / 1000.0, left, true);
    role->doAction(game::RoleAction::WALK, -1, -1);
    if (scene::Juggler* ui = engine::JugglerManager::uiJuggler()) {
        ui->add(move);
        m_escapes.push_back(move);
    }
}

void BattleSession::onBattlePointNumber(BattleController& control, GameRole* numberTarget, std::int32_t damageNumber,
                                        std::int32_t healthNumber)
{
    // A controller that does not belong to the current map is ignored, so late numbers from
    // another battle cannot change this one's sums.
    if (!m_currentBattleMap || m_currentBattleMap->battleController() != &control || !numberTarget || !m_leftTeam)
        return;
    IBattleHud& hud = battleUI();
    auto found = m_leftTeam->find(numberTarget->id());
    // Any target that is not the left team's own role under that id is counted for the right side.
    const bool left = found != m_leftTeam->end() && found->second.get() == numberTarget;
    if (damageNumber > 0) {
        // The sum and the HUD both follow the change addHp returns, not the number asked for, so
        // they stay in step with each other. Damage is applied before healing when one call brings
        // both.
        const std::int32_t change = numberTarget->addHp(-damageNumber, true);
        (left ? m_leftTeamHP : m_rightTeamHP) += change;
        hud.setTeamHP(left, change);
        // Campaign battles: the player's side's hits throw coins, more as its hit count grows.
        const battle::BattlePointControlBase* step = control.currentBattleControl();
        if (step && step->pointInfo() && step->owner() != numberTarget &&
            BattleTypeEnum::isActMapBattle(currentBattleType())) {
            const std::int32_t side = getIdTeamSide(step->pointInfo()->pointTarget);
            // Both lookups answer 0 when they find no side, so without the check for 0 an unknown
            // target and an unknown player would match and throw coins.
            if (side != 0 && side == getLocalPlayerTeamSide())
                hud.addCoinThrow(*numberTarget, BattleConfig::getHitGoldCount(hud.getTeamHitNumber(side == 1)));
        }
    }
    if (healthNumber > 0) {
        const std::int32_t change = numberTarget->addHp(healthNumber, true);
        (left ? m_leftTeamHP : m_rightTeamHP) += change;
        hud.setTeamHP(left, change);
    }
}

// The pointer is borrowed from the team map: a caller must not keep it past the member's removal
// or the clearing of the map.
GameRole* BattleSession::getBattleRoleById(std::string_view id) const
{
    if (m_leftTeam) {
        if (auto found = m_leftTeam->find(id); found != m_leftTeam->end())
            return found->second.get();
    }
    if (m_rightTeam) {
        if (auto found = m_rightTeam->find(id); found != m_rightTeam->end())
            return found->second.get();
    }
    return nullptr;
}

// Answers 1 for left, 2 for right and 0 for an id on neither team, which includes the time when no
// teams exist.
std::int32_t BattleSession::getIdTeamSide(std::string_view id) const
{
    if (m_leftTeam && m_leftTeam->contains(id))
        return 1;
    if (m_rightTeam && m_rightTeam->contains(id))
        return 2;
    return 0;
}

// Compares the team names in the battle record with the player's name instead of looking for a
// member id, so it works without a map and still answers after members have left. The codes match
// getIdTeamSide.
std::int32_t BattleSession::getLocalPlayerTeamSide() const
{
    const net::messages::LocalPlayerInfo* player = localPlayer();
    if (!player || !m_currentBattleCMD)
        return 0;
    if (m_currentBattleCMD->leftTeam && m_currentBattleCMD->leftTeam->teamName == player->playerName)
        return 1;
    if (m_currentBattleCMD->rightTeam && m_currentBattleCMD->rightTeam->teamName == player->playerName)
        return 2;
    return 0;
}

// Counts the record's starting list, so members who join or leave later do not change it. Null
// entries, which createBattleMap skips, are counted as well.
std::int32_t BattleSession::leftStartMemberCount()
{
    return m_currentBattleCMD ? static_cast<std::int32_t>(m_currentBattleCMD->leftTeam->teamMember.size()) : 0;
}

std::int32_t BattleSession::rightStartMemberCount()
{
    return m_currentBattleCMD ? static_cast<std::int32_t>(m_currentBattleCMD->rightTeam->teamMember.size()) : 0;
}

} // namespace kv::battle

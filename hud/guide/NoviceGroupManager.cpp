/*
 * Decides when steps of the new player guide are open or done, by testing heroes, player level and
 * campaign progress. initFunctions fills a table from guide id to a test and a window name, which
 * checkNoviceConditions and getNoviceUIName read. It also attaches listeners: a net message runs a
 * method that repeats some tests and returns the ids now done, and pass has NoviceGuideManager
 * remove their records. Tests that need the environment reach it through NoviceGroups::current()
 * and answer false without it.
 */
#include "hud/guide/NoviceGroupManager.h"

#include "hud/HudServices.h"

#include <exception>
#include <limits>

#include "base/JSONUtil.h"
#include "game/GameContext.h"
#include "game/hero/MercenaryManager.h"
#include "game/player/LocalPlayerManager.h"
#include "hud/guide/NoviceGuideManager.h"
#include "net/messages/bag/playerBag.h"
#include "net/messages/hero/mercenary.h"
#include "net/messages/login/player.h"
#include "net/messages/map/actMap.h"
#include "net/messages/records/mercenary.h"
#include "net/messages/records/player.h"
#include "platform/Log.h"

namespace kv::hud {

using namespace net::messages;
using Heroes = game::MercenaryManager;

NoviceGroups* NoviceGroups::current()
{
    HudServices* run = HudServices::current();
    return run ? run->groups() : nullptr;
}

namespace {

constexpr auto kAppended = std::numeric_limits<std::uint32_t>::max();

// The formation hook stands in the table as a test; it answers nothing, so the test fails.
bool never() { return false; }

// Level 0 stands for no player, so the level tests fail and no null pointer is read.
std::int64_t playerLevel()
{
    const auto& player = game::LocalPlayerManager::localPlayerInfo();
    return player ? static_cast<std::int64_t>(player->level) : 0;
}

// Stops at the first hero that fits. Entries without info are skipped before pred sees them, and
// an empty list gives false.
template <class Pred>
bool anyHero(Pred pred)
{
    for (const auto& [id, info] : Heroes::MercenaryInfoList())
        if (info && pred(*info))
            return true;
    return false;
}

NoviceGroupEnvironment* environment()
{
    NoviceGroups* groups = NoviceGroups::current();
    return groups ? groups->environment() : nullptr;
}

bool canCall(std::int32_t type) { return environment() && environment()->isMercenaryCanCall(type); }

// Appends the group to ids in place when the test holds, and also returns a copy. Callers with two
// groups ignore the first result and return the second, which then carries both.
std::vector<std::string> ended(std::vector<std::string>& ids, bool holds, std::initializer_list<const char*> group)
{
    if (holds)
        ids.insert(ids.end(), group.begin(), group.end());
    return ids;
}

void pass(const std::vector<std::string>& ids)
{
    if (!ids.empty())
        NoviceGuideManager::removeNoviceRecords(ids);
}

} // namespace

// The environment pointer is borrowed and may be null, so the tests check it at each use. The run
// is told of this object here and again in the destructor, so that current() does not go on
// handing out a dead pointer.
NoviceGroups::NoviceGroups(NoviceGroupEnvironment* environment)
    : m_environment(environment)
{
    if (HudServices* run = HudServices::current())
        run->fillGroups(this);
}

NoviceGroups::~NoviceGroups()
{
    // Listeners go first, so that no message reaches a handler once the groups are withdrawn.
    m_listeners.removeAll();
    if (HudServices* run = HudServices::current())
        run->emptyGroups(this);
}

void NoviceGroups::add(Test func, std::string_view uiName, std::initializer_list<std::string_view> ids)
{
    // Assignment replaces an earlier entry whole, test and window name alike. y0014 is written
    // under groupFunction11, then groupFunction7, then groupFunction24, and keeps the last, so the
    // order of the add calls is part of the table.
    for (const std::string_view id : ids)
        m_noviceIdFuncs[std::string(id)] = Group{func, std::string(uiName)};
}

void NoviceGroups::initFunctions()
{
    using M = NoviceGroupManager;
    // Every call would register the hooks again: the table is made once per run.
    if (!m_noviceIdFuncs.empty())
        return;
    m_listeners.on<PlayerBagItemCheckNotify>([](const PlayerBagItemCheckNotify&) { pass(M::onPlayerBagCommand()); }, 2);
    m_listeners.on<PlayerLevelUpNotify>([](const PlayerLevelUpNotify&) { pass(M::onPlayerLevelUp()); }, kAppended);
    m_listeners.on<MercenaryCheckNotify>([](const MercenaryCheckNotify&) {}, kAppended);
    m_listeners.on<ActLevelMapPassNotify>([](const ActLevelMapPassNotify&) { pass(M::onActMapPassCommand()); }, 2);
    m_listeners.on<MercenaryUpgradeStarAnswer>(
        [](const MercenaryUpgradeStarAnswer& answer) { pass(M::onUpgradeMercenary(answer)); }, kAppended);
    m_listeners.on<EquipmentUpRankAnswer>([](const EquipmentUpRankAnswer&) { pass(M::onEquipAllUpRequset()); },
                                          kAppended);
    m_listeners.on<MercenaryFitAnswer>([](const MercenaryFitAnswer&) { pass(M::onMercenaryFitAnswer()); }, kAppended);

    // In the table's fill order: three ids are written more than once and keep their last group.
    add(M::groupFunction1, "gemBoxUI", {"y0000", "y0001", "y0002"});
    add(M::groupFunction4, "mainmap", {"y0003", "y0004"});
    add(M::groupFunction4, "MercenaryNewUI", {"y0005", "y0006"});
    add(M::groupFunctionIsPassAct0, "mainMap", {"y0007"});
    add(M::groupFunctionIsPassAct0, "ContinualSkill", {"y00100", "y0010"});
    add(M::groupFunctionIsPassAct0, "ActMapUI", {"y0011"});
    add(M::groupFunction33, "RightShowUI", {"y0099", "y0100"});
    add(M::groupFunction33, "TaskUI", {"y0101"});
    add(M::groupFunction35, "RightShowUI", {"y0093", "y0094"});
    add(M::groupFunction35, "MercenaryNewUI", {"y0097"});
    add(M::groupFunction11, "mainmap", {"y0012", "y0013"});
    add(M::groupFunction11, "MercenaryNewUI", {"y0014", "y0015", "y0016", "y0053"});
    add(M::groupFunction17, "RightShowUI", {"y0060", "y0061"});
    add(M::groupFunction17, "MercenaryNewUI", {"y0062"});
    add(M::groupFunction17, "MercenaryNewInfoUI", {"y0063"});
    add(M::groupFunction17, "MercenaryNewFitUI", {"y0064"});
    add(M::groupFunction7, "mercenaryNewInfoUI", {"y0068"});
    add(M::groupFunction7, "mercenaryNewUI", {"y0014"});
    add(M::groupFunction7, "MercenaryNewSkillUI", {"y0069"});
    add(M::groupFunction12, "MartixUI", {"y0102", "y0103"});
    add(never, "RightShowUI", {"y0094a", "y0095"});
    // This replaces the groupFunctionIsPassAct0 entry that y0010 got above, so its check is false
    // whatever the progress.
    add(never, "ContinualSkill", {"y0010"});
    add(M::groupFunction24, "MercenaryNewUI",
        {"y0085", "y0086", "y0014", "y0015", "y0089", "y0089a", "y0089b", "y0089c", "y0089d", "y0098"});
}

// The pointer leads into the table itself; null stands for an id that has no entry.
const NoviceGroups::Group* NoviceGroups::group(std::string_view noviceId) const
{
    const auto it = m_noviceIdFuncs.find(noviceId);
    return it == m_noviceIdFuncs.end() ? nullptr : &it->second;
}

bool NoviceGroupManager::checkNoviceConditions(std::string_view noviceId)
{
    const Group* found = group(noviceId);
    if (!found || !found->func)
        return false;
    // A test that throws a standard exception counts as not met and is logged with its id, so the
    // caller just sees false.
    try {
        return found->func();
    } catch (const std::exception& error) {
        platform::logWarning("guide group " + std::string(noviceId) + ": " + error.what());
        return false;
    }
}

std::string NoviceGroupManager::getNoviceUIName(std::string_view noviceId)
{
    const Group* found = group(noviceId);
    return found ? found->uiName : std::string();
}

bool NoviceGroupManager::groupFunction1()
{
    // Types 0 and 4 are judged as a pair: both callable, or both already called. The second half
    // keeps the test true once the calling is done.
    return (canCall(0) && canCall(4)) || (Heroes::isMercenaryHasCalled(0) && Heroes::isMercenaryHasCalled(4));
}

bool NoviceGroupManager::groupFunction4() { return Heroes::isMercenaryHasCalled(0) && Heroes::isMercenaryHasCalled(4); }

// One skill at level 12 or higher on one hero is enough; levels of different skills or heroes are
// not added up.
bool NoviceGroupManager::groupFunction7()
{
    return anyHero([](const MercenaryInfo& info) {
        for (const auto& [skill, level] : info.skills)
            if (level >= 12)
                return true;
        return false;
    });
}

bool NoviceGroupManager::groupFunction11()
{
    return anyHero([](const MercenaryInfo& info) { return info.equipRank > 0; });
}

// Strictly above: level 15 fails and 16 passes, just as 14 fails and 15 passes in groupFunction33.
bool NoviceGroupManager::groupFunction12() { return playerLevel() > 15; }

bool NoviceGroupManager::groupFunction17()
{
    return anyHero([](const MercenaryInfo& info) { return info.growth >= 20; });
}

bool NoviceGroupManager::groupFunction24()
{
    std::int32_t count = 0;
    // Each hero adds 0 or 1, and a null entry adds 0: ranks 1, 0, 2 and 1 count 3, which is just
    // enough.
    for (const auto& [id, info] : Heroes::MercenaryInfoList())
        count += info && info->equipRank >= 1;
    return count >= 3;
}

bool NoviceGroupManager::groupFunction33() { return playerLevel() > 14; }

// Five called heroes are needed, since 4 is not above 4.
bool NoviceGroupManager::groupFunction35() { return Heroes::getMercenaryHasCalledNum() > 4; }

bool NoviceGroupManager::groupFunctionIsPassAct0() { return environment() && environment()->openedLevelMapIndex() > 0; }

std::vector<std::string> NoviceGroupManager::onPlayerBagCommand()
{
    std::vector<std::string> ids;
    return ended(ids, groupFunction1(), {"y0000", "y0001", "y0002"});
}

// Two separate goals are judged on one level-up, so the result may hold either group, both or
// none.
std::vector<std::string> NoviceGroupManager::onPlayerLevelUp()
{
    std::vector<std::string> ids;
    ended(ids, groupFunction33(), {"y0099", "y0100", "y0101"});
    return ended(ids, groupFunction35(), {"y0093", "y0094"});
}

std::vector<std::string> NoviceGroupManager::onMercenaryFitAnswer()
{
    std::vector<std::string> ids;
    return ended(ids, groupFunction17(), {"y0060", "y0061", "y0062", "y0063", "y0064"});
}

std::vector<std::string> NoviceGroupManager::onActMapPassCommand()
{
    std::vector<std::string> ids;
    return ended(ids, groupFunction7(), {"y00100", "y0007", "y0010", "y0011"});
}

std::vector<std::string> NoviceGroupManager::onUpgradeMercenary(const MercenaryUpgradeStarAnswer& answer)
{
    std::vector<std::string> ids;
    // Only a rise from star 0 counts. A later rise, or an answer without oldInfo, gives an empty
    // list before any hero is looked up.
    if (!answer.oldInfo || answer.oldInfo->starNum != 0)
        return ids;
    const std::int32_t type = Heroes::getMercenaryType(answer.mercenaryId);
    // A negative type is stopped before it reaches the second lookup.
    if (type < 0 || !Heroes::allMercenaryInfoMapByType(type))
        return ids;
    ended(ids, groupFunction4(), {"y0003", "y0004", "y0005", "y0006"});
    return ended(ids, groupFunction35(), {"y0093", "y0094", "y0097"});
}

// When both tests hold, y0014 and y0015 stand in the list twice, because ended does not look for
// duplicates.
std::vector<std::string> NoviceGroupManager::onEquipAllUpRequset()
{
    std::vector<std::string> ids;
    ended(ids, groupFunction11(), {"y0012", "y0013", "y0014", "y0015", "y0016", "y0053"});
    return ended(ids, groupFunction24(),
                 {"y0085", "y0086", "y0014", "y0015", "y0089", "y0089a", "y0089b", "y0089c", "y0089d", "y0098"});
}

// Calls pass itself, unlike the other methods here that return ids, so its caller need not pass
// them on. It asks for at least four heroes on the formation, and the list stays empty once the
// y0094a flag in the user config is true.
std::vector<std::string> NoviceGroupManager::onMerOnMartix()
{
    std::vector<std::string> ids;
    const bool placed = environment() && environment()->heroesOnCampaignFormation() > 3;
    const bool done = base::JSONUtil::getBoolean(&game::GameContext::userConfig(), {"y0094a"}, false);
    ended(ids, placed && !done, {"y0094a", "y0095", "y0010"});
    pass(ids);
    return ids;
}

} // namespace kv::hud

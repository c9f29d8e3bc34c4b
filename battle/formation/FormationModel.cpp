/*
 * Keeps one formation per kind as a map from site to hero id, plus a single edit copy for the kind
 * open on screen. Server pushes arrive as hero types, become ids in formationOfTypes() and replace
 * the stored entry. An edit starts in creatMatrixClone(), works through getOneMatrix() with its
 * clone flag and ends in saveMatrix(), while changeMatrixRequest() turns ids back into types for
 * the caller to send. getAllMercenaryList() rebuilds the type-to-id map and brings formations in
 * line with it.
 */
#include "battle/formation/FormationModel.h"

#include "base/Debugger.h"
#include "battle/BattleServices.h"
#include "battle/formation/MatrixEem.h"
#include "game/hero/MercenaryManager.h"
#include "game/player/NumberSetting.h"
#include "net/GameClient.h"
#include "net/messages/hero/Martix.h"

namespace kv::battle {

using game::MercenaryManager;
using namespace net::messages;

FormationModel::FormationModel(FormationEnvironment* environment)
    : m_environment(environment)
{
    fillBattleSlot(&BattleServices::formations, this);
}

FormationModel::~FormationModel() { emptyBattleSlot(&BattleServices::formations, this); }

FormationModel* FormationModel::current() { return inBattleSlot(&BattleServices::formations); }

void FormationModel::init(net::GameClient& client)
{
    client.regNetCommand<PlayerChangeMatrixAnswer>();
    // A second init replaces the listeners of the first instead of doubling them.
    m_listeners.clear();
    m_listeners.push_back(client.on<PlayerMatrixCheckNotify>(this, &FormationModel::applyMatrixCheck));
    m_listeners.push_back(client.on<SetDefaultMatrixAnswer>(this, &FormationModel::onSetDefaultAnswer));
    regCondition();
}

void FormationModel::regCondition()
{
    for (const std::string_view name : CONDITION_NAMES)
        game::ConditionManager::regConditionFunction(
            name, [](const std::string& conditionName, const base::JsonValue& checkValue) {
                // The lambda captures no model and looks it up at each check, so a condition asked
                // after the model is gone answers false.
                FormationModel* model = current();
                return model ? model->checkCondition(conditionName, checkValue) : game::ConditionResult(false);
            });
}

std::string FormationModel::defaultLeaderMerId()
{
    // The number settings name the default leader by the code of its hero card; until the item registry
    // resolves cards, a code that is itself a hero id names that hero.
    const std::string code = base::JSONUtil::getStr(game::NumberSetting::configObj(), {"defaultLeaderCode"});
    return game::MercenaryManager::getMercenaryConfig(code) ? code : std::string();
}

void FormationModel::refreshTownHeroes()
{
    if (m_environment)
        m_environment->refreshTownHeroes();
}

void FormationModel::refreshCampaignRole()
{
    if (m_environment)
        m_environment->refreshCampaignRole();
}

void FormationModel::onSetDefaultAnswer(const SetDefaultMatrixAnswer& answer)
{
    applySetDefault(static_cast<std::int32_t>(answer.matrixIndex));
}

void FormationModel::applyMatrixCheck(const PlayerMatrixCheckNotify& cmd)
{
    FormationTypes types;
    // Sites travel as decimal strings. A key that std::stoi rejects is logged and dropped, and the
    // other sites still count.
    for (const auto& [site, type] : cmd.matrix) {
        try {
            types[std::stoi(site)] = static_cast<std::int32_t>(type);
        } catch (const std::exception&) {
            base::Debugger::log("ContinualSkillManager: a pushed formation names the site '" + site + "'");
        }
    }
    // Only the stored formation changes: an edit in progress on the formation screen stays the player's.
    storedMap()[static_cast<std::int32_t>(cmd.matrixType)] = formationOfTypes(types);
    refreshTownHeroes();
}

void FormationModel::applySetDefault(std::int32_t matrixIndex)
{
    // Repeating the current default refreshes nothing.
    if (matrixIndex == m_defutMatrixIndex)
        return;
    // Set before the refreshes, so that a getLeaderMerId() call made during them already resolves
    // to the new kind.
    m_defutMatrixIndex = matrixIndex;
    refreshTownHeroes();
    refreshCampaignRole();
}

std::string FormationModel::heroIdOfType(std::int32_t type)
{
    // The map from getAllMercenaryList() comes first because it prefers a hero the player owns.
    if (const auto it = m_merIdTypeMap.find(type); it != m_merIdTypeMap.end())
        return it->second;
    // Before the first hero list the type's first configured hero stands for it, as the list would choose
    // for a type the player does not own.
    const auto* rows = MercenaryManager::getMercenaryListByType(type);
    if (!rows || rows->empty())
        return {};
    return base::JSONUtil::getStr(rows->front(), {"id"});
}

Formation FormationModel::formationOfTypes(const FormationTypes& types)
{
    Formation formation;
    for (const auto& [site, type] : types) {
        // Valid sites are 0 to 6; an entry for site 7 is dropped without a log line.
        if (site < 0 || site >= MATRIX_MER_NUM)
            continue;
        std::string id = heroIdOfType(type);
        if (id.empty()) {
            base::Debugger::log("ContinualSkillManager: no hero of type " + std::to_string(type) + " for site " +
                                std::to_string(site));
            continue;
        }
        formation[site] = std::move(id);
    }
    return formation;
}

void FormationModel::clearMartix()
{
    m_matrixObj.reset();
    m_matrixClone.reset();
}

void FormationModel::clearAll()
{
    clearMartix();
    m_isExpedition = false;
    m_openUIEemStr = 0;
    m_defutMatrixIndex = 0;
    m_isBarMove = false;
    m_conUIIsOpen = false;
    m_skillArr.clear();
    m_openNum = 0;
    m_allMercenaryList.clear();
    m_merIdTypeMap.clear();
}

// Creates the map on first use, so calling this makes hasStoredMap() true. Readers that must not
// create it test m_matrixObj themselves.
std::map<std::int32_t, Formation>& FormationModel::storedMap()
{
    if (!m_matrixObj)
        m_matrixObj.emplace();
    return *m_matrixObj;
}

// The edit copy is returned only while the screen is open, and then whatever kind is asked for, as
// there is just one copy. With the screen closed, the clone flag falls through to the stored
// formation, so the editing methods would change that directly. The result points into the model:
// clearMartix() invalidates it.
Formation* FormationModel::getOneMatrix(std::int32_t matrixStr, bool isClone)
{
    if (isClone && m_conUIIsOpen)
        return m_matrixClone ? &*m_matrixClone : nullptr;
    if (!m_matrixObj)
        return nullptr;
    const auto it = m_matrixObj->find(matrixStr);
    return it == m_matrixObj->end() ? nullptr : &it->second;
}

void FormationModel::saveOneMatrix(std::int32_t matrixStr, const Formation* merIdObj)
{
    // A null formation leaves the stored one as it was; it does not erase it.
    if (merIdObj)
        storedMap()[matrixStr] = *merIdObj;
}

FormationTypes FormationModel::getMatrixofType(std::int32_t matixStr, bool isClone)
{
    FormationTypes types;
    if (const Formation* formation = getOneMatrix(matixStr, isClone)) {
        for (const auto& [site, id] : *formation)
            types[site] = MercenaryManager::getMercenaryType(id);
    }
    return types;
}

std::shared_ptr<PlayerChangeMatrixRequest> FormationModel::changeMatrixRequest(std::int32_t junctionCnt)
{
    auto request = std::make_shared<PlayerChangeMatrixRequest>();
    request->matrixType = static_cast<std::uint32_t>(m_openUIEemStr);
    // The clone flag makes the request carry the edit copy while the screen is open, even before
    // saveMatrix() has run.
    for (const auto& [site, type] : getMatrixofType(m_openUIEemStr, true)) {
        // A hero without a configuration row has no type the server could take.
        if (type < 0 || type > 255)
            continue;
        request->matrix.set(std::to_string(site), static_cast<std::uint32_t>(type));
    }
    request->junctionCnt = static_cast<std::uint32_t>(junctionCnt);
    return request;
}

std::string FormationModel::getSiteMarId(std::int32_t index, const Formation* maxObj)
{
    // Without an explicit formation the open kind is read, from its edit copy if the screen is
    // open.
    const Formation* formation = maxObj ? maxObj : getOneMatrix(m_openUIEemStr, true);
    if (!formation)
        return {};
    const auto it = formation->find(index);
    return it == formation->end() ? std::string() : it->second;
}

std::int32_t FormationModel::getNumOfOnMartix(std::int32_t index, bool isclone)
{
    const Formation* formation = getOneMatrix(index, isclone);
    return formation ? static_cast<std::int32_t>(formation->size()) : 0;
}

bool FormationModel::checkMerIsOnMartix(std::int32_t matrixStr, std::string_view merId)
{
    const Formation* formation = getOneMatrix(matrixStr, true);
    if (!formation)
        return false;
    for (const auto& [site, id] : *formation) {
        if (id == merId)
            return true;
    }
    return false;
}

// An empty result means either that the type has no mapped hero or that its hero is not placed;
// callers can't tell the two apart.
std::string FormationModel::isInMatrixByType(std::int32_t type, std::int32_t matrix)
{
    const auto it = m_merIdTypeMap.find(type);
    if (it == m_merIdTypeMap.end())
        return {};
    return checkMerIsOnMartix(matrix, it->second) ? it->second : std::string();
}

bool FormationModel::isMatrixFightMercenary(std::int32_t matrixStr)
{
    const Formation* formation = getOneMatrix(matrixStr, false);
    return formation && !formation->empty();
}

std::string FormationModel::getLeaderMerId(std::int32_t matrix)
{
    if (matrix == -1)
        matrix = m_defutMatrixIndex;
    // The stored formation only: an unsaved edit does not lead anything yet.
    static const Formation empty;
    // A null pointer would send getSiteMarId() to the open kind's formation, so a kind with
    // nothing stored passes the empty one instead and ends at the default leader.
    const Formation* stored = getOneMatrix(matrix, false);
    std::string leader = getSiteMarId(0, stored ? stored : &empty);
    return leader.empty() ? defaultLeaderMerId() : leader;
}

void FormationModel::creatMatrixClone()
{
    m_matrixClone.emplace();
    // Indexing the stored map adds an empty entry for a kind that had none. The copy is by value,
    // so edits stay out of the stored formation until it is saved.
    auto& stored = storedMap();
    *m_matrixClone = stored[m_openUIEemStr];
    // An expedition formation never saved starts as the default one: an empty one could not fight.
    if (m_matrixClone->empty() && m_openUIEemStr == MatrixEem::EXPEDITION && m_defutMatrixIndex > 0)
        *m_matrixClone = stored[m_defutMatrixIndex];
}

void FormationModel::merUpMatrix(std::int32_t matrixStr, std::string_view merId)
{
    const std::int32_t site = upMatrixSite(matrixStr);
    if (site < 0)
        return;
    (*getOneMatrix(matrixStr, true))[site] = std::string(merId);
}

void FormationModel::merDownMatrix(std::int32_t matrixStr, std::string_view merId)
{
    Formation* formation = getOneMatrix(matrixStr, true);
    if (!formation)
        return;
    // Other heroes keep their sites; the gap stays until a hero is put there.
    std::erase_if(*formation, [&](const auto& entry) { return entry.second == merId; });
}

void FormationModel::moveChangeMatrix(std::int32_t site, std::int32_t reSite)
{
    Formation* formation = getOneMatrix(m_openUIEemStr, true);
    if (!formation)
        return;
    // Both ids are copied before either site is written, otherwise the second write would see the
    // first. With "A" on site 1 and site 4 empty, moving 1 to 4 writes "A" to 4 and erases 1,
    // which keeps the rule that an empty site has no entry.
    const std::string a = getSiteMarId(site, formation);
    const std::string b = getSiteMarId(reSite, formation);
    if (a.empty())
        formation->erase(reSite);
    else
        (*formation)[reSite] = a;
    if (b.empty())
        formation->erase(site);
    else
        (*formation)[site] = b;
}

// Finds the lowest free site: with 0, 1 and 3 taken it gives 2, and with all seven taken -1.
std::int32_t FormationModel::upMatrixSite(std::int32_t matrixStr)
{
    const Formation* formation = getOneMatrix(matrixStr, true);
    for (std::int32_t site = 0; site < MATRIX_MER_NUM; ++site) {
        if (!formation || !formation->contains(site))
            return site;
    }
    return -1;
}

bool FormationModel::checkMatrixIsChanged()
{
    if (!m_conUIIsOpen || !m_matrixClone)
        return false;
    static const Formation empty;
    const Formation* stored = getOneMatrix(m_openUIEemStr, false);
    // A kind never stored compares as empty, so an empty copy of it counts as unchanged. The maps
    // compare site by site, so swapping two different heroes is a change.
    return *m_matrixClone != (stored ? *stored : empty);
}

void FormationModel::saveMatrix()
{
    // A separate record: later edits of the copy need another save.
    storedMap()[m_openUIEemStr] = m_matrixClone ? *m_matrixClone : Formation();
}

// Picks one hero per type and returns a reference to a member that the next call refills, so don't
// hold it across calls.
const std::vector<std::string>& FormationModel::getAllMercenaryList()
{
    m_merIdTypeMap.clear();
    m_allMercenaryList.clear();
    for (const std::int32_t type : MercenaryManager::mercenaryTypeList()) {
        const auto* rows = MercenaryManager::getMercenaryListByType(type);
        // Only the first row's flag decides; a disabled type gets neither a list entry nor a
        // mapping.
        if (!rows || rows->empty() || base::JSONUtil::getBoolean(rows->front(), {"isDisabled"}))
            continue;
        std::string chosen;
        // The first owned row wins. With rows A, B, C and B and C owned, B is chosen; with none
        // owned, A stands in.
        for (const auto* row : *rows) {
            const std::string id = base::JSONUtil::getStr(row, {"id"});
            if (MercenaryManager::haveMercenaryInfo(id)) {
                chosen = id;
                break;
            }
        }
        const bool owned = !chosen.empty();
        if (!owned)
            chosen = base::JSONUtil::getStr(rows->front(), {"id"});
        m_allMercenaryList.push_back(chosen);
        m_merIdTypeMap[type] = chosen;
        // Only an owned hero is written into formations here, and the edit copy is included.
        if (owned)
            changeMatrixMerId(type, chosen);
    }
    for (const std::int32_t kind :
         {MatrixEem::ACT_MATRIX, MatrixEem::ACTIVTY_MATRIX0, MatrixEem::ACTIVTY_MATRIX1, MatrixEem::ACTIVTY_MATRIX2,
          MatrixEem::ANER_MATRIX, MatrixEem::HERO_MATRIX, MatrixEem::EXPEDITION})
        refushMartixByType(kind);
    return m_allMercenaryList;
}

void FormationModel::changeMatrixMerId(std::int32_t t, const std::string& id)
{
    const auto rewrite = [&](Formation& formation) {
        for (auto& [site, heroId] : formation) {
            if (MercenaryManager::getMercenaryType(heroId) == t)
                heroId = id;
        }
    };
    if (m_matrixObj) {
        for (auto& [kind, formation] : *m_matrixObj) {
            if (kind >= MatrixEem::ACT_MATRIX && kind <= MatrixEem::HERO_MATRIX)
                rewrite(formation);
        }
    }
    // The edit copy names the same ids, so the screen's heads still find their sites.
    if (m_matrixClone)
        rewrite(*m_matrixClone);
}

void FormationModel::refushMartixByType(std::int32_t type)
{
    // Stored formations are left alone while the screen is open.
    if (m_conUIIsOpen || !m_matrixObj)
        return;
    const auto it = m_matrixObj->find(type);
    if (it == m_matrixObj->end())
        return;
    for (auto& [site, heroId] : it->second) {
        const auto mapped = m_merIdTypeMap.find(MercenaryManager::getMercenaryType(heroId));
        // A type absent from the map, such as a disabled one, keeps the hero id it had.
        if (mapped != m_merIdTypeMap.end())
            heroId = mapped->second;
    }
}

} // namespace kv::battle

#include "battle/formation/ContinualSkillManager.h"

#include "base/Debugger.h"
#include "battle/formation/MatrixEem.h"
#include "game/GameContext.h"
#include "game/hero/MercenaryManager.h"
#include "game/player/NumberSetting.h"
#include "net/GameClient.h"
#include "net/messages/hero/Martix.h"

namespace kv::battle {

using game::MercenaryManager;
using namespace net::messages;

bool ContinualSkillManager::isExpedition = false;
std::int32_t ContinualSkillManager::openUIEemStr = 0;
std::int32_t ContinualSkillManager::defutMatrixIndex = 0;
bool ContinualSkillManager::isBarMove = false;
bool ContinualSkillManager::conUIIsOpen = false;
std::vector<LinkSkill> ContinualSkillManager::skillArr;
std::function<void()> ContinualSkillManager::refreshTownHeroes;
std::function<void()> ContinualSkillManager::refreshCampaignRole;
std::int32_t ContinualSkillManager::s_openNum = 0;
std::optional<std::map<std::int32_t, Formation>> ContinualSkillManager::s_matrixObj;
std::vector<std::string> ContinualSkillManager::s_allMercenaryList;
std::map<std::int32_t, std::string> ContinualSkillManager::s_merIdTypeMap;
std::optional<Formation> ContinualSkillManager::s_matrixClone;

namespace {

// The listeners of the last init: a second init replaces them instead of doubling them.
std::vector<net::CommandSubscription> s_listeners;

void refresh(const std::function<void()>& hook)
{
    if (hook)
        hook();
}

} // namespace

void ContinualSkillManager::init()
{
    if (net::GameClient* client = game::GameContext::gameClient())
        init(*client);
    else
        base::Debugger::log("ContinualSkillManager: no game client");
}

void ContinualSkillManager::init(net::GameClient& client)
{
    client.regNetCommand<PlayerChangeMatrixAnswer>();
    s_listeners.clear();
    s_listeners.push_back(client.on<PlayerMatrixCheckNotify>(&ContinualSkillManager::applyMatrixCheck));
    s_listeners.push_back(client.on<SetDefaultMatrixAnswer>(&ContinualSkillManager::onSetDefaultAnswer));
    regCondition();
}

void ContinualSkillManager::onSetDefaultAnswer(const SetDefaultMatrixAnswer& answer)
{
    applySetDefault(static_cast<std::int32_t>(answer.matrixIndex));
}

void ContinualSkillManager::applyMatrixCheck(const PlayerMatrixCheckNotify& cmd)
{
    FormationTypes types;
    for (const auto& [site, type] : cmd.matrix) {
        try {
            types[std::stoi(site)] = static_cast<std::int32_t>(type);
        } catch (const std::exception&) {
            base::Debugger::log("ContinualSkillManager: a pushed formation names the site '" + site + "'");
        }
    }
    // Only the stored formation changes: an edit in progress on the formation screen stays the player's.
    storedMap()[static_cast<std::int32_t>(cmd.matrixType)] = formationOfTypes(types);
    refresh(refreshTownHeroes);
}

void ContinualSkillManager::applySetDefault(std::int32_t matrixIndex)
{
    if (matrixIndex == defutMatrixIndex)
        return;
    defutMatrixIndex = matrixIndex;
    refresh(refreshTownHeroes);
    refresh(refreshCampaignRole);
}

std::string ContinualSkillManager::heroIdOfType(std::int32_t type)
{
    if (const auto it = s_merIdTypeMap.find(type); it != s_merIdTypeMap.end())
        return it->second;
    // Before the first hero list the type's first configured hero stands for it, as the list would choose
    // for a type the player does not own.
    const auto* rows = MercenaryManager::getMercenaryListByType(type);
    if (!rows || rows->empty())
        return {};
    return base::JSONUtil::getStr(rows->front(), {"id"});
}

Formation ContinualSkillManager::formationOfTypes(const FormationTypes& types)
{
    Formation formation;
    for (const auto& [site, type] : types) {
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

void ContinualSkillManager::clearMartix()
{
    s_matrixObj.reset();
    s_matrixClone.reset();
}

void ContinualSkillManager::clearAll()
{
    clearMartix();
    isExpedition = false;
    openUIEemStr = 0;
    defutMatrixIndex = 0;
    isBarMove = false;
    conUIIsOpen = false;
    skillArr.clear();
    s_openNum = 0;
    s_allMercenaryList.clear();
    s_merIdTypeMap.clear();
}

void ContinualSkillManager::clearConfig()
{
    clearAll();
    // The client may be gone already at the end of a run: the subscriptions then only let go.
    s_listeners.clear();
    s_skillObj.clear();
    s_skillTable.reset();
    refreshTownHeroes = nullptr;
    refreshCampaignRole = nullptr;
}

std::map<std::int32_t, Formation>& ContinualSkillManager::storedMap()
{
    if (!s_matrixObj)
        s_matrixObj.emplace();
    return *s_matrixObj;
}

Formation* ContinualSkillManager::getOneMatrix(std::int32_t matrixStr, bool isClone)
{
    if (isClone && conUIIsOpen)
        return s_matrixClone ? &*s_matrixClone : nullptr;
    if (!s_matrixObj)
        return nullptr;
    const auto it = s_matrixObj->find(matrixStr);
    return it == s_matrixObj->end() ? nullptr : &it->second;
}

void ContinualSkillManager::saveOneMatrix(std::int32_t matrixStr, const Formation* merIdObj)
{
    if (merIdObj)
        storedMap()[matrixStr] = *merIdObj;
}

FormationTypes ContinualSkillManager::getMatrixofType(std::int32_t matixStr, bool isClone)
{
    FormationTypes types;
    if (const Formation* formation = getOneMatrix(matixStr, isClone)) {
        for (const auto& [site, id] : *formation)
            types[site] = MercenaryManager::getMercenaryType(id);
    }
    return types;
}

std::shared_ptr<PlayerChangeMatrixRequest> ContinualSkillManager::changeMatrixRequest(std::int32_t junctionCnt)
{
    auto request = std::make_shared<PlayerChangeMatrixRequest>();
    request->matrixType = static_cast<std::uint32_t>(openUIEemStr);
    for (const auto& [site, type] : getMatrixofType(openUIEemStr, true)) {
        // A hero without a configuration row has no type the server could take.
        if (type < 0 || type > 255)
            continue;
        request->matrix.set(std::to_string(site), static_cast<std::uint32_t>(type));
    }
    request->junctionCnt = static_cast<std::uint32_t>(junctionCnt);
    return request;
}

std::string ContinualSkillManager::getSiteMarId(std::int32_t index, const Formation* maxObj)
{
    const Formation* formation = maxObj ? maxObj : getOneMatrix(openUIEemStr, true);
    if (!formation)
        return {};
    const auto it = formation->find(index);
    return it == formation->end() ? std::string() : it->second;
}

std::int32_t ContinualSkillManager::getNumOfOnMartix(std::int32_t index, bool isclone)
{
    const Formation* formation = getOneMatrix(index, isclone);
    return formation ? static_cast<std::int32_t>(formation->size()) : 0;
}

bool ContinualSkillManager::checkMerIsOnMartix(std::int32_t matrixStr, std::string_view merId)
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

std::string ContinualSkillManager::isInMatrixByType(std::int32_t type, std::int32_t matrix)
{
    const auto it = s_merIdTypeMap.find(type);
    if (it == s_merIdTypeMap.end())
        return {};
    return checkMerIsOnMartix(matrix, it->second) ? it->second : std::string();
}

bool ContinualSkillManager::isMatrixFightMercenary(std::int32_t matrixStr)
{
    const Formation* formation = getOneMatrix(matrixStr, false);
    return formation && !formation->empty();
}

std::string ContinualSkillManager::getLeaderMerId(std::int32_t matrix)
{
    if (matrix == -1)
        matrix = defutMatrixIndex;
    // The stored formation only: an unsaved edit does not lead anything yet.
    static const Formation empty;
    const Formation* stored = getOneMatrix(matrix, false);
    std::string leader = getSiteMarId(0, stored ? stored : &empty);
    return leader.empty() ? defaultLeaderMerId() : leader;
}

std::string ContinualSkillManager::defaultLeaderMerId()
{
    // The number settings name the default leader by the code of its hero card; until the item registry
    // resolves cards, a code that is itself a hero id names that hero.
    const std::string code = base::JSONUtil::getStr(game::NumberSetting::configObj(), {"defaultLeaderCode"});
    return MercenaryManager::getMercenaryConfig(code) ? code : std::string();
}

void ContinualSkillManager::creatMatrixClone()
{
    s_matrixClone.emplace();
    auto& stored = storedMap();
    *s_matrixClone = stored[openUIEemStr];
    // An expedition formation never saved starts as the default one: an empty one could not fight.
    if (s_matrixClone->empty() && openUIEemStr == MatrixEem::EXPEDITION && defutMatrixIndex > 0)
        *s_matrixClone = stored[defutMatrixIndex];
}

void ContinualSkillManager::merUpMatrix(std::int32_t matrixStr, std::string_view merId)
{
    const std::int32_t site = upMatrixSite(matrixStr);
    if (site < 0)
        return;
    (*getOneMatrix(matrixStr, true))[site] = std::string(merId);
}

void ContinualSkillManager::merDownMatrix(std::int32_t matrixStr, std::string_view merId)
{
    Formation* formation = getOneMatrix(matrixStr, true);
    if (!formation)
        return;
    std::erase_if(*formation, [&](const auto& entry) { return entry.second == merId; });
}

void ContinualSkillManager::moveChangeMatrix(std::int32_t site, std::int32_t reSite)
{
    Formation* formation = getOneMatrix(openUIEemStr, true);
    if (!formation)
        return;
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

std::int32_t ContinualSkillManager::upMatrixSite(std::int32_t matrixStr)
{
    const Formation* formation = getOneMatrix(matrixStr, true);
    for (std::int32_t site = 0; site < MATRIX_MER_NUM; ++site) {
        if (!formation || !formation->contains(site))
            return site;
    }
    return -1;
}

bool ContinualSkillManager::checkMatrixIsChanged()
{
    if (!conUIIsOpen || !s_matrixClone)
        return false;
    static const Formation empty;
    const Formation* stored = getOneMatrix(openUIEemStr, false);
    return *s_matrixClone != (stored ? *stored : empty);
}

void ContinualSkillManager::saveMatrix()
{
    // A separate record: later edits of the copy need another save.
    storedMap()[openUIEemStr] = s_matrixClone ? *s_matrixClone : Formation();
}

const std::vector<std::string>& ContinualSkillManager::getAllMercenaryList()
{
    s_merIdTypeMap.clear();
    s_allMercenaryList.clear();
    for (const std::int32_t type : MercenaryManager::mercenaryTypeList()) {
        const auto* rows = MercenaryManager::getMercenaryListByType(type);
        if (!rows || rows->empty() || base::JSONUtil::getBoolean(rows->front(), {"isDisabled"}))
            continue;
        std::string chosen;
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
        s_allMercenaryList.push_back(chosen);
        s_merIdTypeMap[type] = chosen;
        if (owned)
            changeMatrixMerId(type, chosen);
    }
    for (const std::int32_t kind :
         {MatrixEem::ACT_MATRIX, MatrixEem::ACTIVTY_MATRIX0, MatrixEem::ACTIVTY_MATRIX1, MatrixEem::ACTIVTY_MATRIX2,
          MatrixEem::ANER_MATRIX, MatrixEem::HERO_MATRIX, MatrixEem::EXPEDITION})
        refushMartixByType(kind);
    return s_allMercenaryList;
}

void ContinualSkillManager::changeMatrixMerId(std::int32_t t, const std::string& id)
{
    const auto rewrite = [&](Formation& formation) {
        for (auto& [site, heroId] : formation) {
            if (MercenaryManager::getMercenaryType(heroId) == t)
                heroId = id;
        }
    };
    if (s_matrixObj) {
        for (auto& [kind, formation] : *s_matrixObj) {
            if (kind >= MatrixEem::ACT_MATRIX && kind <= MatrixEem::HERO_MATRIX)
                rewrite(formation);
        }
    }
    // The edit copy names the same ids, so the screen's heads still find their sites.
    if (s_matrixClone)
        rewrite(*s_matrixClone);
}

void ContinualSkillManager::refushMartixByType(std::int32_t type)
{
    if (conUIIsOpen || !s_matrixObj)
        return;
    const auto it = s_matrixObj->find(type);
    if (it == s_matrixObj->end())
        return;
    for (auto& [site, heroId] : it->second) {
        const auto mapped = s_merIdTypeMap.find(MercenaryManager::getMercenaryType(heroId));
        if (mapped != s_merIdTypeMap.end())
            heroId = mapped->second;
    }
}

} // namespace kv::battle

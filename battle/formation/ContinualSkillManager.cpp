/*
 * Gives the formation code one static entry point to the current FormationModel. Each forwarding
 * call looks the model up afresh, passes its arguments on and returns the model's answer, so
 * formations, links and screen flags live in the model alone. When there is no model, writes are
 * dropped and reads return a fallback, mostly null, empty, 0 or false. A caller therefore cannot
 * tell such a fallback from a real answer of the same value, and the model has to exist before
 * init or initConfig is called.
 */
#include "battle/formation/ContinualSkillManager.h"

#include "base/Debugger.h"
#include "game/GameContext.h"
#include "net/GameClient.h"
#include "net/messages/hero/Martix.h"

namespace kv::battle {

namespace {

// Looked up on each call and never stored, so a replaced model takes effect at once and no stale
// pointer is left behind.
FormationModel* model() { return FormationModel::current(); }

} // namespace

// Nothing is retried: if there is no client yet, the call only logs, and init has to be called
// again once one exists.
void ContinualSkillManager::init()
{
    if (net::GameClient* client = game::GameContext::gameClient())
        init(*client);
    else
        base::Debugger::log("ContinualSkillManager: no game client");
}

// The model does the listening, so it must be in place first; without it the client is left
// unused.
void ContinualSkillManager::init(net::GameClient& client)
{
    if (FormationModel* m = model())
        m->init(client);
    else
        base::Debugger::log("ContinualSkillManager: no formation model to listen");
}

// An answer that arrives while no model exists is dropped, not queued for a later one.
void ContinualSkillManager::onSetDefaultAnswer(const net::messages::SetDefaultMatrixAnswer& answer)
{
    if (FormationModel* m = model())
        m->onSetDefaultAnswer(answer);
}

void ContinualSkillManager::applyMatrixCheck(const net::messages::PlayerMatrixCheckNotify& cmd)
{
    if (FormationModel* m = model())
        m->applyMatrixCheck(cmd);
}

void ContinualSkillManager::applySetDefault(std::int32_t matrixIndex)
{
    if (FormationModel* m = model())
        m->applySetDefault(matrixIndex);
}

void ContinualSkillManager::clearMartix()
{
    if (FormationModel* m = model())
        m->clearMartix();
}

void ContinualSkillManager::clearAll()
{
    if (FormationModel* m = model())
        m->clearAll();
}

void ContinualSkillManager::refreshTownHeroes()
{
    if (FormationModel* m = model())
        m->refreshTownHeroes();
}

void ContinualSkillManager::refreshCampaignRole()
{
    if (FormationModel* m = model())
        m->refreshCampaignRole();
}

// May return null, so callers test the pointer before use, as setMatrixMer does.
Formation* ContinualSkillManager::getOneMatrix(std::int32_t matrixStr, bool isClone)
{
    FormationModel* m = model();
    return m ? m->getOneMatrix(matrixStr, isClone) : nullptr;
}

void ContinualSkillManager::saveOneMatrix(std::int32_t matrixStr, const Formation* merIdObj)
{
    if (FormationModel* m = model())
        m->saveOneMatrix(matrixStr, merIdObj);
}

// Without a model the result is empty, which looks the same as a formation with nobody in it.
FormationTypes ContinualSkillManager::getMatrixofType(std::int32_t matixStr, bool isClone)
{
    FormationModel* m = model();
    return m ? m->getMatrixofType(matixStr, isClone) : FormationTypes();
}

// Null when there is no model, so the request must be tested before it is sent.
std::shared_ptr<net::messages::PlayerChangeMatrixRequest>
ContinualSkillManager::changeMatrixRequest(std::int32_t junctionCnt)
{
    FormationModel* m = model();
    return m ? m->changeMatrixRequest(junctionCnt) : nullptr;
}

std::string ContinualSkillManager::getSiteMarId(std::int32_t index, const Formation* maxObj)
{
    FormationModel* m = model();
    return m ? m->getSiteMarId(index, maxObj) : std::string();
}

std::int32_t ContinualSkillManager::getNumOfOnMartix(std::int32_t index, bool isclone)
{
    FormationModel* m = model();
    return m ? m->getNumOfOnMartix(index, isclone) : 0;
}

bool ContinualSkillManager::checkMerIsOnMartix(std::int32_t matrixStr, std::string_view merId)
{
    FormationModel* m = model();
    return m && m->checkMerIsOnMartix(matrixStr, merId);
}

std::string ContinualSkillManager::isInMatrixByType(std::int32_t type, std::int32_t matrix)
{
    FormationModel* m = model();
    return m ? m->isInMatrixByType(type, matrix) : std::string();
}

bool ContinualSkillManager::isMatrixFightMercenary(std::int32_t matrixStr)
{
    FormationModel* m = model();
    return m && m->isMatrixFightMercenary(matrixStr);
}

// The fallback here is the configured default leader rather than an empty id; it comes from a
// static call that needs no model object.
std::string ContinualSkillManager::getLeaderMerId(std::int32_t matrix)
{
    FormationModel* m = model();
    return m ? m->getLeaderMerId(matrix) : defaultLeaderMerId();
}

// A fallback of 0 does not mean zero seats: the window counts sites up to and including this
// number, so site 0 remains.
std::int32_t ContinualSkillManager::openNum()
{
    FormationModel* m = model();
    return m ? m->openNum() : 0;
}

void ContinualSkillManager::setOpenNum(std::int32_t num)
{
    if (FormationModel* m = model())
        m->setOpenNum(num);
}

const Formation* ContinualSkillManager::matrixClone()
{
    FormationModel* m = model();
    return m ? m->matrixClone() : nullptr;
}

bool ContinualSkillManager::hasStoredMap()
{
    FormationModel* m = model();
    return m && m->hasStoredMap();
}

void ContinualSkillManager::creatMatrixClone()
{
    if (FormationModel* m = model())
        m->creatMatrixClone();
}

void ContinualSkillManager::merUpMatrix(std::int32_t matrixStr, std::string_view merId)
{
    if (FormationModel* m = model())
        m->merUpMatrix(matrixStr, merId);
}

void ContinualSkillManager::merDownMatrix(std::int32_t matrixStr, std::string_view merId)
{
    if (FormationModel* m = model())
        m->merDownMatrix(matrixStr, merId);
}

void ContinualSkillManager::moveChangeMatrix(std::int32_t site, std::int32_t reSite)
{
    if (FormationModel* m = model())
        m->moveChangeMatrix(site, reSite);
}

// The fallback is site 0, whereas getCanConnSkill reads a negative site as no room. Without a
// model, 0 says nothing about a free seat.
std::int32_t ContinualSkillManager::upMatrixSite(std::int32_t matrixStr)
{
    FormationModel* m = model();
    return m ? m->upMatrixSite(matrixStr) : 0;
}

bool ContinualSkillManager::checkMatrixIsChanged()
{
    FormationModel* m = model();
    return m && m->checkMatrixIsChanged();
}

void ContinualSkillManager::saveMatrix()
{
    if (FormationModel* m = model())
        m->saveMatrix();
}

const std::vector<std::string>& ContinualSkillManager::getAllMercenaryList()
{
    // The function returns a reference, so the empty result has to be an object that outlives the
    // call.
    static const std::vector<std::string> none;
    FormationModel* m = model();
    return m ? m->getAllMercenaryList() : none;
}

std::string ContinualSkillManager::heroIdOfType(std::int32_t type)
{
    FormationModel* m = model();
    return m ? m->heroIdOfType(type) : std::string();
}

Formation ContinualSkillManager::formationOfTypes(const FormationTypes& types)
{
    FormationModel* m = model();
    return m ? m->formationOfTypes(types) : Formation();
}

// The table is not kept for later: without a model it is only logged, and it must be loaded again
// once one exists.
void ContinualSkillManager::initConfig(const base::JsonValue* config)
{
    if (FormationModel* m = model())
        m->initConfig(config);
    else
        base::Debugger::log("ContinualSkillManager: no formation model for the link table");
}

const base::JsonValue* ContinualSkillManager::getSkillConfigByType(std::int32_t mType)
{
    FormationModel* m = model();
    return m ? m->getSkillConfigByType(mType) : nullptr;
}

std::string ContinualSkillManager::defaultLeaderMerId() { return FormationModel::defaultLeaderMerId(); }

// Answered here from fixed names, so it works without a model; an index outside 0 to 3 gives null,
// which callers must test.
const char* ContinualSkillManager::getDirStr(std::int32_t index)
{
    static constexpr const char* names[] = {"up", "down", "left", "right"};
    return index >= 0 && index < 4 ? names[index] : nullptr;
}

std::int32_t ContinualSkillManager::getDirColorById(std::string_view merId, std::int32_t dir)
{
    FormationModel* m = model();
    return m ? m->getDirColorById(merId, dir) : 0;
}

std::optional<std::string> ContinualSkillManager::getDirSkillCode(std::string_view merId, std::int32_t dir)
{
    FormationModel* m = model();
    return m ? m->getDirSkillCode(merId, dir) : std::nullopt;
}

// Unlike the other yes-or-no queries this one falls back to true, so without a model a side counts
// as open, not locked.
bool ContinualSkillManager::checkDirSkillIsOpen(std::string_view merId, std::int32_t dir, std::int32_t aloneRank)
{
    FormationModel* m = model();
    return m ? m->checkDirSkillIsOpen(merId, dir, aloneRank) : true;
}

void ContinualSkillManager::skillUtil(std::vector<LinkSkill>* arr, const Formation* martix,
                                      const std::map<std::int32_t, std::int32_t>* rankObj)
{
    if (FormationModel* m = model())
        m->skillUtil(arr, martix, rankObj);
    else if (arr)
        arr->clear();
}

std::int32_t ContinualSkillManager::getCanConnSkill(std::string_view merId)
{
    FormationModel* m = model();
    return m ? m->getCanConnSkill(merId) : 0;
}

// A static call on the model class, so it can run before a model exists.
void ContinualSkillManager::regCondition() { FormationModel::regCondition(); }

// Without a model the condition fails, whatever its name or value.
game::ConditionResult ContinualSkillManager::checkCondition(const std::string& conditionName,
                                                            const base::JsonValue& checkValue)
{
    FormationModel* m = model();
    return m ? m->checkCondition(conditionName, checkValue) : game::ConditionResult(false);
}

bool ContinualSkillManager::isExpedition()
{
    FormationModel* m = model();
    return m && m->isExpedition();
}

void ContinualSkillManager::setExpedition(bool on)
{
    if (FormationModel* m = model())
        m->setExpedition(on);
}

std::int32_t ContinualSkillManager::openUIEemStr()
{
    FormationModel* m = model();
    return m ? m->openUIEemStr() : 0;
}

void ContinualSkillManager::setOpenUIEemStr(std::int32_t kind)
{
    if (FormationModel* m = model())
        m->setOpenUIEemStr(kind);
}

std::int32_t ContinualSkillManager::defutMatrixIndex()
{
    FormationModel* m = model();
    return m ? m->defutMatrixIndex() : 0;
}

void ContinualSkillManager::setDefutMatrixIndex(std::int32_t kind)
{
    if (FormationModel* m = model())
        m->setDefutMatrixIndex(kind);
}

bool ContinualSkillManager::isBarMove()
{
    FormationModel* m = model();
    return m && m->isBarMove();
}

// Set when a flight or drag starts and cleared when it ends. Each true needs its matching false,
// because upFunc ignores requests while the flag is set.
void ContinualSkillManager::setBarMove(bool moving)
{
    if (FormationModel* m = model())
        m->setBarMove(moving);
}

bool ContinualSkillManager::conUIIsOpen()
{
    FormationModel* m = model();
    return m && m->conUIIsOpen();
}

void ContinualSkillManager::setConUIIsOpen(bool open)
{
    if (FormationModel* m = model())
        m->setConUIIsOpen(open);
}

// Returns a reference to the current links, not a snapshot. Code that compares old links with new
// ones has to copy them before a recompute, as upDownMartixData and checkMove do.
const std::vector<LinkSkill>& ContinualSkillManager::skillArr()
{
    static const std::vector<LinkSkill> none;
    FormationModel* m = model();
    return m ? m->skillArr() : none;
}

// Taken by value and moved on, so a caller that hands over a temporary pays for no copy. Without a
// model the links are discarded.
void ContinualSkillManager::setSkillArr(std::vector<LinkSkill> links)
{
    if (FormationModel* m = model())
        m->setSkillArr(std::move(links));
}

} // namespace kv::battle

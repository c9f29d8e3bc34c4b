#include "game/player/DynamicVars.h"

#include "base/DateUtil.h"
#include "base/Debugger.h"
#include "base/LooseJson.h"
#include "base/StringUtil.h"
#include "game/GameContext.h"
#include "game/player/DynamicVarStore.h"
#include "game/player/LocalPlayerManager.h"
#include "net/GameClient.h"
#include "net/messages/records/dynamicVars.h"
#include "ui/text/DiversityManager.h"

namespace kv::game {

std::int32_t DynamicVars::getIntVar(std::string_view varName, std::int32_t defValue) const
{
    // Null means the name is absent. A stored 0 is returned as 0, not replaced by defValue.
    const std::int32_t* v = m_intVars.find(varName);
    return v ? *v : defValue;
}

bool DynamicVars::getBoolVar(std::string_view varName, bool defValue) const
{
    const bool* v = m_boolVars.find(varName);
    return v ? *v : defValue;
}

std::string DynamicVars::getStrVar(std::string_view varName, std::string_view defValue) const
{
    // Tested before the map, so a server variable of this name is never read here. The first ten
    // characters of the formatted time are the date part; strVarEQ reads through here too, so
    // conditions can compare the date.
    if (varName == SYSTEM_DATE)
        return base::DateUtil::getFormatTime(LocalPlayerManager::serverTimeMS(), "YYYY-MM-DD hh:mm:ss").substr(0, 10);
    const std::string* v = m_strVars.find(varName);
    return v ? *v : std::string(defValue);
}

void DynamicVars::clear()
{
    m_boolVars.clear();
    m_intVars.clear();
    m_strVars.clear();
}

void DynamicVars::setVarsByCmd(const net::KeyedMap<bool>& boolVars, const net::KeyedMap<std::int32_t>& intVars,
                               const net::KeyedMap<std::string>& strVars)
{
    for (const auto& [name, value] : intVars)
        addIntVar(name, value);
    for (const auto& [name, value] : boolVars)
        addBoolVar(name, value);
    for (const auto& [name, value] : strVars)
        addStrVar(name, value);
}

void DynamicVars::clearVarsByCmd(const std::vector<std::string>& boolVars, const std::vector<std::string>& intVars,
                                 const std::vector<std::string>& strVars)
{
    // A removed variable reads as its default again: after x is cleared, intVarEQ(x, 0) holds.
    for (const std::string& name : intVars)
        delIntVar(name);
    for (const std::string& name : boolVars)
        delBoolVar(name);
    for (const std::string& name : strVars)
        delStrVar(name);
}

void DynamicVars::copyFrom(const net::messages::DynamicVars& varObj)
{
    // Whole maps are replaced, so a name the record lacks is gone, whereas setVarsByCmd would keep
    // it.
    m_boolVars = varObj.boolVars;
    m_intVars = varObj.intVars;
    m_strVars = varObj.strVars;
}

// Calls test with each key and its value and stops at the first failure. A null pointer or a value
// that is not an object counts as no requirement and passes.
template <class Test>
bool DynamicVars::every(const base::JsonValue* varsObject, Test test) const
{
    if (!varsObject || !varsObject->IsObject())
        return true;
    for (auto it = varsObject->MemberBegin(); it != varsObject->MemberEnd(); ++it) {
        if (!test(std::string_view(it->name.GetString(), it->name.GetStringLength()), it->value))
            return false;
    }
    return true;
}

bool DynamicVars::intVarsEQ(const base::JsonValue* o) const
{
    // With a = 3 and b unset, {a: 3, b: 0} holds, since b reads as 0; {a: 3, b: 1} fails at b.
    return every(o,
                 [this](std::string_view n, const base::JsonValue& v) { return intVarEQ(n, base::loose::toInt(&v)); });
}

bool DynamicVars::intVarsGT(const base::JsonValue* o) const
{
    return every(o,
                 [this](std::string_view n, const base::JsonValue& v) { return intVarGT(n, base::loose::toInt(&v)); });
}

bool DynamicVars::intVarsGE(const base::JsonValue* o) const
{
    return every(o,
                 [this](std::string_view n, const base::JsonValue& v) { return intVarGE(n, base::loose::toInt(&v)); });
}

bool DynamicVars::intVarsLT(const base::JsonValue* o) const
{
    return every(o,
                 [this](std::string_view n, const base::JsonValue& v) { return intVarLT(n, base::loose::toInt(&v)); });
}

bool DynamicVars::intVarsLE(const base::JsonValue* o) const
{
    return every(o,
                 [this](std::string_view n, const base::JsonValue& v) { return intVarLE(n, base::loose::toInt(&v)); });
}

bool DynamicVars::boolVarsEQ(const base::JsonValue* o) const
{
    // Requiring false also holds for a variable that was never set.
    return every(
        o, [this](std::string_view n, const base::JsonValue& v) { return boolVarEQ(n, base::loose::truthy(&v)); });
}

bool DynamicVars::strVarsEQ(const base::JsonValue* o) const
{
    return every(o,
                 [this](std::string_view n, const base::JsonValue& v) { return strVarEQ(n, base::loose::toText(&v)); });
}

std::string DynamicVars::getVarsShow() const
{
    std::string text = "[BoolVar]\n";
    for (const auto& [name, value] : m_boolVars)
        text += name + "=" + (value ? "true" : "false") + "\n";
    text += "[IntVar]\n";
    for (const auto& [name, value] : m_intVars)
        text += name + "=" + std::to_string(value) + "\n";
    text += "[StrVar]\n";
    for (const auto& [name, value] : m_strVars)
        text += name + "=" + value + "\n";
    return text;
}

namespace {

// Only the fallback is escaped; a text from the language pack goes into the prompt as it is.
std::string displayName(std::string_view varName)
{
    const std::string named = ui::DiversityManager::getString("Vars", varName);
    return base::StringUtil::isEmpty(named) ? base::StringUtil::htmlRender(varName) : named;
}

std::string prompt(std::string_view key, std::vector<std::string> args, bool done, std::string_view doneString)
{
    std::string text = ui::DiversityManager::getString("ConditionPrompt", key, args);
    if (done)
        text += doneString;
    return text;
}

} // namespace

std::string DynamicVars::getIntVarHTML(std::string_view varName, std::int32_t intValue, std::string_view conString,
                                       std::string_view doneString) const
{
    bool done = false;
    std::string_view key;
    // The two-character signs are tested before the one-character ones, because a search for '>'
    // also succeeds in ">=". The prompt texts make no such difference: ">=" and ">" share one key,
    // as do "<=" and "<".
    if (conString.find(">=") != std::string_view::npos) {
        done = intVarGE(varName, intValue);
        key = "var>";
    } else if (conString.find('>') != std::string_view::npos) {
        done = intVarGT(varName, intValue);
        key = "var>";
    } else if (conString.find("<=") != std::string_view::npos) {
        done = intVarLE(varName, intValue);
        key = "var<";
    } else if (conString.find('<') != std::string_view::npos) {
        done = intVarLT(varName, intValue);
        key = "var<";
    } else {
        done = intVarEQ(varName, intValue);
        key = "var=";
    }
    // A variable at 3 with 10 wanted gives 3/10; an unset one gives 0/10.
    const std::string progress = std::to_string(getIntVar(varName)) + "/" + std::to_string(intValue);
    return prompt(key, {displayName(varName), progress}, done, doneString);
}

std::string DynamicVars::getStringVarHTML(std::string_view varName, std::string_view strValue,
                                          std::string_view doneString) const
{
    return prompt("varIs", {displayName(varName)}, strVarEQ(varName, strValue), doneString);
}

std::string DynamicVars::getBoolVarHTML(std::string_view varName, bool boolValue, std::string_view doneString) const
{
    return prompt(boolValue ? "varIs" : "varNot", {displayName(varName)}, boolVarEQ(varName, boolValue), doneString);
}

namespace {

using Test = bool (DynamicVars::*)(const base::JsonValue*) const;

// record is kept as a function and called at every check, so a condition reads the set of the run
// current at that moment, not the one at registration.
void regOne(std::string_view name, DynamicVars& (*record)(), Test test)
{
    // The variable conditions give no reason when they fail.
    ConditionManager::regConditionFunction(name, [record, test](const std::string&, const base::JsonValue& v) {
        return ConditionResult((record().*test)(&v), "");
    });
}

// Both sets share this object within a thread, so a second call also empties what an earlier
// reference shows. Its lifetime is the thread's, so it outlives the call that returns it.
DynamicVars& detached()
{
    thread_local DynamicVars vars;
    vars.clear();
    return vars;
}

} // namespace

// Fetch the reference anew rather than keep it: during a run it points into the store, which ends
// with that run.
DynamicVars& DynamicVarManager::systemVar()
{
    DynamicVarStore* store = DynamicVarStore::current();
    return store ? store->systemVar() : detached();
}

DynamicVars& DynamicVarManager::playerVar()
{
    DynamicVarStore* store = DynamicVarStore::current();
    return store ? store->playerVar() : detached();
}

void DynamicVarManager::enterServer(std::string_view serverId)
{
    if (DynamicVarStore* store = DynamicVarStore::current())
        store->enterServer(serverId);
}

void DynamicVarManager::init()
{
    net::GameClient* client = GameContext::gameClient();
    DynamicVarStore* store = DynamicVarStore::current();
    if (!client)
        base::Debugger::log("DynamicVarManager: no game client");
    else if (!store)
        base::Debugger::log("DynamicVarManager: no run to listen for");
    else
        store->listen(*client);
    // Registered even when nothing listens; the conditions then test whatever set playerVar or
    // systemVar returns at the check.
    regConditions();
}

void DynamicVarManager::regConditions()
{
    // Every name pairs one set with one comparison; a new comparison needs a line for each set.
    regOne("playerIntEQ", &playerVar, &DynamicVars::intVarsEQ);
    regOne("playerIntGT", &playerVar, &DynamicVars::intVarsGT);
    regOne("playerIntGE", &playerVar, &DynamicVars::intVarsGE);
    regOne("playerIntLT", &playerVar, &DynamicVars::intVarsLT);
    regOne("playerIntLE", &playerVar, &DynamicVars::intVarsLE);
    regOne("playerBoolEQ", &playerVar, &DynamicVars::boolVarsEQ);
    regOne("playerStrEQ", &playerVar, &DynamicVars::strVarsEQ);
    regOne("systemIntEQ", &systemVar, &DynamicVars::intVarsEQ);
    regOne("systemIntGT", &systemVar, &DynamicVars::intVarsGT);
    regOne("systemIntGE", &systemVar, &DynamicVars::intVarsGE);
    regOne("systemIntLT", &systemVar, &DynamicVars::intVarsLT);
    regOne("systemIntLE", &systemVar, &DynamicVars::intVarsLE);
    regOne("systemBoolEQ", &systemVar, &DynamicVars::boolVarsEQ);
    regOne("systemStrEQ", &systemVar, &DynamicVars::strVarsEQ);
}

} // namespace kv::game

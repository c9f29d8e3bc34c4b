#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/JSONUtil.h"
#include "game/player/ConditionManager.h"
#include "net/KeyedMap.h"

namespace kv::net::messages {
class DynamicVars;
}

namespace kv::game {

// Named boolean, integer and string variables that the server keeps; three separate name spaces.
class DynamicVars {
public:
    // A string variable the client answers itself: the server's current date, YYYY-MM-DD.
    static constexpr std::string_view SYSTEM_DATE = "$sys_date$";

    std::int32_t getIntVar(std::string_view varName, std::int32_t defValue = 0) const;
    bool getBoolVar(std::string_view varName, bool defValue = false) const;
    std::string getStrVar(std::string_view varName, std::string_view defValue = {}) const;
    void addIntVar(std::string_view varName, std::int32_t value) { m_intVars.set(varName, value); }
    void addBoolVar(std::string_view varName, bool v) { m_boolVars.set(varName, v); }
    void addStrVar(std::string_view varName, std::string v) { m_strVars.set(varName, std::move(v)); }
    void delIntVar(std::string_view varName) { m_intVars.erase(varName); }
    void delBoolVar(std::string_view varName) { m_boolVars.erase(varName); }
    void delStrVar(std::string_view varName) { m_strVars.erase(varName); }
    void clearIntVar() { m_intVars.clear(); }
    void clearBoolVar() { m_boolVars.clear(); }
    void clearStrVar() { m_strVars.clear(); }
    void clear();

    // A change notification: every named variable set, the others kept.
    void setVarsByCmd(const net::KeyedMap<bool>& boolVars, const net::KeyedMap<std::int32_t>& intVars,
                      const net::KeyedMap<std::string>& strVars);
    // A clear notification: the named variables removed, each in its own kind.
    void clearVarsByCmd(const std::vector<std::string>& boolVars, const std::vector<std::string>& intVars,
                        const std::vector<std::string>& strVars);
    // Replaces every variable by those of the record.
    void copyFrom(const net::messages::DynamicVars& varObj);

    bool intVarEQ(std::string_view varName, std::int32_t value) const { return getIntVar(varName) == value; }
    bool intVarGT(std::string_view varName, std::int32_t value) const { return getIntVar(varName) > value; }
    bool intVarGE(std::string_view varName, std::int32_t value) const { return getIntVar(varName) >= value; }
    bool intVarLT(std::string_view varName, std::int32_t value) const { return getIntVar(varName) < value; }
    bool intVarLE(std::string_view varName, std::int32_t value) const { return getIntVar(varName) <= value; }
    bool boolVarEQ(std::string_view varName, bool value) const { return getBoolVar(varName) == value; }
    bool strVarEQ(std::string_view varName, std::string_view value) const { return getStrVar(varName) == value; }

    // Every variable named by the object passes against its value (loosely converted); no keys pass.
    bool intVarsEQ(const base::JsonValue* varsObject) const;
    bool intVarsGT(const base::JsonValue* varsObject) const;
    bool intVarsGE(const base::JsonValue* varsObject) const;
    bool intVarsLT(const base::JsonValue* varsObject) const;
    bool intVarsLE(const base::JsonValue* varsObject) const;
    bool boolVarsEQ(const base::JsonValue* varsObject) const;
    bool strVarsEQ(const base::JsonValue* varsObject) const;

    // "[BoolVar]", "[IntVar]", "[StrVar]" sections of name=value lines.
    std::string getVarsShow() const;

    // Prompt markup for a requirement on a variable, from the language pack's "ConditionPrompt" texts with the
    // variable's name from its "Vars" section (the name itself, escaped, when the pack has none); doneString
    // follows when the requirement holds. conString picks the integer comparison: ">=", ">", "<=", "<", else
    // equality.
    std::string getIntVarHTML(std::string_view varName, std::int32_t intValue, std::string_view conString,
                              std::string_view doneString) const;
    std::string getStringVarHTML(std::string_view varName, std::string_view strValue,
                                 std::string_view doneString) const;
    std::string getBoolVarHTML(std::string_view varName, bool boolValue, std::string_view doneString) const;

    const net::KeyedMap<bool>& boolVars() const { return m_boolVars; }
    const net::KeyedMap<std::int32_t>& intVars() const { return m_intVars; }
    const net::KeyedMap<std::string>& strVars() const { return m_strVars; }

private:
    template <class Test>
    bool every(const base::JsonValue* varsObject, Test test) const;

    net::KeyedMap<bool> m_boolVars;
    net::KeyedMap<std::int32_t> m_intVars;
    net::KeyedMap<std::string> m_strVars;
};

// The player's and the server's variables of the run (DynamicVarStore), class-wide. Between runs both are one
// empty stand-in, made empty again at every call, so nothing written to it outlives the call.
class DynamicVarManager {
public:
    static DynamicVars& playerVar();
    static DynamicVars& systemVar();

    // The run's variables listen to the game connection (the five notifications, at the head), and the
    // fourteen variable conditions are registered.
    static void init();
    static void regConditions();
    // The player's variables belong to the player: dropped on the way back to the login scene.
    static void clearPlayerVars() { playerVar().clear(); }
    // The server's variables belong to the server: dropped when another server's are about to arrive.
    static void enterServer(std::string_view serverId);
};

} // namespace kv::game

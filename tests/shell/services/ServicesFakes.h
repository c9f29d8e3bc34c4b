/*
 * Stands in for the settings, the user record, the collector and the analytics SDK, so that tests
 * of the shell services run in memory and can read back what was called. ScopedSettings swaps the
 * current settings for the lifetime of one object, so it has to exist before the code that reads
 * them. The two recording classes append a line per reporting call to a public vector in call
 * order, which lets a test compare a whole sequence with a list of strings. Getters answer with a
 * fixed or held value and leave no line.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "base/Settings.h"
#include "platform/sdk/IAnalyticsSdk.h"
#include "shell/services/IDataCollecter.h"
#include "shell/services/IUserConfig.h"

namespace kv::shell::test {

// Development settings for one test; the previous settings come back at the end.
class ScopedSettings {
public:
    // The old settings are saved in the initializer list, before the body replaces them; saving
    // them later would put the test values back at the end. Nested scopes unwind correctly because
    // the inner one restores the outer one's values first.
    ScopedSettings()
        : m_previous(base::Settings::current())
    {
        base::Settings settings;
        // Stored as a double, although the adapter hands the id to the SDK as the whole number
        // 4242.
        settings.set("storeSdk.appId", 4242.0);
        settings.set("storeSdk.appKey", std::string("0123456789abcdef0123456789abcdef"));
        settings.set("storeSdk.payResultScheme", std::string("kvstorepay"));
        settings.set("analytics.appId", std::string("0123456789ABCDEF0123456789ABCDEF"));
        base::Settings::setCurrent(settings);
    }
    ~ScopedSettings() { base::Settings::setCurrent(m_previous); }

private:
    base::Settings m_previous;
};

// A user record held in memory; counts saves.
class MemoryUserConfig : public IUserConfig {
public:
    // The default text makes the root an object. A test that passes its own text must pass an
    // object too, because setBoolean looks up and adds members on the root.
    explicit MemoryUserConfig(const char* json = "{}") { m_doc.Parse(json); }
    const base::JsonValue* userConfig() const override { return &m_doc; }
    void setBoolean(std::string_view key, bool value) override
    {
        // The name is built with the document's allocator, so the document owns a copy and the
        // caller's view may end after the call. The explicit length matters because a string_view
        // need not end in a null character.
        rapidjson::Value name(key.data(), static_cast<rapidjson::SizeType>(key.size()), m_doc.GetAllocator());
        // An existing member is overwritten in place. AddMember does not look for duplicates, so
        // without this lookup a second call with the same key would leave two members of that
        // name.
        if (auto it = m_doc.FindMember(name); it != m_doc.MemberEnd())
            it->value.SetBool(value);
        else
            m_doc.AddMember(name, rapidjson::Value(value), m_doc.GetAllocator());
    }
    // Nothing is written anywhere; a test compares the counter to see whether and how often the
    // code asked for a save.
    void saveUserConfig() override { ++saves; }

    int saves = 0;

private:
    rapidjson::Document m_doc;
};

// A collector that takes every call and keeps nothing: a test's own collector overrides the calls it records.
class SilentCollecter : public IDataCollecter {
public:
    void OnStart(const std::string&) override { }
    void onDeactivate() override { }
    void setAccount(const std::string&) override { }
    void setAccountType(std::int32_t) override { }
    void setAccountName(const std::string&) override { }
    void setLevel(std::int32_t) override { }
    void setSex(std::int32_t) override { }
    void setAge(std::int32_t) override { }
    void setGameServer(const std::string&) override { }
    void onChargeRequest(const std::string&, const std::string&, double, const std::string&, double,
                         const std::string&) override
    {
    }
    void onChargeSuccess(const std::string&) override { }
    void onReward(double, const std::string&) override { }
    void onPurchase(const std::string&, std::int32_t, double) override { }
    void onUse(const std::string&, std::int32_t) override { }
    void onEvent(const std::string&, const base::Value&) override { }
    // An empty id, unlike the recording collector's fixed one.
    std::string getDeviceId() override { return {}; }
};

// Records each collector call as one text line.
class RecordingCollecter : public IDataCollecter {
public:
    void OnStart(const std::string& channelId) override { calls.push_back("OnStart " + channelId); }
    void onDeactivate() override { calls.push_back("onDeactivate"); }
    void setAccount(const std::string& id) override { calls.push_back("setAccount " + id); }
    void setAccountType(std::int32_t t) override { calls.push_back("setAccountType " + std::to_string(t)); }
    void setAccountName(const std::string& n) override { calls.push_back("setAccountName " + n); }
    void setLevel(std::int32_t l) override { calls.push_back("setLevel " + std::to_string(l)); }
    void setSex(std::int32_t g) override { calls.push_back("setSex " + std::to_string(g)); }
    void setAge(std::int32_t a) override { calls.push_back("setAge " + std::to_string(a)); }
    void setGameServer(const std::string& s) override { calls.push_back("setGameServer " + s); }
    void onChargeRequest(const std::string& orderId, const std::string& iapId, double amount, const std::string& type,
                         double virtualAmount, const std::string& paymentType) override
    {
        // The brackets keep an empty payment type visible: an amount of 6.5 and a virtual amount
        // of 65 with no payment type end as "6.5 CNY 65 []" when the type is CNY.
        calls.push_back("onChargeRequest " + orderId + " " + iapId + " " + num(amount) + " " + type + " " +
                        num(virtualAmount) + " [" + paymentType + "]");
    }
    void onChargeSuccess(const std::string& orderId) override { calls.push_back("onChargeSuccess " + orderId); }
    void onReward(double amount, const std::string& reason) override
    {
        calls.push_back("onReward " + num(amount) + " " + reason);
    }
    void onPurchase(const std::string& item, std::int32_t n, double price) override
    {
        calls.push_back("onPurchase " + item + " " + std::to_string(n) + " " + num(price));
    }
    void onUse(const std::string& item, std::int32_t n) override
    {
        calls.push_back("onUse " + item + " " + std::to_string(n));
    }
    // The event's value is left out of the line, so a test that cares about the value needs a
    // collector of its own.
    void onEvent(const std::string& eventId, const base::Value&) override { calls.push_back("onEvent " + eventId); }
    std::string getDeviceId() override { return "device-7"; }

    std::vector<std::string> calls;

private:
    // Formats an amount without trailing zeros so that expected lines stay short: 6.5 gives
    // "6.500000" and then "6.5", while 100 gives "100.000000", then "100." and finally "100".
    static std::string num(double d)
    {
        std::string text = std::to_string(d);
        // The trim stops at the decimal point, which protects the zeros of the whole part: 100
        // does not shrink to 1.
        text.erase(text.find_last_not_of('0') + 1);
        // A whole number still ends in its point after the trim, as in "6.", and loses it here.
        if (!text.empty() && text.back() == '.')
            text.pop_back();
        return text;
    }
};

// Records each analytics SDK call as one text line.
class RecordingAnalyticsSdk : public platform::IAnalyticsSdk {
public:
    void onStart(const std::string& appId, const std::string& channelId) override
    {
        calls.push_back("onStart " + appId + " " + channelId);
    }
    void onDeactivate() override { calls.push_back("onDeactivate"); }
    void setAccount(const std::string& id) override
    {
        // Set before the call is recorded and not reset by any method here, onDeactivate included,
        // so hasAccount stays true for the rest of the object's life.
        account = true;
        calls.push_back("setAccount " + id);
    }
    bool hasAccount() const override { return account; }
    void setAccountType(std::int32_t t) override { calls.push_back("setAccountType " + std::to_string(t)); }
    void setAccountName(const std::string& n) override { calls.push_back("setAccountName " + n); }
    void setAccountLevel(std::int32_t l) override { calls.push_back("setAccountLevel " + std::to_string(l)); }
    void setAccountGender(std::int32_t g) override { calls.push_back("setAccountGender " + std::to_string(g)); }
    void setAccountAge(std::int32_t a) override { calls.push_back("setAccountAge " + std::to_string(a)); }
    void setAccountServer(const std::string& s) override { calls.push_back("setAccountServer " + s); }
    // The line keeps the order id and drops the amounts and types, as the purchase, use and reward
    // lines below also keep just their text. Tests of those numbers can use RecordingCollecter,
    // which prints them.
    void onChargeRequest(const std::string& orderId, const std::string&, double, const std::string&, double,
                         const std::string&) override
    {
        calls.push_back("onChargeRequest " + orderId);
    }
    void onChargeSuccess(const std::string& orderId) override { calls.push_back("onChargeSuccess " + orderId); }
    void onReward(double, const std::string& reason) override { calls.push_back("onReward " + reason); }
    void onPurchase(const std::string& item, std::int32_t, double) override { calls.push_back("onPurchase " + item); }
    void onUse(const std::string& item, std::int32_t) override { calls.push_back("onUse " + item); }
    void onEvent(const std::string& eventId, const CustomEvent& event) override
    {
        // The pairs follow in the order in which the event iterates, each closed by a semicolon:
        // a=1 and b=2 under the id buy give "onEvent buy {a=1;b=2;}", and an event without pairs
        // gives "onEvent buy {}".
        std::string line = "onEvent " + eventId + " {";
        for (const auto& [k, v] : event)
            line += k + "=" + v + ";";
        calls.push_back(line + "}");
    }
    std::string getDeviceID() override { return "dev-1"; }

    // Public, so a test can start from a state with an account without leaving a setAccount line
    // in calls.
    bool account = false;
    std::vector<std::string> calls;
};

} // namespace kv::shell::test

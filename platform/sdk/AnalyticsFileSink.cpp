/*
 * Turns analytics calls into compact JSON objects and appends them to a file under a storage root.
 * The reporting methods share one path: line() serialises the call's name and arguments through
 * the put() overload that fits each type, and append() writes the result. A refused path or a
 * first failed write silences the file output for the rest of the sink's life, while the calls
 * still return normally.
 */
#include "platform/sdk/AnalyticsFileSink.h"

#include <cmath>
#include <span>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "platform/Log.h"

namespace kv::platform {
namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

// The length is passed along, so text with an embedded zero byte is written whole.
void put(Writer& w, const std::string& text) { w.String(text.data(), static_cast<rapidjson::SizeType>(text.size())); }
void put(Writer& w, const char* text) { w.String(text); }
void put(Writer& w, std::int32_t number) { w.Int(number); }
void put(Writer& w, double number)
{
    // JSON has no NaN or infinity; such an amount is recorded as null rather than breaking the line.
    if (std::isfinite(number))
        w.Double(number);
    else
        w.Null();
}
// Entries are written as they come, so a key that occurs twice in the event appears twice in the
// object.
void put(Writer& w, const IAnalyticsSdk::CustomEvent& event)
{
    w.StartObject();
    for (const auto& [key, value] : event) {
        put(w, key);
        put(w, value);
    }
    w.EndObject();
}

// The fold expression puts the arguments from left to right, and a call without arguments gets an
// empty array. onUse with "potion" and 2 gives {"call":"onUse","args":["potion",2]}.
template <class... Args>
std::string line(const char* call, const Args&... args)
{
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    w.StartObject();
    w.Key("call");
    w.String(call);
    w.Key("args");
    w.StartArray();
    (put(w, args), ...);
    w.EndArray();
    w.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

} // namespace

// The storage root is held by reference and must outlive the sink. A refused path leaves m_path
// empty, which append() takes as switched off.
AnalyticsFileSink::AnalyticsFileSink(const FileRoot& storage, std::string path, std::string deviceId)
    : m_storage(storage)
    , m_deviceId(std::move(deviceId))
{
    if (FileRoot::normalise(path))
        m_path = std::move(path);
    else
        logError("analytics sink: refused file path");
}

void AnalyticsFileSink::append(const std::string& text)
{
    if (m_path.empty() || m_failed)
        return;
    // Appended, not rewritten: the file only ever grows by whole lines, so a crash loses at most the last one.
    // Through the storage root's walk, so a link planted on the way or at the name is refused, not followed.
    const std::string lineText = text + '\n';
    // Text and newline go out in a single append call. Only FileError is caught here; another
    // exception would reach the caller.
    try {
        m_storage.append(m_path, std::span(reinterpret_cast<const std::uint8_t*>(lineText.data()), lineText.size()));
    } catch (const FileError& error) {
        // One report, then quiet: analytics must never disturb the game.
        m_failed = true;
        logError(std::string("analytics sink: cannot write ") + error.what());
    }
}

void AnalyticsFileSink::onStart(const std::string& appId, const std::string& channelId)
{
    append(line("onStart", appId.empty() ? "(unset)" : "(set)", channelId));
}
void AnalyticsFileSink::onDeactivate() { append(line("onDeactivate")); }
// The flag is set whether or not the line can be written, and for an empty id too. Nothing resets
// it, not even onDeactivate().
void AnalyticsFileSink::setAccount(const std::string& accountId)
{
    m_hasAccount = true;
    append(line("setAccount", accountId));
}
void AnalyticsFileSink::setAccountType(std::int32_t accountType) { append(line("setAccountType", accountType)); }
void AnalyticsFileSink::setAccountName(const std::string& accountName) { append(line("setAccountName", accountName)); }
void AnalyticsFileSink::setAccountLevel(std::int32_t level) { append(line("setAccountLevel", level)); }
void AnalyticsFileSink::setAccountGender(std::int32_t gender) { append(line("setAccountGender", gender)); }
void AnalyticsFileSink::setAccountAge(std::int32_t age) { append(line("setAccountAge", age)); }
void AnalyticsFileSink::setAccountServer(const std::string& gameServer)
{
    append(line("setAccountServer", gameServer));
}
// A non-finite amount becomes null in its own place, so the arguments after it keep their
// positions.
void AnalyticsFileSink::onChargeRequest(const std::string& orderId, const std::string& iapId, double currencyAmount,
                                        const std::string& currencyType, double virtualCurrencyAmount,
                                        const std::string& paymentType)
{
    append(line("onChargeRequest", orderId, iapId, currencyAmount, currencyType, virtualCurrencyAmount, paymentType));
}
void AnalyticsFileSink::onChargeSuccess(const std::string& orderId) { append(line("onChargeSuccess", orderId)); }
void AnalyticsFileSink::onReward(double virtualCurrencyAmount, const std::string& reason)
{
    append(line("onReward", virtualCurrencyAmount, reason));
}
void AnalyticsFileSink::onPurchase(const std::string& item, std::int32_t itemNumber, double priceInVirtualCurrency)
{
    append(line("onPurchase", item, itemNumber, priceInVirtualCurrency));
}
void AnalyticsFileSink::onUse(const std::string& item, std::int32_t itemNumber)
{
    append(line("onUse", item, itemNumber));
}
// The entries nest as the second argument: event "login" with step "2" gives
// "args":["login",{"step":"2"}].
void AnalyticsFileSink::onEvent(const std::string& eventId, const CustomEvent& event)
{
    append(line("onEvent", eventId, event));
}
// Answers with the id given at construction and writes no line.
std::string AnalyticsFileSink::getDeviceID() { return m_deviceId; }

} // namespace kv::platform

/*
 * Translates between the game's adapter interface and the store SDK. Calls go down to the SDK, and
 * its status signal comes back through onExtensionEvent, which picks a handler by event type. The
 * handlers read the text payload as a numeric code or a session id, then dispatch a game event,
 * reopen the login or run the payment callback. A log-off is remembered, and a login after it asks
 * for a restart instead of reporting a session.
 */
#include "shell/services/StorePlatform.h"

#include <charconv>
#include <optional>

#include "base/Debugger.h"
#include "base/Numbers.h"
#include "base/Settings.h"
#include "shell/services/PlatformAdapterEvents.h"

namespace kv::shell {
namespace {

// A whole decimal integer, or nothing.
std::optional<std::int32_t> parseCode(const std::string& text)
{
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text has to be used up: "12" gives 12, while "12a", " 12", "+12" and an empty text
    // give nothing. A number too large for 32 bits sets ec and gives nothing either.
    if (ec != std::errc() || ptr != end || text.empty())
        return std::nullopt;
    return value;
}

// Removes one occurrence at most, wherever it stands; a text without the character stays as it is.
void eraseFirst(std::string& text, char c)
{
    if (const auto at = text.find(c); at != std::string::npos)
        text.erase(at, 1);
}

// Upper-case digits are refused too, so a key written with A to F does not pass.
bool isLowerHex(const std::string& text, std::size_t length)
{
    if (text.size() != length)
        return false;
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

// The characters a URL may hold unescaped (RFC 3986), so nothing else (spaces, quotes, controls) gets through.
bool isUrlChar(char c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    // The percent sign is in the set so that characters already escaped in the URL pass.
    return std::string_view("-._~:/?#[]@!$&'()*+,;=%").find(c) != std::string_view::npos;
}

} // namespace

// Builds the adapter in two steps: the constructor only binds the SDK, then construct()
// initialises it and connects the signal. The SDK has to outlive the adapter, whose destructor
// still uses it.
std::shared_ptr<StorePlatform> StorePlatform::create(platform::IStoreSdk* sdk)
{
    if (!sdk) {
        base::Debugger::log("StorePlatform: no store SDK extension");
        return nullptr;
    }
    auto made = std::shared_ptr<StorePlatform>(new StorePlatform(*sdk));
    made->construct();
    return made;
}

StorePlatform::StorePlatform(platform::IStoreSdk& sdk)
    : m_sdk(sdk)
{
}

// The connected handler captures this, so it has to be detached before the object goes away.
StorePlatform::~StorePlatform() { m_sdk.onStatus.disconnect(m_connection); }

void StorePlatform::construct()
{
    // Initialisation comes before the connection, so a status signal raised during it does not
    // reach the handlers.
    init();
    m_connection = m_sdk.onStatus.connect([this](const platform::StoreSdkEvent& event) { onExtensionEvent(event); });
}

// Runs from construct() and again whenever initPlatform is called. It reads the settings anew each
// time and leaves the signal connection alone.
void StorePlatform::init()
{
    const base::Settings& settings = base::Settings::current();
    platform::StoreSdkInit params;
    params.appId = settings.getInt("storeSdk.appId");
    params.appKey = settings.getString("storeSdk.appKey");
    // The message names the setting but not its value, which keeps the key out of the log.
    if (!isLowerHex(params.appKey, 32))
        base::Debugger::log("StorePlatform: setting storeSdk.appKey is missing or malformed");
    params.rechargeAmount = RECHARGE_AMOUNT;
    params.isNslogData = true;
    params.isLongComent = true;
    params.isLogOutPushLoginView = true;
    params.isOpenRecharge = true;
    params.isDeviceOrientationLandscapeLeft = true;
    params.isDeviceOrientationLandscapeRight = true;
    params.isDeviceOrientationPortrait = true;
    params.isDeviceOrientationPortraitUpsideDown = true;
    m_sdk.initSDKPlatform(params);
}

void StorePlatform::login()
{
    // The login view is skipped when the SDK reports state 1. The session id arrives through
    // ppLoginEvent, not from this call.
    if (m_sdk.loginState() != 1)
        m_sdk.showLoginView();
}

void StorePlatform::exitSDK() { m_sdk.logout(); }

bool StorePlatform::pay(double price, double /*money*/, const std::string& gameServer,
                        const std::string& developerTradeId, const std::string& roleId, const std::string& /*pid*/,
                        const std::string& billTitle)
{
    // The zone number is what remains after one 'S' and one 's' are removed: "S12" and "s12" both
    // give 12. "S1-2" leaves "1-2", which is no whole number, so the payment is refused.
    std::string zone = gameServer;
    eraseFirst(zone, 'S');
    eraseFirst(zone, 's');
    const auto zoneId = parseCode(zone);
    if (!zoneId) {
        // Zone 0 would book the order on a server nobody plays on: refuse instead.
        base::Debugger::log("StorePlatform: payment refused, game server \"" + gameServer + "\" has no zone number");
        return false;
    }
    m_sdk.exchangeGoods(base::toInt32(price), developerTradeId, billTitle, roleId, *zoneId);
    // True means the order was handed to the SDK, not that it was paid; the outcome comes through
    // ppPayEvent.
    return true;
}

void StorePlatform::showCenterView() { m_sdk.showCenterView(); }

void StorePlatform::doPlatformFunc(const std::string& key, std::any data)
{
    // Other keys, such as "setLoginSid" or "sendUserToPlat", have no effect in this adapter.
    if (key != "setPayBackFunc")
        return;
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, so empty
    // data or data of another type clears the callback.
    if (const auto* fn = std::any_cast<PlatformFunc>(&data))
        m_payCallBackFunc = *fn;
    else
        m_payCallBackFunc = nullptr;
}

void StorePlatform::onInvoke(const std::vector<std::string>& arguments)
{
    if (arguments.empty())
        return;
    const std::string& url = arguments.front();
    const std::string scheme = base::Settings::current().getString("storeSdk.payResultScheme");
    const std::string prefix = scheme + "://";
    bool wellFormed = !scheme.empty() && url.size() > prefix.size() && url.size() <= MAX_INVOKE_URL &&
                      url.compare(0, prefix.size(), prefix) == 0;
    // The flag is part of the loop condition, so the scan stops at the first bad character and is
    // skipped when the prefix test has failed.
    for (std::size_t i = 0; wellFormed && i < url.size(); ++i)
        wellFormed = isUrlChar(url[i]);
    if (!wellFormed) {
        // The URL may carry tokens: it is not written to the log.
        base::Debugger::log("StorePlatform: ignored an application opening that is no store payment result");
        return;
    }
    m_sdk.alixPayResult(url);
}

void StorePlatform::onExtensionEvent(const platform::StoreSdkEvent& event)
{
    using E = platform::StoreSdkEvent;
    // A type that matches none of these branches is ignored.
    if (event.type == E::PP_CLOSEPAGEVIEW_EVENT)
        ppClosePageViewEvent(event.typeEvent);
    else if (event.type == E::PP_CLOSEWEBVIEW_EVENT)
        ppCloseWebViewEvent(event.typeEvent);
    else if (event.type == E::PP_LOGIN_EVENT)
        ppLoginEvent(event.typeEvent);
    else if (event.type == E::PP_LOGOFF_EVENT)
        ppLogOffEvent(event.typeEvent);
    else if (event.type == E::PP_PAY_EVENT)
        ppPayEvent(event.typeEvent);
    else if (event.type == E::PP_VERIFYINGUPDATEPASS_EVENT)
        ppVerifyingUpdatePassEvent(event.typeEvent);
}

void StorePlatform::ppClosePageViewEvent(const std::string& payload)
{
    const auto code = parseCode(payload);
    // Closing a page with code 1, 2 or 3 leads back to the login; another number or unreadable
    // text does nothing.
    if (code && *code >= 1 && *code <= 3)
        login();
}

void StorePlatform::ppPayEvent(const std::string& payload)
{
    base::Debugger::log(payload + "-ppPayEvent");
    // Only the SDK's exact success code counts; anything else, malformed included, is a failed payment.
    if (payload != "0")
        return;
    base::Debugger::log(payload + "-ppPayEvent，兑换成功");
    // Tested first because calling an empty std::function throws.
    if (m_payCallBackFunc)
        m_payCallBackFunc();
}

void StorePlatform::ppLogOffEvent(const std::string& payload)
{
    base::Debugger::log(payload + "-ppLogOffEvent");
    LoginCancelEvent event;
    dispatchEvent(event);
    // Set after the dispatch, so the listeners run while the old state still holds. The handlers
    // here do not reset it, so each later login takes the ExitEvent branch.
    m_hasExited = true;
}

void StorePlatform::ppLoginEvent(const std::string& payload)
{
    // The payload is the store session id: it stays out of the log.
    base::Debugger::log("-ppLoginEvent-当前用户登录状态：" + std::to_string(m_sdk.loginState()));
    m_sdk.getUserInfoSecurity();
    // After a log-off the new session id is not passed on: listeners get only ExitEvent. Otherwise
    // a payload "abc" reaches them as "sid=abc".
    if (m_hasExited) {
        ExitEvent event;
        dispatchEvent(event);
    } else {
        LoginComplateEvent event;
        event.loginStr = "sid=" + payload;
        dispatchEvent(event);
    }
}

void StorePlatform::ppCloseWebViewEvent(const std::string& payload)
{
    const auto code = parseCode(payload);
    // Comparing an empty optional with a number is false, so an unreadable payload reaches neither
    // branch and is only logged below.
    if (code == 2)
        base::Debugger::log(payload + "-ppCloseWebRechargeAndExchangeViewEvent");
    else if (code == 3)
        login();
    base::Debugger::log(payload + "-ppCloseWebViewEvent");
}

void StorePlatform::ppVerifyingUpdatePassEvent(const std::string& payload)
{
    base::Debugger::log(payload + "-ppVerifyingUpdatePassEvent");
    // The event carries no data: listeners learn that the update happened, while the payload goes
    // only to the log.
    SetUpEvent event;
    dispatchEvent(event);
}

} // namespace kv::shell

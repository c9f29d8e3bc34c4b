/*
 * Fetches one JSON document through a start request and answers lookups from it. A reply that
 * fails to parse or is not an object is only logged, and the completion is posted to the event
 * loop just as for a good one. The lookups read the stored document afresh, so they see the
 * configuration as soon as it is accepted.
 */
#include "app/RemoteManager.h"

#include "app/GameSession.h"
#include "base/Debugger.h"
#include "base/JSONUtil.h"
#include "base/LooseJson.h"

namespace kv::app {

RemoteManager::RemoteManager(platform::EventLoop& loop, platform::HttpClient& http)
    : m_loop(loop)
    , m_http(http)
    , m_slot(&GameSession::remote, this)
{
}

RemoteManager::~RemoteManager() { *m_alive = false; }

RemoteManager* RemoteManager::current()
{
    const GameSession* session = GameSession::current();
    return session ? session->remote.get() : nullptr;
}

void RemoteManager::loadRemoteConfig(const std::string& url, std::function<void()> completeFun,
                                     StartRequest::Failure failure)
{
    // The request is kept after it ends, so its presence marks that a first call was made; another
    // attempt goes through retry().
    if (m_request)
        return;
    m_completeFun = std::move(completeFun);
    m_request = std::make_unique<StartRequest>(
        m_loop, m_http, "remoteUrl", [url] { return url; },
        [this](std::vector<std::uint8_t>& body) {
            // Parsed into a separate document, so a refused reply never touches the stored
            // configuration.
            auto doc = std::make_shared<rapidjson::Document>();
            const std::string error =
                base::JSONUtil::parse(*doc, std::string_view(reinterpret_cast<const char*>(body.data()), body.size()));
            if (!error.empty())
                base::Debugger::log("remoteUrl: the reply is refused (" + error + "); going on without it");
            else if (!doc->IsObject())
                base::Debugger::log("remoteUrl: the reply is not a JSON object; going on without it");
            else
                m_config = std::move(doc);
            // Called from the loop, so the caller's next step never runs inside the HTTP handler.
            m_loop.post([this, alive = std::weak_ptr<bool>(m_alive)] {
                // The manager holds the flag's only strong reference, so the lock fails once the
                // manager is gone and its members are not touched.
                if (!alive.lock())
                    return;
                // Moved to a local first, so the callback stays alive while it runs. A moved-from
                // std::function has an unspecified value, hence the explicit reset.
                if (auto complete = std::move(m_completeFun)) {
                    m_completeFun = nullptr;
                    complete();
                }
            });
            return std::string();
        },
        std::move(failure));
    m_request->start();
}

void RemoteManager::retry()
{
    if (m_request)
        m_request->retry();
}

std::string RemoteManager::noticeUrl() const
{
    return base::loose::toText(base::loose::member(m_config.get(), "noticeUrl"));
}

std::string RemoteManager::payNotifyUrl() const
{
    return base::loose::toText(base::loose::member(m_config.get(), "payNotifyUrl"));
}

const rapidjson::Value* RemoteManager::priceConfig() const
{
    const rapidjson::Value* list = base::loose::member(m_config.get(), "priceConfig");
    // The pointer leads into the stored document and must not be used after the manager is
    // destroyed.
    return list && list->IsArray() ? list : nullptr;
}

} // namespace kv::app

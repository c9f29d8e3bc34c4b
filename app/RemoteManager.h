#pragma once

#include <functional>
#include <memory>
#include <string>

#include <rapidjson/document.h>

#include "app/StartRequest.h"
#include "base/RunSlot.h"

namespace kv::app {

class GameSession;

// The remote configuration (notice URL, recharge products, payment notification URL): fetched once per run,
// retried with growing waits until it arrives. A reply that is not a JSON object leaves no configuration and
// start-up goes on without it.
class RemoteManager {
public:
    RemoteManager(platform::EventLoop& loop, platform::HttpClient& http);
    ~RemoteManager();

    // The manager of the run: the one in the current session's slot; null when none.
    static RemoteManager* current();

    // Only the first call fetches; later calls neither fetch nor call their completion.
    void loadRemoteConfig(const std::string& url, std::function<void()> completeFun,
                          StartRequest::Failure failure = {});
    // After the final failure, the same fetch again.
    void retry();
    // Null until a reply parsed as an object.
    const rapidjson::Document* remoteConfigObj() const { return m_config.get(); }
    std::string noticeUrl() const;
    std::string payNotifyUrl() const;
    // The "priceConfig" array, null when missing or not an array.
    const rapidjson::Value* priceConfig() const;

    StartRequest* request() const { return m_request.get(); }

private:
    platform::EventLoop& m_loop;
    platform::HttpClient& m_http;
    std::unique_ptr<StartRequest> m_request;
    std::function<void()> m_completeFun;
    std::shared_ptr<rapidjson::Document> m_config;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    // Its place in the session, taken last and given back first.
    base::RunSlotFill<GameSession, RemoteManager> m_slot;
};

} // namespace kv::app

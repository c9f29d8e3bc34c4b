#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <rapidjson/document.h>

#include "base/JSONUtil.h"
#include "base/RecordDocument.h"
#include "base/RunSlot.h"
#include "net/CommandSubscription.h"
#include "net/NetCommand.h"

namespace kv::net {
class GameClient;
}
namespace kv::net::messages {
class PlayerFinishSuccessNotify;
class PlayerSuccessInfoNotify;
} // namespace kv::net::messages
namespace kv::platform {
class EventLoop;
class Timer;
} // namespace kv::platform

namespace kv::events {

class EventServices;

// Where the done achievements are shown (the title panel, the equipment bag), built by another feature.
class AchievementViews {
public:
    virtual void refreshSuccess(const std::vector<std::int32_t>& doneIds) = 0;

protected:
    ~AchievementViews() = default;
};

// The achievements: the "IconShow" rows of config/successList.inf, the done records the server sends, and a
// check every 500 ms that asks the server to finish each achievement whose condition holds. An achievement
// asked for and not confirmed is asked again only after ASK_AGAIN_MS. One instance per run.
class SuccessManager {
public:
    static constexpr std::int64_t CHECK_MS = 500;
    static constexpr std::int64_t ASK_AGAIN_MS = 10000;

    explicit SuccessManager(AchievementViews* views = nullptr);
    ~SuccessManager();
    // The run's instance while it lives (the last made).
    static SuccessManager* current();
    SuccessManager(const SuccessManager&) = delete;
    SuccessManager& operator=(const SuccessManager&) = delete;

    void initConfig(const base::JsonValue& config);
    // Listens to the records and starts the check; before it nothing is done and nothing is asked.
    void init(net::GameClient& client, platform::EventLoop& loop);
    using Sender = std::function<void(const net::NetCommandPtr&)>;
    // The check alone, its requests handed to `send`.
    void start(platform::EventLoop& loop, Sender send);
    // The exit to the login scene: the player's records and requests go, the table stays.
    void clearPlayer();

    void onPlayerSuccessInfoCheck(const net::messages::PlayerSuccessInfoNotify& cmd);
    void onPlayerFinishSuccess(const net::messages::PlayerFinishSuccessNotify& cmd);
    void checkCompleteSuccess();
    void sendFinishSuccess(std::int32_t successId);
    bool successIsDone(std::int32_t successId) const;
    const base::JsonValue* getSuccessConfig(std::int32_t successId) const;
    std::vector<std::string> getSucessIdAsArr() const;
    const rapidjson::Document& successMapFunc() const { return m_successMap; }
    bool hasRecords() const { return m_successRecorder.has_value(); }

private:
    bool coveredByHigherDone(const base::JsonValue& row) const;

    AchievementViews* m_views;
    Sender m_send;
    platform::EventLoop* m_loop = nullptr;
    base::TableDocument m_successMap;
    std::vector<std::int32_t> m_order;
    // The rows in table order, kept beside the document: its object is searched member by member.
    std::vector<std::pair<std::int32_t, const base::JsonValue*>> m_rows;
    std::optional<std::vector<std::int32_t>> m_successRecorder;
    std::unordered_map<std::int32_t, std::int64_t> m_askedAt;
    bool m_playerLeft = false;
    std::unique_ptr<platform::Timer> m_checkNoviceGuideTimer;
    std::vector<net::CommandSubscription> m_listeners;
    base::RunSlotFill<EventServices, SuccessManager> m_slot;
};

} // namespace kv::events

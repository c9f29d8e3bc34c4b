#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "base/TimeLimiter.h"
#include "net/CommandSubscription.h"
#include "scene_events/Subscription.h"

namespace kv::scene {
class DisplayObject;
class TextField;
} // namespace kv::scene
namespace kv::net {
class GameClient;
}
namespace kv::net::messages {
class PlayerCountDownCheckNotify;
}

namespace kv::game {

// The run's countdowns: server-decided cooldowns and the features' own, counted down on the application clock,
// with the text fields that show them refreshed once a second. The run makes it with its game context and
// drops it before the context; while it lives it fills its slot of the game context, current(), which CountDownManager
// forwards to. An empty code is ignored everywhere.
class CountDowns {
public:
    using FinishFunc = std::function<void()>;

    CountDowns();
    ~CountDowns();
    CountDowns(const CountDowns&) = delete;
    CountDowns& operator=(const CountDowns&) = delete;

    static CountDowns* current();

    // Listens to the countdown notify (at the head of its list) and refreshes on the layer's frames; a second
    // call replaces the first's listeners.
    void listen(net::GameClient& client, scene::DisplayObject* uiSprite);
    void setItemCD(std::string_view itemCDFlag, std::int32_t time, bool checkCD);
    std::int64_t getItemCDLeftTime(std::string_view itemCDFlag) const;
    bool checkItemCD(std::string_view itemCDFlag);
    bool getCheckCDObject(std::string_view itemCDFlag) const;
    const base::TimeLimiter* gettimerObj(std::string_view itemCDFlag) const;
    void initCDField(std::string_view itemCDFlag, const std::shared_ptr<scene::TextField>& txtField, bool showHHMMSS,
                     bool txtIsVisib, FinishFunc finishFun, std::string str);
    void pauseCountDown(std::string_view itemCDFlag);
    void beginCountDown(std::string_view itemCDFlag);
    void removeCountDown(std::string_view itemCDFlag);
    void onContDownCheck(const net::messages::PlayerCountDownCheckNotify& notify);
    void runCD();
    bool isPaused(std::string_view itemCDFlag) const { return m_pauseArray.contains(itemCDFlag); }
    // Everything of the player dropped (the way back to the login scene); the listeners stay.
    void clear();

private:
    struct Entry {
        std::optional<base::TimeLimiter> limiter;
        std::optional<bool> checkCD;
        std::weak_ptr<scene::TextField> txt;
        bool bound = false;
        bool showStyle = false;
        bool textIsVisible = false;
        FinishFunc finishFunc;
        std::string str;
    };
    Entry* find(std::string_view code);
    const Entry* find(std::string_view code) const;

    std::map<std::string, Entry, std::less<>> m_entries;
    std::set<std::string, std::less<>> m_pauseArray;
    std::optional<base::TimeLimiter> m_checkTime;
    net::CommandSubscription m_checkListener;
    scene::Subscription m_frames;
};

} // namespace kv::game

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "base/TimeLimiter.h"
#include "net/NetCommand.h"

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

// Countdown codes that several features share.
struct CountDownCDCodeEnemy {
    static constexpr std::string_view ARENA_CD_TIME = "$arenacdtime";
    static constexpr std::string_view ACTIVITY_CD_TIME = "$activitycdtime";
    static constexpr std::string_view UPGRADE_CD_TIME = "$upgradeHorationtime";
};

// The run's countdowns (CountDowns), class-wide: server-decided cooldowns and the features' own, counted down on
// the application clock, with the text fields that show them refreshed once a second. An empty code is ignored
// everywhere; between runs there are none.
class CountDownManager {
public:
    using FinishFunc = std::function<void()>;

    // Decodes and listens to the countdown notify (at the head of its list) and refreshes on the layer's frames.
    static void init(net::GameClient& client, scene::DisplayObject* uiSprite);
    static void setItemCD(std::string_view itemCDFlag, std::int32_t time, bool checkCD = true);
    // Remaining ms, negative once over (until a refresh removes a displayed one); 0 without a countdown.
    static std::int64_t getItemCDLeftTime(std::string_view itemCDFlag);
    // True while the countdown runs; a finished one stays finished.
    static bool checkItemCD(std::string_view itemCDFlag);
    static bool getCheckCDObject(std::string_view itemCDFlag);
    static const base::TimeLimiter* gettimerObj(std::string_view itemCDFlag);
    // Binds a text field (held weakly: a destroyed window's field is dropped, one off the stage is not written).
    // False and empty arguments keep what an earlier binding stored.
    static void initCDField(std::string_view itemCDFlag, const std::shared_ptr<scene::TextField>& txtField,
                            bool showHHMMSS = false, bool txtIsVisib = false, FinishFunc finishFun = {},
                            std::string str = {});
    static void pauseCountDown(std::string_view itemCDFlag);
    static void beginCountDown(std::string_view itemCDFlag);
    // Forgets everything of the code: countdown, binding, finish function, suffix and pause mark.
    static void removeCountDown(std::string_view itemCDFlag);
    static void onContDownCheck(const net::messages::PlayerCountDownCheckNotify& notify);
    // The display refresh; does its work at most once a second.
    static void runCD();
    static bool isPaused(std::string_view itemCDFlag);
    // Player-scoped: everything dropped on the way back to the login scene.
    static void clearAll();
};

} // namespace kv::game

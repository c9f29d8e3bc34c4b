#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "base/TimeLimiter.h"
#include "net/CommandSubscription.h"
#include "net/NetCommand.h"
#include "ui/KvUIBase.h"
#include "ui/WindowName.h"

namespace kv::net {
class GameClient;
}
namespace kv::net::messages {
class PlayerScoreChangeNotify;
}
namespace kv::scene {
class DelayedCall;
class Image;
} // namespace kv::scene
namespace kv::ui {
class KvTextField;
}

namespace kv::battle {

// The pop-up of a rise in combat power: the old total, a plus and the gain, then the total counting up to the
// new one. A rise that comes while a battle loads is kept for the campaign screen's level-up check.
class FightingEffUI : public ui::KvUIBase {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::FightingEffUI;
    static constexpr std::string_view LAYOUT = "FightingEffUIMC";
    static constexpr std::string_view UI_RES = "ui/fightingEff/fightingEff.atf";
    static constexpr std::int64_t KEY_TIME_LIMIT_MS = 2000;

    // Listens to the score notify of `client` (none: no listening, for tests).
    explicit FightingEffUI(net::GameClient* client = nullptr);
    ~FightingEffUI() override;

    std::vector<std::string> uiTextureResList() const override;

    void onFightingCheckNotify(const net::messages::PlayerScoreChangeNotify& score);
    // Shows the rise now, or keeps it while the battle loading screen is up.
    void isShowLodingUI(const std::shared_ptr<const net::messages::PlayerScoreChangeNotify>& cmd);
    void closeUI();
    // Leaving the world: a kept rise and a running count-up belong to the player who left.
    void clearPlayerState();

    const std::shared_ptr<const net::messages::PlayerScoreChangeNotify>& playerScoreChangeCmd() const
    {
        return m_playerScoreChangeCmd;
    }
    ui::KvTextField* txtfightingNum() const { return m_txtfightingNum.get(); }
    ui::KvTextField* textAddNum() const { return m_textAddNum.get(); }
    scene::Image* iconAdd() const { return m_iconAdd.get(); }

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& display) override;
    void onConstructed() override;
    DisplayObjectPtr getPopupMarkDisplay() override;

private:
    void showAddfight(std::int32_t total, std::int32_t change);
    void showFightingEff(std::int32_t steps, std::int32_t total, std::int32_t change);
    void later(std::function<void()> call, double seconds, std::int32_t repeat = 1);
    void stopCalls();

    net::GameClient* m_client;
    net::CommandSubscription m_scoreListener;
    std::shared_ptr<ui::KvTextField> m_txtfightingNum;
    std::shared_ptr<ui::KvTextField> m_textAddNum;
    std::shared_ptr<scene::Image> m_iconAdd;
    std::shared_ptr<scene::Sprite> m_flateenSprite;
    std::vector<std::shared_ptr<scene::DelayedCall>> m_calls;
    std::int32_t m_countNum = 0;
    std::int32_t m_totalScore = 0;
    std::shared_ptr<const net::messages::PlayerScoreChangeNotify> m_playerScoreChangeCmd;
    base::TimeLimiter m_keyTimeLimiter{KEY_TIME_LIMIT_MS};
};

} // namespace kv::battle

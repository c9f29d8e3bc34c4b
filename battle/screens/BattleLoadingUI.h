#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "battle/playback/BattleScreens.h"
#include "ui/KvUIBase.h"
#include "ui/WindowName.h"

namespace kv::platform {
class EventLoop;
class Timer;
} // namespace kv::platform
namespace kv::scene {
class Image;
class Texture;
class Tween;
class DelayedCall;
} // namespace kv::scene
namespace kv::ui {
class KvTextField;
}

namespace kv::battle {

// The curtain between the current screen and a battle: its halves close (1.2 s with the names, the portraits
// and the hero sites), it stays closed while the battle loads, and one second of real time after the battle is
// ready it opens in 0.4 s, starts the battle (which shows the HUD) and closes itself.
class BattleLoadingUI : public ui::KvUIBase, public IBattleLoadingScreen {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::battleLoadingUI;
    static constexpr std::string_view LAYOUT = "BattleLoadingUIMC";
    static constexpr double TWEEN_TIME = 0.4;
    static constexpr std::int32_t OPEN_DELAY_MS = 1000;

    // `loginSceneOnStage` answers whether the player has been sent back to the login scene meanwhile.
    BattleLoadingUI(platform::EventLoop* loop, std::function<bool()> loginSceneOnStage);
    ~BattleLoadingUI() override;

    std::vector<std::string> uiTextureResList() const override;
    void onShowUI() override;
    void onCloseUI() override;
    void recoveryToInit() override;

    void showBattleInfo(const net::messages::PlayBattleNotify& record) override;
    void showClose() override;
    double tweenTime() const override { return TWEEN_TIME; }
    void loadingComplete() override;
    void cancel() override;
    bool isShow() const override { return m_isShow; }
    void clearBattleInfo();
    // The monster portrait a battle type shows on the right, -1 for the opposing team's own.
    static std::int32_t monsterHeadFor(std::int32_t battleType);

    scene::DisplayObject* bgUp() const;
    scene::DisplayObject* bgDown() const;
    ui::KvTextField* txtLeftPlayer() const { return m_txtLeftPlayer.get(); }
    ui::KvTextField* txtRightPlayer() const { return m_txtRightPlayer.get(); }
    bool opening() const { return m_opening; }
    // The two sides' portraits while the curtain shows them (null otherwise).
    scene::Image* shownHeadLeft() const;
    scene::Image* shownHeadRight() const;

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onConstructed() override;

private:
    void showTexts(bool visible);
    void showHead(const std::shared_ptr<scene::Image>& head, const std::shared_ptr<scene::Texture>& texture);
    void stopTweens();
    std::shared_ptr<scene::Tween> tween(const DisplayObjectPtr& target, double delay, std::string_view transition);
    void openCurtain();
    void onOpenCompleted();

    platform::EventLoop* m_loop;
    std::function<bool()> m_loginSceneOnStage;
    std::unique_ptr<platform::Timer> m_openTimer;
    std::vector<std::shared_ptr<scene::Tween>> m_tweens;
    std::shared_ptr<scene::DelayedCall> m_closeDone;
    std::shared_ptr<ui::KvTextField> m_txtTips;
    std::shared_ptr<ui::KvTextField> m_txtLeftPlayer;
    std::shared_ptr<ui::KvTextField> m_txtRightPlayer;
    std::shared_ptr<ui::KvTextField> m_txtLeftPlayerLevel;
    std::shared_ptr<ui::KvTextField> m_txtRightPlayerLevel;
    std::shared_ptr<scene::DisplayObject> m_bgImage;
    std::shared_ptr<scene::DisplayObject> m_loadingCircle;
    std::shared_ptr<scene::DisplayObject> m_bgUp;
    std::shared_ptr<scene::DisplayObject> m_bgDown;
    std::shared_ptr<scene::Sprite> m_leftSite;
    std::shared_ptr<scene::Sprite> m_rightSite;
    std::shared_ptr<scene::Sprite> m_roleBGLeft;
    std::shared_ptr<scene::Sprite> m_roleBGRight;
    std::shared_ptr<scene::Sprite> m_roleHeadLeft;
    std::shared_ptr<scene::Sprite> m_roleHeadRight;
    std::shared_ptr<scene::Sprite> m_headSprite;
    std::shared_ptr<scene::Image> m_headLImg;
    std::shared_ptr<scene::Image> m_headRImg;
    double m_leftSiteX = 0;
    double m_rightSiteX = 0;
    std::int64_t m_nextLoadTime = 0;
    bool m_isShow = false;
    bool m_opening = false;
};

} // namespace kv::battle

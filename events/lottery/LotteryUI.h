#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "net/CommandSubscription.h"
#include "net/NetCommand.h"
#include "platform/EventLoop.h"
#include "ui/WindowName.h"
#include "ui/icon/IconItemUIBase.h"

namespace kv::net::messages {
class ViewLotteryAnwer;
class GetLotteryAnwer;
class PushLotteryNotify;
} // namespace kv::net::messages
namespace kv::scene {
class Quad;
}
namespace kv::ui {
class KvButton;
class KvImageButton;
class KvTextField;
} // namespace kv::ui

namespace kv::events {

class LotteryAwardWheel;
class LotteryManager;

// What the lottery window needs of the rest of the game.
class LotteryEnvironment {
public:
    // At least `count` free bag cells; the bag prompts itself when they are missing.
    virtual bool checkEmptyBagCount(std::int32_t count) = 0;
    // The gained-items pop-up shows its next queued gain.
    virtual void showNextGains() = 0;
    // Uniform in [0, 1).
    virtual double random() = 0;
    virtual void playSound(std::string_view res) = 0;

protected:
    ~LotteryEnvironment() = default;
};

// The three-reel lottery. Status 0: no view; 1: a view shown (a level can be chosen, the rod pulled); 2: the
// reels spin. A pull sends one spin request and then waits for its answer (or ANSWER_TIMEOUT_MS) before another
// pull counts. The world decides every spin; the reels stop on its targets, the done sound plays once after the
// last, and DONE_DELAY_MS later the view is cleared, a fresh one asked for and the gains pop-up shown.
class LotteryUI : public ui::IconItemUIBase {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::lotteryUI;
    static constexpr std::string_view LAYOUT = "LotteryUIMC";
    static constexpr std::string_view UI_RES = "ui/lotteryUI/lotteryUI.atf";
    static constexpr std::string_view LOTTERY_WHEEL_DONE_SOUND = "effectSound/lotterAward.mp3";
    static constexpr std::string_view LOTTERYRODEFFECT = "C_LotteryRodEffect";
    static constexpr double uiTextureScale = 0.9;
    static constexpr platform::TimeMs DONE_DELAY_MS = 2000;
    static constexpr platform::TimeMs ANSWER_TIMEOUT_MS = 10000;
    static constexpr std::int32_t BAG_CELLS_NEEDED = 5;
    static constexpr double CLIP_WIDTH = 450, CLIP_HEIGHT = 300;

    LotteryUI(LotteryManager& model, LotteryEnvironment& environment, platform::EventLoop& loop);
    ~LotteryUI() override;

    std::vector<std::string> uiTextureResList() const override { return {std::string(UI_RES)}; }
    void onShowUI() override;
    void onCloseUI() override;

    void checkViewAward(std::int32_t viewIndex = -1);
    void onViewLottery(const net::messages::ViewLotteryAnwer& cmd);
    void setViewAward(const std::vector<std::string>& baseItems, std::int32_t levelIndex,
                      const std::string& awardItem2 = {}, const std::string& awardItem3 = {});
    void setLotteryLevelIndex(std::int32_t index);
    void onClickLotteryLevel(std::int32_t index);
    void clearAwardShow();
    void onClickRod();
    void onGetLottery(const net::messages::GetLotteryAnwer& cmd);
    void startWheelAward(const std::vector<std::string>& targets);
    void onWheelScrollDone();
    void onLotteryScrollDone();
    void onPushLottery(const net::messages::PushLotteryNotify& cmd);
    void refreshLotteryTimes();
    void onClickBuy();
    void onClickClose();
    // The player left: no reel, award or running spin of that player stays for the next one.
    void leaveWorld();

    std::int32_t currentStatus() const { return m_currentStatus; }
    std::int32_t currentLevelIndex() const { return m_currentLotteryLevelIndex; }
    bool waitingForSpin() const { return m_spinTimeout.running(); }
    const std::vector<std::string>& awardItems() const { return m_awardItems; }
    LotteryAwardWheel* wheel(std::size_t i) const { return i < m_wheels.size() ? m_wheels[i].get() : nullptr; }
    scene::Quad* scrollBG() const { return m_scrollBG.get(); }

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onConstructed() override;

private:
    std::int32_t playerLevel() const;
    void showPrices();
    void send(net::NetCommandPtr request);
    void stopEffects();

    LotteryManager& m_model;
    LotteryEnvironment& m_environment;
    platform::EventLoop& m_loop;
    std::int32_t m_currentStatus = 0;
    std::int32_t m_currentLotteryLevelIndex = 0;
    bool m_hasView = false;
    std::vector<std::string> m_awardItems;
    std::array<std::shared_ptr<LotteryAwardWheel>, 3> m_wheels;
    std::array<std::shared_ptr<ui::KvImageButton>, 3> m_levelButtons;
    std::array<std::shared_ptr<ui::KvButton>, 3> m_tips;
    std::array<std::shared_ptr<scene::Sprite>, 4> m_effectPoints;
    std::array<std::shared_ptr<scene::DisplayObject>, 4> m_effects;
    std::shared_ptr<scene::Sprite> m_pointAward;
    std::shared_ptr<scene::DisplayObject> m_imageBG;
    std::shared_ptr<scene::Quad> m_scrollBG;
    std::shared_ptr<ui::KvImageButton> m_rodButton;
    std::shared_ptr<ui::KvButton> m_commonBuyButton;
    std::shared_ptr<ui::KvTextField> m_txtGoldCost, m_txtItemCostCount;
    std::shared_ptr<ui::UIIconAnchorage> m_award2IconAnchor, m_award3IconAnchor;
    platform::Timer m_doneTimer;
    platform::Timer m_spinTimeout;
    std::vector<net::CommandSubscription> m_listeners;
    net::CommandSubscription m_counterListener;
};

} // namespace kv::events

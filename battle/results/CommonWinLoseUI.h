#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/TimeLimiter.h"
#include "battle/results/WinLoseScreen.h"
#include "ui/WindowName.h"

namespace kv::net::messages {
class PlayBattleNotify;
}
namespace kv::ui {
class KvButton;
}

namespace kv::battle {

// What the common result screen asks of the features of the later modes (friends, arena, activities, weapon
// fragments, hero challenge floors). The run's battle services hold one (app/ implements it); a mode it does not
// have, or no modes at all, shows the plain result: no remark and no buttons of its own.
class CommonWinLoseModes {
public:
    enum class Mode { friends, arena, activity, fragments, floors };
    struct Floor {
        std::int32_t stars = 0;
        bool specialStar = false;
        std::string hpPercent;
        std::string clearRemark;
    };
    virtual ~CommonWinLoseModes() = default;
    // Whether the feature of that mode is there; the mode's calls below are made only when it is.
    virtual bool hasMode(Mode mode) = 0;

    // Friends.
    virtual bool haveFriendByName(const std::string& name) = 0;
    virtual std::int32_t friendsConst() = 0;
    virtual std::int32_t maxFriendsNum() = 0;
    virtual void sendAddFriend(const std::string& name) = 0;
    virtual std::int32_t robFriendSp() = 0;
    // Arena: the live battle's ranks, a stored war's ranks by war id (none when no message matches).
    virtual std::pair<std::int32_t, std::int32_t> arenaRanks() = 0;
    virtual std::optional<std::pair<std::int32_t, std::int32_t>> arenaWarRanks(const std::string& warId) = 0;
    // Activities: the current activity's maximum times.
    virtual std::int32_t activityMaxTimes() = 0;
    // Weapon fragments.
    virtual std::string robItemCode() = 0;
    virtual bool robSucceeded(const std::string& warId) = 0;
    virtual std::int32_t robLeftTimes() = 0;
    virtual std::string robPlayerId() = 0;
    virtual void sendRobFragment(const std::string& playerId, const std::string& itemCode) = 0;
    // Hero challenge floors.
    virtual std::int32_t currentChallengeFloor() = 0;
    virtual std::int32_t maxChallengeFloor() = 0;
    virtual std::int32_t totalLeftChallengeTimes() = 0;
    virtual Floor floorInfo(std::int32_t floor) = 0;
    virtual void sendChallenge(std::int32_t floor) = 0;
};

// The pop-up that closes most server-resolved battles: the banner, the largest hit count and damage, the
// counted-up gold and experience, the award items, a remark that depends on the battle type and a column of
// buttons (OK, Replay, Next floor, Add friend, Re-challenge, Fragment again) chosen by outcome and type.
class CommonWinLoseUI : public WinLoseScreen {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::CommonWinLoseUI;
    static constexpr std::string_view LAYOUT = "CommonWinLoseUIMC";
    static constexpr std::int32_t CONFIRM_CONTROL_FLAG = 1;
    static constexpr std::int32_t REPLAY_CONTROL_FLAG = 2;
    static constexpr std::int32_t NEXT_CONTROL_FLAG = 4;
    static constexpr std::int32_t RECHALLENGE_CONTROL_FLAG = 8;
    static constexpr std::int32_t ADDFRIEND_CONTROL_FLAG = 16;
    static constexpr std::int32_t FRAGMENT_BUTTON_FLAG = 32;
    static constexpr double BUTTON_WIDTH = 224;
    static constexpr double BUTTON_HEIGHT = 103;
    static constexpr std::int64_t FRAGMENT_THROTTLE_MS = 5000;

    CommonWinLoseUI();
    ~CommonWinLoseUI() override;

    // The run's modes (BattleServices::winLoseModes), null without a run or before app/ lends them.
    static CommonWinLoseModes* modes();
    // The battle manager's hand-over: fills the window, then shows it as a centred pop-up.
    static void showBattleWinLose(const net::messages::PlayBattleNotify& record, std::int32_t maxDamage,
                                  std::int32_t maxHits);
    // The y of each of the shown buttons, in list order: the first on the first anchor, the second on the
    // second, any further ones spread evenly from the first anchor towards the second.
    static std::vector<double> buttonRows(std::size_t shown, double y0, double y1);

    std::vector<std::string> uiTextureResList() const override;
    void showBattleInfo(const net::messages::PlayBattleNotify* cmd, std::int32_t maxDamage = 0,
                        std::int32_t maxHits = 0);
    void onShowUI() override;
    void onCloseUI() override;
    void destory() override;

    void onClickClose();
    void onClickRePlay();
    void onClickNextFloor();
    void onClickAddFriend();
    void onClickReChallenge();
    void onClicFragment();
    // An award icon tapped: its details, without action buttons.
    void onClickIcon(const IconPtr& icon, std::int32_t tapCount) override;

    // OK, Replay, Next floor, Add friend, Re-challenge, Fragment again.
    const std::array<std::shared_ptr<ui::KvButton>, 6>& buttonList() const { return m_buttonList; }
    std::int32_t buttonMask() const { return m_mask; }
    bool isRePlay() const { return m_isRePlay; }
    ui::KvTextField* txtRemark() const { return m_txtRemark.get(); }
    scene::Sprite* pointStar(std::int32_t i) const { return i == 0 ? m_pointStar0.get() : m_pointStar1.get(); }
    scene::Sprite* pointSpecialStar() const { return m_pointSpecialStar.get(); }
    scene::DisplayObject* herostarBg() const { return m_herostarBg.get(); }
    scene::DisplayObject* remarkBg() const { return m_remarkBg.get(); }
    scene::DisplayObject* bgImaHide() const { return m_bgImaHide.get(); }
    ui::KvTextField* bgTxtHide() const { return m_bgTxtHide.get(); }

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onConstructed() override;

private:
    void clearContent();
    // The remark and the extra buttons of the record's type.
    void applyTypeRule(const net::messages::PlayBattleNotify& cmd);
    void showHeroInfo(bool win);
    void layoutButtons();
    void closeSelf(bool showAfterClose);

    std::shared_ptr<ui::KvTextField> m_txtRemark;
    std::shared_ptr<scene::Sprite> m_pointStar0;
    std::shared_ptr<scene::Sprite> m_pointStar1;
    std::shared_ptr<scene::Sprite> m_pointSpecialStar;
    std::shared_ptr<scene::Sprite> m_pointButton0;
    std::shared_ptr<scene::Sprite> m_pointButton1;
    std::shared_ptr<scene::DisplayObject> m_imageStarBg;
    std::shared_ptr<scene::DisplayObject> m_herostarBg;
    std::shared_ptr<scene::DisplayObject> m_remarkBg;
    std::shared_ptr<scene::DisplayObject> m_bgImaHide;
    std::shared_ptr<ui::KvTextField> m_bgTxtHide;
    std::array<std::shared_ptr<ui::KvButton>, 6> m_buttonList;
    std::string m_rightName;
    std::int32_t m_mask = 0;
    bool m_isRePlay = false;
    // Throttles Fragment again: none until the first request went.
    std::optional<base::TimeLimiter> m_robTimeInv;
};

} // namespace kv::battle

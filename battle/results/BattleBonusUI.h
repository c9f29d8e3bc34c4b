#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/results/BattleBonusEnvironment.h"
#include "battle/screens/BattleScreenRes.h"
#include "net/CommandSubscription.h"
#include "net/NetCommand.h"
#include "ui/WindowName.h"
#include "ui/effect/CommonEffect.h"
#include "ui/icon/IconItemUIBase.h"

namespace kv::net {
class GameClient;
}
namespace kv::net::messages {
class BattleBonusTimesCheckNotify;
class GetBattleBonusAnw;
} // namespace kv::net::messages
namespace kv::platform {
class EventLoop;
class Timer;
} // namespace kv::platform
namespace kv::scene {
class DelayedCall;
class Event;
class Image;
class Tween;
} // namespace kv::scene
namespace kv::ui {
class IconItemAnchorage;
class KvTextField;
} // namespace kv::ui

namespace kv::battle {

class BattleBonusCard;

// The card-flip bonus pop-up: three cards dealt face down one after another, the player picks one, the game
// server answers with the prizes on offer and the index of the one won; the picked card shows the prize, the
// other two the rest of the list, and a tap anywhere closes. Without an answer the pick is sent again every
// 6 s, three times, and the window closes at 24 s. The bag must have room for the prize before a pick is sent.
class BattleBonusUI : public ui::IconItemUIBase {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::battleBonusUI;
    static constexpr std::string_view UI_RES = BattleScreenRes::BONUS;
    static constexpr std::string_view LAYOUT = "BattleBonusUIMC";
    static constexpr std::string_view CARD_SHOW_EFFECT_CODE = "C_BonusCardEffect";
    static constexpr std::string_view CLICK_SOUND_RES = ui::CommonEffect::COMMON_CLICK_SOUND_RES;
    static constexpr std::string_view CLOSE_SOUND_RES = ui::CommonEffect::COMMON_UI_CLOSE_SOUND_RES;
    static constexpr std::int32_t SHOW_DELAY_MS = 300;
    static constexpr double RESEND_TIME = 6.0;
    static constexpr std::int32_t MAX_SEND_NUM = 3;
    static constexpr std::uint32_t GREY = 0x666666;

    // `environment` answers for the bag, the player's area and the draws left (null: the answers of a game
    // without them, see BattleBonusEnvironment); it outlives the window.
    BattleBonusUI(net::GameClient* client, platform::EventLoop* loop, BattleBonusEnvironment* environment = nullptr);
    ~BattleBonusUI() override;

    std::vector<std::string> uiTextureResList() const override;
    void onShowUI() override;
    void onCloseUI() override;
    void closeUI(bool showAfterCloseUI = true);
    void clearBonusShow();
    // Starts dealing (300 ms after showing).
    void showCards();
    void onClickCard(BattleBonusCard& card);
    void onGetBonusAnswer(const net::messages::GetBattleBonusAnw& answer);
    void onBonusTimes(const net::messages::BattleBonusTimesCheckNotify& notify);
    // The front end of the bonus draws: false without a draw left; otherwise shows the cards as a centred
    // pop-up and asks the server for the prizes on offer.
    static bool showBattleBonus();
    std::int32_t battleBonusTimes() const;
    // The bag slots the prize needs for the player's current area (1 without a table row).
    static std::int32_t needBagNum(std::int32_t areaCode);
    void delayedCallFuntion();

    std::int32_t currentStatus() const { return m_currentStatus; }
    bool canClick() const { return m_canClick; }
    std::int32_t selectedCardIndex() const { return m_selectedCardIndex; }
    std::int32_t bonusItemIndex() const { return m_bonusItemIndex; }
    std::int32_t maxSendNum() const { return m_maxSendNum; }
    const std::vector<std::shared_ptr<BattleBonusCard>>& cards() const { return m_cardImgList; }
    const std::vector<std::shared_ptr<ui::IconItemAnchorage>>& slots() const { return m_slots; }
    const std::vector<std::shared_ptr<ui::KvTextField>>& names() const { return m_iconTextList; }
    scene::Image* ccloseImg() const { return m_ccloseImg.get(); }

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onConstructed() override;

private:
    void dealCard(std::size_t index);
    void showCardEffect(BattleBonusCard& card);
    void setCardStatus();
    void onSelectCardDone();
    void tintCards(std::uint32_t color);
    // The pick is sent again after RESEND_TIME until an answer comes or the sends run out.
    void scheduleResend();
    void cancelResend();
    void onStageTouch(scene::Event& e);
    void showItem(std::size_t slot, const std::string& code);

    net::GameClient* m_client;
    BattleBonusEnvironment m_noEnvironment;
    BattleBonusEnvironment* m_environment;
    net::CommandSubscription m_bonusTimesListener;
    net::CommandSubscription m_bonusAnswerListener;
    platform::EventLoop* m_loop;
    std::unique_ptr<platform::Timer> m_showTimer;
    std::array<std::shared_ptr<BattleBonusCard>, 3> m_cards;
    std::array<std::shared_ptr<ui::IconItemAnchorage>, 3> m_slotMembers;
    std::array<std::shared_ptr<ui::KvTextField>, 3> m_textMembers;
    std::shared_ptr<scene::Sprite> m_cclosePoint;
    std::vector<std::shared_ptr<BattleBonusCard>> m_cardImgList;
    std::vector<std::shared_ptr<ui::IconItemAnchorage>> m_slots;
    std::vector<std::shared_ptr<ui::KvTextField>> m_iconTextList;
    std::shared_ptr<scene::Image> m_bgImg;
    std::shared_ptr<scene::Image> m_ccloseImg;
    std::shared_ptr<scene::Tween> m_showCardTween;
    std::shared_ptr<scene::DelayedCall> m_delayedCall;
    std::vector<std::shared_ptr<scene::Tween>> m_cardTweens;
    std::vector<std::string> m_bonusItemsList;
    std::int32_t m_bonusTimes = 0;
    std::int32_t m_currentStatus = 0;
    bool m_canClick = false;
    std::int32_t m_selectedCardIndex = -1;
    std::int32_t m_bonusItemIndex = -1;
    std::int32_t m_maxSendNum = MAX_SEND_NUM;
    double m_cardWidth = 0;
    double m_cardHeight = 0;
    std::weak_ptr<scene::DisplayObject> m_touchStage;
};

} // namespace kv::battle

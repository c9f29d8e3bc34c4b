#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "net/CommandSubscription.h"
#include "scene_events/Subscription.h"
#include "ui/KvUIBase.h"
#include "ui/WindowName.h"

namespace kv::ui {
class KvButton;
class KvCommonList;
class KvImageButton;
class KvSTLTextField;
class KvTextField;
} // namespace kv::ui

namespace kv::shop {

class ExchangeRecordBarUI;
class ShopEnvironment;

// The money-to-gold exchange: the price of the next exchange and the gold it yields, the exchanges left today,
// the VIP bonus, one or ten at a time, and the exchanges of this opening, newest first (ten at most). It
// changes nothing itself: the world's answer, currencies and counter do.
class CoinToDiamondUI : public ui::KvUIBase {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::coinToDiamondUI;
    static constexpr std::string_view LAYOUT = "coinToDiamondUIMC";
    static constexpr std::string_view UI_RES = "ui/coinToDiamondUI/coinToDiamond.atf";
    static constexpr std::size_t MAX_RECORDS = 10;

    explicit CoinToDiamondUI(ShopEnvironment& environment);
    ~CoinToDiamondUI() override;

    std::vector<std::string> uiTextureResList() const override { return {std::string(UI_RES)}; }
    void onShowUI() override;
    // The player's counts and records go with the player.
    void recoveryToInit() override;
    void onClickUse();
    void onClickUseTen();
    void onClickRespond(std::int32_t times);
    void goVip(bool confirm);
    void onClose();
    void onCounterCheck();
    void playerVipCheck();
    void addBuyRecord(const std::vector<double>& crit);
    void setRecordVisble(bool visible);

    std::int32_t currentTimes() const { return m_currentTimes; }
    const std::vector<std::shared_ptr<ExchangeRecordBarUI>>& records() const { return m_records; }
    ui::KvTextField* textTimes() const { return m_textTimes.get(); }
    ui::KvTextField* textDiamond() const { return m_textDiamond.get(); }
    ui::KvTextField* textCoin() const { return m_textCoin.get(); }
    ui::KvSTLTextField* vipText() const { return m_bgVipText.get(); }

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object) override;
    void onConstructed() override;

private:
    void showTimes();
    void showVip();

    ShopEnvironment& m_environment;
    std::int32_t m_currentTimes = 0;
    std::shared_ptr<ui::KvTextField> m_bgTextDJS, m_textTimes, m_bgDesText, m_textCoin, m_textDiamond;
    std::shared_ptr<ui::KvSTLTextField> m_bgVipText;
    std::shared_ptr<ui::KvButton> m_buttonUse, m_buttonUesTen, m_buttonCoin;
    std::shared_ptr<ui::KvImageButton> m_closebutton;
    std::shared_ptr<scene::Sprite> m_recordListPiont;
    std::shared_ptr<scene::DisplayObject> m_recordBg9s0, m_recordBg9s4;
    std::shared_ptr<ui::KvCommonList> m_recordList;
    std::vector<std::shared_ptr<ExchangeRecordBarUI>> m_records;
    std::shared_ptr<scene::Sprite> m_flateenSprite;
    std::vector<net::CommandSubscription> m_lifeListeners;
    std::vector<scene::Subscription> m_buttons;
};

} // namespace kv::shop

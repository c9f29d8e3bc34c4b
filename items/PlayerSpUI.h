#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "net/CommandSubscription.h"
#include "net/NetCommand.h"
#include "scene_events/Subscription.h"
#include "ui/KvUIBase.h"
#include "ui/WindowName.h"

namespace kv::kit {
class Button;
class Scale3Image;
} // namespace kv::kit
namespace kv::net {
class GameClient;
}
namespace kv::scene {
class Sprite;
class TextField;
} // namespace kv::scene
namespace kv::ui {
class KvSTLTextField;
}

namespace kv::items {

// What the stamina window asks of the run: the request it sends, the money check (which prompts on a
// shortage), a short message and the top bar.
class StaminaSurroundings {
public:
    virtual ~StaminaSurroundings() = default;
    virtual void send(const net::NetCommandPtr& command) = 0;
    // True when the player holds the money; false with the shortage prompt shown.
    virtual bool checkPlayerMoney(std::int32_t money) = 0;
    virtual void toast(const std::string& text) = 0;
    virtual void addCommonTopSprite(std::string_view uiName) = 0;
};

// The two stamina deals as they stand now: prices by the deals made in the period, the purchases per period
// with the VIP extra, the reserve's capacity with the VIP extra, read from the number settings, the period
// counters and the player's record at the moment it is made.
struct StaminaDeals {
    enum class Refusal { None, Money, NoBuysLeft, SpFull, ReserveEmpty, ReserveShort };

    std::int32_t buysMade = 0;
    std::int32_t recyclesMade = 0;
    std::int32_t buyPrice = 0;
    std::int32_t recyclePrice = 0;
    std::int32_t maxBuys = 0;
    std::int32_t sp = 0;
    std::int32_t spInSlot = 0;
    std::int32_t initSp = 0;
    std::int32_t recycleSp = 0;
    // 0 when the settings give the reserve no base capacity.
    std::int32_t capacity = 0;

    static StaminaDeals current();
    std::int32_t buysLeft() const;
    // The share of the reserve's capacity held, within 0 and 1.
    double reserveFill() const;
    // Half the capacity as shown on the scale ("62.5" for 125).
    std::string halfCapacityText() const;
    // The checks in the order the player meets them; the money check is asked only when reached.
    template <class MoneyCheck>
    Refusal buyCheck(MoneyCheck&& hasMoney) const
    {
        if (!hasMoney(buyPrice))
            return Refusal::Money;
        if (buysMade >= maxBuys)
            return Refusal::NoBuysLeft;
        if (sp >= initSp)
            return Refusal::SpFull;
        return Refusal::None;
    }
    template <class MoneyCheck>
    Refusal recycleCheck(MoneyCheck&& hasMoney) const
    {
        if (spInSlot <= 0)
            return Refusal::ReserveEmpty;
        if (spInSlot < recycleSp)
            return Refusal::ReserveShort;
        if (!hasMoney(recyclePrice))
            return Refusal::Money;
        if (sp >= initSp)
            return Refusal::SpFull;
        return Refusal::None;
    }
};

// The stamina pop-up: buys stamina (with the purchase's items) and moves the reserve into the current stamina,
// both for premium currency; shows the prices of the next deals, the purchases left and how full the reserve
// is. It redraws whenever the stamina, the counters or the VIP level change, shown or not, and on every show.
class PlayerSpUI : public ui::KvUIBase {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::playerSpUI;
    static constexpr std::string_view LAYOUT = "PlayerSpUIMC";
    static constexpr std::string_view UI_RES = "ui/sp/playerSp.atf";
    static constexpr std::string_view TEXTS = "PlayerSpUI";
    // The reserve bar's frames (3-slice, horizontal) and its width.
    static constexpr double BAR_WIDTH = 216;

    PlayerSpUI(net::GameClient* client, std::unique_ptr<StaminaSurroundings> surroundings);
    ~PlayerSpUI() override;

    std::vector<std::string> uiTextureResList() const override { return {std::string(UI_RES)}; }
    void onShowUI() override;
    void destory() override;

    void refresh();
    void onBuy();
    void onRecycle();
    void closeUI();
    // The press-and-hold tip's text, with the reserve of the moment.
    std::string tipText() const;

    scene::TextField* txtBuyNeed() const { return m_txtBuyNeed.get(); }
    scene::TextField* txtRecycleNeed() const { return m_txtRecycleNeed.get(); }
    scene::TextField* textAdd0() const { return m_textAdd0.get(); }
    scene::TextField* textnum100() const { return m_textnum100.get(); }
    scene::TextField* textnum200() const { return m_textnum200.get(); }
    // The width of the reserve fill now shown, and the fill's full width.
    double fillShown() const { return m_fillShown; }
    double sRecoverInitWidth() const { return m_sRecoverInitWidth; }

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object) override;
    void onConstructed() override;

private:
    void buildReserveBar();
    void refuse(StaminaDeals::Refusal refusal);

    net::GameClient* m_client = nullptr;
    std::unique_ptr<StaminaSurroundings> m_owned;
    StaminaSurroundings& m_surroundings;
    std::shared_ptr<scene::Sprite> m_flateenSprite;
    std::shared_ptr<kit::Button> m_buttonClose, m_buttonBuy, m_buttonRecycle, m_butTips;
    std::shared_ptr<scene::TextField> m_txtBuyNeed, m_txtRecycleNeed, m_textAdd0, m_bgText1, m_bgText2, m_bgText3,
        m_bgText4, m_bgText5, m_bgText6, m_bgTextnum0, m_textnum100, m_textnum200;
    std::shared_ptr<ui::KvSTLTextField> m_bgText21;
    std::shared_ptr<scene::Sprite> m_spRecoverPiont;
    std::shared_ptr<scene::Sprite> m_fillClip;
    std::shared_ptr<kit::Scale3Image> m_bgSp, m_spRecover, m_spBright;
    double m_sRecoverInitWidth = 0;
    double m_fillShown = 0;
    std::vector<scene::Subscription> m_listeners;
    std::vector<net::CommandSubscription> m_commands;
};

} // namespace kv::items

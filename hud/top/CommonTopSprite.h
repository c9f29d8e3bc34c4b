#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hud/ClientListeners.h"
#include "scene_events/Subscription.h"
#include "ui/KvUIBase.h"
#include "ui/WindowName.h"

namespace kv::scene {
class Tween;
}
namespace kv::ui {
class KvButton;
class KvTextField;
} // namespace kv::ui

namespace kv::net::messages {
class PlayerAttributeCheckNotify;
}

namespace kv::hud {

class RightShowUI;

// What the bar counts of features beyond the HUD, answered in app/.
class TopBarCounts {
public:
    virtual ~TopBarCounts() = default;
    // The bag's soul-experience items, all listed codes together.
    virtual std::int64_t soulExpItemCount() = 0;
};

// Stamina regeneration seen from the client: one point every period from a start the server's recovery time
// restarts. The next point rolls forward by whole periods, so a countdown is never negative.
class SpRegen {
public:
    static constexpr std::int64_t PERIOD_MS = 360000;

    void restart(std::int64_t now) { m_start = now; }
    // Milliseconds to the next point at `now` (1..PERIOD_MS).
    std::int64_t nextPointMs(std::int64_t now);
    // Milliseconds until stamina `sp` reaches `maxSp` (0 when it has).
    std::int64_t fullMs(std::int64_t now, std::int32_t sp, std::int32_t maxSp);

private:
    std::int64_t m_start = 0;
};

// The one top bar: premium currency, gold, combat power and either stamina (with its regeneration tooltip) or
// the extra currency of the window on top, with change tips; it carries the right menu.
class CommonTopSprite : public ui::KvUIBase {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::commonTopSprite;
    static constexpr std::string_view LAYOUT = "commonTopMC";
    static constexpr std::int32_t INTEGRAL_SHOP = 1;
    static constexpr std::int32_t SOUR = 2;
    static constexpr std::int32_t BEER_SHOP = 3;
    static constexpr std::int32_t EXP_SHOP = 4;
    static constexpr std::int32_t LAST_RECOVERY_SP_TIME = 52;
    static constexpr std::int32_t BEER = 51;
    static constexpr std::int32_t EXPE_GOLD = 55;

    // The bar the window system holds, once it is built (null before, and after it went).
    static CommonTopSprite* inc();

    // "0", the decimal up to 100000, else the ten-thousands and the language pack's "wan".
    static std::string formatCurrency(std::int64_t value);
    // Milliseconds as "hh:mm:ss", hours not wrapped; a negative time reads as 0.
    static std::string timeConversion(std::int64_t ms);
    // The extra state a window's name asks for and whether the name is remembered; nullopt state: unchanged.
    struct TypeShow {
        std::optional<std::int32_t> state;
        bool remembered = false;
    };
    static TypeShow typeShowFor(std::string_view type, std::optional<std::int32_t> shopType);

    CommonTopSprite();
    ~CommonTopSprite() override;

    void addCommonTopSprite(std::string_view type);
    void onUIViewChanged(const scene::Rectangle& before) override;
    void setCommonTopSecond();
    void updateText(std::int32_t commonData = 0);
    void refreshDiamond();
    void refreshCoin();
    void refreshFightting();
    void refreshSp();
    void onGoldTips(std::int32_t v);
    void onDiamondTips(std::int32_t v);
    // The stamina tooltip's four lines.
    std::string spFun();
    void onSpTriggered();
    // Re-applies the layout of the topmost remembered window after a window went.
    void ManageHead();
    // Stops following the window layer and the connection (the run is ending).
    void detach();
    void setCounts(TopBarCounts* counts) { m_counts = counts; }

    std::int32_t commonState() const { return m_commonState; }
    const std::vector<std::string>& withoutArr() const { return m_withoutArr; }
    RightShowUI* right() const { return m_right.get(); }
    ui::KvTextField* txtCoin() const { return m_txtCoin.get(); }
    ui::KvTextField* txtdiamond() const { return m_txtdiamond.get(); }
    ui::KvTextField* txtSP() const { return m_txtSP.get(); }
    ui::KvTextField* txtfightingNum() const { return m_txtfightingNum.get(); }
    ui::KvTextField* txtComonm() const { return m_txtComonm.get(); }
    scene::Sprite* spriteGold() const { return m_spriteGold.get(); }
    scene::Sprite* spriteDiamond() const { return m_spriteDiamond.get(); }
    scene::Sprite* spSprite() const { return m_spSprite.get(); }
    scene::Sprite* comSp() const { return m_comSp.get(); }
    SpRegen& regen() { return m_regen; }

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object) override;
    void onConstructed() override;

private:
    void typeShowFun(std::string_view type);
    void refreshExtra(std::int32_t state, std::int64_t value);
    void onBeerCheck(const net::messages::PlayerAttributeCheckNotify& notify);
    void showTip(scene::Sprite& holder, ui::KvTextField* field, std::shared_ptr<scene::Tween>& tween, std::int32_t v);
    void onClearTips();
    std::shared_ptr<scene::DisplayObject> extraIcon(std::int32_t state) const;

    std::shared_ptr<ui::KvTextField> m_txtdiamond, m_txtCoin, m_txtfightingNum, m_txtComonm, m_txtSP;
    std::shared_ptr<ui::KvButton> m_buttonCoin, m_buttonDiamond, m_spButton;
    std::shared_ptr<scene::DisplayObject> m_comtxtBg1, m_bgSpBg, m_bdAddSp, m_bgTextspBg;
    // The "+" marks drawn over the gold and premium currency buttons.
    std::shared_ptr<scene::DisplayObject> m_plusCoin, m_plusDiamond;
    std::shared_ptr<scene::Sprite> m_locationPiont;
    std::shared_ptr<scene::Sprite> m_spSprite, m_comSp, m_flattenSprite, m_spriteGold, m_spriteDiamond;
    std::shared_ptr<scene::DisplayObject> m_integralBg, m_sourlBg, m_beerBg, m_expeBg;
    std::shared_ptr<scene::Tween> m_tweenGoldTips, m_tweenDiamondTips;
    std::shared_ptr<RightShowUI> m_right;
    std::vector<std::string> m_withoutArr;
    std::int32_t m_commonState = 0;
    TopBarCounts* m_counts = nullptr;
    SpRegen m_regen;
    ClientListeners m_listeners;
    scene::Subscription m_removedUI;
};

} // namespace kv::hud

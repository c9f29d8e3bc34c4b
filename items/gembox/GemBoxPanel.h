#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/TimeLimiter.h"
#include "game/item/GemManager.h"
#include "items/gembox/GemBoxSurroundings.h"
#include "net/CommandSubscription.h"
#include "scene_events/Subscription.h"
#include "ui/KvUIBase.h"

namespace kv::net::messages {
class BuyGemAnswer;
}
namespace kv::scene {
class Tween;
}
namespace kv::ui {
class KvButton;
class KvImageButton;
class KvSTLTextField;
class KvTextField;
} // namespace kv::ui

namespace kv::items {

// One box panel of the draw-box window: its prices, the status of its free draw (left today, a countdown, or
// free now), its guarantee text, the slide between the two pages of its artwork and the two buy buttons. The
// gold and the premium panels differ in the box they read and charge (GoldUI, GemUI).
class GemBoxPanel : public ui::KvUIBase {
public:
    static constexpr double PAGE_HEIGHT = 500;
    static constexpr double SLIDE_STEP = 70;
    static constexpr std::int64_t CHECK_TIME_MS = 2000;
    static constexpr std::int64_t SLEEP_TIME_MS = 500;

    ~GemBoxPanel() override;

    // One frame: the page slide, and the status at most every 500 ms.
    void onUpdata();
    // The box's free draw is due now.
    virtual bool isFree() const = 0;
    void setFreshTime(double seconds) { m_leadRefreshTime = seconds; }
    void setNextRefreshTimes(std::int32_t seconds);
    // What is left of a cooldown of `durationInSec` set at program time `checkTime`, in ms; 0 for none.
    static double getDurationTimeInMS(std::int32_t durationInSec, std::int64_t checkTime);
    void setPivotY(double value) override;

    void onClickLook() { m_currState = 1; }
    void onClickHaul() { m_currState = 2; }
    void onClickBuy(bool ten);
    // A draw answer, after the model has taken it.
    virtual void onBuyGemAnswer(const net::messages::BuyGemAnswer& answer) = 0;

    game::GemManager::Box box() const { return m_box; }
    double leadRefreshTime() const { return m_leadRefreshTime; }
    std::int32_t currState() const { return m_currState; }
    const std::string& statusText() const;
    const std::string& priceText() const;
    const std::string& tenPriceText() const;
    const std::string& tierText() const { return m_tierText; }

protected:
    GemBoxPanel(std::string_view layout, game::GemManager::Box box, GemBoxContext context);

    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object) override;
    void onConstructed() override;

    virtual void onFirstOnStage() { }
    // The status lines may be refreshed this frame (the gold panel also needs a draw left today).
    virtual bool mayRefresh() const { return true; }
    virtual std::string freeStatus() const = 0;
    // What freeStatus() reads besides the language pack, as one number: it changes when that text would.
    virtual std::int64_t freeStatusKey() const { return 0; }
    virtual bool checkPurse(std::int32_t price) = 0;
    virtual void beforeThrottle() { }
    virtual void afterSend() { }

    void setStatus(const std::string& text);
    void setPrice(const std::string& text);
    void showOnePrice();
    void showFreeLabel();
    void showTierText(std::int32_t drawn);

    GemBoxContext m_context;
    game::GemManager::Box m_box;
    double m_leadRefreshTime = 0;
    std::int64_t m_checkfreshTime = 0;
    std::shared_ptr<scene::Sprite> m_gemEffect;

private:
    void addLsitem();
    void onAddToStage();

    std::shared_ptr<ui::KvTextField> m_maxTxt0, m_maxTxt1, m_goldTxt0, m_goldTxt1, m_goldTxt3;
    std::shared_ptr<ui::KvSTLTextField> m_txtHtml;
    std::shared_ptr<ui::KvImageButton> m_cmdHaul;
    std::shared_ptr<ui::KvButton> m_cmdLook, m_cmdBuy, m_cmdBuyTen;
    std::shared_ptr<scene::Sprite> m_bg;
    std::int32_t m_currState = 0;
    std::shared_ptr<scene::Tween> m_haulTween;
    base::TimeLimiter m_checkTime{CHECK_TIME_MS};
    base::TimeLimiter m_sleepTime{SLEEP_TIME_MS};
    std::string m_tierText;
    std::string m_lastCountdown;
    // The free status the countdown's end showed, and what it read then (freeStatusKey).
    bool m_freeShown = false;
    std::int64_t m_freeKey = 0;
    bool m_wasOnStage = false;
    std::vector<scene::Subscription> m_taps;
    scene::Subscription m_added;
    std::vector<net::CommandSubscription> m_commands;
};

} // namespace kv::items

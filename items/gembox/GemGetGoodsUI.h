#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/TimeLimiter.h"
#include "game/item/DrawResultsHandBack.h"
#include "game/item/GemManager.h"
#include "items/gembox/GemBoxResources.h"
#include "items/gembox/GemBoxSurroundings.h"
#include "net/CommandSubscription.h"
#include "scene_events/Subscription.h"
#include "ui/KvUIBase.h"
#include "ui/WindowName.h"

namespace kv::net::messages {
class BuyGemAnswer;
}
namespace kv::scene {
class Tween;
}
namespace kv::ui {
class KvButton;
class KvTextField;
} // namespace kv::ui

namespace kv::items {

class AddItemInfoUI;

// The draw results: an opening on the chest, then the drawn items one by one, flying from the chest to the
// middle (one item) or to rows of five, with a glow by rank. A new hero card, or one the table asks to announce,
// hands its hero to the new-hero reveal and waits until it closes. Then the player closes or draws again the
// same count from the box the shown answer came from.
class GemGetGoodsUI : public ui::KvUIBase, public game::DrawResultsHandBack {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::GemGetGoodsUI;
    static constexpr std::string_view LAYOUT = "GemGetGoodsUIMC";
    static constexpr std::string_view GEM_GET_GOOD_EFF_CODE = "C_GemGetGoodEffCode";
    static constexpr std::string_view GEM_EXPLODE_EFF_CODE = "C_GemExplodeEffCode";
    static constexpr std::string_view GEM_EFFECT_CODE = GEM_BOX_EFFECT_CODE;
    static constexpr std::string_view C_GEM_GOODS_3 = "C_GemGoods_3";
    static constexpr std::string_view C_GEM_GOODS_6 = "C_GemGoods_6";
    static constexpr std::string_view C_GEM_GOODS_9 = "C_GemGoods_9";
    static constexpr std::string_view C_GEM_GOODS_12 = "C_GemGoods_12";
    static constexpr std::int64_t AGAIN_THROTTLE_MS = 1000;

    explicit GemGetGoodsUI(GemBoxContext context);
    ~GemGetGoodsUI() override;

    void showGoodsDispose() override;
    // A draw answer, after the model has taken it: an answer with codes starts a result.
    void onBuyGemAnswer(const net::messages::BuyGemAnswer& answer);
    void closeUI();
    void onClickAgin();
    void onClickClose() { closeUI(); }
    void recoveryToInit() override;

    // The glow of a rank, "" below 3.
    static std::string_view glowCode(std::int32_t rank);

    bool isTenGem() const { return m_isTenGem; }
    game::GemManager::Box box() const { return m_box; }
    const std::vector<std::shared_ptr<AddItemInfoUI>>& itemArray() const { return m_itemArray; }
    const std::vector<std::string>& glowsShown() const { return m_glowCodes; }
    const std::deque<std::string>& goodsLeft() const { return m_goods; }
    scene::Sprite* effectPoint() const { return m_effectPoint.get(); }
    scene::Sprite* goods1Point() const { return m_goods1Point.get(); }
    const std::string& countText() const;
    const std::string& againLabel() const { return m_againLabel; }

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onConstructed() override;

private:
    void refData();
    void setShow();
    bool againIsFree() const;
    void setButtonsTouchable(bool value);
    void later(double seconds, void (GemGetGoodsUI::*step)());
    void showEffect();
    void showEffect2();
    void showEffect3();
    void showEffect4();
    void showGoodsEff(std::int32_t rank, double endx, double endy);
    // True when the card's hero goes to the reveal, which then resumes the results.
    bool revealHero(const std::string& code, const base::JsonValue* config);

    GemBoxContext m_context;
    std::shared_ptr<scene::Sprite> m_effectPoint, m_goods1Point, m_bgImagePiont;
    std::shared_ptr<ui::KvButton> m_butAgain, m_butOK;
    std::shared_ptr<ui::KvTextField> m_txtCount;
    std::deque<std::string> m_goods;
    std::vector<std::shared_ptr<AddItemInfoUI>> m_itemArray;
    std::vector<std::shared_ptr<scene::DisplayObject>> m_gemGoodsEffArray;
    std::vector<std::string> m_glowCodes;
    std::shared_ptr<scene::DisplayObject> m_getGoodEff, m_getGoodEff4;
    std::vector<std::shared_ptr<scene::Tween>> m_tweens;
    bool m_isTenGem = false;
    game::GemManager::Box m_box = game::GemManager::GOLD;
    // Hero type -> (version id, stars) as the answer found them, updated by this result's new heroes.
    std::map<std::int32_t, std::pair<std::string, std::uint32_t>> m_allMerInfo;
    base::TimeLimiter m_time{AGAIN_THROTTLE_MS};
    std::string m_againLabel;
    // Bumped by every clearing: delayed steps of an earlier result do nothing.
    std::uint32_t m_generation = 0;
    std::vector<scene::Subscription> m_taps;
    std::vector<net::CommandSubscription> m_commands;
};

} // namespace kv::items

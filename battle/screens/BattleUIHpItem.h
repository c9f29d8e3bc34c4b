#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/screens/IBattleUIHp.h"
#include "net/KeyedMap.h"
#include "scene/animation/IAnimatable.h"
#include "scene/display/Sprite.h"
#include "ui/KvUIBase.h"
#include "ui/kit/TrailingBar.h"
#include "ui/kit/WindowKit.h"

namespace kv::scene {
class ColorMatrixFilter;
class Image;
} // namespace kv::scene
namespace kv::ui {
class KvTextField;
}

namespace kv::battle {

// A prize on the boss bar: the item's icon on its round plate, centred on its place. Dimmed until the
// enemy's trailing bar falls to its percentage.
class HpItem : public scene::Sprite {
public:
    HpItem(const std::string& itemCode, std::int32_t hpPer);
    std::int32_t hpPer() const { return m_hpPer; }
    const std::string& itemCode() const { return m_itemCode; }
    void dispose() override;

private:
    std::string m_itemCode;
    std::int32_t m_hpPer;
};

// The enemy's long HP bar on the boss panel, drawn at double size: it shortens from its right end, its
// trailing image follows it down and lights the prizes it passes. Like the team bar, each image keeps one
// view of its frame and only moves its texture coordinates.
class BattleUIHpItemBar : public scene::Sprite, public scene::IAnimatable, public ui::TrailingBar {
public:
    static constexpr double SCALE = 2;
    static constexpr double INSET = 6;
    static constexpr double DIM_ALPHA = 0.45;

    static std::shared_ptr<BattleUIHpItemBar> create();
    BattleUIHpItemBar();
    ~BattleUIHpItemBar() override;

    void advanceTime(double time) override { advanceBleed(time); }

    // Percentage (decimal text) to item code; null or empty: no prizes.
    void setItems(const net::KeyedMap<std::string>* items);
    // Lights every dimmed prize at or above the trailing bar; a lit prize stays lit.
    void checkGainItem();
    void clearItems();
    void dispose() override;

    // The exact percentage, not truncated.
    double hpPer() const { return percent(); }
    const std::vector<std::shared_ptr<HpItem>>& hpIconList() const { return m_hpIconList; }
    // Whether a prize shows at full colour.
    static bool isLit(const HpItem& item);
    scene::Image* hpBar() const { return m_hpBar.get(); }
    scene::Image* bleed() const { return m_bleed.get(); }

private:
    void drawHp(double per) override { cut(m_hpBar.get(), per); }
    void drawBleed(double per) override;
    // Shows the left-hand `per` percent of the image's frame.
    static void cut(scene::Image* image, double per);

    std::int32_t m_width = 0;
    std::int32_t m_height = 0;
    std::shared_ptr<scene::Image> m_barBG;
    std::shared_ptr<scene::Image> m_bleed;
    std::shared_ptr<scene::Image> m_hpBar;
    std::shared_ptr<scene::ColorMatrixFilter> m_bleedFilter;
    std::vector<std::shared_ptr<HpItem>> m_hpIconList;
    ui::UiJugglerHold m_ticker;
};

// The boss panel of challenge battles: only the enemy's bar (with its prizes), the round counter and the
// player's energy gauge and hit counter. Calls for the left side's HP change nothing.
class BattleUIHpItem : public ui::KvUIBase, public IBattleUIHp {
public:
    static constexpr std::string_view LAYOUT = "BattleUIHpItemMC";

    BattleUIHpItem();

    BattleHitNumberTip* getHitTipLeft() const override { return m_hitTipLeft.get(); }
    BattleHitNumberTip* getHitTipRight() const override { return nullptr; }
    scene::Sprite* leftEnergyCon() const override { return m_pointLeftEnergy.get(); }
    scene::Sprite* rightEnergyCon() const override { return nullptr; }
    void setRoundCount(std::int32_t v) override;
    void showTeamInfo(const net::messages::PlayBattleNotify& /*cmd*/) override { }
    void setTeamMaxHP(bool team, std::int32_t hp) override;
    void setTeamHP(bool team, std::int32_t hp) override;
    void addTeamHP(bool team, std::int32_t hp, std::int32_t hpMax) override;
    void clearItemInfo() override;
    scene::DisplayObject& display() override { return *this; }
    void dispose() override;

    BattleUIHpItemBar* rightHpBar() const { return m_rightHpBar.get(); }
    ui::KvTextField* txtRoundCount() const { return m_txtRoundCount.get(); }

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onConstructed() override;

private:
    std::shared_ptr<BattleUIHpItemBar> m_rightHpBar;
    std::shared_ptr<ui::KvTextField> m_txtRoundCount;
    std::shared_ptr<scene::Sprite> m_pointLeftEnergy;
    std::shared_ptr<BattleHitNumberTip> m_hitTipLeft;
};

} // namespace kv::battle

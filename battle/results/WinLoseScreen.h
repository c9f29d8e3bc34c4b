#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "net/KeyedMap.h"
#include "scene_events/geom/Point.h"
#include "ui/effect/CommonEffect.h"
#include "ui/icon/IconItemUIBase.h"

namespace kv::scene {
class DelayedCall;
class Sprite;
class Tween;
} // namespace kv::scene
namespace kv::ui {
class IconItemAnchorage;
class KvTextField;
} // namespace kv::ui

namespace kv::battle {

// What both result screens share: the win and lose banners, the two statistics that pop in, the gold and
// experience icons into which small balls fly while their texts count up, and the award item row. Every
// delay, tween and flight runs on the UI juggler; a step scheduled with `later` does nothing once the window
// has died, was closed or was skipped.
class WinLoseScreen : public ui::IconItemUIBase {
public:
    static constexpr std::string_view MAXHIT_AND_MAXDAMAGE_EFF_CODE = "C_HitAndDamagText";
    static constexpr std::string_view BATTLE_WIN_EFF_CODE = "C_BattleWinEffCode";
    static constexpr std::string_view UI_GOLD_BALL_EFFECT_CODE = "C_UIGoldBall";
    static constexpr std::string_view UI_EXP_BALL_EFFECT_CODE = "C_UIExpBall";
    static constexpr std::string_view CLOSE_SOUND_RES = ui::CommonEffect::COMMON_UI_CLOSE_SOUND_RES;
    static constexpr std::string_view OPEN_SOUND_RES = ui::CommonEffect::COMMON_UI_OPEN_SOUND_RES;
    // Balls per count-up and arrivals before the texts show their exact values.
    static constexpr std::int32_t COUNT_STEPS = 15;
    static constexpr double BALL_STEP = 0.1;
    static constexpr std::int32_t BALL_FLIGHT_MS = 400;
    static constexpr std::int32_t ITEM_SLOT_SIZE = 106;
    static constexpr double ITEM_SPACING = 155;

    ~WinLoseScreen() override;

    // The x of the first of n award items: centred on 0, 155 apart (77, not 77.5, for an even count).
    static double itemStartX(std::int32_t n);
    // "+" and the count after k arrivals: fifteenths of the total, the total itself from the fifteenth on.
    static std::string countText(std::int32_t total, std::int32_t k);

    bool lastWin() const { return m_lastWin; }
    bool returnEff() const { return m_returnEff; }
    std::int32_t countNum() const { return m_countNum; }
    std::int32_t expCountNum() const { return m_expCountNum; }
    const std::vector<DisplayObjectPtr>& hideArr() const { return m_hideArr; }
    ui::KvTextField* txtGold() const { return m_txtGold.get(); }
    ui::KvTextField* txtExp() const { return m_txtExp.get(); }
    ui::KvTextField* txtMaxHits() const { return m_txtMaxHits.get(); }
    ui::KvTextField* txtMaxDamage() const { return m_txtMaxDamage.get(); }
    ui::KvTextField* bgTxtHits() const { return m_bgTxtHits.get(); }
    ui::KvTextField* bgTxtDamage() const { return m_bgTxtDamage.get(); }
    scene::DisplayObject* imageWin() const { return m_imageWin.get(); }
    scene::DisplayObject* imageLose() const { return m_imageLose.get(); }
    scene::DisplayObject* bgGlod() const { return m_bgGlod.get(); }
    scene::DisplayObject* bgExp() const { return m_bgExp.get(); }
    scene::Sprite* pointItems() const { return m_pointItems.get(); }
    const std::vector<SlotPtr>& iconAnchorList() const { return m_iconAnchorList; }
    const std::vector<SlotPtr>* getIconAnchorage() override { return &m_iconAnchorList; }

    // One ball's arrival at an icon: both counters grow, the icon pulses, both texts follow.
    void showImageExpandEff(bool gold);

protected:
    explicit WinLoseScreen(std::string_view layoutClass);

    void onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& converted) override;
    // Scales and centres the gold and experience icons (their centres are the balls' targets) and puts the win
    // banner's pivot at its centre.
    void prepareParts();

    // Calls `step` after `seconds` of UI time unless the window has gone or was skipped meanwhile.
    std::shared_ptr<scene::DelayedCall> later(double seconds, std::function<void(WinLoseScreen&)> step);
    void cancelLater();
    // The highlight effect beside a statistic's value.
    void showStatEffect(const std::shared_ptr<ui::KvTextField>& value);
    // The label and the value shown, the value's text set, both popping from twice their size.
    void popStat(const std::shared_ptr<ui::KvTextField>& label, const std::shared_ptr<ui::KvTextField>& value,
                 std::int32_t number);
    // The statistics chain from `delay` on: the hit count's highlight, 0.3 s later its pop, the damage's
    // highlight and pop 0.3 s apart, and 0.5 s after that both count-ups. A delay of 0 plays the first
    // highlight now.
    void runStatistics(double delay, bool expFirst);
    // The count-up's start for one icon: its text at plus 0, then 15 balls 0.1 s apart when there is a gain.
    void showAddEffect(bool gold);
    // One ball from its anchor into its icon. When no ball can be made the arrival still counts, at the time
    // the ball would have landed, so the texts always reach their values.
    void throwBall(bool gold);
    void stopEffTweens();
    // Award slots of 106 x 106 in a row centred on `row`, in the map's order; codes without an icon are left
    // out and take no place.
    void showWard(const net::KeyedMap<std::uint32_t>* items, scene::Sprite& row);
    // Removes the row's children and disposes them (their icons with them).
    static void clearRow(scene::Sprite* row);
    void playWinEffect();
    void disposeWinEffect();
    // The banner's entrance on the UI juggler, in place of the last one: the win banner grows from a fifth of its
    // size in 0.2 s, the lose banner fades in from a tenth in `loseFadeSeconds`.
    void playBanner(bool win, double loseFadeSeconds);

    std::shared_ptr<scene::DisplayObject> m_imageWin;
    std::shared_ptr<scene::DisplayObject> m_imageLose;
    std::shared_ptr<ui::KvTextField> m_bgTxtHits;
    std::shared_ptr<ui::KvTextField> m_bgTxtDamage;
    std::shared_ptr<ui::KvTextField> m_txtMaxHits;
    std::shared_ptr<ui::KvTextField> m_txtMaxDamage;
    std::shared_ptr<ui::KvTextField> m_txtGold;
    std::shared_ptr<ui::KvTextField> m_txtExp;
    std::shared_ptr<scene::DisplayObject> m_bgGlod;
    std::shared_ptr<scene::DisplayObject> m_bgExp;
    std::shared_ptr<scene::Sprite> m_pointGlod;
    std::shared_ptr<scene::Sprite> m_pointExp;
    std::shared_ptr<scene::Sprite> m_pointWinEffect;
    std::shared_ptr<scene::Sprite> m_pointItems;
    std::vector<DisplayObjectPtr> m_hideArr;
    std::vector<SlotPtr> m_iconAnchorList;
    std::vector<std::shared_ptr<scene::Tween>> m_effTweens;
    std::vector<std::shared_ptr<scene::DelayedCall>> m_calls;
    std::shared_ptr<scene::Tween> m_tween;
    std::shared_ptr<scene::Tween> m_goldIconTween;
    std::shared_ptr<scene::Tween> m_expIconTween;
    std::shared_ptr<scene::DisplayObject> m_winEfft;
    scene::Point m_effGoldPoint;
    scene::Point m_effExpPoint;
    bool m_lastWin = false;
    bool m_returnEff = false;
    std::int32_t m_gold = 0;
    std::int32_t m_exp = 0;
    std::int32_t m_maxDamage = 0;
    std::int32_t m_maxHits = 0;
    std::int32_t m_countNum = 0;
    std::int32_t m_expCountNum = 0;
    // Bumped on every close and refill: calls scheduled before belong to an earlier display.
    std::uint32_t m_generation = 0;
};

} // namespace kv::battle

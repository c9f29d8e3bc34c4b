#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "scene/display/Sprite.h"
#include "scene_events/Subscription.h"
#include "scene_events/geom/Point.h"
#include "ui/KvUIBase.h"
#include "ui/WindowName.h"

namespace kv::engine {
class KvCreature;
}
namespace kv::scene {
class Event;
class IAnimatable;
class Stage;
class Tween;
} // namespace kv::scene

namespace kv::battle {

class BattleHitGoldUI;

// One coin of hit gold: it flies from the struck role to its place on the floor, bounces once and lies there
// until a swipe passes over it or ten seconds go by; collected, it rises, fades and rings.
class BattleHitGoldCoin : public scene::Sprite {
public:
    enum Status : std::int32_t { CREATED = 0, THROWN = 1, COLLECTED = 3 };
    static constexpr std::int32_t FIRST_FLIGHT_MS = 600;
    static constexpr std::int32_t BOUNCE_MS = 200;
    static constexpr std::int32_t BOUNCE_HEIGHT = 50;

    BattleHitGoldCoin();
    ~BattleHitGoldCoin() override;

    // Throws the coin from (formX, formY) of the overlay; the arc is 100 to 299 px high.
    void startThrowCoin(std::int32_t formX, std::int32_t formY);
    void packUpCoin();
    void dispose() override;
    // Out of the overlay and off its juggler, its picture and tween kept: startThrowCoin throws it again.
    void park();
    // Makes the flying picture now (the coin effect, or the HUD's still coin), so that a throw makes none.
    void preparePicture();

    std::int32_t currentStatus() const { return m_currentStatus; }
    std::int64_t throwTime() const { return m_throwTime; }
    // The flying picture, relative to the coin's place on the floor.
    scene::DisplayObject* picture() const { return m_picture.get(); }
    // Moves the picture along its flight by `ms` of UI time.
    void advanceFlight(double ms);

private:
    friend class BattleHitGoldUI;

    std::shared_ptr<scene::DisplayObject> m_picture;
    std::int32_t m_currentStatus = CREATED;
    std::int64_t m_throwTime = 0;
    std::shared_ptr<scene::Tween> m_packUpTween;
    // The flight: from the start to the target along an arc of the given height, in two legs.
    scene::Point m_from;
    scene::Point m_to;
    double m_height = 0;
    double m_flightMs = 0;
    std::int32_t m_leg = 0;
    bool m_thrownBefore = false;
};

// The overlay of the campaign battles' hit gold. One stage touch listener and one ticker serve every coin:
// each swipe is tested against all of them, and each frame times them out.
class BattleHitGoldUI : public ui::KvUIBase {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::battleHitGoldUI;
    static constexpr std::int32_t COIN_FLOOR_HEIGHT = 600;
    static constexpr std::int64_t COLLECT_AFTER_MS = 10000;
    static constexpr double SWIPE_REACH = 80;
    static constexpr std::string_view COIN_EFFECT_CODE = "C_HitGoldCoin";
    static constexpr std::string_view COIN_GET_SOUND_RES = "effectSound/getGoldCoin.mp3";
    // Coins collected wait to be thrown again, at most COIN_SPARES; the overlay's showing makes COIN_PREPARED.
    static constexpr std::size_t COIN_SPARES = 64;
    static constexpr std::size_t COIN_PREPARED = 24;

    BattleHitGoldUI();
    ~BattleHitGoldUI() override;
    static BattleHitGoldUI* instance();

    void addCoinThrow(engine::KvCreature& fromObj);
    // A coin thrown from a point of the overlay (the role's origin).
    std::shared_ptr<BattleHitGoldCoin> addCoinThrowFrom(scene::Point from);
    void clearAllCoin();
    void onShowUI() override;
    void onCloseUI() override;

    // The stage's touches: every moving finger collects the coins within reach.
    void onTouch(const scene::Event& e);
    // Each frame: flights move on and old coins are collected.
    void advanceTime(double seconds);
    std::vector<BattleHitGoldCoin*> coins() const;
    std::size_t spareCoins() const { return m_spareCoins.size(); }
    // A collected or cleared coin: kept for the next throw, or disposed when enough wait.
    void keepCoin(BattleHitGoldCoin& coin);

private:
    void listen(bool on);
    // The coins now, into the list kept for the frames (taken while walked: a nested walk makes its own).
    std::vector<BattleHitGoldCoin*> takeCoins();
    void giveBack(std::vector<BattleHitGoldCoin*> list);

    scene::Subscription m_stageTouch;
    std::vector<BattleHitGoldCoin*> m_coinList;
    std::shared_ptr<scene::IAnimatable> m_ticker;
    std::vector<std::shared_ptr<BattleHitGoldCoin>> m_spareCoins;
    scene::Point m_touchPoint;
};

} // namespace kv::battle

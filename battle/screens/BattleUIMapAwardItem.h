#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "scene/display/Sprite.h"

namespace kv::scene {
class DelayedCall;
class Image;
class Tween;
} // namespace kv::scene

namespace kv::battle {

// A treasure box thrown out of a fallen enemy: it spins and bounces to the ground, shows its shadow, and flies
// to the top-left corner when the player taps it or after four seconds. Decoration: the awards are the
// server's and the result screens show them.
class BattleUIMapAwardItem : public scene::Sprite {
public:
    static constexpr double THROW_TIME = 0.4;
    static constexpr double AUTO_PACK_UP = 4.0;
    static constexpr double PACK_UP_TIME = 1.0;
    static constexpr double CORNER = 100;

    // The box and its throw, on the UI juggler.
    static std::shared_ptr<BattleUIMapAwardItem> create(const std::string& itemCode, std::int32_t atX, std::int32_t atY,
                                                        std::int32_t toX, std::int32_t toY);
    // The box with everything its throw and pick-up use, made while a battle prepares; throwFrom throws it.
    static std::shared_ptr<BattleUIMapAwardItem> build(const std::string& itemCode);
    void throwFrom(std::int32_t atX, std::int32_t atY, std::int32_t toX, std::int32_t toY);
    ~BattleUIMapAwardItem() override;

    void packUpAward();
    void dispose() override;
    bool packingUp() const { return m_packingUp; }
    scene::Image* shadow() const { return m_shadow.get(); }

private:
    void onItemThrowDone();
    void stopAll();

    std::shared_ptr<scene::Tween> m_tweenX;
    std::shared_ptr<scene::Tween> m_tweenY;
    std::shared_ptr<scene::Tween> m_tweenPackUp;
    std::shared_ptr<scene::DelayedCall> m_autoPackUpCaller;
    std::shared_ptr<scene::Image> m_shadow;
    bool m_thrown = false;
    bool m_packingUp = false;
};

} // namespace kv::battle

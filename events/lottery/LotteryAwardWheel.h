#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "scene/animation/IAnimatable.h"
#include "scene/display/Sprite.h"
#include "ui/kit/WindowKit.h"

namespace kv::ui {
class UIIconItemBase;
}

namespace kv::events {

// One reel of the lottery: the items in a column 110 apart (item k centred on the origin at pivot y
// -110 k), with copies above and below for a seamless wrap. A spin speeds up from 100 px/s to its top speed over
// a second, holds it, slows to 300 px/s over a second and stops on the first frame the target comes within one
// step. The ramps and the hold run on `clock` (milliseconds, not scaled by the game's time multiplier); the
// scrolling itself on the UI juggler's time.
class LotteryAwardWheel : public scene::Sprite, public scene::IAnimatable {
public:
    using Clock = std::function<std::int64_t()>;
    static constexpr std::int32_t itemIconSize = 100;
    static constexpr std::int32_t itemIconInt = 10;
    static constexpr std::int32_t PITCH = itemIconSize + itemIconInt;
    static constexpr double scrollChangeSpeedTime = 1;
    static constexpr std::int32_t minScrollSpeed = 100;
    static constexpr std::int32_t SLOW_SPEED = minScrollSpeed + 200;

    explicit LotteryAwardWheel(Clock clock);
    ~LotteryAwardWheel() override;

    void setAwardItems(const std::vector<std::string>& items);
    void clearAwardItems();
    // False (logged) when the target is not on the reel: the reel stays still and counts as stopped.
    bool startScroll(std::int32_t maxSpeed, std::int32_t scrollTime, const std::string& targetItemCode);
    bool isScrollDone() const { return m_currentStatus == 0; }
    void advanceTime(double time) override;

    std::function<void()> scrollDoneFun;

    std::int32_t currentStatus() const { return m_currentStatus; }
    std::int32_t scrollSpeed() const { return m_scrollSpeed; }
    std::int32_t targetLocation() const { return m_targetItemLocaltion; }
    const std::vector<std::string>& awardItems() const { return m_awardItems; }
    std::size_t iconCount() const { return m_awardIcons.size(); }

private:
    void updateRamp();
    void scrollDone();

    Clock m_clock;
    std::int32_t m_scrollSpeed = minScrollSpeed;
    std::int32_t m_scrollMaxSpeed = 0;
    std::int32_t m_scrollTimeMS = 0;
    std::int32_t m_maxHeight = 0;
    std::int32_t m_currentStatus = 0;
    std::string m_targetItemCode;
    std::int32_t m_targetItemLocaltion = 0;
    std::vector<std::string> m_awardItems;
    std::vector<std::shared_ptr<ui::UIIconItemBase>> m_awardIcons;
    // The running ramp: from which speed to which, since when; and the end of the hold.
    std::int32_t m_rampFrom = 0, m_rampTo = 0;
    std::int64_t m_rampStart = 0, m_holdEnd = 0;
    ui::UiJugglerHold m_hold;
};

} // namespace kv::events

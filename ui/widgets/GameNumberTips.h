#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "scene/display/Sprite.h"

namespace kv::scene {
class DelayedCall;
class DisplayObjectContainer;
class Tween;
} // namespace kv::scene

namespace kv::ui {

class KvTextField;
class KvUIBase;

// A floating label ("+12" with optional small pictures) that pops in from four times its size at a start
// point of a window, glides to an end point while fading to half opacity, and removes itself. Tips asked for
// in quick succession wait in the run's queue (NumberTipQueue, held by the window system) and start half a
// second apart on the UI juggler ("#UI"), so several gains read as a sequence:
//   showNumberTips -> queued -> started by showTips (in the container, popping in, still queued)
//                  -> gliding (out of the queue) -> disposed
// The queue belongs to one container: asking for a tip in another container drops (and disposes) the tips
// still waiting for the old one. The half-second checks go on while any tip waits, so a tip behind a slow
// (delayed) one is still shown.
class GameNumberTips : public scene::Sprite {
public:
    static constexpr double QUEUE_INTERVAL = 0.5;
    static constexpr double POP_TIME = 0.2;
    static constexpr double POP_SCALE = 4;

    using TipPtr = std::shared_ptr<GameNumberTips>;
    using TipQueue = std::vector<TipPtr>;

    GameNumberTips(std::string_view txt, std::uint32_t txtColor, double toX, double toY, double moveTime,
                   std::uint32_t txtSize = 24, std::string_view trans = "linear",
                   const std::vector<std::string>* displayList = nullptr, std::string_view txtFontName = {},
                   double delayMove = 0);
    ~GameNumberTips() override;

    // Creates a tip at (fromX, fromY) of `atUI` gliding to (toX, toY), and queues it.
    static TipPtr showNumberTips(const std::shared_ptr<scene::DisplayObjectContainer>& atUI, std::string_view txt,
                                 std::uint32_t txtColor, double fromX, double fromY, double toX, double toY,
                                 double moveTime, std::uint32_t txtSize = 24, std::string_view trans = "linear",
                                 const std::vector<std::string>* displayList = nullptr,
                                 std::string_view txtFontName = {}, double delayMove = 0,
                                 const std::shared_ptr<KvUIBase>& needCheckUI = nullptr);
    // Starts the tip at the front of the queue unless it has started already.
    static void showTips();
    // The tips waiting (the front one may have started); none without a window system.
    static const TipQueue& tipsArray();
    // Drops the queue and the pending check (tests; the login scene).
    static void clearAll();

    // Starts the pop-in; the glide to (mx, my) follows.
    void moveTo(std::int32_t mx, std::int32_t my, double moveTime, std::string_view tran = "linear",
                double delayMove = 0, GameNumberTips* curTips = nullptr);
    void dispose() override;

    bool isShow() const { return m_isShow; }
    bool isDisposed() const { return m_isDisposed; }
    KvTextField* txt() const { return m_txt.get(); }
    const std::shared_ptr<scene::Tween>& tween() const { return m_tween; }
    const std::shared_ptr<scene::Tween>& tween2() const { return m_tween2; }

private:
    void onComplete(std::int32_t mx, std::int32_t my, double moveTime, GameNumberTips* curTips);
    void onComplete2();
    static void stopTween(std::shared_ptr<scene::Tween>& tween);
    // Replaces the queue, disposing the tips of the old one that never started.
    static void dropQueue();
    static void scheduleCheck();

    bool m_isShow = false;
    bool m_isDisposed = false;
    std::shared_ptr<scene::Tween> m_tween;
    std::shared_ptr<scene::Tween> m_tween2;
    std::shared_ptr<KvTextField> m_txt;
    std::string m_trans;
    std::weak_ptr<KvUIBase> m_needCheckUI;
    bool m_hasNeedCheckUI = false;
    double m_toX = 0;
    double m_toY = 0;
    double m_moveTime = 0;
    double m_delayMove = 0;

    friend class NumberTipQueue;
};

} // namespace kv::ui

/*
 * Runs floating labels through a queue, started one after another by a chain of delayed checks on
 * the UI juggler. showNumberTips appends a tip and starts it at once if it is alone; showTips puts
 * the front tip on screen and books the next check. The end of the pop-in takes the tip out of the
 * queue, which lets a later check start the one behind it. Queue, container and pending check are
 * shared through the window system's NumberTipQueue, which is looked up again instead of being
 * kept.
 */
#include "ui/widgets/GameNumberTips.h"

#include <algorithm>
#include <cmath>

#include "base/Debugger.h"
#include "base/Numbers.h"
#include "engine/core/JugglerManager.h"
#include "scene/animation/DelayedCall.h"
#include "scene/animation/Juggler.h"
#include "scene/animation/Tween.h"
#include "scene/display/Image.h"
#include "scene/utils/HAlign.h"
#include "ui/KvUIBase.h"
#include "ui/KvUIManager.h"
#include "ui/WindowSystem.h"
#include "ui/controls/KvTextField.h"
#include "ui/font/GameFontManager.h"
#include "ui/texture/CommonAtlas.h"
#include "ui/widgets/GameNumberTipsInternal.h"

namespace kv::ui {

namespace {

// The queue of the run; null without a window system (nothing waits then).
NumberTipQueue* runQueue()
{
    WindowSystem* windows = WindowSystem::current();
    return windows ? &NumberTipQueue::of(*windows) : nullptr;
}

// Takes the call out of the juggler as well as dropping the pointer, so a cancelled or replaced
// check does not fire later.
void stopCheck(NumberTipQueue& queue)
{
    if (!queue.check)
        return;
    if (scene::Juggler* juggler = engine::JugglerManager::uiJuggler())
        juggler->remove(queue.check);
    queue.check.reset();
}

} // namespace

NumberTipQueue& NumberTipQueue::of(WindowSystem& windows)
{
    std::shared_ptr<NumberTipQueue>& slot = windows.numberTipsSlot();
    if (!slot)
        slot = std::make_shared<NumberTipQueue>();
    return *slot;
}

NumberTipQueue::~NumberTipQueue()
{
    stopCheck(*this);
    // Taken out first: a disposed tip looks for itself in the run's queue, which is no longer this one.
    const std::shared_ptr<GameNumberTips::TipQueue> left = std::move(tips);
    for (const GameNumberTips::TipPtr& tip : *left)
        if (!tip->m_isShow)
            tip->dispose();
}

// The reference is to the vector in use now. dropQueue puts another vector in its place, so don't
// hold the result across calls that may drop the queue.
const GameNumberTips::TipQueue& GameNumberTips::tipsArray()
{
    static const TipQueue none;
    const NumberTipQueue* queue = runQueue();
    return queue ? *queue->tips : none;
}

// Only builds the label and stores the journey; queueing and animation come from showNumberTips
// and showTips. The text starts at x = 35 with or without pictures, and a picture name the atlas
// does not know is skipped.
GameNumberTips::GameNumberTips(std::string_view txt, std::uint32_t txtColor, double toX, double toY, double moveTime,
                               std::uint32_t txtSize, std::string_view trans,
                               const std::vector<std::string>* displayList, std::string_view txtFontName,
                               double delayMove)
    : m_trans(trans)
    , m_toX(toX)
    , m_toY(toY)
    , m_moveTime(moveTime)
    , m_delayMove(delayMove)
{
    const std::string_view font = txtFontName.empty() ? GameFontManager::NORMAL_FONT_NAME : txtFontName;
    m_txt = std::make_shared<KvTextField>(128, 64, txt, font, txtSize, txtColor, false);
    m_txt->setX(35);
    m_txt->setHAlign(scene::HAlign::LEFT);
    addChild(m_txt);
    if (displayList) {
        for (const std::string& name : *displayList) {
            auto image = CommonAtlas::getCommonImage(name);
            if (!image)
                continue;
            image->setX(-5);
            image->setY(14);
            addChild(image);
        }
    }
    setTouchable(false);
}

GameNumberTips::~GameNumberTips() = default;

GameNumberTips::TipPtr GameNumberTips::showNumberTips(const std::shared_ptr<scene::DisplayObjectContainer>& atUI,
                                                      std::string_view txt, std::uint32_t txtColor, double fromX,
                                                      double fromY, double toX, double toY, double moveTime,
                                                      std::uint32_t txtSize, std::string_view trans,
                                                      const std::vector<std::string>* displayList,
                                                      std::string_view txtFontName, double delayMove,
                                                      const std::shared_ptr<KvUIBase>& needCheckUI)
{
    NumberTipQueue& queue = NumberTipQueue::of(KvUIManager::system());
    // The expired() test matters when both pointers are null: they compare equal, yet tips left
    // from a destroyed container still have to go.
    if (queue.atUI.lock() != atUI || queue.atUI.expired())
        dropQueue();
    queue.atUI = atUI;
    auto tip = std::make_shared<GameNumberTips>(txt, txtColor, toX, toY, moveTime, txtSize, trans, displayList,
                                                txtFontName, delayMove);
    tip->m_needCheckUI = needCheckUI;
    tip->m_hasNeedCheckUI = needCheckUI != nullptr;
    tip->setX(fromX);
    tip->setY(fromY);
    tip->setTouchable(false);
    queue.tips->push_back(tip);
    // A size of 1 means nothing is ahead, so the tip starts without waiting for a check. With more
    // in the queue, the chain already running gets to it.
    if (queue.tips->size() == 1)
        showTips();
    return tip;
}

void GameNumberTips::showTips()
{
    NumberTipQueue* queue = runQueue();
    if (!queue)
        return;
    if (queue->tips->empty()) {
        // An empty queue ends the chain; the next showNumberTips starts a new one.
        queue->check.reset();
        return;
    }
    // A copy of the pointer, not a reference into the vector: dropQueue and dispose below may take
    // the tip out of the queue while it is still in use.
    const TipPtr tip = queue->tips->front();
    if (tip->m_isShow) {
        // The front tip is still popping in (a delayed one takes longer than a check): look again later
        // rather than leave the tips behind it waiting for ever.
        scheduleCheck();
        return;
    }
    // Set before the window test, since dropQueue disposes the tips not marked as started and
    // would otherwise dispose this one too.
    tip->m_isShow = true;
    // The flag tells a tip that was given no window from one whose window has been destroyed; the
    // weak pointer is empty in both cases.
    if (tip->m_hasNeedCheckUI) {
        const std::shared_ptr<KvUIBase> window = tip->m_needCheckUI.lock();
        if (!window || (!window->thisUiIsShow() && !window->parent())) {
            // Its window has gone: this tip still shows, the ones behind it are dropped.
            dropQueue();
        }
    }
    const std::shared_ptr<scene::DisplayObjectContainer> atUI = queue->atUI.lock();
    if (!atUI) {
        // dispose() takes the tip out of the queue, so the repeated call sees the next one and the
        // recursion ends when the queue is empty.
        tip->dispose();
        showTips();
        return;
    }
    atUI->addChild(tip);
    // Passing the tip itself lets onComplete remove exactly this one, wherever it stands in the
    // queue by then.
    tip->moveTo(base::toInt32(tip->m_toX), base::toInt32(tip->m_toY), tip->m_moveTime, tip->m_trans, tip->m_delayMove,
                tip.get());
    scheduleCheck();
}

void GameNumberTips::scheduleCheck()
{
    NumberTipQueue* queue = runQueue();
    if (!queue)
        return;
    // One chain of checks at a time: a tip started at once on an empty queue restarts it.
    stopCheck(*queue);
    scene::Juggler* juggler = engine::JugglerManager::uiJuggler();
    if (!juggler) {
        base::Debugger::log("GameNumberTips: no UI juggler, the queue waits");
        return;
    }
    queue->check = juggler->delayCall([] { showTips(); }, QUEUE_INTERVAL);
}

// Tips already started are left to finish their animation; only the waiting ones are disposed.
void GameNumberTips::clearAll()
{
    NumberTipQueue* queue = runQueue();
    if (!queue)
        return;
    dropQueue();
    stopCheck(*queue);
    queue->atUI.reset();
}

void GameNumberTips::dropQueue()
{
    NumberTipQueue* queue = runQueue();
    if (!queue)
        return;
    // The new vector goes in before the loop, because dispose() erases the tip from the run's
    // current queue. Looping over that same vector would break the iteration.
    const std::shared_ptr<TipQueue> old = queue->tips;
    queue->tips = std::make_shared<TipQueue>();
    for (const TipPtr& tip : *old)
        if (!tip->m_isShow)
            tip->dispose();
}

// Takes the tween off its juggler by event, then clears its target, so it no longer acts on the
// tip. The pointer itself stays set; callers replace or reset it.
void GameNumberTips::stopTween(std::shared_ptr<scene::Tween>& tween)
{
    if (!tween)
        return;
    tween->dispatchEventWith(scene::Event::REMOVE_FROM_JUGGLER);
    tween->reset(nullptr, 0, "linear");
}

void GameNumberTips::moveTo(std::int32_t mx, std::int32_t my, double moveTime, std::string_view tran, double delayMove,
                            GameNumberTips* curTips)
{
    stopTween(m_tween);
    setScaleX(POP_SCALE);
    setScaleY(POP_SCALE);
    scene::Juggler* juggler = engine::JugglerManager::uiJuggler();
    if (!juggler) {
        base::Debugger::log("GameNumberTips: no UI juggler, the tip is not animated");
        return;
    }
    // The transition given by the caller shapes only this pop-in; the glide is linear. Setting the
    // scale to 4 beforehand gives the tween its starting size.
    m_tween =
        std::make_shared<scene::Tween>(std::static_pointer_cast<GameNumberTips>(shared_from_this()), POP_TIME, tran);
    m_tween->setDelay(delayMove);
    m_tween->scaleTo(1);
    m_tween->setOnComplete([this, mx, my, moveTime, curTips] { onComplete(mx, my, moveTime, curTips); });
    juggler->add(m_tween);
}

void GameNumberTips::onComplete(std::int32_t mx, std::int32_t my, double moveTime, GameNumberTips* curTips)
{
    stopTween(m_tween2);
    scene::Juggler* juggler = engine::JugglerManager::uiJuggler();
    if (juggler) {
        m_tween2 = std::make_shared<scene::Tween>(std::static_pointer_cast<GameNumberTips>(shared_from_this()),
                                                  moveTime, "linear");
        // The delay counts a second time here. With a delay of 0.4 and a move time of 1, the tip
        // pops in from 0.4 to 0.6 seconds, waits until 1.0 and is gone at 2.0.
        m_tween2->setDelay(m_delayMove);
        m_tween2->moveTo(mx, my);
        m_tween2->fadeTo(0.5);
        m_tween2->setOnComplete([this] { onComplete2(); });
        juggler->add(m_tween2);
    }
    NumberTipQueue* run = runQueue();
    if (!run)
        return;
    TipQueue& queue = *run->tips;
    // Leaving the queue now, not after the glide, lets the next tip start while this one still
    // moves. Without a delay the pop-in ends at 0.2 seconds and the check at 0.5 starts the next;
    // with a delay of 0.4 it ends at 0.6, so the check at 0.5 only books another and the next tip
    // starts at 1.0. A tip whose queue was dropped is not found, and nothing is erased.
    auto found = curTips ? std::find_if(queue.begin(), queue.end(), [&](const TipPtr& t) { return t.get() == curTips; })
                         : queue.begin();
    if (found != queue.end())
        queue.erase(found);
}

void GameNumberTips::onComplete2()
{
    // Held here: removing it from its container may drop the last other owner.
    const auto self = shared_from_this();
    removeFromParent();
    dispose();
}

void GameNumberTips::dispose()
{
    // Makes repeated calls harmless, as a tip can be disposed by its own glide, by a dropped queue
    // or from outside.
    if (m_isDisposed)
        return;
    m_isDisposed = true;
    stopTween(m_tween);
    m_tween.reset();
    stopTween(m_tween2);
    m_tween2.reset();
    if (m_txt) {
        m_txt->removeFromParent(true);
        m_txt.reset();
    }
    // A disposed tip can no longer leave the queue by itself. The queue's pointer may be the last one.
    const std::shared_ptr<scene::DisplayObject> self = weak_from_this().lock();
    if (NumberTipQueue* run = runQueue()) {
        TipQueue& queue = *run->tips;
        auto found = std::find_if(queue.begin(), queue.end(), [this](const TipPtr& t) { return t.get() == this; });
        if (found != queue.end())
            queue.erase(found);
    }
    scene::Sprite::dispose();
}

} // namespace kv::ui

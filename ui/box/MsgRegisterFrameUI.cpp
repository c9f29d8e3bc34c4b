/*
 * Runs a toast as a chain of tweens on one moving sprite that holds background and text.
 * onShowUI() resets the sprite, writes the stored text and calls effect(), which starts the down
 * and hit steps together; the end of hit calls removeUp(), and the end of that calls onClose().
 * Each step keeps its tween in a slot of its own, so a new show can take out whatever still runs.
 * The chain needs the juggler from clock(): without one the tweens are made but not started.
 */
#include "ui/box/MsgRegisterFrameUI.h"

#include "scene/animation/Juggler.h"
#include "scene/animation/Transitions.h"
#include "scene/animation/Tween.h"
#include "ui/KvUIManager.h"
#include "ui/UiEnvironment.h"
#include "ui/box/BoxSupport.h"
#include "ui/controls/KvSTLTextField.h"
#include "ui/layout/LayoutLibrary.h"

namespace kv::ui {

scene::Juggler* MsgRegisterFrameUI::clock() { return UiEnvironment::ofRun().toastClock(); }

MsgRegisterFrameUI::MsgRegisterFrameUI()
    : KvUIBase(LAYOUT)
    , m_flateenSprite(std::make_shared<scene::Sprite>())
{
    member("textmsgframe", m_textmsgframe);
}

void MsgRegisterFrameUI::onParseUIComponent(const LayoutChild& child, const DisplayObjectPtr& object)
{
    BoxSupport::takeBackground(child, object, *m_flateenSprite, false);
}

void MsgRegisterFrameUI::onConstructed()
{
    m_msgSprite = getMoveSprite();
    BoxSupport::flattenBackground(*m_flateenSprite);
    addChild(m_msgSprite);
}

std::shared_ptr<scene::Sprite> MsgRegisterFrameUI::getMoveSprite()
{
    auto sprite = std::make_shared<scene::Sprite>();
    // The text sits beside the flattened background and not inside it, so it can change on each
    // show without flattening again.
    sprite->addChild(m_flateenSprite);
    if (m_textmsgframe)
        sprite->addChild(m_textmsgframe);
    return sprite;
}

void MsgRegisterFrameUI::setMsgResgiterText(std::string_view value)
{
    if (m_textmsgframe)
        m_textmsgframe->setText(value);
}

void MsgRegisterFrameUI::stopTweens()
{
    scene::Juggler* juggler = clock();
    for (auto* slot : {&m_moveDownTween, &m_moveHitTween, &m_moveUpTween}) {
        if (juggler && *slot)
            juggler->remove(*slot);
        // Emptied even when there is no juggler, so step() finds no stale tween to remove later.
        slot->reset();
    }
}

void MsgRegisterFrameUI::onShowUI()
{
    KvUIBase::onShowUI();
    // A running leave of an earlier toast would close this one early and play the close sound twice.
    stopTweens();
    // A finished run leaves the sprite at y -100 with alpha 0, and the steps work out their goals
    // from the current position. Without this reset the next toast would settle at y -100 instead
    // of 0.
    m_msgSprite->setX(0);
    m_msgSprite->setY(0);
    m_msgSprite->setAlpha(1);
    m_msgSprite->setScaleX(1);
    m_msgSprite->setScaleY(1);
    setMsgResgiterText(m_text);
    effect();
}

void MsgRegisterFrameUI::effect()
{
    // Both goals are worked out now, while y is still 0: down goes to y 100 and alpha 0 in 0.01 s,
    // hit to y 0 and alpha 1 in 0.5 s. The short jump is added first, so what the player sees is
    // the rise into place.
    moveDown(m_msgSprite, 0.01, 1, 0);
    moveHit(m_msgSprite, 0.5, 1, 1, 0, [weak = weakSelf()] {
        if (auto self = weak.lock())
            self->removeUp();
    });
}

void MsgRegisterFrameUI::removeUp()
{
    // Waits 1 s, then moves from y 0 to y -100 in 0.5 s while fading out.
    moveUp(m_msgSprite, 0.5, 1, 0, 1, [weak = weakSelf()] {
        if (auto self = weak.lock())
            self->onClose();
    });
}

// The toast owns its tweens and a tween owns its callback, so a strong pointer in the callback
// would form a cycle that keeps the toast alive. shared_from_this() needs an existing shared_ptr
// owner, which rules out a call from the constructor.
std::weak_ptr<MsgRegisterFrameUI> MsgRegisterFrameUI::weakSelf()
{
    return std::static_pointer_cast<MsgRegisterFrameUI>(shared_from_this());
}

void MsgRegisterFrameUI::onClose()
{
    KvUIManager::closeUI(std::static_pointer_cast<KvUIBase>(shared_from_this()));
    BoxSupport::playCloseSound();
}

std::shared_ptr<scene::Tween> MsgRegisterFrameUI::moveTween(const std::shared_ptr<scene::DisplayObject>& target,
                                                            double time, std::string_view transition, double moveToX,
                                                            double moveToY, double scale, double alpha, double delay)
{
    auto tween = std::make_shared<scene::Tween>(target, time, transition);
    tween->setDelay(delay);
    tween->moveTo(moveToX, moveToY);
    tween->fadeTo(alpha);
    tween->scaleTo(scale);
    return tween;
}

void MsgRegisterFrameUI::step(std::shared_ptr<scene::Tween>& slot, const std::shared_ptr<scene::DisplayObject>& target,
                              double time, double x, double y, double scale, double alpha, double delay, NextStep next)
{
    scene::Juggler* juggler = clock();
    // Starting a step again takes its earlier tween off the clock, so that tween's callback no
    // longer fires.
    if (juggler && slot)
        juggler->remove(slot);
    slot = moveTween(target, time, scene::Transitions::EASE_IN_OUT, x, y, scale, alpha, delay);
    if (next)
        slot->setOnComplete([next = std::move(next)] { next(); });
    if (juggler)
        juggler->add(slot);
}

void MsgRegisterFrameUI::moveDown(const std::shared_ptr<scene::DisplayObject>& target, double time, double scale,
                                  double alpha, double delay, NextStep next)
{
    // With no target nothing starts and `next` is dropped, so a chain ends here.
    if (target)
        step(m_moveDownTween, target, time, target->x(), target->y() + m_movelength, scale, alpha, delay,
             std::move(next));
}

void MsgRegisterFrameUI::moveHit(const std::shared_ptr<scene::DisplayObject>& target, double time, double scale,
                                 double alpha, double delay, NextStep next)
{
    if (target)
        step(m_moveHitTween, target, time, target->x(), target->y(), scale, alpha, delay, std::move(next));
}

void MsgRegisterFrameUI::moveUp(const std::shared_ptr<scene::DisplayObject>& target, double time, double scale,
                                double alpha, double delay, NextStep next)
{
    if (target)
        step(m_moveUpTween, target, time, target->x(), target->y() - m_movelength, scale, alpha, delay,
             std::move(next));
}

} // namespace kv::ui

/*
 * Declares the toast window, whose text is stored first and shown later: setTextvalue() only keeps
 * the string, and onShowUI() puts it in the text field and starts the animation. The three move
 * methods share step(), which builds a tween with moveTween(), keeps it in the slot of that step
 * and hands it to the clock.
 */
#pragma once

#include "ui/KvUIBase.h"
#include "ui/WindowName.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace kv::scene {
class Juggler;
class Tween;
} // namespace kv::scene

namespace kv::ui {

class KvSTLTextField;

// The toast: slides in at the centre, stays a second, slides out upwards and closes; one instance, reused.
class MsgRegisterFrameUI : public KvUIBase {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::msgRegisterUI;
    static constexpr std::string_view LAYOUT = "MsgRegisterUI";
    using NextStep = std::function<void()>;

    // The clock the toast runs on, the run's (UiEnvironment::toastClock).
    static scene::Juggler* clock();

    MsgRegisterFrameUI();

    const std::string& textvalue() const { return m_text; }
    void setTextvalue(std::string value) { m_text = std::move(value); }
    // Writes straight to the field and leaves the stored text alone, so the next show puts
    // textvalue() back.
    virtual void setMsgResgiterText(std::string_view value);
    // Ends movelength() below the place the target has at the call; `next` runs when the tween
    // completes.
    virtual void moveDown(const std::shared_ptr<scene::DisplayObject>& target, double time, double scale = 1,
                          double alpha = 1, double delay = 0, NextStep next = {});
    // Its goal is the place the target has at the call, which brings the target back if another
    // step has moved it meanwhile.
    virtual void moveHit(const std::shared_ptr<scene::DisplayObject>& target, double time, double scale = 1,
                         double alpha = 1, double delay = 0, NextStep next = {});
    virtual void moveUp(const std::shared_ptr<scene::DisplayObject>& target, double time, double scale = 1,
                        double alpha = 1, double delay = 0, NextStep next = {});
    // A tween to the given place, alpha and scale, not started.
    virtual std::shared_ptr<scene::Tween> moveTween(const std::shared_ptr<scene::DisplayObject>& target, double time,
                                                    std::string_view transition, double moveToX, double moveToY,
                                                    double scale = 1, double alpha = 1, double delay = 0);
    void onShowUI() override;

    // Null until onConstructed() has built the sprite.
    scene::Sprite* msgSprite() const { return m_msgSprite.get(); }
    KvSTLTextField* textmsgframe() const { return m_textmsgframe.get(); }
    double movelength() const { return m_movelength; }

protected:
    void onParseUIComponent(const LayoutChild& child, const DisplayObjectPtr& object) override;
    void onConstructed() override;
    // An override has to return a sprite, because onShowUI() uses the result without a null check.
    virtual std::shared_ptr<scene::Sprite> getMoveSprite();
    virtual void effect();
    virtual void removeUp();
    virtual void onClose();

private:
    void step(std::shared_ptr<scene::Tween>& slot, const std::shared_ptr<scene::DisplayObject>& target, double time,
              double x, double y, double scale, double alpha, double delay, NextStep next);
    void stopTweens();
    std::weak_ptr<MsgRegisterFrameUI> weakSelf();

    std::string m_text;
    std::shared_ptr<KvSTLTextField> m_textmsgframe;
    std::shared_ptr<scene::Sprite> m_msgSprite;
    std::shared_ptr<scene::Sprite> m_flateenSprite;
    // One slot for each step, because down and hit are on the clock at the same time and must be
    // removable separately.
    std::shared_ptr<scene::Tween> m_moveDownTween;
    std::shared_ptr<scene::Tween> m_moveHitTween;
    std::shared_ptr<scene::Tween> m_moveUpTween;
    // Distance in y of the down and up steps: with 100 the toast comes in from y 100 and leaves to
    // y -100.
    double m_movelength = 100;
};

} // namespace kv::ui

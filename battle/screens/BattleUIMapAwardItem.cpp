/*
 * Builds a treasure box in advance, throws it onto the map and sends it to the corner when it is
 * picked up. build prepares the pictures, the touch area, three tweens and a delayed call, and
 * throwFrom gives the tweens their real goals and starts them. A touch or the delayed call leads
 * to packUpAward, whose tween ends in dispose. Each stage runs once: m_thrown and m_packingUp bar
 * a repeat, and after stopAll the empty tween pointers bar both.
 */
#include "battle/screens/BattleUIMapAwardItem.h"

#include <initializer_list>
#include <numbers>

#include "battle/screens/BattleScreenRes.h"

#include "engine/core/JugglerManager.h"
#include "scene/animation/DelayedCall.h"
#include "scene/animation/Juggler.h"
#include "scene/animation/Transitions.h"
#include "scene/animation/Tween.h"
#include "scene/display/Image.h"
#include "scene/display/Quad.h"
#include "scene/textures/Texture.h"
#include "scene/touch/TouchEvent.h"
#include "ui/icon/IconItem.h"
#include "ui/icon/ItemIconKinds.h"
#include "ui/kit/WindowKit.h"
#include "ui/texture/CommonAtlas.h"
#include "ui/texture/UITextureCache.h"

namespace kv::battle {

namespace {

// Up a little first, then down below the start: r² (9r − 8).
double bounce(double r) { return r * r * (9 * r - 8); }

} // namespace

std::shared_ptr<BattleUIMapAwardItem> BattleUIMapAwardItem::create(const std::string& itemCode, std::int32_t atX,
                                                                   std::int32_t atY, std::int32_t toX, std::int32_t toY)
{
    auto box = build(itemCode);
    box->throwFrom(atX, atY, toX, toY);
    return box;
}

std::shared_ptr<BattleUIMapAwardItem> BattleUIMapAwardItem::build(const std::string& itemCode)
{
    auto box = std::make_shared<BattleUIMapAwardItem>();
    box->m_shadow = ui::CommonAtlas::getCommonImage("shadow");
    if (box->m_shadow) {
        box->m_shadow->setPivotX(box->m_shadow->texture()->width() * 0.5);
        // The pivot lies 40 above the picture's middle, so the shadow is drawn 40 below the box's
        // origin. A picture 60 high gets pivot -10, and its middle at 30 falls 40 lower.
        box->m_shadow->setPivotY(box->m_shadow->texture()->height() * 0.5 - 40);
        box->m_shadow->setVisible(false);
        box->addChild(box->m_shadow);
    }
    if (auto icon = ui::getGameItemIcon(itemCode, nullptr); icon && icon->itemConfig()) {
        icon->setX(-50);
        icon->setY(-50);
        // A tap picks the box up; it opens no item tips.
        icon->setTouchable(false);
        // Its sheet made and its picture compiled while the battle prepares, not when the box is thrown.
        icon->keepIconTexture(true);
        icon->compileFlattening();
        box->addChild(icon);
    } else if (auto texture = ui::UITextureCache::getSubUITextureByRes(BattleScreenRes::HUD, "awardBox")) {
        // Without the item table the HUD's own picture of the box stands in.
        auto image = std::make_shared<scene::Image>(texture);
        image->setX(-50);
        image->setY(-50);
        box->addChild(image);
    }
    // This square around the origin takes the touches: alpha 0 hides it but leaves it touchable,
    // while the icon above was made untouchable.
    auto hitArea = std::make_shared<scene::Quad>(100, 100, 0x000000);
    hitArea->setX(-50);
    hitArea->setY(-50);
    hitArea->setAlpha(0);
    box->addChild(hitArea);
    // The tweens are made with the properties they animate, so that the throw only sets them anew.
    box->m_tweenX = std::make_shared<scene::Tween>(box, THROW_TIME);
    box->m_tweenX->animate("rotation", 0);
    box->m_tweenX->animate("x", 0);
    // bounce drives the height and the scale alike. Halfway it gives 0.25 * (4.5 - 8) = -0.875, so
    // a box going from y 100 to 180 is at 30 and its scale, from 0.8 to 0.6, has grown to 0.975.
    // At the end it gives 1, which is the goal itself.
    box->m_tweenY = std::make_shared<scene::Tween>(box, THROW_TIME, bounce);
    box->m_tweenY->animate("y", 0);
    box->m_tweenY->scaleTo(0.6);
    box->m_tweenPackUp = std::make_shared<scene::Tween>(box, PACK_UP_TIME, scene::Transitions::EASE_OUT);
    box->m_tweenPackUp->moveTo(CORNER, CORNER);
    BattleUIMapAwardItem* self = box.get();
    // The call holds a bare pointer to the box, so it has to be off the juggler before the box
    // dies; stopAll sees to that.
    box->m_autoPackUpCaller = std::make_shared<scene::DelayedCall>([self] { self->packUpAward(); }, AUTO_PACK_UP);
    for (scene::EventDispatcher* run : std::initializer_list<scene::EventDispatcher*>{
             box->m_tweenX.get(), box->m_tweenY.get(), box->m_tweenPackUp.get(), box->m_autoPackUpCaller.get()})
        engine::JugglerManager::prepareToRun(*run);
    // No touch phase is asked for, so the first touch on the box picks it up without waiting for
    // the finger to lift.
    box->addEventListener(scene::TouchEvent::TOUCH, [self](const scene::Event& e) {
        const auto& touch = static_cast<const scene::TouchEvent&>(e);
        if (!touch.getTouch(self))
            return;
        self->removeEventListeners(scene::TouchEvent::TOUCH);
        self->packUpAward();
    });
    return box;
}

void BattleUIMapAwardItem::throwFrom(std::int32_t atX, std::int32_t atY, std::int32_t toX, std::int32_t toY)
{
    if (!m_tweenX || m_thrown)
        return;
    m_thrown = true;
    auto self = std::static_pointer_cast<BattleUIMapAwardItem>(shared_from_this());
    setScaleX(0.8);
    setScaleY(0.8);
    setRotation(-std::numbers::pi);
    setX(atX);
    setY(atY);
    // reset drops the earlier goals and callback, so each property is named again after it.
    m_tweenX->reset(self, THROW_TIME);
    m_tweenX->animate("rotation", 0);
    m_tweenX->animate("x", toX);
    m_tweenX->setOnComplete([this] { onItemThrowDone(); });
    m_tweenY->reset(self, THROW_TIME, bounce);
    m_tweenY->animate("y", toY);
    m_tweenY->scaleTo(0.6);
    ui::WindowKit::startOnUiJuggler(m_tweenX);
    ui::WindowKit::startOnUiJuggler(m_tweenY);
    // The four seconds run from the throw, not from the landing: with 0.4 seconds of flight the
    // box lies about 3.6 seconds.
    ui::WindowKit::startOnUiJuggler(m_autoPackUpCaller);
}

BattleUIMapAwardItem::~BattleUIMapAwardItem() { stopAll(); }

// Hangs on m_tweenX alone, as both throw tweens last equally long. A box picked up in flight
// leaves without its shadow.
void BattleUIMapAwardItem::onItemThrowDone()
{
    if (m_shadow)
        m_shadow->setVisible(true);
}

void BattleUIMapAwardItem::packUpAward()
{
    if (m_packingUp || !m_tweenPackUp)
        return;
    m_packingUp = true;
    // The throw tweens also move x and y, so they must stop before the flight to the corner
    // begins.
    ui::WindowKit::stopOnUiJuggler(m_tweenX);
    ui::WindowKit::stopOnUiJuggler(m_tweenY);
    ui::WindowKit::stopOnUiJuggler(m_autoPackUpCaller);
    m_tweenPackUp->reset(std::static_pointer_cast<BattleUIMapAwardItem>(shared_from_this()), PACK_UP_TIME,
                         scene::Transitions::EASE_OUT);
    m_tweenPackUp->moveTo(CORNER, CORNER);
    m_tweenPackUp->setOnComplete([this] { dispose(); });
    ui::WindowKit::startOnUiJuggler(m_tweenPackUp);
}

// Serves both dispose and the destructor, so it must not call shared_from_this. Each tween leaves
// the juggler and loses its target and callback before its pointer is dropped.
void BattleUIMapAwardItem::stopAll()
{
    for (const auto& tween : {m_tweenX, m_tweenY, m_tweenPackUp}) {
        if (tween) {
            ui::WindowKit::stopOnUiJuggler(tween);
            tween->reset(nullptr, 0);
        }
    }
    ui::WindowKit::stopOnUiJuggler(m_autoPackUpCaller);
    m_tweenX.reset();
    m_tweenY.reset();
    m_tweenPackUp.reset();
    m_autoPackUpCaller.reset();
}

void BattleUIMapAwardItem::dispose()
{
    // The box may be held only by its parent: keep it while it leaves.
    auto keep = shared_from_this();
    stopAll();
    removeFromParent(false);
    scene::Sprite::dispose();
}

} // namespace kv::battle

/*
 * Draws one bonus card and turns a finished touch on it into an event for its listeners. The
 * constructor fetches all four face textures, so a change of face is a swap that keeps the size on
 * screen and centres the pivot again. Cards are made through create(), which adds the touch
 * listener.
 */
#include "battle/results/BattleBonusCard.h"

#include "battle/screens/BattleScreenRes.h"
#include "scene/filters/ColorMatrixFilter.h"
#include "scene/touch/Touch.h"
#include "scene/touch/TouchEvent.h"
#include "scene/touch/TouchPhase.h"
#include "scene_events/Event.h"
#include "ui/kit/WindowKit.h"
#include "ui/texture/UITextureCache.h"

namespace kv::battle {

namespace {

// The order matches FACE, BACK, GOLD_BACK and SELECTED, which index both this list and m_textures.
constexpr std::array<std::string_view, 4> kFaces{"card", "card_back", "goldcard_back", "card_selected"};

std::shared_ptr<scene::Texture> faceTexture(std::string_view name)
{
    return ui::WindowKit::frame(BattleScreenRes::BONUS, name, 0.8);
}

} // namespace

BattleBonusCard::BattleBonusCard()
    : scene::Image(faceTexture(kFaces[FACE]))
{
    for (std::size_t i = 0; i < kFaces.size(); ++i)
        m_textures[i] = faceTexture(kFaces[i]);
}

std::shared_ptr<BattleBonusCard> BattleBonusCard::create()
{
    auto card = std::make_shared<BattleBonusCard>();
    card->setCardTexture(FACE);
    card->addEventListener(scene::TouchEvent::TOUCH, card.get(), &BattleBonusCard::onTouch);
    return card;
}

BattleBonusCard::~BattleBonusCard() { removeEventListenersOf(this); }

void BattleBonusCard::setCardTexture(std::int32_t t)
{
    if (t < 0 || t >= static_cast<std::int32_t>(m_textures.size()) || !m_textures[static_cast<std::size_t>(t)])
        return;
    m_face = t;
    // Keep the laid-out size: the dealing tween animates width and height.
    const double w = width();
    const double h = height();
    setTexture(m_textures[static_cast<std::size_t>(t)]);
    // Takes on the new texture's own size, which is why the old size was read before and is put
    // back below.
    readjustSize();
    // Half the texture size in whole units: a width of 101 gives a pivot of 50.
    setPivotX(static_cast<std::int32_t>(texture()->width()) >> 1);
    setPivotY(static_cast<std::int32_t>(texture()->height()) >> 1);
    // A card without a size yet keeps the texture's.
    if (w > 0 && h > 0) {
        setWidth(w);
        setHeight(h);
    }
}

void BattleBonusCard::reset(std::int32_t i)
{
    setCanTouch(true);
    setCardTexture(i);
}

void BattleBonusCard::setCanTouch(bool value)
{
    m_canTouch = value;
    if (value) {
        if (filter()) {
            filter()->dispose();
            setFilter(nullptr);
        }
        return;
    }
    auto grey = std::make_shared<scene::ColorMatrixFilter>();
    grey->adjustSaturation(-1);
    setFilter(grey);
}

void BattleBonusCard::onTouch(scene::Event& e)
{
    auto* touchEvent = dynamic_cast<scene::TouchEvent*>(&e);
    if (!touchEvent)
        return;
    scene::Touch* touch = touchEvent->getTouch(this, scene::TouchPhase::ENDED);
    // A touch that ends off the card does not count as a click.
    if (touch && touch->isTouching(this))
        dispatchEventWith(scene::Event::TRIGGERED);
}

} // namespace kv::battle

/*
 * Throws gold coins out of a hit creature, bounces them onto the floor and collects them when a
 * swipe passes or their time runs out. The overlay takes a coin from its spares, places it and
 * starts its flight; a ticker on the UI juggler then moves all coins each frame, and stage touches
 * pick them up. A coin goes from CREATED to THROWN to COLLECTED, and when its pick-up tween ends,
 * keepCoin parks it as a spare or disposes it. Listening starts on show and stops on close.
 */
#include "battle/screens/BattleHitGoldUI.h"

#include <algorithm>
#include <cmath>

#include "base/Environment.h"
#include "battle/screens/BattleScreenRes.h"
#include "engine/basic/KvEng.h"
#include "engine/core/JugglerManager.h"
#include "engine/effect/KvEffect.h"
#include "engine/effect/KvEffectManager.h"
#include "engine/map/KvCreature.h"
#include "engine/sound/GameSoundManager.h"
#include "scene/animation/IAnimatable.h"
#include "scene/animation/Juggler.h"
#include "scene/animation/Transitions.h"
#include "scene/animation/Tween.h"
#include "scene/core/SceneGraph.h"
#include "scene/display/Image.h"
#include "scene/display/Stage.h"
#include "scene/textures/Texture.h"
#include "scene/touch/TouchEvent.h"
#include "ui/KvUIManager.h"
#include "ui/texture/UITextureCache.h"

namespace kv::battle {

namespace {

// The overlay's hold on the UI juggler: weak, so an overlay that goes is simply skipped.
class GoldTicker : public scene::IAnimatable {
public:
    explicit GoldTicker(BattleHitGoldUI* overlay)
        : m_overlay(overlay)
    {
    }
    void advanceTime(double time) override
    {
        if (m_overlay)
            m_overlay->advanceTime(time);
    }
    // The juggler shares ownership of the ticker and may outlive the overlay's interest in it;
    // once forgotten, a late tick does nothing.
    void forget() { m_overlay = nullptr; }

private:
    BattleHitGoldUI* m_overlay;
};

} // namespace

BattleHitGoldCoin::BattleHitGoldCoin() { setTouchable(false); }

// The tween's completion callback holds a bare this, so the tween must not stay on the juggler
// after the coin is gone.
BattleHitGoldCoin::~BattleHitGoldCoin()
{
    if (m_packUpTween) {
        if (scene::Juggler* juggler = engine::JugglerManager::uiJuggler())
            juggler->remove(m_packUpTween.get());
    }
}

// May be called repeatedly: the tween and picture are made only when missing, so a prepared spare
// passes through cheaply at its throw.
void BattleHitGoldCoin::preparePicture()
{
    if (!m_packUpTween) {
        // The pick-up's tween made with what it animates, as a coin picked up only sets them anew.
        m_packUpTween = std::make_shared<scene::Tween>(std::static_pointer_cast<BattleHitGoldCoin>(shared_from_this()),
                                                       1.0, scene::Transitions::EASE_OUT);
        m_packUpTween->moveTo(0, 0);
        m_packUpTween->fadeTo(1);
        engine::JugglerManager::prepareToRun(*m_packUpTween);
    }
    // An effect disposed elsewhere cannot play again, so it is dropped and a new one fetched
    // below.
    if (auto effect = std::dynamic_pointer_cast<engine::KvEffect>(m_picture); effect && effect->isDisposed())
        m_picture.reset();
    if (m_picture)
        return;
    if (auto effect = engine::KvEffectManager::getEffectByCode(BattleHitGoldUI::COIN_EFFECT_CODE, 3, nullptr)) {
        effect->warmUp();
        m_picture = effect;
        // The coin's list of children made with its picture, so that a throw showing it makes none.
        addChild(m_picture);
        removeChild(m_picture.get(), false);
    } else if (auto texture = ui::UITextureCache::getSubUITextureByRes(BattleScreenRes::HUD, "hitGold")) {
        // Content without the coin effect still shows a coin: the HUD's still picture of one.
        auto image = std::make_shared<scene::Image>(texture);
        // Centres the still picture on the coin's origin, the point swipes are measured from.
        image->setPivotX(texture->width() / 2);
        image->setPivotY(texture->height() / 2);
        m_picture = image;
    }
}

// The coin's own x and y must be set beforehand, as the flight is kept relative to them. A coin
// placed at 500, 400 and thrown from 300, 350 starts its picture at -200, -50 and first lands at
// -40, 0, a fifth of the way out.
void BattleHitGoldCoin::startThrowCoin(std::int32_t formX, std::int32_t formY)
{
    preparePicture();
    if (!m_picture)
        return;
    if (auto effect = std::dynamic_pointer_cast<engine::KvEffect>(m_picture)) {
        // A coin thrown again spins its own effect once more, from its start.
        if (m_thrownBefore && effect->recyclable())
            effect->restartForReuse(3);
        effect->playEffect(-1, 0, engine::JugglerManager::uiJuggler(), true);
    }
    m_thrownBefore = true;
    m_from = scene::Point{formX - x(), formY - y()};
    m_to = scene::Point{m_from.x * 0.2, 0};
    m_height = static_cast<std::int32_t>(100 + base::Environment::random() * 200);
    m_picture->setX(m_from.x);
    m_picture->setY(m_from.y);
    if (m_picture->parent() != this)
        addChild(m_picture);
    m_leg = 0;
    m_flightMs = 0;
    m_currentStatus = THROWN;
    // Read from the same timer that advanceTime compares with; the flight itself runs on the
    // juggler's elapsed time instead.
    m_throwTime = base::Environment::getTimer();
}

// Leg 0 is the throw, leg 1 the bounce; at leg 2 the picture rests on the coin's origin and
// further calls return at once.
void BattleHitGoldCoin::advanceFlight(double ms)
{
    if (!m_picture || m_leg > 1)
        return;
    m_flightMs += ms;
    const double length = m_leg == 0 ? FIRST_FLIGHT_MS : BOUNCE_MS;
    const double t = std::min(1.0, m_flightMs / length);
    m_picture->setX(m_from.x + (m_to.x - m_from.x) * t);
    // A straight line plus an arc that is zero at both ends and reaches m_height halfway. With a
    // height of 200, a quarter of the way lifts the picture by 150; it is subtracted because y
    // grows downwards.
    m_picture->setY(m_from.y + (m_to.y - m_from.y) * t - 4 * m_height * t * (1 - t));
    if (t < 1)
        return;
    // Landed: a short bounce onto the coin's own place.
    m_from = m_to;
    m_to = scene::Point{0, 0};
    m_height = BOUNCE_HEIGHT;
    // Time left over from the first leg is dropped, so the bounce starts from its beginning on the
    // next tick.
    m_flightMs = 0;
    ++m_leg;
}

// Swipes and the timer can both ask for the same coin; the status check lets only the first start
// the tween and the sound. The coin remains a child of the overlay for the second it takes to rise
// 300 and fade to half.
void BattleHitGoldCoin::packUpCoin()
{
    if (m_currentStatus == COLLECTED)
        return;
    auto self = std::static_pointer_cast<BattleHitGoldCoin>(shared_from_this());
    if (m_packUpTween)
        m_packUpTween->reset(self, 1.0, scene::Transitions::EASE_OUT);
    else
        m_packUpTween = std::make_shared<scene::Tween>(self, 1.0, scene::Transitions::EASE_OUT);
    m_packUpTween->moveTo(x(), y() - 300);
    m_packUpTween->fadeTo(0.5);
    // The parent is looked up when the tween ends, not when it starts: a coin still in the overlay
    // goes back to its spares, one without it is disposed.
    m_packUpTween->setOnComplete([this] {
        if (auto* overlay = dynamic_cast<BattleHitGoldUI*>(parent()))
            overlay->keepCoin(*this);
        else
            dispose();
    });
    if (scene::Juggler* juggler = engine::JugglerManager::uiJuggler())
        juggler->add(m_packUpTween);
    engine::GameSoundManager::playEffectSound(BattleHitGoldUI::COIN_GET_SOUND_RES);
    m_currentStatus = COLLECTED;
}

// Undoes what a throw and a pick-up left behind, so the next throw starts with a coin that is
// opaque, unparented and CREATED. The picture and m_thrownBefore are kept, the latter so that the
// effect is restarted next time. Position is left alone because addCoinThrowFrom sets it.
void BattleHitGoldCoin::park()
{
    if (m_packUpTween) {
        if (scene::Juggler* juggler = engine::JugglerManager::uiJuggler())
            juggler->remove(m_packUpTween.get());
    }
    if (auto effect = std::dynamic_pointer_cast<engine::KvEffect>(m_picture))
        effect->detachFromScene();
    removeFromParent(false);
    setAlpha(1);
    m_currentStatus = CREATED;
    m_leg = 0;
    m_flightMs = 0;
}

void BattleHitGoldCoin::dispose()
{
    // Leaving the parent may drop the last other reference, so this one keeps the coin alive to
    // the end of the call.
    auto keep = shared_from_this();
    if (m_packUpTween) {
        if (scene::Juggler* juggler = engine::JugglerManager::uiJuggler())
            juggler->remove(m_packUpTween.get());
        // The tween was given a shared pointer to the coin; clearing its target keeps the two from
        // holding each other.
        m_packUpTween->reset(nullptr, 0);
        m_packUpTween.reset();
    }
    if (auto effect = std::dynamic_pointer_cast<engine::KvEffect>(m_picture))
        effect->dispose();
    m_picture.reset();
    removeFromParent(false);
    scene::Sprite::dispose();
}

BattleHitGoldUI::BattleHitGoldUI()
    : KvUIBase(ui::LayoutDefPtr{})
{
    // Coins are picked up by swipes the overlay hears on the stage, not by touches on itself.
    setTouchable(false);
    m_ticker = std::make_shared<GoldTicker>(this);
}

BattleHitGoldUI::~BattleHitGoldUI()
{
    listen(false);
    // The constructor stores nothing but a GoldTicker here, which makes the static cast valid.
    static_cast<GoldTicker*>(m_ticker.get())->forget();
}

// The coin overlay the run registered: the window system answers, so nothing of it outlives the run.
BattleHitGoldUI* BattleHitGoldUI::instance()
{
    // Null when nothing is registered under the name or when it is of another type.
    return dynamic_cast<BattleHitGoldUI*>(ui::KvUIManager::getRegedUIInstance(REG_UI_NAME).get());
}

// Turning it on twice is harmless: the new subscription replaces the old, and the contains check
// keeps the ticker from being added twice, which would run the coins at double speed. Turning it
// off drops both.
void BattleHitGoldUI::listen(bool on)
{
    scene::Juggler* juggler = engine::JugglerManager::uiJuggler();
    if (!on) {
        m_stageTouch = {};
        if (juggler)
            juggler->remove(m_ticker.get());
        return;
    }
    scene::Stage* stage = this->stage();
    // An overlay that is not on a stage itself listens on the scene graph's.
    if (!stage) {
        if (scene::SceneGraph* graph = engine::KvEng::instance().sceneGraph())
            stage = graph->stage();
    }
    if (stage)
        m_stageTouch = stage->subscribe(scene::TouchEvent::TOUCH, [this](const scene::Event& e) { onTouch(e); });
    if (juggler && !juggler->contains(m_ticker.get()))
        juggler->add(m_ticker);
}

void BattleHitGoldUI::onShowUI()
{
    KvUIBase::onShowUI();
    listen(true);
    // Made while the battle starts, so that its hits make no coins; each with its effect, as a throw shows it.
    if (m_spareCoins.capacity() < COIN_SPARES)
        m_spareCoins.reserve(COIN_SPARES);
    // Spares kept from an earlier showing count towards the number, so only the shortfall is made.
    while (m_spareCoins.size() < COIN_PREPARED) {
        auto coin = std::make_shared<BattleHitGoldCoin>();
        coin->preparePicture();
        m_spareCoins.push_back(std::move(coin));
    }
    // The coins in flight are the overlay's children and are listed each frame: room for as many as are kept.
    if (m_coinList.capacity() < COIN_SPARES)
        m_coinList.reserve(COIN_SPARES);
    reserveChildren(static_cast<std::size_t>(numChildren()) + COIN_SPARES);
}

// Whether parked or disposed, the coin leaves its parent; clearAllCoin relies on this for its loop
// to end.
void BattleHitGoldUI::keepCoin(BattleHitGoldCoin& coin)
{
    // The overlay's list may hold the last reference.
    auto keep = std::static_pointer_cast<BattleHitGoldCoin>(coin.shared_from_this());
    if (m_spareCoins.size() >= COIN_SPARES) {
        coin.dispose();
        return;
    }
    coin.park();
    m_spareCoins.push_back(std::move(keep));
}

void BattleHitGoldUI::onCloseUI()
{
    KvUIBase::onCloseUI();
    // Ticks and touches stop before the coins are cleared away.
    listen(false);
    clearAllCoin();
}

void BattleHitGoldUI::addCoinThrow(engine::KvCreature& fromObj)
{
    // Goes through global coordinates because the creature and the overlay have different parents.
    const scene::Point origin = globalToLocal(fromObj.localToGlobal(scene::Point{0, 0}));
    addCoinThrowFrom(origin);
}

std::shared_ptr<BattleHitGoldCoin> BattleHitGoldUI::addCoinThrowFrom(scene::Point from)
{
    std::shared_ptr<BattleHitGoldCoin> coin;
    if (!m_spareCoins.empty()) {
        coin = std::move(m_spareCoins.back());
        m_spareCoins.pop_back();
    } else {
        coin = std::make_shared<BattleHitGoldCoin>();
    }
    const double sceneWidth = engine::KvEng::instance().sceneWidth();
    // The landing place is random and clamped to the scene: a draw of 0.9 gives 830, which a scene
    // 800 wide cuts to 800. Both coordinates must be set before startThrowCoin, which works
    // relative to them.
    coin->setX(std::max(0.0, std::min(sceneWidth, 200 + base::Environment::random() * 700)));
    coin->setY(COIN_FLOOR_HEIGHT + base::Environment::random() * 50);
    coin->startThrowCoin(static_cast<std::int32_t>(from.x), static_cast<std::int32_t>(from.y));
    addChild(coin);
    return coin;
}

// Lends out m_coinList's storage so that listing coins each frame need not allocate. The member is
// left empty until giveBack, so a nested call simply gets a vector of its own. The pointers do not
// own the coins.
std::vector<BattleHitGoldCoin*> BattleHitGoldUI::takeCoins()
{
    std::vector<BattleHitGoldCoin*> out = std::move(m_coinList);
    out.clear();
    for (std::int32_t i = 0; i < numChildren(); ++i) {
        if (auto* coin = dynamic_cast<BattleHitGoldCoin*>(getChildAt(i)))
            out.push_back(coin);
    }
    return out;
}

void BattleHitGoldUI::giveBack(std::vector<BattleHitGoldCoin*> list)
{
    list.clear();
    // Keeps whichever buffer is larger; after a nested loan the smaller one is freed.
    if (list.capacity() > m_coinList.capacity())
        m_coinList = std::move(list);
}

// Being const, it cannot borrow the shared buffer and builds a fresh list for the caller.
std::vector<BattleHitGoldCoin*> BattleHitGoldUI::coins() const
{
    std::vector<BattleHitGoldCoin*> out;
    out.reserve(static_cast<std::size_t>(numChildren()));
    for (std::int32_t i = 0; i < numChildren(); ++i) {
        if (auto* coin = dynamic_cast<BattleHitGoldCoin*>(getChildAt(i)))
            out.push_back(coin);
    }
    return out;
}

void BattleHitGoldUI::clearAllCoin()
{
    while (numChildren() > 0) {
        // Holds the child through its removal, as the overlay may own the last reference.
        std::shared_ptr<scene::DisplayObject> child = getChildAt(numChildren() - 1)->shared_from_this();
        if (auto* coin = dynamic_cast<BattleHitGoldCoin*>(child.get())) {
            keepCoin(*coin);
            continue;
        }
        removeChild(child.get(), false);
        child->dispose();
    }
}

void BattleHitGoldUI::onTouch(const scene::Event& e)
{
    const auto& event = static_cast<const scene::TouchEvent&>(e);
    for (const auto& touch : event.touches()) {
        // Only movement collects; a touch that merely begins or ends does not.
        if (!touch || touch->phase() != scene::TouchPhase::MOVED)
            continue;
        // Collecting may dispose coins: walk a copy.
        std::vector<BattleHitGoldCoin*> list = takeCoins();
        for (BattleHitGoldCoin* coin : list) {
            if (coin->currentStatus() == BattleHitGoldCoin::COLLECTED)
                continue;
            // The location is in the coin's coordinates, so its length is the distance to the
            // coin's resting place, even while the picture is still in the air: 30, 40 is 50 away.
            touch->getLocation(coin, &m_touchPoint);
            if (std::hypot(m_touchPoint.x, m_touchPoint.y) < SWIPE_REACH)
                coin->packUpCoin();
        }
        giveBack(std::move(list));
    }
}

void BattleHitGoldUI::advanceTime(double seconds)
{
    const std::int64_t now = base::Environment::getTimer();
    std::vector<BattleHitGoldCoin*> list = takeCoins();
    for (BattleHitGoldCoin* coin : list) {
        coin->advanceFlight(seconds * 1000);
        // The delay counts from the throw, not the landing, and coins already COLLECTED are passed
        // over while their tween finishes.
        if (coin->currentStatus() == BattleHitGoldCoin::THROWN && now - coin->throwTime() > COLLECT_AFTER_MS)
            coin->packUpCoin();
    }
    giveBack(std::move(list));
}

} // namespace kv::battle

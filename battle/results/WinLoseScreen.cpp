/*
 * Plays a battle result as a chain of timed steps: a banner, two statistics popping in, then balls
 * flying to two icons while their texts count up, plus a row of award items. Each step schedules
 * the next through later, so stopping one step stops all that would follow it. Delayed steps and
 * ball arrivals share two checks, m_generation and m_returnEff, which make them do nothing after a
 * cancel or a skip. prepareParts has to run before any ball is thrown, because it stores the
 * points where they land. Tweens and delayed calls are kept in members so that they can be taken
 * off the UI juggler again.
 */
#include "battle/results/WinLoseScreen.h"

#include <cmath>

#include "base/Environment.h"
#include "engine/core/JugglerManager.h"
#include "engine/effect/KvEffect.h"
#include "engine/effect/moveEffect/EffectMovers.h"
#include "scene/animation/DelayedCall.h"
#include "scene/animation/Juggler.h"
#include "scene/animation/Tween.h"
#include "scene/display/Image.h"
#include "ui/KvUIManager.h"
#include "ui/controls/KvTextField.h"
#include "ui/icon/IconItem.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/icon/ItemIconKinds.h"
#include "ui/layout/LayoutChild.h"

namespace kv::battle {

namespace {

scene::Juggler* uiJuggler() { return engine::JugglerManager::uiJuggler(); }

// The tween is also stored in out, so that stopEffTweens can take it off the juggler before its
// 0.1 s are over.
void popFromDouble(const std::shared_ptr<scene::DisplayObject>& object, std::vector<std::shared_ptr<scene::Tween>>& out)
{
    if (!object)
        return;
    object->setScaleX(2);
    object->setScaleY(2);
    auto tween = std::make_shared<scene::Tween>(object, 0.1);
    tween->scaleTo(1);
    if (scene::Juggler* juggler = uiJuggler())
        juggler->add(tween);
    out.push_back(std::move(tween));
}

} // namespace

WinLoseScreen::WinLoseScreen(std::string_view layoutClass)
    : IconItemUIBase(layoutClass)
    , m_goldIconTween(std::make_shared<scene::Tween>(nullptr, 1.0))
    , m_expIconTween(std::make_shared<scene::Tween>(nullptr, 1.0))
{
    member("imageWin", m_imageWin);
    member("imageLose", m_imageLose);
    member("bg_txtHits_hide", m_bgTxtHits);
    member("bg_txtDamage_hide", m_bgTxtDamage);
    member("txtMaxHits_hide", m_txtMaxHits);
    member("txtMaxDamage_hide", m_txtMaxDamage);
    member("txtGold_hide", m_txtGold);
    member("txtExp_hide", m_txtExp);
    member("bg_glod_hide", m_bgGlod);
    member("bg_exp_hide", m_bgExp);
    member("pointglod", m_pointGlod);
    member("pointexp", m_pointExp);
    member("pointWinEffect", m_pointWinEffect);
    member("pointItems_hide", m_pointItems);
}

// The juggler is not owned by the window, so whatever the window put on it is taken off here. It
// can be null, hence the checks.
WinLoseScreen::~WinLoseScreen()
{
    cancelLater();
    stopEffTweens();
    if (scene::Juggler* juggler = uiJuggler()) {
        for (const auto& tween : {m_tween, m_goldIconTween, m_expIconTween}) {
            if (tween)
                juggler->remove(tween);
        }
    }
}

double WinLoseScreen::itemStartX(std::int32_t n)
{
    if (n <= 1)
        return 0;
    // n / 2 must stay an integer division. Three items start at -155 and stand at -155, 0 and 155;
    // four start at -310 + 77 = -233 and stand at -233, -78, 77 and 232.
    return -ITEM_SPACING * (n / 2) + (n % 2 == 0 ? 77 : 0);
}

std::string WinLoseScreen::countText(std::int32_t total, std::int32_t k)
{
    // The division comes first and drops the remainder: a total of 100 grows by 6 per arrival,
    // reads +84 at the 14th and +100 at the 15th. A total of 10 stays at +0 until the 15th.
    return "+" + std::to_string(k >= COUNT_STEPS ? total : total / COUNT_STEPS * k);
}

void WinLoseScreen::onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& converted)
{
    // Case-sensitive: "bg_imaHide", "bg_txtHide" and "bg_txthide" stay out.
    if (converted && child.name.find("_hide") != std::string::npos)
        m_hideArr.push_back(converted);
}

// Run this once per layout: each call moves the icons and the win banner by half their size again.
void WinLoseScreen::prepareParts()
{
    auto centre = [](const std::shared_ptr<scene::DisplayObject>& icon, double scale, scene::Point& target) {
        if (!icon)
            return;
        // Half the unscaled size in whole pixels, taken before the new scale is set because
        // width() includes the scale. A width of 51 at scale 1 gives 25. Moving pivot and position
        // by the same amount makes the icon shrink around its own middle.
        const double halfW = static_cast<std::int32_t>(icon->width() / icon->scaleX()) >> 1;
        const double halfH = static_cast<std::int32_t>(icon->height() / icon->scaleY()) >> 1;
        icon->setScaleX(scale);
        icon->setScaleY(scale);
        icon->setPivotX(halfW);
        icon->setPivotY(halfH);
        icon->setX(icon->x() + halfW);
        icon->setY(icon->y() + halfH);
        target = {icon->x(), icon->y()};
    };
    centre(m_bgGlod, 0.7, m_effGoldPoint);
    centre(m_bgExp, 0.85, m_effExpPoint);
    if (m_imageWin) {
        const double w = m_imageWin->width();
        const double h = m_imageWin->height();
        // The pivot is in unscaled units and the position in scaled ones: a width of 300 at scale
        // 1.5 gives a pivot of 100 and a move of 150. playBanner then grows the banner from its
        // middle.
        m_imageWin->setPivotX(w / 2 / m_imageWin->scaleX());
        m_imageWin->setPivotY(h / 2 / m_imageWin->scaleY());
        m_imageWin->setX(m_imageWin->x() + w / 2);
        m_imageWin->setY(m_imageWin->y() + h / 2);
    }
}

// The window must be owned by a shared_ptr, since otherwise weak_from_this is empty and the step
// does not run. The weak pointer also keeps a waiting call from holding the window alive. Returns
// null without a juggler, and the step is then dropped.
std::shared_ptr<scene::DelayedCall> WinLoseScreen::later(double seconds, std::function<void(WinLoseScreen&)> step)
{
    scene::Juggler* juggler = uiJuggler();
    if (!juggler)
        return nullptr;
    std::weak_ptr<scene::DisplayObject> self = weak_from_this();
    const std::uint32_t generation = m_generation;
    m_calls.push_back(juggler->delayCall(
        [self, generation, step = std::move(step)] {
            auto alive = std::static_pointer_cast<WinLoseScreen>(self.lock());
            // A skip has shown everything: the rest of the sequence changes nothing.
            if (alive && alive->m_generation == generation && !alive->m_returnEff)
                step(*alive);
        },
        seconds));
    return m_calls.back();
}

void WinLoseScreen::cancelLater()
{
    // Removing the calls is not enough: a ball in flight carries its arrival in its mover, not in
    // m_calls, and the changed generation is what turns that arrival into a no-op.
    ++m_generation;
    if (scene::Juggler* juggler = uiJuggler()) {
        for (const auto& call : m_calls)
            juggler->remove(call);
    }
    m_calls.clear();
}

void WinLoseScreen::stopEffTweens()
{
    if (scene::Juggler* juggler = uiJuggler()) {
        for (const auto& tween : m_effTweens)
            juggler->remove(tween);
    }
    m_effTweens.clear();
}

void WinLoseScreen::showStatEffect(const std::shared_ptr<ui::KvTextField>& value)
{
    if (!value)
        return;
    ui::KvUIManager::showUIEffect(MAXHIT_AND_MAXDAMAGE_EFF_CODE, static_cast<std::int32_t>(value->x()),
                                  static_cast<std::int32_t>(value->y() + value->height() * 0.5), this, 1);
}

void WinLoseScreen::popStat(const std::shared_ptr<ui::KvTextField>& label,
                            const std::shared_ptr<ui::KvTextField>& value, std::int32_t number)
{
    if (label)
        label->setVisible(true);
    if (value) {
        value->setVisible(true);
        value->setText(std::to_string(number));
    }
    popFromDouble(value, m_effTweens);
    popFromDouble(label, m_effTweens);
}

// With a delay of 0.5 the hit highlight comes at 0.5 s, its pop at 0.8, the damage highlight at
// 1.1, its pop at 1.4 and both count-ups at 1.9. The lambdas take the window as a parameter, so
// none of them captures a raw this.
void WinLoseScreen::runStatistics(double delay, bool expFirst)
{
    auto hits = [expFirst](WinLoseScreen& self) {
        self.showStatEffect(self.m_txtMaxHits);
        self.later(0.3, [expFirst](WinLoseScreen& s) {
            s.popStat(s.m_bgTxtHits, s.m_txtMaxHits, s.m_maxHits);
            s.later(0.3, [expFirst](WinLoseScreen& s2) {
                s2.showStatEffect(s2.m_txtMaxDamage);
                s2.later(0.3, [expFirst](WinLoseScreen& s3) {
                    s3.popStat(s3.m_bgTxtDamage, s3.m_txtMaxDamage, s3.m_maxDamage);
                    s3.later(0.5, [expFirst](WinLoseScreen& s4) {
                        // With expFirst true the first call is showAddEffect(false), the
                        // experience icon, and gold follows in the same step.
                        s4.showAddEffect(!expFirst);
                        s4.showAddEffect(expFirst);
                    });
                });
            });
        });
    };
    if (delay <= 0)
        hits(*this);
    else
        later(delay, hits);
}

void WinLoseScreen::showAddEffect(bool gold)
{
    const auto& icon = gold ? m_bgGlod : m_bgExp;
    const auto& text = gold ? m_txtGold : m_txtExp;
    if (icon)
        icon->setVisible(true);
    (gold ? m_countNum : m_expCountNum) = 0;
    if (text) {
        text->setVisible(true);
        text->setText("+0");
    }
    // Without a win or a gain the icon and "+0" still show, but no ball flies.
    if (!m_lastWin || (gold ? m_gold : m_exp) == 0)
        return;
    // One call repeating keeps the balls exactly 0.1 s apart; separate calls would drift with rounding.
    if (const auto call = later(BALL_STEP, [gold](WinLoseScreen& self) { self.throwBall(gold); }))
        call->setRepeatCount(COUNT_STEPS);
}

// The first ball leaves 0.1 s after showAddEffect and lands 0.4 s later. A missing anchor puts the
// start at 0, 0.
void WinLoseScreen::throwBall(bool gold)
{
    const auto& anchor = gold ? m_pointGlod : m_pointExp;
    const double ax = anchor ? anchor->x() : 0;
    const double ay = anchor ? anchor->y() : 0;
    auto coin = ui::KvUIManager::showUIEffect(gold ? UI_GOLD_BALL_EFFECT_CODE : UI_EXP_BALL_EFFECT_CODE,
                                              static_cast<std::int32_t>(ax), static_cast<std::int32_t>(ay), this, -1);
    std::weak_ptr<scene::DisplayObject> self = weak_from_this();
    // The generation is captured at the throw, so a ball from an earlier display cannot count in a
    // later one.
    auto arrive = [self, gold, generation = m_generation] {
        auto alive = std::static_pointer_cast<WinLoseScreen>(self.lock());
        if (alive && alive->m_generation == generation && !alive->m_returnEff)
            alive->showImageExpandEff(gold);
    };
    auto effect = std::dynamic_pointer_cast<engine::KvEffect>(coin);
    if (!effect) {
        if (coin)
            coin->removeFromParent(true);
        // This goes straight to the juggler because arrive already makes the checks that later
        // would add.
        if (scene::Juggler* juggler = uiJuggler())
            m_calls.push_back(juggler->delayCall(arrive, BALL_FLIGHT_MS / 1000.0));
        return;
    }
    // A random control point gives each ball its own curve, up to 400 to either side and upwards.
    // With both draws at 0.5 it lies at ax, ay - 200.
    const scene::Point control{ax - 400 + std::floor(base::Environment::random() * 800),
                               ay - std::floor(base::Environment::random() * 400)};
    auto mover =
        std::make_shared<engine::BezierEffectMover>(BALL_FLIGHT_MS, gold ? m_effGoldPoint : m_effExpPoint, control);
    mover->onCompleteFun = arrive;
    effect->setEffectMover(mover);
    addChild(effect);
}

void WinLoseScreen::showImageExpandEff(bool gold)
{
    // Each arrival of either kind advances both counters. When gold and experience balls fly
    // together, two arrivals come per 0.1 s and both texts reach their totals at the eighth pair.
    ++m_countNum;
    ++m_expCountNum;
    const auto& icon = gold ? m_bgGlod : m_bgExp;
    const auto& pulse = gold ? m_goldIconTween : m_expIconTween;
    if (icon && pulse) {
        // Balls land 0.1 s apart but a pulse lasts 0.5 s, so the last one is often still running
        // and has to leave the juggler before its reset. The end scales, 0.7 and 0.85, must match
        // those in prepareParts.
        scene::Juggler* juggler = uiJuggler();
        if (juggler && !pulse->isComplete())
            juggler->remove(pulse);
        icon->setScaleX(gold ? 0.85 : 1.0);
        icon->setScaleY(gold ? 0.85 : 1.0);
        pulse->reset(icon, 0.5);
        pulse->scaleTo(gold ? 0.7 : 0.85);
        if (juggler)
            juggler->add(pulse);
    }
    if (m_txtGold)
        m_txtGold->setText(countText(m_gold, m_countNum));
    if (m_txtExp)
        m_txtExp->setText(countText(m_exp, m_expCountNum));
}

void WinLoseScreen::showWard(const net::KeyedMap<std::uint32_t>* items, scene::Sprite& row)
{
    if (!items)
        return;
    const auto n = static_cast<std::int32_t>(items->size());
    const double first = itemStartX(n);
    std::int32_t placed = 0;
    for (const auto& [code, count] : *items) {
        auto icon = ui::getGameItemIcon(code, nullptr);
        if (!icon)
            continue;
        // placed advances just for entries that got an icon, so a skipped code leaves no gap.
        // Slots are appended to m_iconAnchorList, which getIconAnchorage hands out.
        icon->setItemCount(static_cast<std::int32_t>(count));
        auto slot = ui::IconItemAnchorage::create(ITEM_SLOT_SIZE, ITEM_SLOT_SIZE);
        slot->setLockDrag(true);
        slot->addIcon(icon);
        m_iconAnchorList.push_back(slot);
        auto holder = std::make_shared<scene::Sprite>();
        holder->addChild(slot);
        // The slot has to be inside before the width is read, as the holder's size comes from its
        // content.
        holder->setPivotX(holder->width() / 2);
        holder->setPivotY(holder->height() / 2);
        holder->setX(first + placed * ITEM_SPACING);
        row.addChild(holder);
        ++placed;
    }
}

void WinLoseScreen::clearRow(scene::Sprite* row)
{
    // The icons go with their slots: nothing else holds them once the row is emptied.
    if (row)
        row->removeChildren(0, -1, true);
}

// The old tween is removed first, so that it does not work against the new one. Without the
// matching image m_tween stays null.
void WinLoseScreen::playBanner(bool win, double loseFadeSeconds)
{
    scene::Juggler* juggler = uiJuggler();
    if (m_tween && juggler)
        juggler->remove(m_tween);
    m_tween.reset();
    if (win && m_imageWin) {
        m_imageWin->setScaleX(0.2);
        m_imageWin->setScaleY(0.2);
        m_tween = std::make_shared<scene::Tween>(m_imageWin, 0.2);
        m_tween->scaleTo(1);
    } else if (!win && m_imageLose) {
        m_imageLose->setAlpha(0.1);
        m_tween = std::make_shared<scene::Tween>(m_imageLose, loseFadeSeconds);
        m_tween->fadeTo(1);
    }
    if (m_tween && juggler)
        juggler->add(m_tween);
}

// Disposing the last effect first keeps at most one in the window. Index 0 puts it behind the
// other children.
void WinLoseScreen::playWinEffect()
{
    disposeWinEffect();
    const double x = m_pointWinEffect ? m_pointWinEffect->x() : 0;
    const double y = m_pointWinEffect ? m_pointWinEffect->y() : 0;
    m_winEfft = ui::KvUIManager::showUIEffect(BATTLE_WIN_EFF_CODE, static_cast<std::int32_t>(x),
                                              static_cast<std::int32_t>(y), this, -1);
    if (m_winEfft)
        addChildAt(m_winEfft, 0);
}

void WinLoseScreen::disposeWinEffect()
{
    if (m_winEfft) {
        m_winEfft->removeFromParent(true);
        m_winEfft.reset();
    }
}

} // namespace kv::battle

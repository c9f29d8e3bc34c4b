/*
 * Runs two counters that slide a number in on the UI juggler. In the hit counter, addHitCount
 * raises the count and replays the slide, setGood turns the count reached into a grade word that
 * holds for a while before away fades it, and resetHit starts over from zero. The combo counter
 * has the counting and the reset but no grade. The tweens are made once and reset for each use, so
 * they are taken off the juggler before a restart and before their owner is destroyed.
 */
#include "battle/screens/BattleHitNumberTip.h"

#include "battle/screens/BattleScreenRes.h"
#include "engine/core/JugglerManager.h"
#include "engine/sound/GameSoundManager.h"
#include "scene/animation/DelayedCall.h"
#include "scene/animation/Juggler.h"
#include "scene/animation/Transitions.h"
#include "scene/animation/Tween.h"
#include "scene/display/Image.h"
#include "scene/textures/Texture.h"
#include "ui/controls/KvTextField.h"
#include "ui/font/GameFontManager.h"
#include "ui/kit/WindowKit.h"
#include "ui/texture/UITextureCache.h"

namespace kv::battle {

namespace {

std::shared_ptr<scene::Texture> hudFrame(std::string_view name)
{
    return ui::WindowKit::frame(BattleScreenRes::HUD, name);
}

} // namespace

BattleHitNumberTip::BattleHitNumberTip()
{
    m_hitSprite = std::make_shared<scene::Sprite>();
    addChild(m_hitSprite);
    m_hitBG = std::make_shared<scene::Image>(hudFrame("hitBG"));
    // The pivot is the picture's centre, so the pulse in addHitCount grows evenly to all sides.
    // With a 200 by 80 frame the pivot is (100, 40) and the position (950, 100), which puts the
    // left edge at 850 and the top at 60 when the scale is 1.
    const auto fw = static_cast<std::int32_t>(m_hitBG->texture()->width());
    const auto fh = static_cast<std::int32_t>(m_hitBG->texture()->height());
    m_hitBG->setX((fw >> 1) + 850);
    m_hitBG->setY((fh >> 1) + 60);
    m_hitBG->setPivotX(fw >> 1);
    m_hitBG->setPivotY(fh >> 1);
    m_hitSprite->addChild(m_hitBG);
    m_hitTxt = std::make_shared<ui::KvTextField>(906, 60, "", ui::GameFontManager::HIT_NUMBER_FONT, 14, 0xFFFFFF);
    m_hitTxt->setY(-20);
    m_hitTxt->setHAlign("right");
    m_hitSprite->addChild(m_hitTxt);
    m_goodImg = std::make_shared<scene::Image>(ui::UITextureCache::emptyTexture());
    m_goodImg->setY(-60);
    addChild(m_goodImg);
    m_tween = std::make_shared<scene::Tween>(m_hitTxt, 0.3);
    m_bgTween = std::make_shared<scene::Tween>(m_hitBG, 0.3);
    m_goodTween = std::make_shared<scene::Tween>(m_goodImg, 0.3);
    m_hitSprite->setVisible(false);
    // A picture over the battle: taps go through.
    setTouchable(false);
}

BattleHitNumberTip::~BattleHitNumberTip()
{
    // The delayed call holds a bare this, so it must be off the juggler before the object goes.
    ui::WindowKit::stopOnUiJuggler(m_tween);
    ui::WindowKit::stopOnUiJuggler(m_bgTween);
    ui::WindowKit::stopOnUiJuggler(m_goodTween);
    ui::WindowKit::stopOnUiJuggler(m_delayCall);
}

// With isShow false the hits are counted but the display stays as it was; the next shown hit then
// jumps to the full total. A total of 1 stays hidden, and the number first appears at 2.
void BattleHitNumberTip::addHitCount(std::int32_t v, bool isShow)
{
    m_hitCount += v;
    if (!isShow)
        return;
    m_hitSprite->setVisible(m_hitCount > 1);
    if (m_hitCount < 2)
        return;
    m_hitTxt->setText(std::to_string(m_hitCount));
    m_hitTxt->setX(-100);
    m_hitTxt->setAlpha(0.5);
    // Hits can come faster than the 0.2 seconds of a slide; stopping first lets each one start
    // again from the values set here.
    ui::WindowKit::stopOnUiJuggler(m_tween);
    ui::WindowKit::stopOnUiJuggler(m_bgTween);
    m_tween->reset(m_hitTxt, 0.2, scene::Transitions::EASE_OUT_BACK);
    m_tween->animate("x", -50);
    m_tween->scaleTo(1);
    m_tween->fadeTo(1);
    m_hitBG->setScaleX(1.3);
    m_hitBG->setScaleY(1.3);
    m_bgTween->reset(m_hitBG, 0.2);
    m_bgTween->scaleTo(1);
    ui::WindowKit::startOnUiJuggler(m_tween);
    ui::WindowKit::startOnUiJuggler(m_bgTween);
}

// Hides the number only: the grade picture is a child of this sprite, not of m_hitSprite, so a
// word shown by setGood stays up until its own fade.
void BattleHitNumberTip::resetHit()
{
    m_hitCount = 0;
    m_hitTxt->setX(0);
    m_hitTxt->setScaleX(1);
    m_hitTxt->setScaleY(1);
    m_hitSprite->setVisible(false);
    ui::WindowKit::stopOnUiJuggler(m_tween);
    ui::WindowKit::stopOnUiJuggler(m_bgTween);
}

// Reads the running count, so it has to be called before resetHit. A count of 34 fails the rows
// for 50 and 40 and stops at 30, "great"; below 10 no row matches and nothing changes.
void BattleHitNumberTip::setGood()
{
    const Grade* grade = nullptr;
    for (const Grade& row : GRADES) {
        if (m_hitCount >= row.hits) {
            grade = &row;
            break;
        }
    }
    if (!grade)
        return;
    ui::WindowKit::stopOnUiJuggler(m_goodTween);
    // A call left from an earlier grade would fade the new word too soon.
    if (m_delayCall) {
        ui::WindowKit::stopOnUiJuggler(m_delayCall);
        m_delayCall.reset();
    }
    engine::GameSoundManager::playEffectSound(grade->sound);
    m_grade = std::string(grade->frame);
    m_goodImg->setTexture(hudFrame(grade->frame));
    // The frames may differ in size, so the image takes the new texture's size before it is placed
    // by half its width.
    m_goodImg->readjustSize();
    m_goodImg->setX(m_hitSprite->x() + (static_cast<std::int32_t>(m_goodImg->texture()->width()) >> 1) + 60);
    m_goodImg->setAlpha(1);
    m_goodImg->setScaleX(1.5);
    m_goodImg->setScaleY(1.5);
    m_goodTween->reset(m_goodImg, 0.2, scene::Transitions::EASE_IN);
    m_goodTween->scaleTo(1);
    ui::WindowKit::startOnUiJuggler(m_goodTween);
    // The two seconds run from now and include the 0.2 seconds of shrinking.
    m_delayCall = std::make_shared<scene::DelayedCall>([this] { away(); }, 2.0);
    ui::WindowKit::startOnUiJuggler(m_delayCall);
}

// Reuses the tween that shrank the word, now to fade it. The picture stays in place at alpha 0,
// and setGood sets the alpha back to 1.
void BattleHitNumberTip::away()
{
    m_delayCall.reset();
    ui::WindowKit::stopOnUiJuggler(m_goodTween);
    m_goodTween->reset(m_goodImg, 0.5);
    m_goodTween->fadeTo(0);
    ui::WindowKit::startOnUiJuggler(m_goodTween);
}

BattleComboNumberTip::BattleComboNumberTip()
{
    setVisible(false);
    m_comboBG = std::make_shared<scene::Image>(hudFrame("comboBG"));
    addChild(m_comboBG);
    m_comboTxt = std::make_shared<ui::KvTextField>(128, 64, "", ui::GameFontManager::COMBO_NUMBER_FONT, 20, 0xFFFFFF);
    m_comboTxt->setY(-20);
    addChild(m_comboTxt);
    m_tween = std::make_shared<scene::Tween>(m_comboTxt, 0.1);
}

BattleComboNumberTip::~BattleComboNumberTip() { ui::WindowKit::stopOnUiJuggler(m_tween); }

// As with hits, a total of 1 stays hidden, but here the whole sprite is hidden, background
// included.
void BattleComboNumberTip::addComboCount(std::int32_t v)
{
    m_comboCount += v;
    setVisible(m_comboCount > 1);
    if (m_comboCount < 2)
        return;
    m_comboTxt->setText(std::to_string(m_comboCount));
    m_comboTxt->setX(-50);
    ui::WindowKit::stopOnUiJuggler(m_tween);
    m_tween->reset(m_comboTxt, 0.05, scene::Transitions::EASE_OUT_BOUNCE);
    m_tween->animate("x", 0);
    ui::WindowKit::startOnUiJuggler(m_tween);
}

void BattleComboNumberTip::resetCombo()
{
    m_comboCount = 0;
    m_comboTxt->setX(0);
    m_comboBG->setScaleX(1);
    m_comboBG->setScaleY(1);
    setVisible(false);
}

} // namespace kv::battle

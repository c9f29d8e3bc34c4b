/*
 * Draws one row of a floor list and moves it between locked, unlocked and selected states. The
 * constructor fills the layout's named members, stacks two face images in a background sprite and
 * hides a challenge button over them. Floor 1 starts open; other floors start grey and stay so
 * until unLockFloor runs. Touches go out by two routes: a row tap is passed to the owner, and a
 * button press asks the model for a challenge. The locked flag gates selection, so a floor must be
 * unlocked before setIsSelect has any effect.
 */
#include "world/hero_challenge/HeroFloorBar.h"

#include "engine/sound/GameSoundManager.h"
#include "scene/display/Image.h"
#include "scene/display/Sprite.h"
#include "scene/filters/ColorMatrixFilter.h"
#include "scene/text/TextField.h"
#include "scene_events/Event.h"
#include "ui/KvUIBase.h"
#include "ui/box/MessageManager.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/controls/KvButton.h"
#include "ui/effect/CommonEffect.h"
#include "ui/font/GameFontManager.h"
#include "ui/kit/WindowKit.h"
#include "ui/layout/LayoutChild.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/text/DiversityManager.h"
#include "ui/texture/CommonAtlas.h"
#include "ui/texture/UITextureCache.h"
#include "world/hero_challenge/HeroChallengeAtlas.h"
#include "world/hero_challenge/HeroChallengeManager.h"

namespace kv::world {

namespace {

std::string say(std::string_view key) { return ui::DiversityManager::getString("HeroChallengeUI", key); }

// A missing frame draws blank: the bar keeps its count of stars.
std::shared_ptr<scene::Image> starImage()
{
    if (auto star = ui::CommonAtlas::getCommonImage("bigYellowStar"))
        return star;
    return std::make_shared<scene::Image>(ui::UITextureCache::emptyTexture());
}

} // namespace

HeroFloorBar::HeroFloorBar(HeroChallengeManager& model, HeroFloorBarOwner& owner, std::int32_t floor)
    : m_model(model)
    , m_owner(owner)
    , m_floor(floor)
{
    setName("floor" + std::to_string(floor));
    addChild(m_bgContent);
    // The table has to know these names before the layout is parsed, since the parse matches
    // children to members through it. A member can still be null afterwards, hence the null checks
    // on them throughout.
    m_members.add("pointStar", m_pointStar);
    m_members.add("pointSpecialStar", m_pointSpecialStar);
    m_members.add("txtFloor", m_txtFloor);
    m_members.add("txtPassedPlayer", m_txtPassedPlayer);
    ui::KvUIBase::parseUISprite(ui::LayoutLibrary::get(LAYOUT).get(), *this, &m_members,
                                [this](const ui::LayoutChild& child) { return getOtherComponent(child); }, {});
    // The casts give the list one element type. These parts lie over the face and must not take
    // the touches meant for it.
    for (scene::DisplayObject* still : {static_cast<scene::DisplayObject*>(m_txtFloor.get()),
                                        static_cast<scene::DisplayObject*>(m_txtPassedPlayer.get()),
                                        static_cast<scene::DisplayObject*>(m_pointStar.get()),
                                        static_cast<scene::DisplayObject*>(m_pointSpecialStar.get())})
        if (still)
            still->setTouchable(false);
    if (m_txtFloor)
        m_txtFloor->setFontName(ui::GameFontManager::resolveFontName(ui::GameFontManager::NUMBER_FONT2));
    m_normalImage = ui::WindowKit::image(HERO_CHALLENGE_UI_RES, "floor");
    m_downImage = ui::WindowKit::image(HERO_CHALLENGE_UI_RES, "floor_down");
    if (m_downImage)
        m_downImage->setVisible(false);
    // A plain sprite takes no touches where it draws nothing: the face makes the whole bar a target.
    if (m_normalImage)
        m_bgContent->addChild(m_normalImage);
    // m_isLocked starts true, so only floor 1 needs its state changed here; the rest just get the
    // grey look that matches it.
    if (m_floor == 1)
        showFirstFloor();
    else
        grey(true);
    m_challengeButton = std::make_shared<ui::KvButton>();
    m_challengeButton->add(ui::CommonComponentManager::RED_BUTTON);
    m_challengeButton->setName("challengeButton" + std::to_string(floor));
    m_challengeButton->setLabel(say("challengeButton"));
    m_challengeButton->setX(37);
    m_challengeButton->setY(60);
    m_challengeButton->setWidth(99);
    m_challengeButton->setHeight(55);
    m_challengeButton->setVisible(false);
    addChild(m_challengeButton);
    m_tap = m_challengeButton->subscribe(scene::Event::TRIGGERED, [this](scene::Event&) { onClick(); });
    passedPlayer(0);
}

// Shared components get first claim on a child. A location point such as "pointStar" then becomes
// an empty sprite, which later holds the star images; for anything else null is returned.
std::shared_ptr<scene::DisplayObject> HeroFloorBar::getOtherComponent(const ui::LayoutChild& child)
{
    if (auto common = ui::CommonComponentManager::getCommonCompenent(child))
        return common;
    if (child.childKind == ui::ChildKind::LocationPoint && child.name.starts_with("point"))
        return std::make_shared<scene::Sprite>();
    return nullptr;
}

void HeroFloorBar::showFirstFloor()
{
    if (m_downImage)
        m_bgContent->addChild(m_downImage);
    m_isLocked = false;
    if (m_txtFloor)
        m_txtFloor->setText(std::to_string(m_floor));
}

// Disposes of the old filter before setting a new one, so repeated calls never stack filters. Only
// the background sprite is affected: texts, stars and the button keep their colours.
void HeroFloorBar::grey(bool on)
{
    if (m_bgContent->filter()) {
        m_bgContent->filter()->dispose();
        m_bgContent->setFilter(nullptr);
    }
    if (on) {
        auto filter = std::make_shared<scene::ColorMatrixFilter>();
        filter->adjustSaturation(-1);
        m_bgContent->setFilter(filter);
    }
}

// Puts the bar's look back to its starting state so that progress can be applied again.
void HeroFloorBar::setInitBar()
{
    if (m_downImage)
        m_downImage->setVisible(false);
    if (m_normalImage)
        m_bgContent->addChild(m_normalImage);
    if (m_floor == 1) {
        showFirstFloor();
    } else {
        grey(true);
        if (m_txtFloor)
            m_txtFloor->setText("");
        // Without this, unLockFloor would return early and leave the floor grey.
        m_isLocked = true;
    }
    if (m_challengeButton)
        m_challengeButton->setVisible(false);
    passedPlayer(0);
    lightStars(0);
    lightSpecialStar(false);
}

// Does nothing on an open floor, so floor 1 skips the star reset too, even with initShow true.
void HeroFloorBar::unLockFloor(bool initShow)
{
    if (!m_isLocked)
        return;
    grey(false);
    // The faces are kept for the bar's life: taken out and put back, never disposed.
    m_bgContent->removeChildren();
    if (m_normalImage)
        m_bgContent->addChild(m_normalImage);
    // The pressed face goes in last, so that it covers the normal one once setIsSelect shows it.
    if (m_downImage) {
        m_downImage->setVisible(false);
        m_bgContent->addChild(m_downImage);
    }
    m_isLocked = false;
    if (m_txtFloor)
        m_txtFloor->setText(std::to_string(m_floor));
    if (initShow) {
        lightStars(0);
        lightSpecialStar(false);
    }
}

void HeroFloorBar::setIsSelect(bool value)
{
    // Returning on an unchanged value keeps the click sound to one per real change; deselecting
    // plays it as well.
    if (value == m_isSelecte || m_isLocked)
        return;
    if (m_downImage)
        m_downImage->setVisible(value);
    if (m_challengeButton)
        m_challengeButton->setVisible(value);
    m_isSelecte = value;
    engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_CLICK_SOUND_RES);
}

// Replaces the stars already shown. With n = 2 they sit at x 0 and 30, overlapping by 20 because
// each is 50 wide; n = 5 still gives two, and zero or less gives none.
void HeroFloorBar::lightStars(std::int32_t n)
{
    if (!m_pointStar)
        return;
    m_pointStar->removeChildren(0, -1, true);
    for (std::int32_t i = 0; i < 2 && i <= n - 1; ++i) {
        auto star = starImage();
        star->setX(30.0 * i);
        star->setWidth(STAR_WIDTH);
        star->setHeight(STAR_HEIGHT);
        star->setTouchable(false);
        m_pointStar->addChild(star);
    }
}

void HeroFloorBar::lightSpecialStar(bool value)
{
    if (!m_pointSpecialStar)
        return;
    m_pointSpecialStar->removeChildren(0, -1, true);
    if (!value)
        return;
    if (auto star = starImage()) {
        star->setWidth(STAR_WIDTH);
        star->setHeight(STAR_HEIGHT);
        star->setTouchable(false);
        m_pointSpecialStar->addChild(star);
    }
}

// The number shown is what scaledClearers returns for this floor and n, not n itself.
void HeroFloorBar::passedPlayer(double n)
{
    if (m_txtPassedPlayer)
        m_txtPassedPlayer->setText(std::to_string(HeroChallengeManager::scaledClearers(m_floor, n)) + say("people"));
}

// With no attempts left, the player gets a message and no request is sent.
void HeroFloorBar::onClick()
{
    if (m_model.totalLeftChallengeTimes() < 1) {
        ui::MessageManager::showLiteMessage(say("hasNoTimes"));
        return;
    }
    m_model.sendChallenge(m_floor);
}

// Only a true value is forwarded, and the bar's own look is untouched here; that changes through
// setIsSelect.
void HeroFloorBar::setIsSelected(bool value)
{
    if (value)
        m_owner.onFloorTapped(*this);
}

void HeroFloorBar::destroy()
{
    // The handler captures this, so the subscription is let go before the base class tears down.
    m_tap = {};
    KvListBarBase::destroy();
}

} // namespace kv::world

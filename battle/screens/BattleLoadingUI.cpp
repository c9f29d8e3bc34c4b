/*
 * Draws a curtain over the screen while a battle loads and starts the battle once it has opened
 * again. showClose brings the halves, the portraits and the sites in one after another,
 * showBattleInfo fills in names, levels and heads, and loadingComplete leads, at once or after a
 * delay, to openCurtain, whose first tween ends in onOpenCompleted. There the battle is started
 * or, back at the login scene, disposed of, and the window closes. All movements share the list
 * m_tweens, which stopTweens empties before a new movement begins. m_headSprite is null until the
 * layout is built, and the methods use that as their test for it.
 */
#include "battle/screens/BattleLoadingUI.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/Environment.h"
#include "base/JSONUtil.h"
#include "battle/config/BattleConfig.h"
#include "battle/config/BattleTypeEnum.h"
#include "battle/playback/BattleManager.h"
#include "battle/screens/BattleScreenRes.h"
#include "battle/screens/BattleUIHp.h"
#include "engine/basic/KvEng.h"
#include "engine/core/JugglerManager.h"
#include "game/player/ui/HeadManager.h"
#include "net/messages/hero/battle.h"
#include "platform/EventLoop.h"
#include "scene/animation/DelayedCall.h"
#include "scene/animation/Juggler.h"
#include "scene/animation/Transitions.h"
#include "scene/animation/Tween.h"
#include "scene/display/Image.h"
#include "scene/textures/Texture.h"
#include "scene_events/Event.h"
#include "ui/KvUIManager.h"
#include "ui/WindowName.h"
#include "ui/controls/KvTextField.h"
#include "ui/kit/WindowKit.h"
#include "ui/layout/LayoutChild.h"
#include "ui/layout/Placeholders.h"
#include "ui/text/DiversityManager.h"
#include "ui/texture/UITextureCache.h"

#include <rapidjson/document.h>

namespace kv::battle {

namespace {

// Sites wait 595 beyond the left or right edge and rest 100 inside it; the curtain halves move 500
// up or down from y 0. At a width of 1152 the right site travels from 1747 to 1052.
constexpr double kSiteSlide = 595;
constexpr double kSiteRest = 100;
constexpr double kCurtainOff = 500;

double sceneWidth()
{
    // Before the engine knows its size the width is 0, and the sites would be placed against a
    // screen without extent; 1152 stands in until then.
    const std::uint32_t width = engine::KvEng::instance().sceneWidth();
    return width > 0 ? width : 1152;
}

} // namespace

BattleLoadingUI::BattleLoadingUI(platform::EventLoop* loop, std::function<bool()> loginSceneOnStage)
    : KvUIBase(LAYOUT)
    , m_loop(loop)
    , m_loginSceneOnStage(std::move(loginSceneOnStage))
{
    // Ties the layout's names to the fields. The code below tests the fields for null before using
    // them, so a layout without one of these parts still works.
    member("txtTips", m_txtTips);
    member("txtLeftPlayer", m_txtLeftPlayer);
    member("txtRightPlayer", m_txtRightPlayer);
    member("txtLeftPlayerLevel", m_txtLeftPlayerLevel);
    member("txtRightPlayerLevel", m_txtRightPlayerLevel);
    member("bgImage", m_bgImage);
    member("loadingCircle", m_loadingCircle);
    member("bgUp", m_bgUp);
    member("bgDown", m_bgDown);
    member("leftSite", m_leftSite);
    member("rightSite", m_rightSite);
    member("roleBGLeft", m_roleBGLeft);
    member("roleBGRight", m_roleBGRight);
    member("roleHeadLeft", m_roleHeadLeft);
    member("roleHeadRight", m_roleHeadRight);
}

BattleLoadingUI::~BattleLoadingUI()
{
    // The timer's callback holds a bare this, so the timer goes first.
    m_openTimer.reset();
    stopTweens();
}

std::vector<std::string> BattleLoadingUI::uiTextureResList() const { return {std::string(BattleScreenRes::LOADING)}; }

scene::DisplayObject* BattleLoadingUI::bgUp() const { return m_bgUp.get(); }
scene::DisplayObject* BattleLoadingUI::bgDown() const { return m_bgDown.get(); }

ui::KvUIBase::DisplayObjectPtr BattleLoadingUI::getOtherComponent(const ui::LayoutChild& child)
{
    // A location point has no picture of its own; an empty sprite carries its position, which
    // onConstructed reads to place the heads and their backgrounds.
    if (child.childKind == ui::ChildKind::LocationPoint)
        return std::make_shared<scene::Sprite>();
    if (child.base == ui::LayoutBase::Image) {
        return ui::WindowKit::childImage(BattleScreenRes::LOADING, child, ui::WindowKit::Size::Frame);
    }
    return nullptr;
}

void BattleLoadingUI::onConstructed()
{
    // The layout's own places, from which openCurtain slides the sites out if showClose has not
    // replaced them with the resting places.
    if (m_leftSite)
        m_leftSiteX = m_leftSite->x();
    if (m_rightSite)
        m_rightSiteX = m_rightSite->x();
    if (m_loadingCircle) {
        // Turns about its centre.
        const double w = m_loadingCircle->width();
        const double h = m_loadingCircle->height();
        m_loadingCircle->setPivotX(w / 2);
        m_loadingCircle->setPivotY(h / 2);
        // Moving the pivot to the centre would shift the picture up and left by half its size, so
        // the position makes up for it. A circle 60 wide at x 100 gets pivot 30 and x 130, and its
        // left edge stays at 100.
        m_loadingCircle->setX(m_loadingCircle->x() + w / 2);
        m_loadingCircle->setY(m_loadingCircle->y() + h / 2);
    }
    m_headSprite = std::make_shared<scene::Sprite>();
    addChild(m_headSprite);
    // The backgrounds go into the head sprite now and the portraits only later, in showHead, so
    // the portraits lie on top of them.
    for (const auto& anchor : {m_roleBGLeft, m_roleBGRight}) {
        auto texture = ui::UITextureCache::getSubUITextureByRes(BattleScreenRes::LOADING, "roleBG");
        if (!anchor || !texture)
            continue;
        auto image = std::make_shared<scene::Image>(texture);
        image->setX(anchor->x());
        image->setY(anchor->y());
        m_headSprite->addChild(image);
    }
    // Made and placed here but not added to a parent: having a parent is what marks a portrait as
    // shown.
    m_headLImg = std::make_shared<scene::Image>(ui::UITextureCache::emptyTexture());
    m_headRImg = std::make_shared<scene::Image>(ui::UITextureCache::emptyTexture());
    for (const auto& [head, anchor] : {std::pair{m_headLImg, m_roleHeadLeft}, std::pair{m_headRImg, m_roleHeadRight}}) {
        if (anchor) {
            head->setX(anchor->x());
            head->setY(anchor->y());
        }
    }
    // Added after the head sprite, so the names and levels lie in front of the portraits.
    for (const auto& text : {m_txtLeftPlayer, m_txtLeftPlayerLevel, m_txtRightPlayer, m_txtRightPlayerLevel}) {
        if (text)
            addChild(text);
    }
    // Covers the whole view whatever its shape.
    const scene::Rectangle& view = ui::KvUIManager::uiView();
    const double w = sceneWidth();
    const double h = engine::KvEng::instance().sceneHeight() > 0 ? engine::KvEng::instance().sceneHeight() : 768.0;
    if (view.width > 0 && view.height > 0) {
        // The larger of the two ratios is taken, so the curtain overlaps on one axis instead of
        // leaving a gap. For a scene of 1152 by 768 in a view of 2048 by 768 the scale is 2048 /
        // 1152, about 1.78, and the height grows to about 1365.
        const double scale = view.width / view.height > w / h ? view.width / w : view.height / h;
        setScaleX(scale);
        setScaleY(scale);
        setX(std::min(view.x, view.y));
        setY(std::min(view.x, view.y));
    }
}

void BattleLoadingUI::onShowUI()
{
    m_isShow = true;
    KvUIBase::onShowUI();
    // The circle turns in steps, not smoothly: an eighth of pi each time, so 16 steps make a full
    // turn, with a random pause of at least 100 ms between them.
    addEventListener(scene::Event::ENTER_FRAME, [this] {
        if (!m_loadingCircle || base::Environment::getTimer() < m_nextLoadTime)
            return;
        m_loadingCircle->setRotation(m_loadingCircle->rotation() + M_PI / 8);
        m_nextLoadTime =
            base::Environment::getTimer() + static_cast<std::int64_t>(100 + base::Environment::random() * 200);
    });
    const rapidjson::Value* tips = base::JSONUtil::getValue(BattleConfig::battleConfig(), {"battleTips"});
    if (m_txtTips && tips && tips->IsArray() && !tips->Empty()) {
        // The upper bound guards the end of the list: with 5 tips, a random value of exactly 1
        // would give index 5 and is brought down to 4.
        const auto index = std::min<rapidjson::SizeType>(
            static_cast<rapidjson::SizeType>(base::Environment::random() * tips->Size()), tips->Size() - 1);
        if ((*tips)[index].IsString())
            m_txtTips->setText((*tips)[index].GetString());
    }
}

void BattleLoadingUI::onCloseUI()
{
    m_isShow = false;
    KvUIBase::onCloseUI();
    removeEventListeners(scene::Event::ENTER_FRAME);
}

void BattleLoadingUI::recoveryToInit() { cancel(); }

// Drops a waiting opening as well as one under way, so that neither goes on to start the battle.
void BattleLoadingUI::cancel()
{
    m_openTimer.reset();
    m_opening = false;
    stopTweens();
}

void BattleLoadingUI::stopTweens()
{
    scene::Juggler* juggler = engine::JugglerManager::uiJuggler();
    if (juggler) {
        // Without a juggler there is nothing to take the tweens off, but the lists below are
        // emptied all the same, since openCurtain relies on the first entry being one of its own.
        for (const auto& t : m_tweens)
            juggler->remove(t);
        if (m_closeDone)
            juggler->remove(m_closeDone);
    }
    m_tweens.clear();
    m_closeDone.reset();
}

// Makes a tween that is already listed and on the juggler; the caller only adds the property to
// animate. One left out of m_tweens would escape stopTweens and pull against the next movement.
std::shared_ptr<scene::Tween> BattleLoadingUI::tween(const DisplayObjectPtr& target, double delay,
                                                     std::string_view transition)
{
    auto t = std::make_shared<scene::Tween>(target, TWEEN_TIME, transition);
    t->setDelay(delay);
    m_tweens.push_back(t);
    if (scene::Juggler* juggler = engine::JugglerManager::uiJuggler())
        juggler->add(t);
    return t;
}

void BattleLoadingUI::showTexts(bool visible)
{
    for (const DisplayObjectPtr& item :
         std::initializer_list<DisplayObjectPtr>{m_txtRightPlayerLevel, m_txtRightPlayer, m_txtLeftPlayerLevel,
                                                 m_txtLeftPlayer, m_loadingCircle, m_txtTips}) {
        if (item)
            item->setVisible(visible);
    }
}

void BattleLoadingUI::showBattleInfo(const net::messages::PlayBattleNotify& record)
{
    if (!m_headSprite) {
        // The layout is still on its way: fill the curtain with the current battle once it is built.
        std::weak_ptr<scene::DisplayObject> self = weak_from_this();
        // The callback takes neither the record nor this: the record is a reference that may be
        // gone by then, so the current battle is read anew, and the weak pointer covers a window
        // destroyed in the meantime.
        requireLayout([self](bool built) {
            auto alive = std::static_pointer_cast<BattleLoadingUI>(self.lock());
            if (built && alive && BattleManager::currentBattle())
                alive->showBattleInfo(*BattleManager::currentBattle());
        });
        return;
    }
    // Clearing first matters because the parts below are filled only when the record has them;
    // otherwise a name or head of the previous battle would remain.
    clearBattleInfo();
    auto levelText = [](std::uint32_t level) {
        const std::string value = std::to_string(level);
        return ui::DiversityManager::getString("Common", "level", {&value, 1});
    };
    if (record.leftTeam) {
        if (m_txtLeftPlayer)
            m_txtLeftPlayer->setText(record.leftTeam->teamName);
        if (m_txtLeftPlayerLevel)
            m_txtLeftPlayerLevel->setText(levelText(record.leftTeam->level));
    }
    // Campaign and mode battles name no opponent; other battles show the opposing team.
    const auto type = static_cast<std::int32_t>(record.battleType);
    const bool namedOpponent = type != BattleTypeEnum::PVE_PIECE && type != BattleTypeEnum::PLOT &&
                               type != BattleTypeEnum::ACTIVITY && type != BattleTypeEnum::ELITE &&
                               type != BattleTypeEnum::MERC_COPY;
    if (record.rightTeam && namedOpponent) {
        if (m_txtRightPlayer)
            m_txtRightPlayer->setText(record.rightTeam->teamName);
        if (m_txtRightPlayerLevel)
            m_txtRightPlayerLevel->setText(levelText(record.rightTeam->level));
    }
    // An index of -1 means no head: the left portrait then stays detached, unless the plot case
    // below fills it.
    if (record.leftTeam && record.leftTeam->currHeadIndex != -1)
        showHead(m_headLImg, game::HeadManager::showHeadTexture(record.leftTeam->currHeadIndex));
    // The right side falls back to the empty texture, so its portrait is attached even when there
    // is no head to show.
    std::shared_ptr<scene::Texture> right = ui::UITextureCache::emptyTexture();
    if (const std::int32_t monster = monsterHeadFor(type); monster >= 0) {
        right = game::HeadManager::showMonsterHead(monster);
        // A plot battle shows the monster's head on both sides, replacing the player's head set
        // above.
        if (type == BattleTypeEnum::PLOT)
            showHead(m_headLImg, right);
    } else if (record.rightTeam && record.rightTeam->currHeadIndex != -1) {
        right = game::HeadManager::showHeadTexture(record.rightTeam->currHeadIndex);
    }
    showHead(m_headRImg, right);
}

std::int32_t BattleLoadingUI::monsterHeadFor(std::int32_t battleType)
{
    // The curtain also gives the hero challenge its monster's head; otherwise it shows what the HUD shows.
    return battleType == BattleTypeEnum::CHALLENGE ? 4 : BattleUIHp::monsterHeadFor(battleType);
}

// The portrait takes its texture's size, centred on its anchor.
void BattleLoadingUI::showHead(const std::shared_ptr<scene::Image>& head,
                               const std::shared_ptr<scene::Texture>& texture)
{
    // Without a texture the portrait stays as it was, attached or not.
    if (!head || !m_headSprite || !texture)
        return;
    head->setTexture(texture);
    head->readjustSize();
    // Halves are cut to whole pixels: a texture 75 wide gets pivot 37.
    head->setPivotX(static_cast<std::int32_t>(texture->width()) >> 1);
    head->setPivotY(static_cast<std::int32_t>(texture->height()) >> 1);
    // Gives the portrait its parent, which shownHeadLeft and shownHeadRight test for.
    m_headSprite->addChild(head);
}

scene::Image* BattleLoadingUI::shownHeadLeft() const
{
    return m_headLImg && m_headLImg->parent() ? m_headLImg.get() : nullptr;
}

scene::Image* BattleLoadingUI::shownHeadRight() const
{
    return m_headRImg && m_headRImg->parent() ? m_headRImg.get() : nullptr;
}

void BattleLoadingUI::clearBattleInfo()
{
    for (const auto& text : {m_txtLeftPlayerLevel, m_txtLeftPlayer, m_txtRightPlayerLevel, m_txtRightPlayer}) {
        if (text)
            text->setText("");
    }
    for (const auto& site : {m_leftSite, m_rightSite}) {
        if (site)
            site->removeChildren(0, -1, true);
    }
    // The portraits are kept for the next battle.
    for (const auto& head : {m_headLImg, m_headRImg}) {
        if (head && m_headSprite && head->parent() == m_headSprite.get())
            m_headSprite->removeChild(head.get(), false);
    }
}

// Closes the curtain in three steps of TWEEN_TIME: the halves come in at once, the heads after one
// step and the sites after two. The texts return after the third, when everything is in place.
void BattleLoadingUI::showClose()
{
    if (!thisUiIsShow())
        ui::KvUIManager::showUI(REG_UI_NAME);
    // An opening still running would otherwise reach onOpenCompleted, start the battle and close
    // the window while the curtain is coming down.
    cancel();
    // Not built yet: the window system shows it closed once its layout arrives.
    if (!m_headSprite)
        return;
    showTexts(false);
    if (m_bgImage)
        m_bgImage->setVisible(true);
    const double width = sceneWidth();
    if (m_bgUp) {
        m_bgUp->setY(-kCurtainOff);
        tween(m_bgUp, 0, scene::Transitions::EASE_OUT)->animate("y", 0);
    }
    if (m_bgDown) {
        m_bgDown->setY(kCurtainOff);
        tween(m_bgDown, 0, scene::Transitions::EASE_OUT)->animate("y", 0);
    }
    // Lifted by its own height, the head sprite waits above its resting place at y 0.
    m_headSprite->setY(-m_headSprite->height());
    tween(m_headSprite, TWEEN_TIME, scene::Transitions::EASE_IN_OUT_BACK)->animate("y", 0);
    if (m_leftSite) {
        m_leftSite->setX(-kSiteSlide);
        tween(m_leftSite, 2 * TWEEN_TIME, scene::Transitions::LINEAR)->animate("x", kSiteRest);
    }
    if (m_rightSite) {
        m_rightSite->setX(width + kSiteSlide);
        tween(m_rightSite, 2 * TWEEN_TIME, scene::Transitions::LINEAR)->animate("x", width - kSiteRest);
    }
    // openCurtain starts the sites from these values, so it has to find the places where the
    // slides above end, not those of the layout.
    m_leftSiteX = kSiteRest;
    m_rightSiteX = width - kSiteRest;
    if (scene::Juggler* juggler = engine::JugglerManager::uiJuggler()) {
        std::weak_ptr<scene::DisplayObject> self = weak_from_this();
        m_closeDone = juggler->delayCall(
            [self] {
                if (auto alive = std::static_pointer_cast<BattleLoadingUI>(self.lock()))
                    alive->showTexts(true);
            },
            3 * TWEEN_TIME);
    }
}

// Without an event loop there is no timer to wait on, so the curtain opens within this call. A
// second call replaces the timer and starts the delay again, and cancel drops it.
void BattleLoadingUI::loadingComplete()
{
    if (!m_loop) {
        openCurtain();
        return;
    }
    m_openTimer = std::make_unique<platform::Timer>(*m_loop);
    m_openTimer->startOnce(OPEN_DELAY_MS, [this] { openCurtain(); });
}

void BattleLoadingUI::openCurtain()
{
    if (!m_headSprite || !thisUiIsShow()) {
        // A curtain that never got its layout, or that was never closed over this battle (it arrived while the
        // battle prepared), still starts the battle.
        onOpenCompleted();
        return;
    }
    showTexts(false);
    for (const DisplayObjectPtr& item :
         std::initializer_list<DisplayObjectPtr>{m_bgImage, m_loadingCircle, m_txtTips}) {
        if (item)
            item->setVisible(false);
    }
    // This also removes the delayed call of showClose, which would make the texts visible again in
    // the middle of the opening if loading finished before the curtain had closed.
    stopTweens();
    m_opening = true;
    if (m_bgUp) {
        m_bgUp->setY(0);
        tween(m_bgUp, 0, scene::Transitions::LINEAR)->animate("y", -kCurtainOff);
    }
    if (m_bgDown) {
        m_bgDown->setY(0);
        tween(m_bgDown, 0, scene::Transitions::LINEAR)->animate("y", kCurtainOff);
    }
    // Unlike the others this tween depends on no optional part, so m_tweens has at least one entry
    // when its front is used below.
    tween(m_headSprite, 0, scene::Transitions::LINEAR)->animate("y", -m_headSprite->height());
    if (m_leftSite) {
        m_leftSite->setX(m_leftSiteX);
        tween(m_leftSite, 0, scene::Transitions::LINEAR)->animate("x", -kSiteSlide);
    }
    if (m_rightSite) {
        m_rightSite->setX(m_rightSiteX);
        tween(m_rightSite, 0, scene::Transitions::LINEAR)->animate("x", sceneWidth() + kSiteSlide);
    }
    std::weak_ptr<scene::DisplayObject> self = weak_from_this();
    // The opening tweens all have the same length and no delay, so the first can speak for all of
    // them, whichever part it moves. The weak pointer keeps the callback from reaching a destroyed
    // window.
    m_tweens.front()->setOnComplete([self] {
        if (auto alive = std::static_pointer_cast<BattleLoadingUI>(self.lock()))
            alive->onOpenCompleted();
    });
}

// The end of both ways through openCurtain, with the animation or without it. The login check
// comes before the start, so a battle the player has left is disposed of and never started.
void BattleLoadingUI::onOpenCompleted()
{
    m_opening = false;
    if (m_loginSceneOnStage && m_loginSceneOnStage()) {
        // The player went back to the login scene meanwhile: nothing of this battle may stay behind.
        BattleManager::clearAndDisposeBattle();
        ui::KvUIManager::closeUI(std::static_pointer_cast<KvUIBase>(shared_from_this()));
        return;
    }
    // The battle starts (and shows its HUD) whether or not something took the curtain off the screen meanwhile:
    // a prepared battle left unstarted would hold the player behind it.
    BattleManager::startBattle();
    ui::KvUIManager::closeUI(std::static_pointer_cast<KvUIBase>(shared_from_this()));
}

} // namespace kv::battle

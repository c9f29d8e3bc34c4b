/*
 * Shows the tower as a ring of segments and walks the player's role through it, one point per tap.
 * A tap leads to step, which moves the role and, from a stair, scrolls the tower or changes
 * segment; onMoveRoleDone then looks at the point reached and opens the floor's pop-up, asks for
 * its box or waits for the next tap. The model supplies boxes opened (a), floors beaten (p) and
 * the top floor (t), while m_curExpeIndex and m_curRolePointIndex say where the role stands. Touch
 * on the tower goes off when a step starts and returns when the walk, an answer or a step back
 * ends it.
 */
#include "world/expedition/ExpeditionUI.h"

#include <cmath>

#include "base/JSONUtil.h"
#include "engine/core/KvActDirDisplay.h"
#include "engine/sound/GameSoundManager.h"
#include "game/GameContext.h"
#include "game/map/GameRole.h"
#include "game/player/ConditionManager.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/NumberSetting.h"
#include "game/player/PeriodCounterManager.h"
#include "net/GameClient.h"
#include "net/messages/hero/Martix.h"
#include "net/messages/login/login.h"
#include "net/messages/login/player.h"
#include "net/messages/map/expedition.h"
#include "net/messages/records/counter.h"
#include "net/messages/shop/soul.h"
#include "scene/animation/Juggler.h"
#include "scene/animation/Transitions.h"
#include "scene/animation/Tween.h"
#include "scene/display/Image.h"
#include "scene/display/Quad.h"
#include "scene/display/Sprite.h"
#include "scene/text/TextField.h"
#include "scene/touch/TouchEvent.h"
#include "scene_events/Event.h"
#include "ui/KvUIManager.h"
#include "ui/box/MessageManager.h"
#include "ui/controls/KvButton.h"
#include "ui/effect/CommonEffect.h"
#include "ui/kit/WindowKit.h"
#include "ui/layout/LayoutChild.h"
#include "ui/text/DiversityManager.h"
#include "world/expedition/ExpeditionAwardUI.h"
#include "world/expedition/ExpeditionEnvironment.h"
#include "world/expedition/ExpeditionInfoUI.h"
#include "world/expedition/ExpeditionManager.h"

namespace kv::world {

using namespace net::messages;
using Dir = engine::KvActDirDisplay;

namespace {

std::string say(std::string_view key, std::vector<std::string> args = {})
{
    return ui::DiversityManager::getString("expedition", key, args);
}

std::string num(std::int32_t value) { return std::to_string(value); }

} // namespace

// Model and environment are kept by reference and must outlive the window. The juggler may be
// null, but then no tween runs and a step never reaches onMoveRoleDone.
ExpeditionUI::ExpeditionUI(ExpeditionManager& model, ExpeditionEnvironment& environment, scene::Juggler* juggler)
    : KvUIBase(LAYOUT)
    , m_model(model)
    , m_environment(environment)
    , m_juggler(juggler)
    , m_curDir(Dir::DIR_RIGHT)
{
    member("cmdClose", m_cmdClose);
    member("btn_rule", m_btnRule);
    member("btn_shop", m_btnShop);
    member("btn_onceAgin", m_btnOnceAgin);
    member("text_timeNum", m_textTimeNum);
    member("titleName", m_titleName);
    member("point_floor", m_pointFloor);
    member("point_bg", m_pointBg);
    member("pointSenceEff", m_pointSenceEff);
}

ExpeditionUI::~ExpeditionUI()
{
    // The walk tween's callback holds a bare pointer to this window, so it has to leave the
    // juggler before the window is gone.
    disposeRole();
    for (const auto& tween : m_scrollTweens)
        removeTween(tween);
    for (const auto& bar : m_expeBarArray) {
        bar->clearArrows();
        bar->clearAllPoints();
    }
}

ui::KvUIBase::DisplayObjectPtr ExpeditionUI::getOtherComponent(const ui::LayoutChild& child)
{
    if (child.childKind == ui::ChildKind::Placeholder && child.base == ui::LayoutBase::Image &&
        child.kind != "UICommonImageTP")
        return ui::WindowKit::childImage(UI_RES, child);
    if (child.childKind == ui::ChildKind::LocationPoint)
        return std::make_shared<scene::Sprite>();
    return nullptr;
}

void ExpeditionUI::onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object)
{
    // The match is on "bg_" anywhere in the name: "bg_left" would go into the flattened sprite,
    // while "point_bg", which carries the scrolling pictures, does not match and stays where it
    // is.
    if (object && child.name.find("bg_") != std::string::npos)
        m_flateenSprite->addChild(object);
}

void ExpeditionUI::onConstructed()
{
    if (m_btnShop)
        m_btnShop->setLabel(say("shop"));
    if (m_btnOnceAgin)
        m_btnOnceAgin->setLabel(say("onceAgin"));
    if (m_btnRule)
        m_btnRule->setLabel(say("rule"));
    if (m_titleName)
        m_titleName->setText(say("title"));
    const auto on = [this](const std::shared_ptr<ui::KvButton>& button, void (ExpeditionUI::*action)()) {
        if (button)
            m_taps.push_back(
                button->subscribe(scene::Event::TRIGGERED, [this, action](scene::Event&) { (this->*action)(); }));
    };
    on(m_cmdClose, &ExpeditionUI::onClose);
    on(m_btnShop, &ExpeditionUI::onClickShop);
    on(m_btnRule, &ExpeditionUI::onClickRule);
    on(m_btnOnceAgin, &ExpeditionUI::onClickOnceAgin);
    if (m_pointFloor) {
        // The whole view takes the taps on the tower, whatever stands where (all but transparent: a player
        // taps what is drawn).
        const scene::Rectangle& view = ui::KvUIManager::uiView();
        m_towerTouch = std::make_shared<scene::Quad>(std::max(1.0, view.width > 0 ? view.width : 1152.0),
                                                     std::max(1.0, view.height > 0 ? view.height : 768.0), 0);
        m_towerTouch->setName("towerTouch");
        m_towerTouch->setAlpha(0.01);
        m_towerTouch->setX(view.x);
        m_towerTouch->setY(view.y);
        // Index 0 puts the quad beneath the segments that initBarSite adds later, so it catches
        // taps without covering them.
        m_pointFloor->addChildAt(m_towerTouch, 0);
        m_taps.push_back(m_pointFloor->subscribe(scene::TouchEvent::TOUCH, [this](scene::Event& event) {
            onClickBg(static_cast<scene::TouchEvent&>(event));
        }));
    }
    m_taps.push_back(subscribe(STEP_BACK_EVENT, [this](scene::Event&) { continuaBack(); }));
    // Appended after the model's and the player state's listeners of the same codes: they have stored first.
    if (net::GameClient* client = game::GameContext::gameClient()) {
        m_subscriptions.push_back(client->on<ExpeditionGetAwardAnswer>(this, &ExpeditionUI::onGetAwardAnswer));
        m_subscriptions.push_back(client->on<ExpeditionChallengeAnswer>(this, &ExpeditionUI::onChallengeAnswer));
        m_subscriptions.push_back(client->on<ExpeditionResetAnswer>(this, &ExpeditionUI::expeditionResetAnswer));
        m_subscriptions.push_back(client->on<PlayerCounterCheckNotify>(this, &ExpeditionUI::refreshFailTimes));
        m_subscriptions.push_back(
            client->on<PlayerMatrixCheckNotify>([this](const PlayerMatrixCheckNotify&) { onMatrixCheckHander(); }));
        m_subscriptions.push_back(
            client->on<PlayerChangeMatrixAnswer>([this](const PlayerChangeMatrixAnswer&) { onMatrixCheckHander(); }));
        m_subscriptions.push_back(client->on<SoulCheckNotify>(this, &ExpeditionUI::onSoulCheck));
        m_subscriptions.push_back(
            client->on<PlayerVipCheckNotify>([this](const PlayerVipCheckNotify&) { onVipLevelChange(); }));
        // An answer lost with the connection would leave the tower untouchable for good.
        m_subscriptions.push_back(client->on<ReLoginAnswer>([this](const ReLoginAnswer&) {
            // While the role is still walking, the end of the walk settles the touch itself;
            // switching it on here would let a second tap start a step halfway through the first.
            if (m_role && !(m_roleMoveTween && m_juggler && m_juggler->contains(m_roleMoveTween)))
                setFloorTouchable(true);
        }));
    }
    m_flateenSprite->setTouchable(false);
    m_flateenSprite->flatten();
    addChildAt(m_flateenSprite, 0);
    m_headerId = m_environment.leaderMerId();
}

void ExpeditionUI::setFloorTouchable(bool on)
{
    if (m_pointFloor)
        m_pointFloor->setTouchable(on);
}

// The segment array is either empty or exactly SEGMENTS long, since initBarSite fills it in one go
// and recoveryToInit empties it. The index therefore needs no check beyond the one for empty, and
// callers must expect null before the first show.
ExpeditionBar* ExpeditionUI::curExpeBar() const
{
    if (m_expeBarArray.empty())
        return nullptr;
    return m_expeBarArray[static_cast<std::size_t>(m_curExpeIndex)].get();
}

ExpeditionBar* ExpeditionUI::nextExpeBar() const
{
    if (m_expeBarArray.empty())
        return nullptr;
    return m_expeBarArray[static_cast<std::size_t>((m_curExpeIndex + 1) % SEGMENTS)].get();
}

ExpeditionBar* ExpeditionUI::prevExpeBar() const
{
    if (m_expeBarArray.empty())
        return nullptr;
    // SEGMENTS is added before 1 is taken off so that index 0 does not turn negative: in a ring of
    // three, (0 + 3 - 1) % 3 gives 2, the last segment.
    return m_expeBarArray[static_cast<std::size_t>((m_curExpeIndex + SEGMENTS - 1) % SEGMENTS)].get();
}

void ExpeditionUI::setTimesText()
{
    if (m_textTimeNum)
        m_textTimeNum->setText(say("time", {num(m_model.challengeTimes())}));
}

void ExpeditionUI::onShowUI()
{
    KvUIBase::onShowUI();
    engine::GameSoundManager::playMusic(MUSIC);
    if (m_headerId.empty())
        m_headerId = m_environment.leaderMerId();
    initBg();
    // The role's place is worked out from the model only when the segments are built. A later show
    // finds them still there and keeps the place, adding just a missing role, for instance when no
    // leader was known the first time.
    if (m_expeBarArray.empty()) {
        setTimesText();
        initBarSite();
        setShowInfo();
    } else if (!m_role) {
        chageRole(m_headerId);
    }
    setArrows();
    if (!m_sceneEff && m_pointSenceEff) {
        m_sceneEff = ui::KvUIManager::showUIEffect(EXPEDITION_SCENE, 0, 0, nullptr, -1, {}, m_pointSenceEff.get());
        if (m_sceneEff)
            m_sceneEff->setTouchable(false);
    }
}

// Segments, role and a running walk all survive closing. onMoveRoleDone allows for a walk that
// ends while the window is hidden.
void ExpeditionUI::onCloseUI()
{
    KvUIBase::onCloseUI();
    engine::GameSoundManager::playMusic(TOWN_MUSIC);
    m_environment.endExpeditionMode();
    clearArrows();
    if (m_sceneEff) {
        if (m_pointSenceEff)
            m_pointSenceEff->removeChildren(0, -1, true);
        m_sceneEff.reset();
    }
}

// Takes the tower down completely, so that the next onShowUI finds no segments and builds them
// anew from the model's progress.
void ExpeditionUI::recoveryToInit()
{
    m_environment.endExpeditionMode();
    if (m_roleMoveTween && m_juggler)
        m_juggler->remove(m_roleMoveTween);
    // Has to run before the indices change and the array is emptied, because it finds the segments
    // to clear through both.
    clearArrows();
    setFloorTouchable(true);
    m_curRolePointIndex = 0;
    m_curExpeIndex = 1;
    m_curDir = Dir::DIR_RIGHT;
    for (const auto& image : m_bgArray)
        image->removeFromParent(true);
    m_bgArray.clear();
    for (const auto& bar : m_expeBarArray) {
        bar->setTextLv("", "");
        bar->clearAllPoints();
        bar->clearArrows();
        bar->removeFromParent(true);
    }
    m_expeBarArray.clear();
    disposeRole();
}

void ExpeditionUI::disposeRole()
{
    if (!m_role)
        return;
    // Only the juggler lets go of the tween here; the object is kept, and step points it at the
    // new role through reset.
    if (m_roleMoveTween && m_juggler)
        m_juggler->remove(m_roleMoveTween);
    if (m_juggler)
        m_juggler->remove(m_role);
    m_role->removeFromParent();
    m_role->destroy();
    m_role.reset();
}

void ExpeditionUI::stackBg()
{
    double y = 0;
    for (const auto& image : m_bgArray) {
        image->setY(y);
        y += image->height();
    }
}

void ExpeditionUI::initBg()
{
    if (!m_pointBg)
        return;
    // If the picture can't be had, the array stays empty and the next show tries again.
    if (m_bgArray.empty())
        for (std::int32_t i = 0; i < BACKGROUNDS; ++i) {
            auto image = ui::WindowKit::image(UI_RES, "bg");
            if (!image)
                break;
            image->setSmoothing("none");
            image->setTouchable(false);
            m_bgArray.push_back(image);
            m_pointBg->addChild(image);
        }
    // Scrolling moves point_bg itself, and onMoveExpeBg moves single pictures below others, so
    // both are put back to the start on every show.
    m_pointBg->setY(ui::KvUIManager::uiView().y);
    stackBg();
}

void ExpeditionUI::placeSegments()
{
    double y = GAP;
    for (const auto& bar : m_expeBarArray) {
        bar->setY(y);
        y += bar->pictureHeight();
    }
}

void ExpeditionUI::initBarSite()
{
    if (!m_expeBarArray.empty() || !m_pointFloor)
        return;
    for (std::int32_t i = 0; i < SEGMENTS; ++i) {
        auto bar = std::make_shared<ExpeditionBar>(m_juggler);
        bar->setName("expeBar" + num(i));
        m_expeBarArray.push_back(bar);
        m_pointFloor->addChild(bar);
    }
    placeSegments();
}

// Turns the model's progress into a place on the current segment. Even a starts at point 0 and odd
// a at point 3, as a segment holds two floors; the top two values of a have fixed points. With t =
// 15, a = 4 gives 0, a = 7 gives 3, a = 14 gives 3 and a = 15 gives 5.
void ExpeditionUI::setShowInfo()
{
    const std::int32_t a = m_model.awardMaxIndex();
    const std::int32_t p = m_model.passMaxIndex();
    const std::int32_t t = m_model.expeMaxTier();
    m_curRolePointIndex = a % 2 == 1 ? 3 : 0;
    if (a == t)
        m_curRolePointIndex = 5;
    else if (a == t - 1)
        m_curRolePointIndex = 3;
    // The next floor is beaten but its box is still closed, so the role stands one point further
    // on: a = 7 and p = 8 give point 4.
    if (a < p)
        ++m_curRolePointIndex;
    // Repeats the half-segment scroll that step would have made on the way to an odd floor. With
    // three segments 400 high at 0, 400 and 800, they move to -200, 200 and 600, and the first
    // then goes below the last at 1000. Near the top this is left out, because there step moves
    // the role instead of the tower.
    if (a % 2 == 1 && a != t && a != t - 1 && !m_expeBarArray.empty()) {
        for (const auto& bar : m_expeBarArray)
            bar->setY(bar->y() + bar->height() * -0.5);
        const auto& first = m_expeBarArray.front();
        first->setY(m_expeBarArray.back()->y() + first->height());
    }
    chageRole(m_headerId);
    setTargetRole();
}

// Replaces the role's figure at its present point. The old one goes first, so an empty leader id
// or an unknown point leaves no role, and taps are ignored until one is made.
void ExpeditionUI::chageRole(const std::string& leaderMerId)
{
    disposeRole();
    ExpeditionBar* bar = curExpeBar();
    if (!bar || leaderMerId.empty() || !bar->point(m_curRolePointIndex))
        return;
    m_role = game::GameMercenary::create(leaderMerId);
    if (!m_role)
        return;
    m_role->setName("expeditionRole");
    m_role->setTouchable(false);
    m_role->setSoulEquip(m_environment.usedSoulEquipCode());
    if (const auto& player = game::LocalPlayerManager::localPlayerInfo()) {
        m_role->setAndShowLabel(player->playerName, false);
        m_role->setAndShowVipIcon(static_cast<std::int32_t>(player->vipLevel));
    }
    m_role->setTextFilter();
    if (m_juggler)
        m_juggler->add(m_role);
    const scene::Sprite* point = bar->point(m_curRolePointIndex);
    // The role is a child of the window and not of the segment, so the offsets of segment and
    // floor layer are added by hand: a point at y 120 in a segment at 200 on a layer at 50 gives
    // 370. The segment's own x is not counted, which holds as long as segments stay at x 0.
    m_role->setX(point->x() + (m_pointFloor ? m_pointFloor->x() : 0));
    m_role->setY(point->y() + bar->y() + (m_pointFloor ? m_pointFloor->y() : 0));
    // Points 0 to 2 are walked to the right and 3 to 5 to the left.
    m_curDir = m_curRolePointIndex < 3 ? Dir::DIR_RIGHT : Dir::DIR_LEFT;
    m_role->setDir(m_curDir);
    addChild(m_role);
}

std::shared_ptr<game::GameMercenary> ExpeditionUI::getTargetRole(const std::shared_ptr<TargetPlayerInfo>& info)
{
    if (!info)
        return nullptr;
    // The default is written into the shared snapshot, so whoever else holds that same object sees
    // the filled-in leader too.
    if (info->leaderId.empty())
        info->leaderId = m_environment.defaultLeaderMerId();
    auto figure = game::GameMercenary::create(info->leaderId);
    if (!figure)
        return nullptr;
    figure->setName("target" + num(static_cast<std::int32_t>(info->index)));
    figure->setTouchable(false);
    figure->setSoulEquip(info->soulCode);
    figure->setAndShowLabel(info->name, false);
    figure->setTextFilter();
    if (m_juggler)
        m_juggler->add(figure);
    return figure;
}

// Labels the floors around the role and puts up the targets of the next two. It reads
// m_curRolePointIndex and m_curExpeIndex, so both must already hold the role's new place. For a =
// p = 4 and t = 15 on a point that is not floor-up, the previous segment is labelled 5 and the
// current one 6; floor 5's figure goes to the role's point and floor 6's to point 3 of the same
// segment.
void ExpeditionUI::setTargetRole()
{
    ExpeditionBar* cur = curExpeBar();
    ExpeditionBar* prev = prevExpeBar();
    ExpeditionBar* next = nextExpeBar();
    if (!cur)
        return;
    const std::int32_t a = m_model.awardMaxIndex();
    const std::int32_t p = m_model.passMaxIndex();
    const std::int32_t t = m_model.expeMaxTier();
    const bool up = ExpeditionBar::getIsFloorUp(m_curRolePointIndex);
    if (a == t) {
        prev->setTextLv("", num(a - 1));
        cur->setTextLv(num(a), "");
        return;
    }
    if (up) {
        cur->setTextLv(num(a + 1), num(a + 2));
        // There is no floor above a + 1 here, so the label a + 2 set just before is replaced.
        if (a == t - 1) {
            prev->setTextLv("", num(a));
            cur->setTextLv(num(a + 1), "");
        }
    } else {
        prev->setTextLv("", num(a + 1));
        cur->setTextLv(num(a + 2), "");
        if (a == t - 1)
            prev->setTextLv(num(a), num(a + 1));
    }
    // n is the floor after the one the role is on. When p equals a, the role's own floor p + 1 is
    // still unbeaten and gets its target first, moving n to p + 2. When p is already a + 1, that
    // target is beaten and only the floor after it is shown.
    std::int32_t n = p + 1;
    if (p == a) {
        auto info = m_model.gargetInfoByIndex(p + 1);
        // Without this snapshot the method stops, so the following floor gets no figure either.
        if (!info)
            return;
        if (auto figure = getTargetRole(info))
            cur->addDisplayObjToPoint(m_curRolePointIndex, figure);
        n = p + 2;
    }
    cur->addDisplayObjToPoint(m_curRolePointIndex, nullptr, true);
    if (n > t)
        return;
    auto info = m_model.gargetInfoByIndex(n);
    if (!info)
        return;
    auto figure = getTargetRole(info);
    // From a floor-up point the next floor begins at point 0 of the next segment, otherwise at
    // point 3 of the current one.
    ExpeditionBar* holder = up ? next : cur;
    const std::int32_t at = up ? 0 : 3;
    if (figure)
        holder->addDisplayObjToPoint(at, figure);
    holder->addDisplayObjToPoint(at, nullptr, true);
}

// Points the arrow at the next target to fight, which is at point 1 or 4 of a segment. A role at 0
// is sent to 1, and one at 1 or 3 to 4; from the remaining points the target is on the next
// segment, so a role at 4 gets its arrow there on point 1.
void ExpeditionUI::setArrows()
{
    ExpeditionBar* cur = curExpeBar();
    if (!cur)
        return;
    if (m_model.passMaxIndex() >= m_model.expeMaxTier()) {
        clearArrows();
        return;
    }
    switch (m_curRolePointIndex) {
    case 0:
        cur->setArrows(1, Dir::DIR_RIGHT);
        break;
    case 1:
        cur->clearArrows();
        cur->setArrows(4, Dir::DIR_LEFT);
        break;
    case 3:
        cur->setArrows(4, Dir::DIR_LEFT);
        break;
    default:
        cur->clearArrows();
        if (ExpeditionBar* next = nextExpeBar())
            next->setArrows(1, Dir::DIR_RIGHT);
        break;
    }
}

void ExpeditionUI::clearArrows()
{
    if (ExpeditionBar* cur = curExpeBar())
        cur->clearArrows();
    if (ExpeditionBar* next = nextExpeBar())
        next->clearArrows();
}

void ExpeditionUI::onClickBg(scene::TouchEvent& event)
{
    if (!event.getTouch(this, scene::TouchPhase::ENDED) || !m_role)
        return;
    step();
}

// Moves the role one point on. From a stair it also starts the next floor, either by scrolling the
// tower under a role that keeps its height or, just below the top, by letting the role climb.
void ExpeditionUI::step()
{
    ExpeditionBar* bar = curExpeBar();
    if (!m_role || !bar)
        return;
    const std::int32_t a = m_model.awardMaxIndex();
    const std::int32_t t = m_model.expeMaxTier();
    if (a == t) {
        ui::MessageManager::showLiteMessage(say("maxTier"));
        return;
    }
    // From here each way out must turn the touch on again: the plain end of a walk, continuaBack,
    // or the answer to a challenge or award request.
    setFloorTouchable(false);
    double y = std::trunc(m_role->y());
    bool nextFloor = false;
    if (ExpeditionBar::getIsStair(m_curRolePointIndex)) {
        m_curDir = m_curDir == Dir::DIR_LEFT ? Dir::DIR_RIGHT : Dir::DIR_LEFT;
        m_role->setDir(m_curDir);
        // Every segment rises by half its picture, one floor, which brings the next floor level
        // with the role; that is why y stays as it was.
        if (a < t - 1) {
            for (const auto& segment : m_expeBarArray) {
                auto tween = std::make_shared<scene::Tween>(segment, STEP_TIME, scene::Transitions::LINEAR);
                tween->moveTo(segment->x(), segment->y() + segment->pictureHeight() * -0.5);
                // The callback belongs to the tween, so a shared pointer to it in there would keep
                // the tween alive for good.
                std::weak_ptr<scene::Tween> weak = tween;
                tween->setOnComplete([this, weak, segment] {
                    if (auto self = weak.lock())
                        onMoveExpeBar(self, segment);
                });
                m_scrollTweens.push_back(tween);
                if (m_juggler)
                    m_juggler->add(tween);
            }
            if (m_pointBg) {
                auto tween = std::make_shared<scene::Tween>(m_pointBg, STEP_TIME, scene::Transitions::LINEAR);
                tween->animate("y", m_pointBg->y() - 100);
                std::weak_ptr<scene::Tween> weak = tween;
                tween->setOnComplete([this, weak] {
                    if (auto self = weak.lock())
                        onMoveExpeBg(self);
                });
                m_scrollTweens.push_back(tween);
                if (m_juggler)
                    m_juggler->add(tween);
            }
        } else if (a == t - 1) {
            const double floorY = m_pointFloor ? m_pointFloor->y() : 0;
            if (m_curRolePointIndex == 5) {
                // The segment after the current one is read before m_curExpeIndex advances below;
                // taken later, it would be one too far.
                ExpeditionBar* next = nextExpeBar();
                y = next->point(0)->y() + next->y() + floorY;
            } else {
                y = bar->point(m_curRolePointIndex + 1)->y() + bar->y() + floorY;
            }
        }
        if (ExpeditionBar::getIsChangeBar(m_curRolePointIndex))
            m_curExpeIndex = (m_curExpeIndex + 1) % SEGMENTS;
        nextFloor = true;
    }
    // The index may just have moved to another segment, so the pointer is fetched again. From the
    // last point the walk wraps: with six points, 5 + 1 reaches the count, the index becomes -1
    // and the target point is 0.
    bar = curExpeBar();
    if (m_curRolePointIndex + 1 >= bar->pointCount())
        m_curRolePointIndex = -1;
    m_role->doAction(game::RoleAction::WALK, m_role->getActionDefaultTime(game::RoleAction::WALK), -1);
    const std::int32_t to = m_curRolePointIndex + 1;
    const scene::Sprite* point = bar->point(to);
    double goal = point->x() + (m_pointFloor ? m_pointFloor->x() : 0);
    // The role stops 70 short of a target instead of standing on its figure. For a point at x 300
    // it halts at 370 on a floor-up point, which is walked leftwards, and at 230 otherwise.
    if (ExpeditionBar::getIsMonster(to))
        goal += ExpeditionBar::getIsFloorUp(to) ? 70 : -70;
    if (!m_roleMoveTween)
        m_roleMoveTween = std::make_shared<scene::Tween>(m_role, 0.7, scene::Transitions::LINEAR);
    else if (m_juggler)
        m_juggler->remove(m_roleMoveTween);
    // One tween serves all walks. reset gives it the current role, which chageRole may have
    // replaced, and STEP_TIME, so the 0.7 it was created with never takes effect.
    m_roleMoveTween->reset(m_role, STEP_TIME, scene::Transitions::LINEAR);
    m_roleMoveTween->moveTo(goal, y);
    m_roleMoveTween->setOnComplete([this] { onMoveRoleDone(); });
    if (m_juggler)
        m_juggler->add(m_roleMoveTween);
    // The index names the destination before the walk has ended; onMoveRoleDone and continuaBack
    // rely on that. setTargetRole must come after it for the same reason.
    ++m_curRolePointIndex;
    if (nextFloor)
        setTargetRole();
}

void ExpeditionUI::onMoveRoleDone()
{
    if (!m_role)
        return;
    m_role->doDefaultAction();
    // The point the step came from, wrapping backwards: a role now at 0 came from the last point.
    const std::int32_t before = m_curRolePointIndex == 0 ? ExpeditionBar::POINTS - 1 : m_curRolePointIndex - 1;
    // A step that ended with the window hidden is taken back so no pop-up opens unseen. One that
    // left a stair is kept, because the tower has scrolled or the segment has changed, and
    // continuaBack undoes neither.
    if (!thisUiIsShow() && !ExpeditionBar::getIsStair(before)) {
        continuaBack();
        return;
    }
    if (ExpeditionBar::getIsMonster(m_curRolePointIndex)) {
        const game::ConditionResult check = game::ConditionManager::checkConditionMap(
            base::JSONUtil::getObject(m_model.currExpMapConfig(), {"condition"}));
        if (!check.result) {
            ui::MessageManager::showLiteMessage(check.failDetail);
            continuaBack();
            return;
        }
        auto popup = std::dynamic_pointer_cast<ExpeditionInfoUI>(
            ui::KvUIManager::showUI(ExpeditionInfoUI::REG_UI_NAME, true, true));
        if (popup) {
            popup->setpopUpBGEvent();
            popup->setInfo();
            // The touch stays off while the pop-up is up; its back function or the challenge
            // answer returns it.
            popup->setBackFunc([this] { continuaBack(); });
        } else {
            continuaBack();
        }
        if (ExpeditionBar* bar = curExpeBar()) {
            const scene::Sprite* point = bar->point(m_curRolePointIndex);
            if (auto effect = ui::KvUIManager::showUIEffect(ACTMAP_PVE, static_cast<std::int32_t>(point->x()),
                                                            static_cast<std::int32_t>(point->y() + bar->y()), this, 1))
                effect->setTouchable(false);
        }
        return;
    }
    if (ExpeditionBar::getIsStair(m_curRolePointIndex)) {
        const game::ConditionResult check = game::ConditionManager::checkConditionMap(
            base::JSONUtil::getObject(m_model.currExpAwardConfig(), {"awardCondition"}));
        if (!check.result) {
            ui::MessageManager::showLiteMessage(check.failDetail);
            continuaBack();
            return;
        }
        auto request = std::make_shared<ExpeditionGetAwardRequest>();
        // Floors are counted from 1 and a is the last box opened, so a = 4 asks for box 5. The
        // touch stays off until onGetAwardAnswer.
        request->expeMapIndex = static_cast<std::uint32_t>(m_model.awardMaxIndex() + 1);
        m_environment.send(std::move(request));
        return;
    }
    setFloorTouchable(true);
}

// Puts the role back on the point before, for a step that was refused or given up. Only the index
// and x change, since both points lie on one floor: after a failed condition at point 1, the role
// is back at 0 and the next tap tries again.
void ExpeditionUI::continuaBack()
{
    // The start of a segment is as far back as the role goes.
    m_curRolePointIndex = std::max(0, m_curRolePointIndex - 1);
    if (ExpeditionBar* bar = curExpeBar(); bar && m_role) {
        // A walk still running would go on pulling the role away from the x set below.
        if (m_roleMoveTween && m_juggler)
            m_juggler->remove(m_roleMoveTween);
        m_role->doDefaultAction();
        m_role->setX(bar->point(m_curRolePointIndex)->x() + (m_pointFloor ? m_pointFloor->x() : 0));
    }
    setFloorTouchable(true);
}

void ExpeditionUI::onMoveExpeBar(const std::shared_ptr<scene::Tween>& tween,
                                 const std::shared_ptr<ExpeditionBar>& segment)
{
    // A segment 400 high is recycled once its y is -400 or less, wholly above the layer's top. The
    // move is delayed because repeatExpeBar reads the y of the segment before it; for the first
    // segment that is the last one, whose tween was added later and may not have ended.
    if (segment->y() <= -segment->pictureHeight() && m_juggler)
        m_juggler->delayCall([this, segment] { repeatExpeBar(segment); }, RECYCLE_DELAY);
    removeTween(tween);
}

// Puts a segment that scrolled out at the bottom of the ring, behind its predecessor, emptied so
// that setTargetRole can fill it for new floors.
void ExpeditionUI::repeatExpeBar(const std::shared_ptr<ExpeditionBar>& segment)
{
    segment->clearAllPoints();
    for (std::size_t i = 0; i < m_expeBarArray.size(); ++i) {
        if (m_expeBarArray[i] != segment)
            continue;
        const auto& before = m_expeBarArray[(i + m_expeBarArray.size() - 1) % m_expeBarArray.size()];
        segment->setY(before->y() + before->pictureHeight());
    }
}

void ExpeditionUI::onMoveExpeBg(const std::shared_ptr<scene::Tween>& tween)
{
    if (m_pointBg) {
        const double viewY = ui::KvUIManager::uiView().y;
        for (std::size_t i = 0; i < m_bgArray.size(); ++i) {
            const auto& image = m_bgArray[i];
            // Picture positions are relative to point_bg, so its y is added before comparing with
            // the view's top. With the view at 0 and pictures 800 high, the first is out after
            // eight steps of 100, and goes below its predecessor in the ring.
            if (m_pointBg->y() + image->y() <= viewY - image->height()) {
                const auto& before = m_bgArray[(i + m_bgArray.size() - 1) % m_bgArray.size()];
                image->setY(before->y() + image->height());
            }
        }
    }
    removeTween(tween);
}

void ExpeditionUI::removeTween(const std::shared_ptr<scene::Tween>& tween)
{
    if (!tween)
        return;
    if (m_juggler)
        m_juggler->remove(tween);
    // Drops the window's own reference. The completion callbacks hold a locked pointer meanwhile,
    // so the tween lives until they return.
    std::erase(m_scrollTweens, tween);
}

void ExpeditionUI::onClose()
{
    engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_UI_CLOSE_SOUND_RES);
    ui::KvUIManager::closeUI(REG_UI_NAME);
}

void ExpeditionUI::onClickShop() { m_environment.openExpeditionShop(); }

void ExpeditionUI::onClickRule() { m_environment.showRules(m_model.remark(), say("rule")); }

void ExpeditionUI::onClickOnceAgin()
{
    if (m_model.challengeTimes() < 1) {
        offerBuyTimes();
        return;
    }
    ui::MessageManager::showConfirmMessage(say("sendOnceAgin"), "",
                                           [this](ui::ConfirmBoxReturnInfo& info) { sendOnceAgin(info.confirm); });
}

void ExpeditionUI::sendOnceAgin(bool confirm)
{
    if (confirm)
        m_environment.send(std::make_shared<ExpeditionResetRequest>());
}

void ExpeditionUI::offerBuyTimes()
{
    const rapidjson::Value* prices = m_model.buyTimesCostMoney();
    const std::int32_t bought =
        game::PeriodCounterManager::getCounterNumOfTiming(game::SystemCounterFlag::EXPEDITION_CHALLENGE_BUY_TIMES);
    // The price list is indexed by the purchases already made: with prices 50 and 100, one
    // purchase makes the next cost 100, and after two the list is used up and nothing is offered.
    if (!prices || bought < 0 || static_cast<rapidjson::SizeType>(bought) >= prices->Size()) {
        ui::MessageManager::showLiteMessage(say("noLeftTimes"));
        return;
    }
    const std::int32_t price = base::JSONUtil::getInt(&(*prices)[static_cast<rapidjson::SizeType>(bought)], {}, 0);
    if (!game::LocalPlayerManager::checkPlayerMoney(price, true))
        return;
    ui::MessageManager::showConfirmMessage(say("buyOnceAgin", {std::to_string(price)}), "",
                                           [this](ui::ConfirmBoxReturnInfo& info) {
                                               // Buying doesn't reset the tower. The text follows
                                               // when the counter notification arrives, and the
                                               // player then presses the button again.
                                               if (info.confirm)
                                                   m_environment.send(std::make_shared<ExpeditionBuyTimesRequest>());
                                           });
}

// The role steps back only when both flags are false. If either is set it stays, the target at its
// point is cleared and the arrow moves on.
void ExpeditionUI::onChallengeAnswer(const ExpeditionChallengeAnswer& cmd)
{
    if (!cmd.isWin && !cmd.isAllDie) {
        continuaBack();
    } else {
        if (ExpeditionBar* bar = curExpeBar())
            bar->clearTagertRole(m_curRolePointIndex, true);
        setArrows();
    }
    setFloorTouchable(true);
}

void ExpeditionUI::onGetAwardAnswer(const ExpeditionGetAwardAnswer& cmd)
{
    if (auto popup = std::dynamic_pointer_cast<ExpeditionAwardUI>(
            ui::KvUIManager::showUI(ExpeditionAwardUI::REG_UI_NAME, true, true))) {
        popup->setInfo(cmd.awardInfo, static_cast<std::int32_t>(cmd.expeMapIndex));
        popup->setpopUpBGEvent();
    }
    if (ExpeditionBar* bar = curExpeBar())
        bar->clearTagertRole(m_curRolePointIndex, false);
    setFloorTouchable(true);
    if (m_model.awardMaxIndex() >= m_model.expeMaxTier())
        if (auto effect = ui::KvUIManager::showUIEffect(EXPEDITION_PASS, 0, 0, this, 1))
            effect->setTouchable(false);
}

void ExpeditionUI::expeditionResetAnswer(const ExpeditionResetAnswer& cmd)
{
    if (!cmd.isSuccess)
        return;
    // Must come first, as it looks up the segments by the old index; after the reset it would
    // clear others.
    clearArrows();
    m_curRolePointIndex = 0;
    m_curExpeIndex = 1;
    m_curDir = Dir::DIR_RIGHT;
    if (m_pointBg) {
        m_pointBg->setY(ui::KvUIManager::uiView().y);
        stackBg();
    }
    for (const auto& bar : m_expeBarArray) {
        bar->setTextLv("", "");
        bar->clearAllPoints();
    }
    // Segments may be in any order of height after recycling, so they are stacked again before
    // setShowInfo, whose half-segment shift assumes the first one is on top.
    placeSegments();
    setFloorTouchable(true);
    setShowInfo();
    clearArrows();
    setArrows();
    setTimesText();
    if (m_model.challengeTimes() <= 1)
        m_environment.setTownRedPoint(false);
}

// Resets used and resets bought both change the number shown, so either counter refreshes the
// text.
void ExpeditionUI::refreshFailTimes(const PlayerCounterCheckNotify& cmd)
{
    for (const auto& item : cmd.counterItems)
        if (item && (item->itemFlag == game::SystemCounterFlag::EXPEDITION_CHALLENGE_TIMES ||
                     item->itemFlag == game::SystemCounterFlag::EXPEDITION_CHALLENGE_BUY_TIMES))
            setTimesText();
}

// The VIP level can change the resets left. This only ever turns the town's red point on; turning
// it off is left to expeditionResetAnswer.
void ExpeditionUI::onVipLevelChange()
{
    setTimesText();
    const auto& player = game::LocalPlayerManager::localPlayerInfo();
    const std::int32_t open = base::JSONUtil::getInt(game::NumberSetting::configObj(), {"expeditionOpenLevel"});
    if (player && static_cast<std::int32_t>(player->level) >= open && m_model.challengeTimes() > 0)
        m_environment.setTownRedPoint(true);
}

// Serves both the matrix notification and the change answer, so the same leader may be reported
// twice; the comparison keeps the figure from being rebuilt for nothing. Before the segments exist
// only the id is stored, and setShowInfo uses it later.
void ExpeditionUI::onMatrixCheckHander()
{
    const std::string leader = m_environment.leaderMerId();
    if (leader == m_headerId)
        return;
    m_headerId = leader;
    if (!m_expeBarArray.empty())
        chageRole(m_headerId);
}

void ExpeditionUI::onSoulCheck(const SoulCheckNotify& cmd)
{
    if (cmd.usedSoulEquipCode == m_sourCode)
        return;
    // The code is noted even without a role; chageRole asks the environment for it when it makes
    // one.
    m_sourCode = cmd.usedSoulEquipCode;
    if (!m_expeBarArray.empty() && m_role)
        m_role->setSoulEquip(m_sourCode);
}

} // namespace kv::world

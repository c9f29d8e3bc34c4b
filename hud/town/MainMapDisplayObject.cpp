/*
 * Builds one town building with its picture, name plate, press light and red mark, and opens the
 * window that belongs to its feature code. A tap normally waits a moment on the UI juggler; then
 * onDoFunction looks the code up in the opening table, asks the feature gate and shows the window
 * or a refusal. Level-up messages repaint the name as open or locked. The gem building also
 * follows its free times with a timed wait and the arena building its challenges, and both report
 * through the same campaign prompt event. init has to run first, since it creates the parts and
 * the subscriptions.
 */
#include "hud/town/MainMapDisplayObject.h"

#include <algorithm>

#include "base/Environment.h"
#include "base/JSONUtil.h"
#include "engine/core/JugglerManager.h"
#include "engine/sound/GameSoundManager.h"
#include "game/GameContext.h"
#include "game/arena/ArenaManager.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/NumberSetting.h"
#include "hud/HudArt.h"
#include "hud/HudGates.h"
#include "hud/HudServices.h"
#include "hud/town/MainMapFuncationTypeList.h"
#include "kit/Scale9Image.h"
#include "net/GameClient.h"
#include "net/messages/bag/gem.h"
#include "net/messages/login/player.h"
#include "net/messages/mail/countDown.h"
#include "net/messages/records/player.h"
#include "platform/Log.h"
#include "scene/animation/DelayedCall.h"
#include "scene/animation/Juggler.h"
#include "scene/display/Quad.h"
#include "scene/touch/TouchEvent.h"
#include "scene/touch/TouchPhase.h"
#include "scene_events/Event.h"
#include "ui/KvUIManager.h"
#include "ui/WindowName.h"
#include "ui/box/MessageManager.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/controls/KvTextField.h"
#include "ui/effect/CommonEffect.h"
#include "ui/font/GameFontManager.h"
#include "ui/text/DiversityManager.h"

namespace kv::hud {

using List = MainMapFuncationTypeList;

namespace {

constexpr std::string_view kOpenSound = ui::CommonEffect::COMMON_UI_OPEN_SOUND_RES;

// The value matters only as the difference between two readings in onTouch, one at the press and
// one at the release.
std::int64_t now()
{
    HudServices* run = HudServices::current();
    return run ? run->sources().clock() : base::Environment::getTimer();
}

// One row of the table below. centred is read only when center is false, because centerShowUI is
// not given it. An empty window makes a tap answer with the not-open message.
struct Opening {
    std::string_view code;
    std::string_view window;
    bool center; // centerShowUI instead of showUI
    bool popup;
    bool centred;
};

// Which window each building opens and how (its gate is HudGates::ofBuilding).
constexpr Opening kOpenings[] = {
    {List::GO, ui::WindowName::actMapUI, false, false, false},
    {List::GEM, ui::WindowName::gemBoxUI, false, true, true},
    {List::HERO, ui::WindowName::HeroChallengeUI, false, true, false},
    {List::SOUL, ui::WindowName::soulUI, false, true, false},
    {List::ACTIVITY, ui::WindowName::activityUI, true, true, false},
    {List::ARENA, ui::WindowName::ArenaUI, true, true, false},
    {List::RANKING, "", false, false, false},
    {List::FRIEND, ui::WindowName::FriendNewUI, true, true, false},
    {List::MAIL, ui::WindowName::MailUI, true, true, false},
    {List::SHOP, ui::WindowName::shopRandomUI, false, true, true},
    {List::RANK, ui::WindowName::rankUI, false, true, true},
    {List::MERANALYZE, ui::WindowName::merAnalyzeUI, false, true, true},
    {List::MERCENARYCOPY, ui::WindowName::MercenaryCopyUI, false, true, true},
    {List::EXPEDITION, ui::WindowName::ExpeditionUI, false, false, false},
};

const Opening* openingOf(std::string_view code)
{
    for (const Opening& opening : kOpenings)
        if (opening.code == code)
            return &opening;
    return nullptr;
}

} // namespace

// Adds 20 to the measured name, so a text 150 wide asks for 170; a short name falls back to the
// minimum width.
double MainMapDisplayObject::plateWidthFor(double textWidth) { return std::max(PLATE_MIN_WIDTH, textWidth + 20); }

// A building without a gate gives 0, which playerLevelCheck reads as open at every level.
std::int32_t MainMapDisplayObject::openLevelOf(std::string_view type)
{
    const auto gate = HudGates::ofBuilding(type);
    return gate ? static_cast<std::int32_t>(gate->openLevel()) : 0;
}

MainMapDisplayObject::MainMapDisplayObject(std::string type)
    : m_type(std::move(type))
{
}

MainMapDisplayObject::~MainMapDisplayObject()
{
    // Waits on the UI juggler must not call a building that is gone.
    if (scene::Juggler* juggler = engine::JugglerManager::uiJuggler()) {
        for (auto* call : {m_delecall.get(), m_delayCall.get()})
            if (call)
                juggler->remove(call);
    }
}

void MainMapDisplayObject::init()
{
    m_picturesUse = ui::AtlasUse(PICTURES);
    m_picture = HudArt::image(PICTURES, m_type, 160, 160, 0x7A5230);
    // The picture stands on the building's origin, the plate below it.
    m_picture->setX(-m_picture->width() * 0.5);
    // A picture of 160 by 160 lands at (-80, -160), with its bottom centre on the origin.
    m_picture->setY(-m_picture->height());
    addChild(m_picture);

    const std::string name = List::getFuncationName(m_type);
    m_textField = std::make_shared<ui::KvTextField>(280, 27, name,
                                                    ui::KvUIBase::defaultFontName().empty()
                                                        ? std::string(ui::GameFontManager::NORMAL_FONT_NAME)
                                                        : ui::KvUIBase::defaultFontName(),
                                                    20, OPEN_COLOR);
    m_textField->setHAlign("center");
    m_textField->setVAlign("center");
    m_textField->setNativeFilters(std::vector<platform::TextFilter>{ui::CommonComponentManager::glowFilter()});
    m_textField->setTouchable(false);
    // Half of the field's width of 280 centres the name on the origin, and the negative vertical
    // pivot moves it 5 down, onto the plate.
    m_textField->setPivotX(140);
    m_textField->setPivotY(-5);
    const double plateWidth = plateWidthFor(m_textField->textBounds().width);
    if (auto textures = ui::CommonComponentManager::getScale9Textures("mainBg")) {
        auto plate = std::make_shared<kit::Scale9Image>(textures, 1);
        plate->setWidth(plateWidth);
        plate->setHeight(PLATE_HEIGHT);
        m_bgImg = plate;
    } else {
        // Without the shared plate textures a plain quad of the same size stands in, so the layout
        // below stays the same.
        m_bgImg = std::make_shared<scene::Quad>(plateWidth, PLATE_HEIGHT, 0x2A1A0E);
    }
    // The half width is cut to a whole number: a plate 175 wide gets a pivot of 87.
    m_bgImg->setPivotX(static_cast<double>(static_cast<std::int64_t>(plateWidth / 2)));
    m_bgImg->setTouchable(false);
    addChild(m_bgImg);
    addChild(m_textField);

    // A soft light behind the pressed building.
    m_spectacleImg = std::make_shared<scene::Quad>(10, 10, 0xFFF0A0);
    m_spectacleImg->setAlpha(0.35);
    m_spectacleImg->setVisible(false);
    m_spectacleImg->setTouchable(false);
    // Index 0 puts the light behind the picture. Its size of 10 by 10 lasts only until the first
    // press measures the picture.
    addChildAt(m_spectacleImg, 0);

    m_redPoint = HudArt::redPoint();
    m_redPoint->setScaleX(0.6);
    m_redPoint->setScaleY(0.6);
    m_redPoint->setPivotX(static_cast<double>(static_cast<std::int64_t>(m_redPoint->width() / 2)));
    // Places the mark by the plate's right end: a plate 200 wide and a mark 24 wide give x 88.
    m_redPoint->setX(m_bgImg->x() + plateWidth * 0.5 - m_redPoint->width() * 0.5);
    m_redPoint->setY(m_bgImg->y());
    m_redPoint->setTouchable(false);
    m_redPoint->setVisible(false);
    addChild(m_redPoint);

    m_touch = subscribe(scene::TouchEvent::TOUCH, [this](scene::Event& event) {
        if (auto* touch = dynamic_cast<scene::TouchEvent*>(&event))
            onTouch(*touch);
    });
    // Gives the name its first look without waiting for a level-up message; m_textField must exist
    // by now.
    playerLevelCheck();
    m_listeners.onAny<net::messages::PlayerLevelUpNotify>([this] { playerLevelCheck(); });
    if (m_type == List::GEM)
        m_listeners.on<net::messages::BuyGemAnswer>(
            [this](const net::messages::BuyGemAnswer& answer) { onBuyGemAnswer(answer); });
    if (m_type == List::ARENA) {
        // The challenges left come with the counters: a fresh count is read as soon as it arrives.
        m_listeners.onAny<net::messages::PlayerCountDownCheckNotify, net::messages::PlayerCounterCheckNotify>(
            [this] { arenaRefreshGold(); });
        m_listeners.onAny<net::messages::PlayerLevelUpNotify>([this] { levelUpCheckPoint(); });
    }
}

// Ready needs everything at once: manager and player present, no countdown running, at least one
// challenge left and the open level reached. If any of these is missing the prompt is sent with
// false.
void MainMapDisplayObject::arenaRefreshGold()
{
    const game::ArenaManager* arena = game::ArenaManager::current();
    const auto& player = game::LocalPlayerManager::localPlayerInfo();
    const bool ready = arena && player && game::ArenaManager::ArenaCountDwon() < 1 && arena->getArenaLeftTimes() >= 1 &&
                       static_cast<std::int64_t>(player->level) >= arena->getOpenLevel();
    tellCampaign(List::ARENA, ready);
}

// Code and state travel together in the event, so one event type serves both the gem and the arena
// building.
void MainMapDisplayObject::tellCampaign(std::string_view type, bool shown)
{
    scene::Event event(CAMPAIGN_PROMPT, true, CampaignPrompt{std::string(type), shown});
    dispatchEvent(event);
}

// Compares for equality, so the prompt belongs to the level that opens the arena: with an open
// level of 20, reaching 20 sends it and reaching 21 does not.
void MainMapDisplayObject::levelUpCheckPoint()
{
    const game::ArenaManager* arena = game::ArenaManager::current();
    const auto& player = game::LocalPlayerManager::localPlayerInfo();
    if (!arena || !player || static_cast<std::int64_t>(player->level) != arena->getOpenLevel())
        return;
    tellCampaign(List::ARENA, true);
}

// Starts the gem building's state afresh from a server answer: the old effect goes, then either
// something is free now or a wait for the next free time begins.
void MainMapDisplayObject::onBuyGemAnswer(const net::messages::BuyGemAnswer& answer)
{
    if (m_gemEff) {
        m_gemEff->removeFromParent();
        m_gemEff->dispose();
        m_gemEff.reset();
    }
    m_gemShown = false;
    // Without running HUD services the maximum is 0, so goldLeft is false and only the gem time
    // can make the building ready.
    const std::int32_t freeMax = HudServices::ask(&HudSources::freeTimes, 0);
    const bool goldLeft = static_cast<std::int64_t>(answer.usedFreeTimes) < freeMax;
    // There are two separate ways to be ready. The gold one needs the daily condition, a free time
    // left and its wait below 1; the gem one needs only its own wait below 1.
    const bool ready = (HudServices::ask(&HudSources::isDayFreeTimes, false) && goldLeft && answer.nextFreeTime < 1) ||
                       answer.nextGemFreeTime < 1;
    scene::Juggler* juggler = engine::JugglerManager::uiJuggler();
    // This wait was set for the previous answer; left on the juggler it would fire alongside the
    // new one.
    if (m_delecall && juggler)
        juggler->remove(m_delecall.get());
    m_delecall.reset();
    if (ready) {
        playGemEff();
        return;
    }
    if (m_gemEverShown && m_redPoint)
        m_redPoint->setVisible(false);
    tellCampaign(List::GEM, false);
    // While free gold times are left the nearer of the two waits counts. With 300 for gold and
    // 7200 for gem it waits 300 seconds, but once the gold times are used up it waits 7200.
    m_timeNum = goldLeft ? std::min(answer.nextFreeTime, answer.nextGemFreeTime) : answer.nextGemFreeTime;
    // The starting point from which playGemEff measures how much of the wait has passed.
    m_severOldtime = game::LocalPlayerManager::serverTimeMS();
    if (juggler)
        m_delecall = juggler->delayCall([this] { playGemEff(); }, m_timeNum);
}

void MainMapDisplayObject::playGemEff()
{
    // The UI juggler runs on scaled game time: the wait is over only when the server's clock says so.
    const double passed = game::LocalPlayerManager::serverTimeMS() - m_severOldtime;
    scene::Juggler* juggler = engine::JugglerManager::uiJuggler();
    // Reached only when no wait is pending or from the wait's own call, which is done with.
    m_delecall.reset();
    // m_timeNum is in seconds, passed in milliseconds. For a wait of 300 with 240000 passed,
    // 300000 is still greater, so a new call is set for the remaining 60 seconds.
    if (m_timeNum * 1000 > passed) {
        if (juggler)
            m_delecall = juggler->delayCall([this] { playGemEff(); }, m_timeNum - passed / 1000);
        return;
    }
    m_timeNum = 0;
    // The old effect goes first, so a repeated call does not stack a second one on the building.
    if (m_gemEff) {
        m_gemEff->removeFromParent();
        m_gemEff->dispose();
    }
    m_gemEff = ui::KvUIManager::showUIEffect(GEM_EFF_CODE, 0, 0, nullptr, -1, {}, this);
    m_gemShown = true;
    m_gemEverShown = true;
    if (m_redPoint)
        m_redPoint->setVisible(true);
    tellCampaign(List::GEM, true);
}

// Shows through the name's colour and glow whether the player's level reaches the open level. This
// is only the look; whether a tap opens the window is decided by the gate in onDoFunction.
void MainMapDisplayObject::playerLevelCheck()
{
    if (!m_textField)
        return;
    const std::int32_t level = openLevelOf(m_type);
    const auto& player = game::LocalPlayerManager::localPlayerInfo();
    const bool open = level <= 0 || (player && static_cast<std::int64_t>(player->level) >= level);
    if (open) {
        m_textField->setColor(OPEN_COLOR);
        m_textField->setNativeFilters(std::vector<platform::TextFilter>{ui::CommonComponentManager::glowFilter()});
        return;
    }
    // With a level gate but no player known yet, the name keeps the look it has, which after init
    // is the open one.
    if (!player)
        return;
    m_textField->setColor(LOCKED_COLOR);
    platform::TextFilter glow;
    glow.kind = platform::TextFilter::Kind::Glow;
    glow.color = 0x1F1F1F;
    glow.alpha = 1;
    glow.blurX = 3;
    glow.blurY = 3;
    glow.strength = 20;
    glow.quality = 1;
    m_textField->setNativeFilters(std::vector<platform::TextFilter>{glow});
}

// A press shows the light and shrinks the building slightly; the release undoes both before it
// decides whether this was a tap.
void MainMapDisplayObject::onTouch(scene::TouchEvent& event)
{
    scene::Touch* touch = event.getTouch(this);
    if (!touch)
        return;
    const std::string_view phase = touch->phase();
    if (phase == scene::TouchPhase::MOVED) {
        m_moved = true;
    } else if (phase == scene::TouchPhase::BEGAN) {
        // A drag of an earlier press never decides this one.
        m_moved = false;
        m_lastTouchTime = now();
        // Measured once, on the first press. A picture at (-80, -160) of 160 by 160 gives a light
        // at (-100, -200) of 200 by 200: 20 beyond each side, 40 above, and level with the
        // picture's bottom.
        if (!m_measured && m_picture) {
            m_measured = true;
            const scene::Rectangle bounds = m_picture->getBounds(this);
            m_spectacleImg->setX(bounds.x - 20);
            m_spectacleImg->setY(bounds.y - 40);
            m_spectacleImg->setWidth(std::max(1.0, bounds.width + 40));
            m_spectacleImg->setHeight(std::max(1.0, bounds.height + 40));
        }
        m_spectacleImg->setVisible(true);
        setScaleX(0.95);
        setScaleY(0.95);
    } else if (phase == scene::TouchPhase::ENDED) {
        setScaleX(1);
        setScaleY(1);
        m_spectacleImg->setVisible(false);
        engine::GameSoundManager::playEffectSound(kOpenSound);
        // Only a press that both moved and lasted longer than MOVED_TAP_MS counts as a drag. A
        // quick press with some movement, or a long one without, still opens the window.
        if (m_moved && now() - m_lastTouchTime > MOVED_TAP_MS) {
            m_moved = false;
            return;
        }
        scene::Juggler* juggler = engine::JugglerManager::uiJuggler();
        // A second tap during the delay replaces the waiting call, so the two taps lead to one
        // opening.
        if (m_delayCall) {
            if (juggler)
                juggler->remove(m_delayCall.get());
            m_delayCall.reset();
        }
        // Without a UI juggler there is nothing to run the delay, so the window opens at once.
        if (!juggler) {
            onDoFunction();
            return;
        }
        m_delayCall = juggler->delayCall([this] { onDoFunction(); }, OPEN_DELAY_S);
    }
}

namespace {

// A building whose feature the player cannot have yet still answers the tap.
bool notOpenYet(std::string_view code)
{
    const std::string name[] = {ui::DiversityManager::getString("MainMapFuncationTypeList", code)};
    ui::MessageManager::showLiteMessage(ui::DiversityManager::getString("Common", "funcNotOpen", name));
    // The constant false lets onDoFunction return this call directly as its own failed result.
    return false;
}

} // namespace

bool MainMapDisplayObject::onDoFunction()
{
    // The delay has fired or was never set, so its handle is dropped and a later tap finds nothing
    // to cancel.
    m_delayCall.reset();
    const Opening* opening = openingOf(m_type);
    if (!opening || opening->window.empty())
        return notOpenYet(m_type);
    // A building without a gate of its own counts as open.
    const game::FeatureGate gate = HudGates::ofBuilding(m_type).value_or(game::FeatureGate::always());
    const game::FeatureGate::Answer answer = gate.answer();
    if (answer == game::FeatureGate::Answer::SwitchedOff)
        return notOpenYet(m_type);
    // SwitchedOff was answered above with the general message; any other refusal is handed to the
    // gate together with its reason.
    if (answer != game::FeatureGate::Answer::Open) {
        gate.refuse(answer);
        return false;
    }
    if (m_type == List::GO && !ui::KvUIManager::isRegUI(opening->window) && ui::KvUIManager::isRegUI(FORMATION_UI)) {
        // A run without the campaign screen (a test's): the road to a battle goes through the formation screen,
        // as the campaign sends a player whose formation has no leader.
        ui::KvUIManager::showUI(FORMATION_UI, true, false);
        return true;
    }
    const bool shown = opening->center
                           ? ui::KvUIManager::centerShowUI(opening->window, opening->popup) != nullptr
                           : ui::KvUIManager::showUI(opening->window, opening->popup, opening->centred) != nullptr;
    // A window that could not be shown ends in the not-open message and false, so the tap is still
    // answered.
    return shown || notOpenYet(m_type);
}

} // namespace kv::hud

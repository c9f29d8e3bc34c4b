/*
 * Runs the column of buttons at the left of the main scene, showing those whose feature is open
 * and closing the gaps between them. onConstructed makes sure each button field is filled, records
 * the layout's positions and wires the taps, so the later methods use the buttons without null
 * tests. Entering the world or gaining a level restacks the column, and a counter notification
 * starts or stops the effect on the arena button. recoveryToInit puts the recorded positions back.
 */
#include "hud/left/LeftUI.h"

#include "base/Numbers.h"
#include "engine/sound/GameSoundManager.h"
#include "game/misc/ChangeCDKeyUI.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/PeriodCounterManager.h"
#include "hud/HudArt.h"
#include "hud/HudGates.h"
#include "hud/HudServices.h"
#include "net/messages/login/player.h"
#include "net/messages/records/player.h"
#include "platform/Log.h"
#include "scene_events/Event.h"
#include "ui/KvUIManager.h"
#include "ui/WindowName.h"
#include "ui/controls/KvButton.h"
#include "ui/effect/CommonEffect.h"

namespace kv::hud {

using namespace net::messages;

namespace {

constexpr std::string_view kOpenSound = ui::CommonEffect::COMMON_UI_OPEN_SOUND_RES;
constexpr std::string_view kShopSound = ui::CommonEffect::SHOP_OPEN_SOUND_RES;
constexpr std::string_view kClickSound = ui::CommonEffect::COMMON_CLICK_SOUND_RES;

} // namespace

// The reader supplies the level at which the lottery opens; it may be empty, and buttonGate then
// uses 0.
LeftUI::LeftUI(game::FeatureGate::LevelReader lotteryOpenLevel)
    : KvUIBase(LAYOUT)
    , m_lotteryOpenLevel(std::move(lotteryOpenLevel))
{
    member("shopbutton", m_shopbutton);
    member("lotteryButton", m_lotteryButton);
    member("heroButton", m_heroButton);
    member("rankbutton", m_rankbutton);
    member("loginBonusButton", m_loginBonusButton);
}

LeftUI::~LeftUI() = default;

ui::KvButton* LeftUI::button(std::string_view name) const { return find<ui::KvButton>(name); }

ui::KvUIBase::DisplayObjectPtr LeftUI::getOtherComponent(const ui::LayoutChild& child)
{
    if (child.base == ui::LayoutBase::ImageButton)
        return HudArt::imageButton(UI_RES, child);
    return nullptr;
}

void LeftUI::onConstructed()
{
    for (auto* slot : {&m_shopbutton, &m_lotteryButton, &m_heroButton, &m_rankbutton, &m_loginBonusButton}) {
        if (!*slot) {
            platform::logWarning("left column: the layout lacks a button");
            *slot = std::make_shared<ui::KvButton>();
            (*slot)->setVisible(false);
        }
        // Taken before refreshButtons can move anything. The raw pointers stay valid as long as
        // the button fields keep their objects.
        m_layoutY.emplace_back(slot->get(), (*slot)->y());
    }
    // The layout's own distance between its first two buttons becomes the step of the whole
    // column: shop at y = 100 and lottery at 170 give 70.
    m_buttonSpace = base::toInt32(m_lotteryButton->y() - m_shopbutton->y());
    m_listeners.onAny<EnterWorldAnswer, PlayerLevelUpNotify>([this] { refreshButtons(); });
    m_listeners.onAny<PlayerCounterCheckNotify>([this] { refreshAreaTimes(); });
    const auto on = [](const std::shared_ptr<ui::KvButton>& target, std::function<void()> action) {
        target->addEventListener(scene::Event::TRIGGERED, [action = std::move(action)](scene::Event&) { action(); });
    };
    on(m_shopbutton, [] {
        engine::GameSoundManager::playEffectSound(kShopSound);
        // The column asks for a gift code, whatever mode the friend screen left the dialog in.
        if (auto dialog = std::dynamic_pointer_cast<game::ChangeCDKeyUI>(
                ui::KvUIManager::getRegedUIInstance(ui::WindowName::cdKeyUI)))
            dialog->setOpenFromFriendNewUI(false);
        ui::KvUIManager::centerShowUI(ui::WindowName::cdKeyUI, true);
    });
    on(m_lotteryButton, [] {
        engine::GameSoundManager::playEffectSound(kClickSound);
        ui::KvUIManager::centerShowUI(ui::WindowName::lotteryUI, true);
    });
    on(m_heroButton, [] {
        // The sound depends on the window having opened, unlike the two buttons above, which play
        // theirs first.
        if (ui::KvUIManager::showUI(ui::WindowName::HeroChallengeUI, true, false))
            engine::GameSoundManager::playEffectSound(kOpenSound);
    });
    for (const auto& [target, window] : {std::pair{m_rankbutton, ui::WindowName::ArenaUI},
                                         std::pair{m_loginBonusButton, ui::WindowName::LoginBonusUI}}) {
        // Copies the window name into the handler, since the list the loop runs over is gone by
        // the time of a tap.
        on(target, [name = window] {
            if (ui::KvUIManager::centerShowUI(name, true))
                engine::GameSoundManager::playEffectSound(kOpenSound);
        });
    }
}

void LeftUI::onUIViewChanged(const scene::Rectangle& before)
{
    KvUIBase::onUIViewChanged(before);
    // At the visible top-left corner, as the head panel above it.
    if (thisUiIsShow()) {
        setX(ui::KvUIManager::uiView().x);
        setY(ui::KvUIManager::uiView().y);
    }
}

void LeftUI::onShowUI()
{
    setX(ui::KvUIManager::uiView().x);
    setY(ui::KvUIManager::uiView().y);
    KvUIBase::onShowUI();
}

void LeftUI::recoveryToInit()
{
    // The effect is stopped first; then the buttons return to their layout places and are shown,
    // until the next refreshButtons applies the gates again.
    stopArenaEffect();
    for (const auto& [target, y] : m_layoutY) {
        target->setY(y);
        target->setVisible(true);
    }
}

// The lottery gate depends on this object's level reader, so it is built here; the other buttons
// use the static gateOf, which needs no instance and leaves a name it does not know always open.
game::FeatureGate LeftUI::buttonGate(std::string_view button) const
{
    if (button == "lotteryButton")
        return game::FeatureGate([reader = m_lotteryOpenLevel] { return reader ? reader() : std::int64_t{0}; });
    return gateOf(button);
}

game::FeatureGate LeftUI::gateOf(std::string_view button)
{
    if (button == "heroButton")
        return HudGates::hero();
    if (button == "rankbutton")
        return HudGates::arena();
    if (button == "loginBonusButton")
        return HudGates::loginBonus();
    return game::FeatureGate::always();
}

// Shows the buttons whose gate answers Open and stacks them without gaps below the shop button,
// which itself has no gate and never moves here. Without a player record the column stays as it
// is.
void LeftUI::refreshButtons()
{
    if (!game::LocalPlayerManager::localPlayerInfo())
        return;
    std::vector<ui::KvButton*> shown;
    for (const auto& [target, name] :
         {std::pair{m_lotteryButton.get(), "lotteryButton"}, std::pair{m_heroButton.get(), "heroButton"},
          std::pair{m_rankbutton.get(), "rankbutton"}, std::pair{m_loginBonusButton.get(), "loginBonusButton"}}) {
        const bool open = buttonGate(name).answer() == game::FeatureGate::Answer::Open;
        target->setVisible(open);
        if (open)
            shown.push_back(target);
    }
    ui::KvButton* previous = m_shopbutton.get();
    for (ui::KvButton* target : shown) {
        // Each button is placed from the one before it, already moved. With the shop at 100, a
        // step of 70 and the hero button closed, lottery, arena and login bonus stand at 170, 240
        // and 310. Starting from the fixed shop button makes repeated calls give the same result.
        target->setY(previous->y() + m_buttonSpace);
        previous = target;
    }
}

void LeftUI::refreshAreaTimes()
{
    // Visibility is set by refreshButtons from the arena gate, so a closed arena gets no effect.
    if (!m_rankbutton->visible())
        return;
    using Flag = game::SystemCounterFlag;
    // Attempts left: the base number plus two counters that add to it, less those used. For
    // example 5 + 2 + 0 - 7 = 0 stops the effect, while one more bought attempt starts it. The
    // cast makes the sum 64 bits wide from its first term.
    const std::int64_t left = static_cast<std::int64_t>(HudServices::ask(&HudSources::arenaChallengeNum, 0)) +
                              game::PeriodCounterManager::getCounterNumOfTiming(Flag::BUY_ARENA_COUNT) +
                              game::PeriodCounterManager::getCounterNumOfTiming(Flag::ARENA_COUNT_INACT) -
                              game::PeriodCounterManager::getCounterNumOfTiming(Flag::ARENA_COUNT);
    if (left < 1) {
        stopArenaEffect();
        return;
    }
    // Counter notifications may come often; an effect already running is kept rather than started
    // twice.
    if (m_arenaEffect)
        return;
    // The middle of the button in whole units: a width of 61 gives x = 30.
    const std::int32_t x = base::toInt32(m_rankbutton->width()) >> 1;
    const std::int32_t y = base::toInt32(m_rankbutton->height()) >> 1;
    m_arenaEffect = ui::KvUIManager::showUIEffect(LEFT_ARENA_EFFECT, x, y, this, -1, {}, m_rankbutton.get());
    // The effect lies over the button and must not take its taps. If none was made the field stays
    // empty, and the next notification tries again.
    if (m_arenaEffect)
        m_arenaEffect->setTouchable(false);
}

// Clearing the field matters as much as the disposal, because refreshAreaTimes takes a filled
// field to mean that the effect is running. Calling this with no effect does nothing.
void LeftUI::stopArenaEffect()
{
    if (!m_arenaEffect)
        return;
    m_arenaEffect->removeFromParent();
    m_arenaEffect->dispose();
    m_arenaEffect.reset();
}

} // namespace kv::hud

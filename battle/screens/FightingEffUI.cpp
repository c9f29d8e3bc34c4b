/*
 * Turns a score notify into a timed sequence of delayed calls on the UI juggler: a wait, the old
 * total on screen, the gain beside it, a stepped count-up, then a close. Each stage books the next
 * through later(), which keeps the calls in m_calls so that stopCalls() can cancel the chain at
 * any point. The stages share m_totalScore and m_countNum, so one count-up is meant to run at a
 * time; the time limiter holds off further notifies while it does. While the loading screen is up,
 * the notify is stored instead of shown.
 */
#include "battle/screens/FightingEffUI.h"

#include <algorithm>
#include <string>

#include "battle/playback/BattleManager.h"
#include "battle/screens/BattleLoadingUI.h"
#include "engine/basic/KvEng.h"
#include "engine/core/JugglerManager.h"
#include "game/GameContext.h"
#include "net/GameClient.h"
#include "net/messages/login/player.h"
#include "scene/animation/DelayedCall.h"
#include "scene/animation/Juggler.h"
#include "scene/display/Image.h"
#include "scene/display/Quad.h"
#include "ui/KvUIManager.h"
#include "ui/controls/KvTextField.h"
#include "ui/font/GameFontManager.h"
#include "ui/kit/WindowKit.h"
#include "ui/layout/LayoutChild.h"
#include "ui/layout/Placeholders.h"
#include "ui/texture/UITextureCache.h"

namespace kv::battle {

using net::messages::PlayerScoreChangeNotify;

FightingEffUI::FightingEffUI(net::GameClient* client)
    : KvUIBase(LAYOUT)
    , m_client(client)
{
    // The layout's children are bound to these fields by name. A child may be absent, so later
    // uses test the pointer first.
    member("txtfightingNum", m_txtfightingNum);
    member("textAddNum", m_textAddNum);
    member("iconAdd", m_iconAdd);
    // Must exist before the layout is parsed, because onParseUIComponent adds to it without a null
    // check.
    m_flateenSprite = std::make_shared<scene::Sprite>();
    if (m_client)
        m_scoreListener = m_client->on<PlayerScoreChangeNotify>(this, &FightingEffUI::onFightingCheckNotify);
}

// Pending calls capture a raw this, so they have to leave the juggler before the object goes.
FightingEffUI::~FightingEffUI() { stopCalls(); }

std::vector<std::string> FightingEffUI::uiTextureResList() const { return {std::string(UI_RES)}; }

ui::KvUIBase::DisplayObjectPtr FightingEffUI::getOtherComponent(const ui::LayoutChild& child)
{
    if (child.base != ui::LayoutBase::Image)
        return nullptr;
    return ui::WindowKit::childImage(UI_RES, child, ui::WindowKit::Size::Frame);
}

void FightingEffUI::onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& display)
{
    // The backgrounds draw as one batch under the changing numbers.
    if (display && child.name.find("bg_") != std::string::npos)
        m_flateenSprite->addChild(display);
}

void FightingEffUI::onConstructed()
{
    if (m_txtfightingNum)
        m_txtfightingNum->setFontName(ui::GameFontManager::NORMAL_DAMAGE_NUMBER_FONT);
    if (m_textAddNum)
        m_textAddNum->setFontName(ui::GameFontManager::HEALTH_NUMBER_FONT);
    // Flattened after parsing has added the backgrounds. Index 0 then puts the batch behind the
    // texts and the plus icon.
    m_flateenSprite->flatten();
    addChildAt(m_flateenSprite, 0);
    setTouchable(false);
}

ui::KvUIBase::DisplayObjectPtr FightingEffUI::getPopupMarkDisplay()
{
    const auto& eng = engine::KvEng::instance();
    auto mark = std::make_shared<scene::Quad>(eng.sceneWidth(), eng.sceneHeight(), 0x000000);
    mark->setAlpha(0.1);
    return mark;
}

// Without a UI juggler the call is dropped, not run at once. Calls that have left the juggler are
// purged on each use, which keeps m_calls from growing over many pop-ups.
void FightingEffUI::later(std::function<void()> call, double seconds, std::int32_t repeat)
{
    scene::Juggler* juggler = engine::JugglerManager::uiJuggler();
    if (!juggler)
        return;
    std::erase_if(m_calls, [juggler](const auto& c) { return !juggler->contains(c.get()); });
    auto delayed = std::make_shared<scene::DelayedCall>(std::move(call), seconds);
    delayed->setRepeatCount(repeat);
    juggler->add(delayed);
    m_calls.push_back(std::move(delayed));
}

void FightingEffUI::stopCalls()
{
    if (scene::Juggler* juggler = engine::JugglerManager::uiJuggler()) {
        for (const auto& call : m_calls)
            juggler->remove(call.get());
    }
    m_calls.clear();
}

void FightingEffUI::onFightingCheckNotify(const PlayerScoreChangeNotify& score)
{
    // The lambda runs 0.4 s after this handler returns, so it needs its own copy of the message,
    // not the reference.
    auto notify = std::make_shared<const PlayerScoreChangeNotify>(score);
    later([this, notify] { isShowLodingUI(notify); }, 0.4);
}

void FightingEffUI::isShowLodingUI(const std::shared_ptr<const PlayerScoreChangeNotify>& cmd)
{
    if (!cmd)
        return;
    // Set before the limiter check: a dropped notify still updates the total on which a running
    // count-up ends.
    m_totalScore = cmd->totalScore;
    // Only a notify that is shown or kept starts the two seconds in which others are dropped.
    if (!m_keyTimeLimiter.checkTimeout(true))
        return;
    auto loading =
        std::dynamic_pointer_cast<BattleLoadingUI>(ui::KvUIManager::getRegedUIInstance(BattleLoadingUI::REG_UI_NAME));
    if (loading && loading->isShow()) {
        // Stored ahead of the sign check below, so readers of playerScoreChangeCmd() must look at
        // changeScore themselves.
        m_playerScoreChangeCmd = cmd;
        m_keyTimeLimiter.restartTime();
        return;
    }
    // A fall is never shown.
    if (cmd->changeScore < 1 || cmd->totalScore < 1)
        return;
    m_keyTimeLimiter.restartTime();
    // The old total is derived: a new total of 1025 with a gain of 25 starts at 1000. It is
    // written before the window shows, so no earlier number appears.
    if (m_txtfightingNum)
        m_txtfightingNum->setText(std::to_string(m_totalScore - cmd->changeScore));
    ui::KvUIManager::centerShowUI(REG_UI_NAME);
    if (m_iconAdd)
        m_iconAdd->setVisible(false);
    if (m_textAddNum) {
        m_textAddNum->setVisible(false);
        m_textAddNum->setText(std::to_string(cmd->changeScore));
    }
    const std::int32_t total = m_totalScore;
    const std::int32_t change = cmd->changeScore;
    later([this, total, change] { showAddfight(total, change); }, 0.5);
}

void FightingEffUI::showAddfight(std::int32_t total, std::int32_t change)
{
    m_countNum = 0;
    if (m_iconAdd)
        m_iconAdd->setVisible(true);
    if (m_textAddNum)
        m_textAddNum->setVisible(true);
    // Each bracket keeps the integer step at 1 or more: a gain of 2 takes one step, 3 / 3 = 1, 10
    // / 10 = 1. A larger step count for a small gain would give 0 and close the window at once.
    const std::int32_t steps = change < 3 ? 1 : change <= 9 ? 3 : 10;
    later([this, steps, total, change] { showFightingEff(steps, total, change); }, 0.1, steps);
}

void FightingEffUI::showFightingEff(std::int32_t steps, std::int32_t /*total*/, std::int32_t change)
{
    ++m_countNum;
    const std::int32_t increment = change / steps;
    if (increment == 0) {
        closeUI();
        return;
    }
    // Division drops the remainder, and the last step makes up for it. With a gain of 25 to 1025
    // in 10 steps the text runs 1002, 1004 up to 1018, then jumps to 1025.
    if (m_countNum < steps) {
        if (m_txtfightingNum)
            m_txtfightingNum->setText(std::to_string(m_totalScore - change + increment * m_countNum));
        return;
    }
    if (m_txtfightingNum)
        m_txtfightingNum->setText(std::to_string(m_totalScore));
    later([this] { closeUI(); }, 0.5);
}

void FightingEffUI::closeUI()
{
    m_playerScoreChangeCmd.reset();
    // shared_from_this needs an object that a shared_ptr owns.
    ui::KvUIManager::closeUI(std::static_pointer_cast<KvUIBase>(shared_from_this()));
}

} // namespace kv::battle

namespace kv::battle {

void FightingEffUI::clearPlayerState()
{
    // First of all, since a call still waiting could open the pop-up again after the reset.
    stopCalls();
    m_playerScoreChangeCmd.reset();
    m_countNum = 0;
    if (parent())
        ui::KvUIManager::closeUI(std::static_pointer_cast<KvUIBase>(shared_from_this()));
}

} // namespace kv::battle

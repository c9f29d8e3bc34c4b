/*
 * Sets when the shared prompt buttons show and what their taps do, working on controls borrowed
 * from a window. Praise and raid run in a loop: the show method offers the front notice, a tap
 * accepts that offer, and the show method then offers the next or hides the button. The fetch
 * button follows the clock instead, and the bonus button the counts the server sends.
 */
#include "hud/prompt/PromptButtons.h"

#include <memory>
#include <string>
#include <string_view>

#include "base/JSONUtil.h"
#include "base/TimeZone.h"
#include "engine/sound/GameSoundManager.h"
#include "game/GameContext.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/NumberSetting.h"
#include "hud/HudServices.h"
#include "hud/prompt/FetchSpWindows.h"
#include "hud/prompt/FriendPrompts.h"
#include "net/GameClient.h"
#include "net/messages/login/player.h"
#include "platform/Log.h"
#include "ui/kit/WindowKit.h"

namespace kv::hud {

namespace {
constexpr std::string_view kPromptClickSound = "effectSound/ui/clickButton.mp3";
}

void PromptButtons::place(scene::DisplayObject& window) const
{
    ui::WindowKit::placeAtVisibleBottomLeft(window, {fetchSp, bonus, rob, praise});
    // Must come after the buttons are placed, since the count is centred over the bonus button's
    // new position.
    ui::WindowKit::centreOver(bonus, {countBg, count});
}

void PromptButtons::refreshFetch() const
{
    const auto& player = game::LocalPlayerManager::localPlayerInfo();
    if (!player || !fetchSp)
        return;
    const base::JsonValue* list =
        base::JSONUtil::getObject(game::NumberSetting::configObj(), {"spSetting", "fetchSpList"}, nullptr);
    const auto now = base::TimeZone::toLocal(game::LocalPlayerManager::serverTimeMS());
    if (!now)
        return;
    // The test asks whether there is an answer, not whether it is yes: a false answer still hides
    // the button, and no answer leaves it alone.
    if (const auto show = FetchSpWindows::shows(list, *now, player->lastFetchSpTime))
        fetchSp->setVisible(*show);
}

void PromptButtons::showPraise() const
{
    // Offered whether or not the button is there: the offer is what a later tap answers.
    const bool waiting = FriendPrompts::offerNextPraise();
    if (praise)
        praise->setVisible(waiting);
}

void PromptButtons::showRob() const
{
    const bool waiting = FriendPrompts::offerNextRob();
    if (rob)
        rob->setVisible(waiting);
}

void PromptButtons::showBonus(bool value) const { ui::WindowKit::setVisible({bonus, count, countBg}, value); }

void PromptButtons::setCount(std::int32_t value) const
{
    if (count)
        count->setText(std::to_string(value));
}

void PromptButtons::countNotify(std::uint32_t times) const
{
    // A count of 0 hides the button, count and background and leaves the old text; 3 shows them
    // with "3".
    showBonus(times >= 1);
    if (times >= 1)
        setCount(static_cast<std::int32_t>(times));
}

void PromptButtons::onClickPraise() const
{
    if (FriendPrompts::acceptPraise())
        showPraise();
}

void PromptButtons::onClickRob() const
{
    if (FriendPrompts::acceptRob())
        showRob();
}

void PromptButtons::onClickFetchSp()
{
    // The tap hides nothing itself: a later refreshFetch() does that once lastFetchSpTime lies in
    // the current window.
    if (net::GameClient* client = game::GameContext::gameClient())
        client->sendNetComamnd(std::make_shared<net::messages::PlayerFetchSpRequest>());
}

void PromptButtons::onClickBonus()
{
    engine::GameSoundManager::playEffectSound(kPromptClickSound);
    if (!HudServices::ask(&HudSources::showBattleBonus, false))
        platform::logInfo("hud: no battle bonus to show");
}

} // namespace kv::hud

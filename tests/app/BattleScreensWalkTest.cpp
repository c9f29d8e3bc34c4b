// A fight played as the player sees it: the curtain closes over the town, the HUD shows both sides' bars over
// the battle, the battle ends on the result screen, and its OK takes the player back to the main scene.
// KV_WALK_SHOTS=DIR keeps the screenshots.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "app/ClientApp.h"
#include "app/PlayerScript.h"
#include "base/JSONUtil.h"
#include "battle/screens/BattleHitGoldUI.h"
#include "game/GameContext.h"
#include "hud/town/MainMapFuncationTypeList.h"
#include "net/messages/records/player.h"
#include "platform/files/FileRoot.h"
#include "tests/app/PlayerWalk.h"
#include "tests/app/WorldRecords.h"

namespace kv {
namespace {

using app::PlayerScript;
using app::PlayerState;
using Status = PlayerScript::Status;

const std::string kCurtain(ui::WindowName::battleLoadingUI);
const std::string kHud(ui::WindowName::battleUI);
const std::string kResult(ui::WindowName::battleWinLoseUI);
const std::string kHitGold(ui::WindowName::battleHitGoldUI);

// The walk's window shows the 1152 x 768 stage at its own size.
constexpr double kScale = static_cast<double>(app::ClientApp::kStageWidth) / 1152;
// Half the side of a coin's picture.
constexpr double kCoinHalf = 16;

Status fail(std::string& reason, std::string why)
{
    reason = std::move(why);
    return Status::Failed;
}

// The number a shown child reads (its first line), if it reads one.
std::optional<std::int64_t> numberOf(app::ClientApp& client, const std::string& window, const std::string& child)
{
    const std::optional<std::string> text = PlayerScript::textOf(client, window, child);
    if (!text || text->empty() || text->find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoll(*text);
}

// Back on the main scene: no battle screen left, the town's buildings or the campaign screen over them shown.
bool inTown(app::ClientApp& client)
{
    return !PlayerScript::isShown(client, kHud) && !PlayerScript::isShown(client, kCurtain) &&
           (PlayerScript::positionOf(client, PlayerScript::kTown, hud::MainMapFuncationTypeList::GO) ||
            PlayerScript::isShown(client, ui::WindowName::actMapUI));
}

TEST(BattleScreensWalk, AFightShowsTheCurtainTheHudAndTheResultWhoseOkReturnsToTheTown)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    walk.addAccount("fighter", "fighter-password", "Fighter");
    walk.startClient();
    auto script = walk.script();
    script->waitFor(PlayerState::Login).dismissNotice().typeAccount("fighter", "fighter-password");
    // The town has no road to a fight yet: the guide's GM command stands in for it.
    script->waitFor(PlayerState::World);
    test::PlayerWalk::gmLine(*script, "fight");
    script->waitForWindow(kCurtain)
        .waitForText(kCurtain, "Fighter", "txtLeftPlayer")
        .screenshot(walk.shotPath("battle-curtain"))
        .step("the closed curtain", [](app::ClientApp& client, std::string& why) {
            // The halves meet: both stand where the closed curtain has them.
            const auto up = PlayerScript::boundsOf(client, kCurtain, "bgUp");
            const auto down = PlayerScript::boundsOf(client, kCurtain, "bgDown");
            if (!up || !down || std::abs(up->y - down->y) > 1)
                return fail(why, "the curtain's halves do not meet");
            return Status::Done;
        });
    script
        ->waitUntil("the battle under its HUD",
                    [](app::ClientApp& client) {
                        return PlayerScript::isShown(client, kHud) && !PlayerScript::isShown(client, kCurtain);
                    })
        .waitFrames(60)
        .screenshot(walk.shotPath("battle-hud"))
        .step("the HUD over the battle",
              [](app::ClientApp& client, std::string& why) {
                  if (PlayerScript::isShown(client, kCurtain))
                      return fail(why, "the curtain did not close");
                  if (!PlayerScript::positionOf(client, kHud, "leftHpBar") ||
                      !PlayerScript::positionOf(client, kHud, "rightHpBar"))
                      return fail(why, "the HUD shows no team bars");
                  if (PlayerScript::textOf(client, kHud, "leftPlayerName") != "Fighter")
                      return fail(why, "the HUD does not name the player");
                  return Status::Done;
              })
        // Both bars at the teams' HP, the energy cells open to the team's energy.
        .step("the HUD's bars and gauges", test::frameMatchesGolden("app/battle/battleHud.png"));
    script->setTimeoutFrames(6000);
    script->waitForWindow(kResult)
        .waitFrames(60)
        .screenshot(walk.shotPath("battle-result"))
        .step("the result of the world's battle", [&walk](app::ClientApp& client, std::string& why) {
            const auto record = test::lastBattle(walk, "fighter");
            if (!record)
                return fail(why, "the world kept no battle");
            const bool won = PlayerScript::positionOf(client, kResult, "imageWin").has_value();
            const bool lost = PlayerScript::positionOf(client, kResult, "imageLose").has_value();
            if (won != record->battleWin || lost == record->battleWin)
                return fail(why, "the banner does not show the world's outcome");
            if (record->battleWin &&
                PlayerScript::textOf(client, kResult, "txtGold_hide") != "+" + std::to_string(record->gold))
                return fail(why, "the count-up did not end at the battle's gold");
            return Status::Done;
        });
    script->tap(kResult, "commonOKButton")
        .waitUntil("the main scene", inTown)
        .waitFrames(15)
        .screenshot(walk.shotPath("battle-back-in-town"))
        .step("no battle screen left", [](app::ClientApp& client, std::string& why) {
            if (PlayerScript::isShown(client, kResult) || PlayerScript::isShown(client, kHud))
                return fail(why, "a battle screen stayed over the town");
            return Status::Done;
        });
    ASSERT_TRUE(walk.play(*script)) << walk.why();
}

TEST(BattleScreensWalk, ACampaignFightCountsHitsThrowsGoldAndDropsABoxThePlayerPicksUp)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    walk.addAccount("stager", "stager-password", "Stager");
    walk.startClient();
    auto script = walk.script();
    script->waitFor(PlayerState::Login).dismissNotice().typeAccount("stager", "stager-password");
    // The campaign map has no road to a stage yet: the GM command fights a campaign stage instead.
    script->waitFor(PlayerState::World);
    test::PlayerWalk::gmLine(*script, "fight 12");
    script->setTimeoutFrames(6000);
    script
        ->waitUntil("the hit counter",
                    [](app::ClientApp& client) {
                        const auto hits = numberOf(client, kHud, "hitTipLeft");
                        return hits && *hits >= 2;
                    })
        // Read at once: the next skill's chain starts the count again.
        .step("the player's hits counted, the monsters' not",
              [](app::ClientApp& client, std::string& why) {
                  if (numberOf(client, kHud, "hitTipRight"))
                      return fail(why, "the monsters' hits are counted");
                  if (!PlayerScript::isShown(client, kHitGold))
                      return fail(why, "campaign battles throw hit gold");
                  return Status::Done;
              })
        .waitFrames(6)
        .screenshot(walk.shotPath("campaign-hits"));
    script
        ->waitUntil("coins on the floor",
                    [](app::ClientApp& client) {
                        const auto coins = PlayerScript::boundsOf(client, kHitGold, "");
                        return coins && coins->width > 0;
                    })
        .waitFrames(40)
        .screenshot(walk.shotPath("campaign-gold"))
        .step("the coins on the floor of the screen", [](app::ClientApp& client, std::string& why) {
            // The window draws nothing but its coins: all of them lie across the screen, on the floor.
            const auto coins = PlayerScript::boundsOf(client, kHitGold, "");
            if (!coins || coins->x < 0 || coins->x + coins->width > app::ClientApp::kStageWidth ||
                coins->y < (battle::BattleHitGoldUI::COIN_FLOOR_HEIGHT - kCoinHalf) * kScale - 0.5)
                return fail(why, "a coin lies off the floor");
            return Status::Done;
        });
    auto box = std::make_shared<scene::Point>();
    script->waitForWindow(kHud)
        .waitUntil("a treasure box",
                   [](app::ClientApp& client) { return PlayerScript::countOf(client, kHud, "awardItem") > 0; })
        .waitFrames(20)
        .screenshot(walk.shotPath("campaign-box"))
        .step("the box drawn, not just its shadow",
              [box](app::ClientApp& client, std::string& why) {
                  const auto bounds = PlayerScript::boundsOf(client, kHud, "awardItem");
                  if (!bounds || bounds->width <= 40 * kScale)
                      return fail(why, "the box is not drawn");
                  *box = {bounds->x + bounds->width / 2, bounds->y + bounds->height / 2};
                  return Status::Done;
              })
        .tap(kHud, "awardItem")
        .waitFrames(2)
        .step("the tapped box flying to the corner", [box](app::ClientApp& client, std::string& why) {
            const auto now = PlayerScript::positionOf(client, kHud, "awardItem");
            // The corner is the top left: the box comes nearer to it.
            if (now && std::hypot(now->x, now->y) >= std::hypot(box->x, box->y))
                return fail(why, "the tapped box stays where it fell");
            return Status::Done;
        });
    script->waitForWindow(kResult).waitFrames(30).screenshot(walk.shotPath("campaign-result"));
    script->tap(kResult, "commonOKButton")
        .waitUntil("the main scene", inTown)
        .step("the coins and the boxes gone with the battle", [](app::ClientApp& client, std::string& why) {
            if (PlayerScript::isShown(client, kHitGold))
                return fail(why, "the coins stayed");
            if (PlayerScript::countOf(client, kHud, "awardItem") > 0)
                return fail(why, "a box stayed");
            return Status::Done;
        });
    ASSERT_TRUE(walk.play(*script)) << walk.why();
}

// A player of the level the second speed needs taps the speed button in a running fight: the battle runs at
// double time, the button shows the new speed and the choice is saved in the user record on disk.
TEST(BattleScreensWalk, ASpeedTapInARunningFightStoresAndSavesTheSecondSpeed)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    // The demo content opens the second speed at level 5.
    walk.addPlayer("racer", "Racer", [](net::messages::LocalPlayerInfo& info) { info.level = 5; });
    walk.startClient();
    auto script = walk.script();
    script->waitFor(PlayerState::Login).dismissNotice().typeAccount("racer", "racer-password");
    script->waitFor(PlayerState::World);
    test::PlayerWalk::gmLine(*script, "fight");
    script
        ->waitUntil("the battle's speed button",
                    [](app::ClientApp& client) {
                        return !PlayerScript::isShown(client, kCurtain) &&
                               PlayerScript::positionOf(client, kHud, "speedButtonX1").has_value();
                    })
        .step("a player who never chose starts at the first speed",
              [](app::ClientApp& client, std::string& why) {
                  if (PlayerScript::positionOf(client, kHud, "speedButtonX2"))
                      return fail(why, "the second speed shows");
                  return Status::Done;
              })
        // The button answers once the battle runs.
        .tapUntil(
            kHud, "speedButtonX1", "the second speed",
            [](app::ClientApp& client) { return PlayerScript::positionOf(client, kHud, "speedButtonX2").has_value(); })
        .step("the second speed shown and saved", [&walk](app::ClientApp& client, std::string& why) {
            if (!PlayerScript::positionOf(client, kHud, "speedButtonX2") ||
                PlayerScript::positionOf(client, kHud, "speedButtonX1"))
                return fail(why, "the button does not show the second speed");
            const platform::FileRoot storage(walk.storage(), false);
            const auto saved = storage.read(game::GameContext::USER_RECORD);
            if (!saved)
                return fail(why, "the user record was not saved");
            rapidjson::Document record;
            record.Parse(reinterpret_cast<const char*>(saved->data()), saved->size());
            if (base::JSONUtil::getInt(record, {"battleSpeed"}, 0) != 2)
                return fail(why, "the saved record does not hold the second speed");
            return Status::Done;
        });
    ASSERT_TRUE(walk.play(*script)) << walk.why();
}

} // namespace
} // namespace kv

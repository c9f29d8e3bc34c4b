/*
 * Answers the command lines of game masters. handle first checks the account, then splits the line
 * at white space and branches on its first word, which must match exactly, case included. fight,
 * gold and soulEquip act on the player and return from their own branch; the remaining words only
 * choose a text for the one answer sent at the end.
 */
#include "server/features/GmFeature.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include <rapidjson/document.h>

#include "base/JSONUtil.h"
#include "net/messages/login/player.h"
#include "net/messages/mail/vars.h"
#include "net/messages/records/player.h"
#include "net/messages/shop/GM.h"
#include "server/Currency.h"
#include "server/features/BattleFeature.h"
#include "server/features/SoulFeature.h"

namespace kv::world {

using namespace net::messages;

bool GmFeature::isGameMaster(const WorldPlayer& player) { return player.gameMaster(); }

void GmFeature::enterWorld(WorldPlayer& player)
{
    if (!isGameMaster(player))
        return;
    PlayerDynamicVarChangeNotify mark;
    mark.boolVars.set("$isGM", true);
    player.send(mark);
}

std::vector<net::CommandClass> GmFeature::requests() const { return {net::CommandClass::of<GM_CommandRequest>()}; }

void GmFeature::handle(WorldPlayer& player, const net::NetCommand& request)
{
    const auto* gm = dynamic_cast<const GM_CommandRequest*>(&request);
    if (!gm)
        return;
    GM_CommandAnswer answer;
    if (!isGameMaster(player)) {
        answer.result = "GM commands are off in this world";
        player.send(answer);
        player.log("GM line refused");
        return;
    }
    std::istringstream words(gm->cmdLine);
    std::string command;
    words >> command;
    if (command == "fight") {
        // "fight 3": a battle of that type; a campaign stage when none is named.
        std::int32_t type = BattleFeature::FIGHT_BATTLE_TYPE;
        // With no word after "fight" nothing is read and the type keeps its default, while a word
        // that is not a number sets it to 0.
        words >> type;
        BattleFeature::fight(player, type, answer);
        return;
    }
    if (command == "gold") {
        std::string amount;
        words >> amount;
        // A missing amount or one that is no number falls back to 0, which is outside the range
        // and so gets the same refusal as "gold 0".
        const std::int32_t add = base::JSONUtil::parseIntValue(amount, 0);
        if (add <= 0 || add > 1000000) {
            answer.result = "gold: give an amount from 1 to 1000000";
            player.send(answer);
            return;
        }
        std::int32_t gold = 0;
        std::int32_t added = 0;
        // added is what the record really gained, taken before the new value is written. If the
        // cap leaves room for only 300, "gold 500" adds 300 and the notice sent below says 300.
        player.updateRecord([&](LocalPlayerInfo& info) {
            gold = addCapped(info.gold, add);
            added = gold - info.gold;
            info.gold = gold;
        });
        answer.result = "ok gold " + std::to_string(gold);
        player.send(answer);
        sendGoldChange(player, added);
        return;
    }
    if (command == "soulEquip") {
        // "soulEquip CODE": the fragments that activate the equip, granted as a chest grants them; the player
        // activates it on the soul screen under the world's own rule.
        std::string code;
        words >> code;
        // all_of is true for an empty string, hence the separate test. The cast is needed because
        // isalnum is undefined for negative char values.
        const bool plain = !code.empty() && code.size() <= 32 && std::all_of(code.begin(), code.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
        });
        const std::int32_t fragments = plain ? SoulFeature::activationFragments(player, code) : 0;
        // The tests run from left to right, so fragments are granted only for a well-formed code
        // that has an activation count, and one text answers all the failures.
        if (!plain || fragments <= 0 || !SoulFeature::addFragments(player, code, fragments)) {
            answer.result = "soulEquip: give the code of a soul equip";
            player.send(answer);
            return;
        }
        answer.result = "ok soulEquip " + code + " +" + std::to_string(fragments);
        player.send(answer);
        return;
    }
    if (command == "help")
        answer.result = "fight | gold N | soulEquip CODE | tfb ID | plot ID | showUI NAME [true] [true] | closeUI NAME "
                        "| client MACRO";
    else if (command == "plot" || command == "showUI" || command == "closeUI" || command == "client" ||
             command == "tfb")
        answer.result = "ok " + command;
    else
        answer.result = "unknown command: " + command;
    player.send(answer);
}

} // namespace kv::world

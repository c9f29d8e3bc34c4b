/*
 * Builds a playable battle record from configuration or stored JSON and checks a record before it
 * is played. createFromJSON parses the text and hands the document to createFromConfig, which lets
 * PlayBattleNotify build the record and then makes a second pass over the same JSON to fill in the
 * local player. That pass pairs JSON entries with built objects by position, so both sides must
 * skip the same entries. The functions share no state: the player is handed in, and null means
 * that templates stay as written.
 */
#include "battle/playback/BattleRecord.h"

#include <rapidjson/document.h>

#include "base/Debugger.h"
#include "base/JSONUtil.h"
#include "base/LooseJson.h"
#include "game/map/GameRole.h"
#include "game/misc/CharManager.h"
#include "net/messages/records/player.h"

namespace kv::battle {

namespace loose = base::loose;

namespace {

// Rewrites a built member in place. Each string is moved into getSwitchString and assigned
// straight back, so the field is empty only during the call.
void applyMember(BattleMemberInfo& member, const rapidjson::Value& config, const net::messages::LocalPlayerInfo* player)
{
    member.id = BattleRecord::getSwitchString(std::move(member.id), player);
    member.name = BattleRecord::getSwitchString(std::move(member.name), player);
    member.roleId = BattleRecord::getSwitchString(std::move(member.roleId), player);
    // The key must also be present, so a member without "sex" keeps what it was built with,
    // whatever intAt gives for a missing key.
    if (player && loose::intAt(config, "sex") == -1 && loose::member(config, "sex"))
        member.sex = player->sex;
}

// Compares the name in the JSON, not the one in the built team, so the test does not depend on
// what was done to the team before.
void applyTeam(BattleTeamInfo& team, const rapidjson::Value& config, const net::messages::LocalPlayerInfo* player)
{
    if (player && loose::textAt(config, "name") == "%playerName%") {
        team.currHeadIndex = player->currHeadIndex;
        team.headRes = player->headRes;
    }
    const rapidjson::Value* members = loose::member(config, "teamMember");
    if (!members || !members->IsArray())
        return;
    // createFromConfig left out the entries that were not objects; walk the objects alongside.
    std::size_t next = 0;
    for (const auto& item : members->GetArray()) {
        if (!item.IsObject() || next >= team.teamMember.size())
            continue;
        // The index moves on only for objects: with entries {A}, 5, {B}, A goes to teamMember[0]
        // and B to teamMember[1].
        applyMember(*team.teamMember[next++], item, player);
    }
}

} // namespace

std::string BattleRecord::getSwitchString(std::string text, const net::messages::LocalPlayerInfo* player)
{
    // Before there is a player (the story battle of a new account) the ids keep their templates, so the steps
    // still name the members they were written for.
    if (!player || text.find('%') == std::string::npos)
        return text;
    return game::CharManager::getSwitchString(text);
}

std::shared_ptr<PlayBattleNotify> BattleRecord::createFromConfig(const rapidjson::Value& config,
                                                                 const net::messages::LocalPlayerInfo* player)
{
    // Counted before anything is built from the steps.
    if (const auto* steps = loose::member(config, "battleInfo");
        steps && steps->IsArray() && steps->Size() > MAX_STEPS) {
        base::Debugger::log("BattleManager: a configured battle of " + std::to_string(steps->Size()) +
                            " steps is refused (at most " + std::to_string(MAX_STEPS) + ")");
        return nullptr;
    }
    std::shared_ptr<PlayBattleNotify> record = PlayBattleNotify::createFromConfig(config);
    if (!record)
        return nullptr;
    // Both dereferences rely on a non-null record meaning that the two teams were built from these
    // same keys.
    applyTeam(*record->leftTeam, *loose::member(config, "leftTeam"), player);
    applyTeam(*record->rightTeam, *loose::member(config, "rightTeam"), player);
    if (const auto* steps = loose::member(config, "battleInfo"); steps && steps->IsArray()) {
        std::size_t next = 0;
        for (const auto& item : steps->GetArray()) {
            if (!item.IsObject() || next >= record->battleInfo.size())
                continue;
            // Steps are paired as the members are: an entry that is not an object takes no index.
            BattlePointInfo& point = *record->battleInfo[next++];
            point.pointTarget = getSwitchString(std::move(point.pointTarget), player);
            // A member who joins in mid-battle is held by the step, not by a team, so applyTeam
            // has not reached it.
            if (point.addMember) {
                if (const auto* added = loose::member(item, "addMember"); added && added->IsObject())
                    applyMember(*point.addMember, *added, player);
            }
        }
    }
    return record;
}

std::shared_ptr<PlayBattleNotify> BattleRecord::createFromJSON(std::string_view json,
                                                               const net::messages::LocalPlayerInfo* player)
{
    rapidjson::Document doc;
    const std::string error = base::JSONUtil::parse(doc, json);
    if (!error.empty()) {
        base::Debugger::log("BattleManager.playBattleByJSON: the stored battle is not JSON (" + error + ")");
        return nullptr;
    }
    // The JSON text "null" parses without error, so it ends here without a log line.
    if (doc.IsNull())
        return nullptr;
    return createFromConfig(doc, player);
}

// Fills `why` only on failure, and only if the caller passed one. With both teams missing, it
// names leftTeam.
bool BattleRecord::validate(const PlayBattleNotify& record, std::string* why)
{
    const char* missing = !record.leftTeam ? "leftTeam" : !record.rightTeam ? "rightTeam" : nullptr;
    if (missing && why)
        *why = std::string("the battle record has no ") + missing;
    if (missing)
        return false;
    // Exactly MAX_STEPS steps still pass; one more is refused.
    if (record.battleInfo.size() > MAX_STEPS) {
        if (why)
            *why = "the battle record has " + std::to_string(record.battleInfo.size()) + " steps, more than " +
                   std::to_string(MAX_STEPS);
        return false;
    }
    return true;
}

// Team order decides between several players, and null entries are skipped. The result shares
// ownership with the team, so changing it changes the record.
std::shared_ptr<BattleMemberInfo> BattleRecord::getPlayerMemberInfo(const BattleTeamInfo& team)
{
    for (const auto& member : team.teamMember) {
        if (member && static_cast<std::int32_t>(member->roleType) == game::RoleType::PLAYER)
            return member;
    }
    return nullptr;
}

} // namespace kv::battle

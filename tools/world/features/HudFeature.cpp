/*
 * Answers the stamina fetch and repeats the language pack's announcements. A fetch changes the
 * player's record first, then sends an answer and a notice built from the values that update left
 * behind. Entering the world announces once and zeroes the player's tick counter; each tick raises
 * it, and at ANNOUNCE_EVERY_S the lines go out again. The lines are gathered anew for each round,
 * so none are kept here.
 */
#include "tools/world/features/HudFeature.h"

#include <algorithm>

#include <rapidjson/document.h>

#include "base/DateUtil.h"
#include "base/JSONUtil.h"
#include "net/messages/login/player.h"
#include "net/messages/social/friendNew.h"
#include "net/messages/social/playerMsg.h"

namespace kv::world {

using namespace net::messages;

namespace {

// The world's announcements, in the language pack's section "worldNews" (the pack the client reads too).
std::vector<std::string> announcements(const std::filesystem::path& content)
{
    std::vector<std::string> lines;
    rapidjson::Document pack;
    // An unreadable pack and a missing or malformed section all end in an empty list, and the
    // caller then sends nothing.
    if (!readContentTable(content, "idc.json", pack))
        return lines;
    const base::JsonValue* news = base::JSONUtil::getObject(&pack, {"worldNews"}, nullptr);
    if (!news || !news->IsObject())
        return lines;
    for (const auto& member : news->GetObject())
        if (member.value.IsString())
            lines.emplace_back(member.value.GetString());
    return lines;
}

} // namespace

std::vector<net::CommandClass> HudFeature::requests() const
{
    return {net::CommandClass::of<PlayerFetchSpRequest>(), net::CommandClass::of<PlayerAcceptFriendOptRequest>()};
}

void HudFeature::handle(WorldPlayer& player, const net::NetCommand& request)
{
    if (request.code() == CommandCodePlayer::PLAYER_FETCH_SP_REQUEST) {
        // Taken once, so the saved record and the answer carry the same text; the clock's seconds
        // are multiplied by 1000 for the formatter.
        const std::string when = base::DateUtil::getFormatTime(static_cast<double>(player.nowSeconds()) * 1000);
        std::int32_t sp = 0;
        std::int32_t maxSp = 0;
        player.updateRecord([&](LocalPlayerInfo& info) {
            info.sp += FETCHED_SP;
            info.lastFetchSpTime = when;
            sp = info.sp;
            maxSp = info.maxSP;
        });
        PlayerFetchSpAnswer answer;
        answer.lastFetchTime = when;
        answer.fetchedSp = FETCHED_SP;
        player.send(answer);
        // The answer only tells what was fetched; the bar shows the stamina this notice carries.
        PlayerSpCheckNotify check;
        // The notice's fields are unsigned: -5 would go out as 4294967291, so a negative total is
        // sent as 0.
        check.sp = static_cast<std::uint32_t>(std::max(0, sp));
        check.maxSP = static_cast<std::uint32_t>(std::max(0, maxSp));
        check.spChange = FETCHED_SP;
        player.send(check);
        player.log("fetched stamina at " + when + ", now " + std::to_string(sp));
        return;
    }
    if (request.code() == CommandCodeNewFriend::PLAYER_ACCEPT_FRIEND_OPT_REQUEST) {
        // Nothing is kept of an acknowledged notice: the world sends none to acknowledge yet.
        player.log("acknowledged a friend's notice");
    }
}

void HudFeature::enterWorld(WorldPlayer& player)
{
    m_seconds[player.playerId()] = 0;
    announce(player);
}

void HudFeature::tick(WorldPlayer& player)
{
    std::int32_t& seconds = m_seconds[player.playerId()];
    // Counted before comparing, so the announcement falls on tick number ANNOUNCE_EVERY_S after
    // the last reset.
    if (++seconds < ANNOUNCE_EVERY_S)
        return;
    seconds = 0;
    announce(player);
}

void HudFeature::announce(WorldPlayer& player)
{
    for (const std::string& line : announcements(player.content())) {
        PlayerReceiveMsgNotify notify;
        notify.scope = SCROLL_SYSTEM;
        notify.content = line;
        player.send(notify);
    }
}

} // namespace kv::world

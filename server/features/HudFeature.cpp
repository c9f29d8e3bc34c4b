#include "server/features/HudFeature.h"

#include <algorithm>
#include <cstdint>

#include <rapidjson/document.h>

#include "base/DateUtil.h"
#include "base/JSONUtil.h"
#include "net/messages/login/player.h"
#include "net/messages/social/playerMsg.h"

namespace kv::world {

using namespace net::messages;

namespace {

// The world's announcements, in the language pack's section "worldNews" (the pack the client reads too).
std::vector<std::string> announcements(const ContentFolder& content)
{
    std::vector<std::string> lines;
    const rapidjson::Document* pack = contentTable(content, "idc.json");
    if (!pack)
        return lines;
    const base::JsonValue* news = base::JSONUtil::getObject(pack, {"worldNews"}, nullptr);
    if (!news || !news->IsObject())
        return lines;
    for (const auto& member : news->GetObject())
        if (member.value.IsString())
            lines.emplace_back(member.value.GetString());
    return lines;
}

// The fetch windows of the number settings ("spSetting", "fetchSpList": rows whose "timeDuring" is
// "HH:MM~HH:MM"), as the bar reads them to show its fetch button.
std::vector<std::pair<std::string, std::string>> fetchWindows(const ContentFolder& content)
{
    std::vector<std::pair<std::string, std::string>> windows;
    const rapidjson::Document* table = contentTable(content, "numberSetting.inf");
    if (!table)
        return windows;
    const base::JsonValue* list = base::JSONUtil::getObject(table, {"spSetting", "fetchSpList"}, nullptr);
    if (!list || !list->IsArray())
        return windows;
    for (const auto& row : list->GetArray()) {
        const std::string during = base::JSONUtil::getStr(&row, {"timeDuring"});
        const std::size_t tilde = during.find('~');
        if (tilde != std::string::npos)
            windows.emplace_back(during.substr(0, tilde), during.substr(tilde + 1));
    }
    return windows;
}

} // namespace

std::optional<std::pair<std::string, std::string>>
HudFeature::openFetchWindow(const ContentFolder& content, std::int64_t nowSeconds, std::string_view lastFetch)
{
    const double nowMs = static_cast<double>(nowSeconds) * 1000;
    const std::string nowHM = base::DateUtil::getFormatTime(nowMs, base::DateUtil::FORMAT_hhmm);
    const std::string today = base::DateUtil::getFormatTime(nowMs, base::DateUtil::FORMAT_YYYYMMDD);
    for (const auto& window : fetchWindows(content)) {
        if (nowHM < window.first || nowHM > window.second)
            continue;
        // The first window holding the time decides, as on the bar.
        if (!lastFetch.starts_with(today))
            return window;
        const std::size_t space = lastFetch.find(' ');
        // Its hour and minute: a fetch in the window's last minute ("20:00:30") is in it too.
        const std::string_view at =
            space == std::string_view::npos ? std::string_view() : lastFetch.substr(space + 1).substr(0, 5);
        const bool fetchedHere = !at.empty() && window.first <= at && at <= window.second;
        if (fetchedHere)
            return std::nullopt;
        return window;
    }
    return std::nullopt;
}

void HudFeature::fetchSp(WorldPlayer& player)
{
    const LocalPlayerInfo& before = player.player().info;
    if (!openFetchWindow(player.content(), player.nowSeconds(), before.lastFetchSpTime)) {
        // Outside a window, or fetched in this one already: the bar is told the stamina it has.
        PlayerSpCheckNotify check;
        check.sp = static_cast<std::uint32_t>(std::max(0, before.sp));
        check.maxSP = static_cast<std::uint32_t>(std::max(0, before.maxSP));
        player.send(check);
        player.log("stamina fetch refused: no fetch window open");
        return;
    }
    const std::string when = base::DateUtil::getFormatTime(static_cast<double>(player.nowSeconds()) * 1000);
    std::int32_t sp = 0;
    std::int32_t maxSp = 0;
    player.updateRecord([&](LocalPlayerInfo& info) {
        // Stamina travels as a short.
        info.sp = std::min(info.sp + FETCHED_SP, std::int32_t{INT16_MAX});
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
    check.sp = static_cast<std::uint32_t>(std::max(0, sp));
    check.maxSP = static_cast<std::uint32_t>(std::max(0, maxSp));
    check.spChange = FETCHED_SP;
    player.send(check);
    player.log("fetched stamina at " + when + ", now " + std::to_string(sp));
}

std::vector<net::CommandClass> HudFeature::requests() const { return {net::CommandClass::of<PlayerFetchSpRequest>()}; }

void HudFeature::handle(WorldPlayer& player, const net::NetCommand& request)
{
    if (request.code() == CommandCodePlayer::PLAYER_FETCH_SP_REQUEST)
        fetchSp(player);
}

void HudFeature::enterWorld(WorldPlayer& player)
{
    m_seconds[player.playerId()] = 0;
    announce(player);
}

void HudFeature::tick(WorldPlayer& player)
{
    std::int32_t& seconds = m_seconds[player.playerId()];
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

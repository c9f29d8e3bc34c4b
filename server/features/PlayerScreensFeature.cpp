/*
 * Answers the player's head and attribute point requests and keeps the client's view of the points
 * current. Points are loaded from the feature's stored state, changed, saved and sent back
 * together with the free points, which are not stored but worked out from the level and the points
 * used. Each send is followed by noting the player's level in a map, and the tick compares against
 * it to resend once the level differs.
 */
#include "server/features/PlayerScreensFeature.h"

#include <algorithm>
#include <array>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "net/messages/login/player.h"

namespace kv::world {

using namespace net::messages;

namespace {

// These are the stored keys, and their order is the index order of Points: the request and the
// notification are mapped to the same positions by hand, so all of them must change together.
constexpr std::array<const char*, 4> kNames = {"strength", "vitality", "wisdom", "agility"};

using Points = std::array<std::int32_t, 4>;

// A missing state, or a key that is absent or not an integer, reads as 0, and a negative number is
// raised to 0.
Points load(const WorldPlayer& player, std::string_view feature)
{
    Points points{};
    rapidjson::Document doc;
    if (!player.readState(feature, doc))
        return points;
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (auto it = doc.FindMember(kNames[i]); it != doc.MemberEnd() && it->value.IsInt())
            points[i] = std::max(0, it->value.GetInt());
    return points;
}

void save(WorldPlayer& player, std::string_view feature, const Points& points)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        writer.Key(kNames[i]);
        writer.Int(points[i]);
    }
    writer.EndObject();
    player.setState(feature, buffer.GetString());
}

// At level 4 with 17 points used, 4 * 5 - 17 leaves 3. The floor of 0 matters because the result
// is sent as an unsigned number.
std::int32_t freePoints(const WorldPlayer& player, const Points& points)
{
    std::int32_t used = 0;
    for (std::int32_t p : points)
        used += p;
    const auto level = static_cast<std::int32_t>(player.player().info.level);
    return std::max(0, level * PlayerScreensFeature::POINTS_PER_LEVEL - used);
}

void sendPoints(WorldPlayer& player, const Points& points)
{
    PlayerAttributePointCheckNotify notify;
    notify.strength = static_cast<std::uint32_t>(points[0]);
    notify.vitality = static_cast<std::uint32_t>(points[1]);
    notify.wisdom = static_cast<std::uint32_t>(points[2]);
    notify.agility = static_cast<std::uint32_t>(points[3]);
    notify.freePoint = static_cast<std::uint32_t>(freePoints(player, points));
    player.send(notify);
}

} // namespace

std::vector<net::CommandClass> PlayerScreensFeature::requests() const
{
    return {net::CommandClass::of<ChangeHeadIconRequest>(), net::CommandClass::of<PlayerAttributePointSetReq>(),
            net::CommandClass::of<PlayerAttributePointResetReq>()};
}

void PlayerScreensFeature::handle(WorldPlayer& player, const net::NetCommand& request)
{
    if (const auto* change = dynamic_cast<const ChangeHeadIconRequest*>(&request)) {
        const auto& info = player.player().info;
        const std::int32_t wanted = change->headIndex;
        // The client checks the VIP level too, as a convenience; the world decides.
        const bool allowed = wanted >= 0 && wanted <= MAX_HEAD_INDEX && (wanted < FIRST_VIP_HEAD || info.vipLevel >= 1);
        if (allowed)
            player.updateRecord([wanted](LocalPlayerInfo& record) { record.currHeadIndex = wanted; });
        player.log(allowed ? "head changed to " + std::to_string(wanted)
                           : "head " + std::to_string(wanted) + " refused");
        // Sent on refusal too, then carrying the head the record still has.
        ChangeHeadIconNotify notify;
        notify.currHeadIndex = allowed ? wanted : info.currHeadIndex;
        notify.headRes = info.headRes;
        player.send(notify);
        return;
    }
    Points points = load(player, name());
    if (const auto* add = dynamic_cast<const PlayerAttributePointSetReq*>(&request)) {
        const std::uint32_t asked[] = {add->strength, add->vitality, add->wisdom, add->agility};
        const std::int32_t cap =
            START_MAX_POINT + MAX_POINT_EACH_LEVEL * static_cast<std::int32_t>(player.player().info.level);
        for (std::size_t i = 0; i < points.size(); ++i) {
            // The free points are counted again for each attribute, so earlier ones are served
            // first. At level 4 the cap is 18 and 20 points are free: asking 30 strength and 5
            // vitality from nothing gives 18 and 2.
            const auto room = std::min(freePoints(player, points), std::max(0, cap - points[i]));
            // What exceeds the room is cut, not refused. Limiting the request to 0xFFFF before the
            // cast keeps a huge unsigned value from turning negative and taking points away.
            points[i] += std::min(static_cast<std::int32_t>(std::min<std::uint32_t>(asked[i], 0xFFFF)), room);
        }
        save(player, name(), points);
        player.log("attribute points " + std::to_string(points[0]) + "/" + std::to_string(points[1]) + "/" +
                   std::to_string(points[2]) + "/" + std::to_string(points[3]));
    } else if (dynamic_cast<const PlayerAttributePointResetReq*>(&request)) {
        const auto& info = player.player().info;
        // Level 30 itself still resets for free; payment starts at 31.
        const bool paid = info.level > FREE_RESET_LEVEL;
        if (!paid || info.gold >= RESET_COST) {
            points = {};
            save(player, name(), points);
            if (paid)
                addGold(player, -RESET_COST);
            player.log("attribute points reset");
        } else {
            player.log("attribute points reset refused: not enough gold");
        }
    }
    // Reached by a refused reset as well, which sends the unchanged points back.
    sendPoints(player, points);
    m_pointsLevel[player.playerId()] = player.player().info.level;
}

void PlayerScreensFeature::resendPoints(WorldPlayer& player)
{
    sendPoints(player, load(player, name()));
    m_pointsLevel[player.playerId()] = player.player().info.level;
}

void PlayerScreensFeature::enterWorld(WorldPlayer& player) { resendPoints(player); }

void PlayerScreensFeature::tick(WorldPlayer& player)
{
    // No entry means nothing was sent since the player last left, so that case sends too.
    const auto sent = m_pointsLevel.find(player.playerId());
    if (sent == m_pointsLevel.end() || sent->second != player.player().info.level)
        resendPoints(player);
}

} // namespace kv::world

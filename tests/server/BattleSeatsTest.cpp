/*
 * Checks that fighters are given seats so that no two roles of a wave stand on the same map spot.
 * The seating rule is first tried alone on small tables of seats per row, then on the demo map
 * with a full party. DemoMapSpots turns a seat and row into coordinates by the client's rule,
 * apart from the seating code, so a disagreement between the two shows up as a shared spot. The
 * same check then runs over the configured battles and over a fight resolved by a running world.
 */
#include "server/features/BattleSeats.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <rapidjson/document.h>

#include "base/JSONUtil.h"
#include "net/messages/hero/battle.h"
#include "net/messages/shop/GM.h"
#include "tests/server/WorldFeatureFixture.h"

using namespace kv;
using namespace kv::net::messages;
using kv::world::BattleFighter;
using kv::world::BattleSeats;
using kv::world::test::demoContent;

namespace {

std::unique_ptr<rapidjson::Document> readJson(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    auto doc = std::make_unique<rapidjson::Document>();
    // EXPECT rather than ASSERT, because the fatal form can only be used in functions returning
    // void. A broken file is reported with its path and the document is returned all the same.
    EXPECT_EQ(base::JSONUtil::parse(*doc, std::string(std::istreambuf_iterator<char>(in), {})), "") << path;
    return doc;
}

// Where the client stands a role of that seat and row on the demo battle map: the row's seats when it has any,
// else all of the side's, the seat index held to the last.
class DemoMapSpots {
public:
    DemoMapSpots()
        : m_map(readJson(demoContent() / "mapConfig" / "m00.inf"))
    {
    }
    // With three seats in row 0, seat 5 is held to index 2, so too high a seat lands on an
    // occupied spot instead of failing. The side must have at least one seat, since the upper
    // bound is the size minus one.
    std::pair<int, int> spot(bool right, std::int32_t seat, std::uint32_t row) const
    {
        const rapidjson::Value& list = (*m_map)["battle"][right ? "rightSeat" : "leftSeat"];
        // Pointers, because rapidjson values cannot be copied; they point into the document owned
        // by m_map.
        std::vector<const rapidjson::Value*> all;
        std::vector<const rapidjson::Value*> inRow;
        for (const auto& s : list.GetArray()) {
            all.push_back(&s);
            // A row of 3 or more matches nothing and so falls back to all the side's seats.
            if (row < 3 && static_cast<std::uint32_t>(s["row"].GetInt()) == row)
                inRow.push_back(&s);
        }
        const auto& candidates = inRow.empty() ? all : inRow;
        const auto index = static_cast<std::size_t>(
            std::clamp<std::int32_t>(seat, 0, static_cast<std::int32_t>(candidates.size()) - 1));
        return {(*candidates[index])["x"].GetInt(), (*candidates[index])["y"].GetInt()};
    }

private:
    std::unique_ptr<rapidjson::Document> m_map;
};

// Only the wanted row is set; the seat is what the seating fills in.
std::vector<BattleFighter> fighters(const std::vector<std::int32_t>& rows)
{
    std::vector<BattleFighter> side;
    for (const std::int32_t row : rows) {
        BattleFighter f;
        f.row = row;
        side.push_back(f);
    }
    return side;
}

TEST(BattleSeats, EveryFighterGetsASeatOfItsOwnNearestItsRow)
{
    struct Case {
        const char* what;
        // The number of seats in rows 0, 1 and 2, front to back.
        BattleSeats::Rows rows;
        std::vector<std::int32_t> wanted;
        std::vector<std::pair<std::int32_t, std::int32_t>> seated; // row, seat
    };
    // With one seat a row and three fighters wanting row 1, the first takes it, the second goes to
    // row 2 and the third to row 0. Two fighters share a seat only when no free one is left, as
    // with {1, 0, 0}. Rows -4 and 9 are held to 0 and 2.
    const Case cases[] = {
        {"two in a row of three", {3, 3, 3}, {0, 0}, {{0, 0}, {0, 1}}},
        {"a full row sends the next to the row beside it", {1, 1, 1}, {0, 0, 0}, {{0, 0}, {1, 0}, {2, 0}}},
        {"the middle row overflows forward first", {1, 1, 1}, {1, 1, 1}, {{1, 0}, {2, 0}, {0, 0}}},
        {"the back row overflows to the middle", {2, 2, 2}, {2, 2, 2}, {{2, 0}, {2, 1}, {1, 0}}},
        {"past every seat: the row's last seat", {1, 0, 0}, {0, 0}, {{0, 0}, {0, 0}}},
        {"rows out of range count as the nearest", {3, 3, 3}, {-4, 9}, {{0, 0}, {2, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<BattleFighter> side = fighters(c.wanted);
        BattleSeats::seat(side, c.rows);
        std::vector<std::pair<std::int32_t, std::int32_t>> got;
        // Seating may change the row as well as the seat, so both are compared, in the fighters'
        // original order.
        for (const BattleFighter& f : side)
            got.emplace_back(f.row, f.seat);
        EXPECT_EQ(got, c.seated);
    }
}

TEST(BattleSeats, TheDemoMapSeatsThePlayerAndAFullFormationApart)
{
    const BattleSeats seats = BattleSeats::of(demoContent());
    const DemoMapSpots map;
    // The player in the front row and seven heroes of the hero table's rows.
    std::vector<BattleFighter> side = fighters({0, 0, 1, 2, 0, 1, 2, 0});
    BattleSeats::seat(side, seats.left);
    // A set keeps equal spots once, so eight fighters leave eight entries only if none coincide.
    std::set<std::pair<int, int>> spots;
    for (const BattleFighter& f : side)
        spots.insert(map.spot(false, f.seat, static_cast<std::uint32_t>(f.row)));
    EXPECT_EQ(spots.size(), side.size()) << "two of the eight share a spot";
    EXPECT_EQ(BattleSeats::of({}).left, (BattleSeats::Rows{1, 1, 1})) << "no content: one seat a row";
}

// Each configured battle of the content and each battle the world resolves stands every role of a wave on a
// spot of its own.
// The fight is asked for through the GM line, which the world answers only for its game masters.
class BattleSeatsWorld : public kv::world::test::WorldFeatureFixture {
protected:
    BattleSeatsWorld()
        : WorldFeatureFixture({.gameMasters = {"seated"}})
    {
    }
};

// Works on any list whose elements have id, seat and row. emplace leaves an existing entry alone,
// so a clash can name both the newcomer and the role that was there first.
template <class Members>
void expectApart(const DemoMapSpots& map, bool right, const Members& members, const std::string& what)
{
    std::map<std::pair<int, int>, std::string> taken;
    for (const auto& m : members) {
        const auto spot = map.spot(right, static_cast<std::int32_t>(m.seat), m.row);
        const auto [it, fresh] = taken.emplace(spot, m.id);
        EXPECT_TRUE(fresh) << what << ": " << m.id << " stands on " << it->second << "'s spot";
    }
}

// The common shape for members read from JSON and members taken from a battle message.
struct Member {
    std::string id;
    std::uint32_t seat;
    std::uint32_t row;
};

TEST(BattleSeatsContent, TheConfiguredBattlesStandEveryRoleApart)
{
    const DemoMapSpots map;
    const auto battles = readJson(demoContent() / "config" / "battleInfo.inf");
    for (const auto& battle : battles->GetArray()) {
        // Each side is checked by itself, against its own seat list of the map.
        for (const char* side : {"leftTeam", "rightTeam"}) {
            std::vector<Member> members;
            for (const auto& m : battle[side]["teamMember"].GetArray())
                members.push_back({m["id"].GetString(),
                                   static_cast<std::uint32_t>(base::JSONUtil::getInt(&m, {"seat"})),
                                   static_cast<std::uint32_t>(base::JSONUtil::getInt(&m, {"row"}))});
            expectApart(map, std::string(side) == "rightTeam", members,
                        std::string(battle["battleID"].GetString()) + " " + side);
        }
    }
}

TEST_F(BattleSeatsWorld, AResolvedFightStandsEveryRoleOfAWaveApart)
{
    auto c = client<PlayBattleNotify, GM_CommandAnswer>();
    enter<PlayerVipCheckNotify>(*c, "seated", "Seated");
    auto request = std::make_shared<GM_CommandRequest>();
    request->cmdLine = "fight";
    ask<PlayBattleNotify>(*c, request);
    auto battle = c->last<PlayBattleNotify>();
    ASSERT_TRUE(battle && battle->leftTeam && battle->rightTeam);
    const DemoMapSpots map;
    // A generic lambda, so it takes the left and the right team whatever their pointer type.
    const auto members = [](const auto& team) {
        std::vector<Member> out;
        for (const auto& m : team->teamMember)
            out.push_back({m->id, m->seat, m->row});
        return out;
    };
    // With fewer than two members a side, being apart would prove nothing.
    ASSERT_GE(battle->leftTeam->teamMember.size(), 2u);
    ASSERT_GE(battle->rightTeam->teamMember.size(), 2u);
    expectApart(map, false, members(battle->leftTeam), "the player's side");
    // The right team holds only the monsters present at the start; those joining through a later
    // step are not looked at here.
    expectApart(map, true, members(battle->rightTeam), "the first wave");
}

} // namespace

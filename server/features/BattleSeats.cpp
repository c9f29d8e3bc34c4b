/*
 * Counts the seats in the rows of the demo map and spreads a side's fighters over them: `of` reads
 * the counts from the content, and `seat` then writes row and seat number into the fighters in
 * place, in the order given.
 */
#include "server/features/BattleSeats.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <rapidjson/document.h>

#include "base/JSONUtil.h"

namespace kv::world {

BattleSeats BattleSeats::of(const std::filesystem::path& content)
{
    BattleSeats seats;
    if (content.empty())
        return seats;
    std::ifstream in(content / "mapConfig" / "m00.inf", std::ios::binary);
    if (!in)
        return seats;
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document map;
    if (!base::JSONUtil::parse(map, text.str()).empty())
        return seats;
    const auto count = [&map](const char* key, Rows& rows) {
        const rapidjson::Value* list = base::JSONUtil::getValue(&map, {"battle", key});
        if (!list || !list->IsArray() || list->Empty())
            return;
        Rows counted{0, 0, 0};
        // A row number outside 0 to 2 counts for the nearest one: seats in rows 0, 0, 1 and 5 give
        // {2, 1, 1}. A missing or empty list leaves the default standing.
        for (const auto& seat : list->GetArray())
            ++counted[static_cast<std::size_t>(std::clamp(base::JSONUtil::getInt(&seat, {"row"}), 0, 2))];
        rows = counted;
    };
    count("leftSeat", seats.left);
    count("rightSeat", seats.right);
    return seats;
}

void BattleSeats::seat(std::vector<BattleFighter>& side, const Rows& rows)
{
    Rows taken{0, 0, 0};
    for (BattleFighter& fighter : side) {
        const std::int32_t wanted = std::clamp(fighter.row, 0, 2);
        std::int32_t row = -1;
        // The fighter's own row, then the rows next to it, then the far one.
        for (const std::int32_t step : {0, 1, -1, 2, -2}) {
            // With wanted 1 the rows are tried as 1, 2, 0; with wanted 2 as 2, 1, 0, the steps
            // past the edge being skipped.
            const std::int32_t r = wanted + step;
            if (r >= 0 && r <= 2 && taken[static_cast<std::size_t>(r)] < rows[static_cast<std::size_t>(r)]) {
                row = r;
                break;
            }
        }
        if (row < 0) {
            // No seat left on this side: the client puts it on the row's last seat.
            fighter.row = wanted;
            // A row without seats would give -1 here, hence the lower bound 0.
            fighter.seat = std::max(rows[static_cast<std::size_t>(wanted)] - 1, 0);
            continue;
        }
        fighter.row = row;
        fighter.seat = taken[static_cast<std::size_t>(row)]++;
    }
}

} // namespace kv::world

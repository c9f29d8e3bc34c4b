#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include <rapidjson/document.h>

#include "base/JSONUtil.h"
#include "server/WorldFeature.h"

namespace kv::net::messages {
class PlayBattleNotify;
}

namespace kv::world {

// What the friend feature's files share (FriendFeature.cpp: the friendships, stamina and praise;
// FriendFeatureTeams.cpp: the saved teams, robbing, sparring and the views of a friend; FriendFeatureNews.cpp:
// invitations, provocations, presents and the battle reports): its settings, a player's friend stamina and
// the day's counts, the friendship and mark rows, and the friend battles.
namespace friends {

inline std::int64_t today(const WorldPlayer& player) { return player.nowSeconds() / 86400; }

// The friend settings; a world without content (tests) plays by the demo's.
struct Settings {
    rapidjson::Document numbers;
    explicit Settings(const ContentFolder& content)
    {
        if (!readContentTable(content, "numberSetting.inf", numbers))
            numbers.SetObject();
    }
    std::int32_t get(const char* key, std::int32_t demo) const
    {
        if (!numbers.HasMember("friendSetting"))
            return demo;
        return std::max(0, base::JSONUtil::getInt(&numbers, {"friendSetting", key}, 0));
    }
    std::int32_t spMax() const { return get("friendSpMax", 100); }
    std::int32_t praiseAdd() const { return get("praiseAddFriendSp", 1); }
    std::int32_t praiseLimit() const { return get("praiseNumLimit", 10); }
    std::int32_t removeLimit() const { return get("removeNumLimit", 5); }
    std::int32_t oneFetch() const { return get("oneFetchFriendSp", 2); }
    std::int32_t fetchLimit() const { return get("fetchFriendSpLimit", 20); }
    std::int32_t fetchCd() const { return get("addFriendSpCdTime", 3600); }
    std::int32_t presentSp() const
    {
        return numbers.HasMember("spSetting")
                   ? std::max(0, base::JSONUtil::getInt(&numbers, {"spSetting", "friendPresentSp"}, 1))
                   : 1;
    }
    std::int32_t initSp() const
    {
        return numbers.HasMember("spSetting") ? base::JSONUtil::getInt(&numbers, {"spSetting", "initSp"}, 0) : 100;
    }
};

// One player's friend stamina and the day's counts (zero on another day than the one they were kept on).
struct Pool {
    std::int32_t sp = 0;
    std::int32_t fetched = 0;
    std::int64_t lastFetch = 0;
    std::int32_t praises = 0;
    std::int32_t removes = 0;
    std::int32_t battles = 0;

    static Pool load(WorldPlayer& player, const std::string& id)
    {
        Pool pool;
        std::int64_t day = -1;
        player.store().each(
            "SELECT sp, fetched, last_fetch, praises, removes, day, battles FROM friend_sp WHERE player_id = ?", {id},
            [&](const WorldStore::Row& row) {
                pool.sp = static_cast<std::int32_t>(row.integer(0));
                pool.fetched = static_cast<std::int32_t>(row.integer(1));
                pool.lastFetch = row.integer(2);
                pool.praises = static_cast<std::int32_t>(row.integer(3));
                pool.removes = static_cast<std::int32_t>(row.integer(4));
                day = row.integer(5);
                pool.battles = static_cast<std::int32_t>(row.integer(6));
            });
        if (day != today(player))
            pool.fetched = pool.praises = pool.removes = 0;
        return pool;
    }
    void save(WorldPlayer& player, const std::string& id) const
    {
        player.store().run("INSERT OR REPLACE INTO friend_sp VALUES(?, ?, ?, ?, ?, ?, ?, ?)",
                           {id, std::int64_t{sp}, std::int64_t{fetched}, lastFetch, std::int64_t{praises},
                            std::int64_t{removes}, today(player), std::int64_t{battles}});
    }
};

bool areFriends(WorldPlayer& player, const std::string& a, const std::string& b);
// Today's mark of `from` on `to`: 0 none, or the praised/robbed flag asked for.
bool marked(WorldPlayer& player, const std::string& from, const std::string& to, const char* column);
void mark(WorldPlayer& player, const std::string& to, bool praised, bool robbed);
void sendFriendSp(WorldPlayer& player, const std::string& to, std::int32_t change, std::int32_t now);
void sendCounters(WorldPlayer& player, const Pool& pool);

// The battle of one saved team against another, numbered per player and seeded by both; the player's own
// team is on the left unless `left` names another.
std::shared_ptr<net::messages::PlayBattleNotify> battleBetween(WorldPlayer& player, const WorldState::Player& left,
                                                               const WorldState::Player& right, std::int32_t type);
std::shared_ptr<net::messages::PlayBattleNotify> battleWith(WorldPlayer& player, const WorldState::Player& them,
                                                            std::int32_t type);
// Both sides may replay a friend battle by its id.
void keepWar(WorldPlayer& player, const net::messages::PlayBattleNotify& war, const std::string& a,
             const std::string& b);

} // namespace friends
} // namespace kv::world

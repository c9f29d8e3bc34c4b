#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/JSONUtil.h"
#include "net/messages/records/equip.h"
#include "net/messages/records/remotePlayer.h"

namespace kv::game {

// The rules the fragment-robbing and weapon-equip windows show by, kept apart from the windows so that they
// read alike everywhere and are tested without a screen.
class WeaponRobRules {
public:
    using Record = std::shared_ptr<net::messages::RobWeaponFragmentInfo>;
    using Candidate = std::shared_ptr<net::messages::RemotePlayerInfo>;
    static constexpr std::size_t BOOTHS = 4;
    static constexpr std::size_t RECORDS_KEPT = 5;
    static constexpr std::int32_t DEFAULT_FREE_TIMES = 8;

    // The chance of a rob as the booth grades it: 15% less for each level the candidate stands below the
    // player, a robot's divided by 1.5. A missing chance grades 0.
    static double robChance(std::optional<double> snatchChance, std::int32_t playerLevel, std::int32_t level,
                            bool isRobot);
    // 3 from 0.5, 2 from 0.25, 1 from 0.1, else 0.
    static std::int32_t grade(double chance);
    // The booths' candidates: the list sorted by ascending level (equal levels keep their order), the first
    // four, null entries kept in place as empty booths.
    static std::vector<Candidate> booths(std::vector<Candidate> list);

    // What the buy counts read: purchases left "/" purchases in all, and the next price (the last one after the
    // last purchase); empty texts without prices.
    struct BuyTexts {
        std::string count;
        std::string price;
    };
    static BuyTexts buyTexts(std::int32_t bought, const std::vector<double>& buyCosts);
    static std::vector<double> buyCosts(const base::JsonValue* numberSettings);
    // The attempts a player may hold before buying more is refused: robSetting.freeTimes (8 when absent) and the
    // VIP row's addRobRefreshTime.
    static std::int32_t maxAttempts(const base::JsonValue* numberSettings, std::int32_t vipLevel);

    // The kept records with a notification's merged in: one record per war id (the newer notification's wins),
    // newest first, at most five.
    static std::vector<Record> merge(const std::vector<Record>& kept, const std::vector<Record>& incoming);
    // "M-D  H:M" of a record's time (seconds) in the device's zone, without leading zeros; "" for a time the
    // zone cannot show.
    static std::string recordTime(std::int64_t seconds);

    // The fragment slots (0 to 5) the i-th fragment kind of an equip with n kinds goes to.
    static const std::vector<std::size_t>& fragmentSlots(std::size_t kinds);
};

} // namespace kv::game

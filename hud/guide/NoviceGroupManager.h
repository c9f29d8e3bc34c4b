#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "hud/guide/NoviceGroups.h"
#include "net/NetCommand.h"

namespace kv::net::messages {
class MercenaryUpgradeStarAnswer;
}

namespace kv::hud {

// The tutorial's guide groups: named steps ("y0000" ...), each bound to a test of the player's progress and
// to the window where the step plays. Windows ask whether a group's test holds and announce groups to the
// guide engine's record interface, which keeps nothing; hooks on server messages end groups whose tests pass.
// Nothing is stored: every test reads the live state. The table is the run's NoviceGroups; without one no
// group is known and the tests that read other features fail.
class NoviceGroupManager {
public:
    using Test = NoviceGroups::Test;
    using Group = NoviceGroups::Group;

    NoviceGroupManager() = delete;

    static NoviceGroups* groups() { return NoviceGroups::current(); }

    // Fills the table and registers the message hooks; a second call changes nothing.
    static void initFunctions()
    {
        if (NoviceGroups* g = groups())
            g->initFunctions();
    }
    static bool checkNoviceConditions(std::string_view noviceId);
    static std::string getNoviceUIName(std::string_view noviceId);
    static const Group* group(std::string_view noviceId) { return groups() ? groups()->group(noviceId) : nullptr; }
    static std::size_t groupCount() { return groups() ? groups()->groupCount() : 0; }

    static bool groupFunction1();
    static bool groupFunction4();
    static bool groupFunction7();
    static bool groupFunction11();
    static bool groupFunction12();
    static bool groupFunction17();
    static bool groupFunction24();
    static bool groupFunction33();
    static bool groupFunction35();
    static bool groupFunctionIsPassAct0();

    // The message hooks: each answers the group ids it passed to the guide engine as ended.
    static std::vector<std::string> onPlayerBagCommand();
    static std::vector<std::string> onPlayerLevelUp();
    static std::vector<std::string> onMercenaryFitAnswer();
    static std::vector<std::string> onActMapPassCommand();
    static std::vector<std::string> onUpgradeMercenary(const net::messages::MercenaryUpgradeStarAnswer& answer);
    static std::vector<std::string> onEquipAllUpRequset();
    // Called by the formation screen after a hero is placed.
    static std::vector<std::string> onMerOnMartix();
};

} // namespace kv::hud

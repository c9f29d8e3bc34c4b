#pragma once

#include <functional>
#include <string>

#include "battle/playback/BattleEnvironment.h"

namespace kv::test {

// An environment whose answers a test sets; an unset one answers as the base does ("nothing").
class BattleEnvironmentStub : public battle::BattleEnvironment {
public:
    std::function<std::string()> activityMap;
    std::function<std::string()> eliteMap;
    std::function<void(bool)> forenotice;

    std::string activityCurrMap() override { return activityMap ? activityMap() : std::string(); }
    std::string eliteBattleMapCode() override { return eliteMap ? eliteMap() : std::string(); }
    void setForenoticeShowBattleUI(bool show) override
    {
        if (forenotice)
            forenotice(show);
    }
};

} // namespace kv::test

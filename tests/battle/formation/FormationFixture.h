#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "base/JSONUtil.h"
#include "battle/formation/ContinualSkillManager.h"
#include "game/hero/MercenaryManager.h"
#include "game/player/ConditionManager.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/NumberSetting.h"
#include "net/messages/hero/mercenary.h"
#include "tests/game/TestRunContext.h"

namespace kv::battle::test {

inline rapidjson::Document json(std::string_view text)
{
    rapidjson::Document document;
    EXPECT_EQ(base::JSONUtil::parse(document, text), "") << text;
    return document;
}

// Heroes of types 1 to 8 ("h1" .. "h8"; type 1 has a second version "h1b", type 5's first row is disabled) and
// a link table where a hero of type t has colour t on every side except where a case says otherwise.
class FormationFixture : public ::testing::Test {
protected:
    // The run's game context and player, fresh for each case.
    game::test::TestRunContext m_runContext;
    // What the model refreshed, counted.
    struct Refreshes : FormationEnvironment {
        void refreshTownHeroes() override { ++town; }
        void refreshCampaignRole() override { ++campaign; }
        int town = 0;
        int campaign = 0;
    } m_refreshes;
    // The run's formation model, fresh for each case.
    battle::FormationModel m_formations{&m_refreshes};

    void SetUp() override
    {
        clear();
        const auto heroes = json(R"([
            {"id": "h1", "type": 1, "rank": 1, "leaderSkill": "ls1"}, {"id": "h1b", "type": 1, "rank": 2},
            {"id": "h2", "type": 2}, {"id": "h3", "type": 3}, {"id": "h4", "type": 4},
            {"id": "h5", "type": 5, "isDisabled": true}, {"id": "h6", "type": 6}, {"id": "h7", "type": 7},
            {"id": "h8", "type": 8}])");
        game::MercenaryManager::initConfig(&heroes);
        const auto links = json(R"([
            {"mType": 1, "direction": {"up": {"color": 9, "junctionId": "j1up"}, "down": {"color": 2},
                                       "left": {"color": 3}, "right": {"color": 4, "equipRank": 2}}},
            {"mType": 2, "direction": {"down": {"color": 9}, "up": {"color": 9}, "left": {"color": 7},
                                       "right": {"color": 7}}},
            {"mType": 3, "direction": {"right": {"color": 3}, "up": {"color": 6}}},
            {"mType": 4, "direction": {"left": {"color": 4}}},
            {"mType": 6, "direction": {"right": {"color": 7}, "down": {"color": 6}}}])");
        ContinualSkillManager::initConfig(&links);
    }
    void TearDown() override { clear(); }

    static void clear()
    {
        game::MercenaryManager::clearConfig();
        game::LocalPlayerManager::clearLocalPlayerInfo();
    }

    // The server lists these heroes as summoned, with their equipment ranks.
    static void own(std::initializer_list<std::pair<const char*, std::int32_t>> heroes)
    {
        net::messages::MercenaryCheckNotify notify;
        for (const auto& [id, rank] : heroes) {
            auto info = std::make_shared<net::messages::MercenaryInfo>();
            info->mercenaryId = id;
            info->starNum = 1;
            info->level = 1;
            info->equipRank = rank;
            notify.mercenaryList.push_back(info);
        }
        game::MercenaryManager::applyCheck(notify);
    }

    // The formation screen open on `kind` with this edit copy.
    static void openWith(std::int32_t kind, const Formation& clone)
    {
        ContinualSkillManager::setOpenUIEemStr(kind);
        ContinualSkillManager::setConUIIsOpen(true);
        ContinualSkillManager::creatMatrixClone();
        *ContinualSkillManager::getOneMatrix(kind, true) = clone;
    }
};

} // namespace kv::battle::test

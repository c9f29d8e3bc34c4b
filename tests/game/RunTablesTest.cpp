/*
 * Checks that the game's static lookups answer from the current RunContext and from nowhere else.
 * Filled pushes sample content through the static setters, and Seen reads it back through the
 * static getters at the moment it is built. The cases compare the two inside a run, in the run
 * that follows it, and with no run at all. Where a run is wanted it must exist before Filled,
 * because Filled and its role tables look up the current run while they are being built.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/JSONUtil.h"
#include "game/RunContext.h"
#include "game/hero/MercenaryManager.h"
#include "game/item/GameItemManager.h"
#include "game/map/GameRole.h"
#include "game/misc/IFriendNameSubmit.h"
#include "game/player/ConditionManager.h"
#include "game/player/NumberSetting.h"
#include "game/scenes/CreateRolePlotScene.h"
#include "game/scenes/IOpeningBattle.h"
#include "game/scenes/IResReadySources.h"
#include "game/scenes/ResReadyScene.h"
#include "net/messages/hero/mercenary.h"
#include "net/messages/records/items.h"
#include "tests/game/TestRoleTables.h"

namespace kv::game {
namespace {

// Fills every table and side the run holds, as content and the features do.
struct Filled {
    Filled()
    {
        // The setters below take raw pointers, so the parsed documents stay owned by this struct
        // for as long as it lives.
        numbers = base::JSONUtil::parseOwned(R"({"levelExp":{"maxRoleLevel":40,"roleLevelUpExp":[10,20]}})");
        heroes = base::JSONUtil::parseOwned(R"([{"id":"h1","type":3,"rank":1}])");
        items = base::JSONUtil::parseOwned(R"([{"code":"sword","name":"Sword"}])");
        NumberSetting::init(numbers.get());
        MercenaryManager::initConfig(heroes.get());
        GameItemManager::addItemConfig(items.get());
        auto record = std::make_shared<net::messages::GameItemInfo>();
        record->itemId = "i1";
        record->itemCode = "sword";
        GameItemManager::addItemInfo(record);
        ConditionManager::regConditionFunction(
            "never", [](const std::string&, const base::JsonValue&) { return ConditionResult(false, "no"); });
        ResReadyScene::setSources(&sources);
        CreateRolePlotScene::setBattle(&battle);
        // Lending the friend-name side needs a run object, hence the check; the static calls above
        // are made with or without one, which the second case relies on.
        if (RunContext* run = RunContext::current())
            run->setFriendNameSubmit(&friends);
    }
    // These three stubs answer with nothing, since Seen checks only that a pointer to them comes
    // back.
    struct Sources : IResReadySources {
        const base::JsonValue* getMapConfig(std::string_view) override { return nullptr; }
        std::vector<std::string> getEffectRes(std::string_view) override { return {}; }
        std::vector<std::string> mapEffectCodes() override { return {}; }
        engine::KvTextureManager* mainMapTextureManager() override { return nullptr; }
    } sources;
    struct Battle : IOpeningBattle {
        bool playBattleInfoConfig(std::string_view, std::function<void()>) override { return false; }
        void clearBattleMap() override { }
        void disposeBattleTexture() override { }
    } battle;
    struct Friends : IFriendNameSubmit {
        void submitFriendName(const std::string&) override { }
    } friends;
    // Enters itself into the current run before the constructor body starts, and withdraws on
    // destruction if that run is still the current one.
    test::TestRoleTables roleTables;
    std::shared_ptr<rapidjson::Document> numbers, heroes, items;
};

// What a run that was given the tables answers, and what one that was not answers ("nothing").
struct Seen {
    // The initialisers run anew for each Seen{}, so each one is a fresh snapshot. Level 2 reads
    // the second entry of roleLevelUpExp, 20.
    bool numbers = NumberSetting::configObj() != nullptr && NumberSetting::maxRoleLevel() == 40 &&
                   NumberSetting::getExpByLevel(2) == 20;
    bool heroes =
        MercenaryManager::getMercenaryConfig("h1") != nullptr && MercenaryManager::mercenaryTypeList().size() == 1;
    bool items = GameItemManager::getItemConfig("sword") != nullptr && GameItemManager::getItemInfo("i1") != nullptr &&
                 GameItemManager::storedItemCount() == 1;
    bool conditions = ConditionManager::hasCondition("never");
    bool roleTables = GameRole::tables() != nullptr;
    bool sources = ResReadyScene::sources() != nullptr;
    bool battle = CreateRolePlotScene::battle() != nullptr;
    bool friends = RunContext::current() && RunContext::current()->friendNameSubmit() != nullptr;

    bool all() const { return numbers && heroes && items && conditions && roleTables && sources && battle && friends; }
    // Not the opposite of all(): a single table left over from another run makes both answer
    // false.
    bool none() const
    {
        return !numbers && !heroes && !items && !conditions && !roleTables && !sources && !battle && !friends;
    }
};

TEST(RunTables, EachRunHasItsOwnTablesAndTheNextSeesNoneOfThem)
{
    // The key names the condition; its value 1 plays no part, as the registered function ignores
    // its arguments and refuses.
    rapidjson::Document never;
    never.Parse(R"({"never": 1})");
    {
        RunContext first;
        // Declared after the run, so it is destroyed first and its role tables can still withdraw
        // from a live context.
        Filled filled;
        EXPECT_TRUE(Seen{}.all());
        EXPECT_FALSE(ConditionManager::checkConditionMap(&never).result);
    }
    RunContext second;
    EXPECT_TRUE(Seen{}.none());
    // The same map failed in the first run, so a pass here shows that the registered function went
    // with that run.
    EXPECT_TRUE(ConditionManager::checkConditionMap(&never).result) << "an unknown name passes";
}

TEST(RunTables, WithoutARunWhatIsGivenGoesNowhereAndEveryReadAnswersNothing)
{
    // Stops the case if a run is still current, since Filled would then fill it and the reads
    // below would prove nothing.
    ASSERT_EQ(RunContext::current(), nullptr);
    Filled filled;
    EXPECT_TRUE(Seen{}.none());
    rapidjson::Document never;
    never.Parse(R"({"never": 1})");
    EXPECT_TRUE(ConditionManager::checkConditionMap(&never).result);
    EXPECT_TRUE(ConditionManager::holds(&never));
    EXPECT_TRUE(ConditionManager::detailsWanted());
    EXPECT_EQ(ResReadyScene::sceneIns(), nullptr);
    // These three calls have no expectation; the case needs them merely to return when there is no
    // run.
    ResReadyScene::closeReadyScene();
    MercenaryManager::clearConfig();
    GameItemManager::clearAll();
    // Filled is still alive and offered 10 and 20 as level experience, yet the answer is 0.
    EXPECT_EQ(NumberSetting::getExpByLevel(1), 0);
    EXPECT_EQ(GameItemManager::getItemUpgradeAttrValue("sword", 1, 2), 0);
}

} // namespace
} // namespace kv::game

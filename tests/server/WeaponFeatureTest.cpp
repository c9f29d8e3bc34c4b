/*
 * Checks weapon slots, level-ups and the weapon switch in battle by sending requests to a running
 * world and reading the recorded answers. player() enters a role, use() puts a weapon in a slot or
 * returns null when refused, and raiseSlot() returns the answer in both cases. Slots are counted
 * from 0 in requests, and slot levels are looked up by the same index written as a string. Tests
 * change gold and level through the role's record, either on entry or later through state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "net/messages/bag/equip.h"
#include "net/messages/hero/battle.h"
#include "net/messages/login/player.h"
#include "net/messages/shop/GM.h"
#include "tests/server/WorldFeatureFixture.h"

using namespace kv;
using namespace kv::net::messages;
using kv::world::test::WorldFeatureFixture;
using kv::world::test::WorldTestClient;

namespace {

// The world's weapons: two weapons for a new character, slots opened by the weapons collected, level-ups
// paid in gold below the player's level, all kept per player across restarts; a battle carries the worn
// weapons and switches once when two are worn.
class WeaponFeatureTest : public WorldFeatureFixture {
protected:
    // use() and the "fight" line both depend on GM lines being answered for the account.
    WeaponFeatureTest()
        : WorldFeatureFixture({.gameMasters = {"ann", "bob"}})
    {
    }
    std::unique_ptr<WorldTestClient> player(const std::string& user,
                                            const std::function<void(LocalPlayerInfo&)>& record = {})
    {
        auto c = client<WeaponCheckNotify, UseWeaponNotify, UpgradeWeaponAnswer, UpgradeWeaponSlotAnswer,
                        PlayerGoldCheckNotify, PlayBattleNotify, GM_CommandAnswer>();
        // The world sends an UpgradeWeaponSlotAnswer unasked on entry, carrying the slot levels;
        // waiting for it lets a test read them right after player().
        enter<WeaponCheckNotify, UpgradeWeaponSlotAnswer>(*c, user, state->roleOf(user, "1") ? "" : "R" + user, record);
        return c;
    }
    std::shared_ptr<UseWeaponNotify> use(WorldTestClient& c, std::uint32_t slot, const std::string& id)
    {
        auto request = std::make_shared<UseWeaponRequest>();
        request->weaponSlotIndex = slot;
        request->useWeaponId = id;
        // last() alone could return the notification of an earlier success, so only a grown count
        // is taken as this request's answer.
        const std::size_t before = c.count<UseWeaponNotify>();
        c.client.sendNetComamnd(request);
        // A refusal sends nothing: a gold check behind it tells the turn is over.
        auto gm = std::make_shared<GM_CommandRequest>();
        gm->cmdLine = "help";
        ask<GM_CommandAnswer>(c, gm);
        return c.count<UseWeaponNotify>() > before ? c.last<UseWeaponNotify>() : nullptr;
    }
    // A refused slot level-up is answered too, with isUpgrade false, so ask() is enough here and
    // no GM line is needed.
    std::shared_ptr<UpgradeWeaponSlotAnswer> raiseSlot(WorldTestClient& c, std::uint32_t slot)
    {
        auto request = std::make_shared<UpgradeWeaponSlotRequest>();
        request->slotIndex = slot;
        return ask<UpgradeWeaponSlotAnswer>(c, request);
    }
};

TEST_F(WeaponFeatureTest, ANewCharacterHoldsTwoWeaponsAndFillsTheSecondSlot)
{
    auto c = player("ann");
    const auto check = c->last<WeaponCheckNotify>();
    ASSERT_EQ(check->hasWeaponList.size(), 2u);
    EXPECT_EQ(check->useWeapon, (std::vector<std::string>{"DaJian", "", ""}));
    const auto levels = c->last<UpgradeWeaponSlotAnswer>();
    // Key "2" is the third slot: its level is sent although the slot is still locked.
    ASSERT_TRUE(levels->slotLevels.find("2"));
    EXPECT_FALSE(levels->isUpgrade);

    // The refusals come before the fill, so slot 1 is still empty and cannot be what stops DaJian
    // or FaZhang.
    EXPECT_FALSE(use(*c, 2, "JuFu")) << "the third slot opens with four weapons";
    EXPECT_FALSE(use(*c, 1, "DaJian")) << "a weapon is worn once";
    EXPECT_FALSE(use(*c, 1, "FaZhang")) << "a weapon not collected";
    const auto filled = use(*c, 1, "JuFu");
    ASSERT_TRUE(filled);
    EXPECT_EQ(filled->equipedWeaponIds, (std::vector<std::string>{"DaJian", "JuFu", ""}));
    EXPECT_EQ(filled->weaponSlotIndex, 1u);
    EXPECT_TRUE(filled->isEquip);

    c.reset();
    startWorld();
    auto again = player("ann");
    EXPECT_EQ(again->last<WeaponCheckNotify>()->useWeapon, (std::vector<std::string>{"DaJian", "JuFu", ""}));
    // An empty weapon id clears the slot, even the first one, and is answered with isEquip false.
    const auto emptied = use(*again, 0, "");
    ASSERT_TRUE(emptied);
    EXPECT_FALSE(emptied->isEquip);
    EXPECT_EQ(emptied->equipedWeaponIds[0], "");
}

TEST_F(WeaponFeatureTest, SlotLevelUpsArePaidAndStayBelowThePlayersLevel)
{
    // 250 pays the first level-up of 100 and leaves 150, short of the 200 for the next; level 3
    // leaves room for both, so gold is what stops the second.
    auto c = player("bob", [](LocalPlayerInfo& info) {
        info.level = 3;
        info.gold = 250;
    });
    auto answer = raiseSlot(*c, 1);
    EXPECT_TRUE(answer->isUpgrade);
    EXPECT_EQ(*answer->slotLevels.find("1"), 2u);
    EXPECT_EQ(answer->slotLevels.size(), 1u) << "only the raised slot";
    EXPECT_EQ(c->last<PlayerGoldCheckNotify>()->gold, 150);
    answer = raiseSlot(*c, 1); // 200 gold for level 2, 150 held
    EXPECT_FALSE(answer->isUpgrade);
    EXPECT_EQ(*answer->slotLevels.find("1"), 2u) << "a refusal still names the level";
    EXPECT_EQ(state->roleOf("bob", "1")->info.gold, 150);
    answer = raiseSlot(*c, 2);
    EXPECT_FALSE(answer->isUpgrade) << "a locked slot";

    c.reset();
    // With 5000 gold the price no longer matters: the slot goes from 2 to 3, and the next try
    // fails on the player's level alone.
    state->updateRecord(state->roleOf("bob", "1")->info.playerId, [](LocalPlayerInfo& info) { info.gold = 5000; });
    c = player("bob");
    EXPECT_EQ(*c->last<UpgradeWeaponSlotAnswer>()->slotLevels.find("1"), 2u);
    EXPECT_TRUE(raiseSlot(*c, 1)->isUpgrade);
    EXPECT_FALSE(raiseSlot(*c, 1)->isUpgrade) << "level 3 is the player's";

    auto up = std::make_shared<UpgradeWeaponRequest>();
    up->weaponId = "DaJian";
    const auto weapon = ask<UpgradeWeaponAnswer>(*c, up);
    EXPECT_TRUE(weapon->isDone);
    EXPECT_EQ(weapon->weaponLevel, 2);
    // ask() waits only for the UpgradeWeaponAnswer, so the refreshed weapon list has to be
    // recorded by the time that answer is seen.
    EXPECT_EQ(c->last<WeaponCheckNotify>()->hasWeaponList[0]->weaponLevel, 2);
}

TEST_F(WeaponFeatureTest, ABattleCarriesTheWornWeaponsAndSwitchesOnceWithTwo)
{
    auto c = player("ann");
    // The GM line "fight" starts a battle; the wait is for the battle itself, not for a GM answer.
    auto fight = [&] {
        auto request = std::make_shared<GM_CommandRequest>();
        request->cmdLine = "fight";
        return ask<PlayBattleNotify>(*c, request);
    };
    auto switches = [](const PlayBattleNotify& battle) {
        return std::count_if(battle.battleInfo.begin(), battle.battleInfo.end(),
                             [](const auto& s) { return s->battlePointType == BattlePointType::CHANGE_WEAPON; });
    };
    auto one = fight();
    ASSERT_TRUE(one->leftTeam && !one->leftTeam->teamMember.empty());
    // Weapon DaJian appears in battle under the equip code wpDaJian, although no equip was
    // assembled for it.
    EXPECT_EQ(one->leftTeam->teamMember[0]->weaponEquipCode, "wpDaJian");
    EXPECT_EQ(switches(*one), 0);
    ASSERT_TRUE(use(*c, 1, "JuFu"));
    auto two = fight();
    EXPECT_EQ(two->leftTeam->teamMember[0]->useWeapon, (std::vector<std::string>{"wpDaJian", "wpJuFu"}));
    // An ASSERT, as the find_if result below is dereferenced and needs a match.
    ASSERT_EQ(switches(*two), 1);
    const auto change = std::find_if(two->battleInfo.begin(), two->battleInfo.end(), [](const auto& s) {
        return s->battlePointType == BattlePointType::CHANGE_WEAPON;
    });
    // The fight opens with the first slot's weapon, so the one switch goes to the second slot's
    // and targets the player's own fighter.
    EXPECT_EQ((*change)->changeWeaponItemCode, "wpJuFu");
    EXPECT_EQ((*change)->pointTarget, two->leftTeam->teamMember[0]->id);
}

} // namespace

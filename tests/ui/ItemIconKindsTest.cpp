/*
 * Checks which icon class an item code gets, which tips buttons that class offers, and what
 * pressing them or asking for text, experience and badges gives. The fixture supplies a small item
 * table, fills the service hooks with lambdas and registers recording windows. Windows and hooks
 * append to one list, routes.lines, so a case can compare what was opened and in which order.
 * fromBag() takes a code through the factory to an icon with a bag index, and cases steer the
 * answers through worn, playerLevel and infos. The later cases create equipment and hero icons
 * straight from an instance.
 */
#include "ui/icon/ItemIconKinds.h"

#include <gtest/gtest.h>

#include "net/messages/bag/playerBag.h"
#include "tests/ui/IconTestSupport.h"
#include "ui/box/MessageManager.h"
#include "ui/controls/KvTextField.h"

namespace kv::ui {
namespace {

using Tips = GameTipsUI;
// The flags are joined with |, so a case compares the whole button set at once and an extra button
// fails it just as a missing one does.
constexpr std::int32_t USE = Tips::USE_CONTROL_FLAG;
constexpr std::int32_t UPGRADE = Tips::UPGRADE_CONTROL_FLAG;
constexpr std::int32_t SELL = Tips::SELL_CONTROL_FLAG;
constexpr std::int32_t UNLOAD = Tips::UNLOAD_CONTROL_FLAG;
constexpr std::int32_t FIT = Tips::FIT_CONTROL_FLAG;
constexpr std::int32_t EVOLVE = Tips::EVOLVE_CONTROL_FLAG;

// Holds the state the hooks read at call time. The lambdas capture this, so a case can change worn
// or playerLevel after SetUp() and the next question to an icon sees the new value.
class ItemIconKindsTest : public test::IconFixture {
protected:
    void SetUp() override
    {
        // The base goes first: it sets up the resource manager, the atlases and the language pack
        // before the windows below are created.
        IconFixture::SetUp();
        // Entries come in near pairs so that one property decides the outcome. "ore" and
        // "plainOre" share rule 9 and differ in subtype, "book" and "book2" differ in whether
        // their skill is learned. "helm" lists attribute 146 twice to show that equal attributes
        // are added up, and "heroStone" uses type 0 to show that zero still counts as a set value.
        setItems(R"({
            "book": {"type": 1, "subtype": 257, "properties": {"skillCode": "fire"}},
            "book2": {"type": 1, "subtype": 257, "properties": {"skillCode": "ice"}},
            "potion": {"type": 1, "canRecycle": true, "properties": {"useCondition": {"level": 10}}},
            "ore": {"type": 2, "subtype": 514, "properties": {"assembleRuleId": 9}},
            "plainOre": {"type": 2, "subtype": 513, "properties": {"assembleRuleId": 9}},
            "heroStone": {"type": 2, "properties": {"upgradeMercenaryType": 0}},
            "talentStone": {"type": 2, "properties": {"upgradeTalentCode": "t1"}},
            "skillStone": {"type": 2, "properties": {"upgradeSkillCode": "fire", "upgradeEquipKind": 3}},
            "helm": {"type": 4, "canRecycle": true, "name": "Helm", "baseExp": 5,
                     "properties": {"kind": 2, "equPower": 30, "expLibId": "lib", "upgradeAssRuleId": 4,
                                    "baseAttr": [{"attr": 146, "value": 100}, {"attr": 146, "value": 20},
                                                 {"attr": 143, "value": 50}, {"attr": 150, "value": 7}]}},
            "shield": {"type": 4, "properties": {"kind": 3, "baseAttr": [{"attr": 150, "value": 12.5}]}},
            "bare": {"type": 4},
            "sword": {"type": 4, "subtype": 1024, "properties": {"kind": 1, "weaponId": "w9"}},
            "card": {"type": 32, "canRecycle": true, "baseExp": 3,
                     "properties": {"mercenaryId": "m1", "fitGrowth": 12, "useCondition": {"vip": 1}}}})");
        // Every route installed: the per-kind rules alone decide.
        bag = registerWindow<test::FakeBagUI>(IBagUI::REG_UI_NAME);
        // The fake's log starts out null and is dereferenced on every call, so it has to be set
        // before a case presses a button.
        bag->log = &routes;
        assemble = registerWindow<test::FakeAssembleUI>(IAssembleUI::REG_UI_NAME);
        assemble->log = &routes;
        // This fake keeps what it is shown in its own fields, so it needs no log and does not have
        // to be kept.
        registerWindow<test::FakeBatchUI>(IBatchUI::REG_UI_NAME);
        services().hasLearnedSkill = [](std::string_view code) { return code == "fire"; };
        services().showUpgradeItem = [this](std::string_view code) { routes.add("upgradeItem " + std::string(code)); };
        services().showUpgradeSkill = [this](std::string_view c) { routes.add("upgradeSkill " + std::string(c)); };
        services().upgradeEquipment = [this](std::int32_t kind) { routes.add("upgradeKind " + std::to_string(kind)); };
        services().upgradeWeapon = [this](std::string_view id) { routes.add("upgradeWeapon " + std::string(id)); };
        services().showUpgradeByType = [this](std::int32_t t) { routes.add("upgradeHero " + std::to_string(t)); };
        services().showMercenaryFitByItem = [this](std::string_view code, std::int32_t index) {
            routes.add("fit " + std::string(code) + " " + std::to_string(index));
        };
        services().hasEquipedById = [this](std::string_view id) { return worn.count(std::string(id)) > 0; };
        // Returns the first worn id of the kind in id order, or an empty string when that kind is
        // not worn. An UNLOAD press depends on this answer matching the icon's own id.
        services().getEquipKindItemId = [this](std::int32_t kind) {
            for (const auto& [id, k] : worn)
                if (k == kind)
                    return id;
            return std::string();
        };
        services().unloadEquipByKind = [this](std::int32_t kind) { routes.add("unload " + std::to_string(kind)); };
        services().localPlayerLevel = [this] { return playerLevel; };
        // The level from which worn equipment may be upgraded; the cases test 19, 20 and 30
        // against it.
        settings = base::JSONUtil::parseOwned(R"({"equipUpgradeLevel": 20})");
        services().numberSettingConfig = [this] { return settings.get(); };
        // A condition fails exactly when it has a "vip" entry. So the card, with {"vip": 1}, is
        // refused and the potion, with {"level": 10}, passes whatever the player's level is. The
        // counter shows that the icon really asked.
        services().checkConditionMap = [this](const base::JsonValue* condition) {
            IconServices::ConditionAnswer answer;
            answer.result = !base::JSONUtil::getValue(condition, {"vip"});
            answer.failDetail = "Needs VIP";
            conditionsChecked++;
            return answer;
        };
    }
    // Builds an icon the way the bag would. An empty id gives an icon without an instance;
    // otherwise a new instance at level 0 replaces whatever infos held under that id, so a level
    // set there earlier is lost. The index is what a "use" line in the log reports.
    std::shared_ptr<IconItem> fromBag(std::string_view code, std::string id = "", std::int32_t index = 4)
    {
        if (!id.empty())
            infos[id] = test::itemInfo(id, std::string(code));
        auto icon = getGameItemIcon(code, id.empty() ? nullptr : infos[id]);
        icon->setAtBagIndex(index);
        return icon;
    }

    std::shared_ptr<test::FakeBagUI> bag;
    std::shared_ptr<test::FakeAssembleUI> assemble;
    std::map<std::string, std::int32_t> worn; // item id -> kind
    std::int32_t playerLevel = 30;
    std::shared_ptr<rapidjson::Document> settings;
    int conditionsChecked = 0;
};

// Type alone is enough for consumables and materials, while equipment and hero cards also need an
// instance.
TEST_F(ItemIconKindsTest, TheFactoryPicksTheKindByTypeAndInstance)
{
    EXPECT_TRUE(std::dynamic_pointer_cast<ExpendIconItem>(getGameItemIcon("potion", nullptr)));
    EXPECT_TRUE(std::dynamic_pointer_cast<CollectionIconItem>(getGameItemIcon("ore", nullptr)));
    EXPECT_TRUE(std::dynamic_pointer_cast<EquipIconItem>(fromBag("helm", "e1")));
    EXPECT_TRUE(std::dynamic_pointer_cast<MercenaryItem>(fromBag("card", "c1")));
    // Without an instance equipment and hero cards stay plain icons, as do unknown codes.
    for (const char* code : {"helm", "card", "unknown"}) {
        auto icon = getGameItemIcon(code, nullptr);
        // typeid on a reference to a polymorphic object gives its real class. The comparison
        // therefore rejects every derived kind, which a cast to IconItem would let through.
        const auto& made = *icon;
        EXPECT_EQ(typeid(made), typeid(IconItem)) << code;
    }
    // With an instance the count comes from it, here 6.
    infos["p"] = test::itemInfo("p", "potion", 6);
    EXPECT_EQ(getGameItemIcon("potion", infos["p"])->itemCount(), 6);
}

// Each row is one item in one situation, and the expected value is the complete set of buttons. An
// empty id means that no instance is passed.
TEST_F(ItemIconKindsTest, FlagsPerKind)
{
    // Only these two ids count as worn. The same codes under "bagHelm" and "bagSword" take the
    // unworn path and get USE, plus SELL if the item can be recycled.
    worn = {{"wornHelm", 2}, {"wornSword", 1}};
    struct Case {
        const char* what;
        const char* code;
        const char* id;
        std::int32_t playerLevel;
        std::int32_t flags;
    };
    // The three rows for the worn helm pin the level limit of 20 as inclusive: 19 leaves EVOLVE
    // alone, while 20 and 30 add UPGRADE. The sword has no upgradeAssRuleId and so never gets
    // EVOLVE.
    const Case cases[] = {
        {"learned skill book", "book", "", 30, UPGRADE},
        {"unlearned skill book", "book2", "", 30, USE},
        {"sellable consumable", "potion", "", 30, USE | SELL},
        {"main material with a rule", "ore", "", 30, USE},
        {"ordinary material with a rule", "plainOre", "", 30, 0},
        {"hero material of type 0", "heroStone", "", 30, UPGRADE},
        {"talent material: no screen for it", "talentStone", "", 30, 0},
        {"worn equipment above the level", "helm", "wornHelm", 30, EVOLVE | UPGRADE},
        {"worn equipment below the level", "helm", "wornHelm", 19, EVOLVE},
        {"worn equipment at the level", "helm", "wornHelm", 20, EVOLVE | UPGRADE},
        {"worn weapon: no evolve", "sword", "wornSword", 30, UPGRADE},
        {"unworn sellable equipment", "helm", "bagHelm", 30, USE | SELL},
        {"unworn equipment not sellable", "sword", "bagSword", 30, USE},
        {"hero card", "card", "c1", 30, FIT | SELL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before the icon is built and asked, since the hook reads the member when it is
        // called.
        playerLevel = c.playerLevel;
        EXPECT_EQ(fromBag(c.code, c.id)->tipsControlFlag(), c.flags);
    }
}

// A button may appear only if something can answer it. With the windows unregistered and the hooks
// empty, items that offered buttons in the case above must offer none.
TEST_F(ItemIconKindsTest, NoRouteNoButton)
{
    KvUIManager::unregUI(IBagUI::REG_UI_NAME);
    KvUIManager::unregUI(IAssembleUI::REG_UI_NAME);
    KvUIManager::unregUI(IBatchUI::REG_UI_NAME);
    services() = IconServices();
    // Replacing the services also dropped the item lookup. It is put back so that the icons still
    // have their configuration and a zero comes from the missing routes.
    services().getItemConfig = [this](std::string_view code) {
        return base::JSONUtil::getObject(items_.get(), {code});
    };
    worn = {{"wornHelm", 2}};
    for (const char* code : {"book2", "potion", "ore", "heroStone", "helm", "card"})
        EXPECT_EQ(fromBag(code, std::string(code) + "1")->tipsControlFlag(), 0) << code;
}

// Presses are sent straight to onTipsControl(), without asking first whether the button would be
// shown. The order matters, as the log is compared as a whole; a press that must do nothing simply
// leaves no line.
TEST_F(ItemIconKindsTest, ControlsLeadToTheirScreens)
{
    worn = {{"wornHelm", 2}};
    auto press = [](const std::shared_ptr<IconItem>& icon, std::int32_t flag) { icon->onTipsControl(flag); };
    press(fromBag("book", "", 4), UPGRADE);
    press(fromBag("book2", "", 5), USE);
    press(fromBag("ore"), USE);
    press(fromBag("heroStone"), UPGRADE);
    // This stone names both a skill and an equipment kind, and only "upgradeSkill fire" may be
    // logged.
    press(fromBag("skillStone"), UPGRADE); // the skill comes first
    press(fromBag("helm", "wornHelm"), UPGRADE);
    press(fromBag("helm", "wornHelm"), EVOLVE);
    press(fromBag("helm", "wornHelm"), UNLOAD);
    // Kind 2 is held by "wornHelm", not by this id, so unloading by kind would take off the wrong
    // item.
    press(fromBag("helm", "notWorn"), UNLOAD); // no longer worn in its kind: nothing
    press(fromBag("sword", "s1"), UPGRADE);
    press(fromBag("sword", "s1"), EVOLVE); // weapons do not evolve
    press(fromBag("card", "c1", 7), FIT);
    press(fromBag("helm", "gone"), USE);
    // Eleven lines for thirteen presses: the unworn UNLOAD and the weapon's EVOLVE are the silent
    // two. "use 4" at the end is the default bag index of fromBag().
    EXPECT_EQ(routes.lines, (std::vector<std::string>{"upgradeItem book", "use 5", "assemble 9 - ''", "upgradeHero 0",
                                                      "upgradeSkill fire", "equipUpgrade wornHelm ''",
                                                      "assemble 4 evolve wornHelm ''", "unload 2", "upgradeWeapon w9",
                                                      "fit card 7", "use 4"}));
}

// The card and the potion both carry a condition, so the pair shows that a refusal blocks the use
// and that a passed condition lets it through with the icon's own bag index.
TEST_F(ItemIconKindsTest, AFailedUseConditionShowsItsTextAndUsesNothing)
{
    auto card = fromBag("card", "c1", 3);
    card->onTipsControl(USE);
    EXPECT_EQ(conditionsChecked, 1);
    EXPECT_TRUE(routes.lines.empty());
    auto potion = fromBag("potion", "", 2);
    potion->onTipsControl(USE);
    EXPECT_EQ(routes.lines, (std::vector<std::string>{"use 2"}));
}

// The base values come from the item table, the part in brackets from the upgrade hook at the
// instance's level.
TEST_F(ItemIconKindsTest, EquipmentAttributeLines)
{
    services().getItemUpgradeAttrValue = [](std::string_view, std::int32_t attr, std::int32_t level) {
        return attr == 146 ? 2.5 * level : 4.0 * level;
    };
    infos["h"] = test::itemInfo("h", "helm", 1, 2);
    auto helm = EquipIconItem::create(infos["h"]);
    // The two entries of attribute 146 add up to 100 + 20 = 120, and attribute 143 supplies the
    // 50. At level 2 the hook gives 2.5 × 2 = 5 and 4 × 2 = 8, hence (+5-8). The helm's attribute
    // 150 gets no text here.
    EXPECT_EQ(helm->tipsMainText(), "Attack120-50 (+5-8)");
    EXPECT_EQ(helm->tipsTitleText(), "");
    infos["s"] = test::itemInfo("s", "shield", 1, 1);
    // A single value is shown with a plus sign and keeps its fraction; level 1 adds 4 × 1 = 4.
    EXPECT_EQ(EquipIconItem::create(infos["s"])->tipsMainText(), "Defence+12.5 (+4)");
    infos["b"] = test::itemInfo("b", "bare");
    EXPECT_EQ(EquipIconItem::create(infos["b"])->tipsMainText(), "");
}

// The value of an item as upgrade fodder is the library total for its level, plus baseExp, plus
// its own exp, times the absorb rate. Equipment asks the library with its level as it is, hero
// cards with one less.
TEST_F(ItemIconKindsTest, SwallowedExperiencePassesLevelsOneApart)
{
    // Records each library question, so the test pins the level passed and not just the sum.
    std::vector<std::pair<std::string, int>> asked;
    services().totalExpFromExpLib = [&](std::string_view lib, std::int32_t level) {
        asked.emplace_back(std::string(lib), level);
        return level * 100;
    };
    const auto hero = base::JSONUtil::parseOwned(R"({"type": 3, "id": "m1", "maxGrowth": 9.5, "expLib": "heroLib"})");
    services().getMercenaryConfig = [&hero](std::string_view id) -> const base::JsonValue* {
        return id == "m1" ? hero.get() : nullptr;
    };
    services().equipAbsorbExpRate = [] { return 0.5; };
    infos["h"] = test::itemInfo("h", "helm", 1, 1, 11);
    EXPECT_EQ(EquipIconItem::create(infos["h"])->swallowExp(), 58); // (100 + 5 + 11) × 0.5
    infos["c"] = test::itemInfo("c", "card", 1, 1, 4);
    auto card = MercenaryItem::create(infos["c"]);
    EXPECT_EQ(card->swallowExp(), 3); // (0 + 3 + 4) × 0.5, truncated
    // Both instances are level 1, yet the helm asks for 1 and the card for 0. Each asks exactly
    // once, the helm with the library from its item entry and the card with the one from its
    // hero's entry.
    EXPECT_EQ(asked, (std::vector<std::pair<std::string, int>>{{"lib", 1}, {"heroLib", 0}}));
    EXPECT_EQ(card->mercenaryType(), 3);
    EXPECT_EQ(card->mercenaryMaxGrowth(), 9.5);
    EXPECT_EQ(card->tipsMainText(), "Growth 12");
}

// Covers the life of a subscription: made once, used to refresh the label, and ended with the
// icon.
TEST_F(ItemIconKindsTest, EquipmentFollowsItsInstanceUntilDestroyed)
{
    std::function<void()> notify;
    int subscriptions = 0;
    scene::EventDispatcher source;
    // Hands the icon a real subscription on a local dispatcher, so that the listener can be looked
    // for after the icon is destroyed.
    services().onItemInfoChange = [&](const IconServices::ItemInfoPtr&, std::function<void()> changed) {
        ++subscriptions;
        notify = changed;
        return source.subscribe("change", [changed] { changed(); });
    };
    infos["h"] = test::itemInfo("h", "helm", 1, 5);
    auto slot = IconItemAnchorage::create(100, 100);
    auto helm = EquipIconItem::create(infos["h"]);
    slot->addIcon(helm);
    ASSERT_NE(slot->subLabelText(), nullptr);
    EXPECT_EQ(slot->subLabelText()->text(), "+5");
    // The shared instance is changed in place. The label has to reread it when the event arrives,
    // as the event carries no level.
    infos["h"]->level = 6;
    source.dispatchEventWith("change");
    EXPECT_EQ(slot->subLabelText()->text(), "+6");
    // Still one: refreshing must not subscribe again, or listeners would pile up with every
    // change.
    EXPECT_EQ(subscriptions, 1);
    // Passing true destroys the icon as well as emptying the slot. The local pointer keeps the
    // object alive so that its cleared state can be read.
    slot->clearIcon(true);
    EXPECT_TRUE(helm->isDestoryed());
    EXPECT_EQ(helm->itemInfo(), nullptr);
    // The subscription went with the icon.
    EXPECT_FALSE(source.hasEventListener("change"));
}

// The candidate is a helm of kind 2 with power 30. It gets the badge only if the anchor for its
// kind exists, holds an icon and that icon is weaker.
TEST_F(ItemIconKindsTest, TheUpBadgeComparesWithTheWornItemOfTheKind)
{
    auto slot = IconItemAnchorage::create(100, 100);
    IconItemAnchorage* shown = nullptr;
    // Answers for kind 2 only, and reads shown at call time, so setting that variable later makes
    // the equipment screen appear.
    services().getEquipIconAnchor = [&](std::int32_t kind) { return kind == 2 ? shown : nullptr; };
    infos["a"] = test::itemInfo("a", "helm");
    auto candidate = EquipIconItem::create(infos["a"]);
    candidate->refreshEquipUpPrompt();
    EXPECT_EQ(candidate->itemUpPromptImage(), nullptr); // no equipment screen
    shown = slot.get();
    candidate->refreshEquipUpPrompt();
    EXPECT_EQ(candidate->itemUpPromptImage(), nullptr); // nothing worn there
    infos["w"] = test::itemInfo("w", "shield"); // power 0 against 30
    // The shield is of kind 3 in the table but sits in the anchor returned for kind 2. The
    // comparison goes by what the anchor holds.
    slot->addIcon(EquipIconItem::create(infos["w"]));
    candidate->refreshEquipUpPrompt();
    EXPECT_NE(candidate->itemUpPromptImage(), nullptr);
}

} // namespace
} // namespace kv::ui

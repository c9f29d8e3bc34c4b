#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "base/JSONUtil.h"
#include "game/item/GameItemManager.h"
#include "heroes/pub/MerAnalyzeUI.h"
#include "heroes/pub/PubSurroundings.h"
#include "net/messages/hero/mercenary.h"
#include "net/messages/login/player.h"
#include "net/messages/records/items.h"
#include "scene/display/Quad.h"
#include "scene/display/Sprite.h"
#include "scene/text/TextField.h"
#include "tests/scene/core/SceneGraphTestSupport.h"
#include "tests/support/FeatureRun.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/TestIconServices.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/KvUIManager.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/icon/ItemIconKinds.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/text/DiversityManager.h"

namespace kv::heroes {
namespace {

using namespace net::messages;

// A file that can't be opened gives an empty string here, so a wrong path shows up only in the
// caller's checks.
std::string readContent(const std::string& relative)
{
    std::ifstream in(kv::test::sourceDir() / "demo" / "world" / "content" / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Hero cards of every tier: the white one is worth 2 beer, the blue 5, the red 10; the gold and the purple ones
// give no number (the purple one not even a properties object).
constexpr const char* kCards = R"([
  {"code": "cardWhite", "type": 32, "rank": 0, "properties": {"mercenaryId": "m01", "resolveBeerNum": 2}},
  {"code": "cardGreen", "type": 32, "rank": 1, "properties": {"mercenaryId": "m01", "resolveBeerNum": 1.5}},
  {"code": "cardBlue", "type": 32, "rank": 3, "properties": {"mercenaryId": "m01", "resolveBeerNum": 5}},
  {"code": "cardPurple", "type": 32, "rank": 5},
  {"code": "cardRed", "type": 32, "rank": 8, "properties": {"mercenaryId": "m01", "resolveBeerNum": 10}},
  {"code": "cardGold", "type": 32, "rank": 12, "properties": {"mercenaryId": "m01"}},
  {"code": "cardBeyond", "type": 32, "rank": 14, "properties": {"resolveBeerNum": 99}},
  {"code": "potion", "type": 1, "rank": 0, "properties": {"resolveBeerNum": 50}}
])";

// Keeps what the window asks for in plain vectors instead of acting on it. Callbacks wait in
// confirms and timers until answer or runTimers calls them.
class Recording : public PubSurroundings {
public:
    // Returns a copy of the vector, so a later change to bag reaches the window only when it asks
    // again.
    std::vector<std::shared_ptr<ui::IconItem>> bagIcons() override { return bag; }
    void send(const net::NetCommandPtr& command) override { sent.push_back(command); }
    void toast(const std::string& text) override { toasts.push_back(text); }
    void confirm(const std::string& text, bool swapped, std::function<void(bool)> answer) override
    {
        confirms.push_back({text, swapped, std::move(answer)});
    }
    void after(double seconds, std::function<void()> done) override { timers.push_back({seconds, std::move(done)}); }
    void openBeerShop() override { ++shops; }
    void addCommonTopSprite(std::string_view) override { }

    // Answers the oldest open box.
    void answer(bool yes)
    {
        // A fatal assertion in a helper returns from the helper alone; the calling test goes on.
        ASSERT_FALSE(confirms.empty());
        // The box is moved out and erased before its callback runs, because a Yes may open a
        // second box. That pushes to confirms during the call, and a reference into the vector
        // could dangle.
        auto box = std::move(confirms.front());
        confirms.erase(confirms.begin());
        box.answer(yes);
    }
    void runTimers()
    {
        // Takes the whole queue first, so a timer started by a callback waits for the next call.
        // The recorded delays are ignored and the callbacks run in the order they were queued.
        auto due = std::move(timers);
        // A moved-from vector has no promised content; clear makes it surely empty before
        // callbacks can add to it.
        timers.clear();
        for (auto& [seconds, done] : due)
            done();
    }
    std::vector<std::vector<std::int32_t>> requests() const
    {
        // Other kinds of command fail the cast and are skipped. The outer order is the sending
        // order, with one index list per request.
        std::vector<std::vector<std::int32_t>> out;
        for (const auto& command : sent)
            if (const auto* r = dynamic_cast<const ResolveMercenaryRequest*>(command.get()))
                out.push_back(r->bagIndexList);
        return out;
    }

    struct Box {
        std::string text;
        bool swapped;
        std::function<void(bool)> answer;
    };
    // One entry for each bag cell, null when empty; the position in the vector is the bag index.
    std::vector<std::shared_ptr<ui::IconItem>> bag = std::vector<std::shared_ptr<ui::IconItem>>(96);
    std::vector<net::NetCommandPtr> sent;
    std::vector<std::string> toasts;
    std::vector<Box> confirms;
    std::vector<std::pair<double, std::function<void()>>> timers;
    int shops = 0;
};

// The card pub over the demo layout and language pack, with a bag the test fills.
class CardPub : public ::testing::Test {
protected:
    kv::test::HeadlessStageFixture fixture{1152, 768};
    kv::test::FeatureRun<> m_caseRun;

    // The order matters: the layout, texts and card rows must be in place before the window is
    // created at the end.
    void SetUp() override
    {
        layer = kv::test::startWindowLayer(fixture);
        ASSERT_TRUE(ui::LayoutLibrary::add(MerAnalyzeUI::LAYOUT, readContent("ui/layout/MerAnalyzeUIMC.json")));
        // Scale images become plain quads of the child's own size; every other base gets null from
        // this hook.
        uiEnvironment.component = [](const ui::LayoutChild& child) -> std::shared_ptr<scene::DisplayObject> {
            if (child.base == ui::LayoutBase::Scale9Image || child.base == ui::LayoutBase::Scale3Image)
                return std::make_shared<scene::Quad>(child.width, child.height);
            return nullptr;
        };
        // Without the wrapper, a fatal failure inside the helper would end only the helper and
        // SetUp would carry on.
        ASSERT_NO_FATAL_FAILURE(kv::test::loadDemoPack());
        rapidjson::Document cards;
        ASSERT_EQ(base::JSONUtil::parse(cards, kCards), "");
        game::GameItemManager::addItemConfig(&cards);
        iconTables.itemRows = [](std::string_view code) { return game::GameItemManager::getItemConfig(code); };
        auto owned = std::make_unique<Recording>();
        // The raw pointer is taken before ownership moves to the window, so pub may be used only
        // while the window lives.
        pub = owned.get();
        window = ui::KvUIBase::create<MerAnalyzeUI>(nullptr, std::move(owned));
    }
    // Drops the window before the fixture's members go. Members are destroyed in reverse order, so
    // iconTables, declared last, would otherwise be gone before the window.
    void TearDown() override { window.reset(); }

    // A stack in a bag cell: a hero card's icon, or an ordinary item's.
    void put(std::int32_t index, const std::string& code, std::uint32_t count = 1)
    {
        auto info = std::make_shared<GameItemInfo>();
        // The id includes the cell, so the same card in two cells makes two different stacks, such
        // as cardBlue@5 and cardBlue@9.
        info->itemId = code + "@" + std::to_string(index);
        info->itemCode = code;
        info->itemCount = count;
        std::shared_ptr<ui::IconItem> icon;
        if (code == "potion") {
            icon = ui::IconItem::create(code);
        } else {
            icon = ui::MercenaryItem::create(info);
        }
        icon->setItemCount(static_cast<std::int32_t>(count));
        icon->setAtBagIndex(index);
        pub->bag[static_cast<std::size_t>(index)] = icon;
    }
    // The pub slots of a page that list a stack, as their bag indexes.
    std::vector<std::int32_t> listed(std::int32_t page) const
    {
        std::vector<std::int32_t> out;
        // Slots are numbered across all pages, 16 to a page: page 2 covers 32 to 47. A negative
        // bag index marks an empty slot.
        for (std::int32_t s = page * 16; s < page * 16 + 16; ++s)
            if (window->slotBagIndex(s) >= 0)
                out.push_back(window->slotBagIndex(s));
        return out;
    }
    // Takes the slot number across all pages, not within the page shown, so the first slot of page
    // 2 is 32.
    void tap(std::int32_t slot)
    {
        const auto& icon = window->slots()[static_cast<std::size_t>(slot)]->uiIcon();
        ASSERT_TRUE(icon) << slot;
        window->onClickIcon(icon, 1);
    }
    // The placeholder makes a missing text field fail as a readable mismatch instead of a null
    // dereference.
    std::string beerShown() const { return window->txtBeer() ? window->txtBeer()->text() : "<none>"; }

    kv::test::TestUiEnvironment uiEnvironment;
    std::shared_ptr<scene::Sprite> layer;
    std::shared_ptr<MerAnalyzeUI> window;
    Recording* pub = nullptr;
    // The icons read the item store's rows.
    kv::test::TestIconTables iconTables;
};

TEST_F(CardPub, RanksFallToTheirTierPages)
{
    // Pairs of rank and expected page, with both ends of each wider band: 4 and 6 give page 3, 7
    // and 9 page 4, 10 and 13 page 5. Rank 14 has no page, while -1 lands on page 2.
    const std::pair<std::int32_t, std::int32_t> ranks[] = {{0, 0}, {1, 1}, {2, 2},  {3, 2},  {4, 3},   {6, 3},
                                                           {7, 4}, {9, 4}, {10, 5}, {13, 5}, {14, -1}, {-1, 2}};
    for (const auto& [rank, page] : ranks)
        EXPECT_EQ(MerAnalyzeUI::pageOfRank(rank), page) << rank;
}

TEST_F(CardPub, StacksAreListedOnTheirTierPageSixteenAtMostEachWithItsOwnBagIndex)
{
    // One stack more than a page holds: cells 0 to 15 fill page 2 and cell 16 is left out.
    for (std::int32_t i = 0; i < 17; ++i)
        put(i, "cardBlue");
    put(40, "cardWhite", 3);
    // Neither this nor cardBeyond may be listed. The potion has rank 0 and a beer number, so rank
    // alone would put it on page 0; cardBeyond's rank 14 belongs to no page.
    put(41, "potion", 5);
    put(42, "cardBeyond");
    put(90, "cardRed", 2);
    window->fresh();
    EXPECT_EQ(listed(0), std::vector<std::int32_t>{40});
    std::vector<std::int32_t> first16;
    for (std::int32_t i = 0; i < 16; ++i)
        first16.push_back(i);
    EXPECT_EQ(listed(2), first16) << "a full page takes no seventeenth stack";
    EXPECT_EQ(listed(4), std::vector<std::int32_t>{90});
    for (const std::int32_t page : {1, 3, 5})
        EXPECT_TRUE(listed(page).empty()) << page;
    EXPECT_EQ(MerAnalyzeUI::beerOf(window->slots()[0]->uiIcon().get()), 6) << "2 beer times 3 cards";
}

TEST_F(CardPub, TapsAndSelectAllSumThePageAndLeaveOtherPagesAlone)
{
    put(0, "cardBlue", 2); // 10
    put(1, "cardBlue", 1); // 5
    // The product is cut, not the single card's worth: 1.5 times 3 is 4.5 and gives 4, where
    // cutting first would give 3.
    put(2, "cardGreen", 3); // int(4.5) = 4
    put(3, "cardPurple", 4); // no properties: 0
    window->fresh();
    window->showBagScreen(2);
    tap(32);
    EXPECT_EQ(beerShown(), "10");
    tap(33);
    EXPECT_EQ(beerShown(), "15");
    tap(32);
    EXPECT_EQ(beerShown(), "5") << "a second tap deselects";
    // Only slot 33 is selected here. Flipping each slot would leave slot 32 alone and show 10, so
    // 15 proves that a partly selected page is filled up.
    window->onSelectAll();
    EXPECT_EQ(beerShown(), "15") << "select all after taps: the whole page";
    EXPECT_TRUE(window->slots()[32]->isSelected());
    window->showBagScreen(1);
    EXPECT_EQ(beerShown(), "0");
    tap(16);
    EXPECT_EQ(beerShown(), "4");
    window->showBagScreen(2);
    EXPECT_EQ(beerShown(), "15") << "the other page's selection stayed";
    // With the whole page already selected, the same call clears it, and only it: slot 16 on page
    // 1 stays selected.
    window->onSelectAll();
    EXPECT_EQ(beerShown(), "0");
    EXPECT_FALSE(window->slots()[33]->isSelected());
    EXPECT_TRUE(window->slots()[16]->isSelected());
    window->showBagScreen(3);
    tap(48);
    EXPECT_EQ(beerShown(), "0") << "a card without the number counts 0";
}

TEST_F(CardPub, AResolveConfirmsOnceBelowRedTwiceFromRedOnAndSendsTheDistinctIndexesAfterItsEffects)
{
    put(5, "cardBlue");
    put(9, "cardBlue", 3); // a second stack of the same card
    put(20, "cardRed");
    put(30, "cardPurple");
    window->fresh();

    window->showBagScreen(2);
    window->onClickAnalyze();
    EXPECT_EQ(pub->toasts, std::vector<std::string>{ui::DiversityManager::getString("MessageTitle", "noSelect")});
    EXPECT_TRUE(pub->confirms.empty());

    window->onSelectAll();
    window->onClickAnalyze();
    ASSERT_EQ(pub->confirms.size(), 1u);
    EXPECT_EQ(pub->confirms[0].text, ui::DiversityManager::getString("merAnalyze", "onAnalyze"));
    EXPECT_FALSE(pub->confirms[0].swapped);
    pub->answer(true);
    EXPECT_TRUE(pub->confirms.empty()) << "one confirmation below the red tier";
    ASSERT_EQ(pub->timers.size(), 1u);
    EXPECT_DOUBLE_EQ(pub->timers[0].first, 2.0);
    EXPECT_TRUE(pub->sent.empty()) << "nothing before the effects end";
    pub->runTimers();
    EXPECT_EQ(pub->requests(), (std::vector<std::vector<std::int32_t>>{{5, 9}})) << "both stacks of one card";

    // The red tier: a second box with swapped buttons; its No stops.
    pub->sent.clear();
    window->showBagScreen(4);
    tap(64);
    window->onClickAnalyze();
    pub->answer(true);
    ASSERT_EQ(pub->confirms.size(), 1u);
    EXPECT_EQ(pub->confirms[0].text, ui::DiversityManager::getString("merAnalyze", "checkRank"));
    EXPECT_TRUE(pub->confirms[0].swapped);
    pub->answer(false);
    EXPECT_TRUE(pub->timers.empty());
    // No new tap is needed: a refused box leaves the selection as it was.
    window->onClickAnalyze();
    // The first Yes answers the ordinary box and opens the swapped one, which the second Yes
    // answers. Only then is the timer queued.
    pub->answer(true);
    pub->answer(true);
    pub->runTimers();
    EXPECT_EQ(pub->requests(), (std::vector<std::vector<std::int32_t>>{{20}}));

    // A first No stops at once; a card worth nothing can still be sent.
    pub->sent.clear();
    window->showBagScreen(3);
    tap(48);
    window->onClickAnalyze();
    pub->answer(false);
    EXPECT_TRUE(pub->timers.empty());
    window->onClickAnalyze();
    pub->answer(true);
    pub->runTimers();
    EXPECT_EQ(pub->requests(), (std::vector<std::vector<std::int32_t>>{{30}}));
}

TEST_F(CardPub, EachConfirmSendsItsOwnSelectionAndAChangedCellSendsNothing)
{
    put(5, "cardBlue");
    put(6, "cardBlue");
    put(7, "cardWhite");
    window->fresh();
    window->showBagScreen(2);
    tap(32);
    window->onClickAnalyze();
    pub->answer(true);
    // The first confirm left slot 32 selected, so this tap deselects it and the next selects slot
    // 33 alone.
    tap(32);
    tap(33);
    window->onClickAnalyze();
    pub->answer(true);
    ASSERT_EQ(pub->timers.size(), 2u);
    EXPECT_EQ(window->pending(), 2u);
    pub->runTimers();
    // The indexes are fixed when the player confirms. Reading the selection at sending time would
    // give {6} twice.
    EXPECT_EQ(pub->requests(), (std::vector<std::vector<std::int32_t>>{{5}, {6}}));
    EXPECT_EQ(window->pending(), 0u);

    // The stack moved between the confirm and the send: nothing goes, the list is rebuilt, the player is told.
    pub->sent.clear();
    window->showBagScreen(0);
    tap(0);
    window->onClickAnalyze();
    pub->answer(true);
    // The same card now lies in cell 8 instead of 7, so the confirmed index 7 no longer points at
    // the stack the player chose.
    pub->bag[7] = nullptr;
    put(8, "cardWhite");
    pub->runTimers();
    EXPECT_TRUE(pub->sent.empty());
    EXPECT_EQ(pub->toasts.back(), ui::DiversityManager::getString("merAnalyze", "bagChanged"));
    EXPECT_EQ(listed(0), std::vector<std::int32_t>{8});
    // Slot 0 now lists the stack from cell 8, and the old selection must not pass to it.
    EXPECT_FALSE(window->slots()[0]->isSelected());
}

TEST_F(CardPub, TheListIsRebuiltOnEveryAttributeNotifyButOneThatSetsTheBeerTo0)
{
    put(5, "cardBlue");
    window->fresh();
    window->showBagScreen(2);
    tap(32);
    put(6, "cardBlue");
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::int32_t>> attributes;
        bool rebuilt;
    };
    // The attribute with id 51 is the beer. Only its presence with value 0 holds the rebuild back;
    // its absence, or another value such as 40, does not.
    const Case cases[] = {
        {"other attributes only", {{"47", 3}}, true},
        {"no attributes", {}, true},
        {"beer set to 0", {{"51", 0}}, false},
        {"beer set to 0 with others", {{"47", 3}, {"51", 0}}, false},
        {"beer with others", {{"47", 3}, {"51", 40}}, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Also clears the selection left by a case without a rebuild; otherwise the tap below
        // would deselect slot 32.
        window->fresh();
        tap(32);
        // The bag changes behind the window's back, from cells 5 and 6 to 5 and 7, so the listing
        // shows whether the notify made it read the bag again.
        pub->bag[6] = nullptr;
        put(7, "cardBlue");
        PlayerAttributeCheckNotify notify;
        for (const auto& [id, value] : k.attributes)
            notify.attrMap.set(id, value);
        window->onAttributes(notify);
        // A rebuild drops the selection, so a slot still selected means the list was left alone.
        EXPECT_EQ(window->slots()[32]->isSelected(), !k.rebuilt);
        EXPECT_EQ(listed(2), k.rebuilt ? (std::vector<std::int32_t>{5, 7}) : (std::vector<std::int32_t>{5, 6}));
        // Puts cells 5 and 6 back as the starting state of the next case.
        pub->bag[7] = nullptr;
        put(6, "cardBlue");
    }
}

TEST_F(CardPub, TheExitToTheLoginSceneLeavesNothingOfThePlayerListed)
{
    put(5, "cardBlue", 2);
    put(20, "cardRed");
    window->fresh();
    window->showBagScreen(2);
    tap(32);
    ASSERT_EQ(beerShown(), "10");
    // The recorder's bag still holds both stacks, so the empty pages below come from the window
    // itself and not from an empty bag.
    window->recoveryToInit();
    // Goes through all pages, since the red card sits on page 4, which was neither shown nor
    // tapped.
    for (std::int32_t page = 0; page < MerAnalyzeUI::PAGE_COUNT; ++page) {
        EXPECT_TRUE(listed(page).empty()) << page;
        EXPECT_EQ(window->pageBeer(page), 0) << page;
    }
    EXPECT_FALSE(window->slots()[32]->isSelected());
    // The slot must let go of the icon as well, not just its selection.
    EXPECT_FALSE(window->slots()[32]->uiIcon());
    EXPECT_EQ(beerShown(), "0");
}

} // namespace
} // namespace kv::heroes

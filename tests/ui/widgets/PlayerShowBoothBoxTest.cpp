/*
 * Builds booths from a fixture layout, feeds them player records through showPlayerModel, and
 * reads back the texts, the child order and the model they hold. The fixture gives the window
 * system a TestModels whose callback logs what each request asked for and keeps a weak reference
 * to the creature made, so a case can tell a replaced model from a live one. The juggler, the
 * layout and the model hooks are in place before a case creates its booth. Two cases take one of
 * these away again, the hooks or the layout, and expect a booth that still works.
 */
#include "ui/widgets/PlayerShowBoothBox.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/JugglerManager.h"
#include "engine/map/KvCreature.h"
#include "kit/Scale9Image.h"
#include "net/messages/records/remotePlayer.h"
#include "scene/animation/Juggler.h"
#include "scene/display/Image.h"
#include "tests/support/TestRun.h"
#include "tests/ui/widgets/WidgetTestSupport.h"
#include "ui/KvUIBase.h"
#include "ui/WindowSystem.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/controls/KvTextField.h"
#include "ui/widgets/BoothModels.h"

namespace kv::ui {
namespace {

using engine::JugglerManager;

// The hero feature's models, as the test makes them.
struct TestModels : BoothModels {
    // Has to be set before the first makeModel, since calling an empty std::function throws
    // std::bad_function_call. SetUp fills it before the object is handed over.
    std::function<std::shared_ptr<engine::KvCreature>(const net::messages::RemotePlayerInfo&)> make;
    std::shared_ptr<engine::KvCreature> makeModel(const net::messages::RemotePlayerInfo& info) override
    {
        return make(info);
    }
    // The leader used for a record whose leaderMerId is empty; ShowingTwiceLeavesOneModel expects
    // to find this value written back into the record.
    std::string defaultLeaderMerId() override { return "m1001"; }
    engine::KvTextureManager* roleTextureManager() override { return nullptr; }
};

class PlayerShowBoothBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        JugglerManager::initJuggler();
        test::fixtureLayout("RemotePlayerBoothUIMC");
        auto heroes = std::make_unique<TestModels>();
        heroes->make = [this](const net::messages::RemotePlayerInfo& info) {
            // Logged as leader/code, so leader m2002 with code s7 gives "m2002/s7". The entry
            // shows the leader the booth had settled on by the time it asked, default included.
            made.push_back(info.leaderMerId + "/" + info.soulEquipCode);
            auto model = engine::KvCreature::create(info.leaderMerId);
            // Held weakly on purpose: a shared pointer here would keep a replaced model alive, and
            // expired() could not turn true.
            models.push_back(model);
            return model;
        };
        // Ownership passes to the window system, so from here on a case sees the hooks' work just
        // through made and models.
        windows.setBoothModels(std::move(heroes));
    }

    // A record in which only the id and the leader vary; the cases rely on the fixed name "Ann",
    // level 37 and code "s7". An empty leader makes the booth fall back on the default one.
    static net::messages::RemotePlayerInfo player(std::string id, std::string leader)
    {
        net::messages::RemotePlayerInfo info;
        info.playerId = std::move(id);
        info.name = "Ann";
        info.level = 37;
        info.leaderMerId = std::move(leader);
        info.soulEquipCode = "s7";
        return info;
    }

    // The run the booths find the hero feature's models in; made first, so the atlas and layout are its own.
    WindowSystem windows;
    // Constructed with the fixture, before SetUp runs, so the booth's layout is registered on top
    // of the atlas's own set-up.
    test::WidgetAtlas atlas;
    std::vector<std::string> made;
    std::vector<std::weak_ptr<engine::KvCreature>> models;
};

TEST_F(PlayerShowBoothBoxTest, BackgroundsGoUnderEverythingElseAndThePromptStartsHidden)
{
    auto booth = std::make_shared<PlayerShowBoothBox>();
    ASSERT_TRUE(booth->txtName() && booth->txtLevel() && booth->txtPrompt());
    ASSERT_TRUE(booth->pointRoleModel() && booth->imgPromptBG());
    // Children draw in index order, so index 0 lies beneath the rest.
    EXPECT_EQ(booth->getChildAt(0), booth->bgCon().get());
    // The panel and the prompt background sit in the flattened container; the name plate stays in layout order.
    ASSERT_EQ(booth->bgCon()->numChildren(), 2);
    EXPECT_EQ(booth->bgCon()->getChildAt(0)->name(), "bgPanel");
    EXPECT_EQ(booth->bgCon()->getChildAt(1), booth->imgPromptBG().get());
    EXPECT_TRUE(booth->bgCon()->isFlattened());
    EXPECT_FALSE(booth->imgPromptBG()->visible());
    // Starts at 1 because index 0 is the background container checked above. The two backgrounds
    // must not appear in this list, as they were moved into that container.
    std::vector<std::string> order;
    for (std::int32_t i = 1; i < booth->numChildren(); ++i)
        order.push_back(booth->getChildAt(i)->name());
    EXPECT_EQ(order, (std::vector<std::string>{"pointRoleModel", "imgNameBG", "txtName", "txtLevel", "txtPrompt"}));
    EXPECT_EQ(booth->pointRoleModel()->x(), 110);
    EXPECT_EQ(booth->playerId(), "");
}

TEST_F(PlayerShowBoothBoxTest, ShowingTwiceLeavesOneModel)
{
    auto booth = std::make_shared<PlayerShowBoothBox>();
    auto first = player("p1", "m2002");
    auto second = player("p2", "");
    booth->showPlayerModel(&first);
    // Set between the two calls so that there is a prompt for the second player to clear.
    booth->setPromptText("rival", 2);
    booth->showPlayerModel(&second);
    EXPECT_EQ(made, (std::vector<std::string>{"m2002/s7", "m1001/s7"}));
    EXPECT_EQ(second.leaderMerId, "m1001"); // the default is written into the record
    ASSERT_EQ(booth->pointRoleModel()->numChildren(), 1);
    EXPECT_EQ(booth->pointRoleModel()->getChildAt(0), booth->playerModel().get());
    // Either outcome counts as ended: nothing holds the model any more, or something still does
    // but it has been destroyed. The order of the two tests matters, because lock() gives null
    // once the pointer has expired.
    EXPECT_TRUE(models[0].expired() || models[0].lock()->isDestoryed());
    EXPECT_EQ(booth->playerId(), "p2");
    EXPECT_FALSE(booth->playerModel()->touchable());
    EXPECT_TRUE(JugglerManager::uiJuggler()->contains(booth->playerModel()));
    EXPECT_EQ(booth->txtName()->text(), "Ann");
    EXPECT_EQ(booth->txtLevel()->text(), "37");
    EXPECT_EQ(booth->txtPrompt()->text(), ""); // a new player clears the prompt
    EXPECT_FALSE(booth->imgPromptBG()->visible());

    // A null record empties the booth: the model leaves its point and the name goes blank.
    booth->showPlayerModel(nullptr);
    EXPECT_EQ(booth->playerModel(), nullptr);
    EXPECT_EQ(booth->pointRoleModel()->numChildren(), 0);
    EXPECT_EQ(booth->txtName()->text(), "");
}

TEST_F(PlayerShowBoothBoxTest, PromptColoursAndBackground)
{
    auto booth = std::make_shared<PlayerShowBoothBox>();
    struct Case {
        const char* text;
        std::int32_t tag;
        std::uint32_t color;
        bool background;
    };
    // Tags 1 to 3 have a colour of their own, while 4 and 0 give black. The background follows the
    // text and not the tag: tag 1 shows it with "a" and hides it with an empty text, though the
    // colour is set both times.
    const Case cases[] = {{"a", 1, 0x00CC66, true}, {"b", 2, 0x6699FF, true}, {"c", 3, 0x9966CC, true},
                          {"d", 4, 0x000000, true}, {"", 1, 0x00CC66, false}, {"", 0, 0x000000, false}};
    // One booth goes through the whole table, so a row must also undo the row before it; the first
    // empty text has to hide the background that "d" left showing.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + std::to_string(c.tag));
        booth->setPromptText(c.text, c.tag);
        EXPECT_EQ(booth->txtPrompt()->text(), c.text);
        EXPECT_EQ(booth->txtPrompt()->color(), c.color);
        EXPECT_EQ(booth->imgPromptBG()->visible(), c.background);
    }
}

TEST_F(PlayerShowBoothBoxTest, DestroyEndsTheModelAndTheBooth)
{
    // Gives the booth a parent, so that leaving it can be observed. The local shared pointer keeps
    // the booth itself readable after destroy().
    auto holder = std::make_shared<scene::Sprite>();
    auto booth = std::make_shared<PlayerShowBoothBox>();
    holder->addChild(booth);
    auto info = player("p1", "m2002");
    booth->showPlayerModel(&info);
    // Taken before destroy(), after which playerModel() is null.
    std::weak_ptr<engine::KvCreature> model = booth->playerModel();
    booth->destroy();
    EXPECT_EQ(booth->parent(), nullptr);
    EXPECT_TRUE(model.expired() || model.lock()->isDestoryed());
    EXPECT_EQ(booth->playerModel(), nullptr);
}

TEST_F(PlayerShowBoothBoxTest, WithoutTheFeatureHooksTheEnginesCreatureStands)
{
    // Removes the hooks SetUp installed. The record names no leader either, so the booth gets
    // neither the hooks' model nor their default leader and must still show a creature.
    windows.setBoothModels(nullptr);
    auto booth = std::make_shared<PlayerShowBoothBox>();
    auto info = player("p9", "");
    booth->showPlayerModel(&info);
    ASSERT_NE(booth->playerModel(), nullptr);
    EXPECT_EQ(booth->playerId(), "p9");
    EXPECT_EQ(booth->txtLevel()->text(), "37");
}

TEST_F(PlayerShowBoothBoxTest, AMissingLayoutGivesAnEmptyBoothThatStillWorks)
{
    test::UiClean::reset(); // drops the layout
    auto booth = std::make_shared<PlayerShowBoothBox>();
    // One child is left, against six with the layout: the background container and the five names
    // listed in the first case.
    EXPECT_EQ(booth->numChildren(), 1);
    auto info = player("p1", "m2002");
    // With no layout there are no name, level or prompt fields to write to; both calls must get
    // through that, and the player's id is still recorded.
    booth->showPlayerModel(&info);
    booth->setPromptText("x", 1);
    EXPECT_EQ(booth->playerId(), "p1");
    booth->destroy();
}

} // namespace
} // namespace kv::ui

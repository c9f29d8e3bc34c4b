/*
 * Exercises how DisplayListWatcher chooses initialisers for controls that arrive under its root.
 * The fixture registers tagged callbacks for several kinds and names, and each callback appends
 * its tag to a shared list. Tests add controls to the tree and compare that list with the expected
 * order straight after the add, with no frame or validate() between. The last test covers the
 * TokenList on its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/Button.h"
#include "kit/DisplayListWatcher.h"
#include "kit/ProgressBar.h"
#include "kit/ToggleButton.h"
#include "scene/display/Sprite.h"
#include "tests/kit/KitTestSupport.h"

namespace kv::kit {
namespace {

// A subclass: the rows registered for Button must not serve it.
class SoundButton : public Button { };

struct WatcherCase {
    const char* what;
    std::vector<std::string> names;
    std::vector<std::string> expected; // initialisers that ran, in order
};

// Registration happens once per test, before any control is added, so later adds meet the full
// table. ToggleButton has no row here on purpose.
class DisplayListWatcherTest : public ::testing::Test {
protected:
    DisplayListWatcherTest()
    {
        // Each callback owns a copy of its tag but reaches the list through the fixture pointer,
        // so it must not run after the fixture is gone.
        auto record = [this](std::string tag) { return [this, tag](Control&) { ran.push_back(tag); }; };
        watcher.setInitializerForClass(typeid(Button), record("Button:x"), "x");
        watcher.setInitializerForClass(typeid(Button), record("Button:y"), "y");
        watcher.setInitializerForClass(typeid(Button), record("Button:plain"));
        watcher.setInitializerForClass(typeid(ProgressBar), record("ProgressBar:z"), "z");
        watcher.setInitializerForClass(typeid(SoundButton), record("SoundButton:y"), "y");
    }

    std::shared_ptr<scene::Sprite> root = std::make_shared<scene::Sprite>();
    DisplayListWatcher watcher{root};
    std::vector<std::string> ran;
};

TEST_F(DisplayListWatcherTest, AButtonGetsTheInitialisersOfItsKindAndNamesInNameListOrder)
{
    const WatcherCase cases[] = {
        {"its own name", {"x"}, {"Button:x"}},
        {"a name registered only for another kind", {"z"}, {"Button:plain"}},
        {"no name", {}, {"Button:plain"}},
        {"two names, list order", {"y", "x"}, {"Button:y", "Button:x"}},
        {"the other order", {"x", "y"}, {"Button:x", "Button:y"}},
        {"an unknown name beside a known one: no fallback", {"nope", "y"}, {"Button:y"}},
        {"case matters", {"X"}, {"Button:plain"}},
    };
    // Buttons from earlier cases stay under the root. Clearing the list is enough, because adding
    // another button does not run their initialisers again.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ran.clear();
        auto button = std::make_shared<Button>();
        // Names go on before addChild, since the add is what triggers the lookup.
        for (const auto& name : c.names)
            button->nameList().add(name);
        root->addChild(button);
        EXPECT_EQ(ran, c.expected);
    }
}

TEST_F(DisplayListWatcherTest, ExactKindOnly)
{
    auto sub = std::make_shared<SoundButton>();
    sub->nameList().add("x"); // registered for Button only
    // Both names are present, yet only the row for the exact type runs: "x" finds nothing for
    // SoundButton and does not fall back to Button.
    sub->nameList().add("y");
    root->addChild(sub);
    EXPECT_EQ(ran, (std::vector<std::string>{"SoundButton:y"}));

    ran.clear();
    auto toggle = std::make_shared<ToggleButton>();
    toggle->setStyleName("x");
    root->addChild(toggle);
    EXPECT_TRUE(ran.empty()) << "a ToggleButton is not a Button to the theme";
}

TEST_F(DisplayListWatcherTest, ControlsInsideAnAddedContainerAreStyledOnceEach)
{
    auto group = std::make_shared<scene::Sprite>();
    auto inner = std::make_shared<scene::Sprite>();
    auto a = std::make_shared<Button>();
    auto b = std::make_shared<Button>();
    // A style name takes part in the lookup just as an added name does, hence Button:x below.
    b->setStyleName("x");
    group->addChild(a);
    inner->addChild(b);
    group->addChild(inner);
    EXPECT_TRUE(ran.empty()) << "not under the root yet";
    root->addChild(group);
    EXPECT_EQ(ran, (std::vector<std::string>{"Button:plain", "Button:x"}));

    ran.clear();
    // The local shared_ptr keeps the button alive while it is detached, so the same object comes
    // back under the root.
    group->removeChild(a.get());
    group->addChild(a);
    EXPECT_TRUE(ran.empty()) << "re-adding does not restyle";
}

TEST_F(DisplayListWatcherTest, NothingOutsideTheRootAndNothingAfterDispose)
{
    auto other = std::make_shared<scene::Sprite>();
    other->addChild(std::make_shared<Button>());
    EXPECT_TRUE(ran.empty());
    watcher.dispose();
    root->addChild(std::make_shared<Button>());
    EXPECT_TRUE(ran.empty());
}

TEST(TokenList, KeepsFirstPlaceAndSkipsEmptyTokens)
{
    TokenList list;
    // Repeated spaces give no tokens and the second "a" is dropped, leaving a, b, c. Adding "b" or
    // "" then changes nothing, toggling "a" removes it, and toggling "d" appends it.
    list.setValue("  a b  a c ");
    EXPECT_EQ(list.names(), (std::vector<std::string>{"a", "b", "c"}));
    list.add("b");
    list.add("");
    list.toggle("a");
    list.toggle("d");
    EXPECT_EQ(list.value(), "b c d");
}

} // namespace
} // namespace kv::kit

/*
 * Plays actions on displays and checks which texture is bound, how often the texture manager
 * counts it as used, and how direction, default action and disposal affect both. KvActDirDisplay
 * builds a resource name from directory, action and direction and asks the manager for the handle,
 * while KvActionDisplay is given its textures by setActionTexture. Handles start without frames,
 * and feed supplies them later, so a display must remember its frame number until they arrive.
 * Each use a display takes has to be given back exactly once.
 */
#include "engine/core/KvActionDisplay.h"

#include "engine/core/KvActDirDisplay.h"
#include "tests/engine/EngineCharTestSupport.h"

namespace kv::engine {
namespace {

using test::CharTest;
using test::feed;
using test::RecordingDisplay;
using test::table;

// skill1 carries its own res, which replaces both the directory and the action name: facing 3 it
// becomes fx/blade_3.atf.
constexpr const char* kActions = R"({
    "stand":{"actTime":800,"framePoint":[{"frame":0,"timeP":0},{"frame":1,"timeP":50}]},
    "attack":{"actTime":1000,"framePoint":[{"frame":0,"timeP":0},{"frame":1,"timeP":30},{"frame":2,"timeP":60}]},
    "skill1":{"actTime":500,"res":"fx/blade","framePoint":[{"frame":0,"timeP":0}]}})";

class KvActionDisplayTest : public CharTest {
protected:
    std::shared_ptr<KvActDirDisplay> dirDisplay()
    {
        return std::make_shared<KvActDirDisplay>(table(kActions), "role/hero/", manager.get());
    }
    // Gives a readable name when nothing is bound, so a failed comparison prints instead of
    // reading through a null handle.
    static std::string boundId(const KvDisplay& d) { return d.kvTexture() ? d.kvTexture()->id() : "(none)"; }
};

TEST_F(KvActionDisplayTest, DirectionPicksTheTextureAndTheMirror)
{
    struct Case {
        std::int32_t dir;
        const char* act;
        const char* res;
        double scaleX;
    };
    // Directions 6, 7 and 8 have no textures of their own: they borrow direction 10 - dir and flip
    // it. So 7 uses the file of 3, 6 that of 4 and 8 that of 2, each with scaleX -1.
    const Case cases[] = {
        {7, "attack", "role/hero/attack_3.atf", -1}, {5, "attack", "role/hero/attack_5.atf", 1},
        {6, "attack", "role/hero/attack_4.atf", -1}, {8, "attack", "role/hero/attack_2.atf", -1},
        {3, "skill1", "fx/blade_3.atf", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dir);
        auto d = dirDisplay();
        d->setDir(c.dir);
        d->doAction(c.act, 1000, 1);
        EXPECT_EQ(boundId(*d), c.res);
        EXPECT_DOUBLE_EQ(d->scaleX(), c.scaleX);
        // Each row names a different texture, so the one use counted here belongs to this row's
        // display.
        EXPECT_EQ(manager->useCount(c.res), 1);
    }
}

TEST_F(KvActionDisplayTest, ScaleSignFollowsTheMirror)
{
    auto d = dirDisplay();
    d->setDir(6);
    // The caller sets the size and the direction decides the sign: 2 reads back as -2 while
    // mirrored and as 2 after turning to 3.
    d->setScaleX(2);
    EXPECT_DOUBLE_EQ(d->scaleX(), -2);
    d->setDir(3);
    EXPECT_DOUBLE_EQ(d->scaleX(), 2);
    // Without an action a turn binds nothing; the next action uses the new direction.
    EXPECT_EQ(d->kvTexture(), nullptr);
    d->setDir(4);
    d->doAction("attack", 1000, 1);
    EXPECT_EQ(boundId(*d), "role/hero/attack_4.atf");
}

TEST_F(KvActionDisplayTest, TurningMidActionKeepsTimeAndFrame)
{
    auto d = dirDisplay();
    d->doAction("attack", 1000, 1);
    // 450 ms lies between the points at 300 and 600 ms, so frame 1 is showing when the display
    // turns.
    d->advanceTime(0.45);
    auto right = d->kvTexture();
    d->setDir(5);
    EXPECT_EQ(boundId(*d), "role/hero/attack_5.atf");
    EXPECT_EQ(d->actionController()->currentActionTime(), 450);
    EXPECT_EQ(d->actionController()->currentFrame(), 1);
    // The texture turned away from stays kept for the next turn back.
    EXPECT_EQ(manager->useCount("role/hero/attack_3.atf"), 1);
    // The new direction's handle had no frames at the moment of the turn. Once they arrive the
    // display must pick frame 1, not start again at 0.
    feed(*d->kvTexture(), 3);
    EXPECT_EQ(d->texture(), (*d->kvTexture()->frameTexture())[1]);

    // The same direction again reloads nothing.
    auto before = d->kvTexture();
    d->setDir(5);
    EXPECT_EQ(d->kvTexture(), before);
    EXPECT_EQ(manager->useCount("role/hero/attack_5.atf"), 1);
}

TEST_F(KvActionDisplayTest, ReplayingActionsMakesNoSecondTexture)
{
    // Without a destroy buffer a handle whose use falls to 0 is destroyed at once: finding the first handle
    // again shows the display kept it.
    manager->setBufferSize(0);
    auto d = dirDisplay();
    d->doAction("stand", 800, -1);
    const std::shared_ptr<KvTexture> stand = d->kvTexture();
    d->doAction("attack", 1000, 1);
    const std::shared_ptr<KvTexture> attack = d->kvTexture();
    feed(*attack, 3);
    const std::shared_ptr<scene::Texture> shown = d->texture();
    // A kept texture that is not shown changes nothing on the screen.
    feed(*stand, 2);
    EXPECT_EQ(d->texture(), shown);
    // Repeating the switch would expose a use taken on each replay: the counts must stay at 1 and
    // the live handles at 2.
    for (int pass = 0; pass < 3; ++pass) {
        SCOPED_TRACE(pass);
        d->doAction("stand", 800, -1);
        EXPECT_EQ(d->kvTexture(), stand);
        d->doAction("attack", 1000, 1);
        EXPECT_EQ(d->kvTexture(), attack);
        EXPECT_EQ(manager->useCount("role/hero/stand_3.atf"), 1);
        EXPECT_EQ(manager->useCount("role/hero/attack_3.atf"), 1);
        EXPECT_EQ(manager->liveCount(), 2u);
    }
    // Shown again, the kept texture draws its own frames.
    d->doAction("stand", 800, -1);
    d->setFrame(1);
    EXPECT_EQ(d->texture(), (*stand->frameTexture())[1]);
    d->dispose();
    EXPECT_EQ(manager->useCount("role/hero/stand_3.atf"), 0);
    EXPECT_EQ(manager->useCount("role/hero/attack_3.atf"), 0);
    // The test still owns both handles, so a listener the display left on either of them would
    // show here.
    EXPECT_FALSE(stand->hasEventListener(KvTexture::TEXTURE_CHANGED));
    EXPECT_FALSE(attack->hasEventListener(KvTexture::TEXTURE_FRAME_CHANGED));
}

TEST_F(KvActionDisplayTest, OnlyTheLatestActionTexturesAreKept)
{
    const std::size_t kept = KvActDirDisplay::kKeptActionTextures;
    std::string json = "{";
    // The loop runs to kept inclusive and so makes one action more than the display may keep. A
    // comma goes before each entry but the first.
    for (std::size_t i = 0; i <= kept; ++i)
        json += (i ? ",\"a" : "\"a") + std::to_string(i) +
                "\":{\"actTime\":100,\"framePoint\":[{\"frame\":0,\"timeP\":0}]}";
    json += "}";
    auto d = std::make_shared<KvActDirDisplay>(table(json.c_str()), "role/hero/", manager.get());
    for (std::size_t i = 0; i <= kept; ++i)
        d->doAction("a" + std::to_string(i), 100, 1);
    // One more than are kept: the oldest is let go, the latest (shown) stays.
    EXPECT_EQ(manager->useCount("role/hero/a0_3.atf"), 0);
    EXPECT_EQ(manager->useCount("role/hero/a1_3.atf"), 1);
    EXPECT_EQ(manager->useCount("role/hero/a" + std::to_string(kept) + "_3.atf"), 1);
    EXPECT_EQ(manager->liveCount(), kept);
    d->dispose();
    EXPECT_EQ(manager->liveCount(), 0u);
}

TEST_F(KvActionDisplayTest, TheDefaultActionTakesOverAfterAnAction)
{
    auto d = dirDisplay();
    // An idle display starts its default action at once. While another action runs, as below, the
    // default is only remembered.
    d->setDefaultAction("stand", 800);
    EXPECT_EQ(d->actionController()->currentAction(), "stand");
    d->doAction("attack", 1000, 1);
    d->setDefaultAction("stand", 800);
    EXPECT_EQ(d->actionController()->currentAction(), "attack");
    // Ten steps of 100 ms finish the 1000 ms attack, and the default follows with loop -1. The
    // 5000 ms after that are more than six times its 800 ms, and it must still be playing.
    for (int i = 0; i < 10; ++i)
        d->advanceTime(0.1);
    EXPECT_EQ(d->actionController()->currentAction(), "stand");
    EXPECT_EQ(d->actionController()->loop(), -1);
    for (int i = 0; i < 50; ++i)
        d->advanceTime(0.1);
    EXPECT_EQ(d->actionController()->currentAction(), "stand");
}

TEST_F(KvActionDisplayTest, JugglerSecondsAreTruncatedPerStep)
{
    auto d = dirDisplay();
    d->doAction("attack", 1000, 1);
    for (int i = 0; i < 3; ++i)
        d->advanceTime(0.0169);
    // 0.0169 s is 16.9 ms and is cut to 16 in each step, so three steps give 48 ms and not the 50
    // that truncating the sum would give.
    EXPECT_EQ(d->actionController()->currentActionTime(), 48);
}

TEST_F(KvActionDisplayTest, DepthChangesAreAnnounced)
{
    auto d = std::make_shared<RecordingDisplay>(table(kActions));
    int events = 0;
    auto sub = d->subscribe(KvActionDisplay::DEPTH_CHANGE, [&] { ++events; });
    // A difference of 0 must not raise the event, as nothing has to be sorted again.
    d->onDepthChange(0);
    EXPECT_EQ(events, 0);
    d->onDepthChange(2);
    d->onDepthChange(-2);
    EXPECT_EQ(events, 2);
    EXPECT_EQ(d->depth(), 0);
}

TEST_F(KvActionDisplayTest, ActionTexturesAreCountedAndReplacedOnce)
{
    auto d = std::make_shared<KvActionDisplay>(table(kActions));
    auto first = manager->createKvTexture("first", false, false);
    auto second = manager->createKvTexture("second", false, false);
    // The test takes one use of each handle for itself, so a correct display brings the counts
    // back to 1 and not to 0.
    first->useTexture();
    second->useTexture();
    d->setActionTexture("attack", first);
    d->setActionTexture("attack", first);
    // One use is the test's and one the action's; setting the same texture again adds none.
    // Showing the action below adds a third.
    EXPECT_EQ(manager->useCount("first"), 2);
    d->doAction("attack", 1000, 1);
    d->advanceTime(0.35);
    EXPECT_EQ(d->kvTexture(), first);
    EXPECT_EQ(manager->useCount("first"), 3);

    // Replacing the shown action's texture: the old one gives back both uses, the new one shows frame 1.
    d->setActionTexture("attack", second);
    EXPECT_EQ(manager->useCount("first"), 1);
    EXPECT_EQ(manager->useCount("second"), 3);
    EXPECT_EQ(d->kvTexture(), second);
    feed(*second, 3);
    EXPECT_EQ(d->texture(), (*second->frameTexture())[1]);

    d->dispose();
    // A second dispose must not give the uses back again, which would take the test's own use
    // away.
    d->dispose();
    EXPECT_EQ(manager->useCount("second"), 1);
    EXPECT_EQ(manager->useCount("first"), 1);
}

TEST_F(KvActionDisplayTest, DisposingFromItsOwnActionStartIsSafe)
{
    auto d = dirDisplay();
    d->doAction("attack", 1000, 2);
    // Subscribed only after the first start, so the listener first runs at the restart: 1050 ms
    // passes the 1000 ms end, and loop 2 allows another round.
    auto sub = d->subscribe(KvActionDisplay::DO_ACTION, [&] { d->dispose(); });
    d->advanceTime(1.05); // the restart announces, and the listener disposes mid-step
    EXPECT_TRUE(d->isDisposed());
    EXPECT_EQ(manager->useCount("role/hero/attack_3.atf"), 0);
    // A disposed display ignores further steps and actions and must not bind a texture again.
    d->advanceTime(1.0);
    d->doAction("stand", 800, 1);
    EXPECT_EQ(d->kvTexture(), nullptr);
}

TEST_F(KvActionDisplayTest, ResourceNamesLeavingTheTreeAreRefused)
{
    // One example of each refused form: a parent directory, an absolute path, a URL, a drive
    // letter and backslashes.
    const char* names[] = {"../secret/", "/etc/", "http://host/", "c:/x/", "a\\..\\b/"};
    for (const char* resDir : names) {
        SCOPED_TRACE(resDir);
        // Cleared for each row, or the message of an earlier row would satisfy the check.
        log.clear();
        auto d = std::make_shared<KvActDirDisplay>(table(kActions), resDir, manager.get());
        d->doAction("attack", 1000, 1);
        EXPECT_EQ(d->kvTexture(), nullptr);
        EXPECT_TRUE(log.contains("Refused resource name"));
    }
    // The res of an action comes from the table and goes through the same check, even where the
    // directory itself is accepted. No handle may be made for a refused name.
    auto d = std::make_shared<KvActDirDisplay>(table(R"({"a":{"actTime":1,"res":"../../x"}})"), "ok/", manager.get());
    d->doAction("a", 1, 1);
    EXPECT_EQ(d->kvTexture(), nullptr);
    EXPECT_EQ(manager->liveCount(), 0u);
}

} // namespace
} // namespace kv::engine

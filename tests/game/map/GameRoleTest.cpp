#include "game/map/GameRole.h"

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/JSONUtil.h"
#include "base/res/ResourceRecord.h"
#include "engine/core/JugglerManager.h"
#include "engine/core/KvModelDisplay.h"
#include "engine/effect/KvEffect.h"
#include "engine/effect/KvEffectManager.h"
#include "engine/skill/SkillConfig.h"
#include "engine/skill/SkillController.h"
#include "engine/sound/GameSoundManager.h"
#include "platform/audio/RecordingAudio.h"
#include "scene/display/Sprite.h"
#include "tests/engine/MapTestSupport.h"
#include "tests/game/TestRoleTables.h"
#include "tests/game/TestRunContext.h"
#include "tests/support/TestRun.h"
#include "ui/KvUIManager.h"
#include "ui/effect/CommonEffect.h"
#include "ui/icon/UIIconItemBase.h"

namespace kv::game {
namespace {

// The tables run is declared first, so it exists before the tables are filled and outlives the
// other members. The constructor body runs once all members are built, including the map fixture
// and UI run declared further down.
class GameRoleTest : public ::testing::Test {
protected:
    // The run whose tables the case fills.
    kv::game::test::TestRunContext m_tablesRun;
    kv::game::test::TestRoleTables roles;

    GameRoleTest()
    {
        engine::JugglerManager::initJuggler();
        // Buffs 1 to 3 each have an icon frame of their own, so a wrong icon can be told from its
        // frame name. Buff 9 has no icon and only a result status; the cloaking case uses it. Id
        // 77 is left out on purpose of the buff cases, as a buff without a row.
        roles.buffs = base::JSONUtil::parseOwned(R"({"1":{"iconRes":"ui/buff.atf#a"},"2":{"iconRes":"ui/buff.atf#b"},
            "3":{"iconRes":"ui/buff.atf#c"},"9":{"resultStatus":128}})");
        // The imp's empty row makes it the movable counterpart of the rock: the same calls go to
        // both, and only the flag differs.
        roles.monsters = base::JSONUtil::parseOwned(R"({"rock":{"cannotMove":true},"imp":{}})");
        roles.items = base::JSONUtil::parseOwned(R"({"sword":{"properties":{"weaponId":"w1","modelCode":"part_sword"}},
            "axe":{"properties":{"weaponId":"w2","modelCode":"part_axe"}},
            "blade":{"properties":{"weaponId":"w3","modelCode":"part_blade"}}})");
        // Swords and blades share a body; axes need another.
        roles.bodyModel = [](std::string_view weapon, std::int32_t) {
            // The mapping works on the weapon id, not the item code: sword (w1) and blade (w3)
            // give body_light, axe (w2) gives body_heavy. The weapon swap case depends on exactly
            // this pairing.
            return std::string(weapon == "w2" ? "body_heavy" : "body_light");
        };
    }
    // Each role starts at x 500, y 400 with facing 3. Movement cases measure distances from that
    // x, and moveBack returns to it, so changing the seat changes their expected numbers.
    std::shared_ptr<GameRole> role(std::int32_t hp = 300, std::int32_t maxHp = 1000)
    {
        auto r = GameRole::create("", RoleType::MERCENARY);
        r->setMaxHp(maxHp);
        r->setHp(hp);
        r->setBattleSeat(500, 400, 3);
        return r;
    }
    // Advances a role's own tick in frames of 16 ms.
    static void tick(GameRole& r, std::int32_t frames)
    {
        // The time passed to the role is in seconds while the durations in the cases are in
        // milliseconds: 20 frames make 320 ms, just enough to finish a 300 ms move.
        for (std::int32_t i = 0; i < frames; ++i)
            r.advanceTime(0.016);
    }
    engine::test::MapFixture fixture;
    kv::test::UiRun m_run;
};

TEST_F(GameRoleTest, AddHpKeepsWithinTheBarAndMarksTheDying)
{
    struct Case {
        std::int32_t hp, maxHp, v;
        bool useDying;
        std::int32_t change, after;
        bool dying;
    };
    // The returned change is what was really applied, not what was asked: 300 HP minus 500 returns
    // -300, and 900 plus 200 under a maximum of 1000 returns 100. Reaching zero marks the role as
    // dying only when the flag asks for it. With a maximum of 0, healing by 50 applies nothing and
    // leaves the role at zero, hence dying.
    const Case cases[] = {
        {300, 1000, -500, true, -300, 0, true},
        {300, 1000, -500, false, -300, 0, false},
        {900, 1000, 200, true, 100, 1000, false},
        {500, 1000, -100, true, -100, 400, false},
        {0, 0, 50, true, 0, 0, true},
    };
    for (const Case& c : cases) {
        auto r = role(c.hp, c.maxHp);
        EXPECT_EQ(r->addHp(c.v, c.useDying), c.change) << c.hp << " " << c.v;
        EXPECT_EQ(r->hp(), c.after);
        EXPECT_EQ(r->isDying(), c.dying);
    }
}

TEST_F(GameRoleTest, ABarWithoutMaximumShowsEmpty)
{
    auto r = role(0, 0);
    r->enableHpBar();
    // With a maximum of 0 the ratio has no value, so the fill has to show 0 instead of a division
    // result. Once there is a maximum the fill is hp over maxHp: 50 / 200 = 0.25.
    EXPECT_DOUBLE_EQ(r->hpBarFill()->scaleX(), 0.0);
    r->setMaxHp(200);
    r->setHp(50);
    EXPECT_DOUBLE_EQ(r->hpBarFill()->scaleX(), 0.25);
}

TEST_F(GameRoleTest, RolesFaceOnlyRightOrLeft)
{
    auto r = role();
    for (std::int32_t dir = 1; dir <= 8; ++dir) {
        r->setDir(dir);
        // Eight directions fold into two facings: 1 to 5 become 3, and 6 to 8 become 7. The side
        // test splits elsewhere, after 3, so directions 4 and 5 face 3 without counting as the
        // left side.
        EXPECT_EQ(r->currentDir(), dir >= 6 ? 7 : 3) << dir;
        EXPECT_EQ(isLeftSide(dir), dir <= 3) << dir;
    }
}

TEST_F(GameRoleTest, BuffIconsSitInARowAndReflowWhenOneGoes)
{
    auto r = role();
    // The second 1 must change nothing: a buff already held is neither listed again nor given
    // another icon.
    for (std::int32_t id : {1, 2, 3, 1})
        r->addBuff(id);
    EXPECT_EQ(r->buffs(), (std::vector<std::int32_t>{1, 2, 3}));
    ASSERT_NE(r->titleBuffCon(), nullptr);
    ASSERT_EQ(r->titleBuffCon()->numChildren(), 3);
    // Icons are spaced 24 apart by their place in the row, giving x 0, 24 and 48. After buff 1
    // goes, buff 2 moves from 24 to 0 and buff 3 from 48 to 24.
    for (std::int32_t i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ(r->titleBuffCon()->getChildAt(i)->x(), i * 24.0);
    r->removeBuff(1);
    ASSERT_EQ(r->titleBuffCon()->numChildren(), 2);
    EXPECT_EQ(r->titleBuffCon()->getChildAt(0)->name(), "2");
    EXPECT_DOUBLE_EQ(r->titleBuffCon()->getChildAt(0)->x(), 0);
    EXPECT_DOUBLE_EQ(r->titleBuffCon()->getChildAt(1)->x(), 24);
    // Removing a buff that is not held does nothing. Adding 77 lists it although it has no row,
    // and the removal that follows does not take it out again, because removal depends on the row.
    r->removeBuff(77);
    r->addBuff(77);
    r->removeBuff(77);
    EXPECT_EQ(r->buffs(), (std::vector<std::int32_t>{2, 3, 77})) << "a buff without its row stays listed";
}

TEST_F(GameRoleTest, CloakingHalvesTheModelUntilTheBuffGoesOrTheRoleDies)
{
    auto r = role();
    r->addBuff(9);
    EXPECT_TRUE(r->cloaking());
    // Alpha is checked on the model container. Two separate paths must restore it to 1.0: removing
    // the buff, and dying while the buff is still on.
    EXPECT_DOUBLE_EQ(r->modelCon().alpha(), 0.5);
    r->removeBuff(9);
    EXPECT_DOUBLE_EQ(r->modelCon().alpha(), 1.0);
    r->addBuff(9);
    r->die();
    EXPECT_DOUBLE_EQ(r->modelCon().alpha(), 1.0);
}

TEST_F(GameRoleTest, DeathHidesTheTitleAndRebirthStandsTheRoleUp)
{
    auto r = role();
    r->enableHpBar();
    // Taking 1000 from 300 HP empties the bar, and die() is then called as a step of its own.
    // Rebirth has to undo all of it: the state, the dying mark and the hidden title.
    r->addHp(-1000);
    r->die();
    EXPECT_TRUE(r->isDead());
    EXPECT_FALSE(r->titleCon().visible());
    r->rebirth();
    EXPECT_EQ(r->roleFettle(), GameRoleFettle::STAND_BY);
    EXPECT_FALSE(r->isDying());
    EXPECT_TRUE(r->titleCon().visible());
}

TEST_F(GameRoleTest, UsingAWeaponSwapsTheBodyOnlyForAnotherModel)
{
    auto player = GamePlayer::create("w1", 1);
    EXPECT_EQ(player->bodyModelId(), "body_light");
    // The body's address is kept to tell a reused model from a rebuilt one, since equal model ids
    // alone would not show a needless rebuild.
    const engine::KvModelDisplay* body = player->bodyModel().get();
    // Creation took a weapon id, but useWeapon takes an item code and finds the weapon id in the
    // item's row. Blade leads to w3 and so to body_light, the body already worn.
    player->useWeapon("blade", true);
    EXPECT_EQ(player->usingWeaponCode(), "blade");
    EXPECT_EQ(player->bodyModel().get(), body) << "the same role model keeps its body";
    player->useWeapon("axe", true);
    EXPECT_EQ(player->bodyModelId(), "body_heavy");
    EXPECT_NE(player->bodyModel().get(), body);
    // A code without an item row leaves the current weapon in use, so the axe is still reported.
    player->useWeapon("unknown", true);
    EXPECT_EQ(player->usingWeaponCode(), "axe");
}

TEST_F(GameRoleTest, BuffIconsAreKeptForTheNextBuffAndShowItsOwnFrame)
{
    auto r = role();
    // Each shown icon is read as a pair of buff id and frame name, in row order. The frame is the
    // part after the # in iconRes, so buff 1 gives 1 and a; a child that is no icon item reads as
    // a question mark and fails the comparison.
    const auto icons = [&r] {
        std::vector<std::pair<std::string, std::string>> shown;
        for (std::int32_t i = 0; i < r->titleBuffCon()->numChildren(); ++i) {
            auto* icon = dynamic_cast<ui::UIIconItemBase*>(r->titleBuffCon()->getChildAt(i));
            shown.emplace_back(r->titleBuffCon()->getChildAt(i)->name(), icon ? icon->iconTextureName() : "?");
        }
        return shown;
    };
    using Shown = std::vector<std::pair<std::string, std::string>>;
    // Preparing an icon neither lists buff 3 nor puts anything in the row: the next checks see
    // only buffs 1 and 2.
    r->prepareBuffIcon(3);
    // Twice in one frame, then gone: one listing, one icon, and after it the others in their places.
    r->addBuff(1);
    r->addBuff(1);
    r->addBuff(2);
    EXPECT_EQ(r->buffs(), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(icons(), (Shown{{"1", "a"}, {"2", "b"}}));
    scene::DisplayObject* iconOfOne = r->titleBuffCon()->getChildAt(0);
    r->removeBuff(1);
    r->removeBuff(1);
    EXPECT_EQ(r->buffs(), (std::vector<std::int32_t>{2}));
    EXPECT_EQ(icons(), (Shown{{"2", "b"}}));
    EXPECT_DOUBLE_EQ(r->titleBuffCon()->getChildAt(0)->x(), 0);
    // The prepared icon shows its buff; the one taken off shows the next buff with that buff's frame.
    r->addBuff(3);
    r->addBuff(1);
    EXPECT_EQ(r->buffs(), (std::vector<std::int32_t>{2, 3, 1}));
    EXPECT_EQ(icons(), (Shown{{"2", "b"}, {"3", "c"}, {"1", "a"}}));
    // Buff 3 took the icon prepared for it, so the icon freed by buff 1 was still spare and comes
    // back for buff 1. The same pointer shows that it was reused and not created anew.
    EXPECT_EQ(r->titleBuffCon()->getChildAt(2), iconOfOne);
    // Two icons are now taken off and handed out again in the opposite order of buffs. An icon
    // that kept its former frame or name would show up as a swapped pair here.
    r->removeBuff(2);
    r->removeBuff(1);
    r->addBuff(1);
    r->addBuff(2);
    EXPECT_EQ(r->buffs(), (std::vector<std::int32_t>{3, 1, 2}));
    EXPECT_EQ(icons(), (Shown{{"3", "c"}, {"1", "a"}, {"2", "b"}}));
    for (std::int32_t i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ(r->titleBuffCon()->getChildAt(i)->x(), i * 24.0);
}

TEST_F(GameRoleTest, DestroyingARoleReleasesItsTitleChildren)
{
    auto r = role();
    r->enableHpBar();
    r->addBuff(1);
    r->setAndShowLabel("Name");
    // The shared pointer keeps the role object alive after destroy(), so its accessors can still
    // be called. They must report the title parts as gone instead of handing out released
    // children.
    r->destroy();
    EXPECT_EQ(r->titleBuffCon(), nullptr);
    EXPECT_EQ(r->hpBarFill(), nullptr);
    EXPECT_EQ(r->nameText().numChildren(), 0);
}

TEST_F(GameRoleTest, AMoveUnderTwentyPixelsJumpsAndLongerOnesWalk)
{
    struct Case {
        double targetX;
        bool walks;
    };
    // The two targets sit on either side of the limit: 519 is 19 pixels from the start and is
    // reached at once, 520 is exactly 20 and is walked. Both must end on the target after 320 ms
    // of ticks, standing by.
    for (const Case& c : {Case{519, false}, Case{520, true}}) {
        auto mover = role();
        auto target = role();
        target->setBattleSeat(static_cast<std::int32_t>(c.targetX), 400, 7);
        mover->moveToTarget(target.get(), 0, 0, "move", 300, "", nullptr);
        EXPECT_EQ(mover->rootPX(), c.walks ? 500 : c.targetX) << c.targetX;
        EXPECT_EQ(mover->roleFettle(), c.walks ? GameRoleFettle::MOVE_TO_TARGET : GameRoleFettle::STAND_BY);
        tick(*mover, 20);
        EXPECT_DOUBLE_EQ(mover->rootPX(), c.targetX);
        EXPECT_EQ(mover->roleFettle(), GameRoleFettle::STAND_BY);
    }
}

TEST_F(GameRoleTest, NearModeStopsShortOfTheTargetOnTheMoversSide)
{
    // In near mode the offset of 100 is taken towards the mover's side of the target at 500.
    // Coming from 900 it stops at 600, coming from 100 it stops at 400. The move time of 0 puts it
    // there without a tick.
    for (auto [from, to] : {std::pair{900, 600}, std::pair{100, 400}}) {
        auto mover = role();
        mover->setBattleSeat(from, 400, 3);
        auto target = role();
        target->setBattleSeat(500, 400, 7);
        auto par = base::JSONUtil::parseOwned(R"({"nearMode":true})");
        mover->moveToTarget(target.get(), 100, 0, "fly", 0, "", par.get());
        EXPECT_DOUBLE_EQ(mover->rootPX(), to) << from;
    }
}

TEST_F(GameRoleTest, AKnockBouncesAsOftenAsAskedThenLiesForItsFallTime)
{
    for (std::int32_t bounces : {2, 0}) {
        auto r = role();
        // The knock gets a launch speed of 8, gravity 9.8, the number of bounces and a fall time
        // of 200 ms, which starts to count once the role lies.
        r->doStricken("knock", 0, 8, GameRole::NOT_GIVEN, 9.8, 0, bounces, 200);
        std::int32_t landings = 0;
        double lastPivot = 0;
        bool fell = false;
        // The limit of 2000 frames makes a role that never comes to rest fail the assertion below
        // instead of looping for ever.
        for (int i = 0; i < 2000 && !fell; ++i) {
            tick(*r, 1);
            // The pivot is negative in the air and exactly 0 on the ground, so a landing is the
            // frame where it returns from below 0 to 0. Two bounces give three landings. The count
            // is taken before the fall check, so the landing that ends the knock is included.
            if (lastPivot < 0 && r->pivotPY() == 0)
                ++landings;
            lastPivot = r->pivotPY();
            fell = r->roleFettle() == GameRoleFettle::FALL;
        }
        ASSERT_TRUE(fell) << bounces;
        EXPECT_EQ(landings, bounces + 1) << "one landing, then one per bounce";
        // Thirteen frames make 208 ms, just past the fall time of 200 ms, after which the role
        // must be standing again.
        tick(*r, 13);
        EXPECT_EQ(r->roleFettle(), GameRoleFettle::STAND_BY);
    }
}

TEST_F(GameRoleTest, AKnockWithoutGravityFallsAsOneNamingIt)
{
    auto r = role();
    // The point names a speed but no gravity. The default of 9.8 has to step in, because without
    // any pull the role would never return to the ground; 400 frames give it 6.4 seconds to land
    // and get up.
    auto point = base::JSONUtil::parseOwned(R"({"type":"knock","pSpeed":6,"fallBounce":0,"fallTime":100})");
    r->onSkillControl("stricken", *point);
    EXPECT_DOUBLE_EQ(r->parabolaGravity(), 9.8);
    tick(*r, 400);
    EXPECT_EQ(r->roleFettle(), GameRoleFettle::STAND_BY) << "it came down";
}

TEST_F(GameRoleTest, AMonsterThatCannotMoveStaysOnItsSeatButFlinches)
{
    auto rock = GameMonster::create("rock", "");
    rock->setBattleSeat(800, 400, 7);
    auto imp = GameMonster::create("imp", "");
    imp->setBattleSeat(800, 400, 7);
    auto target = role();
    // Every way of being moved is tried on both monsters: a direct move, a parabola and a float.
    // The imp ends at the target's x of 500 and in a parabola, while the rock must ignore all
    // three.
    for (auto* m : {rock.get(), imp.get()}) {
        m->moveToTarget(target.get(), 0, 0, "fly", 0);
        m->parabolaMove(10);
        m->floatToTarget(target.get(), -50);
    }
    EXPECT_DOUBLE_EQ(rock->rootPX(), 800);
    EXPECT_FALSE(rock->isParabola());
    EXPECT_DOUBLE_EQ(imp->rootPX(), 500);
    EXPECT_TRUE(imp->isParabola());
    // Immobility covers position only, so a normal hit still plays the stricken action on the
    // rock.
    rock->doStricken("normal", 200);
    EXPECT_EQ(rock->currentAction(), RoleAction::STRICKEN);
}

TEST_F(GameRoleTest, MoveBackLeavesADyingRoleWhereItIs)
{
    auto r = role();
    // The role is put 200 pixels off its seat so that a return would be visible. While dying it
    // must stay at 700; with the mark cleared, the same call brings it back to 500 within the 320
    // ms ticked.
    r->setRootPX(700);
    r->setDying(true);
    r->moveBack("move", 200);
    EXPECT_DOUBLE_EQ(r->rootPX(), 700);
    r->setDying(false);
    r->moveBack("move", 200);
    tick(*r, 20);
    EXPECT_DOUBLE_EQ(r->rootPX(), 500);
    EXPECT_EQ(r->currentDir(), 3) << "the seat's facing comes back";
}

// UI effects asked for, by code, with where they were put.
struct RecordingUiEffects : ui::IUiEffects {
    struct Shown {
        std::string code;
        double x;
        double y;
        scene::DisplayObjectContainer* parent;
    };
    std::shared_ptr<scene::DisplayObject> getEffectByCode(std::string_view effCode, std::int32_t,
                                                          engine::KvTextureManager*) override
    {
        // A new sprite carrying the code as its name is enough: playEffect receives only the
        // object and reads the code back from that name.
        auto effect = std::make_shared<scene::Sprite>();
        effect->setName(std::string(effCode));
        return effect;
    }
    void playEffect(const std::shared_ptr<scene::DisplayObject>& effect, std::int32_t, scene::Juggler*) override
    {
        // Position and parent are read at the moment of playing, so the effect must have been
        // placed and attached before playEffect is called.
        shown.push_back({effect->name(), effect->x(), effect->y(), effect->parent()});
    }
    std::vector<Shown> shown;
};

// A skill's "stricken" point reaching targets the server marked: a dodging target plays its dodge (only from
// standing), gets the dodge effect beside it and is not hit; a blocking target shows the block effect on itself,
// plays the block sound and is hit as well; an unmarked target is only hit.
TEST_F(GameRoleTest, ADodgeShowsItsEffectAndIsNotHitABlockShowsItsEffectPlaysItsSoundAndIsHit)
{
    // The point lies at 50 percent of the 400 ms cast, so it fires at 200 ms. The tick counts
    // below are chosen around that moment.
    auto skills = base::JSONUtil::parseOwned(R"([{"skillCode":"hit","castTime":400,"visual":{"cast":[
        {"timeP":50,"stricken":{"target":"target","type":"normal","actTime":300}}]}}])");
    engine::SkillConfig::init(*skills);
    engine::SkillConfig::installSkillServices();
    auto effects = base::JSONUtil::parseOwned(R"([{"effectCode":"C_Block","effectImages":[]}])");
    engine::KvEffectManager::init(*effects);
    RecordingUiEffects uiEffects;
    ui::KvUIManager::setUiEffects(&uiEffects);
    auto audio = std::make_shared<platform::RecordingAudio>();
    engine::GameSound gameSound(audio);
    auto sound = std::make_shared<base::ResourceRecord>();
    // The bytes are the id itself, so playing this resource is recorded as bytes: followed by the
    // id, which the sound check at the end compares.
    sound->id = sound->url = std::string(ui::CommonEffect::BATTLE_BLOCK_SOUND_RES);
    sound->type = "bin";
    // The recording backend names a sound made from bytes after them.
    sound->content = std::make_shared<base::Bytes>(sound->id.begin(), sound->id.end());
    base::ResourceManager::instance()->addResource(sound);

    struct Case {
        const char* what;
        bool dodge;
        bool block;
        bool lying;
        std::string_view action;
        bool dodgeEffect;
        bool blockEffect;
    };
    // In the lying row the dodge effect is still shown and the hit still avoided, but the action
    // stays FALL because the dodge plays only from standing.
    const Case cases[] = {
        {"a dodge from standing", true, false, false, RoleAction::DODGE, true, false},
        {"a dodge while lying", true, false, true, RoleAction::FALL, true, false},
        {"a block", false, true, false, RoleAction::STRICKEN, false, true},
        {"a plain hit", false, false, false, RoleAction::STRICKEN, false, false},
    };
    for (const Case& c : cases) {
        uiEffects.shown.clear();
        auto map = std::make_shared<scene::Sprite>();
        auto attacker = role();
        auto target = role();
        target->setId("t");
        target->setBattleSeat(800, 420, 7);
        // Both roles need a common parent, since the dodge effect is attached to the map and not
        // to the target.
        map->addChild(attacker);
        map->addChild(target);
        if (c.lying) {
            // With no bounces and a fall time of 5000 ms, the target lies down soon and stays down
            // through the skill. After this loop only the attacker is ticked.
            target->doStricken("knock", 0, 8, GameRole::NOT_GIVEN, 9.8, 0, 0, 5000);
            for (int i = 0; i < 500 && target->roleFettle() != GameRoleFettle::FALL; ++i)
                tick(*target, 1);
            ASSERT_EQ(target->roleFettle(), GameRoleFettle::FALL) << c.what;
        }
        // The recording grows over all cases, so the length before the skill marks where this
        // case's own sounds begin.
        const std::size_t playedBefore = audio->played().size();
        attacker->useSkill("hit", target.get(), 0, 400);
        auto* skill = dynamic_cast<engine::SkillController*>(attacker->skillController());
        ASSERT_NE(skill, nullptr);
        // Marks are set on the controller fetched after useSkill, and before any tick, so they are
        // in place when the point fires.
        skill->setDodgeTarget("t", c.dodge);
        skill->setBlockTarget("t", c.block);
        // Ten frames reach 160 ms, still before the point at 200 ms, so neither an effect nor a
        // change of action may be seen. The four frames after the check reach 224 ms and pass it.
        tick(*attacker, 10);
        ASSERT_TRUE(uiEffects.shown.empty() &&
                    target->currentAction() == (c.lying ? RoleAction::FALL : RoleAction::STAND))
            << c.what << ": nothing before the point";
        tick(*attacker, 4);
        EXPECT_EQ(target->currentAction(), c.action) << c.what;
        ASSERT_EQ(uiEffects.shown.size(), c.dodgeEffect ? 1u : 0u) << c.what;
        if (c.dodgeEffect) {
            EXPECT_EQ(uiEffects.shown[0].code, ui::CommonEffect::DODGE_EFFECT_CODE) << c.what;
            EXPECT_EQ(uiEffects.shown[0].parent, map.get()) << c.what << ": beside the role, on its map";
            // The effect sits on whole pixels: the target's coordinates are cut to integers before
            // they are compared.
            EXPECT_EQ(uiEffects.shown[0].x, static_cast<std::int32_t>(target->x())) << c.what;
            EXPECT_EQ(uiEffects.shown[0].y, static_cast<std::int32_t>(target->y())) << c.what;
        }
        bool blockShown = false;
        // Unlike the dodge effect, the block effect hangs on the target itself, so its upper
        // effect container is searched for a child with the block code.
        for (std::int32_t i = 0; i < target->effectConUp().numChildren(); ++i) {
            auto* effect = dynamic_cast<engine::KvEffect*>(target->effectConUp().getChildAt(i));
            blockShown = blockShown || (effect && effect->effectCode() == ui::CommonEffect::BLOCK_EFFECT_CODE);
        }
        EXPECT_EQ(blockShown, c.blockEffect) << c.what;
        const std::vector<std::string> played = audio->played();
        const std::vector<std::string> blockSound = {"bytes:" + sound->id};
        EXPECT_EQ(std::vector<std::string>(played.begin() + static_cast<std::ptrdiff_t>(playedBefore), played.end()),
                  c.blockEffect ? blockSound : std::vector<std::string>{})
            << c.what;
        attacker->destroy();
        target->destroy();
    }
    // The manager was given the address of a local object, so it has to be cleared before that
    // object goes out of scope.
    ui::KvUIManager::setUiEffects(nullptr);
}

} // namespace
} // namespace kv::game

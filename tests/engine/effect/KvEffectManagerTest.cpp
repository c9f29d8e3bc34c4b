/*
 * Checks how effects, particles and damage numbers are registered from JSON, built by code, placed
 * on an object, played and reused. SetUp fills the current engine's tables, and the static
 * KvEffectManager calls read them. Effects and numbers that finish a pass can wait in a pool for
 * the next request, so many tests compare addresses to tell a reused object from a new one. Who
 * still holds an effect when it ends decides whether it is kept or disposed, which is why some
 * tests keep only a raw pointer. Time moves only when a test advances a juggler.
 */
#include "engine/effect/KvEffectManager.h"

#include <algorithm>
#include <vector>

#include "engine/basic/KvEng.h"
#include "engine/core/JugglerManager.h"
#include "engine/core/KvComplex.h"
#include "engine/effect/EffectStore.h"
#include "engine/effect/effectControl/KvTween.h"
#include "engine/effect/numberEffect/KvNumberEffect.h"
#include "engine/effect/particleEffect/KvParticleEffect.h"
#include "engine/map/KvMapObject.h"
#include "engine/map/KvSkillServices.h"
#include "engine/texture/KvTexture.h"
#include "engine/texture/KvTextureManager.h"
#include "scene/display/Sprite.h"
#include "tests/engine/effect/EffectTestSupport.h"
#include "tests/support/TestRun.h"

namespace kv::engine {
namespace {

using test::EffectTest;
using test::json;

class KvEffectManagerTest : public EffectTest {
protected:
    // Holds the engine whose tables and pools the static calls use. GoogleTest makes a new fixture
    // for each test, so entries and pooled objects do not carry over.
    kv::test::EngineRun m_run;
    void SetUp() override
    {
        // Effects shown without a juggler of their own are played on this one, so it has to exist
        // before a test shows any.
        JugglerManager::addJuggler(JugglerManager::EFFECT);
        // A is registered twice, with one image and then with three, so the image count tells
        // which entry won. The entry without a code, the plain string and the entry with an empty
        // code are the three to be skipped.
        auto effects = json(R"([
            {"effectCode":"A","effectImages":[{"textureRes":"ta","transTimePoint":[{"timeMS":0,"timeLimit":100},{"timeMS":100}]}]},
            {"effectImages":[]},
            "not an object",
            {"effectCode":"","effectImages":[]},
            {"effectCode":"A","effectImages":[
                {"textureRes":"A","frameRes":"B","transTimePoint":[{"timeMS":0,"timeLimit":100},{"timeMS":100}]},
                {"textureRes":"A","transTimePoint":[{"timeMS":0}]},
                {"textureRes":"B","frameRes":"../etc/passwd","transTimePoint":[{"timeMS":0}]}]},
            {"effectCode":"both","effectImages":[{"textureRes":"layered","transTimePoint":[{"timeMS":0,"timeLimit":100},{"timeMS":100}]}]}
        ])");
        KvEffectManager::init(*effects);
        // The code both is also an effect code, which sets up the precedence test. The entry
        // noFrame has a code and is registered without complaint; only the last entry, which has
        // no code, is skipped.
        auto particles = json(R"([
            {"code":"both","particleTextureFrame":"spark#a","timeLimit":100},
            {"code":"P","particleTextureFrame":"spark#a","timeLimit":100},
            {"code":"noFrame","timeLimit":100},
            {"timeLimit":100}
        ])");
        KvEffectManager::initParticle(*particles);
    }
    void TearDown() override { EffectTest::TearDown(); }
};

TEST_F(KvEffectManagerTest, RegistryKeepsTheLaterDuplicateAndSkipsMalformedEntries)
{
    const base::JsonValue* a = KvEffectManager::getEffectConfig("A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ((*a)["effectImages"].Size(), 3u);
    // The same address shows that a lookup hands out the stored entry and not a copy made for the
    // caller.
    EXPECT_EQ(KvEffectManager::getEffectConfig("A", false), a);
    EXPECT_EQ(KvEffectManager::getEffectConfig(""), nullptr);
    EXPECT_EQ(KvEffectManager::getEffectConfig("undefined"), nullptr);
    EXPECT_NE(KvEffectManager::getParticleConfig("P"), nullptr);
    std::size_t skipped = 0;
    for (const auto& line : log.lines())
        skipped += line.find("skipped") != std::string::npos;
    EXPECT_EQ(skipped, 4u); // three effect entries, one particle entry
}

// Tens of entries are kept for the run: each holds what its record takes, not a plain document's 64 KiB first
// chunk, and reads the same once the table it came from is gone.
TEST_F(KvEffectManagerTest, AKeptEntryTakesWhatItsRecordTakes)
{
    {
        // RapidJSON keeps short strings inside the value itself, so only a text this long shows
        // whether the characters were copied. The inner scope destroys the table before the entry
        // is read back.
        auto table = json(
            R"([{"effectCode":"small","effectImages":[{"textureRes":"ta","name":"a longer text that must be copied out of the table"}]}])");
        KvEffectManager::init(*table);
    }
    // Both registries are walked, so the entries from SetUp are held to the same bound as any
    // added here.
    for (auto* registry : {&KvEng::instance().effects().effects(), &KvEng::instance().effects().particles()})
        for (const auto& [code, entry] : *registry) {
            SCOPED_TRACE(code);
            ASSERT_TRUE(entry.config);
            EXPECT_LE(entry.config->GetAllocator().Capacity(), 4096u);
        }
    const base::JsonValue* small = KvEffectManager::getEffectConfig("small");
    ASSERT_NE(small, nullptr);
    EXPECT_STREQ((*small)["effectImages"][0]["name"].GetString(), "a longer text that must be copied out of the table");
}

TEST_F(KvEffectManagerTest, EffectConfigurationBeatsParticleConfiguration)
{
    auto both = KvEffectManager::getEffectByCode("both", 3, manager.get());
    ASSERT_NE(both, nullptr);
    // An effect and a particle of the same code differ in class, so the failed cast shows that the
    // effect entry was used. The resource list below agrees: it names layered, not spark.
    EXPECT_EQ(std::dynamic_pointer_cast<KvParticleEffect>(both), nullptr);
    EXPECT_EQ(both->effectCode(), "both");
    auto particle = KvEffectManager::getEffectByCode("P", 3, manager.get());
    EXPECT_NE(std::dynamic_pointer_cast<KvParticleEffect>(particle), nullptr);
    EXPECT_EQ(KvEffectManager::getEffectByCode("unknown"), nullptr);
    EXPECT_EQ(*KvEffectManager::getEffectRes("both"), (std::vector<std::string>{"layered"}));
}

TEST_F(KvEffectManagerTest, EffectResListsEachNameOnce)
{
    struct Case {
        const char* code;
        std::optional<std::vector<std::string>> expected;
    };
    // The images of A name A, B, A and B in that order, and each is listed where it first appears;
    // the path leading out of the resource directory is left out. For a particle the name is the
    // part before the #, so spark#a gives spark. No particle texture and an unknown code both give
    // no list at all, not an empty one.
    const Case cases[] = {
        {"A", std::vector<std::string>{"A", "B"}},
        {"P", std::vector<std::string>{"spark"}},
        {"noFrame", std::nullopt},
        {"unknown", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KvEffectManager::getEffectRes(c.code), c.expected) << c.code;
}

TEST_F(KvEffectManagerTest, DepthChoosesTheContainer)
{
    auto complex = std::make_shared<KvComplex>("body", manager.get());
    // Zero belongs to the lower container, and only depths above it go up. Both sides are tried
    // next to the border and further away.
    for (std::int32_t depth : {0, -3, 1, 7}) {
        auto e = KvEffectManager::showEffectOn("A", complex.get(), depth, 0, 1, 5, 6, 3, manager.get());
        ASSERT_NE(e, nullptr);
        scene::DisplayObjectContainer& expected = depth <= 0 ? complex->effectConDown() : complex->effectConUp();
        EXPECT_EQ(e->parent(), &expected) << depth;
        EXPECT_EQ(e->atDepth(), depth);
        EXPECT_DOUBLE_EQ(e->x(), 5);
        EXPECT_TRUE(JugglerManager::effectJuggler()->contains(e));
    }
    auto plain = std::make_shared<scene::Sprite>();
    // A plain sprite has no upper and lower effect containers, so there is nowhere to put the
    // effect and the call returns null, as it does for a null target or an unknown code.
    EXPECT_EQ(KvEffectManager::showEffectOn("A", plain.get()), nullptr);
    EXPECT_EQ(KvEffectManager::showEffectOn("A", nullptr), nullptr);
    EXPECT_EQ(KvEffectManager::showEffectOn("unknown", complex.get()), nullptr);
}

TEST_F(KvEffectManagerTest, ContinuedEffectsReplaceByKey)
{
    auto complex = std::make_shared<KvComplex>("body", manager.get());
    KvEffectManager::showContinuedEffectOnObject("A", complex.get(), "buff", 1, manager.get());
    ASSERT_EQ(complex->effectConUp().numChildren(), 1);
    // Held here so that isDisposed can still be read after the replacement has taken the effect
    // off the object.
    auto first = std::dynamic_pointer_cast<KvEffect>(complex->effectConUp().getChildAt(0)->shared_from_this());
    KvEffectManager::showContinuedEffectOnObject("A", complex.get(), "buff", 1, manager.get());
    EXPECT_TRUE(first->isDisposed());
    EXPECT_EQ(complex->effectConUp().numChildren(), 1);
    // Depth 0 sends this key's effect to the lower container, so its count there starts from zero.
    KvEffectManager::showContinuedEffectOnObject("A", complex.get(), "aura", 0, manager.get());
    EXPECT_EQ(complex->effectConDown().numChildren(), 1);
}

TEST_F(KvEffectManagerTest, DamageNumberRisesAndIsGoneAfterItsPass)
{
    auto holder = std::make_shared<scene::Sprite>();
    auto number = KvNumberEffect::make<KvDamageNumberEffect>(-35);
    holder->addChild(number);
    ASSERT_NE(number->numberText(), nullptr);
    EXPECT_EQ(number->numberText()->text(), "-35");
    EXPECT_DOUBLE_EQ(number->numberText()->y(), -150);
    EXPECT_EQ(number->effectTimeLimit(), 800);
    number->playEffect(1, 0, &juggler);
    for (int i = 0; i < 50; ++i) // 800 ms at 16 ms a frame
        juggler.advanceTime(0.016);
    // After 50 frames the time is exactly 800 ms: the text has reached its end position, but the
    // pass closes only on the next frame. The final position is therefore shown for one frame.
    EXPECT_FALSE(number->isDisposed());
    EXPECT_NEAR(number->numberText()->y(), -300, 1e-6);
    juggler.advanceTime(0.016);
    // At 816 ms the number leaves both its parent and the juggler. It is not disposed but waits in
    // the pool.
    EXPECT_EQ(number->parent(), nullptr);
    EXPECT_FALSE(juggler.contains(number.get())) << "the ended number stayed in its juggler";
    EXPECT_EQ(KvNumberEffect::poolSize(), 1u) << "the ended number waits for the next";

    // The pool still holds the damage number, but numbers are reused only within their exact
    // class, so this request has to build one.
    auto cs = KvNumberEffect::make<KvCSDamageNumberEffect>(0);
    EXPECT_NE(cs.get(), static_cast<KvNumberEffect*>(number.get())) << "a pooled number of another class";
    EXPECT_EQ(cs->effectTimeLimit(), 1000);
    EXPECT_EQ(cs->numberText()->text(), "0");
    KvNumberEffect::clearPool();
    // Clearing the pool disposes what waits in it. The test's own pointer keeps the object
    // readable for this check.
    EXPECT_TRUE(number->isDisposed());
}

// A number that ended its pass comes back for the next of its class, from the start: its new text at the
// starting place, its tween run again to the end; one disposed from outside never comes back.
TEST_F(KvEffectManagerTest, AnEndedNumberIsTheNextOneOfItsClass)
{
    auto holder = std::make_shared<scene::Sprite>();
    const auto fly = [&](const std::shared_ptr<KvDamageNumberEffect>& number) {
        holder->addChild(number);
        number->playEffect(1, 0, &juggler);
        // 51 frames of 16 ms make 816 ms, one frame past the 800 ms pass, so the number has ended
        // and is back in the pool when this returns.
        for (int i = 0; i < 51; ++i)
            juggler.advanceTime(0.016);
    };
    auto first = KvNumberEffect::make<KvDamageNumberEffect>(12);
    // Only the address is kept, to see later whether the reused number made itself a second text
    // field.
    const scene::TextField* text = first->numberText().get();
    fly(first);
    auto second = KvNumberEffect::make<KvDamageNumberEffect>(3456);
    EXPECT_EQ(second, first);
    // Taking a number removes it from the pool, so one object cannot be handed to two callers.
    EXPECT_EQ(KvNumberEffect::poolSize(), 0u);
    EXPECT_FALSE(second->isDisposed());
    EXPECT_EQ(second->numberText().get(), text) << "the text field is made once";
    EXPECT_EQ(second->numberText()->text(), "3456");
    EXPECT_DOUBLE_EQ(second->numberText()->y(), -150);
    holder->addChild(second);
    second->playEffect(1, 0, &juggler);
    // Stops at exactly 800 ms, when the number is still on its parent and the end position can be
    // read. One more frame ends the pass.
    for (int i = 0; i < 50; ++i)
        juggler.advanceTime(0.016);
    EXPECT_EQ(second->parent(), holder.get());
    EXPECT_NEAR(second->numberText()->y(), -300, 1e-6) << "the tween ran again";
    juggler.advanceTime(0.016);
    EXPECT_EQ(second->parent(), nullptr);

    auto third = KvNumberEffect::make<KvDamageNumberEffect>(7);
    EXPECT_EQ(third, first);
    // Disposing it from outside does not pass through the end of a pass, so nothing goes back into
    // the pool.
    third->dispose();
    EXPECT_EQ(KvNumberEffect::poolSize(), 0u);
    // first still holds the disposed number, so a new one cannot be given the same address by
    // chance and the comparison means something.
    EXPECT_NE(KvNumberEffect::make<KvDamageNumberEffect>(8), first) << "a disposed number came back";
}

TEST_F(KvEffectManagerTest, NumbersNeedAMapAndAKnownType)
{
    int made = 0;
    // Replaces the engine's number class with one that counts its calls. It counts into a local
    // variable, so it must not be called after this test body has ended.
    KvEffectManager::DAMAGE_NUMBER_EFFECT_CLASS = [&](std::int32_t n) -> std::shared_ptr<KvNumberEffect> {
        ++made;
        return KvNumberEffect::make<KvDamageNumberEffect>(n);
    };
    // This object has not been put on a map. Neither it nor a null target may get as far as the
    // factory, so the count stays at zero.
    auto object = std::make_shared<KvMapObject>("m1");
    KvEffectManager::showNumberEffectOn(10, object.get(), "DamageNumber");
    KvEffectManager::showNumberEffectOn(10, nullptr, "DamageNumber");
    EXPECT_EQ(made, 0);
}

TEST_F(KvEffectManagerTest, InstalledFactoryBuildsEffectsForTheEngine)
{
    // Connects KvSkillServices to the effect manager. The calls below go through that service, and
    // a null for an unknown code comes back through it unchanged.
    KvEffectManager::installEffectFactory();
    EXPECT_NE(KvSkillServices::getEffectByCode("A", 3, manager.get()), nullptr);
    EXPECT_EQ(KvSkillServices::getEffectByCode("unknown", 3, manager.get()), nullptr);
}

// The tables, the number classes and the factory are the run's engine's: an engine ended takes them with it,
// and the next run starts with none of them and the engine's own number class.
TEST_F(KvEffectManagerTest, TheTablesAndClassesGoWithTheirEngine)
{
    KvEffectManager::installEffectFactory();
    // A class that returns null can be told from the engine's own, which makes a number, so the
    // check after the end of the run shows which of the two is in place.
    KvEffectManager::HEALTH_NUMBER_EFFECT_CLASS = [](std::int32_t) -> std::shared_ptr<KvNumberEffect> {
        return nullptr;
    };
    ASSERT_NE(KvEffectManager::getEffectConfig("A"), nullptr);
    ASSERT_NE(KvEffectManager::getParticleConfig("P"), nullptr);
    EXPECT_EQ(KvEffectManager::HEALTH_NUMBER_EFFECT_CLASS(3), nullptr);
    // The test keeps its own pointer to the pooled tween. The address then stays taken, and a
    // tween made in the next run cannot match it by accident.
    const std::shared_ptr<KvTween> tween = KvTween::fromPool({}, 1, "linear");
    KvTween::toPool(tween);
    EXPECT_EQ(KvEng::instance().effects().tweenPool().size(), 1u);

    // The texture manager is given up while its engine still stands; only then is the run ended.
    // The calls after that pass a null manager for the same reason.
    manager.reset();
    kv::test::EngineRun::end();
    EXPECT_EQ(KvEffectManager::getEffectConfig("A"), nullptr);
    EXPECT_EQ(KvEffectManager::getParticleConfig("P"), nullptr);
    EXPECT_EQ(KvSkillServices::getEffectByCode("A", 3, nullptr), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<KvDamageNumberEffect>(KvEffectManager::HEALTH_NUMBER_EFFECT_CLASS(3)), nullptr);
    EXPECT_EQ(KvEffectManager::recycledCount("A"), 0u);
    KvEffectManager::clearAll(); // without an engine: nothing to clear, nothing breaks
    EXPECT_NE(KvTween::fromPool({}, 1, "linear"), tween) << "the tween went with its run";
    EXPECT_TRUE(KvEng::instance().effects().tweenPool().empty());
}

// Effects on the shared layer textures that end their pass held by nothing but the scene are built once: the
// next of their code is the same effect, rewound, and it plays as a new one would.
TEST_F(KvEffectManagerTest, AnEndedEffectHeldOnlyByTheSceneIsTheNextOneOfItsCode)
{
    auto complex = std::make_shared<KvComplex>("body", manager.get());
    scene::Juggler* effects = JugglerManager::effectJuggler();
    // Ten steps of 50 ms make 500 ms, well past the 100 ms pass of A.
    const auto runOut = [&] {
        for (int i = 0; i < 10; ++i)
            effects->advanceTime(0.05);
    };
    // Puts what the tracks can change on the front layer into one vector, so that a single
    // comparison covers the whole pose. Visibility becomes 1 or 0 to fit in.
    const auto layerPose = [](const KvEffect& e) {
        const KvEffectImageBase& layer = *e.effectImages().front();
        return std::vector<double>{layer.x(),      layer.y(),      layer.scaleX(),
                                   layer.scaleY(), layer.alpha(),  layer.rotation(),
                                   layer.pivotX(), layer.pivotY(), layer.visible() ? 1.0 : 0.0};
    };
    // The returned pointer is dropped at the end of this statement, so only the scene and the
    // juggler hold the effect. Kept in a shared pointer, it would be disposed at its end and not
    // recycled. The null manager selects the shared layer textures.
    const KvEffect* first = KvEffectManager::showEffectOn("A", complex.get(), 1, 0, 1, 5, 6, 3, nullptr).get();
    ASSERT_NE(first, nullptr);
    const std::vector<double> freshAtStart = layerPose(*first);
    // 50 ms is the middle of the 100 ms interval, a point where the tracks are still running.
    effects->advanceTime(0.05);
    const std::vector<double> freshMidway = layerPose(*first);
    runOut();
    EXPECT_EQ(complex->effectConUp().numChildren(), 0);
    EXPECT_FALSE(effects->contains(static_cast<const scene::IAnimatable*>(first)));
    EXPECT_EQ(KvEffectManager::recycledCount("A"), 1u);

    // The second showing differs in depth, position and direction, so anything left over from the
    // first would show up in the checks below.
    auto again = KvEffectManager::showEffectOn("A", complex.get(), 0, 0, 1, 7, 8, 7, nullptr);
    ASSERT_EQ(again.get(), first);
    EXPECT_EQ(KvEffectManager::recycledCount("A"), 0u);
    EXPECT_FALSE(again->isDisposed());
    EXPECT_EQ(again->parent(), &complex->effectConDown());
    EXPECT_DOUBLE_EQ(again->x(), 7);
    EXPECT_DOUBLE_EQ(again->scaleX(), -1) << "facing the new direction";
    EXPECT_EQ(again->currentLoop(), 0);
    EXPECT_EQ(layerPose(*again), freshAtStart);
    effects->advanceTime(0.05);
    EXPECT_EQ(layerPose(*again), freshMidway) << "the reused effect plays as the new one did";

    // Held by its caller at its end: disposed as before, never handed out again.
    runOut();
    EXPECT_TRUE(again->isDisposed());
    // again still holds the disposed effect, so its address cannot be taken by the one built here.
    EXPECT_NE(KvEffectManager::getEffectByCode("A").get(), first);
    // Kept for callers of the same texture manager only, and let go once that manager destroyed its textures.
    const KvEffect* onTest = KvEffectManager::showEffectOn("A", complex.get(), 1, 0, 1, 0, 0, 3, manager.get()).get();
    runOut();
    EXPECT_EQ(KvEffectManager::recycledCount("A"), 1u);
    EXPECT_NE(KvEffectManager::getEffectByCode("A").get(), onTest) << "built on the shared textures";
    std::shared_ptr<KvEffect> same = KvEffectManager::getEffectByCode("A", 3, manager.get());
    EXPECT_EQ(same.get(), onTest);
    // Placing and playing by hand does the same as showEffectOn, for an effect that was fetched
    // first.
    ASSERT_TRUE(KvEffectManager::addKvEffectOn(same, complex.get(), 1));
    same->playEffect(1, 0, nullptr, true);
    // Without letting go here, the effect would end while a caller holds it and be disposed, and
    // the count below would be 0.
    same.reset();
    runOut();
    EXPECT_EQ(KvEffectManager::recycledCount("A"), 1u);
    // The kept effect now has layers on destroyed textures. It stays in the pool, and the next
    // manager to ask for the code gets it with its layers bound to textures of its own.
    manager->destoryAllTexture();
    auto next = std::make_unique<KvTextureManager>(10);
    auto rebound = KvEffectManager::getEffectByCode("A", 3, next.get());
    ASSERT_EQ(rebound.get(), onTest) << "its layers and tracks are shown again";
    EXPECT_EQ(KvEffectManager::recycledCount("A"), 0u);
    const KvTexture& texture = *rebound->effectImages().front()->kvTexture();
    EXPECT_NE(texture.loader(), nullptr) << "on a live handle";
    EXPECT_EQ(texture.ownerTextureManager(), next.get());
    EXPECT_EQ(texture.id(), "A");
    // The effect is disposed and released before the manager that owns its textures goes.
    rebound->dispose();
    rebound.reset();
    next.reset();
}

TEST_F(KvEffectManagerTest, KeptEffectsAreBoundedAndGoWithTheirConfiguration)
{
    auto complex = std::make_shared<KvComplex>("body", manager.get());
    // Three more than the limit play at the same time and end together, so the pool is offered
    // more than it may keep.
    for (std::size_t i = 0; i < KvEffectManager::RECYCLE_LIMIT + 3; ++i)
        KvEffectManager::showEffectOn("A", complex.get(), 1, 0, 1, 0, 0, 3, nullptr);
    for (int i = 0; i < 10; ++i)
        JugglerManager::effectJuggler()->advanceTime(0.05);
    EXPECT_EQ(complex->effectConUp().numChildren(), 0);
    EXPECT_EQ(KvEffectManager::recycledCount("A"), KvEffectManager::RECYCLE_LIMIT);
    auto kept = KvEffectManager::getEffectByCode("A");
    // Taking one out leaves room for one less than the limit, and the count goes down at once.
    EXPECT_EQ(KvEffectManager::recycledCount("A"), KvEffectManager::RECYCLE_LIMIT - 1);
    kept.reset();
    // The code registered again: what was built from the old entry is disposed, not shown again.
    auto effects = json(R"([{"effectCode":"A","effectImages":[{"textureRes":"tb","transTimePoint":[{"timeMS":0}]}]}])");
    KvEffectManager::init(*effects);
    EXPECT_EQ(KvEffectManager::recycledCount("A"), 0u);
    auto rebuilt = KvEffectManager::getEffectByCode("A");
    ASSERT_NE(rebuilt, nullptr);
    // One image is what the new entry has; the old one had three, so the effect was built from the
    // new configuration.
    EXPECT_EQ(rebuilt->effectImages().size(), 1u);
}

// A battle's preparation builds what it will show: the effects wait, on the battle's textures, and showing them
// builds nothing; once the battle's textures are gone, the next battle's preparation gives the same effects its
// own handles, out of every scene and rewound.
TEST_F(KvEffectManagerTest, PreparedEffectsAreShownWithoutBuildingAndReboundForTheNextBattle)
{
    // Lists the addresses of the waiting effects in pool order without owning them. The code has
    // to be registered, because the result of the lookup is used unchecked.
    const auto kept = [](std::string_view code) {
        std::vector<const KvEffect*> out;
        for (const auto& effect : KvEng::instance().effects().effects().find(code)->second.recycled)
            out.push_back(effect.get());
        return out;
    };
    KvEffectManager::prepareEffects("A", 3, manager.get());
    ASSERT_EQ(KvEffectManager::recycledCount("A"), 3u);
    const std::vector<const KvEffect*> prepared = kept("A");
    // The number asked for is how many should be waiting, not how many to add: three already wait,
    // so asking for two changes neither the effects nor their order.
    KvEffectManager::prepareEffects("A", 2, manager.get());
    EXPECT_EQ(kept("A"), prepared) << "enough wait: nothing more is built";
    // Waiting effects are counted per texture manager. The three on the test's manager do not
    // serve the shared textures, so two more are built and 3 + 2 = 5 wait.
    KvEffectManager::prepareEffects("A", 2, nullptr);
    EXPECT_EQ(KvEffectManager::recycledCount("A"), 5u) << "the shared textures' callers get their own";
    // The limit covers all the waiting effects of a code together, whichever manager they belong
    // to.
    KvEffectManager::prepareEffects("A", 100, nullptr);
    EXPECT_EQ(KvEffectManager::recycledCount("A"), KvEffectManager::RECYCLE_LIMIT);
    KvEffectManager::prepareEffects("P", 2, manager.get());
    KvEffectManager::prepareEffects("unknown", 2, manager.get());
    EXPECT_EQ(KvEffectManager::recycledCount("P"), 0u) << "particles are not kept";

    auto complex = std::make_shared<KvComplex>("body", manager.get());
    scene::Juggler* effects = JugglerManager::effectJuggler();
    const auto layerPose = [](const KvEffect& e) {
        const KvEffectImageBase& layer = *e.effectImages().front();
        return std::vector<double>{layer.x(),
                                   layer.y(),
                                   layer.scaleX(),
                                   layer.scaleY(),
                                   layer.alpha(),
                                   layer.rotation(),
                                   layer.visible() ? 1.0 : 0.0};
    };
    // Created directly, past the pool, as a reference: it has never been played or rewound, and
    // the prepared effect must look the same at the start and after 50 ms.
    auto fresh = KvEffect::create(KvEffectManager::getEffectConfig("A"), 3, manager.get());
    ASSERT_TRUE(KvEffectManager::addKvEffectOn(fresh, complex.get(), 1));
    fresh->playEffect(1, 0, nullptr, false);
    const KvEffect* shown = KvEffectManager::showEffectOn("A", complex.get(), 1, 0, 1, 0, 0, 3, manager.get()).get();
    EXPECT_NE(std::find(prepared.begin(), prepared.end(), shown), prepared.end()) << "a prepared one is shown";
    EXPECT_EQ(layerPose(*shown), layerPose(*fresh)) << "its tracks were run through and rewound";
    effects->advanceTime(0.05);
    EXPECT_EQ(layerPose(*shown), layerPose(*fresh)) << "it plays as a new one does";
    // The reference is disposed by hand so that it neither stays in the scene nor joins the pool,
    // which the later counts would notice.
    fresh->dispose();
    fresh.reset();
    for (int i = 0; i < 10; ++i)
        effects->advanceTime(0.05);
    EXPECT_EQ(complex->effectConUp().numChildren(), 0);

    // The battle ends: its textures go. The next one prepares on a manager of its own.
    manager->destoryAllTexture();
    auto next = std::make_unique<KvTextureManager>(10);
    // The three effects whose textures were destroyed are given handles of the new manager. The
    // pool was already full, so its count stays at the limit.
    KvEffectManager::prepareEffects("A", 3, next.get());
    std::size_t onNext = 0;
    for (const auto& effect : KvEng::instance().effects().effects().find("A")->second.recycled) {
        const KvTexture& texture = *effect->effectImages().front()->kvTexture();
        // The effects on the shared textures wait in the same list and are passed over; only those
        // on the new manager are checked and counted.
        if (texture.ownerTextureManager() != next.get())
            continue;
        ++onNext;
        EXPECT_NE(std::find(prepared.begin(), prepared.end(), effect.get()), prepared.end()) << "not built again";
        EXPECT_NE(texture.loader(), nullptr) << "on a live handle";
        EXPECT_EQ(effect->parent(), nullptr) << "in no scene";
        EXPECT_FALSE(effect->isDisposed());
    }
    EXPECT_EQ(onNext, 3u);
    EXPECT_EQ(KvEffectManager::recycledCount("A"), KvEffectManager::RECYCLE_LIMIT);
    std::shared_ptr<KvEffect> again = KvEffectManager::getEffectByCode("A", 3, next.get());
    ASSERT_NE(again, nullptr);
    EXPECT_NE(std::find(prepared.begin(), prepared.end(), again.get()), prepared.end());
    EXPECT_EQ(again->currentLoop(), 0) << "rewound";
    again->dispose();
    again.reset();
    // The kept effects use textures of the new manager, so they are dropped before it is
    // destroyed.
    KvEffectManager::dropRecycledEffects();
    next.reset();
}

} // namespace
} // namespace kv::engine

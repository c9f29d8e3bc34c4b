// The emitter: its XML, its properties and the lives of its particles.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "base/Errors.h"
#include "scene/particles/ColorArgb.h"
#include "scene/particles/EmitterParticleSystem.h"
#include "scene/textures/Texture.h"
#include "tests/scene/particles/ParticleTestSupport.h"

using namespace kv::scene;

namespace {

// Drives the emitter through XML built from strings, then checks what it reads, which documents it
// refuses, and how its particles are born, sized and coloured. A test composes parameter elements,
// wraps them in a root element and makes an emitter on the fixture's texture; the tests of
// particle lives then call start and advanceTime and look at slot 0. Colour packing is checked
// alone, and a subclass that ages one particle at a time serves as the reference for the usual
// walk. That comparison needs the same random seed before each build and each run.
std::string value(const char* element, double v)
{
    // std::to_string writes a double with six decimals, so 10 goes out as "10.000000", and integer
    // parameters such as maxParticles are read from that text too.
    return std::string("<") + element + " value=\"" + std::to_string(v) + "\"/>";
}

// A document with the given parameter elements inside the root; with `complete`, followed by every other
// parameter at 0 (white for the colours), since the first occurrence counts and missing ones read as NaN.
std::string config(const std::string& elements, bool complete = true)
{
    std::string rest;
    // Where a parameter has two spellings, the fillers use the first, which wins over the second
    // wherever it stands. A test that gives particleLifespan therefore has to pass false, or the 0
    // filled in for particleLifeSpan would be used instead.
    if (complete) {
        for (const char* name : {"emitterType",
                                 "maxParticles",
                                 "particleLifeSpan",
                                 "particleLifespanVariance",
                                 "startParticleSize",
                                 "startParticleSizeVariance",
                                 "finishParticleSize",
                                 "FinishParticleSizeVariance",
                                 "angle",
                                 "angleVariance",
                                 "rotationStart",
                                 "rotationStartVariance",
                                 "rotationEnd",
                                 "rotationEndVariance",
                                 "speed",
                                 "speedVariance",
                                 "radialAcceleration",
                                 "radialAccelVariance",
                                 "tangentialAcceleration",
                                 "tangentialAccelVariance",
                                 "maxRadius",
                                 "maxRadiusVariance",
                                 "minRadius",
                                 "rotatePerSecond",
                                 "rotatePerSecondVariance"})
            rest += value(name, 0);
        rest += "<sourcePositionVariance x=\"0\" y=\"0\"/><gravity x=\"0\" y=\"0\"/>"
                "<startColor red=\"1\" green=\"1\" blue=\"1\" alpha=\"1\"/>"
                "<startColorVariance red=\"0\" green=\"0\" blue=\"0\" alpha=\"0\"/>"
                "<finishColor red=\"1\" green=\"1\" blue=\"1\" alpha=\"1\"/>"
                "<finishColorVariance red=\"0\" green=\"0\" blue=\"0\" alpha=\"0\"/>"
                "<blendFuncSource value=\"1\"/><blendFuncDestination value=\"771\"/>";
    }
    return "<?xml version=\"1.0\"?>\n<particleEmitterConfig>" + elements + rest + "</particleEmitterConfig>";
}

// Ten particles over one second make a rate of 10 a second, and a size of 32 on the 32-pixel
// texture keeps the scale at 1 from birth to death.
const std::string kStill = value("maxParticles", 10) + value("particleLifeSpan", 1) + value("startParticleSize", 32) +
                           value("finishParticleSize", 32);

class EmitterParticleSystemTest : public kv::test::ParticleTest {
protected:
    std::shared_ptr<Texture> m_texture = Texture::empty(32, 32, true, false);

    std::shared_ptr<EmitterParticleSystem> make(const std::string& xml)
    {
        return EmitterParticleSystem::create(xml, m_texture);
    }
    // The cast is unchecked and holds because the emitter fills its slots with EmitterParticle.
    // Slot 0 exists even when nothing lives, and a death swaps slots, so check numParticles first
    // and fetch the reference again after each advanceTime.
    static EmitterParticle& first(EmitterParticleSystem& system)
    {
        return static_cast<EmitterParticle&>(system.particleAt(0));
    }
};

} // namespace

// The emission rate is the budget divided by the lifespan: 200 / 2 is 100 and 10 / 4 is 2.5. A
// lifespan of 0 is raised to 0.01 before the division, which gives 10 / 0.01 = 1000 and not
// infinity.
TEST_F(EmitterParticleSystemTest, BudgetLifespanAndTheirOtherSpellings)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        std::string elements;
        int budget;
        int capacity;
        double lifespan;
        double rate;
    };
    // The row beyond the limit keeps its budget of 10000 and the rate worked out from it; only the
    // capacity stops at 8192. Budgets of 0 and -7 become 1, so there is still one slot. In the
    // empty row the lifespan is NaN, and 1 / NaN makes the rate NaN too.
    const Case cases[] = {
        {"200 over 2 s", value("maxParticles", 200) + value("particleLifeSpan", 2), 200, 200, 2, 100},
        {"lifespan 0 is 0.01", value("maxParticles", 10) + value("particleLifeSpan", 0), 10, 10, 0.01, 1000},
        {"second spelling", value("maxParticles", 10) + value("particleLifespan", 4), 10, 10, 4, 2.5},
        {"first spelling wins", value("maxParticles", 10) + value("particleLifespan", 4) + value("particleLifeSpan", 5),
         10, 10, 5, 2},
        {"budget 0 is 1", value("maxParticles", 0) + value("particleLifeSpan", 1), 1, 1, 1, 1},
        {"negative budget is 1", "<maxParticles value=\"-7\"/>" + value("particleLifeSpan", 1), 1, 1, 1, 1},
        {"hexadecimal budget", "<maxParticles value=\" 0x10\"/>" + value("particleLifeSpan", 1), 16, 16, 1, 16},
        {"budget beyond the limit", value("maxParticles", 10000) + value("particleLifeSpan", 1), 10000, 8192, 1, 10000},
        {"empty document", "", 1, 1, nan, nan},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto system = make(config(c.elements, false));
        EXPECT_EQ(system->maxNumParticles(), c.budget);
        EXPECT_EQ(system->capacity(), c.capacity);
        if (std::isnan(c.lifespan)) {
            EXPECT_TRUE(std::isnan(system->lifespan()));
            EXPECT_TRUE(std::isnan(system->emissionRate()));
        } else {
            EXPECT_DOUBLE_EQ(system->lifespan(), c.lifespan);
            EXPECT_DOUBLE_EQ(system->emissionRate(), c.rate);
        }
    }
}

// Numbers are read from the front of the text: a leading space is skipped, "3.5e1" is 35, and
// "9.8abc" gives 9.8 because reading ends at the first character that does not fit. A text with no
// number at the front, such as "x", gives NaN.
TEST_F(EmitterParticleSystemTest, ValuesAreReadAsTheFormatWritesThem)
{
    auto system = make(config(
        "<sourcePositionVariance x=\" 3.5e1\" y=\"-2\"/><gravity x=\"1\" y=\"9.8abc\"/><emitterType value=\"1\"/>"
        "<angle value=\"180\"/><rotatePerSecond value=\"-90\"/><FinishParticleSizeVariance value=\"3\"/>"
        "<finishParticleSizeVariance value=\"4\"/><particleLifeSpanVariance value=\"0.25\"/>"
        "<startColorVariance red=\"0.1\" green=\".2\" blue=\"x\" alpha=\"1\"/>",
        false));
    EXPECT_DOUBLE_EQ(system->emitterXVariance(), 35);
    EXPECT_DOUBLE_EQ(system->emitterYVariance(), -2);
    EXPECT_DOUBLE_EQ(system->gravityY(), 9.8);
    EXPECT_EQ(system->emitterType(), EmitterParticleSystem::EMITTER_TYPE_RADIAL);
    EXPECT_DOUBLE_EQ(system->emitAngle(), M_PI);
    EXPECT_DOUBLE_EQ(system->rotatePerSecond(), -M_PI / 2);
    EXPECT_DOUBLE_EQ(system->endSizeVariance(), 3); // the first spelling is there
    EXPECT_DOUBLE_EQ(system->lifespanVariance(), 0.25); // the second spelling fills the gap
    EXPECT_DOUBLE_EQ(system->startColorVariance()->green, 0.2);
    EXPECT_TRUE(std::isnan(system->startColorVariance()->blue));
    EXPECT_TRUE(std::isnan(system->speed()));
    // A missing measure such as the speed reads as NaN, but a missing blend code is taken as
    // "zero" and raises no error.
    EXPECT_EQ(system->blendFactorSource(), "zero");
    EXPECT_EQ(system->blendFactorDestination(), "zero");
}

// Codes may be decimal or hexadecimal; 0x303 is 3 * 256 + 3 = 771. They are turned into names
// while the emitter is being made, so a bad one makes create throw. 99999999999 does not fit into
// 32 bits and is held at 2147483647, the number the message shows.
TEST_F(EmitterParticleSystemTest, BlendCodes)
{
    struct Case {
        std::string source;
        std::string destination;
        const char* expectedSource;
        const char* expectedDestination;
        const char* error;
    };
    const Case cases[] = {
        {"770", "1", "sourceAlpha", "one", nullptr},
        {"0x303", "774", "oneMinusSourceAlpha", "destinationColor", nullptr},
        {"2", "1", nullptr, nullptr, "unsupported blending function: 2"},
        {"1", "99999999999", nullptr, nullptr, "unsupported blending function: 2147483647"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        const std::string xml = config("<blendFuncSource value=\"" + c.source + "\"/><blendFuncDestination value=\"" +
                                           c.destination + "\"/>",
                                       false);
        if (c.error) {
            try {
                make(xml);
                ADD_FAILURE() << "no error";
            } catch (const kv::base::ArgumentError& error) {
                EXPECT_STREQ(error.what(), c.error);
            }
            // The expected names are null in this row, and comparing a std::string with a null
            // pointer is undefined.
            continue;
        }
        auto system = make(xml);
        EXPECT_EQ(system->blendFactorSource(), c.expectedSource);
        EXPECT_EQ(system->blendFactorDestination(), c.expectedDestination);
    }
}

TEST_F(EmitterParticleSystemTest, MalformedOrHostileDocumentsAreRefusedOrReadSafely)
{
    const std::string laughs = "<!DOCTYPE lolz [<!ENTITY lol \"lol\"><!ENTITY lol2 \"&lol;&lol;&lol;&lol;&lol;\">"
                               "<!ENTITY lol3 \"&lol2;&lol2;&lol2;&lol2;&lol2;\">]>"
                               "<particleEmitterConfig><maxParticles value=\"&lol3;\"/></particleEmitterConfig>";
    const std::string external = "<!DOCTYPE r [<!ENTITY secret SYSTEM \"file:///etc/passwd\">]>"
                                 "<particleEmitterConfig><maxParticles value=\"&secret;\"/></particleEmitterConfig>";
    std::string nested;
    for (int i = 0; i < 100000; ++i)
        nested += "<a>";
    // The copy is taken before the closing tags go on, so both forms can be tested. Closed, it is
    // 700,000 bytes, which has to stay within MAX_CONFIG_BYTES or the row would be refused as too
    // large. A reader that called itself once for each level would go 100,000 calls deep.
    std::string closedNesting = nested;
    for (int i = 0; i < 100000; ++i)
        closedNesting += "</a>";
    struct Case {
        const char* what;
        std::string xml;
        const char* errorStart; // null: read, entities left alone
    };
    // The padding alone is MAX_CONFIG_BYTES long, so the root element and the fillers around it
    // push the document over the limit, whatever that limit is.
    const Case cases[] = {
        {"unclosed element", "<particleEmitterConfig><maxParticles value=\"5\">", "Invalid particle emitter XML: "},
        {"not XML", "maxParticles=5", "Invalid particle emitter XML: "},
        {"deep nesting", nested, "Invalid particle emitter XML: "},
        {"too large", config(std::string(EmitterParticleSystem::MAX_CONFIG_BYTES, ' ')),
         "Particle emitter XML is too large: "},
        {"entity expansion", laughs, nullptr},
        {"external entity", external, nullptr},
        {"deep but well-formed nesting", closedNesting, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.errorStart) {
            try {
                make(c.xml);
                ADD_FAILURE() << "no error";
            } catch (const kv::base::ArgumentError& error) {
                // rfind from position 0 can match at the very start only, so this checks a prefix
                // and leaves the rest of the message open.
                EXPECT_EQ(std::string(error.what()).rfind(c.errorStart, 0), 0u) << error.what();
            }
            continue;
        }
        auto system = make(c.xml);
        EXPECT_EQ(system->maxNumParticles(), 1); // nothing was expanded into a number
    }
}

// An angle of 90 degrees points along positive y, so the whole speed of 100 goes into velocityY.
// The cosine of pi / 2 in doubles is about 6e-17 and not 0, which is why velocityX is compared
// with a tolerance.
TEST_F(EmitterParticleSystemTest, GravityModeStartsAlongTheAngle)
{
    auto system = make(config(kStill + value("angle", 90) + "<speed value=\"100\"/>"));
    system->start();
    // A millisecond is far less than the tenth of a second between births at 10 a second, so the
    // check that follows holds only because the first particle is born at once.
    system->advanceTime(0.001);
    ASSERT_GE(system->numParticles(), 1);
    EmitterParticle& particle = first(*system);
    EXPECT_NEAR(particle.velocityX, 0, 1e-9);
    EXPECT_NEAR(particle.velocityY, 100, 1e-9);
    EXPECT_GT(particle.y, 0);
}

// Scale runs in a straight line from birth to death: from 32 to 16 pixels it goes from 1 to 0.5,
// so half-way it is 0.75. A start size of 0 becomes 0.1 pixels, a scale of 0.003125, which is
// still above the tolerance of 0.001, so a scale of 0 would fail.
TEST_F(EmitterParticleSystemTest, SizesAtBirthAndOverLife)
{
    struct Case {
        const char* what;
        double startSize;
        double finishSize;
        double scaleAtHalfLife;
    };
    const Case cases[] = {
        {"finish size -1 keeps the size", 32, -1, 1.0},
        {"shrinks to a half", 32, 16, 0.75},
        {"start size 0 is 0.1 pixels", 0, -1, 0.1 / 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto system = make(config(value("maxParticles", 1) + value("particleLifeSpan", 1) +
                                  value("startParticleSize", c.startSize) + value("finishParticleSize", c.finishSize) +
                                  value("speed", 0) + "<gravity x=\"0\" y=\"0\"/>"));
        system->start();
        system->advanceTime(0.25);
        system->advanceTime(0.25);
        ASSERT_EQ(system->numParticles(), 1);
        EXPECT_NEAR(first(*system).scale, c.scaleAtHalfLife, 1e-3);
    }
}

// The radius falls from 100 towards 0 over the lifespan, not towards the minimum: at 100 a second
// it passes 10 after 0.9 s, and the particle dies there, 0.1 s before its time is up.
TEST_F(EmitterParticleSystemTest, RadialParticlesDieWhenTheRadiusFallsBelowTheMinimum)
{
    auto system = make(config(value("emitterType", 1) + value("maxParticles", 1) + value("particleLifeSpan", 1) +
                              value("maxRadius", 100) + value("minRadius", 10) + value("rotatePerSecond", 0) +
                              value("angle", 0) + value("startParticleSize", 8)));
    system->setEmitterX(200);
    system->start();
    double diedAt = -1;
    for (int i = 1; i <= 100 && diedAt < 0; ++i) {
        system->advanceTime(0.01);
        if (system->numParticles() == 1) {
            EXPECT_NEAR(first(*system).y, 0, 1e-9);
        }
        // The first frame is left out, so an emitter that has not made its particle yet is not
        // taken for one whose particle has died.
        if (i > 1 && system->numParticles() == 0)
            diedAt = i * 0.01;
    }
    EXPECT_GT(diedAt, 0.88);
    EXPECT_LT(diedAt, 0.93);
}

// Setting the lifespan or the budget works the rate out again as budget / lifespan, 100 / 0.5 =
// 200, and overwrites a rate set by hand. A budget of 10000 set here becomes 8192 itself, whereas
// one from a document stays 10000 and only its capacity is held.
TEST_F(EmitterParticleSystemTest, PropertiesThatSetTheEmissionRate)
{
    auto system = make(config(value("maxParticles", 100) + value("particleLifeSpan", 1)));
    system->setLifespan(0.5);
    EXPECT_DOUBLE_EQ(system->emissionRate(), 200);
    system->setLifespan(0);
    EXPECT_DOUBLE_EQ(system->lifespan(), 0.01);
    system->setLifespan(1);
    system->setMaxNumParticles(10000);
    EXPECT_EQ(system->maxNumParticles(), 8192);
    EXPECT_EQ(system->maxCapacity(), 8192);
    EXPECT_DOUBLE_EQ(system->emissionRate(), 8192);
    system->setMaxNumParticles(0);
    EXPECT_EQ(system->maxNumParticles(), 1);
    EXPECT_DOUBLE_EQ(system->emissionRate(), 1);
    system->setSpeed(5); // no other property touches the rate
    system->setEmissionRate(3);
    system->setGravityX(1);
    EXPECT_DOUBLE_EQ(system->emissionRate(), 3);
}

TEST_F(EmitterParticleSystemTest, AnEmptyEmitterConfiguredThroughItsPropertiesGrowsOnDemand)
{
    auto system = make("");
    EXPECT_EQ(system->capacity(), 1);
    // This start comes to nothing, because the rate is still NaN; the emitter has to be started
    // once more after its rate is valid.
    system->start();
    system->advanceTime(0.5); // NaN rate: nothing
    EXPECT_EQ(system->numParticles(), 0);

    system->setMaxNumParticles(20);
    system->setLifespan(1);
    system->setLifespanVariance(0);
    system->setStartSize(16);
    system->setStartSizeVariance(0);
    system->setEndSize(16);
    system->setEndSizeVariance(0);
    using Setter = void (EmitterParticleSystem::*)(double);
    // These parameters are still missing and so NaN, and NaN passes through sums and products. One
    // left out here could reach the position, and x is checked to be 0 below.
    for (Setter setter :
         {&EmitterParticleSystem::setSpeed, &EmitterParticleSystem::setSpeedVariance,
          &EmitterParticleSystem::setEmitAngle, &EmitterParticleSystem::setEmitAngleVariance,
          &EmitterParticleSystem::setGravityX, &EmitterParticleSystem::setGravityY,
          &EmitterParticleSystem::setEmitterXVariance, &EmitterParticleSystem::setEmitterYVariance,
          &EmitterParticleSystem::setStartRotation, &EmitterParticleSystem::setStartRotationVariance,
          &EmitterParticleSystem::setEndRotation, &EmitterParticleSystem::setEndRotationVariance,
          &EmitterParticleSystem::setRadialAcceleration, &EmitterParticleSystem::setRadialAccelerationVariance,
          &EmitterParticleSystem::setTangentialAcceleration, &EmitterParticleSystem::setTangentialAccelerationVariance})
        ((*system).*setter)(0);
    auto white = std::make_shared<ColorArgb>(ColorArgb{1, 1, 1, 1});
    system->setStartColorVariance(std::make_shared<ColorArgb>());
    system->setEndColorVariance(std::make_shared<ColorArgb>());
    system->setStartColor(white);
    system->setEndColor(white);
    system->start();
    for (int i = 0; i < 20; ++i)
        system->advanceTime(0.05);
    EXPECT_GE(system->numParticles(), 19);
    EXPECT_LE(system->numParticles(), 20);
    EXPECT_EQ(system->capacity(), 20);
    EXPECT_EQ(first(*system).color, 0xFFFFFFu);
    EXPECT_DOUBLE_EQ(first(*system).x, 0);
    // The colour is shared, not copied: a change reaches the particles born afterwards.
    white->green = 0;
    // Clearing empties slot 0, so the particle read after the restart is one born after the
    // change. white is both the start and the end colour, so the expected value does not depend on
    // the particle's age.
    system->stop(true);
    system->start();
    system->advanceTime(0.05);
    EXPECT_EQ(first(*system).color, 0xFF00FFu);
}

// A channel is multiplied by 255 and cut down, not rounded: 0.5 gives 127.5 and so 0x7F. Values
// above 1 count as 1, negative ones and NaN as 0; converting those to an integer without clamping
// first would be undefined in C++.
TEST(ColorArgb, ChannelsAreClampedAndTruncated)
{
    struct Case {
        ColorArgb color;
        std::uint32_t rgb;
        std::uint32_t argb;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {{0.5, 0.5, 0.5, 0.5}, 0x7F7F7F, 0x7F7F7F7F},
        {{2, -1, 1, 1}, 0xFF00FF, 0xFFFF00FF},
        {{nan, 1, 0, nan}, 0x00FF00, 0x0000FF00},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.color.toRgb(), c.rgb);
        EXPECT_EQ(c.color.toArgb(), c.argb);
    }
    EXPECT_EQ(ColorArgb::createFromRgb(0x80FF0000).alpha, 0);
    EXPECT_DOUBLE_EQ(ColorArgb::createFromArgb(0x80FF0000).alpha, 128 / 255.0);
    EXPECT_DOUBLE_EQ(ColorArgb::createFromArgb(0x80FF0000).red, 1);
}

namespace {

// The emitter aged one particle at a time through advanceParticle and the one-quad writer: what the walk in
// pairs must give bit for bit.
class OneAtATimeEmitter : public EmitterParticleSystem {
public:
    using EmitterParticleSystem::EmitterParticleSystem;

protected:
    // Only the virtual step that ages the living is replaced, so a difference between this emitter
    // and the usual one comes from the walk and not from the emission.
    std::int32_t ageParticles(double passedTime) override
    {
        return ageParticlesWith(passedTime,
                                [this](Particle& particle, double time) { advanceParticle(particle, time); });
    }
};

} // namespace

TEST_F(EmitterParticleSystemTest, PairsAgeAndDrawAsOneAtATime)
{
    // Gravity with every acceleration, colours that cross the clamps, an odd living count, deaths on the way;
    // upright and turning quads, one of them past the sine's fast range.
    const std::string common =
        value("maxParticles", 37) + value("particleLifeSpan", 0.4) + value("particleLifespanVariance", 0.3) +
        value("startParticleSize", 24) + value("startParticleSizeVariance", 20) + value("finishParticleSize", 3) +
        value("angle", 270) + value("angleVariance", 60) + value("speed", 90) + value("speedVariance", 40) +
        value("radialAcceleration", 30) + value("radialAccelVariance", 20) + value("tangentialAcceleration", -15) +
        value("tangentialAccelVariance", 10) +
        "<sourcePositionVariance x=\"12\" y=\"3\"/><gravity x=\"5\" y=\"60\"/>"
        "<startColor red=\"1.2\" green=\"0.6\" blue=\"-0.1\" alpha=\"1\"/>"
        "<startColorVariance red=\"0.3\" green=\"0.5\" blue=\"0.2\" alpha=\"0.1\"/>"
        "<finishColor red=\"0\" green=\"1.3\" blue=\"0.5\" alpha=\"0\"/>";
    const struct {
        const char* name;
        std::string rotation;
    } cases[] = {
        {"upright", ""},
        {"turning", value("rotationStart", 30) + value("rotationStartVariance", 180) + value("rotationEnd", 700)},
        {"turning far", value("rotationStart", 600000) + value("rotationEnd", 600400)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string xml = config(common + c.rotation);
        kv::test::seedRandom(7);
        auto pairs = make(xml);
        kv::test::seedRandom(7);
        auto single = ParticleSystem::make<OneAtATimeEmitter>(xml, m_texture);
        for (auto* system :
             {static_cast<EmitterParticleSystem*>(pairs.get()), static_cast<EmitterParticleSystem*>(single.get())}) {
            system->setEmitterX(300);
            system->setEmitterY(200);
            system->start();
        }
        // Each emitter runs all its frames after its own reseeding. Taking turns frame by frame
        // would split one random sequence between them, and their particles would no longer be the
        // same.
        kv::test::seedRandom(11);
        for (int frame = 0; frame < 40; ++frame)
            pairs->advanceTime(1.0 / 60);
        kv::test::seedRandom(11);
        for (int frame = 0; frame < 40; ++frame)
            single->advanceTime(1.0 / 60);
        ASSERT_EQ(pairs->numParticles(), single->numParticles());
        ASSERT_GT(pairs->numParticles(), 2);
        for (std::int32_t slot = 0; slot < pairs->numParticles(); ++slot) {
            const auto& a = static_cast<EmitterParticle&>(pairs->particleAt(slot));
            const auto& b = static_cast<EmitterParticle&>(single->particleAt(slot));
            SCOPED_TRACE(slot);
            EXPECT_EQ(a.x, b.x);
            EXPECT_EQ(a.y, b.y);
            EXPECT_EQ(a.velocityX, b.velocityX);
            EXPECT_EQ(a.velocityY, b.velocityY);
            EXPECT_EQ(a.scale, b.scale);
            EXPECT_EQ(a.rotation, b.rotation);
            EXPECT_EQ(a.currentTime, b.currentTime);
            EXPECT_EQ(a.colorArgb.green, b.colorArgb.green);
            EXPECT_EQ(a.alpha, b.alpha);
            EXPECT_EQ(a.color, b.color);
        }
        const std::vector<float>& ours = pairs->vertexData().rawData();
        const std::vector<float>& theirs = single->vertexData().rawData();
        const std::size_t drawn = static_cast<std::size_t>(pairs->numParticles()) * 4 * VertexData::ELEMENTS_PER_VERTEX;
        for (std::size_t i = 0; i < drawn; ++i)
            ASSERT_EQ(ours[i], theirs[i]) << "float " << i;
    }
}

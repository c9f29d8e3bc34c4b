/*
 * Pins down the factor pairs behind the blend mode names, one pair for straight and one for
 * premultiplied alpha, and how registration changes them. The modes live in state shared by the
 * whole process, so what one test registers is still there for the next. That is why the
 * registration test saves the built-in pair it overwrites and puts it back at its end.
 */
#include <gtest/gtest.h>

#include "base/Errors.h"
#include "scene/display/BlendMode.h"

using namespace kv::scene;
using F = kv::platform::BlendFactor;

TEST(BlendMode, FactorTables)
{
    struct Case {
        const char* mode;
        F straightSource, straightDest, pmaSource, pmaDest;
    };
    const Case cases[] = {
        {"none", F::ONE, F::ZERO, F::ONE, F::ZERO},
        {"normal", F::SOURCE_ALPHA, F::ONE_MINUS_SOURCE_ALPHA, F::ONE, F::ONE_MINUS_SOURCE_ALPHA},
        {"add", F::SOURCE_ALPHA, F::DESTINATION_ALPHA, F::ONE, F::ONE},
        {"multiply", F::DESTINATION_COLOR, F::ONE_MINUS_SOURCE_ALPHA, F::DESTINATION_COLOR, F::ONE_MINUS_SOURCE_ALPHA},
        {"screen", F::SOURCE_ALPHA, F::ONE, F::ONE, F::ONE_MINUS_SOURCE_COLOR},
        {"erase", F::ZERO, F::ONE_MINUS_SOURCE_ALPHA, F::ZERO, F::ONE_MINUS_SOURCE_ALPHA},
        {"below", F::ONE_MINUS_DESTINATION_ALPHA, F::DESTINATION_ALPHA, F::ONE_MINUS_DESTINATION_ALPHA,
         F::DESTINATION_ALPHA},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(BlendMode::getBlendFactors(c.mode, false), std::make_pair(c.straightSource, c.straightDest));
        // Leaving out the second argument must mean premultiplied alpha.
        EXPECT_EQ(BlendMode::getBlendFactors(c.mode), std::make_pair(c.pmaSource, c.pmaDest));
    }
    try {
        BlendMode::getBlendFactors("auto");
        FAIL();
    } catch (const kv::base::ArgumentError& e) {
        EXPECT_STREQ(e.what(), "Invalid blend mode");
    }
    EXPECT_THROW(BlendMode(), kv::base::AbstractClassError);
}

TEST(BlendMode, Register)
{
    // A name registered for the first time, here for straight alpha, must answer for both
    // variants. A later registration changes only the variant its flag names.
    BlendMode::registerMode("testGlow", F::SOURCE_ALPHA, F::ONE, false);
    EXPECT_EQ(BlendMode::getBlendFactors("testGlow", false), std::make_pair(F::SOURCE_ALPHA, F::ONE));
    EXPECT_EQ(BlendMode::getBlendFactors("testGlow", true), std::make_pair(F::SOURCE_ALPHA, F::ONE));
    BlendMode::registerMode("testGlow", F::ONE, F::ONE, true);
    EXPECT_EQ(BlendMode::getBlendFactors("testGlow", true), std::make_pair(F::ONE, F::ONE));
    EXPECT_EQ(BlendMode::getBlendFactors("testGlow", false), std::make_pair(F::SOURCE_ALPHA, F::ONE));

    const auto straightNormal = BlendMode::getBlendFactors("normal", false);
    const auto pmaNormal = BlendMode::getBlendFactors("normal", true);
    // Only the premultiplied pair may change here. Without the restoring call below, later tests
    // in this process would read "normal" as ONE, ZERO.
    BlendMode::registerMode("normal", F::ONE, F::ZERO, true);
    EXPECT_EQ(BlendMode::getBlendFactors("normal", false), straightNormal);
    BlendMode::registerMode("normal", pmaNormal.first, pmaNormal.second, true);
}

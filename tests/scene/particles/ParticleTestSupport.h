#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>

#include "base/Environment.h"
#include "scene/core/RenderHost.h"
#include "tests/scene/SceneTestSupport.h"

namespace kv::test {

// The same uniform numbers on every machine: a 64-bit Mersenne twister cut to 53 bits.
inline void seedRandom(std::uint64_t seed)
{
    auto engine = std::make_shared<std::mt19937_64>(seed);
    base::Environment::setRandomSource([engine] { return static_cast<double>((*engine)() >> 11) * 0x1.0p-53; });
}

// A recording host without a device and a seeded random source, both undone afterwards.
class ParticleTest : public ::testing::Test {
protected:
    void SetUp() override { seedRandom(20261217); }
    void TearDown() override
    {
        base::Environment::reset();
        scene::RenderHost::makeCurrentNone();
    }

    RecordingScene scene;
};

} // namespace kv::test

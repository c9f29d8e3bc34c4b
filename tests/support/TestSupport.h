#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/gpu/GpuContext.h"
#include "platform/stage/NativeSurface.h"

namespace kv::test {

// The elements of `all` that are T's, in their order (the requests of one kind a case's surroundings were sent).
template <class T, class Base>
std::vector<std::shared_ptr<T>> allOf(const std::vector<std::shared_ptr<Base>>& all)
{
    std::vector<std::shared_ptr<T>> out;
    for (const auto& each : all)
        if (auto typed = std::dynamic_pointer_cast<T>(each))
            out.push_back(std::move(typed));
    return out;
}
// allOf, as plain pointers.
template <class T, class Base>
std::vector<const T*> pointersOf(const std::vector<std::shared_ptr<Base>>& all)
{
    std::vector<const T*> out;
    for (const auto& each : all)
        if (const auto* typed = dynamic_cast<const T*>(each.get()))
            out.push_back(typed);
    return out;
}

// The source tree's root (fixtures live under tests/fixtures/).
std::filesystem::path sourceDir();
std::filesystem::path fixturePath(const std::string& relative);

// A fresh empty directory under the system's temporary folder, removed with everything in it on destruction.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// True when KV_REQUIRE_GPU=1 (CI): a missing GPU context then fails a test instead of skipping it.
bool gpuRequired();

// Every channel of the pixel at (x, y), given as 0xRRGGBBAA, within 2/255 of the expectation.
::testing::AssertionResult pixelNear(const platform::PixelBuffer& pixels, int x, int y, std::uint32_t expectedRgba);

// How many pixels differ in colour from `rgb` (0xRRGGBB), alpha aside: shows that something was drawn.
int pixelsOtherThan(const platform::PixelBuffer& pixels, std::uint32_t rgb);

// True when KV_UPDATE_GOLDEN=1: stored images are then rewritten from what the tests draw.
bool updateGoldens();
// The pixels against the PNG fixture at `relative` (under tests/fixtures/), every channel within 2/255. With
// updateGoldens() the fixture is first rewritten from the pixels.
// `colourOnly` leaves alpha out: a window's back buffer is shown opaque, and its alpha differs between
// optimised and debug builds where blending rounds differently.
::testing::AssertionResult matchesGolden(const platform::PixelBuffer& pixels, const std::string& relative,
                                         bool colourOnly = false);

// A native surface's context factory whose contexts only count what they are asked (no GPU needed).
platform::NativeSurface::Answer recordingSurface(const std::string& purpose, const std::string& reason);

} // namespace kv::test

// Ends the test when `available` is false: skipped with `reason`, or failed when a GPU is required.
#define KV_GPU_OR_SKIP(available, reason)                                                                              \
    do {                                                                                                               \
        if (!(available)) {                                                                                            \
            if (::kv::test::gpuRequired())                                                                             \
                FAIL() << "no GPU context (KV_REQUIRE_GPU=1): " << (reason);                                           \
            GTEST_SKIP() << "no GPU context: " << (reason);                                                            \
        }                                                                                                              \
    } while (false)

// Opens `scene` (anything with bool open(width, height, std::string& reason)) or ends the test as above.
#define KV_OPEN_GPU_OR_SKIP(scene, width, height)                                                                      \
    do {                                                                                                               \
        std::string kvReason;                                                                                          \
        const bool kvOpened = (scene).open((width), (height), kvReason);                                               \
        KV_GPU_OR_SKIP(kvOpened, kvReason);                                                                            \
    } while (false)

/*
 * Builds a fixed scene, renders it and saves the frame as a PNG. renderTestSceneToPng() creates a
 * headless context and a host, has makeTestScene() build the stage and hands it to
 * writeScreenshot(), which draws with the current host. Positions and sizes in the scene are
 * fractions of the stage size, so it keeps its layout at other sizes. Failures come back as false
 * plus an optional text.
 */
#include "tests/scene/TestScene.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "base/Errors.h"
#include "platform/gpu/GlesContext.h"
#include "platform/gpu/PngWriter.h"
#include "scene/core/RenderHost.h"
#include "scene/display/Image.h"
#include "scene/display/Quad.h"
#include "scene/display/Sprite.h"
#include "scene/display/Stage.h"
#include "scene/textures/ConcreteTexture.h"
#include "scene/textures/SubTexture.h"

namespace kv::scene {
namespace {

// Returns false so that callers can report and leave in one statement; a null error drops the
// text.
bool fail(std::string* error, const std::string& text)
{
    if (error)
        *error = text;
    return false;
}

// A 16×16 atlas of four coloured squares with a white diagonal.
std::shared_ptr<ConcreteTexture> makeAtlas()
{
    std::vector<std::uint8_t> pixels(16 * 16 * 4);
    const std::uint32_t colours[4] = {0xE04040, 0x40C040, 0x4060E0, 0xE0C040};
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // Both diagonals are white. Elsewhere the 8-pixel quadrant picks the colour: x = 10, y
            // = 3 gives 0 * 2 + 1, the second entry.
            const std::uint32_t c = x == y || x == 15 - y ? 0xFFFFFF : colours[(y / 8) * 2 + x / 8];
            std::uint8_t* p = &pixels[static_cast<std::size_t>((y * 16 + x) * 4)];
            p[0] = static_cast<std::uint8_t>(c >> 16);
            p[1] = static_cast<std::uint8_t>(c >> 8);
            p[2] = static_cast<std::uint8_t>(c);
            p[3] = 255;
        }
    }
    return ConcreteTexture::fromPixels(16, 16, pixels);
}

} // namespace

bool writeScreenshot(Stage& stage, const std::filesystem::path& path, std::string* error)
{
    try {
        const platform::PixelBuffer pixels = stage.drawToBitmapData(false);
        // Only a missing context is turned into a false result here; other exceptions pass on to
        // the caller.
        return platform::writePng(path, pixels, error);
    } catch (const base::MissingContextError& e) {
        return fail(error, e.what());
    }
}

std::shared_ptr<Stage> makeTestScene(std::int32_t width, std::int32_t height)
{
    auto stage = std::make_shared<Stage>(width, height, 0x202830);
    const double w = width;
    const double h = height;

    auto background = std::make_shared<Quad>(w, h * 0.25, 0x305070);
    // Vertices 2 and 3 are the bottom corners, so the quad fades downwards to the darker colour.
    background->setVertexColor(2, 0x101820);
    background->setVertexColor(3, 0x101820);
    stage->addChild(background);

    auto atlas = makeAtlas();
    auto whole = std::make_shared<Image>(atlas);
    whole->setSmoothing("none");
    whole->setX(w * 0.05);
    whole->setY(h * 0.05);
    // At a width of 320 the scale is 64 / 16 = 4, so a texel covers 4 by 4 pixels, with hard edges
    // since smoothing is off.
    whole->setScaleX(w * 0.2 / 16);
    whole->setScaleY(w * 0.2 / 16);
    stage->addChild(whole);

    auto orbit = std::make_shared<Sprite>();
    orbit->setX(w * 0.55);
    orbit->setY(h * 0.3);
    orbit->setRotation(std::numbers::pi / 8);
    stage->addChild(orbit);
    for (int i = 0; i < 4; ++i) {
        // Index 3 gives column 1 and row 1, the square at (8, 8).
        const Rectangle region{static_cast<double>(i % 2) * 8, static_cast<double>(i / 2) * 8, 8, 8};
        auto arm = std::make_shared<Sprite>();
        // The arm turns and the tile is offset inside it, which spreads the four tiles a quarter
        // turn apart around the orbit's centre.
        arm->setRotation(i * std::numbers::pi / 2);
        auto tile = std::make_shared<Image>(Texture::fromTexture(atlas, &region));
        tile->setX(w * 0.06);
        tile->setScaleX(w * 0.06 / 8);
        tile->setScaleY(w * 0.06 / 8);
        tile->alignPivot();
        arm->addChild(tile);
        orbit->addChild(arm);
    }

    auto clipped = std::make_shared<Sprite>();
    const Rectangle clip{0, 0, w * 0.2, h * 0.2};
    clipped->setClipRect(&clip);
    clipped->setX(w * 0.75);
    clipped->setY(h * 0.05);
    // The quad is twice the clip's size each way and turned by 30 degrees, so it must be cut off
    // at the clip's edges.
    auto big = std::make_shared<Quad>(w * 0.4, h * 0.4, 0xF0A030);
    big->setRotation(std::numbers::pi / 6);
    clipped->addChild(big);
    stage->addChild(clipped);

    const char* modes[] = {"normal", "add", "multiply", "screen", "erase", "below", "none"};
    const double cell = w / 8;
    for (int i = 0; i < 7; ++i) {
        auto base = std::make_shared<Quad>(cell * 0.8, cell * 0.8, 0x808080);
        base->setX(cell * (i + 0.6));
        base->setY(h * 0.7);
        stage->addChild(base);
        auto top = std::make_shared<Quad>(cell * 0.8, cell * 0.8, 0xFF2020);
        top->setAlpha(0.6);
        top->setBlendMode(modes[i]);
        // The top square is shifted by 0.2 cells and ends at i + 1.6, just where the next base
        // begins, so it blends with its own base and not with its neighbour.
        top->setX(cell * (i + 0.8));
        top->setY(h * 0.7 + cell * 0.2);
        stage->addChild(top);
    }
    return stage;
}

bool renderTestSceneToPng(const std::filesystem::path& path, std::int32_t width, std::int32_t height,
                          std::string* error)
{
    std::string reason;
    auto context = platform::GlesContext::createHeadless(width, height, &reason);
    if (!context)
        return fail(error, "no GPU context: " + reason);
    // makeCurrent() below replaces the current host, so the caller's host is remembered and put
    // back at the end.
    RenderHost* previous = RenderHost::current();
    bool ok = false;
    {
        // The inner block ends the host's life while its context still exists and before the
        // previous host becomes current again.
        RenderHost host(context.get());
        host.makeCurrent();
        try {
            auto stage = makeTestScene(width, height);
            ok = writeScreenshot(*stage, path, error);
            stage->dispose();
        } catch (const std::exception& e) {
            ok = fail(error, e.what());
        }
    }
    if (previous)
        previous->makeCurrent();
    return ok;
}

} // namespace kv::scene

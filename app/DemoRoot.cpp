/*
 * Lays out a centred row of coloured quads and gives each a reversing tween on the caller's
 * juggler, which must be advanced for them to move.
 */
#include "app/DemoRoot.h"

#include <numbers>

#include "scene/animation/Juggler.h"
#include "scene/animation/Tween.h"
#include "scene/display/Quad.h"

namespace kv::app {

void DemoRoot::start(scene::Juggler& juggler)
{
    static constexpr std::uint32_t kColors[] = {0xE04A3A, 0xF2B233, 0x4AB56B, 0x3A7BE0, 0x9B59B6};
    constexpr double kSize = 120;
    // One gap more than there are quads keeps the row off both edges: 960 / 6 = 160 puts the
    // centres at 160, 320, 480, 640 and 800.
    const double spacing = kWidth / (std::size(kColors) + 1);
    for (std::size_t i = 0; i < std::size(kColors); ++i) {
        auto quad = std::make_shared<scene::Quad>(kSize, kSize, kColors[i]);
        quad->setPivotX(kSize / 2);
        quad->setPivotY(kSize / 2);
        quad->setX(spacing * static_cast<double>(i + 1));
        quad->setY(kHeight / 2);
        addChild(quad);
        m_quads.push_back(quad);

        // Each quad turns a half circle and back, at its own pace, and fades as it turns.
        auto tween = std::make_shared<scene::Tween>(quad, 1.0 + 0.25 * static_cast<double>(i), "easeInOut");
        tween->animate("rotation", std::numbers::pi);
        tween->animate("alpha", 0.35);
        tween->setRepeatCount(0);
        tween->setReverse(true);
        juggler.add(tween);
    }
}

} // namespace kv::app

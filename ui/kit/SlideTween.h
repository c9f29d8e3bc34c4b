#pragma once

#include <memory>

namespace kv::scene {
class DisplayObject;
class Tween;
} // namespace kv::scene

namespace kv::ui {

// Eases `target` out to (x, y) over `time` seconds on the UI juggler, with `tween` made at the first slide and
// started over at each later one (a slide under way is dropped). Without a UI juggler nothing would move it, so
// the target is put there at once.
void slideTo(std::shared_ptr<scene::Tween>& tween, const std::shared_ptr<scene::DisplayObject>& target, double time,
             double x, double y);

} // namespace kv::ui

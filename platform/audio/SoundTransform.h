#pragma once

namespace kv::platform {

// Volume 0..1 and pan -1 (left) .. 1 (right) of a playing sound.
struct SoundTransform {
    double volume = 1;
    double pan = 0;
};

} // namespace kv::platform

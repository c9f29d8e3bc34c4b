#pragma once

#include <memory>

#include "platform/overlay/NativeClip.h"
#include "scene_events/EventDispatcher.h"

namespace kv::platform {
class FileRoot;
}

namespace kv::shell {

// The start-up logo: a 107-frame animation over a black 1152 × 768 box, cut from one sprite sheet. On its
// 107th frame it stops and dispatches "complete" once.
class RuvologoUIMC : public platform::NativeClip, public scene::EventDispatcher {
public:
    static constexpr std::int32_t kFrames = 107;
    static constexpr double kWidth = 1152;
    static constexpr double kHeight = 768;
    // The sheet's layout, as tools/logo/make_logo.py writes it.
    static constexpr std::int32_t kFrameSide = 96;
    static constexpr const char* kSheetPath = "logo/ruvologo.png";

    // A null sheet draws the black box only; the timeline runs the same. The sheet is made when the logo is
    // first drawn.
    explicit RuvologoUIMC(SheetLoader loadSheet);
    static std::shared_ptr<RuvologoUIMC> create(SheetLoader loadSheet);

    // Reads the sheet's file from the application directory now and decodes it when called; the sheet is null
    // (logged) when the file is missing or broken.
    static SheetLoader sheetLoader(const platform::FileRoot& appDir);

private:
    void frame107();
};

} // namespace kv::shell

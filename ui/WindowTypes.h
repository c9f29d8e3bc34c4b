#pragma once

#include "scene_events/geom/Matrix.h"
#include "scene_events/geom/Rectangle.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kv::ui {

class KvUIBase;

// What the window system and its class-wide front (KvUIManager, which extends this, so the names are its) share:
// the window handles, the arguments of a show after a close, the shielding list and the UI view's fit.
struct WindowTypes {
    using WindowPtr = std::shared_ptr<KvUIBase>;
    using WindowFactory = std::function<WindowPtr()>;
    struct AfterCloseArgs {
        std::optional<bool> isPopup;
        std::optional<bool> centerShow;
        std::optional<std::string> atUIList;
    };

    static constexpr std::string_view UI_LIST_1 = "uiList_1";

    // The UI layer's matrix and view for a viewport (device pixels), native stage size, content scale factor,
    // design size and scale mode; nullopt in SCALE mode (the layer keeps the identity).
    struct ViewFit {
        scene::Matrix matrix;
        scene::Rectangle view;
    };
    static std::optional<ViewFit> fitUIView(const scene::Rectangle& viewPort, double stageWidth, double stageHeight,
                                            double contentScaleFactor, double sceneWidth, double sceneHeight,
                                            std::int32_t scaleMode);
};

} // namespace kv::ui

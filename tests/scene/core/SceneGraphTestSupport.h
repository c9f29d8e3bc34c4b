#pragma once

#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>

#include "platform/EventLoop.h"
#include "platform/gpu/RecordingGpuContext.h"
#include "platform/stage/NativeStage.h"
#include "scene/core/SceneGraph.h"
#include "scene/display/Sprite.h"

namespace kv::test {

// A headless native stage whose surface hands out recording contexts, on the manual clock. Profiles in
// `failing` are refused with an error event, those in `refusing` by a throw from the request itself.
struct HeadlessStageFixture {
    explicit HeadlessStageFixture(std::int32_t width = 400, std::int32_t height = 300, std::uint32_t color = 0x112233)
        : stage(loop, width, height, color, [this](const std::string&, const std::string& profile) {
            platform::NativeSurface::Answer answer;
            if (refusing.contains(profile))
                throw std::runtime_error("no " + profile + " here");
            if (failing.contains(profile) || failing.contains("*"))
                return answer;
            auto context = std::make_unique<platform::RecordingGpuContext>(nullptr, 32, 32);
            context->setProfile(contextProfile);
            answer.context = std::move(context);
            return answer;
        })
    {
    }

    platform::RecordingGpuContext* context()
    {
        return dynamic_cast<platform::RecordingGpuContext*>(stage.surface().context());
    }

    scene::RootClass rootClass()
    {
        return scene::RootClass{"TestRoot", [this] {
                                    ++rootsMade;
                                    return std::make_shared<scene::Sprite>();
                                }};
    }

    std::set<std::string> failing;
    std::set<std::string> refusing;
    // What the contexts say they run, where they say.
    std::optional<std::string> contextProfile;
    int rootsMade = 0;
    platform::ManualLoop loop;
    platform::NativeStage stage;
};

} // namespace kv::test

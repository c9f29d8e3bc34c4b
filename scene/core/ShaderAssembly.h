#pragma once

#include <string>
#include <string_view>

#include "platform/gpu/GpuContext.h"

namespace kv::scene {

// Programs and texture sampling options on the current host's context. Kept apart from RenderSupport, which
// forwards to it, so that the host and the shared programs build theirs without the drawing state.
class ShaderAssembly {
public:
    // A program from GLSL ES sources on the current context (replacing `resultProgram` when given);
    // MissingContextError without one.
    static platform::ProgramHandle assemble(const std::string& vertexShader, const std::string& fragmentShader,
                                            platform::ProgramHandle resultProgram = {});
    // "<2d,clamp,linear,mipnone>" and the like: the sampling options of a texture lookup.
    static std::string textureLookupFlags(std::string_view format, bool mipMapping, bool repeat = false,
                                          std::string_view smoothing = "bilinear");
    // The sampler state that those options stand for.
    static platform::SamplerState samplerStateFromLookupFlags(std::string_view flags);
};

} // namespace kv::scene

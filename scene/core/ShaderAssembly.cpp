/*
 * Creates GPU programs on the current host's context and turns texture options into sampler states
 * by way of a text form. textureLookupFlags writes the options as a bracketed list and
 * samplerStateFromLookupFlags reads such a list back item by item, so a word changed in one has to
 * change in the other. Nothing is kept between calls.
 */
#include "scene/core/ShaderAssembly.h"

#include "base/Errors.h"
#include "scene/core/RenderHost.h"

namespace kv::scene {

platform::ProgramHandle ShaderAssembly::assemble(const std::string& vertexShader, const std::string& fragmentShader,
                                                 platform::ProgramHandle resultProgram)
{
    RenderHost* host = RenderHost::current();
    // Checked before the disposal below, so a call without a valid context throws and leaves the
    // old program alone.
    if (!host || !host->contextValid())
        throw base::MissingContextError();
    platform::GpuContext* context = host->context();
    // A program's code cannot be replaced in place here: the old program goes and a new one takes its role.
    if (resultProgram)
        context->disposeProgram(resultProgram);
    return context->createProgram(vertexShader, fragmentShader);
}

std::string ShaderAssembly::textureLookupFlags(std::string_view format, bool mipMapping, bool repeat,
                                               std::string_view smoothing)
{
    std::string options = "<2d,";
    options += repeat ? "repeat" : "clamp";
    if (format == "compressed")
        options += ",dxt1";
    else if (format == "compressedAlpha")
        options += ",dxt5";
    options += smoothing == "none" ? ",nearest" : ",linear";
    // With mipmaps, "compressed", repeat and "trilinear" give "<2d,repeat,dxt1,linear,miplinear>".
    if (!mipMapping)
        options += ",mipnone";
    else if (smoothing == "none" || smoothing == "bilinear")
        options += ",mipnearest";
    else
        options += ",miplinear";
    return options + ">";
}

platform::SamplerState ShaderAssembly::samplerStateFromLookupFlags(std::string_view flags)
{
    platform::SamplerState state;
    // Compares whole items: a substring search for "nearest" would also hit "mipnearest" and read
    // "<2d,clamp,linear,mipnearest>" as nearest filtering.
    auto has = [&](std::string_view word) {
        for (std::size_t start = 0; start < flags.size();) {
            std::size_t end = flags.find_first_of(",>", start);
            if (end == std::string_view::npos)
                end = flags.size();
            std::string_view item = flags.substr(start, end - start);
            if (!item.empty() && item.front() == '<')
                item.remove_prefix(1);
            if (item == word)
                return true;
            start = end + 1;
        }
        return false;
    };
    // Absent words fall back to clamp, linear and no mipmaps; "2d" and the dxt words do not affect
    // the state.
    state.wrap = has("repeat") ? platform::TextureWrap::Repeat : platform::TextureWrap::Clamp;
    state.filter = has("nearest") ? platform::TextureFilter::Nearest : platform::TextureFilter::Linear;
    state.mipFilter = has("miplinear")    ? platform::MipFilter::Linear
                      : has("mipnearest") ? platform::MipFilter::Nearest
                                          : platform::MipFilter::None;
    return state;
}

} // namespace kv::scene

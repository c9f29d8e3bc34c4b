/*
 * Finds or compiles the programs that draw quads, using two levels of lookup. The options of a
 * textured quad are packed into a small bit field, which serves both as the host's slot number and
 * as the index into a table of names and samplers. A filled slot answers at once; otherwise the
 * program is sought by name in the host's registry, compiled if it is not there, and stored in the
 * slot. Handles live in the host, while the table here holds nothing tied to a context.
 */
#include "scene/core/ShaderPrograms.h"

#include <array>
#include <cstdio>

#include "scene/core/RenderHost.h"
#include "scene/core/ShaderAssembly.h"

namespace kv::scene {
namespace {

// Attribute 0: position; 1: colour; 2: texture coordinates. vc[0]: alpha; vc[1..4]: the rows of the
// model-view-projection matrix.
const char* const kQuadVertexShader = KV_QUAD_VERTEX_SHADER(
    5, 1, 2, 3, 4, "layout(location = 1) in vec4 va1;\nout vec4 v0;\n", "    v0 = va1 * vc[0];\n");
// The colour arrives already multiplied by vc[0], so the alpha vector is applied per vertex, not
// per pixel.
const char* const kQuadFragmentShader = R"(#version 300 es
precision mediump float;
in vec4 v0;
out vec4 color;
void main() { color = v0; }
)";
const char* const kTintedImageVertexShader = KV_QUAD_VERTEX_SHADER(
    5, 1, 2, 3, 4, "layout(location = 1) in vec4 va1;\nlayout(location = 2) in vec2 va2;\nout vec4 v0;\nout vec2 v1;\n",
    "    v0 = va1 * vc[0];\n    v1 = va2;\n");
const char* const kTintedImageFragmentShader = R"(#version 300 es
precision mediump float;
uniform sampler2D fs0;
in vec4 v0;
in vec2 v1;
out vec4 color;
void main() { color = texture(fs0, v1) * v0; }
)";
// Reads neither the vertex colour nor vc[0], so tint and alpha have no effect here. The array
// still has five entries and the coordinates stay at location 2, which lets the tinted and
// untinted programs take the same constants and vertex layout.
const char* const kImageVertexShader =
    KV_QUAD_VERTEX_SHADER(5, 1, 2, 3, 4, "layout(location = 2) in vec2 va2;\nout vec2 v1;\n", "    v1 = va2;\n");
const char* const kImageFragmentShader = R"(#version 300 es
precision mediump float;
uniform sampler2D fs0;
in vec2 v1;
out vec4 color;
void main() { color = texture(fs0, v1); }
)";

// Seven option bits give 128 combinations; an eighth bit would need this doubled, or its values
// would run into the quad slot and wrap in the table lookup.
constexpr std::uint32_t kImageProgramKinds = 128;
// Host program slots: the image programs' bits, then the plain quads'.
constexpr std::size_t kQuadProgramSlot = kImageProgramKinds;
static_assert(kQuadProgramSlot < RenderHost::kProgramSlots);

} // namespace

// Tinted, mipmapped, "trilinear" and "bgra" give 1 + 2 + 16 = 19, hence the name "QB_i.13". A
// format or smoothing not tested for sets no bit and so shares the program and sampler of "bgra"
// or "bilinear".
std::uint32_t ShaderPrograms::imageProgramBits(bool tinted, bool mipMap, bool repeat, std::string_view format,
                                               std::string_view smoothing)
{
    std::uint32_t bits = 0;
    if (tinted)
        bits |= 1;
    if (mipMap)
        bits |= 1 << 1;
    if (repeat)
        bits |= 1 << 2;
    if (smoothing == "none")
        bits |= 1 << 3;
    else if (smoothing == "trilinear")
        bits |= 1 << 4;
    if (format == "compressed")
        bits |= 1 << 5;
    else if (format == "compressedAlpha")
        bits |= 1 << 6;
    return bits;
}

const ShaderPrograms::ImageProgram& ShaderPrograms::imageProgramFor(std::uint32_t bits)
{
    // Every name and sampler is made once, on first use, so drawing never builds a string.
    static const std::array<ImageProgram, kImageProgramKinds> programs = [] {
        std::array<ImageProgram, kImageProgramKinds> result;
        for (std::uint32_t i = 0; i < kImageProgramKinds; ++i) {
            char hex[16];
            std::snprintf(hex, sizeof hex, "%x", i);
            result[i].name = std::string("QB_i.") + hex;
            // Undoes the packing of imageProgramBits, so the bit values must match there. Indices
            // with both smoothing bits or both format bits set are filled too, though the packing
            // never yields them.
            const std::string_view format = (i & 32) ? "compressed" : (i & 64) ? "compressedAlpha" : "bgra";
            const std::string_view smoothing = (i & 8) ? "none" : (i & 16) ? "trilinear" : "bilinear";
            result[i].sampler = ShaderAssembly::samplerStateFromLookupFlags(
                ShaderAssembly::textureLookupFlags(format, (i & 2) != 0, (i & 4) != 0, smoothing));
        }
        return result;
    }();
    // The table is static, so references to its names and samplers stay valid after the call.
    return programs[bits % kImageProgramKinds];
}

const std::string& ShaderPrograms::imageProgramName(bool tinted, bool mipMap, bool repeat, std::string_view format,
                                                    std::string_view smoothing)
{
    return imageProgramFor(imageProgramBits(tinted, mipMap, repeat, format, smoothing)).name;
}

const platform::SamplerState& ShaderPrograms::imageSampler(bool mipMap, bool repeat, std::string_view format,
                                                           std::string_view smoothing)
{
    // Tinting does not influence sampling: entries that differ only in bit 1 hold equal samplers,
    // so false serves for both.
    return imageProgramFor(imageProgramBits(false, mipMap, repeat, format, smoothing)).sampler;
}

platform::ProgramHandle ShaderPrograms::quadProgram(RenderHost& host)
{
    // A filled slot is returned without asking the registry, so slots must be emptied whenever the
    // context's programs are gone, or a stale handle would be drawn with.
    if (platform::ProgramHandle program = host.programInSlot(kQuadProgramSlot))
        return program;
    const platform::ProgramHandle program =
        namedProgram(host, QUAD_PROGRAM_NAME, kQuadVertexShader, kQuadFragmentShader);
    host.setProgramSlot(kQuadProgramSlot, program);
    return program;
}

platform::ProgramHandle ShaderPrograms::imageProgram(RenderHost& host, bool tinted, bool mipMap, bool repeat,
                                                     std::string_view format, std::string_view smoothing)
{
    const std::uint32_t bits = imageProgramBits(tinted, mipMap, repeat, format, smoothing);
    if (platform::ProgramHandle program = host.programInSlot(bits))
        return program;
    // Reached only when the slot is empty; the program may still be registered under this name, in
    // which case it is reused and not compiled again.
    const std::string& name = imageProgramFor(bits).name;
    const platform::ProgramHandle program =
        tinted ? namedProgram(host, name, kTintedImageVertexShader, kTintedImageFragmentShader)
               : namedProgram(host, name, kImageVertexShader, kImageFragmentShader);
    host.setProgramSlot(bits, program);
    return program;
}

platform::ProgramHandle ShaderPrograms::namedProgram(RenderHost& host, std::string_view name, const char* vertexSource,
                                                     const char* fragmentSource)
{
    // The name alone identifies a program: if it is already registered, the sources passed in are
    // ignored, so different sources need different names.
    platform::ProgramHandle program = host.getProgram(name);
    if (!program)
        program = host.registerProgramFromSource(std::string(name), vertexSource, fragmentSource);
    return program;
}

const char* ShaderPrograms::tintedImageVertexShader() { return kTintedImageVertexShader; }

const char* ShaderPrograms::tintedImageFragmentShader() { return kTintedImageFragmentShader; }

} // namespace kv::scene

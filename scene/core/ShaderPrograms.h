#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/gpu/GpuTypes.h"

// The vertex shader every quad program shares, as one string literal: attribute 0 is the position, transformed
// by four rows of the model-view-projection matrix (vc[1..4] after the alpha vector in the quad programs,
// vc[0..3] in the filters' passes); `declarations` are the program's other inputs and outputs, `body` what it
// passes on. One form keeps every program's geometry identical, so a filter's pass lines up with its object.
#define KV_QUAD_VERTEX_SHADER(constants, r0, r1, r2, r3, declarations, body)                                           \
    "#version 300 es\nlayout(location = 0) in vec2 va0;\n" declarations "uniform vec4 vc[" #constants "];\n"           \
    "void main() {\n    vec4 position = vec4(va0, 0.0, 1.0);\n"                                                        \
    "    gl_Position = vec4(dot(vc[" #r0 "], position), dot(vc[" #r1 "], position), dot(vc[" #r2                       \
    "], position), dot(vc[" #r3 "], position));\n" body "}\n"

namespace kv::scene {

class RenderHost;

// The shader programs quads are drawn with: their GLSL ES sources, their registry names ("QB_q" for plain
// quads, "QB_i.<hex>" for textured ones) and the sampler state each textured one reads with. A program is
// compiled the first time it is asked for on a context and kept in the render host's registry, which a new
// context empties, so each is compiled once per context and dropped on context loss.
//
// Inputs: attribute 0 position, 1 colour, 2 texture coordinates; vc[0] the alpha vector, vc[1..4] the rows of
// the model-view-projection matrix; fs0 the texture.
class ShaderPrograms {
public:
    static constexpr std::string_view QUAD_PROGRAM_NAME = "QB_q";

    // "QB_i." and the bit field in lower-case hexadecimal: 1 tinted, 2 mipMap, 4 repeat, 8 smoothing "none",
    // 16 "trilinear", 32 format "compressed", 64 "compressedAlpha".
    static const std::string& imageProgramName(bool tinted, bool mipMap, bool repeat, std::string_view format,
                                               std::string_view smoothing);
    static const platform::SamplerState& imageSampler(bool mipMap, bool repeat, std::string_view format,
                                                      std::string_view smoothing);

    // The program for untextured quads on the host's context, compiled there on first use.
    static platform::ProgramHandle quadProgram(RenderHost& host);
    // The program for textured quads; tinted ones multiply the texel by the vertex colour.
    static platform::ProgramHandle imageProgram(RenderHost& host, bool tinted, bool mipMap, bool repeat,
                                                std::string_view format, std::string_view smoothing);

    // The program registered under `name` on the host's context, compiled from the sources and registered there
    // on first use; the fragment filters keep theirs ("BF_n", "BF_t", "CMF") this way.
    static platform::ProgramHandle namedProgram(RenderHost& host, std::string_view name, const char* vertexSource,
                                                const char* fragmentSource);

    // The sources of the tinted textured program, for drawers that keep the same inputs under a name of their own
    // (the particle systems, whose name carries their sampler state).
    static const char* tintedImageVertexShader();
    static const char* tintedImageFragmentShader();

private:
    struct ImageProgram {
        std::string name;
        platform::SamplerState sampler;
    };
    static std::uint32_t imageProgramBits(bool tinted, bool mipMap, bool repeat, std::string_view format,
                                          std::string_view smoothing);
    static const ImageProgram& imageProgramFor(std::uint32_t bits);
};

} // namespace kv::scene

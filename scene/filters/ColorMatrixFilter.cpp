/*
 * Recolours a texture through a matrix of four rows (red, green, blue, alpha) with five values
 * each: four factors and an offset on the 0..255 scale. Each adjustment builds such a matrix and
 * hands it to concatValues, so calls add up and their order matters. The user's matrix is the one
 * to edit; the shader's copy is derived from it and has to be rebuilt after every change. Drawing
 * uploads that copy for each pass.
 */
#include "scene/filters/ColorMatrixFilter.h"

#include <cmath>

#include "base/Errors.h"
#include "platform/gpu/GpuContext.h"
#include "scene/core/RenderHost.h"
#include "scene/core/ShaderPrograms.h"
#include "scene/utils/Color.h"

namespace kv::scene {
namespace {

// Un-premultiply, apply the matrix, premultiply again; nothing is clamped in between.
const char* const kFragmentShader = R"(#version 300 es
precision highp float;
uniform sampler2D fs0;
uniform vec4 fc[6];
in vec2 v0;
out vec4 color;
void main() {
    vec4 texel = max(texture(fs0, v0), fc[5]);
    vec4 straight = vec4(texel.rgb / texel.a, texel.a);
    vec4 result = vec4(dot(fc[0], straight), dot(fc[1], straight), dot(fc[2], straight), dot(fc[3], straight)) + fc[4];
    color = vec4(result.rgb * result.a, result.a);
}
)";

constexpr const char* kInvalidLength = "Invalid matrix length: must be 20";

} // namespace

ColorMatrixFilter::ColorMatrixFilter(const std::vector<double>* matrix)
    : FragmentFilter(1, 1.0)
{
    // Room for all 20 values at once, so later assignments of that length need no new storage.
    m_userMatrix.reserve(20);
    setMatrix(matrix);
    init();
}

void ColorMatrixFilter::setMatrix(const std::vector<double>* value)
{
    // Checked before anything is written, so a wrong length leaves the old matrix in force.
    if (value && value->size() != 20)
        throw base::ArgumentError(kInvalidLength);
    if (value)
        m_userMatrix.assign(value->begin(), value->end());
    else
        m_userMatrix.assign(IDENTITY.begin(), IDENTITY.end());
    updateShaderMatrix();
}

// Multiplies so that the new matrix acts on the result of the old one. Inverting after a
// brightness of 0.1 gives the red offset -1 * 25.5 + 255 = 229.5; the other way round it is 255 +
// 25.5 = 280.5. Values past the twentieth are ignored.
void ColorMatrixFilter::concat(std::span<const double> matrix)
{
    if (matrix.size() < 20)
        throw base::ArgumentError(kInvalidLength);
    // A separate result is needed because every row still reads the old matrix.
    std::array<double, 20> result;
    std::size_t i = 0;
    for (std::size_t y = 0; y < 4; ++y) {
        for (std::size_t x = 0; x < 5; ++x) {
            // Here i - x is the start of the current row in the new matrix. The fifth column is
            // the offset, so only there is the new row's own offset added.
            result[i] = matrix[i - x] * m_userMatrix[x] + matrix[i - x + 1] * m_userMatrix[x + 5] +
                        matrix[i - x + 2] * m_userMatrix[x + 10] + matrix[i - x + 3] * m_userMatrix[x + 15] +
                        (x == 4 ? matrix[i - x + 4] : 0.0);
            ++i;
        }
    }
    m_userMatrix.assign(result.begin(), result.end());
    updateShaderMatrix();
}

void ColorMatrixFilter::invert()
{
    // Each colour becomes 255 minus itself, so 51 turns into 204; alpha is kept.
    concatValues({-1, 0, 0, 0, 255, 0, -1, 0, 0, 255, 0, 0, -1, 0, 255, 0, 0, 0, 1, 0});
}

// 0 changes nothing. At -1, sat becomes 0 and all three rows hold the bare luma weights, which
// gives grey; above 0 the channels are pushed apart.
void ColorMatrixFilter::adjustSaturation(double sat)
{
    sat += 1;
    const double invSat = 1 - sat;
    const double invLumR = invSat * LUMA_R;
    const double invLumG = invSat * LUMA_G;
    const double invLumB = invSat * LUMA_B;
    concatValues({invLumR + sat,
                  invLumG,
                  invLumB,
                  0,
                  0,
                  invLumR,
                  invLumG + sat,
                  invLumB,
                  0,
                  0,
                  invLumR,
                  invLumG,
                  invLumB + sat,
                  0,
                  0,
                  0,
                  0,
                  0,
                  1,
                  0});
}

// Scales around 128, which stays put: for value 1, s is 2 and o is -128, and 2 * 128 - 128 = 128.
// At -1 every colour ends at 128.
void ColorMatrixFilter::adjustContrast(double value)
{
    const double s = value + 1;
    const double o = 128 * (1 - s);
    concatValues({s, 0, 0, 0, o, 0, s, 0, 0, o, 0, 0, s, 0, o, 0, 0, 0, 1, 0});
}

// The value is a share of the full range: 0.1 adds 25.5 to each colour.
void ColorMatrixFilter::adjustBrightness(double value)
{
    value *= 255;
    concatValues({1, 0, 0, 0, value, 0, 1, 0, 0, value, 0, 0, 1, 0, value, 0, 0, 0, 1, 0});
}

// The value counts half turns: 0.5 is 90 degrees and 1 is 180. At 0 the cosine is 1 and the sine
// 0, which leaves the identity.
void ColorMatrixFilter::adjustHue(double value)
{
    value *= M_PI;
    const double c = std::cos(value);
    const double s = std::sin(value);
    const double r = LUMA_R;
    const double g = LUMA_G;
    const double b = LUMA_B;
    concatValues({r + c * (1 - r) - s * r,
                  g - c * g - s * g,
                  b - c * b + s * (1 - b),
                  0,
                  0,
                  r - c * r + 0.143 * s,
                  g + c * (1 - g) + 0.14 * s,
                  b - c * b - 0.283 * s,
                  0,
                  0,
                  r - c * r - s * (1 - r),
                  g - c * g + s * g,
                  b + c * (1 - b) + s * b,
                  0,
                  0,
                  0,
                  0,
                  0,
                  1,
                  0});
}

// Blends each channel with the pixel's luma times the colour. Amount 0 is the identity; amount 1
// with 0xff0000 leaves luma in red and nothing in green and blue. The amount is not clamped.
void ColorMatrixFilter::tint(std::uint32_t color, double amount)
{
    const double r = Color::getRed(color) / 255.0;
    const double g = Color::getGreen(color) / 255.0;
    const double b = Color::getBlue(color) / 255.0;
    const double q = 1 - amount;
    const double rA = amount * r;
    const double gA = amount * g;
    const double bA = amount * b;
    concatValues({q + rA * LUMA_R,
                  rA * LUMA_G,
                  rA * LUMA_B,
                  0,
                  0,
                  gA * LUMA_R,
                  q + gA * LUMA_G,
                  gA * LUMA_B,
                  0,
                  0,
                  bA * LUMA_R,
                  bA * LUMA_G,
                  q + bA * LUMA_B,
                  0,
                  0,
                  0,
                  0,
                  0,
                  1,
                  0});
}

// Regroups the values for the shader: the four factors of each row fill one register, and the
// offsets from positions 4, 9, 14 and 19 go together into a fifth. They are divided by 255 because
// the shader's colours run from 0 to 1, so an offset of 255 becomes 1.
void ColorMatrixFilter::updateShaderMatrix()
{
    const std::vector<double>& m = m_userMatrix;
    m_shaderMatrix = {m[0],  m[1],  m[2],  m[3],  m[5],  m[6],  m[7],       m[8],       m[10],       m[11],
                      m[12], m[13], m[15], m[16], m[17], m[18], m[4] / 255, m[9] / 255, m[14] / 255, m[19] / 255};
}

void ColorMatrixFilter::createPrograms()
{
    // Without a context yet the program is registered at the first pass.
    RenderHost* host = RenderHost::current();
    if (!host || !host->contextValid())
        return;
    m_shaderProgram = ShaderPrograms::namedProgram(*host, PROGRAM_NAME, STD_VERTEX_SHADER, kFragmentShader);
}

void ColorMatrixFilter::activate(std::int32_t, platform::GpuContext& context, Texture&)
{
    // Six registers of four floats: the matrix and offsets in the first 20, then the minimum the
    // shader raises each texel to before dividing by its alpha.
    float constants[24];
    for (std::size_t i = 0; i < 20; ++i)
        constants[i] = static_cast<float>(m_shaderMatrix[i]);
    for (std::size_t i = 0; i < 4; ++i)
        constants[20 + i] = static_cast<float>(MIN_COLOR[i]);
    // The registry is asked each pass: a new context empties it and a kept handle would be stale. The program
    // comes first, as constants belong to the program in use.
    if (RenderHost* host = RenderHost::current())
        m_shaderProgram = ShaderPrograms::namedProgram(*host, PROGRAM_NAME, STD_VERTEX_SHADER, kFragmentShader);
    context.setProgram(m_shaderProgram);
    context.setFragmentConstants(0, constants, 6);
}

} // namespace kv::scene

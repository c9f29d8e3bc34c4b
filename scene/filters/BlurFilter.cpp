/*
 * Blurs a texture in several one-dimensional passes whose number follows from the blur amounts.
 * Construction and every change of an amount go through updateMarginsAndPasses, which corrects the
 * amounts and then sets the pass count and margins. For each pass, activate has updateParameters
 * work out weights and offsets and uploads them. Those values live in members and hold for the
 * last computed pass only.
 */
#include "scene/filters/BlurFilter.h"

#include <algorithm>
#include <cmath>

#include "platform/gpu/GpuContext.h"
#include "scene/core/RenderHost.h"
#include "scene/core/ShaderPrograms.h"
#include "scene/filters/FragmentFilterMode.h"
#include "scene/textures/ConcreteTexture.h"
#include "scene/textures/Texture.h"
#include "scene/utils/Color.h"

namespace kv::scene {
namespace {

// Five coordinates: the centre, then the far and near samples on the negative side, then the near and far ones
// on the positive side.
const char* const kVertexShader = KV_QUAD_VERTEX_SHADER(
    5, 0, 1, 2, 3,
    "layout(location = 1) in vec2 va1;\nout vec2 v0;\nout vec2 v1;\nout vec2 v2;\nout vec2 v3;\nout vec2 v4;\n",
    "    v0 = va1;\n    v1 = va1 - vc[4].zw;\n    v2 = va1 - vc[4].xy;\n    v3 = va1 + vc[4].xy;\n"
    "    v4 = va1 + vc[4].zw;\n");

// The weights are ordered centre, near, far, but v1 and v4 are the far samples, hence z for them
// and y for v2 and v3. The order here, in the vertex shader and in updateParameters must change
// together.
const char* const kNormalFragmentShader = R"(#version 300 es
precision highp float;
uniform sampler2D fs0;
uniform vec4 fc[1];
in vec2 v0;
in vec2 v1;
in vec2 v2;
in vec2 v3;
in vec2 v4;
out vec4 color;
void main() {
    color = fc[0].x * texture(fs0, v0) + fc[0].z * texture(fs0, v1) + fc[0].y * texture(fs0, v2) +
            fc[0].y * texture(fs0, v3) + fc[0].z * texture(fs0, v4);
}
)";

// Only the blurred alpha is used. The colour is multiplied by it, so the output is premultiplied.
const char* const kTintedFragmentShader = R"(#version 300 es
precision highp float;
uniform sampler2D fs0;
uniform vec4 fc[2];
in vec2 v0;
in vec2 v1;
in vec2 v2;
in vec2 v3;
in vec2 v4;
out vec4 color;
void main() {
    float alpha = fc[0].x * texture(fs0, v0).a + fc[0].z * texture(fs0, v1).a + fc[0].y * texture(fs0, v2).a +
                  fc[0].y * texture(fs0, v3).a + fc[0].z * texture(fs0, v4).a;
    alpha *= fc[1].a;
    color = vec4(fc[1].rgb * alpha, alpha);
}
)";

} // namespace

BlurFilter::BlurFilter(double blurX, double blurY, double resolution)
    : FragmentFilter(1, resolution)
    , m_blurX(blurX)
    , m_blurY(blurY)
{
    updateMarginsAndPasses();
    // Called from this body, where virtual calls reach BlurFilter's overrides and the members are
    // set; neither holds inside the base constructor.
    init();
}

std::shared_ptr<BlurFilter> BlurFilter::createGlow(std::uint32_t color, double alpha, double blur, double resolution)
{
    auto glow = std::make_shared<BlurFilter>(blur, blur, resolution);
    glow->setMode(std::string(FragmentFilterMode::BELOW));
    glow->setUniformColor(true, color, alpha);
    return glow;
}

std::shared_ptr<BlurFilter> BlurFilter::createDropShadow(double distance, double angle, std::uint32_t color,
                                                         double alpha, double blur, double resolution)
{
    auto shadow = std::make_shared<BlurFilter>(blur, blur, resolution);
    // The default distance 4 and angle 0.785 give an offset of about 2.83 in both x and y.
    shadow->setOffsetX(std::cos(angle) * distance);
    shadow->setOffsetY(std::sin(angle) * distance);
    shadow->setMode(std::string(FragmentFilterMode::BELOW));
    shadow->setUniformColor(true, color, alpha);
    return shadow;
}

// The colour is overwritten even when disabling: setUniformColor(false) leaves opaque black
// behind. 0xffff00 is stored as 1, 1, 0 and the alpha.
void BlurFilter::setUniformColor(bool enable, std::uint32_t color, double alpha)
{
    m_color = {Color::getRed(color) / 255.0, Color::getGreen(color) / 255.0, Color::getBlue(color) / 255.0, alpha};
    m_uniformColor = enable;
}

void BlurFilter::setBlurX(double value)
{
    m_blurX = value;
    updateMarginsAndPasses();
}

void BlurFilter::setBlurY(double value)
{
    m_blurY = value;
    updateMarginsAndPasses();
}

void BlurFilter::createPrograms()
{
    // Without a context yet the programs are registered at the first pass.
    RenderHost* host = RenderHost::current();
    if (!host || !host->contextValid())
        return;
    m_normalProgram = createProgram(false);
    m_tintedProgram = createProgram(true);
}

platform::ProgramHandle BlurFilter::createProgram(bool tinted)
{
    RenderHost* host = RenderHost::current();
    if (!host)
        return {};
    return tinted ? ShaderPrograms::namedProgram(*host, TINTED_PROGRAM_NAME, kVertexShader, kTintedFragmentShader)
                  : ShaderPrograms::namedProgram(*host, NORMAL_PROGRAM_NAME, kVertexShader, kNormalFragmentShader);
}

// The tint waits for the last pass because it discards the sampled colour and needs the finished
// alpha. With both amounts at 1 there are two passes: pass 0 is normal and pass 1 tinted. Without
// a root texture the size counts as 1 by 1.
void BlurFilter::activate(std::int32_t pass, platform::GpuContext& context, Texture& texture)
{
    ConcreteTexture* root = texture.root();
    updateParameters(pass, root ? static_cast<std::int32_t>(root->nativeWidth()) : 1,
                     root ? static_cast<std::int32_t>(root->nativeHeight()) : 1);
    const float offsets[4] = {static_cast<float>(m_offsets[0]), static_cast<float>(m_offsets[1]),
                              static_cast<float>(m_offsets[2]), static_cast<float>(m_offsets[3])};
    const float weights[4] = {static_cast<float>(m_weights[0]), static_cast<float>(m_weights[1]),
                              static_cast<float>(m_weights[2]), static_cast<float>(m_weights[3])};
    // The registry is asked each pass: a new context empties it and the handles kept would be stale. The
    // program comes first, as constants belong to the program in use.
    const bool tinted = m_uniformColor && pass == numPasses() - 1;
    if (tinted) {
        m_tintedProgram = createProgram(true);
        context.setProgram(m_tintedProgram);
        const float color[4] = {static_cast<float>(m_color[0]), static_cast<float>(m_color[1]),
                                static_cast<float>(m_color[2]), static_cast<float>(m_color[3])};
        context.setFragmentConstants(1, color, 1);
    } else {
        m_normalProgram = createProgram(false);
        context.setProgram(m_normalProgram);
    }
    context.setVertexConstants(4, offsets, 1);
    context.setFragmentConstants(0, weights, 1);
}

// Whole amounts give full passes and a fraction a weaker last one. For blurX 1.5 and blurY 1, pass
// 0 has sigma 2, pass 1 has 0.5 * 2 = 1, and pass 2 is the vertical one with sigma 2. The pass
// must be below numPasses(): that keeps sigma above 0, by whose square the weights divide.
void BlurFilter::updateParameters(std::int32_t pass, std::int32_t textureWidth, std::int32_t textureHeight)
{
    double sigma = 0;
    double pixelSize = 0;
    const bool horizontal = pass < m_blurX;
    if (horizontal) {
        sigma = std::min(1.0, m_blurX - pass) * MAX_SIGMA;
        pixelSize = 1.0 / std::max(textureWidth, 1);
    } else {
        sigma = std::min(1.0, m_blurY - (pass - std::ceil(m_blurX))) * MAX_SIGMA;
        pixelSize = 1.0 / std::max(textureHeight, 1);
    }

    const double twoSigmaSq = 2 * sigma * sigma;
    const double multiplier = 1.0 / std::sqrt(twoSigmaSq * M_PI);
    // The curve is symmetrical, so its values at distances 0 to 4 describe all nine texels.
    for (std::size_t i = 0; i < m_tmpWeights.size(); ++i)
        m_tmpWeights[i] = multiplier * std::exp(-static_cast<double>(i * i) / twoSigmaSq);

    // Texels 1 and 2 share one filtered sample, and 3 and 4 another, so their weights are added.
    m_weights[0] = m_tmpWeights[0];
    m_weights[1] = m_tmpWeights[1] + m_tmpWeights[2];
    m_weights[2] = m_tmpWeights[3] + m_tmpWeights[4];
    // Near and far samples are read on both sides and count twice. Scaling the sum to 1 keeps the
    // brightness: at sigma 2 the weights become about 0.204, 0.304 and 0.094.
    const double weightSum = m_weights[0] + 2 * m_weights[1] + 2 * m_weights[2];
    const double invWeightSum = 1.0 / weightSum;
    m_weights[0] *= invWeightSum;
    m_weights[1] *= invWeightSum;
    m_weights[2] *= invWeightSum;

    const double offset1 = (pixelSize * m_tmpWeights[1] + 2 * pixelSize * m_tmpWeights[2]) / m_weights[1];
    const double offset2 = (3 * pixelSize * m_tmpWeights[3] + 4 * pixelSize * m_tmpWeights[4]) / m_weights[2];
    // The zeros keep the samples on one axis, so a pass spreads in its own direction only.
    if (horizontal)
        m_offsets = {offset1, 0, offset2, 0};
    else
        m_offsets = {0, offset1, 0, offset2};
}

void BlurFilter::updateMarginsAndPasses()
{
    // A negative or NaN amount would leave no pass at all, which draws nothing: it blurs as 0.
    if (!(m_blurX >= 0))
        m_blurX = 0;
    if (!(m_blurY >= 0))
        m_blurY = 0;
    if (m_blurX == 0 && m_blurY == 0)
        m_blurX = 0.001;
    setNumPasses(static_cast<std::int32_t>(std::ceil(m_blurX) + std::ceil(m_blurY)));
    setMarginX((3 + std::ceil(m_blurX)) / resolution());
    setMarginY((3 + std::ceil(m_blurY)) / resolution());
}

} // namespace kv::scene

#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "scene/filters/FragmentFilter.h"

namespace kv::scene {

// A Gaussian blur in one-dimensional passes, first the horizontal ones, then the vertical ones. Each pass reads
// five linearly filtered samples placed between texel centres, which stands in for a nine-texel kernel; a full
// pass blurs with sigma MAX_SIGMA texels and a fractional blur amount adds one weaker pass. With a uniform
// colour the last pass keeps the blurred alpha and replaces the colour: a glow, or with an offset a drop shadow.
//
// Programs: "BF_n" and "BF_t" (tinted), shared by every blur filter. Registers: vc[0..3] the matrix, vc[4] the
// offsets (near pair x, y, far pair x, y); fc[0] the weights (centre, near, far), fc[1] the uniform colour.
class BlurFilter : public FragmentFilter {
public:
    static constexpr std::string_view NORMAL_PROGRAM_NAME = "BF_n";
    static constexpr std::string_view TINTED_PROGRAM_NAME = "BF_t";
    static constexpr double MAX_SIGMA = 2.0;

    explicit BlurFilter(double blurX = 1, double blurY = 1, double resolution = 1);

    // Mode "below", so the object is drawn over its glow.
    static std::shared_ptr<BlurFilter> createGlow(std::uint32_t color = 0xffff00, double alpha = 1.0, double blur = 1.0,
                                                  double resolution = 0.5);
    // Offset by `distance` points in the direction `angle` (radians); mode "below".
    static std::shared_ptr<BlurFilter> createDropShadow(double distance = 4.0, double angle = 0.785,
                                                        std::uint32_t color = 0, double alpha = 0.5, double blur = 1.0,
                                                        double resolution = 0.5);

    void setUniformColor(bool enable, std::uint32_t color = 0, double alpha = 1.0);
    bool uniformColor() const { return m_uniformColor; }
    // Red, green, blue in 0..1 and alpha.
    const std::array<double, 4>& color() const { return m_color; }
    double blurX() const { return m_blurX; }
    void setBlurX(double value);
    double blurY() const { return m_blurY; }
    void setBlurY(double value);

    // The weights and offsets of a pass over an input of that many pixels, as activate uploads them.
    void updateParameters(std::int32_t pass, std::int32_t textureWidth, std::int32_t textureHeight);
    const std::array<double, 4>& weights() const { return m_weights; }
    const std::array<double, 4>& offsets() const { return m_offsets; }

protected:
    void createPrograms() override;
    void activate(std::int32_t pass, platform::GpuContext& context, Texture& texture) override;

private:
    platform::ProgramHandle createProgram(bool tinted);
    void updateMarginsAndPasses();

    double m_blurX;
    double m_blurY;
    bool m_uniformColor = false;
    std::array<double, 4> m_color{1, 1, 1, 1};
    std::array<double, 4> m_offsets{};
    std::array<double, 4> m_weights{};
    std::array<double, 5> m_tmpWeights{};
    platform::ProgramHandle m_normalProgram;
    platform::ProgramHandle m_tintedProgram;
};

} // namespace kv::scene

#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "scene/filters/FragmentFilter.h"

namespace kv::scene {

// Recolours an object through a 4 × 5 colour matrix in one pass. Rows are the output red, green, blue and
// alpha; columns the multipliers of the input red, green, blue and alpha (straight alpha, 0..1) and an offset in
// units of 1/255. Adjustments concatenate: the current matrix applies first, the new one after it.
//
// Program "CMF", shared by every colour matrix filter: fc[0..3] the matrix rows, fc[4] the offsets / 255,
// fc[5] MIN_COLOR (so the un-premultiplying division never divides by zero).
class ColorMatrixFilter : public FragmentFilter {
public:
    static constexpr std::string_view PROGRAM_NAME = "CMF";
    static constexpr std::array<double, 4> MIN_COLOR{0, 0, 0, 0.0001};
    static constexpr std::array<double, 20> IDENTITY{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
    static constexpr double LUMA_R = 0.299;
    static constexpr double LUMA_G = 0.587;
    static constexpr double LUMA_B = 0.114;

    // Null: the identity. ArgumentError "Invalid matrix length: must be 20" for another length.
    explicit ColorMatrixFilter(const std::vector<double>* matrix = nullptr);
    explicit ColorMatrixFilter(const std::vector<double>& matrix)
        : ColorMatrixFilter(&matrix)
    {
    }

    void invert();
    // -1 grey, 0 unchanged, above 0 more saturated.
    void adjustSaturation(double sat);
    void adjustContrast(double value);
    // A fraction of full brightness, -1 to 1.
    void adjustBrightness(double value);
    // -1 to 1 is a full turn.
    void adjustHue(double value);
    // Amount 1: every pixel becomes the 0xRRGGBB colour scaled by its luminance.
    void tint(std::uint32_t color, double amount = 1.0);
    void reset() { setMatrix(nullptr); }
    // ArgumentError "Invalid matrix length: must be 20" for fewer values; the matrix then stays.
    void concat(std::span<const double> matrix);

    const std::vector<double>& matrix() const { return m_userMatrix; }
    // Copies the values; null is the identity. ArgumentError "Invalid matrix length: must be 20" for another
    // length, and the matrix stays.
    void setMatrix(const std::vector<double>* value);
    void setMatrix(const std::vector<double>& value) { setMatrix(&value); }
    // The matrix in the order the shader reads it.
    const std::array<double, 20>& shaderMatrix() const { return m_shaderMatrix; }

protected:
    void createPrograms() override;
    void activate(std::int32_t pass, platform::GpuContext& context, Texture& texture) override;

private:
    void concatValues(const std::array<double, 20>& values) { concat(values); }
    void updateShaderMatrix();

    std::vector<double> m_userMatrix;
    std::array<double, 20> m_shaderMatrix{};
    platform::ProgramHandle m_shaderProgram;
};

} // namespace kv::scene

#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace kv::scene {

class Image;
class Texture;

// One glyph of a bitmap font: its region of the sheet, where it sits from the pen position (points) and how
// far the pen moves after it, with kerning amounts keyed by the character placed before it.
class BitmapChar {
public:
    BitmapChar(std::int32_t id, std::shared_ptr<Texture> texture, double xOffset, double yOffset, double xAdvance);

    // Stores `amount` for the pair (charID, this glyph), replacing an earlier one.
    void addKerning(std::int32_t charID, double amount);
    // 0 when nothing is stored for that previous character.
    double getKerning(std::int32_t charID) const;
    std::shared_ptr<Image> createImage() const;
    // One image kept for carrying this glyph into quad batches, so that filling a batch reuses the image's
    // texture-adjusted vertices instead of rebuilding them for every glyph.
    Image& batchImage() const;

    std::int32_t charID() const { return m_charID; }
    double xOffset() const { return m_xOffset; }
    double yOffset() const { return m_yOffset; }
    double xAdvance() const { return m_xAdvance; }
    const std::shared_ptr<Texture>& texture() const { return m_texture; }
    // The glyph texture's size in points (cached: layout asks for it for every glyph).
    double width() const { return m_width; }
    double height() const { return m_height; }

private:
    std::shared_ptr<Texture> m_texture;
    std::int32_t m_charID;
    double m_xOffset;
    double m_yOffset;
    double m_xAdvance;
    double m_width;
    double m_height;
    std::unique_ptr<std::unordered_map<std::int32_t, double>> m_kernings;
    mutable std::shared_ptr<Image> m_batchImage;
};

} // namespace kv::scene

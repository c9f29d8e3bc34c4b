#pragma once

#include <memory>

#include "kit/Scale9Textures.h"
#include "kit/SkinImage.h"

namespace kv::kit {

// A skin stretched by a nine-region grid: the corners keep their size, the edges stretch along one axis and
// the centre along both. Narrower (or shorter) than its two fixed borders, the borders shrink in proportion
// and the centre vanishes.
class Scale9Image : public SkinImage {
public:
    // ArgumentError "Scale9Image textures cannot be null."; the size starts at the texture's size × textureScale.
    explicit Scale9Image(std::shared_ptr<Scale9Textures> textures, double textureScale = 1);

    const std::shared_ptr<Scale9Textures>& textures() const { return m_textures; }
    void setTextures(std::shared_ptr<Scale9Textures> value);

protected:
    void layoutRegions() override;

private:
    std::shared_ptr<Scale9Textures> m_textures;
};

} // namespace kv::kit

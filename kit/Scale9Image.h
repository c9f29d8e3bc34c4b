#pragma once

#include <memory>

#include "kit/Scale9Textures.h"
#include "kit/SkinImage.h"

namespace kv::kit {

// A skin stretched by a nine-region grid: the corners keep their size, the edges stretch along one axis and
// the centre along both. Narrower (or shorter) than its two fixed borders, the borders shrink in proportion
// and the centre vanishes.
class Scale9Image : public TexturedSkinImage<Scale9Textures> {
public:
    // ArgumentError "Scale9Image textures cannot be null."; the size starts at the texture's size × textureScale.
    explicit Scale9Image(std::shared_ptr<Scale9Textures> textures, double textureScale = 1);

protected:
    void layoutRegions() override;
};

} // namespace kv::kit

#pragma once

#include <memory>

#include "kit/Scale3Textures.h"
#include "kit/SkinImage.h"

namespace kv::kit {

// A skin stretched along its textures' direction: both ends keep their size and the middle stretches; across
// that direction all three stretch to the image's size. Shorter than its two ends, the ends shrink in
// proportion and the middle vanishes.
class Scale3Image : public TexturedSkinImage<Scale3Textures> {
public:
    // ArgumentError "Scale3Image textures cannot be null."; the size starts at the texture's size × textureScale.
    explicit Scale3Image(std::shared_ptr<Scale3Textures> textures, double textureScale = 1);

protected:
    void layoutRegions() override;
};

} // namespace kv::kit

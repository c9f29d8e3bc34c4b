#pragma once

#include <string>

#include "scene/textures/Texture.h"

namespace kv::scene {

// The settings of Texture::fromData.
class TextureOptions {
public:
    // The scale is stored as given here; only the setter replaces values of 0 or less.
    explicit TextureOptions(double scale = 1.0, bool mipMapping = false, std::string format = "bgra",
                            bool repeat = false)
        : mScale(scale)
        , mFormat(std::move(format))
        , mMipMapping(mipMapping)
        , mRepeat(repeat)
    {
    }

    TextureOptions clone() const { return *this; }

    double scale() const { return mScale; }
    // A value of 0 or less becomes the content scale factor.
    void setScale(double value);
    const std::string& format() const { return mFormat; }
    void setFormat(std::string value) { mFormat = std::move(value); }
    bool mipMapping() const { return mMipMapping; }
    void setMipMapping(bool value) { mMipMapping = value; }
    bool optimizeForRenderToTexture() const { return mOptimizeForRenderToTexture; }
    void setOptimizeForRenderToTexture(bool value) { mOptimizeForRenderToTexture = value; }
    bool repeat() const { return mRepeat; }
    void setRepeat(bool value) { mRepeat = value; }
    const TextureReadyCallback& onReady() const { return mOnReady; }
    void setOnReady(TextureReadyCallback value) { mOnReady = std::move(value); }

private:
    double mScale;
    std::string mFormat;
    bool mMipMapping;
    bool mOptimizeForRenderToTexture = false;
    TextureReadyCallback mOnReady;
    bool mRepeat;
};

} // namespace kv::scene

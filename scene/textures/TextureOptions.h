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
        : m_scale(scale)
        , m_format(std::move(format))
        , m_mipMapping(mipMapping)
        , m_repeat(repeat)
    {
    }

    TextureOptions clone() const { return *this; }

    double scale() const { return m_scale; }
    // A value of 0 or less becomes the content scale factor.
    void setScale(double value);
    const std::string& format() const { return m_format; }
    void setFormat(std::string value) { m_format = std::move(value); }
    bool mipMapping() const { return m_mipMapping; }
    void setMipMapping(bool value) { m_mipMapping = value; }
    bool optimizeForRenderToTexture() const { return m_optimizeForRenderToTexture; }
    void setOptimizeForRenderToTexture(bool value) { m_optimizeForRenderToTexture = value; }
    bool repeat() const { return m_repeat; }
    void setRepeat(bool value) { m_repeat = value; }
    const TextureReadyCallback& onReady() const { return m_onReady; }
    void setOnReady(TextureReadyCallback value) { m_onReady = std::move(value); }

private:
    double m_scale;
    std::string m_format;
    bool m_mipMapping;
    bool m_optimizeForRenderToTexture = false;
    TextureReadyCallback m_onReady;
    bool m_repeat;
};

} // namespace kv::scene

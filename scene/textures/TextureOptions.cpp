/*
 * Sets the texture scale, with the current host's content scale factor, or 1 without a host, as
 * fallback.
 */
#include "scene/textures/TextureOptions.h"

#include "scene/core/RenderHost.h"

namespace kv::scene {

void TextureOptions::setScale(double value)
{
    if (value > 0) {
        m_scale = value;
        return;
    }
    RenderHost* host = RenderHost::current();
    m_scale = host ? host->contentScaleFactor() : 1.0;
}

} // namespace kv::scene

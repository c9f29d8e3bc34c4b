#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/gpu/GpuContext.h"
#include "scene/core/RenderHost.h"

namespace kv::scene {

// A vertex buffer and its index buffer, made together on one render host's context. After that context is lost
// the handles are merely stale: only the context that made them disposes them.
class QuadBuffers {
public:
    // Makes both on the host's context, which must be valid, and uploads the indices; old ones go first.
    void create(RenderHost& host, std::int32_t numVertices, std::int32_t elementsPerVertex,
                std::span<const std::uint16_t> indices);
    void destroy();

    // The two triangles of each quad from `fromQuad` up to `toQuad` (vertices 0-1-2 and 1-3-2 of each), written
    // into indices already sized for them.
    static void writeQuadIndices(std::span<std::uint16_t> indices, std::int32_t fromQuad, std::int32_t toQuad);
    // The indices of that many quads, the same for every batch: one list grown to the largest asked, so that a
    // batch that grows makes no list of its own. Valid until the next call.
    static std::span<const std::uint16_t> quadIndices(std::int32_t numQuads);

    // Whether they exist and were made on this host's present context.
    bool madeOn(const RenderHost* host) const
    {
        return m_vertexBuffer && m_host.host() == host && m_host.sameContext();
    }
    // The context that made them while it is still the host's, else null.
    platform::GpuContext* sameContext() const { return m_host.sameContext(); }

    platform::VertexBufferHandle vertexBuffer() const { return m_vertexBuffer; }
    platform::IndexBufferHandle indexBuffer() const { return m_indexBuffer; }

private:
    platform::VertexBufferHandle m_vertexBuffer;
    platform::IndexBufferHandle m_indexBuffer;
    HostLink m_host;
};

} // namespace kv::scene

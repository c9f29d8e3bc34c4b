#include "scene/core/QuadBuffers.h"

namespace kv::scene {

void QuadBuffers::create(RenderHost& host, std::int32_t numVertices, std::int32_t elementsPerVertex,
                         std::span<const std::uint16_t> indices)
{
    destroy();
    platform::GpuContext& context = *host.context();
    const auto numIndices = static_cast<std::int32_t>(indices.size());
    m_host.attach(&host);
    m_vertexBuffer = context.createVertexBuffer(numVertices, elementsPerVertex);
    m_indexBuffer = context.createIndexBuffer(numIndices);
    context.uploadIndexBuffer(m_indexBuffer, indices, 0, numIndices);
}

void QuadBuffers::destroy()
{
    if (platform::GpuContext* context = m_host.sameContext()) {
        if (m_vertexBuffer)
            context->disposeVertexBuffer(m_vertexBuffer);
        if (m_indexBuffer)
            context->disposeIndexBuffer(m_indexBuffer);
    }
    m_vertexBuffer = {};
    m_indexBuffer = {};
    m_host.reset();
}

} // namespace kv::scene

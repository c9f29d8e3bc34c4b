#include "scene/core/QuadBuffers.h"

#include <algorithm>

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

void QuadBuffers::writeQuadIndices(std::span<std::uint16_t> indices, std::int32_t fromQuad, std::int32_t toQuad)
{
    for (std::int32_t i = fromQuad; i < toQuad; ++i) {
        const auto base = static_cast<std::uint16_t>(i * 4);
        std::uint16_t* index = indices.data() + static_cast<std::size_t>(i) * 6;
        index[0] = base;
        index[1] = static_cast<std::uint16_t>(base + 1);
        index[2] = static_cast<std::uint16_t>(base + 2);
        index[3] = static_cast<std::uint16_t>(base + 1);
        index[4] = static_cast<std::uint16_t>(base + 3);
        index[5] = static_cast<std::uint16_t>(base + 2);
    }
}

std::span<const std::uint16_t> QuadBuffers::quadIndices(std::int32_t numQuads)
{
    // The same pattern for every batch of every run, grown to the largest asked for.
    static std::vector<std::uint16_t> indices;
    const auto needed = static_cast<std::size_t>(std::max(numQuads, 0)) * 6;
    if (indices.size() < needed) {
        const auto oldQuads = static_cast<std::int32_t>(indices.size() / 6);
        indices.resize(needed);
        writeQuadIndices(indices, oldQuads, numQuads);
    }
    return {indices.data(), needed};
}

} // namespace kv::scene

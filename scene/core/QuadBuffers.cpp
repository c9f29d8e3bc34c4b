/*
 * Makes and disposes a vertex buffer and its index buffer as a pair, through a HostLink that
 * remembers the host and its context generation. create() lets go of the old pair, attaches the
 * link and then fills in new handles; destroy() asks the link whether the making context is still
 * in place. The quad index pattern is kept apart from any instance and reaches create() as a plain
 * span.
 */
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
    // Null once the host has died or its generation has moved on; the handles are then dropped
    // without a dispose call.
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
        // Quad 2 has base 8 and gets 8, 9, 10, 9, 11, 10 at positions 12 to 17, counted from quad
        // 0 even when `fromQuad` is higher.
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
    // The same pattern for every batch of every run, written once for as many quads as 16-bit indices reach
    // (a batch holds fewer): a longer one would only repeat vertices of its start.
    constexpr std::int32_t kMostQuads = 0x10000 / 4;
    static const std::vector<std::uint16_t> indices = [] {
        std::vector<std::uint16_t> all(static_cast<std::size_t>(kMostQuads) * 6);
        writeQuadIndices(all, 0, kMostQuads);
        return all;
    }();
    // A negative count gives an empty span, one above 16384 the whole list.
    return {indices.data(), static_cast<std::size_t>(std::clamp(numQuads, 0, kMostQuads)) * 6};
}

} // namespace kv::scene

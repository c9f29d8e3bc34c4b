/*
 * Keeps vertex and index buffers behind handles, tracks the attribute, blend and scissor state,
 * and issues the clear and draw calls. Data goes from a buffer of fixed size, through uploads and
 * attribute pointers, to drawTriangles(), which settles bindings and constants just before
 * drawing. The state shared by these methods mirrors what the driver holds, so a call that changes
 * nothing is mostly not sent. Requests with an unknown handle or a range outside the buffer return
 * without an error. Sizes and offsets arrive in vertices, floats or indices and become bytes here.
 */
#include "platform/gpu/GlesContextInternal.h"

#include <algorithm>

#include "platform/Log.h"

// Vertex and index buffers, attributes, blending, scissor, clearing and the draw call.
namespace kv::platform {

namespace {

GLenum glFactor(BlendFactor factor)
{
    switch (factor) {
    case BlendFactor::ONE:
        return GL_ONE;
    case BlendFactor::ZERO:
        return GL_ZERO;
    case BlendFactor::SOURCE_ALPHA:
        return GL_SRC_ALPHA;
    case BlendFactor::SOURCE_COLOR:
        return GL_SRC_COLOR;
    case BlendFactor::ONE_MINUS_SOURCE_ALPHA:
        return GL_ONE_MINUS_SRC_ALPHA;
    case BlendFactor::ONE_MINUS_SOURCE_COLOR:
        return GL_ONE_MINUS_SRC_COLOR;
    case BlendFactor::DESTINATION_ALPHA:
        return GL_DST_ALPHA;
    case BlendFactor::DESTINATION_COLOR:
        return GL_DST_COLOR;
    case BlendFactor::ONE_MINUS_DESTINATION_ALPHA:
        return GL_ONE_MINUS_DST_ALPHA;
    case BlendFactor::ONE_MINUS_DESTINATION_COLOR:
        return GL_ONE_MINUS_DST_COLOR;
    }
    // A value that matches no case blends as GL_ONE.
    return GL_ONE;
}

} // namespace

VertexBufferHandle GlesContext::createVertexBuffer(std::int32_t numVertices, std::int32_t floatsPerVertex)
{
    if (!m_state->makeCurrent())
        return {};
    State::VertexBuffer buffer;
    buffer.floatsPerVertex = floatsPerVertex;
    buffer.numVertices = numVertices;
    glGenBuffers(1, &buffer.name);
    m_state->bindArrayBuffer(buffer.name);
    // Null data reserves the storage and leaves its contents undefined until an upload. With 4
    // bytes a float, 100 vertices of 5 floats take 2000 bytes.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(numVertices) * floatsPerVertex * 4, nullptr, GL_STATIC_DRAW);
    const std::uint32_t id = m_state->vertexBuffers.insert(buffer);
    if (!id)
        glDeleteBuffers(1, &buffer.name);
    return VertexBufferHandle{id};
}

void GlesContext::uploadVertexBuffer(VertexBufferHandle handle, std::span<const float> data, std::int32_t startVertex,
                                     std::int32_t numVertices)
{
    if (!m_state->makeCurrent())
        return;
    const State::VertexBuffer* buffer = m_state->vertexBuffers.find(handle.id);
    // A range that does not fit is dropped whole, not clipped: with 100 vertices, 10 from vertex
    // 90 pass and 11 do not.
    if (!buffer || startVertex < 0 || numVertices <= 0 || startVertex + numVertices > buffer->numVertices)
        return;
    const std::size_t floats =
        static_cast<std::size_t>(numVertices) * static_cast<std::size_t>(buffer->floatsPerVertex);
    // A longer span is fine, as only the first `floats` values are read; with a shorter one the
    // driver would read past its end.
    if (data.size() < floats)
        return;
    m_state->bindArrayBuffer(buffer->name);
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(startVertex) * buffer->floatsPerVertex * 4,
                    static_cast<GLsizeiptr>(floats * 4), data.data());
    m_state->check("uploadVertexBuffer");
}

void GlesContext::orphanVertexBuffer(VertexBufferHandle handle)
{
    if (!m_state->makeCurrent())
        return;
    const State::VertexBuffer* buffer = m_state->vertexBuffers.find(handle.id);
    if (!buffer)
        return;
    m_state->bindArrayBuffer(buffer->name);
    // Giving the same name new storage of the same size lets the driver keep the old one for draws
    // still pending, so the next upload need not wait for them. Attributes pointed at this buffer
    // stay valid, but its contents are undefined until written again.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(buffer->numVertices) * buffer->floatsPerVertex * 4, nullptr,
                 GL_DYNAMIC_DRAW);
}

void GlesContext::disposeVertexBuffer(VertexBufferHandle handle)
{
    // Looked up before any context check, so the handle goes even when the context cannot be made
    // current. The erase comes last because `buffer` points at the stored entry.
    const State::VertexBuffer* buffer = m_state->vertexBuffers.find(handle.id);
    if (!buffer)
        return;
    if (m_state->makeCurrent()) {
        glDeleteBuffers(1, &buffer->name);
        // GL may hand a deleted name out again; a binding still remembered under it would pass for
        // the new buffer's.
        m_state->forgetBuffer(buffer->name);
    }
    m_state->vertexBuffers.erase(handle.id);
}

IndexBufferHandle GlesContext::createIndexBuffer(std::int32_t numIndices)
{
    if (!m_state->makeCurrent())
        return {};
    State::IndexBuffer buffer;
    buffer.numIndices = numIndices;
    glGenBuffers(1, &buffer.name);
    m_state->bindIndexBuffer(buffer.name);
    // Indices are 16-bit, so each takes 2 bytes and can reach vertex 65535 at most.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(numIndices) * 2, nullptr, GL_STATIC_DRAW);
    const std::uint32_t id = m_state->indexBuffers.insert(buffer);
    if (!id)
        glDeleteBuffers(1, &buffer.name);
    return IndexBufferHandle{id};
}

void GlesContext::uploadIndexBuffer(IndexBufferHandle handle, std::span<const std::uint16_t> data,
                                    std::int32_t startOffset, std::int32_t count)
{
    if (!m_state->makeCurrent())
        return;
    const State::IndexBuffer* buffer = m_state->indexBuffers.find(handle.id);
    if (!buffer || startOffset < 0 || count <= 0 || startOffset + count > buffer->numIndices ||
        data.size() < static_cast<std::size_t>(count))
        return;
    m_state->bindIndexBuffer(buffer->name);
    // Offsets count indices: a start of 6 writes from byte 12.
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(startOffset) * 2, static_cast<GLsizeiptr>(count) * 2,
                    data.data());
    m_state->check("uploadIndexBuffer");
}

void GlesContext::disposeIndexBuffer(IndexBufferHandle handle)
{
    const State::IndexBuffer* buffer = m_state->indexBuffers.find(handle.id);
    if (!buffer)
        return;
    if (m_state->makeCurrent()) {
        glDeleteBuffers(1, &buffer->name);
        m_state->forgetBuffer(buffer->name);
    }
    m_state->indexBuffers.erase(handle.id);
}

void GlesContext::setVertexAttribute(std::int32_t index, VertexBufferHandle handle, std::int32_t offset,
                                     VertexFormat format)
{
    if (!m_state->makeCurrent() || index < 0 || index >= gles::kMaxAttributes)
        return;
    State::Attribute& attribute = m_state->attributeBindings[static_cast<std::size_t>(index)];
    const State::VertexBuffer* buffer = m_state->vertexBuffers.find(handle.id);
    if (!buffer) {
        // The remembered pointer stays, so setting the same buffer and layout again needs no new
        // glVertexAttribPointer call.
        attribute.wanted = false;
        return;
    }
    // The format's numeric value is used directly as the number of float components, which GL
    // accepts from 1 to 4.
    const auto size = static_cast<GLint>(format);
    const GLsizei stride = buffer->floatsPerVertex * 4;
    // The offset counts floats within a vertex: 3 becomes byte 12, and a vertex of 5 floats gives
    // a stride of 20.
    const std::uintptr_t bytes = static_cast<std::uintptr_t>(offset) * 4;
    if (attribute.buffer != buffer->name || attribute.size != size || attribute.stride != stride ||
        attribute.offset != bytes) {
        // glVertexAttribPointer records the array buffer bound at that moment, so the bind has to
        // come first. Binding another buffer later, for an upload say, leaves the attribute as it
        // was.
        m_state->bindArrayBuffer(buffer->name);
        glVertexAttribPointer(static_cast<GLuint>(index), size, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(bytes));
        attribute.buffer = buffer->name;
        attribute.size = size;
        attribute.stride = stride;
        attribute.offset = bytes;
    }
    // Tracked apart from the pointer: an attribute that was disabled meanwhile may still have the
    // right pointer and need only enabling.
    if (!attribute.enabled) {
        glEnableVertexAttribArray(static_cast<GLuint>(index));
        attribute.enabled = true;
    }
    attribute.wanted = true;
}

void GlesContext::clearVertexAttribute(std::int32_t index)
{
    if (!m_state->makeCurrent() || index < 0 || index >= gles::kMaxAttributes)
        return;
    m_state->attributeBindings[static_cast<std::size_t>(index)].wanted = false;
}

void GlesContext::setBlendFactors(BlendFactor source, BlendFactor destination)
{
    if (!m_state->makeCurrent())
        return;
    m_state->setBlend(glFactor(source), glFactor(destination));
}

void GlesContext::setScissorRectangle(std::optional<ScissorRect> rect)
{
    if (!m_state->makeCurrent())
        return;
    // Kept as asked for, since clear() switches the test off and then restores it from here.
    m_state->scissor = rect;
    m_state->applyScissor();
}

void GlesContext::clear(double red, double green, double blue, double alpha, double depth, std::uint32_t stencil)
{
    if (!m_state->makeCurrent())
        return;
    m_state->prepareTarget();
    // A new frame: what was kept of the last one is stale.
    if (!m_state->renderTexture)
        m_state->kept = false;
    // A clear covers the whole target whatever the scissor.
    m_state->setScissorTest(false);
    const std::array<GLfloat, 4> colour{static_cast<GLfloat>(red), static_cast<GLfloat>(green),
                                        static_cast<GLfloat>(blue), static_cast<GLfloat>(alpha)};
    // Compared after conversion to GLfloat, the precision the driver was given, so doubles that
    // round to the same floats count as unchanged.
    if (colour != m_state->clearColour) {
        glClearColor(colour[0], colour[1], colour[2], colour[3]);
        m_state->clearColour = colour;
    }
    if (const auto d = static_cast<GLfloat>(depth); d != m_state->clearDepth) {
        glClearDepthf(d);
        m_state->clearDepth = d;
    }
    if (const auto s = static_cast<GLint>(stencil); s != m_state->clearStencil) {
        glClearStencil(s);
        m_state->clearStencil = s;
    }
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    m_state->check("clear");
    // Puts back the scissor switched off above, so that later draws are clipped again.
    m_state->applyScissor();
}

void GlesContext::drawTriangles(IndexBufferHandle handle, std::int32_t firstIndex, std::int32_t numTriangles)
{
    if (!m_state->makeCurrent() || !m_state->currentProgram || numTriangles <= 0)
        return;
    const State::IndexBuffer* buffer = m_state->indexBuffers.find(handle.id);
    // The count is in triangles of three indices: 2 triangles from index 6 need a buffer of at
    // least 12.
    if (!buffer || firstIndex < 0 || firstIndex + numTriangles * 3 > buffer->numIndices)
        return;
    m_state->prepareTarget();
    // Must precede the draw: an attribute cleared since the last one is still enabled in the
    // driver, which would go on fetching from its old buffer.
    m_state->settleBindings();
    m_state->flushConstants();
    m_state->bindIndexBuffer(buffer->name);
    // With an index buffer bound, the last argument is a byte offset into it and not an address:
    // first index 6 gives 12.
    glDrawElements(GL_TRIANGLES, numTriangles * 3, GL_UNSIGNED_SHORT,
                   reinterpret_cast<const void*>(static_cast<std::uintptr_t>(firstIndex) * 2));
    m_state->check("drawTriangles");
}

} // namespace kv::platform

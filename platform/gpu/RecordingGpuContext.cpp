/*
 * Stands in front of another GpuContext, or of none at all, and keeps counters and a shadow of the
 * current state for the calls that pass through. A typical call first goes through usable(), then
 * through a handle check against the live objects recorded at creation, then updates the counters,
 * and last reaches the inner context if there is one. Repeated state settings are still forwarded;
 * the shadow only decides whether they count as changes. Without an inner context, handles come
 * from a local counter and nothing is drawn. Losing the context empties the records, so handles
 * from before it are no longer recognised.
 */
#include "platform/gpu/RecordingGpuContext.h"

#include "platform/Log.h"
#include "platform/gpu/CompressedTexture.h"

namespace kv::platform {

// The given size matters only without an inner context. The size is read through m_inner because
// the parameter has already been moved from, so m_inner must be initialised before m_width and
// m_height.
RecordingGpuContext::RecordingGpuContext(std::unique_ptr<GpuContext> inner, std::int32_t width, std::int32_t height)
    : m_inner(std::move(inner))
    , m_width(m_inner ? m_inner->backBufferWidth() : width)
    , m_height(m_inner ? m_inner->backBufferHeight() : height)
{
}

std::string RecordingGpuContext::driverInfo() const
{
    if (m_lost)
        return "Disposed";
    return m_inner ? m_inner->driverInfo() + " (recorded)" : "Recording (no device)";
}

// Forgetting the handles makes a late dispose of an old object a silent no-op, and clearing the
// bindings makes the first binding on the new context count as a change. m_nextId keeps running:
// if the last local handle was 5, the next one after the loss is 6, so an old handle does not name
// a new object.
void RecordingGpuContext::loseContext()
{
    if (m_inner)
        m_inner->loseContext();
    m_lost = true;
    m_vertexBuffers.clear();
    m_indexBuffers.clear();
    m_programs.clear();
    m_textures.clear();
    m_program = {};
    m_texture = {};
    m_scissor.reset();
    m_renderTarget = {};
}

void RecordingGpuContext::restoreContext()
{
    if (m_inner)
        m_inner->restoreContext();
    // The inner context has the last word: if it is still lost after the attempt, this one stays
    // lost too and goes on ignoring calls.
    m_lost = m_inner ? m_inner->isLost() : false;
    // The shadow restarts from this pair, so setting the same pair right after a restore is
    // forwarded but not counted as a blend change.
    m_source = BlendFactor::ONE;
    m_destination = BlendFactor::ONE_MINUS_SOURCE_ALPHA;
}

void RecordingGpuContext::setEnableErrorChecking(bool value)
{
    m_errorChecking = value;
    if (m_inner)
        m_inner->setEnableErrorChecking(value);
}

bool RecordingGpuContext::enableErrorChecking() const
{
    return m_inner ? m_inner->enableErrorChecking() : m_errorChecking;
}

std::optional<std::string> RecordingGpuContext::profile() const { return m_inner ? m_inner->profile() : m_profile; }

// Counts as well as tests, so a method should ask once per call. Callers put it before the handle
// check: a call on a lost context then adds to callsWhileLost only, and not to staleHandleUses as
// well.
bool RecordingGpuContext::usable()
{
    if (m_lost) {
        ++m_counters.callsWhileLost;
        return false;
    }
    return true;
}

bool RecordingGpuContext::known(const std::unordered_set<std::uint32_t>& live, std::uint32_t id)
{
    if (live.count(id))
        return true;
    ++m_counters.staleHandleUses;
    return false;
}

// The map's value says whether the texture is a rectangle one, so presence is tested by key; an
// ordinary texture is present with the value false.
bool RecordingGpuContext::knownTexture(std::uint32_t id)
{
    if (m_textures.count(id))
        return true;
    ++m_counters.staleHandleUses;
    return false;
}

void RecordingGpuContext::configureBackBuffer(std::int32_t width, std::int32_t height, std::int32_t antiAlias)
{
    if (!usable())
        return;
    ++m_counters.backBufferConfigurations;
    // Remembered even with an inner context, though readBackBuffer() uses the size only when there
    // is none.
    m_width = width;
    m_height = height;
    m_antiAlias = antiAlias;
    if (m_inner)
        m_inner->configureBackBuffer(width, height, antiAlias);
}

VertexBufferHandle RecordingGpuContext::createVertexBuffer(std::int32_t numVertices, std::int32_t floatsPerVertex)
{
    if (!usable())
        return {};
    ++m_counters.buffersCreated;
    // Local ids come from one counter shared by buffers, programs and textures, so they differ
    // across kinds. An inner context may number each kind separately, which is why each kind has
    // its own set of live ids.
    VertexBufferHandle handle =
        m_inner ? m_inner->createVertexBuffer(numVertices, floatsPerVertex) : VertexBufferHandle{++m_nextId};
    m_vertexBuffers.insert(handle.id);
    return handle;
}

void RecordingGpuContext::uploadVertexBuffer(VertexBufferHandle buffer, std::span<const float> data,
                                             std::int32_t startVertex, std::int32_t numVertices)
{
    if (!usable() || !known(m_vertexBuffers, buffer.id))
        return;
    ++m_counters.vertexUploads;
    // Adds the count the caller states, not the length of the span.
    m_counters.verticesUploaded += numVertices;
    if (m_inner)
        m_inner->uploadVertexBuffer(buffer, data, startVertex, numVertices);
}

void RecordingGpuContext::orphanVertexBuffer(VertexBufferHandle buffer)
{
    if (!usable() || !known(m_vertexBuffers, buffer.id))
        return;
    if (m_inner)
        m_inner->orphanVertexBuffer(buffer);
}

void RecordingGpuContext::disposeVertexBuffer(VertexBufferHandle buffer)
{
    // There is no usable() test here or in the other dispose methods. After a loss the set is
    // empty, so cleaning up old handles, or disposing of one twice, ends here without touching a
    // counter or the inner context.
    if (!m_vertexBuffers.erase(buffer.id))
        return;
    if (m_inner)
        m_inner->disposeVertexBuffer(buffer);
}

IndexBufferHandle RecordingGpuContext::createIndexBuffer(std::int32_t numIndices)
{
    if (!usable())
        return {};
    ++m_counters.buffersCreated;
    IndexBufferHandle handle = m_inner ? m_inner->createIndexBuffer(numIndices) : IndexBufferHandle{++m_nextId};
    m_indexBuffers.insert(handle.id);
    return handle;
}

void RecordingGpuContext::uploadIndexBuffer(IndexBufferHandle buffer, std::span<const std::uint16_t> data,
                                            std::int32_t startOffset, std::int32_t count)
{
    if (!usable() || !known(m_indexBuffers, buffer.id))
        return;
    ++m_counters.indexUploads;
    if (m_inner)
        m_inner->uploadIndexBuffer(buffer, data, startOffset, count);
}

void RecordingGpuContext::disposeIndexBuffer(IndexBufferHandle buffer)
{
    if (!m_indexBuffers.erase(buffer.id))
        return;
    if (m_inner)
        m_inner->disposeIndexBuffer(buffer);
}

ProgramHandle RecordingGpuContext::createProgram(const std::string& vertexSource, const std::string& fragmentSource)
{
    if (!usable())
        return {};
    // An inner context throws when a source does not compile or link; the exception leaves from
    // here, so a failed program is neither counted nor recorded.
    ProgramHandle handle = m_inner ? m_inner->createProgram(vertexSource, fragmentSource) : ProgramHandle{++m_nextId};
    ++m_counters.programsCreated;
    m_programs.insert(handle.id);
    return handle;
}

void RecordingGpuContext::disposeProgram(ProgramHandle program)
{
    if (!m_programs.erase(program.id))
        return;
    // If the inner context later gives a new program the same id, the cleared binding makes
    // setting it count as a change.
    if (m_program == program)
        m_program = {};
    if (m_inner)
        m_inner->disposeProgram(program);
}

void RecordingGpuContext::setProgram(ProgramHandle program)
{
    // A none handle passes without a lookup, since it clears the program rather than naming one;
    // looked up, it could be taken for a stale handle.
    if (!usable() || (program && !known(m_programs, program.id)))
        return;
    // Setting the same program twice in a row counts one change, yet the inner context receives
    // both calls.
    if (program != m_program) {
        ++m_counters.programChanges;
        m_program = program;
    }
    if (m_inner)
        m_inner->setProgram(program);
}

void RecordingGpuContext::setVertexConstants(std::int32_t firstRegister, const float* data, std::int32_t count)
{
    if (!usable())
        return;
    // One per call, however many registers it carries: four registers in one call add 1, in four
    // calls they add 4.
    ++m_counters.constantUploads;
    if (m_inner)
        m_inner->setVertexConstants(firstRegister, data, count);
}

void RecordingGpuContext::setFragmentConstants(std::int32_t firstRegister, const float* data, std::int32_t count)
{
    if (!usable())
        return;
    ++m_counters.constantUploads;
    if (m_inner)
        m_inner->setFragmentConstants(firstRegister, data, count);
}

void RecordingGpuContext::setVertexAttribute(std::int32_t index, VertexBufferHandle buffer, std::int32_t offset,
                                             VertexFormat format)
{
    if (!usable() || !known(m_vertexBuffers, buffer.id))
        return;
    if (m_inner)
        m_inner->setVertexAttribute(index, buffer, offset, format);
}

void RecordingGpuContext::clearVertexAttribute(std::int32_t index)
{
    if (!usable())
        return;
    if (m_inner)
        m_inner->clearVertexAttribute(index);
}

TextureHandle RecordingGpuContext::createTexture(std::int32_t width, std::int32_t height, TextureFormat format,
                                                 bool optimizeForRenderToTexture, std::int32_t mipLevels)
{
    if (!usable())
        return {};
    ++m_counters.texturesCreated;
    TextureHandle handle = m_inner
                               ? m_inner->createTexture(width, height, format, optimizeForRenderToTexture, mipLevels)
                               : TextureHandle{++m_nextId};
    // A failed creation returns the none handle, which must stay out of the map so that 0 is never
    // taken for a live texture.
    if (handle)
        m_textures[handle.id] = false;
    return handle;
}

TextureHandle RecordingGpuContext::createRectangleTexture(std::int32_t width, std::int32_t height, TextureFormat format,
                                                          bool optimizeForRenderToTexture)
{
    if (!usable())
        return {};
    ++m_counters.texturesCreated;
    TextureHandle handle = m_inner ? m_inner->createRectangleTexture(width, height, format, optimizeForRenderToTexture)
                                   : TextureHandle{++m_nextId};
    // The value true is what isRectangleTexture() reports later.
    if (handle)
        m_textures[handle.id] = true;
    return handle;
}

bool RecordingGpuContext::supportsRectangleTextures() const
{
    // The local flag can only narrow the answer: it can turn support off, but cannot claim what
    // the inner context lacks.
    return m_rectangleTextures && (!m_inner || m_inner->supportsRectangleTextures());
}

bool RecordingGpuContext::isRectangleTexture(TextureHandle texture) const
{
    // Answered from the local record without asking the inner context. find() leaves the map
    // unchanged, and an unknown handle gives false without counting as a stale use.
    auto it = m_textures.find(texture.id);
    return it != m_textures.end() && it->second;
}

void RecordingGpuContext::uploadTexture(TextureHandle texture, std::int32_t mipLevel, std::int32_t width,
                                        std::int32_t height, std::span<const std::uint8_t> rgba)
{
    if (!usable() || !knownTexture(texture.id))
        return;
    ++m_counters.textureUploads;
    if (m_inner)
        m_inner->uploadTexture(texture, mipLevel, width, height, rgba);
}

void RecordingGpuContext::prepareCompressedTexture(const std::shared_ptr<const std::vector<std::uint8_t>>& bytes,
                                                   std::size_t offset)
{
    // This is only a hint ahead of a later upload, so it skips usable() and does not count as a
    // call while lost. Without an inner context there is nothing to prepare.
    if (m_inner && !m_lost)
        m_inner->prepareCompressedTexture(bytes, offset);
}

void RecordingGpuContext::uploadBitmap(TextureHandle texture, std::int32_t mipLevel, std::int32_t width,
                                       std::int32_t height, const BitmapData& bitmap, bool premultiply)
{
    if (!usable() || !knownTexture(texture.id))
        return;
    ++m_counters.textureUploads;
    // Passed on as a bitmap, not converted to bytes here, so an inner context that converts
    // straight into its own layout can still do so.
    if (m_inner)
        m_inner->uploadBitmap(texture, mipLevel, width, height, bitmap, premultiply);
}

bool RecordingGpuContext::uploadCompressedTexture(TextureHandle texture, std::span<const std::uint8_t> bytes,
                                                  std::size_t offset)
{
    if (!usable() || !knownTexture(texture.id))
        return false;
    // Counts attempts: a file refused below has already been added.
    ++m_counters.compressedUploads;
    if (m_inner)
        return m_inner->uploadCompressedTexture(texture, bytes, offset);
    // With no device the file is still parsed, so a malformed one is logged and reported as a
    // failed upload. The parsed result itself is dropped.
    CompressedTextureFile file;
    std::string error;
    if (!CompressedTextureFile::parse(bytes, offset, file, error)) {
        logError(error);
        return false;
    }
    return true;
}

void RecordingGpuContext::disposeTexture(TextureHandle texture)
{
    if (!m_textures.erase(texture.id))
        return;
    // A disposed texture must not linger as the bound one or as the render target, or a new
    // texture given the same id would look already set.
    if (m_texture == texture)
        m_texture = {};
    if (m_renderTarget == texture)
        m_renderTarget = {};
    if (m_inner)
        m_inner->disposeTexture(texture);
}

void RecordingGpuContext::setTexture(TextureHandle texture, const SamplerState& sampler)
{
    if (!usable() || (texture && !knownTexture(texture.id)))
        return;
    // The sampler matters only while a texture is bound. Texture 5 set with linear and then
    // nearest filtering counts two changes; unbinding twice with different samplers counts one at
    // most.
    if (texture != m_texture || (texture && sampler != m_sampler)) {
        ++m_counters.textureChanges;
        m_texture = texture;
        m_sampler = sampler;
    }
    if (m_inner)
        m_inner->setTexture(texture, sampler);
}

void RecordingGpuContext::setBlendFactors(BlendFactor source, BlendFactor destination)
{
    if (!usable())
        return;
    if (source != m_source || destination != m_destination) {
        ++m_counters.blendChanges;
        m_source = source;
        m_destination = destination;
    }
    if (m_inner)
        m_inner->setBlendFactors(source, destination);
}

void RecordingGpuContext::setScissorRectangle(std::optional<ScissorRect> rect)
{
    if (!usable())
        return;
    // Two empty optionals compare equal. Starting unclipped, the sequence rectangle, same
    // rectangle, none counts two changes.
    if (rect != m_scissor) {
        ++m_counters.scissorChanges;
        m_scissor = rect;
    }
    if (m_inner)
        m_inner->setScissorRectangle(rect);
}

void RecordingGpuContext::setRenderToTexture(TextureHandle texture, std::int32_t antiAlias)
{
    // A none handle means the back buffer, so it needs no lookup.
    if (!usable() || (texture && !knownTexture(texture.id)))
        return;
    // Only the texture is compared; a new antiAlias value for the same target is forwarded but not
    // counted.
    if (texture != m_renderTarget) {
        ++m_counters.renderTargetChanges;
        m_renderTarget = texture;
    }
    if (m_inner)
        m_inner->setRenderToTexture(texture, antiAlias);
}

void RecordingGpuContext::clear(double red, double green, double blue, double alpha, double depth,
                                std::uint32_t stencil)
{
    if (!usable())
        return;
    ++m_counters.clears;
    // Only the colour is kept; depth and stencil are just passed on.
    m_lastClear = {red, green, blue, alpha};
    if (m_inner)
        m_inner->clear(red, green, blue, alpha, depth, stencil);
}

void RecordingGpuContext::drawTriangles(IndexBufferHandle indices, std::int32_t firstIndex, std::int32_t numTriangles)
{
    // A draw with an unknown index buffer adds to staleHandleUses and leaves the draw and triangle
    // counts alone.
    if (!usable() || !known(m_indexBuffers, indices.id))
        return;
    ++m_counters.drawCalls;
    m_counters.triangles += numTriangles;
    if (m_inner)
        m_inner->drawTriangles(indices, firstIndex, numTriangles);
}

void RecordingGpuContext::present()
{
    if (!usable())
        return;
    ++m_counters.presents;
    if (m_inner)
        m_inner->present();
}

PixelBuffer RecordingGpuContext::readBackBuffer()
{
    // A lost context gives an empty 0 x 0 buffer, which writePng() refuses as having no pixels.
    if (!usable())
        return {};
    if (m_inner)
        return m_inner->readBackBuffer();
    PixelBuffer result;
    result.width = m_width;
    result.height = m_height;
    // Without a device the picture is transparent black at the recorded size: 320 x 200 gives
    // 256000 zero bytes. The factors are widened first so that the product is not computed in
    // 32-bit signed arithmetic.
    result.rgba.assign(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) * 4, 0);
    return result;
}

} // namespace kv::platform

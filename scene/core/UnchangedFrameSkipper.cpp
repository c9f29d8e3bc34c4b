/*
 * Records a frame's device calls as 32-bit words, then either replays them or drops them at
 * present(). The state, upload, clear and draw methods append one record each, an Op followed by
 * its operands, and play() decodes the records in the same order. Calls that return a new handle
 * go straight to the device, while calls that alter or destroy something go through changed(),
 * which plays the pending words first and rules out skipping this frame. m_played marks how far
 * the current list has reached the device, so a frame can be played in several pieces.
 */
#include "scene/core/UnchangedFrameSkipper.h"

#include <bit>
#include <cstring>

namespace kv::scene {

// The first word of each record. Records carry no total length, so the operands a method writes
// and those its case in play() reads must agree in number and order; one word too many or too few
// would make every later record decode wrongly. A new operation needs both sides.
enum class UnchangedFrameSkipper::Op : std::uint32_t {
    SetProgram,
    VertexConstants,
    FragmentConstants,
    SetAttribute,
    ClearAttribute,
    SetTexture,
    Blend,
    Scissor,
    NoScissor,
    RenderToTexture,
    Clear,
    Draw,
    UploadVertices,
    OrphanVertices,
    UploadIndices,
};

UnchangedFrameSkipper::UnchangedFrameSkipper(platform::GpuContext& device)
    : m_device(device)
{
}

// Splits the bits into two words, low half first, as nextDouble in play() expects: 1.0 becomes
// 0x00000000, 0x3FF00000. Comparison is therefore by bits, and 0.0 and -0.0 count as different.
void UnchangedFrameSkipper::putDouble(double value)
{
    const auto bits = std::bit_cast<std::uint64_t>(value);
    m_frame.push_back(static_cast<std::uint32_t>(bits));
    m_frame.push_back(static_cast<std::uint32_t>(bits >> 32));
}

void UnchangedFrameSkipper::putFloats(const float* data, std::size_t count)
{
    // An offset is kept rather than a pointer, because resize() may move the words.
    const std::size_t at = m_frame.size();
    m_frame.resize(at + count);
    // memcpy must not be given a null pointer even for zero bytes, and an empty span may hold one.
    if (count != 0)
        std::memcpy(m_frame.data() + at, data, count * sizeof(float));
}

void UnchangedFrameSkipper::loseContext()
{
    // The pending words are played while the context is still there to receive them.
    changed();
    m_device.loseContext();
}

void UnchangedFrameSkipper::restoreContext()
{
    changed();
    m_device.restoreContext();
}

void UnchangedFrameSkipper::configureBackBuffer(std::int32_t width, std::int32_t height, std::int32_t antiAlias)
{
    changed();
    m_device.configureBackBuffer(width, height, antiAlias);
}

// The caller needs the handle at once, so creation cannot wait for present(). It adds no words,
// yet a frame that uses the new buffer differs from the last one through the buffer's id.
platform::VertexBufferHandle UnchangedFrameSkipper::createVertexBuffer(std::int32_t numVertices,
                                                                       std::int32_t floatsPerVertex)
{
    return m_device.createVertexBuffer(numVertices, floatsPerVertex);
}

// The floats themselves are copied into the list. The caller may reuse its array right after the
// call, and changed vertex data makes the frame compare as different. The span's size is stored
// apart from numVertices, because play() needs it to find the next record.
void UnchangedFrameSkipper::uploadVertexBuffer(platform::VertexBufferHandle buffer, std::span<const float> data,
                                               std::int32_t startVertex, std::int32_t numVertices)
{
    put(Op::UploadVertices);
    put(buffer.id);
    putInt(startVertex);
    putInt(numVertices);
    put(static_cast<std::uint32_t>(data.size()));
    putFloats(data.data(), data.size());
}

void UnchangedFrameSkipper::disposeVertexBuffer(platform::VertexBufferHandle buffer)
{
    // Kept draws may still name this buffer, so they must reach the device before it goes.
    changed();
    m_device.disposeVertexBuffer(buffer);
}

void UnchangedFrameSkipper::orphanVertexBuffer(platform::VertexBufferHandle buffer)
{
    put(Op::OrphanVertices);
    put(buffer.id);
}

platform::IndexBufferHandle UnchangedFrameSkipper::createIndexBuffer(std::int32_t numIndices)
{
    return m_device.createIndexBuffer(numIndices);
}

void UnchangedFrameSkipper::uploadIndexBuffer(platform::IndexBufferHandle buffer, std::span<const std::uint16_t> data,
                                              std::int32_t startOffset, std::int32_t count)
{
    put(Op::UploadIndices);
    put(buffer.id);
    putInt(startOffset);
    putInt(count);
    put(static_cast<std::uint32_t>(data.size()));
    const std::size_t at = m_frame.size();
    // Two indices share a word, rounded up: 5 indices take 3 words. resize() zeroes the new words,
    // so the unused half of the last one is the same in each frame and cannot make equal frames
    // look different.
    m_frame.resize(at + (data.size() + 1) / 2);
    if (!data.empty())
        std::memcpy(m_frame.data() + at, data.data(), data.size() * sizeof(std::uint16_t));
}

void UnchangedFrameSkipper::disposeIndexBuffer(platform::IndexBufferHandle buffer)
{
    changed();
    m_device.disposeIndexBuffer(buffer);
}

platform::ProgramHandle UnchangedFrameSkipper::createProgram(const std::string& vertexSource,
                                                             const std::string& fragmentSource)
{
    return m_device.createProgram(vertexSource, fragmentSource);
}

void UnchangedFrameSkipper::disposeProgram(platform::ProgramHandle program)
{
    changed();
    m_device.disposeProgram(program);
}

void UnchangedFrameSkipper::setProgram(platform::ProgramHandle program)
{
    put(Op::SetProgram);
    put(program.id);
}

// A register holds four floats, so a count of 2 copies 8. A count of zero or less copies none, but
// is still recorded and passed on to the device as given.
void UnchangedFrameSkipper::setVertexConstants(std::int32_t firstRegister, const float* data, std::int32_t count)
{
    put(Op::VertexConstants);
    putInt(firstRegister);
    putInt(count);
    putFloats(data, count > 0 ? static_cast<std::size_t>(count) * 4 : 0);
}

void UnchangedFrameSkipper::setFragmentConstants(std::int32_t firstRegister, const float* data, std::int32_t count)
{
    put(Op::FragmentConstants);
    putInt(firstRegister);
    putInt(count);
    putFloats(data, count > 0 ? static_cast<std::size_t>(count) * 4 : 0);
}

void UnchangedFrameSkipper::setVertexAttribute(std::int32_t index, platform::VertexBufferHandle buffer,
                                               std::int32_t offset, platform::VertexFormat format)
{
    put(Op::SetAttribute);
    putInt(index);
    put(buffer.id);
    putInt(offset);
    put(static_cast<std::uint32_t>(format));
}

void UnchangedFrameSkipper::clearVertexAttribute(std::int32_t index)
{
    put(Op::ClearAttribute);
    putInt(index);
}

platform::TextureHandle UnchangedFrameSkipper::createTexture(std::int32_t width, std::int32_t height,
                                                             platform::TextureFormat format,
                                                             bool optimizeForRenderToTexture, std::int32_t mipLevels)
{
    return m_device.createTexture(width, height, format, optimizeForRenderToTexture, mipLevels);
}

platform::TextureHandle UnchangedFrameSkipper::createRectangleTexture(std::int32_t width, std::int32_t height,
                                                                      platform::TextureFormat format,
                                                                      bool optimizeForRenderToTexture)
{
    return m_device.createRectangleTexture(width, height, format, optimizeForRenderToTexture);
}

void UnchangedFrameSkipper::uploadTexture(platform::TextureHandle texture, std::int32_t mipLevel, std::int32_t width,
                                          std::int32_t height, std::span<const std::uint8_t> rgba)
{
    // Draws already kept must see the old pixels, hence the play before the upload. The new pixels
    // never enter the word list, so without the flag that changed() sets, a frame with identical
    // words would be skipped and the old picture would stay.
    changed();
    m_device.uploadTexture(texture, mipLevel, width, height, rgba);
}

void UnchangedFrameSkipper::uploadBitmap(platform::TextureHandle texture, std::int32_t mipLevel, std::int32_t width,
                                         std::int32_t height, const platform::BitmapData& bitmap, bool premultiply)
{
    changed();
    m_device.uploadBitmap(texture, mipLevel, width, height, bitmap, premultiply);
}

bool UnchangedFrameSkipper::uploadCompressedTexture(platform::TextureHandle texture,
                                                    std::span<const std::uint8_t> bytes, std::size_t offset)
{
    changed();
    // The result is wanted immediately, which is one more reason why this call cannot be recorded.
    return m_device.uploadCompressedTexture(texture, bytes, offset);
}

void UnchangedFrameSkipper::disposeTexture(platform::TextureHandle texture)
{
    changed();
    m_device.disposeTexture(texture);
}

// The sampler is flattened into three words, which play() reads back in the same order.
void UnchangedFrameSkipper::setTexture(platform::TextureHandle texture, const platform::SamplerState& sampler)
{
    put(Op::SetTexture);
    put(texture.id);
    put(static_cast<std::uint32_t>(sampler.filter));
    put(static_cast<std::uint32_t>(sampler.mipFilter));
    put(static_cast<std::uint32_t>(sampler.wrap));
}

void UnchangedFrameSkipper::setBlendFactors(platform::BlendFactor source, platform::BlendFactor destination)
{
    put(Op::Blend);
    put(static_cast<std::uint32_t>(source));
    put(static_cast<std::uint32_t>(destination));
}

void UnchangedFrameSkipper::setScissorRectangle(std::optional<platform::ScissorRect> rect)
{
    // Having no rectangle gets its own operation, so no rectangle value has to be reserved to mean
    // "none".
    if (!rect) {
        put(Op::NoScissor);
        return;
    }
    put(Op::Scissor);
    putInt(rect->x);
    putInt(rect->y);
    putInt(rect->width);
    putInt(rect->height);
}

void UnchangedFrameSkipper::setRenderToTexture(platform::TextureHandle texture, std::int32_t antiAlias)
{
    put(Op::RenderToTexture);
    put(texture.id);
    putInt(antiAlias);
    // Going back to an empty handle leaves the flag as it is, so one texture pass anywhere in the
    // frame is enough to have it drawn.
    if (texture)
        m_mustDraw = true;
}

void UnchangedFrameSkipper::clear(double red, double green, double blue, double alpha, double depth,
                                  std::uint32_t stencil)
{
    put(Op::Clear);
    putDouble(red);
    putDouble(green);
    putDouble(blue);
    putDouble(alpha);
    putDouble(depth);
    put(stencil);
}

void UnchangedFrameSkipper::drawTriangles(platform::IndexBufferHandle indices, std::int32_t firstIndex,
                                          std::int32_t numTriangles)
{
    put(Op::Draw);
    put(indices.id);
    putInt(firstIndex);
    putInt(numTriangles);
}

// Ends the frame in one of two ways. A repeated frame is thrown away and the device hears nothing;
// any other is played to its end, presented and kept as the reference for the next comparison.
void UnchangedFrameSkipper::present()
{
    // If some words were already played, the device holds part of this frame and must get the
    // rest, hence m_played == 0. The word-by-word comparison stands last because it costs the
    // most. With a limit of 30, thirty equal frames are left out and the 31st is drawn; a limit of
    // 0 turns skipping off.
    const bool repeats =
        !m_mustDraw && m_played == 0 && m_mayRepeat && m_framesLeftOut < m_maxFramesLeftOut && m_frame == m_lastFrame;
    if (repeats) {
        // m_lastFrame stays untouched, since it still describes the picture on screen.
        m_frame.clear();
        m_lastFrameDrawn = false;
        ++m_framesLeftOut;
        ++m_framesSkipped;
        return;
    }
    m_framesLeftOut = 0;
    play();
    m_device.present();
    // Swapping instead of copying lets both vectors keep their capacity. The played count goes
    // back to zero along with the emptied list, because it is an index into that list.
    m_frame.swap(m_lastFrame);
    m_frame.clear();
    m_played = 0;
    m_mustDraw = false;
    m_lastFrameDrawn = true;
    ++m_framesDrawn;
}

platform::PixelBuffer UnchangedFrameSkipper::readBackBuffer()
{
    // Only play() is needed here, as reading alters nothing. If it did play words, m_played is no
    // longer zero and present() will finish the frame.
    play();
    return m_device.readBackBuffer();
}

// Decodes records from m_played to the end of the list, so words sent by an earlier call are not
// sent twice. For example, the words 0, 7 become setProgram with id 7. The list must not grow
// while this runs, because word and end point into its storage.
void UnchangedFrameSkipper::play()
{
    const std::uint32_t* word = m_frame.data() + m_played;
    const std::uint32_t* const end = m_frame.data() + m_frame.size();
    const auto next = [&word] { return *word++; };
    const auto nextInt = [&next] { return static_cast<std::int32_t>(next()); };
    // Two separate statements fix the reading order; within one expression the compiler could
    // evaluate the two next() calls in either order.
    const auto nextDouble = [&next] {
        const std::uint64_t low = next();
        const std::uint64_t high = next();
        return std::bit_cast<double>(low | high << 32);
    };
    // Copies words into a real float array, since reading them through a float pointer would break
    // the aliasing rules. The returned pointer holds only until the next use of m_floats.
    const auto floats = [&](std::size_t count) {
        m_floats.resize(count);
        if (count != 0)
            std::memcpy(m_floats.data(), word, count * sizeof(float));
        word += count;
        return m_floats.data();
    };
    while (word < end) {
        switch (static_cast<Op>(next())) {
        case Op::SetProgram:
            m_device.setProgram(platform::ProgramHandle{next()});
            break;
        case Op::VertexConstants:
        case Op::FragmentConstants: {
            // next() has already stepped past the operation, so word[-1] reads it again to tell
            // the two cases apart.
            const bool vertex = static_cast<Op>(word[-1]) == Op::VertexConstants;
            const std::int32_t first = nextInt();
            const std::int32_t count = nextInt();
            const float* data = floats(count > 0 ? static_cast<std::size_t>(count) * 4 : 0);
            if (vertex)
                m_device.setVertexConstants(first, data, count);
            else
                m_device.setFragmentConstants(first, data, count);
            break;
        }
        case Op::SetAttribute: {
            // Operands go into locals first because C++ leaves the evaluation order of arguments
            // open. At most one read may stay inside a device call, here and in the other cases.
            const std::int32_t index = nextInt();
            const platform::VertexBufferHandle buffer{next()};
            const std::int32_t offset = nextInt();
            m_device.setVertexAttribute(index, buffer, offset, static_cast<platform::VertexFormat>(next()));
            break;
        }
        case Op::ClearAttribute:
            m_device.clearVertexAttribute(nextInt());
            break;
        case Op::SetTexture: {
            const platform::TextureHandle texture{next()};
            platform::SamplerState sampler;
            sampler.filter = static_cast<platform::TextureFilter>(next());
            sampler.mipFilter = static_cast<platform::MipFilter>(next());
            sampler.wrap = static_cast<platform::TextureWrap>(next());
            m_device.setTexture(texture, sampler);
            break;
        }
        case Op::Blend: {
            const auto source = static_cast<platform::BlendFactor>(next());
            m_device.setBlendFactors(source, static_cast<platform::BlendFactor>(next()));
            break;
        }
        case Op::Scissor: {
            platform::ScissorRect rect;
            rect.x = nextInt();
            rect.y = nextInt();
            rect.width = nextInt();
            rect.height = nextInt();
            m_device.setScissorRectangle(rect);
            break;
        }
        case Op::NoScissor:
            m_device.setScissorRectangle(std::nullopt);
            break;
        case Op::RenderToTexture: {
            const platform::TextureHandle texture{next()};
            m_device.setRenderToTexture(texture, nextInt());
            break;
        }
        case Op::Clear: {
            const double red = nextDouble();
            const double green = nextDouble();
            const double blue = nextDouble();
            const double alpha = nextDouble();
            const double depth = nextDouble();
            m_device.clear(red, green, blue, alpha, depth, next());
            break;
        }
        case Op::Draw: {
            const platform::IndexBufferHandle indices{next()};
            const std::int32_t first = nextInt();
            m_device.drawTriangles(indices, first, nextInt());
            break;
        }
        case Op::UploadVertices: {
            const platform::VertexBufferHandle buffer{next()};
            const std::int32_t start = nextInt();
            const std::int32_t count = nextInt();
            const std::size_t size = next();
            const float* data = floats(size);
            m_device.uploadVertexBuffer(buffer, std::span<const float>(data, size), start, count);
            break;
        }
        case Op::OrphanVertices:
            m_device.orphanVertexBuffer(platform::VertexBufferHandle{next()});
            break;
        case Op::UploadIndices: {
            const platform::IndexBufferHandle buffer{next()};
            const std::int32_t start = nextInt();
            const std::int32_t count = nextInt();
            const std::size_t size = next();
            // Sized to exactly this upload, because the whole vector is passed on as the span.
            m_indices.resize(size);
            if (size != 0)
                std::memcpy(m_indices.data(), word, size * sizeof(std::uint16_t));
            // Steps over the same rounded-up word count that uploadIndexBuffer() wrote, including
            // the padding half of an odd count.
            word += (size + 1) / 2;
            m_device.uploadIndexBuffer(buffer, m_indices, start, count);
            break;
        }
        }
    }
    // Marks everything as sent, so a second call without new words does nothing.
    m_played = m_frame.size();
}

} // namespace kv::scene

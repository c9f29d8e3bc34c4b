#include "platform/gpu/GlesContextInternal.h"

#include <algorithm>

#include "platform/Log.h"

// Showing the frame: the window's swap with the kept copy and the native layer blended over it, and the
// read-back of the back buffer.
namespace kv::platform {

namespace {

// A driver that does not finish a frame within this is not waited for longer: the frame goes on unpaced.
constexpr GLuint64 kFrameWaitNs = 2'000'000'000;

} // namespace

// Before a swap, while screenshots are wanted: the frame is copied on the GPU to stay readable.
void GlesContext::State::keepFrame()
{
    if (!keptFramebuffer || keptWidth != backWidth || keptHeight != backHeight) {
        if (keptFramebuffer) {
            forgetFramebuffer(keptFramebuffer);
            glDeleteFramebuffers(1, &keptFramebuffer);
            glDeleteRenderbuffers(1, &keptColor);
        }
        glGenRenderbuffers(1, &keptColor);
        glBindRenderbuffer(GL_RENDERBUFFER, keptColor);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, backWidth, backHeight);
        glGenFramebuffers(1, &keptFramebuffer);
        bindFramebuffer(keptFramebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, keptColor);
        keptWidth = backWidth;
        keptHeight = backHeight;
    }
    setScissorTest(false);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, keptFramebuffer);
    boundFramebuffer = kUnknownFramebuffer;
    glBlitFramebuffer(0, 0, backWidth, backHeight, 0, 0, backWidth, backHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    kept = true;
    applyTarget();
}

// The native layer above the frame, blended on the GPU.
void GlesContext::State::drawOverlay()
{
    overlayPixels.width = backWidth;
    overlayPixels.height = backHeight;
    overlayPixels.rgba.assign(static_cast<std::size_t>(backWidth) * static_cast<std::size_t>(backHeight) * 4, 0);
    if (!overlaySource(overlayPixels) || overlayPixels.width != backWidth || overlayPixels.height != backHeight)
        return;
    // Mostly the native layer is empty or still: blending nothing, or uploading the same, costs a full
    // screen of work each.
    const auto& rgba = overlayPixels.rgba;
    if (std::all_of(rgba.begin(), rgba.end(), [](std::uint8_t v) { return v == 0; }))
        return;
    if (!overlayProgram && !makeOverlayProgram())
        return;
    const bool upload = overlayUploaded != rgba;
    bindFramebuffer(0);
    setViewport(backWidth, backHeight);
    setScissorTest(false);
    bindTexture(overlayTexture);
    bindSampler(0);
    if (upload) {
        setUnpackRowLength(0);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, backWidth, backHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        overlayUploaded = rgba;
    }
    glUseProgram(overlayProgram);
    bindArrayBuffer(overlayVertices);
    for (GLuint i = 0; i < gles::kMaxAttributes; ++i)
        if (attributeBindings[i].enabled)
            glDisableVertexAttribArray(i);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    // Composited onto transparent black, the overlay comes out premultiplied.
    setBlend(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDisableVertexAttribArray(0);
    for (Attribute& attribute : attributeBindings)
        attribute.enabled = false;
    attributeBindings[0].buffer = 0;
    // The scene graph sets its own state again for the next frame.
    currentProgram = nullptr;
    currentProgramId = 0;
    applyTarget();
}

bool GlesContext::State::makeOverlayProgram()
{
    constexpr const char* vertexSource = "#version 300 es\n"
                                         "layout(location = 0) in vec2 corner;\n"
                                         "out vec2 uv;\n"
                                         "void main() { uv = vec2(corner.x, 1.0 - corner.y);\n"
                                         "  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0); }\n";
    constexpr const char* fragmentSource = "#version 300 es\n"
                                           "precision mediump float;\n"
                                           "uniform sampler2D image;\n"
                                           "in vec2 uv;\n"
                                           "out vec4 color;\n"
                                           "void main() { color = texture(image, uv); }\n";
    const GLuint vertex = gles::compileShader(GL_VERTEX_SHADER, vertexSource);
    const GLuint fragment = vertex ? gles::compileShader(GL_FRAGMENT_SHADER, fragmentSource) : 0;
    if (!fragment) {
        if (vertex)
            glDeleteShader(vertex);
        return false;
    }
    overlayProgram = glCreateProgram();
    glAttachShader(overlayProgram, vertex);
    glAttachShader(overlayProgram, fragment);
    glLinkProgram(overlayProgram);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = 0;
    glGetProgramiv(overlayProgram, GL_LINK_STATUS, &linked);
    if (!linked) {
        logError("GPU: the overlay program does not link");
        glDeleteProgram(overlayProgram);
        overlayProgram = 0;
        return false;
    }
    glGenTextures(1, &overlayTexture);
    bindTexture(overlayTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    const float corners[] = {0, 0, 1, 0, 0, 1, 1, 1};
    glGenBuffers(1, &overlayVertices);
    bindArrayBuffer(overlayVertices);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    return true;
}

bool GlesContext::presentsToWindow() const { return m_state->window; }

std::int32_t GlesContext::readBacks() const { return m_state->readBacks; }

void GlesContext::setOverlaySource(std::function<bool(PixelBuffer&)> source)
{
    m_state->overlaySource = std::move(source);
}

void GlesContext::present()
{
    if (!m_state->makeCurrent())
        return;
    if (!m_state->window) {
        if (m_state->framePresented) {
            glClientWaitSync(m_state->framePresented, 0, kFrameWaitNs);
            glDeleteSync(m_state->framePresented);
        }
        m_state->framePresented = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        glFlush();
        return;
    }
    if (m_state->keepLastFrame)
        m_state->keepFrame();
    if (m_state->overlaySource)
        m_state->drawOverlay();
    if (eglSwapBuffers(m_state->display, m_state->surface))
        return;
    const EGLint error = eglGetError();
    // A reset driver or a window gone from under the surface: the same loss as the context's own.
    if (error == EGL_CONTEXT_LOST || error == EGL_BAD_SURFACE || error == EGL_BAD_NATIVE_WINDOW ||
        error == EGL_BAD_ALLOC) {
        char text[80];
        std::snprintf(text, sizeof text, "GPU: the window surface is lost (EGL error 0x%04X)",
                      static_cast<unsigned>(error));
        logWarning(text);
        loseContext();
    }
}

PixelBuffer GlesContext::readBackBuffer()
{
    PixelBuffer result;
    if (!m_state->makeCurrent())
        return result;
    const bool madeBackBuffer = m_state->requireBackBuffer();
    ++m_state->readBacks;
    // In a window, after a swap only the kept copy still holds the frame.
    const bool fromKept = m_state->window && m_state->kept && m_state->keptWidth == m_state->backWidth &&
                          m_state->keptHeight == m_state->backHeight;
    result.width = m_state->backWidth;
    result.height = m_state->backHeight;
    const std::size_t row = static_cast<std::size_t>(result.width) * 4;
    const std::size_t bytes = row * static_cast<std::size_t>(result.height);
    std::vector<std::uint8_t>& rows = m_state->readRows;
    rows.resize(bytes);
    // Mostly the frame is read from the target it was drawn into: nothing to bind.
    const GLuint source = fromKept ? m_state->keptFramebuffer : m_state->backFramebuffer;
    const GLuint target = m_state->targetFramebuffer();
    if (source != target)
        glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glReadPixels(0, 0, result.width, result.height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    if (madeBackBuffer)
        m_state->applyTarget();
    else if (source != target) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, target);
        if (m_state->boundFramebuffer != target)
            m_state->boundFramebuffer = State::kUnknownFramebuffer;
    }
    // GL rows count from the bottom: copied over in the other order, each byte is written once.
    result.rgba.reserve(bytes);
    for (std::int32_t y = result.height - 1; y >= 0; --y) {
        const std::uint8_t* from = rows.data() + static_cast<std::size_t>(y) * row;
        result.rgba.insert(result.rgba.end(), from, from + row);
    }
    // A screenshot's worth is not kept for good.
    if (rows.capacity() > (std::size_t{1} << 20))
        std::vector<std::uint8_t>().swap(rows);
    return result;
}

} // namespace kv::platform

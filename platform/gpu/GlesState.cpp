/*
 * Owns the EGL context and window surface, the off-screen back buffer, and a record of what is
 * bound in GL. createContext brings the driver to a known state and sets the record to match; the
 * bind and set helpers then skip calls that would change nothing. That works as long as GL state
 * is changed through these helpers, or the record is corrected afterwards. Drawing goes to the
 * render texture or else the back buffer: applyTarget binds it with its viewport and scissor,
 * while flushConstants and settleBindings bring uniforms, attributes and texture up to date.
 */
#include "platform/gpu/GlesContextInternal.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <cstdio>
#include <cstring>

#include "platform/Log.h"

// The EGL context and surface, the back buffer and the target every draw goes to.
namespace kv::platform {

// Reading the EGL error also clears it, so this has to be the next EGL call after the one that
// failed. A bad match in eglMakeCurrent reads "eglMakeCurrent failed (EGL error 0x3009)".
std::string gles::eglErrorText(const char* what)
{
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%s failed (EGL error 0x%04X)", what, static_cast<unsigned>(eglGetError()));
    return buffer;
}

// Logs the driver's pending errors after `what`, while error checking is on.
void GlesContext::State::check(const char* what) const
{
    if (!errorChecking)
        return;
    // GL can hold several error flags at once and hands out one a call, hence the loop.
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
        char text[96];
        std::snprintf(text, sizeof text, "GPU: %s: GL error 0x%04X", what, static_cast<unsigned>(error));
        logError(text);
    }
}

bool GlesContext::State::makeCurrent()
{
    if (lost)
        return false;
    // current() is shared between states, so a switch to another context is noticed here and the
    // EGL call is skipped when nothing changed.
    if (current() != this) {
        if (!eglMakeCurrent(display, surface, surface, context))
            return false;
        current() = this;
    }
    return true;
}

// For a window the surface comes first, because createSurface picks the config the context must be
// made with. On failure, reason gets the text when it is not null; what was made so far stays for
// destroyContext.
bool GlesContext::State::createContext(std::string* reason)
{
    eglBindAPI(EGL_OPENGL_ES_API);
    if (window && !createSurface(reason))
        return false;
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
    context = eglCreateContext(display, window ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (context == EGL_NO_CONTEXT) {
        if (reason)
            *reason = gles::eglErrorText("eglCreateContext");
        return false;
    }
    // Both lines must precede makeCurrent: it refuses while lost is set, and a current() still
    // naming this state would make it skip binding the new context.
    current() = nullptr;
    lost = false;
    if (!makeCurrent()) {
        if (reason)
            *reason = gles::eglErrorText("eglMakeCurrent");
        return false;
    }
    // The swap interval belongs to the surface bound to the current context, so it can be set no
    // earlier than this.
    if (window)
        eglSwapInterval(display, vsync ? 1 : 0);
    const char* text = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    renderer = text ? text : "unknown";
    const char* vendor = reinterpret_cast<const char*>(glGetString(GL_VENDOR));
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // Goes into the program cache key, so binaries stored under another driver or version are not
    // found.
    driverIdentity = std::string(vendor ? vendor : "") + "\n" + renderer + "\n" + (version ? version : "");
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &binaryFormats);
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    s3tc = extensions && std::strstr(extensions, "GL_EXT_texture_compression_s3tc") != nullptr;
    const bool software = renderer.rfind("llvmpipe", 0) == 0 || renderer.rfind("softpipe", 0) == 0;
    // The choice is made once; a context created again after a loss keeps it.
    if (!decodeEtc2Chosen) {
        decodeEtc2 = software;
        decodeEtc2Chosen = true;
    }
#ifdef __GLIBC__
    // A software renderer keeps each texture's storage in the process heap. Once a large block is freed, glibc
    // raises the size from which it maps blocks on their own (up to 32 MiB), so later textures and file buffers
    // of a few MiB land in the heap and leave holes it never gives back (after ten battles a third of the heap
    // was free). A fixed threshold keeps blocks from 1 MiB (a 512 x 512 texture) mapped, returned when freed.
    static const bool mapped = software && mallopt(M_MMAP_THRESHOLD, 1 << 20) != 0;
    (void)mapped;
#endif
    glGenSamplers(static_cast<GLsizei>(samplers.size()), samplers.data());
    // The index encodes the sampler: bit 0 is linear, the remaining part modulo 3 the mip mode,
    // and 6 and up repeat. Index 9 is linear, (9 >> 1) % 3 = 1 and repeating, so it gets
    // GL_LINEAR_MIPMAP_NEAREST with GL_REPEAT.
    for (std::size_t i = 0; i < samplers.size(); ++i) {
        const bool linear = (i & 1) != 0;
        const int mip = static_cast<int>((i >> 1) % 3);
        const bool repeat = i >= 6;
        GLint minFilter = linear ? GL_LINEAR : GL_NEAREST;
        if (mip == 1)
            minFilter = linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
        else if (mip == 2)
            minFilter = linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
        glSamplerParameteri(samplers[i], GL_TEXTURE_MIN_FILTER, minFilter);
        glSamplerParameteri(samplers[i], GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
        glSamplerParameteri(samplers[i], GL_TEXTURE_WRAP_S, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
        glSamplerParameteri(samplers[i], GL_TEXTURE_WRAP_T, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // Pixel rows are packed without padding; the GL default of 4 would misread rows whose byte
    // length is no multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    unpackRowLength = 0;
    glActiveTexture(GL_TEXTURE0);
    boundTexture = boundSampler = wantedTexture = 0;
    attributeBindings = {};
    boundArrayBuffer = boundIndexBuffer = 0;
    // Neither this value nor the -1 sizes match a real request, so the first bind and the first
    // viewport do reach GL.
    boundFramebuffer = kUnknownFramebuffer;
    viewport = {-1, -1};
    // As the driver starts, and as set above.
    scissorTest = false;
    blendSource = GL_ONE;
    blendDestination = GL_ONE_MINUS_SRC_ALPHA;
    clearColour = {};
    clearDepth = 1;
    clearStencil = 0;
    return true;
}

bool GlesContext::State::createSurface(std::string* reason)
{
    const EGLint wanted[] = {EGL_SURFACE_TYPE,
                             EGL_WINDOW_BIT,
                             EGL_RENDERABLE_TYPE,
                             EGL_OPENGL_ES3_BIT,
                             EGL_RED_SIZE,
                             8,
                             EGL_GREEN_SIZE,
                             8,
                             EGL_BLUE_SIZE,
                             8,
                             EGL_ALPHA_SIZE,
                             8,
                             EGL_NONE};
    EGLint found = 0;
    // eglChooseConfig can succeed with no match at all, so the count is tested too.
    if (!eglChooseConfig(display, wanted, &config, 1, &found) || found < 1) {
        if (reason)
            *reason = "no EGL configuration draws OpenGL ES 3 into a window";
        return false;
    }
    // An extension entry point, so it has to be looked up at run time.
    auto createWindowSurface = reinterpret_cast<PFNEGLCREATEPLATFORMWINDOWSURFACEEXTPROC>(
        eglGetProcAddress("eglCreatePlatformWindowSurfaceEXT"));
    if (!createWindowSurface) {
        if (reason)
            *reason = "EGL offers no eglCreatePlatformWindowSurfaceEXT";
        return false;
    }
    surface = createWindowSurface(display, config, &nativeWindow, nullptr);
    if (surface == EGL_NO_SURFACE) {
        if (reason)
            *reason = gles::eglErrorText("eglCreatePlatformWindowSurfaceEXT");
        return false;
    }
    return true;
}

// Drops the names without deleting the GL objects, since it is meant for when the context is gone.
// The configured back buffer size stays, so requireBackBuffer can make the storage again in a new
// context.
void GlesContext::State::forgetObjects()
{
    framePresented = nullptr;
    keptFramebuffer = 0;
    keptColor = 0;
    kept = false;
    overlayProgram = 0;
    overlayTexture = 0;
    overlayVertices = 0;
    overlayUploaded.clear();
    vertexBuffers.clear();
    indexBuffers.clear();
    programs.clear();
    linked.clear();
    textures.clear();
    textureBytes = 0;
    currentProgram = nullptr;
    currentProgramId = 0;
    renderTexture = 0;
    scissor.reset();
    boundTexture = boundSampler = wantedTexture = 0;
    attributeBindings = {};
    boundArrayBuffer = boundIndexBuffer = 0;
    boundFramebuffer = kUnknownFramebuffer;
    viewport = {-1, -1};
    backFramebuffer = 0;
    backColor = 0;
    backAllocatedWidth = 0;
    backAllocatedHeight = 0;
}

void GlesContext::State::destroyContext()
{
    if (context != EGL_NO_CONTEXT) {
        if (current() == this) {
            // Deleting the sync needs the context current, so it comes before the release.
            if (framePresented)
                glDeleteSync(framePresented);
            // EGL puts off destroying a context while it is current, so it is released first.
            eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            current() = nullptr;
        }
        eglDestroyContext(display, context);
        context = EGL_NO_CONTEXT;
    }
    if (surface != EGL_NO_SURFACE) {
        eglDestroySurface(display, surface);
        surface = EGL_NO_SURFACE;
    }
    forgetObjects();
}

// Sets the size; the storage follows on first use (requireBackBuffer).
void GlesContext::State::makeBackBuffer(std::int32_t width, std::int32_t height)
{
    // A size of 0 x 0, as from a minimised window, becomes 1 x 1, which GL can allocate.
    backWidth = std::max(width, 1);
    backHeight = std::max(height, 1);
}

// Makes the storage at the configured size when it is missing or of another size; true when it did.
bool GlesContext::State::requireBackBuffer()
{
    // A window draws into its surface, which is framebuffer 0; backFramebuffer then stays 0.
    if (window)
        return false;
    if (backFramebuffer && backAllocatedWidth == backWidth && backAllocatedHeight == backHeight)
        return false;
    if (backFramebuffer) {
        // Deleting a bound framebuffer makes GL fall back to 0. The record must follow, or a new
        // framebuffer given the same number would seem bound already.
        forgetFramebuffer(backFramebuffer);
        glDeleteFramebuffers(1, &backFramebuffer);
        glDeleteRenderbuffers(1, &backColor);
    }
    glGenRenderbuffers(1, &backColor);
    glBindRenderbuffer(GL_RENDERBUFFER, backColor);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, backWidth, backHeight);
    glGenFramebuffers(1, &backFramebuffer);
    bindFramebuffer(backFramebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, backColor);
    backAllocatedWidth = backWidth;
    backAllocatedHeight = backHeight;
    ++backAllocations;
    // The new framebuffer is left bound, with viewport and scissor still those of the earlier
    // target; callers answer true with applyTarget.
    return true;
}

// Before drawing: the back buffer, when it is the target, has its storage at the configured size.
void GlesContext::State::prepareTarget()
{
    // applyTarget asks for the storage again, but by then it matches and the second request does
    // nothing.
    if (!renderTexture && requireBackBuffer())
        applyTarget();
}

std::int32_t GlesContext::State::targetHeight() const
{
    if (renderTexture) {
        const Texture* texture = textures.find(renderTexture);
        return texture ? texture->height : 0;
    }
    return backHeight;
}

// Changes nothing, unlike applyTarget: a render texture not yet drawn to may still answer 0 here.
GLuint GlesContext::State::targetFramebuffer() const
{
    if (renderTexture)
        if (const Texture* texture = textures.find(renderTexture))
            return texture->framebuffer;
    return backFramebuffer;
}

void GlesContext::State::applyTarget()
{
    if (!renderTexture)
        requireBackBuffer();
    // A window's surface follows the window's size; the view port follows the size configured.
    std::int32_t width = backWidth;
    std::int32_t height = backHeight;
    GLuint framebuffer = backFramebuffer;
    if (renderTexture) {
        Texture* found = textures.find(renderTexture);
        if (!found) {
            // The texture was disposed while it was the target: drawing returns to the back
            // buffer.
            renderTexture = 0;
        } else {
            Texture& texture = *found;
            // A texture gets its framebuffer the first time it is a target, so textures that are
            // just sampled cost none.
            if (!texture.framebuffer) {
                glGenFramebuffers(1, &texture.framebuffer);
                bindFramebuffer(texture.framebuffer);
                glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.name, 0);
            }
            framebuffer = texture.framebuffer;
            width = texture.width;
            height = texture.height;
        }
    }
    bindFramebuffer(framebuffer);
    setViewport(width, height);
    // Comes last, since the flip of the rectangle depends on renderTexture, which may have been
    // cleared above.
    applyScissor();
}

void GlesContext::State::applyScissor()
{
    setScissorTest(scissor.has_value());
    if (!scissor)
        return;
    // Our rectangles count rows from the top; the back buffer's GL rows count from the bottom. Texture
    // targets are drawn mirrored (see the class comment), so their rows already match.
    const std::int32_t y = renderTexture ? scissor->y : targetHeight() - scissor->y - scissor->height;
    glScissor(scissor->x, y, scissor->width, scissor->height);
}

// Needs the current program in use in GL, as setProgram leaves it, because glUniform writes to
// that one.
void GlesContext::State::flushConstants()
{
    Program* p = currentProgram;
    if (!p)
        return;
    // Uniforms live in the GL program, which handles with equal sources share. If another handle
    // sent its values last, all of this one's are sent again; sentFlip 0 equals neither 1 nor -1,
    // so the flip goes too.
    if (p->linked && p->linked->constantsOf != currentProgramId) {
        p->dirty = true;
        p->sentFlip = 0;
        p->linked->constantsOf = currentProgramId;
    }
    if (p->dirty) {
        if (p->vcLocation >= 0 && p->vcSize > 0)
            glUniform4fv(p->vcLocation, p->vcSize, p->vc.data());
        if (p->fcLocation >= 0 && p->fcSize > 0)
            glUniform4fv(p->fcLocation, p->fcSize, p->fc.data());
        p->dirty = false;
    }
    // Changing between texture and back buffer changes the flip alone, so it is sent apart from
    // the constants.
    const float flip = renderTexture ? -1.0f : 1.0f;
    if (p->flipLocation >= 0 && p->sentFlip != flip) {
        glUniform1f(p->flipLocation, flip);
        p->sentFlip = flip;
    }
}

// Sets both the read and the draw binding. Code that binds one of them on its own must put
// kUnknownFramebuffer in the record, as keepFrame does.
void GlesContext::State::bindFramebuffer(GLuint name)
{
    if (boundFramebuffer == name)
        return;
    glBindFramebuffer(GL_FRAMEBUFFER, name);
    boundFramebuffer = name;
}

void GlesContext::State::setViewport(GLsizei width, GLsizei height)
{
    if (viewport[0] == width && viewport[1] == height)
        return;
    glViewport(0, 0, width, height);
    viewport = {width, height};
}

void GlesContext::State::forgetFramebuffer(GLuint name)
{
    if (boundFramebuffer == name)
        boundFramebuffer = 0;
}

// Acts on texture unit 0, which createContext makes active.
void GlesContext::State::bindTexture(GLuint name)
{
    if (boundTexture == name)
        return;
    glBindTexture(GL_TEXTURE_2D, name);
    boundTexture = name;
}

// Left as the last upload set it: a label changed each frame uploads rows of the same stride each time.
void GlesContext::State::setUnpackRowLength(GLint pixels)
{
    if (unpackRowLength == pixels)
        return;
    glPixelStorei(GL_UNPACK_ROW_LENGTH, pixels);
    unpackRowLength = pixels;
}

// The scissor also clips blits, so keepFrame turns it off here and gets it back through
// applyTarget.
void GlesContext::State::setScissorTest(bool on)
{
    if (scissorTest == on)
        return;
    if (on)
        glEnable(GL_SCISSOR_TEST);
    else
        glDisable(GL_SCISSOR_TEST);
    scissorTest = on;
}

// The two factors are compared as a pair, as one GL call sets both.
void GlesContext::State::setBlend(GLenum source, GLenum destination)
{
    if (blendSource == source && blendDestination == destination)
        return;
    glBlendFunc(source, destination);
    blendSource = source;
    blendDestination = destination;
}

// A sampler bound to the unit overrides the texture's own filter and wrap settings; 0 lets those
// count again, as the overlay needs.
void GlesContext::State::bindSampler(GLuint name)
{
    if (boundSampler == name)
        return;
    glBindSampler(0, name);
    boundSampler = name;
}

// wantedTexture is cleared too, or settleBindings would bind the deleted name at a later draw.
void GlesContext::State::forgetTexture(GLuint name)
{
    if (boundTexture == name)
        boundTexture = 0;
    if (wantedTexture == name)
        wantedTexture = 0;
}

// glVertexAttribPointer takes the buffer bound here at the time of its call, so the bind has to
// come before it.
void GlesContext::State::bindArrayBuffer(GLuint name)
{
    if (boundArrayBuffer == name)
        return;
    glBindBuffer(GL_ARRAY_BUFFER, name);
    boundArrayBuffer = name;
}

void GlesContext::State::bindIndexBuffer(GLuint name)
{
    if (boundIndexBuffer == name)
        return;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, name);
    boundIndexBuffer = name;
}

void GlesContext::State::forgetBuffer(GLuint name)
{
    // GL may hand out a deleted buffer's number again, and a stale record would then pass the new
    // buffer off as already bound.
    if (boundArrayBuffer == name)
        boundArrayBuffer = 0;
    if (boundIndexBuffer == name)
        boundIndexBuffer = 0;
    // The attribute keeps being enabled, now reading no buffer.
    for (Attribute& attribute : attributeBindings)
        if (attribute.buffer == name)
            attribute.buffer = 0, attribute.size = 0;
}

// Brings GL in line with what the next draw wants. Arrays left over from an earlier draw are
// switched off; enabling the wanted ones is not done here.
void GlesContext::State::settleBindings()
{
    for (std::size_t i = 0; i < attributeBindings.size(); ++i) {
        Attribute& attribute = attributeBindings[i];
        if (attribute.enabled && !attribute.wanted) {
            glDisableVertexAttribArray(static_cast<GLuint>(i));
            attribute.enabled = false;
        }
    }
    // A program that samples nothing cannot see what is bound.
    if (currentProgram && currentProgram->samples)
        bindTexture(wantedTexture);
}

} // namespace kv::platform

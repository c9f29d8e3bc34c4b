#include "platform/gpu/GlesContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <unordered_map>

#include "platform/Log.h"
#include "platform/gpu/CompressedTexture.h"
#include "platform/gpu/ProgramBinaryCache.h"

namespace kv::platform {
namespace {

constexpr std::int32_t kMaxAttributes = 8;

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
    return GL_ONE;
}

std::string eglErrorText(const char* what)
{
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%s failed (EGL error 0x%04X)", what, static_cast<unsigned>(eglGetError()));
    return buffer;
}

// Renames the program's main so that a wrapper can mirror the clip position for texture targets.
std::string wrapVertexSource(const std::string& source)
{
    std::string result;
    std::size_t body = 0;
    if (source.rfind("#version", 0) == 0) {
        body = source.find('\n');
        body = body == std::string::npos ? source.size() : body + 1;
        result.append(source, 0, body);
    } else {
        result += "#version 300 es\n";
    }
    result += "uniform float kv_flipY;\n#define main kv_userMain\n";
    result.append(source, body, std::string::npos);
    result += "\n#undef main\nvoid main() { kv_userMain(); gl_Position.y *= kv_flipY; }\n";
    return result;
}

GLuint compileShader(GLenum stage, const std::string& source)
{
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        std::array<char, 2048> log{};
        glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        glDeleteShader(shader);
        throw std::runtime_error(std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                                 " shader does not compile: " + log.data());
    }
    return shader;
}

} // namespace

struct GlesContext::State {
    struct VertexBuffer {
        GLuint name = 0;
        std::int32_t floatsPerVertex = 0;
        std::int32_t numVertices = 0;
    };
    struct IndexBuffer {
        GLuint name = 0;
        std::int32_t numIndices = 0;
    };
    // Constants live here and go to the GPU before a draw: a uniform array is set reliably only as a whole
    // from its first element.
    struct Program {
        GLuint name = 0;
        GLint vcLocation = -1;
        GLint fcLocation = -1;
        GLint flipLocation = -1;
        std::int32_t vcSize = 0;
        std::int32_t fcSize = 0;
        std::vector<float> vc;
        std::vector<float> fc;
        bool dirty = true;
    };
    struct Texture {
        GLuint name = 0;
        GLuint framebuffer = 0;
        std::int32_t width = 0;
        std::int32_t height = 0;
        std::int32_t mipLevels = 1;
        TextureFormat format = TextureFormat::BGRA;
        bool rectangle = false;
        // Storage fixed at creation (glTexStorage2D); compressed textures get theirs from their first upload.
        bool immutable = true;
    };

    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    bool lost = false;
    // A window's surface: the default framebuffer is the back buffer and present() swaps.
    bool window = false;
    unsigned long nativeWindow = 0;
    EGLConfig config = nullptr;
    EGLSurface surface = EGL_NO_SURFACE;
    bool vsync = true;
    bool keepLastFrame = false;
    GLuint keptFramebuffer = 0;
    GLuint keptColor = 0;
    std::int32_t keptWidth = 0;
    std::int32_t keptHeight = 0;
    bool kept = false;
    std::int32_t readBacks = 0;
    std::function<bool(PixelBuffer&)> overlaySource;
    PixelBuffer overlayPixels;
    // What the overlay texture holds, so an unchanged overlay is not uploaded again.
    std::vector<std::uint8_t> overlayUploaded;
    GLuint overlayProgram = 0;
    GLuint overlayTexture = 0;
    GLuint overlayVertices = 0;
    std::string renderer;
    bool s3tc = false;
    bool errorChecking = false;
    // Vendor, renderer and version: a program binary is only good for the driver that made it.
    std::string driverIdentity;
    GLint binaryFormats = 0;
    std::optional<ProgramBinaryCache> programCache;
    std::int32_t programsCompiled = 0;
    std::int32_t programsLoaded = 0;

    // The back buffer's storage is made when something is first drawn into or read from it, at the size last
    // configured: start-up configures it more than once (a placeholder size first), and each allocation of a
    // software renderer's buffer costs page faults and a clear.
    GLuint backFramebuffer = 0;
    GLuint backColor = 0;
    std::int32_t backWidth = 0;
    std::int32_t backHeight = 0;
    std::int32_t backAllocatedWidth = 0;
    std::int32_t backAllocatedHeight = 0;
    std::int32_t backAllocations = 0;

    std::uint32_t nextId = 0;
    std::unordered_map<std::uint32_t, VertexBuffer> vertexBuffers;
    std::unordered_map<std::uint32_t, IndexBuffer> indexBuffers;
    std::unordered_map<std::uint32_t, Program> programs;
    std::unordered_map<std::uint32_t, Texture> textures;
    std::array<GLuint, 12> samplers{};

    Program* currentProgram = nullptr;
    std::uint32_t renderTexture = 0;
    std::optional<ScissorRect> scissor;

    static State*& current()
    {
        static State* state = nullptr;
        return state;
    }

    // Logs the driver's pending errors after `what`, while error checking is on.
    void check(const char* what) const
    {
        if (!errorChecking)
            return;
        for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
            char text[96];
            std::snprintf(text, sizeof text, "GPU: %s: GL error 0x%04X", what, static_cast<unsigned>(error));
            logError(text);
        }
    }

    bool makeCurrent()
    {
        if (lost)
            return false;
        if (current() != this) {
            if (!eglMakeCurrent(display, surface, surface, context))
                return false;
            current() = this;
        }
        return true;
    }

    bool createContext(std::string* reason)
    {
        eglBindAPI(EGL_OPENGL_ES_API);
        if (window && !createSurface(reason))
            return false;
        const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
        context = eglCreateContext(display, window ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
        if (context == EGL_NO_CONTEXT) {
            if (reason)
                *reason = eglErrorText("eglCreateContext");
            return false;
        }
        current() = nullptr;
        lost = false;
        if (!makeCurrent()) {
            if (reason)
                *reason = eglErrorText("eglMakeCurrent");
            return false;
        }
        if (window)
            eglSwapInterval(display, vsync ? 1 : 0);
        const char* text = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        renderer = text ? text : "unknown";
        const char* vendor = reinterpret_cast<const char*>(glGetString(GL_VENDOR));
        const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        driverIdentity = std::string(vendor ? vendor : "") + "\n" + renderer + "\n" + (version ? version : "");
        glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &binaryFormats);
        const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
        s3tc = extensions && std::strstr(extensions, "GL_EXT_texture_compression_s3tc") != nullptr;
        glGenSamplers(static_cast<GLsizei>(samplers.size()), samplers.data());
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
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        return true;
    }

    bool createSurface(std::string* reason)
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
        if (!eglChooseConfig(display, wanted, &config, 1, &found) || found < 1) {
            if (reason)
                *reason = "no EGL configuration draws OpenGL ES 3 into a window";
            return false;
        }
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
                *reason = eglErrorText("eglCreatePlatformWindowSurfaceEXT");
            return false;
        }
        return true;
    }

    // Before a swap, while screenshots are wanted: the frame is copied on the GPU to stay readable.
    void keepFrame()
    {
        if (!keptFramebuffer || keptWidth != backWidth || keptHeight != backHeight) {
            if (keptFramebuffer) {
                glDeleteFramebuffers(1, &keptFramebuffer);
                glDeleteRenderbuffers(1, &keptColor);
            }
            glGenRenderbuffers(1, &keptColor);
            glBindRenderbuffer(GL_RENDERBUFFER, keptColor);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, backWidth, backHeight);
            glGenFramebuffers(1, &keptFramebuffer);
            glBindFramebuffer(GL_FRAMEBUFFER, keptFramebuffer);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, keptColor);
            keptWidth = backWidth;
            keptHeight = backHeight;
        }
        glDisable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, keptFramebuffer);
        glBlitFramebuffer(0, 0, backWidth, backHeight, 0, 0, backWidth, backHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        kept = true;
        applyTarget();
    }

    // The native layer above the frame, blended on the GPU.
    void drawOverlay()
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
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, backWidth, backHeight);
        glDisable(GL_SCISSOR_TEST);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, overlayTexture);
        glBindSampler(0, 0);
        if (upload) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, backWidth, backHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
            overlayUploaded = rgba;
        }
        glUseProgram(overlayProgram);
        glBindBuffer(GL_ARRAY_BUFFER, overlayVertices);
        for (GLuint i = 0; i < kMaxAttributes; ++i)
            glDisableVertexAttribArray(i);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
        // Composited onto transparent black, the overlay comes out premultiplied.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        glDisableVertexAttribArray(0);
        // The scene graph sets its own state again for the next frame.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        currentProgram = nullptr;
        applyTarget();
    }

    bool makeOverlayProgram()
    {
        static const char* vertexSource = "#version 300 es\n"
                                          "layout(location = 0) in vec2 corner;\n"
                                          "out vec2 uv;\n"
                                          "void main() { uv = vec2(corner.x, 1.0 - corner.y);\n"
                                          "  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0); }\n";
        static const char* fragmentSource = "#version 300 es\n"
                                            "precision mediump float;\n"
                                            "uniform sampler2D image;\n"
                                            "in vec2 uv;\n"
                                            "out vec4 color;\n"
                                            "void main() { color = texture(image, uv); }\n";
        const GLuint vertex = compileShader(GL_VERTEX_SHADER, vertexSource);
        const GLuint fragment = vertex ? compileShader(GL_FRAGMENT_SHADER, fragmentSource) : 0;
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
        glBindTexture(GL_TEXTURE_2D, overlayTexture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        const float corners[] = {0, 0, 1, 0, 0, 1, 1, 1};
        glGenBuffers(1, &overlayVertices);
        glBindBuffer(GL_ARRAY_BUFFER, overlayVertices);
        glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
        return true;
    }

    void forgetObjects()
    {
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
        textures.clear();
        currentProgram = nullptr;
        renderTexture = 0;
        scissor.reset();
        backFramebuffer = 0;
        backColor = 0;
        backAllocatedWidth = 0;
        backAllocatedHeight = 0;
    }

    void destroyContext()
    {
        if (context != EGL_NO_CONTEXT) {
            if (current() == this) {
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
    void makeBackBuffer(std::int32_t width, std::int32_t height)
    {
        backWidth = std::max(width, 1);
        backHeight = std::max(height, 1);
    }

    // Makes the storage at the configured size when it is missing or of another size; true when it did.
    bool requireBackBuffer()
    {
        if (window)
            return false;
        if (backFramebuffer && backAllocatedWidth == backWidth && backAllocatedHeight == backHeight)
            return false;
        if (backFramebuffer) {
            glDeleteFramebuffers(1, &backFramebuffer);
            glDeleteRenderbuffers(1, &backColor);
        }
        glGenRenderbuffers(1, &backColor);
        glBindRenderbuffer(GL_RENDERBUFFER, backColor);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, backWidth, backHeight);
        glGenFramebuffers(1, &backFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, backFramebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, backColor);
        backAllocatedWidth = backWidth;
        backAllocatedHeight = backHeight;
        ++backAllocations;
        return true;
    }

    // Before drawing: the back buffer, when it is the target, has its storage at the configured size.
    void prepareTarget()
    {
        if (!renderTexture && requireBackBuffer())
            applyTarget();
    }

    std::int32_t targetHeight() const
    {
        if (renderTexture) {
            auto it = textures.find(renderTexture);
            return it == textures.end() ? 0 : it->second.height;
        }
        return backHeight;
    }

    void applyTarget()
    {
        if (!renderTexture)
            requireBackBuffer();
        // A window's surface follows the window's size; the view port follows the size configured.
        std::int32_t width = backWidth;
        std::int32_t height = backHeight;
        GLuint framebuffer = backFramebuffer;
        if (renderTexture) {
            auto it = textures.find(renderTexture);
            if (it == textures.end()) {
                renderTexture = 0;
            } else {
                Texture& texture = it->second;
                if (!texture.framebuffer) {
                    glGenFramebuffers(1, &texture.framebuffer);
                    glBindFramebuffer(GL_FRAMEBUFFER, texture.framebuffer);
                    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.name, 0);
                }
                framebuffer = texture.framebuffer;
                width = texture.width;
                height = texture.height;
            }
        }
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(0, 0, width, height);
        applyScissor();
        if (currentProgram)
            currentProgram->dirty = true;
    }

    void applyScissor()
    {
        if (!scissor) {
            glDisable(GL_SCISSOR_TEST);
            return;
        }
        glEnable(GL_SCISSOR_TEST);
        // Our rectangles count rows from the top; the back buffer's GL rows count from the bottom. Texture
        // targets are drawn mirrored (see the class comment), so their rows already match.
        const std::int32_t y = renderTexture ? scissor->y : targetHeight() - scissor->y - scissor->height;
        glScissor(scissor->x, y, scissor->width, scissor->height);
    }

    void flushConstants()
    {
        Program* p = currentProgram;
        if (!p || !p->dirty)
            return;
        if (p->vcLocation >= 0 && p->vcSize > 0)
            glUniform4fv(p->vcLocation, p->vcSize, p->vc.data());
        if (p->fcLocation >= 0 && p->fcSize > 0)
            glUniform4fv(p->fcLocation, p->fcSize, p->fc.data());
        if (p->flipLocation >= 0)
            glUniform1f(p->flipLocation, renderTexture ? -1.0f : 1.0f);
        p->dirty = false;
    }
};

std::unique_ptr<GlesContext> GlesContext::createHeadless(std::int32_t width, std::int32_t height, std::string* reason)
{
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        if (reason)
            *reason = "EGL offers no eglGetPlatformDisplayEXT";
        return nullptr;
    }
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) {
        if (reason)
            *reason = eglErrorText("eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA)");
        return nullptr;
    }
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) {
        if (reason)
            *reason = eglErrorText("eglInitialize");
        return nullptr;
    }
    auto state = std::make_unique<State>();
    state->display = display;
    if (!state->createContext(reason))
        return nullptr;
    state->makeBackBuffer(width, height);
    return std::unique_ptr<GlesContext>(new GlesContext(std::move(state)));
}

std::unique_ptr<GlesContext> GlesContext::createForWindow(const WindowTarget& target, std::int32_t width,
                                                          std::int32_t height, std::string* reason)
{
    if (!target.x11Display || !target.x11Window) {
        if (reason)
            *reason = "no X11 window to draw into";
        return nullptr;
    }
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        if (reason)
            *reason = "EGL offers no eglGetPlatformDisplayEXT";
        return nullptr;
    }
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_X11_KHR, target.x11Display, nullptr);
    if (display == EGL_NO_DISPLAY) {
        if (reason)
            *reason = eglErrorText("eglGetPlatformDisplayEXT(EGL_PLATFORM_X11_KHR)");
        return nullptr;
    }
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) {
        if (reason)
            *reason = eglErrorText("eglInitialize");
        return nullptr;
    }
    auto state = std::make_unique<State>();
    state->display = display;
    state->window = true;
    state->nativeWindow = target.x11Window;
    state->vsync = target.vsync;
    state->keepLastFrame = target.keepLastFrame;
    if (!state->createContext(reason)) {
        state->destroyContext();
        return nullptr;
    }
    state->makeBackBuffer(width, height);
    return std::unique_ptr<GlesContext>(new GlesContext(std::move(state)));
}

bool GlesContext::presentsToWindow() const { return m_state->window; }

std::int32_t GlesContext::readBacks() const { return m_state->readBacks; }

void GlesContext::setOverlaySource(std::function<bool(PixelBuffer&)> source)
{
    m_state->overlaySource = std::move(source);
}

GlesContext::GlesContext(std::unique_ptr<State> state)
    : m_state(std::move(state))
{
}

GlesContext::~GlesContext()
{
    if (m_state->makeCurrent())
        glDeleteSamplers(static_cast<GLsizei>(m_state->samplers.size()), m_state->samplers.data());
    m_state->destroyContext();
    // EGL keeps a display per native one: left initialised, it would outlive the X connection it was made for
    // and be handed out again for a new connection at the same address.
    if (m_state->window)
        eglTerminate(m_state->display);
}

std::string GlesContext::driverInfo() const
{
    return m_state->lost ? "Disposed" : "OpenGL ES (" + m_state->renderer + ")";
}

bool GlesContext::isLost() const { return m_state->lost; }

std::int32_t GlesContext::backBufferAllocations() const { return m_state->backAllocations; }

void GlesContext::setProgramCache(std::optional<ProgramBinaryCache> cache) { m_state->programCache = std::move(cache); }

std::int32_t GlesContext::programsCompiled() const { return m_state->programsCompiled; }

std::int32_t GlesContext::programsLoadedFromCache() const { return m_state->programsLoaded; }

void GlesContext::setEnableErrorChecking(bool value) { m_state->errorChecking = value; }

bool GlesContext::enableErrorChecking() const { return m_state->errorChecking; }

void GlesContext::loseContext()
{
    if (m_state->lost)
        return;
    m_state->destroyContext();
    m_state->lost = true;
}

void GlesContext::restoreContext()
{
    if (!m_state->lost)
        return;
    std::string reason;
    if (!m_state->createContext(&reason)) {
        logError("GPU context could not be restored: " + reason);
        m_state->lost = true;
        return;
    }
    m_state->makeBackBuffer(m_state->backWidth, m_state->backHeight);
}

void GlesContext::configureBackBuffer(std::int32_t width, std::int32_t height, std::int32_t)
{
    if (!m_state->makeCurrent())
        return;
    m_state->makeBackBuffer(width, height);
}

std::int32_t GlesContext::backBufferWidth() const { return m_state->backWidth; }
std::int32_t GlesContext::backBufferHeight() const { return m_state->backHeight; }

VertexBufferHandle GlesContext::createVertexBuffer(std::int32_t numVertices, std::int32_t floatsPerVertex)
{
    if (!m_state->makeCurrent())
        return {};
    State::VertexBuffer buffer;
    buffer.floatsPerVertex = floatsPerVertex;
    buffer.numVertices = numVertices;
    glGenBuffers(1, &buffer.name);
    glBindBuffer(GL_ARRAY_BUFFER, buffer.name);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(numVertices) * floatsPerVertex * 4, nullptr, GL_STATIC_DRAW);
    const std::uint32_t id = ++m_state->nextId;
    m_state->vertexBuffers.emplace(id, buffer);
    return VertexBufferHandle{id};
}

void GlesContext::uploadVertexBuffer(VertexBufferHandle handle, std::span<const float> data, std::int32_t startVertex,
                                     std::int32_t numVertices)
{
    if (!m_state->makeCurrent())
        return;
    auto it = m_state->vertexBuffers.find(handle.id);
    if (it == m_state->vertexBuffers.end() || startVertex < 0 || numVertices <= 0 ||
        startVertex + numVertices > it->second.numVertices)
        return;
    const std::size_t floats =
        static_cast<std::size_t>(numVertices) * static_cast<std::size_t>(it->second.floatsPerVertex);
    if (data.size() < floats)
        return;
    glBindBuffer(GL_ARRAY_BUFFER, it->second.name);
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(startVertex) * it->second.floatsPerVertex * 4,
                    static_cast<GLsizeiptr>(floats * 4), data.data());
    m_state->check("uploadVertexBuffer");
}

void GlesContext::orphanVertexBuffer(VertexBufferHandle handle)
{
    if (!m_state->makeCurrent())
        return;
    auto it = m_state->vertexBuffers.find(handle.id);
    if (it == m_state->vertexBuffers.end())
        return;
    glBindBuffer(GL_ARRAY_BUFFER, it->second.name);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(it->second.numVertices) * it->second.floatsPerVertex * 4,
                 nullptr, GL_DYNAMIC_DRAW);
}

void GlesContext::disposeVertexBuffer(VertexBufferHandle handle)
{
    auto it = m_state->vertexBuffers.find(handle.id);
    if (it == m_state->vertexBuffers.end())
        return;
    if (m_state->makeCurrent())
        glDeleteBuffers(1, &it->second.name);
    m_state->vertexBuffers.erase(it);
}

IndexBufferHandle GlesContext::createIndexBuffer(std::int32_t numIndices)
{
    if (!m_state->makeCurrent())
        return {};
    State::IndexBuffer buffer;
    buffer.numIndices = numIndices;
    glGenBuffers(1, &buffer.name);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer.name);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(numIndices) * 2, nullptr, GL_STATIC_DRAW);
    const std::uint32_t id = ++m_state->nextId;
    m_state->indexBuffers.emplace(id, buffer);
    return IndexBufferHandle{id};
}

void GlesContext::uploadIndexBuffer(IndexBufferHandle handle, std::span<const std::uint16_t> data,
                                    std::int32_t startOffset, std::int32_t count)
{
    if (!m_state->makeCurrent())
        return;
    auto it = m_state->indexBuffers.find(handle.id);
    if (it == m_state->indexBuffers.end() || startOffset < 0 || count <= 0 ||
        startOffset + count > it->second.numIndices || data.size() < static_cast<std::size_t>(count))
        return;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, it->second.name);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(startOffset) * 2, static_cast<GLsizeiptr>(count) * 2,
                    data.data());
    m_state->check("uploadIndexBuffer");
}

void GlesContext::disposeIndexBuffer(IndexBufferHandle handle)
{
    auto it = m_state->indexBuffers.find(handle.id);
    if (it == m_state->indexBuffers.end())
        return;
    if (m_state->makeCurrent())
        glDeleteBuffers(1, &it->second.name);
    m_state->indexBuffers.erase(it);
}

ProgramHandle GlesContext::createProgram(const std::string& vertexSource, const std::string& fragmentSource)
{
    if (!m_state->makeCurrent())
        return {};
    const std::string wrappedVertex = wrapVertexSource(vertexSource);
    State::Program program;
    const bool cached = m_state->programCache && m_state->binaryFormats > 0;
    const std::string key =
        cached ? ProgramBinaryCache::key(m_state->driverIdentity, wrappedVertex, fragmentSource) : std::string();
    if (cached) {
        if (auto entry = m_state->programCache->load(key)) {
            program.name = glCreateProgram();
            glProgramBinary(program.name, entry->format, entry->binary.data(),
                            static_cast<GLsizei>(entry->binary.size()));
            GLint loaded = 0;
            glGetProgramiv(program.name, GL_LINK_STATUS, &loaded);
            if (loaded) {
                ++m_state->programsLoaded;
            } else {
                // The driver refuses it (an update it cannot tell by its strings): compile and store afresh.
                logWarning("program cache: the driver refused a stored program; compiling it");
                glDeleteProgram(program.name);
                program.name = 0;
            }
        }
    }
    if (!program.name) {
        GLuint vertex = compileShader(GL_VERTEX_SHADER, wrappedVertex);
        GLuint fragment = 0;
        try {
            fragment = compileShader(GL_FRAGMENT_SHADER, fragmentSource);
        } catch (...) {
            glDeleteShader(vertex);
            throw;
        }
        program.name = glCreateProgram();
        if (cached)
            glProgramParameteri(program.name, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
        glAttachShader(program.name, vertex);
        glAttachShader(program.name, fragment);
        glLinkProgram(program.name);
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        GLint ok = 0;
        glGetProgramiv(program.name, GL_LINK_STATUS, &ok);
        if (!ok) {
            std::array<char, 2048> log{};
            glGetProgramInfoLog(program.name, static_cast<GLsizei>(log.size()), nullptr, log.data());
            glDeleteProgram(program.name);
            throw std::runtime_error(std::string("program does not link: ") + log.data());
        }
        ++m_state->programsCompiled;
        if (cached) {
            GLint length = 0;
            glGetProgramiv(program.name, GL_PROGRAM_BINARY_LENGTH, &length);
            if (length > 0) {
                ProgramBinaryCache::Entry entry;
                entry.binary.resize(static_cast<std::size_t>(length));
                GLenum format = 0;
                GLsizei written = 0;
                glGetProgramBinary(program.name, length, &written, &format, entry.binary.data());
                entry.binary.resize(static_cast<std::size_t>(std::max<GLsizei>(written, 0)));
                entry.format = format;
                if (!entry.binary.empty())
                    m_state->programCache->store(key, entry);
            }
        }
    }
    GLint uniforms = 0;
    glGetProgramiv(program.name, GL_ACTIVE_UNIFORMS, &uniforms);
    for (GLint i = 0; i < uniforms; ++i) {
        char name[64] = {};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program.name, static_cast<GLuint>(i), sizeof name, nullptr, &size, &type, name);
        if (std::strncmp(name, "vc", 2) == 0 && (name[2] == 0 || name[2] == '['))
            program.vcSize = size;
        else if (std::strncmp(name, "fc", 2) == 0 && (name[2] == 0 || name[2] == '['))
            program.fcSize = size;
    }
    program.vcLocation = glGetUniformLocation(program.name, "vc");
    program.fcLocation = glGetUniformLocation(program.name, "fc");
    program.flipLocation = glGetUniformLocation(program.name, "kv_flipY");
    program.vc.assign(static_cast<std::size_t>(program.vcSize) * 4, 0.0f);
    program.fc.assign(static_cast<std::size_t>(program.fcSize) * 4, 0.0f);
    const GLint sampler = glGetUniformLocation(program.name, "fs0");
    if (sampler >= 0) {
        glUseProgram(program.name);
        glUniform1i(sampler, 0);
        if (m_state->currentProgram)
            glUseProgram(m_state->currentProgram->name);
    }
    const std::uint32_t id = ++m_state->nextId;
    m_state->programs.emplace(id, std::move(program));
    return ProgramHandle{id};
}

void GlesContext::disposeProgram(ProgramHandle handle)
{
    auto it = m_state->programs.find(handle.id);
    if (it == m_state->programs.end())
        return;
    if (m_state->currentProgram == &it->second)
        m_state->currentProgram = nullptr;
    if (m_state->makeCurrent())
        glDeleteProgram(it->second.name);
    m_state->programs.erase(it);
}

void GlesContext::setProgram(ProgramHandle handle)
{
    if (!m_state->makeCurrent())
        return;
    auto it = m_state->programs.find(handle.id);
    State::Program* program = it == m_state->programs.end() ? nullptr : &it->second;
    if (program == m_state->currentProgram)
        return;
    m_state->currentProgram = program;
    glUseProgram(program ? program->name : 0);
    if (program)
        program->dirty = true;
}

void GlesContext::setVertexConstants(std::int32_t firstRegister, const float* data, std::int32_t count)
{
    State::Program* p = m_state->currentProgram;
    if (!p || m_state->lost || firstRegister < 0 || count <= 0)
        return;
    const std::int32_t n = std::min(count, p->vcSize - firstRegister);
    if (n <= 0)
        return;
    std::copy(data, data + n * 4, p->vc.begin() + firstRegister * 4);
    p->dirty = true;
}

void GlesContext::setFragmentConstants(std::int32_t firstRegister, const float* data, std::int32_t count)
{
    State::Program* p = m_state->currentProgram;
    if (!p || m_state->lost || firstRegister < 0 || count <= 0)
        return;
    const std::int32_t n = std::min(count, p->fcSize - firstRegister);
    if (n <= 0)
        return;
    std::copy(data, data + n * 4, p->fc.begin() + firstRegister * 4);
    p->dirty = true;
}

void GlesContext::setVertexAttribute(std::int32_t index, VertexBufferHandle handle, std::int32_t offset,
                                     VertexFormat format)
{
    if (!m_state->makeCurrent() || index < 0 || index >= kMaxAttributes)
        return;
    auto it = m_state->vertexBuffers.find(handle.id);
    if (it == m_state->vertexBuffers.end()) {
        glDisableVertexAttribArray(static_cast<GLuint>(index));
        return;
    }
    glBindBuffer(GL_ARRAY_BUFFER, it->second.name);
    glVertexAttribPointer(static_cast<GLuint>(index), static_cast<GLint>(format), GL_FLOAT, GL_FALSE,
                          it->second.floatsPerVertex * 4,
                          reinterpret_cast<const void*>(static_cast<std::uintptr_t>(offset) * 4));
    glEnableVertexAttribArray(static_cast<GLuint>(index));
}

void GlesContext::clearVertexAttribute(std::int32_t index)
{
    if (!m_state->makeCurrent() || index < 0 || index >= kMaxAttributes)
        return;
    glDisableVertexAttribArray(static_cast<GLuint>(index));
}

TextureHandle GlesContext::createTexture(std::int32_t width, std::int32_t height, TextureFormat format, bool,
                                         std::int32_t mipLevels)
{
    if (!m_state->makeCurrent() || width <= 0 || height <= 0)
        return {};
    State::Texture texture;
    texture.width = width;
    texture.height = height;
    texture.mipLevels = std::max(mipLevels, 1);
    texture.format = format;
    glGenTextures(1, &texture.name);
    glBindTexture(GL_TEXTURE_2D, texture.name);
    if (format == TextureFormat::BGRA || format == TextureFormat::BGRAPacked4444) {
        glTexStorage2D(GL_TEXTURE_2D, texture.mipLevels, format == TextureFormat::BGRA ? GL_RGBA8 : GL_RGBA4, width,
                       height);
    } else {
        texture.immutable = false;
        texture.mipLevels = 1;
    }
    const std::uint32_t id = ++m_state->nextId;
    m_state->textures.emplace(id, texture);
    return TextureHandle{id};
}

TextureHandle GlesContext::createRectangleTexture(std::int32_t width, std::int32_t height, TextureFormat format,
                                                  bool optimizeForRenderToTexture)
{
    // OpenGL ES 3 takes any size; a rectangle texture is a one-level texture that is never asked to repeat.
    const TextureHandle handle = createTexture(width, height, format, optimizeForRenderToTexture, 1);
    if (handle)
        m_state->textures[handle.id].rectangle = true;
    return handle;
}

bool GlesContext::isRectangleTexture(TextureHandle handle) const
{
    auto it = m_state->textures.find(handle.id);
    return it != m_state->textures.end() && it->second.rectangle;
}

bool GlesContext::hasTexture(TextureHandle handle) const { return m_state->textures.count(handle.id) != 0; }

bool GlesContext::uploadCompressedTexture(TextureHandle handle, std::span<const std::uint8_t> bytes, std::size_t offset)
{
    if (!m_state->makeCurrent())
        return false;
    auto it = m_state->textures.find(handle.id);
    if (it == m_state->textures.end())
        return false;
    State::Texture& texture = it->second;
    CompressedTextureFile file;
    std::string error;
    if (!CompressedTextureFile::parse(bytes, offset, file, error)) {
        logError(error);
        return false;
    }
    if (file.width != texture.width || file.height != texture.height) {
        logError("compressed texture: file of " + std::to_string(file.width) + "x" + std::to_string(file.height) +
                 " does not fit a texture of " + std::to_string(texture.width) + "x" + std::to_string(texture.height));
        return false;
    }
    BlockFormat blocks{};
    const bool compressed = file.blockFormat(blocks);
    if (texture.immutable && compressed) {
        logError("compressed texture: block data cannot go into a plain colour texture");
        return false;
    }
    while (glGetError() != GL_NO_ERROR) { }
    glBindTexture(GL_TEXTURE_2D, texture.name);
    std::int32_t levels = static_cast<std::int32_t>(file.levels.size());
    if (texture.immutable)
        levels = std::min(levels, texture.mipLevels);
    std::vector<std::uint8_t> decoded;
    for (std::int32_t k = 0; k < levels; ++k) {
        const CompressedLevel& level = file.levels[static_cast<std::size_t>(k)];
        if (!compressed) {
            if (texture.immutable)
                glTexSubImage2D(GL_TEXTURE_2D, k, 0, 0, level.width, level.height, GL_RGBA, GL_UNSIGNED_BYTE,
                                level.data.data());
            else
                glTexImage2D(GL_TEXTURE_2D, k, GL_RGBA8, level.width, level.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                             level.data.data());
            continue;
        }
        GLenum internal = 0;
        switch (blocks) {
        case BlockFormat::Etc2Rgb:
            internal = GL_COMPRESSED_RGB8_ETC2;
            break;
        case BlockFormat::Etc2RgbaEac:
            internal = GL_COMPRESSED_RGBA8_ETC2_EAC;
            break;
        case BlockFormat::Dxt1:
            internal = m_state->s3tc ? 0x83F0u /* COMPRESSED_RGB_S3TC_DXT1 */ : 0;
            break;
        case BlockFormat::Dxt5:
            internal = m_state->s3tc ? 0x83F3u /* COMPRESSED_RGBA_S3TC_DXT5 */ : 0;
            break;
        }
        if (internal) {
            glCompressedTexImage2D(GL_TEXTURE_2D, k, internal, level.width, level.height, 0,
                                   static_cast<GLsizei>(level.data.size()), level.data.data());
        } else {
            decompressDxt(blocks, level.data, level.width, level.height, decoded);
            glTexImage2D(GL_TEXTURE_2D, k, GL_RGBA8, level.width, level.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         decoded.data());
        }
    }
    if (!texture.immutable) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
        texture.mipLevels = levels;
    }
    if (const GLenum glError = glGetError(); glError != GL_NO_ERROR) {
        char text[80];
        std::snprintf(text, sizeof text, "compressed texture: upload failed (GL error 0x%04X)", glError);
        logError(text);
        return false;
    }
    return true;
}

void GlesContext::uploadTexture(TextureHandle handle, std::int32_t mipLevel, std::int32_t width, std::int32_t height,
                                std::span<const std::uint8_t> rgba)
{
    if (!m_state->makeCurrent())
        return;
    auto it = m_state->textures.find(handle.id);
    if (it == m_state->textures.end() || mipLevel < 0 || mipLevel >= it->second.mipLevels || width <= 0 ||
        height <= 0 || rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return;
    const std::int32_t levelWidth = std::max(it->second.width >> mipLevel, 1);
    const std::int32_t levelHeight = std::max(it->second.height >> mipLevel, 1);
    glBindTexture(GL_TEXTURE_2D, it->second.name);
    glTexSubImage2D(GL_TEXTURE_2D, mipLevel, 0, 0, std::min(width, levelWidth), std::min(height, levelHeight), GL_RGBA,
                    GL_UNSIGNED_BYTE, rgba.data());
    m_state->check("uploadTexture");
}

void GlesContext::disposeTexture(TextureHandle handle)
{
    auto it = m_state->textures.find(handle.id);
    if (it == m_state->textures.end())
        return;
    if (m_state->makeCurrent()) {
        if (it->second.framebuffer)
            glDeleteFramebuffers(1, &it->second.framebuffer);
        glDeleteTextures(1, &it->second.name);
    }
    if (m_state->renderTexture == handle.id) {
        m_state->renderTexture = 0;
        m_state->applyTarget();
    }
    m_state->textures.erase(it);
}

void GlesContext::setTexture(TextureHandle handle, const SamplerState& sampler)
{
    if (!m_state->makeCurrent())
        return;
    glActiveTexture(GL_TEXTURE0);
    auto it = m_state->textures.find(handle.id);
    if (it == m_state->textures.end()) {
        glBindTexture(GL_TEXTURE_2D, 0);
        return;
    }
    glBindTexture(GL_TEXTURE_2D, it->second.name);
    // A texture without mip levels is incomplete under a mip-mapping filter and would sample black.
    const int mip = it->second.mipLevels > 1 ? static_cast<int>(sampler.mipFilter) : 0;
    const std::size_t index = (sampler.filter == TextureFilter::Linear ? 1u : 0u) + static_cast<std::size_t>(mip) * 2 +
                              (sampler.wrap == TextureWrap::Repeat ? 6u : 0u);
    glBindSampler(0, m_state->samplers[index]);
}

void GlesContext::setBlendFactors(BlendFactor source, BlendFactor destination)
{
    if (!m_state->makeCurrent())
        return;
    glBlendFunc(glFactor(source), glFactor(destination));
}

void GlesContext::setScissorRectangle(std::optional<ScissorRect> rect)
{
    if (!m_state->makeCurrent())
        return;
    m_state->scissor = rect;
    m_state->applyScissor();
}

void GlesContext::setRenderToTexture(TextureHandle texture, std::int32_t)
{
    if (!m_state->makeCurrent())
        return;
    m_state->renderTexture = m_state->textures.count(texture.id) ? texture.id : 0;
    m_state->applyTarget();
    m_state->check("setRenderToTexture");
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
    glDisable(GL_SCISSOR_TEST);
    glClearColor(static_cast<GLfloat>(red), static_cast<GLfloat>(green), static_cast<GLfloat>(blue),
                 static_cast<GLfloat>(alpha));
    glClearDepthf(static_cast<GLfloat>(depth));
    glClearStencil(static_cast<GLint>(stencil));
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    m_state->check("clear");
    m_state->applyScissor();
}

void GlesContext::drawTriangles(IndexBufferHandle handle, std::int32_t firstIndex, std::int32_t numTriangles)
{
    if (!m_state->makeCurrent() || !m_state->currentProgram || numTriangles <= 0)
        return;
    auto it = m_state->indexBuffers.find(handle.id);
    if (it == m_state->indexBuffers.end() || firstIndex < 0 || firstIndex + numTriangles * 3 > it->second.numIndices)
        return;
    m_state->prepareTarget();
    m_state->flushConstants();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, it->second.name);
    glDrawElements(GL_TRIANGLES, numTriangles * 3, GL_UNSIGNED_SHORT,
                   reinterpret_cast<const void*>(static_cast<std::uintptr_t>(firstIndex) * 2));
    m_state->check("drawTriangles");
}

void GlesContext::present()
{
    if (!m_state->makeCurrent())
        return;
    if (!m_state->window) {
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
    m_state->requireBackBuffer();
    ++m_state->readBacks;
    // In a window, after a swap only the kept copy still holds the frame.
    const bool fromKept = m_state->window && m_state->kept && m_state->keptWidth == m_state->backWidth &&
                          m_state->keptHeight == m_state->backHeight;
    result.width = m_state->backWidth;
    result.height = m_state->backHeight;
    const std::size_t row = static_cast<std::size_t>(result.width) * 4;
    result.rgba.resize(row * static_cast<std::size_t>(result.height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fromKept ? m_state->keptFramebuffer : m_state->backFramebuffer);
    glReadPixels(0, 0, result.width, result.height, GL_RGBA, GL_UNSIGNED_BYTE, result.rgba.data());
    m_state->applyTarget();
    // GL rows count from the bottom.
    std::vector<std::uint8_t> swap(row);
    for (std::int32_t y = 0; y < result.height / 2; ++y) {
        std::uint8_t* top = result.rgba.data() + static_cast<std::size_t>(y) * row;
        std::uint8_t* bottom = result.rgba.data() + static_cast<std::size_t>(result.height - 1 - y) * row;
        std::memcpy(swap.data(), top, row);
        std::memcpy(top, bottom, row);
        std::memcpy(bottom, swap.data(), row);
    }
    return result;
}

} // namespace kv::platform

#include "platform/gpu/GlesContext.h"

#include <cstdlib>

#include "platform/Log.h"
#include "platform/gpu/GlesContextInternal.h"

namespace kv::platform {

namespace {

constexpr const char* kRasterThreadsVariable = "LP_NUM_THREADS";
constexpr const char* kRasterThreads = "4";

} // namespace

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
            *reason = gles::eglErrorText("eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA)");
        return nullptr;
    }
    EGLint major = 0, minor = 0;
    // Mesa's software rasterizer runs a thread per core and wakes every one of them at each flush; the thread
    // that flushes pays a wake for each and a sleep until the last is done, most of a small frame's time on
    // the main thread. Our frames are a stage at most, which a few threads draw in a fraction of a frame's
    // period. The count is read when a display is first initialised; one the user set is kept. It stays set:
    // any other context of the process (a benchmark's peer, say) draws with the same threads.
    setenv(kRasterThreadsVariable, kRasterThreads, 0);
    if (!eglInitialize(display, &major, &minor)) {
        if (reason)
            *reason = gles::eglErrorText("eglInitialize");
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
            *reason = gles::eglErrorText("eglGetPlatformDisplayEXT(EGL_PLATFORM_X11_KHR)");
        return nullptr;
    }
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) {
        if (reason)
            *reason = gles::eglErrorText("eglInitialize");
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

bool GlesContext::decodesEtc2() const { return m_state->decodeEtc2; }

void GlesContext::setDecodeEtc2(bool value)
{
    m_state->decodeEtc2 = value;
    m_state->decodeEtc2Chosen = true;
}

std::size_t GlesContext::textureBytes() const { return m_state->textureBytes; }

std::size_t GlesContext::textureCount() const { return m_state->textures.size(); }

std::vector<GlesContext::TextureInfo> GlesContext::liveTextures() const
{
    std::vector<TextureInfo> live;
    live.reserve(m_state->textures.size());
    m_state->textures.forEach([&](std::uint32_t id, const State::Texture& texture) {
        live.push_back({TextureHandle{id}, texture.width, texture.height, texture.bytes, texture.tag});
    });
    return live;
}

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

} // namespace kv::platform

#include "platform/stage/SdlStage.h"

#include <cstdlib>

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include "platform/Log.h"
#include "platform/stage/NativeApplication.h"

namespace kv::platform {

bool displayAvailable()
{
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

std::unique_ptr<SdlStage> SdlStage::create(EventLoop& loop, std::int32_t width, std::int32_t height,
                                           std::uint32_t color, const WindowContexts& contexts,
                                           const std::string& title, std::string* reason)
{
    if (!displayAvailable()) {
        if (reason)
            *reason = "no display";
        return nullptr;
    }
    // Frames arrive as finished pixels: the window's plain framebuffer is enough. SDL's accelerated one would
    // make a GL context of its own, which clashes with our EGL context in the same process.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // A click that gives the window the focus is a tap of the game too, as on a touch screen; SDL would drop a
    // click that comes within a few milliseconds of the focus, so whether it counted depended on timing.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (reason)
            *reason = std::string("SDL video: ") + SDL_GetError();
        return nullptr;
    }
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (!window) {
        if (reason)
            *reason = std::string("SDL window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    GlesContext::WindowTarget target;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    const bool x11 = SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11;
    if (x11) {
        target.x11Display = info.info.x11.display;
        target.x11Window = info.info.x11.window;
    } else {
        logInfo("SDL window: no X11 handle; frames are drawn offscreen and copied into the window");
    }
    auto stage =
        std::unique_ptr<SdlStage>(new SdlStage(loop, width, height, color, contexts(x11 ? &target : nullptr), window));
    stage->m_nativeWindow = target;
    stage->attachOverlays();
    return stage;
}

void SdlStage::attachOverlays()
{
    surface().onContextCreated.connect([this] {
        if (auto* gles = dynamic_cast<GlesContext*>(surface().context()); gles && gles->presentsToWindow())
            gles->setOverlaySource([this](PixelBuffer& pixels) {
                if (overlays().empty())
                    return false;
                compositeOverlays(pixels);
                return true;
            });
    });
}

void SdlStage::windowSize(std::int32_t& width, std::int32_t& height) const
{
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    width = w;
    height = h;
}

void SdlStage::resizeWindow(std::int32_t width, std::int32_t height) { SDL_SetWindowSize(m_window, width, height); }

SdlStage::SdlStage(EventLoop& loop, std::int32_t width, std::int32_t height, std::uint32_t color,
                   NativeSurface::ContextFactory factory, SDL_Window* window)
    : NativeStage(loop, width, height, color, std::move(factory))
    , m_window(window)
{
    setHasMouseCursor(true);
    setDesktop(true);
    // SDL starts with text entry on; it is on only while a text input has the focus, so no input method
    // (or on-screen keyboard) shows otherwise.
    SDL_StopTextInput();
}

SdlStage::~SdlStage()
{
    if (m_handCursor) {
        SDL_SetCursor(SDL_GetDefaultCursor());
        SDL_FreeCursor(m_handCursor);
    }
    SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::uint32_t SdlStage::keyCodeOf(std::int32_t sdlKey)
{
    if (sdlKey >= SDLK_a && sdlKey <= SDLK_z)
        return static_cast<std::uint32_t>(sdlKey - SDLK_a + 'A');
    if (sdlKey >= SDLK_0 && sdlKey <= SDLK_9)
        return static_cast<std::uint32_t>(sdlKey);
    switch (sdlKey) {
    case SDLK_LCTRL:
    case SDLK_RCTRL:
        return KeyCode::CONTROL;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return KeyCode::SHIFT;
    case SDLK_LGUI:
    case SDLK_RGUI:
        return KeyCode::COMMAND;
    case SDLK_AC_BACK:
        return KeyCode::BACK;
    case SDLK_ESCAPE:
        return KeyCode::ESCAPE;
    case SDLK_RETURN:
        return 13;
    case SDLK_BACKSPACE:
        return 8;
    case SDLK_TAB:
        return 9;
    case SDLK_SPACE:
        return 32;
    case SDLK_LEFT:
        return 37;
    case SDLK_UP:
        return 38;
    case SDLK_RIGHT:
        return 39;
    case SDLK_DOWN:
        return 40;
    case SDLK_DELETE:
        return 46;
    case SDLK_HOME:
        return 36;
    case SDLK_END:
        return 35;
    default:
        return 0;
    }
}

void SdlStage::pumpEvents()
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT:
            onExit.emit();
            break;
        case SDL_MOUSEMOTION:
            touch({NativeTouch::Kind::MouseMove, 0, static_cast<double>(event.motion.x),
                   static_cast<double>(event.motion.y)});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
                const bool down = event.type == SDL_MOUSEBUTTONDOWN;
                touch({down ? NativeTouch::Kind::MouseDown : NativeTouch::Kind::MouseUp, 0,
                       static_cast<double>(event.button.x), static_cast<double>(event.button.y)});
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (!multitouchInput())
                break; // SDL reports the first finger as the mouse too
            const NativeTouch::Kind kind = event.type == SDL_FINGERDOWN ? NativeTouch::Kind::TouchBegin
                                           : event.type == SDL_FINGERUP ? NativeTouch::Kind::TouchEnd
                                                                        : NativeTouch::Kind::TouchMove;
            NativeTouch t{kind, static_cast<std::int32_t>(event.tfinger.fingerId & 0x7FFFFFFF),
                          event.tfinger.x * stageWidth(), event.tfinger.y * stageHeight()};
            t.pressure = event.tfinger.pressure;
            touch(t);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            NativeKey k;
            k.down = event.type == SDL_KEYDOWN;
            k.keyCode = keyCodeOf(event.key.keysym.sym);
            k.charCode = event.key.keysym.sym > 0 && event.key.keysym.sym < 128
                             ? static_cast<std::uint32_t>(event.key.keysym.sym)
                             : 0;
            k.ctrlKey = (event.key.keysym.mod & KMOD_CTRL) != 0;
            k.altKey = (event.key.keysym.mod & KMOD_ALT) != 0;
            k.shiftKey = (event.key.keysym.mod & KMOD_SHIFT) != 0;
            k.repeat = event.key.repeat != 0;
            key(k);
            break;
        }
        case SDL_TEXTINPUT:
            textInput(event.text.text);
            break;
        case SDL_TEXTEDITING:
            textEditing(event.edit.text, event.edit.start);
            break;
        case SDL_WINDOWEVENT:
            onWindowEvent(event.window);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            if (NativeApplication* app = NativeApplication::current())
                app->suspend();
            break;
        default:
            break;
        }
    }
}

void SdlStage::onWindowEvent(const SDL_WindowEvent& event)
{
    NativeApplication* app = NativeApplication::current();
    switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        if (event.data1 > 0 && event.data2 > 0 && (event.data1 != stageWidth() || event.data2 != stageHeight()))
            resize(event.data1, event.data2);
        break;
    case SDL_WINDOWEVENT_LEAVE:
        mouseLeave();
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        // A window context repaints with its next swap; only the copied frames need the surface shown again.
        if (auto* gles = dynamic_cast<GlesContext*>(surface().context()); !gles || !gles->presentsToWindow())
            SDL_UpdateWindowSurface(m_window);
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        setMinimised(true);
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
        setMinimised(false);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        if (app)
            app->deactivate();
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        if (app && !app->active())
            app->activate();
        break;
    default:
        break;
    }
}

void SdlStage::setMinimised(bool value)
{
    if (value == m_minimised)
        return;
    m_minimised = value;
    NativeApplication* app = NativeApplication::current();
    if (!app)
        return;
    if (value && app->active())
        app->deactivate();
    else if (!value && !app->active())
        app->activate();
}

void SdlStage::setMouseCursor(MouseCursor value)
{
    if (value == mouseCursor())
        return;
    NativeStage::setMouseCursor(value);
    if (value == MouseCursor::Hand) {
        if (!m_handCursor)
            m_handCursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
        if (m_handCursor)
            SDL_SetCursor(m_handCursor);
        return;
    }
    SDL_SetCursor(SDL_GetDefaultCursor());
}

void SdlStage::showFrame(const PixelBuffer& frame)
{
    SDL_Surface* target = SDL_GetWindowSurface(m_window);
    if (!target)
        return;
    PixelBuffer composed = frame;
    compositeOverlays(composed);
    const std::uint32_t rgb = color();
    SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(composed.rgba.data(), composed.width, composed.height, 32,
                                                             composed.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (source) {
        SDL_Rect place{static_cast<int>(surface().x()), static_cast<int>(surface().y()), composed.width,
                       composed.height};
        SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(source, nullptr, target, &place);
        SDL_FreeSurface(source);
    }
    SDL_UpdateWindowSurface(m_window);
}

} // namespace kv::platform

namespace kv::platform {

void SdlStage::startTextInput()
{
    NativeStage::startTextInput();
    SDL_StartTextInput();
}

void SdlStage::stopTextInput()
{
    NativeStage::stopTextInput();
    SDL_StopTextInput();
}

std::string SdlStage::clipboardText() const
{
    if (!SDL_HasClipboardText())
        return {};
    char* text = SDL_GetClipboardText();
    std::string result = text ? text : "";
    SDL_free(text);
    return result;
}

void SdlStage::setClipboardText(std::string_view value)
{
    NativeStage::setClipboardText(value);
    SDL_SetClipboardText(std::string(value).c_str());
}

} // namespace kv::platform

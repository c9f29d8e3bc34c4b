#pragma once

#include <memory>
#include <string>

#include "platform/gpu/GlesContext.h"
#include "platform/stage/NativeStage.h"

struct SDL_Window;
struct SDL_Cursor;
struct SDL_WindowEvent;

namespace kv::platform {

// The desktop backend: an SDL2 window whose events become the native stage's input. Where the window offers
// an X11 handle, frames are drawn straight into the window's EGL surface and presented by a buffer swap, the
// overlays blended above them on the GPU; elsewhere they are drawn offscreen and shown with showFrame().
class SdlStage final : public NativeStage {
public:
    // Makes the stage's contexts once the window is there; a null target: the window has no handle EGL can
    // draw into, and contexts must be offscreen.
    using WindowContexts = std::function<NativeSurface::ContextFactory(const GlesContext::WindowTarget* target)>;

    // Null, with the reason, when there is no display or SDL's video does not start.
    static std::unique_ptr<SdlStage> create(EventLoop& loop, std::int32_t width, std::int32_t height,
                                            std::uint32_t color, const WindowContexts& contexts,
                                            const std::string& title, std::string* reason);
    ~SdlStage() override;

    void pumpEvents() override;
    bool showsFrames() const override { return true; }
    void setMouseCursor(MouseCursor value) override;
    void showFrame(const PixelBuffer& frame) override;
    void startTextInput() override;
    void stopTextInput() override;
    std::string clipboardText() const override;
    void setClipboardText(std::string_view value) override;
    // The window's size in pixels and whether it is minimised, as SDL reports them now.
    void windowSize(std::int32_t& width, std::int32_t& height) const;
    SDL_Window* window() const { return m_window; }
    // The window's X11 handles; null ones where the window is not X11's.
    const GlesContext::WindowTarget& nativeWindow() const { return m_nativeWindow; }
    // Rendering pauses while the window is minimised: minimising takes the application's deactivate path,
    // restoring its activate path. The event pump calls it as the window manager says.
    bool minimised() const { return m_minimised; }
    void setMinimised(bool value);
    // Sets the window's size; the resize event follows from the event pump.
    void resizeWindow(std::int32_t width, std::int32_t height);

    // SDL's key symbol as the key code the scene graph uses (letters upper-case ASCII, 16 Shift, 17 Ctrl,
    // 15 Command, 37..40 the arrows); 0 for keys it has none for.
    static std::uint32_t keyCodeOf(std::int32_t sdlKey);

private:
    SdlStage(EventLoop& loop, std::int32_t width, std::int32_t height, std::uint32_t color,
             NativeSurface::ContextFactory factory, SDL_Window* window);
    void onWindowEvent(const SDL_WindowEvent& event);
    // Gives a window context the overlays to blend above each frame.
    void attachOverlays();

    SDL_Window* m_window;
    SDL_Cursor* m_handCursor = nullptr;
    bool m_minimised = false;
    GlesContext::WindowTarget m_nativeWindow;
};

// A display is there to open a window on (DISPLAY or WAYLAND_DISPLAY is set).
bool displayAvailable();

} // namespace kv::platform

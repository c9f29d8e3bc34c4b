#pragma once

#include <memory>
#include <string>

#include "platform/stage/NativeStage.h"

struct SDL_Window;
struct SDL_Cursor;

namespace kv::platform {

// The desktop backend: an SDL2 window whose events become the native stage's input. Frames are drawn by the
// GPU context offscreen and shown in the window with the overlays above them.
class SdlStage final : public NativeStage {
public:
    // Null, with the reason, when there is no display or SDL's video does not start.
    static std::unique_ptr<SdlStage> create(EventLoop& loop, std::int32_t width, std::int32_t height,
                                            std::uint32_t color, NativeSurface::ContextFactory factory,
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

    // SDL's key symbol as the key code the scene graph uses (letters upper-case ASCII, 16 Shift, 17 Ctrl,
    // 15 Command, 37..40 the arrows); 0 for keys it has none for.
    static std::uint32_t keyCodeOf(std::int32_t sdlKey);

private:
    SdlStage(EventLoop& loop, std::int32_t width, std::int32_t height, std::uint32_t color,
             NativeSurface::ContextFactory factory, SDL_Window* window);

    SDL_Window* m_window;
    SDL_Cursor* m_handCursor = nullptr;
    bool m_leftDown = false;
};

// A display is there to open a window on (DISPLAY or WAYLAND_DISPLAY is set).
bool displayAvailable();

} // namespace kv::platform

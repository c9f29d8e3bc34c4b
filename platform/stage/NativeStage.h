#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/stage/NativeInput.h"
#include "platform/stage/NativeSurface.h"
#include "platform/stage/Signal.h"

namespace kv::platform {

class NativeOverlay;

// The native stage: the window (or headless frame) the scene graph draws into, its GPU surface, the native
// layer above it, and its input. Backends raise the input through the public raise functions; the headless
// stage is this class itself, so tests script input by calling them.
class NativeStage {
public:
    NativeStage(EventLoop& loop, std::int32_t width, std::int32_t height, std::uint32_t color,
                NativeSurface::ContextFactory factory);
    virtual ~NativeStage();
    NativeStage(const NativeStage&) = delete;
    NativeStage& operator=(const NativeStage&) = delete;

    EventLoop& loop() { return m_loop; }
    std::int32_t stageWidth() const { return m_width; }
    std::int32_t stageHeight() const { return m_height; }
    std::uint32_t color() const { return m_color; }
    void setColor(std::uint32_t value) { m_color = value; }
    // Only some platforms have one.
    std::optional<double> contentsScaleFactor() const { return m_contentsScaleFactor; }
    void setContentsScaleFactor(std::optional<double> value) { m_contentsScaleFactor = value; }
    // The platform's input mode, the running application's (NativeApplication): touch points are reported as
    // touches (else as mouse events only). Without an application: mouse events, and the setter is ignored.
    static bool multitouchInput();
    static void setMultitouchInput(bool value);
    bool hasMouseCursor() const { return m_hasMouseCursor; }
    void setHasMouseCursor(bool value) { m_hasMouseCursor = value; }
    // The pointer's look; the window backend shows it, a stage without a cursor only keeps it.
    MouseCursor mouseCursor() const { return m_mouseCursor; }
    virtual void setMouseCursor(MouseCursor value) { m_mouseCursor = value; }
    // A desktop runtime (a window with a mouse) rather than a device.
    bool isDesktop() const { return m_isDesktop; }
    void setDesktop(bool value) { m_isDesktop = value; }

    NativeSurface& surface() { return m_surface; }

    // The native layers above the GPU frame, bottom first.
    void addOverlay(NativeOverlay* overlay);
    void removeOverlay(NativeOverlay* overlay);
    const std::vector<NativeOverlay*>& overlays() const { return m_overlays; }

    // Backends pump their event queue here (before each frame); the headless stage has none.
    virtual void pumpEvents() { }
    // A window someone looks at (the headless stage is not).
    virtual bool showsFrames() const { return false; }
    // Shows a finished frame with the overlays above it; the headless stage keeps nothing.
    virtual void showFrame(const PixelBuffer& frame);
    // Composites every overlay onto the frame.
    void compositeOverlays(PixelBuffer& frame) const;

    // Text entry: while active the platform sends committed text (onTextInput) and the input method's
    // composition in progress (onTextEditing: the text, and the cursor within it in UTF-16 units; empty when
    // the composition ends). The headless stage only records the state.
    virtual void startTextInput() { m_isTextInputActive = true; }
    virtual void stopTextInput() { m_isTextInputActive = false; }
    bool isTextInputActive() const { return m_isTextInputActive; }
    // The system clipboard; the headless stage keeps its own.
    virtual std::string clipboardText() const { return m_clipboardText; }
    virtual void setClipboardText(std::string_view value) { m_clipboardText = value; }

    // Raised by the backend, or by tests.
    void enterFrame() { onEnterFrame.emit(); }
    void touch(const NativeTouch& touch) { onTouch.emit(touch); }
    void key(NativeKey& key) { onKey.emit(key); }
    void resize(std::int32_t width, std::int32_t height);
    void mouseLeave() { onMouseLeave.emit(); }
    void textInput(const std::string& text) { onTextInput.emit(text); }
    void textEditing(const std::string& text, std::int32_t cursor) { onTextEditing.emit(text, cursor); }

    Signal<> onEnterFrame;
    Signal<const NativeTouch&> onTouch;
    Signal<NativeKey&> onKey;
    Signal<> onResize;
    Signal<> onMouseLeave;
    Signal<const std::string&> onTextInput;
    Signal<const std::string&, std::int32_t> onTextEditing;
    // The user closed the window.
    Signal<> onExit;

private:
    EventLoop& m_loop;
    std::int32_t m_width;
    std::int32_t m_height;
    std::uint32_t m_color;
    std::optional<double> m_contentsScaleFactor;
    bool m_hasMouseCursor = true;
    MouseCursor m_mouseCursor = MouseCursor::Auto;
    bool m_isDesktop = true;
    NativeSurface m_surface;
    std::vector<NativeOverlay*> m_overlays;
    bool m_isTextInputActive = false;
    std::string m_clipboardText;
};

} // namespace kv::platform

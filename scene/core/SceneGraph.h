#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Value.h"
#include "platform/EventLoop.h"
#include "platform/overlay/NativeOverlay.h"
#include "platform/stage/NativeStage.h"
#include "scene/core/RenderHost.h"
#include "scene/core/SceneSettings.h"
#include "scene_events/geom/Rectangle.h"

namespace kv::scene {

class DisplayObject;
class Juggler;
class RenderSupport;
class Stage;
class StatsDisplay;
class TouchProcessor;
class UnchangedFrameSkipper;

// What the root instance makes its root from: a name for messages and a maker.
struct RootClass {
    std::string name;
    std::function<std::shared_ptr<DisplayObject>()> make;
};

// The root instance: it asks the native stage's GPU surface for a context (trying profiles in turn), makes
// the root once the context is there, runs the frame loop (touches, enter-frame, juggler, drawing) on the
// native stage's frame signal, maps native input into the scene and keeps the view port. It is the render
// host the drawing code works with, so the shader program registry is the host's.
//
// While the context is lost nothing advances or draws; when the surface brings a context back, the instance
// initialises again: "context3DCreate" fires again, the program registry starts empty, no second root is made.
class SceneGraph : public RenderHost {
public:
    static constexpr std::string_view PROGRAM_DATA_NAME = "SceneGraph.programs";

    // ArgumentError "Stage must not be null" / "Root class must not be null"; "When sharing the context3D, the
    // actual profile has to be supplied"; "Profile must be of type 'String' or 'Array'". Without a view port
    // the whole native stage is used; without a surface, the native stage's.
    SceneGraph(RootClass rootClass, platform::NativeStage* stage, const Rectangle* viewPort = nullptr,
               std::string renderMode = "auto", const base::Value& profile = base::Value("baselineConstrained"),
               SceneSettings settings = {});
    ~SceneGraph() override;

    static SceneGraph* current();
    void makeCurrent();

    void start();
    void stop(bool suspendRendering = false);
    void dispose();

    void nextFrame();
    void advanceTime(double passedTime);
    void render();

    void showFatalError(const std::string& message);
    // The message of the fatal error shown, empty while none is.
    std::string fatalError() const { return m_fatalError ? m_fatalError->text : std::string(); }

    // Shader programs by name (the registry of the context in use).
    platform::ProgramHandle registerProgram(const std::string& name, const std::string& vertexSource,
                                            const std::string& fragmentSource)
    {
        return registerProgramFromSource(name, vertexSource, fragmentSource);
    }

    std::int32_t drawCount() const;
    bool showStats() const;
    void setShowStats(bool value);
    void showStatsAt(const std::string& hAlign = "left", const std::string& vAlign = "top", double scale = 1.0);
    StatsDisplay* statsDisplay() const { return m_statsDisplay.get(); }

    bool isStarted() const { return m_started; }
    Stage* stage() const { return m_stage.get(); }
    Juggler* juggler() const { return m_juggler.get(); }
    TouchProcessor* touchProcessor() const { return m_touchProcessor.get(); }
    RenderSupport* renderSupport() const { return m_support.get(); }
    DisplayObject* root() const { return m_root.get(); }
    platform::NativeStage* nativeStage() const { return m_nativeStage; }
    platform::NativeOverlay& nativeOverlay() { return m_nativeOverlay; }
    Rectangle& viewPort() { return m_viewPort; }
    void setViewPort(const Rectangle& value) { m_viewPort = value; }
    std::int32_t stageWidth() const;
    std::int32_t stageHeight() const;
    bool shareContext() const { return m_shareContext; }
    // The surface's own context, which context() is or draws through.
    platform::GpuContext* deviceContext() const;
    // The skipper context() is, or null.
    UnchangedFrameSkipper* frameSkipper() const { return m_frameSkipper.get(); }
    std::int32_t antiAliasing() const { return m_antiAliasing; }
    // A change reconfigures the back buffer at once while the context is valid.
    void setAntiAliasing(std::int32_t value);
    bool simulateMultitouch() const { return m_simulateMultitouch; }
    void setSimulateMultitouch(bool value);
    bool enableErrorChecking() const { return m_enableErrorChecking; }
    // Passed on to the context when there is one, and to every context taken into use later.
    void setEnableErrorChecking(bool value);
    bool supportHighResolutions() const { return m_supportHighResolutions; }
    void setSupportHighResolutions(bool value);
    double nativeStageContentScaleFactor() const { return m_nativeStageContentScaleFactor; }
    double contentScaleFactor() const override;
    double sceneContentScaleFactor() const override { return contentScaleFactor(); }
    DisplayObject* sceneRoot() const override { return root(); }
    void setSceneMouseCursor(platform::MouseCursor cursor) override;

    // Static switch: IllegalOperationError while an instance is current.
    static bool multitouchEnabled();
    static void setMultitouchEnabled(bool value);
    const SceneSettings& settings() const { return m_settings; }
    // Without an instance: 1.0, and none.
    static double currentContentScaleFactor();
    static Juggler* currentJuggler();
    static platform::GpuContext* currentContext();
    // Sets the pointer's look on the current instance's native stage; nothing without an instance.
    static void setCurrentMouseCursor(platform::MouseCursor cursor);

    // The native input handlers.
    void onTouch(const platform::NativeTouch& event);
    void onMouseLeave();
    void onKey(platform::NativeKey& event);
    void onResize();

private:
    void startContext(const base::Value& profile);
    void requestContext3D(const base::Value& profile);
    void requestNextProfile();
    void requestDeferredProfile();
    void onContextCreated();
    void onSurface3DError(std::int32_t errorId, const std::string& text);
    void initialize();
    void initializeRoot();
    void onEnterFrame();
    void updateViewPort(bool force);
    void updateNativeOverlay();
    void dispatchResize(std::int32_t width, std::int32_t height);
    // The native layer composited over frames shows nothing.
    bool overlaysEmpty() const;
    bool overlaysCoverFrame() const;

    RootClass m_rootClass;
    platform::NativeStage* m_nativeStage;
    platform::NativeSurface* m_surface;
    platform::NativeOverlay m_nativeOverlay;
    std::shared_ptr<Stage> m_stage;
    std::shared_ptr<DisplayObject> m_root;
    std::unique_ptr<Juggler> m_juggler;
    std::unique_ptr<TouchProcessor> m_touchProcessor;
    std::unique_ptr<RenderSupport> m_support;
    std::unique_ptr<UnchangedFrameSkipper> m_frameSkipper;
    // The native layer showed nothing in the last frame: an unchanged frame may be left out only then.
    bool m_overlaysWereEmpty = true;
    std::shared_ptr<StatsDisplay> m_statsDisplay;
    Rectangle m_viewPort;
    Rectangle m_previousViewPort;
    Rectangle m_clippedViewPort;
    std::string m_renderMode;
    std::vector<std::string> m_profiles; // still to try
    std::string m_currentProfile;
    bool m_requesting = false;
    std::unique_ptr<platform::Timer> m_deferred;
    bool m_started = false;
    bool m_rendering = true;
    bool m_shareContext = false;
    SceneSettings m_settings;
    bool m_leftMouseDown = false;
    bool m_listenToTouches = false;
    bool m_listenToMouse = false;
    bool m_disposed = false;
    std::int32_t m_antiAliasing = 0;
    bool m_simulateMultitouch = false;
    bool m_enableErrorChecking = false;
    bool m_supportHighResolutions = false;
    double m_nativeStageContentScaleFactor = 1.0;
    double m_lastFrameTimestamp = 0;
    platform::Signal<>::Id m_enterFrameSlot = 0;
    platform::Signal<>::Id m_resizeSlot = 0;
    platform::Signal<>::Id m_mouseLeaveSlot = 0;
    platform::Signal<const platform::NativeTouch&>::Id m_touchSlot = 0;
    platform::Signal<platform::NativeKey&>::Id m_keySlot = 0;
    platform::Signal<>::Id m_contextSlot = 0;
    platform::Signal<std::int32_t, const std::string&>::Id m_errorSlot = 0;
    std::shared_ptr<platform::NativeTextField> m_fatalError;
};

} // namespace kv::scene

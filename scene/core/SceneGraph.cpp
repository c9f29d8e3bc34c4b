/*
 * Runs a scene on a native stage: it obtains a GPU context, builds the root object and then
 * advances and draws the scene frame by frame. The constructor connects the native signals and
 * starts the context search; the rest happens later, when the context event or a timer leads to
 * initialize(). From then on the enter-frame signal drives nextFrame(), which passes the elapsed
 * time to touches, stage and juggler and then renders through m_support. Native touches are
 * converted to stage coordinates and queued until the next advance. Static lookups go by the
 * current graph, so frame, key and resize handling call makeCurrent() before scene code runs. With
 * a shared context, clearing, presenting and the frame loop are left to the context's owner.
 */
#include "scene/core/SceneGraph.h"

#include <algorithm>

#include "base/CurrentRun.h"
#include "base/Errors.h"
#include "platform/Log.h"
#include "platform/overlay/NativeSprite.h"
#include "scene/animation/Juggler.h"
#include "scene/core/RenderSupport.h"
#include "scene/core/StatsDisplay.h"
#include "scene/core/SystemUtil.h"
#include "scene/core/UnchangedFrameSkipper.h"
#include "scene/display/Stage.h"
#include "scene/touch/TouchPhase.h"
#include "scene/touch/TouchProcessor.h"
#include "scene/utils/RectangleUtil.h"
#include "scene_events/KeyboardEvent.h"
#include "scene_events/ResizeEvent.h"

namespace kv::scene {

SceneGraph::SceneGraph(RootClass rootClass, platform::NativeStage* stage, const Rectangle* viewPort,
                       std::string renderMode, const base::Value& profile, SceneSettings settings)
    : m_settings(settings)
{
    // Both argument checks come before anything is registered, so a throw here leaves nothing to
    // undo.
    if (!stage)
        throw base::ArgumentError("Stage must not be null");
    if (!rootClass.make)
        throw base::ArgumentError("Root class must not be null");
    m_nativeStage = stage;
    m_surface = &stage->surface();
    m_deferred = std::make_unique<platform::Timer>(stage->loop());
    // Asynchronous GPU work (compressed texture uploads) reports back on the stage's loop.
    setEventLoop(&stage->loop());
    SystemUtil::initialize();
    setHandleLostContext(m_settings.handleLostContext);
    // Needed before RenderSupport is created below, since its constructor already looks up the
    // current render host.
    makeCurrent();

    m_rootClass = std::move(rootClass);
    m_viewPort =
        viewPort ? *viewPort
                 : Rectangle{0, 0, static_cast<double>(stage->stageWidth()), static_cast<double>(stage->stageHeight())};
    m_renderMode = std::move(renderMode);
    // The stage takes its logical size from the view port once. A view port changed later scales
    // the content rather than enlarging the stage.
    m_stage = std::make_shared<Stage>(static_cast<std::int32_t>(m_viewPort.width),
                                      static_cast<std::int32_t>(m_viewPort.height), stage->color());
    stage->addOverlay(&m_nativeOverlay);
    m_touchProcessor = std::make_unique<TouchProcessor>(m_stage.get());
    m_juggler = std::make_unique<Juggler>();
    m_lastFrameTimestamp = static_cast<double>(stage->loop().now()) / 1000.0;
    m_support = std::make_unique<RenderSupport>();

    // Which native input we listen to.
    m_listenToTouches = multitouchEnabled();
    // With touch input on, the mouse is used as well if there is a cursor; onTouch then drops
    // primary touches so that one pointer is not handled twice.
    m_listenToMouse = !m_listenToTouches || stage->hasMouseCursor();
    // The handlers capture this, so dispose() has to disconnect each slot stored here.
    m_touchSlot = stage->onTouch.connect([this](const platform::NativeTouch& e) { onTouch(e); });
    m_enterFrameSlot = stage->onEnterFrame.connect([this] { onEnterFrame(); });
    m_keySlot = stage->onKey.connect([this](platform::NativeKey& e) { onKey(e); });
    m_resizeSlot = stage->onResize.connect([this] { onResize(); });
    m_mouseLeaveSlot = stage->onMouseLeave.connect([this] { onMouseLeave(); });
    m_contextSlot = m_surface->onContextCreated.connect([this] { onContextCreated(); });
    m_errorSlot =
        m_surface->onError.connect([this](std::int32_t id, const std::string& text) { onSurface3DError(id, text); });

    // A failed start must not leave a dead instance current or registered.
    try {
        startContext(profile);
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the cleanup has
        // to be called here.
        dispose();
        throw;
    }
}

// Chooses between joining a live context that the surface already has and requesting a new one.
// When joining, the profile must be a single concrete name: "auto" and arrays are refused, as
// there is no search that could settle them.
void SceneGraph::startContext(const base::Value& profile)
{
    platform::GpuContext* existing = m_surface->context();
    if (existing && existing->driverInfo() != "Disposed") {
        const std::string* name = profile.string();
        if (!name || *name == "auto")
            throw base::ArgumentError("When sharing the context3D, the actual profile has to be supplied");
        setProfile(*name);
        m_shareContext = true;
        // Deferred to a later turn of the loop, so listeners added right after construction still
        // receive CONTEXT3D_CREATE.
        m_deferred->startOnce(1, [this] { initialize(); });
    } else {
        m_shareContext = false;
        requestContext3D(profile);
    }
}

SceneGraph::~SceneGraph()
{
    dispose();
    // Repeated after dispose(), which does nothing the second time: a makeCurrent() call since
    // then could have registered this graph again, and the entry must not outlive it.
    base::CurrentRun::leave(base::RunLayer::SceneGraph, this);
}

SceneGraph* SceneGraph::current() { return base::CurrentRun::get<SceneGraph>(base::RunLayer::SceneGraph); }

void SceneGraph::makeCurrent()
{
    // Both registrations are needed: the static methods here find the graph through the first,
    // RenderSupport finds its GPU context through the second.
    base::CurrentRun::set(base::RunLayer::SceneGraph, this);
    RenderHost::makeCurrent();
}

// The platform's input mode is the one truth: set at once, read back from there.
bool SceneGraph::multitouchEnabled() { return platform::NativeStage::multitouchInput(); }

void SceneGraph::setMultitouchEnabled(bool value)
{
    // The constructor reads the mode once into m_listenToTouches, so a later change would not
    // reach a graph that already exists.
    if (current())
        throw base::IllegalOperationError("'multitouchEnabled' must be set before SceneGraph instance is created");
    platform::NativeStage::setMultitouchInput(value);
}

double SceneGraph::currentContentScaleFactor()
{
    const SceneGraph* graph = current();
    return graph ? graph->contentScaleFactor() : 1.0;
}

Juggler* SceneGraph::currentJuggler()
{
    const SceneGraph* graph = current();
    return graph ? graph->juggler() : nullptr;
}

void SceneGraph::setSceneMouseCursor(platform::MouseCursor cursor)
{
    if (m_nativeStage)
        m_nativeStage->setMouseCursor(cursor);
}

void SceneGraph::setCurrentMouseCursor(platform::MouseCursor cursor)
{
    // A current graph has its native stage, because the constructor stores it before calling
    // makeCurrent().
    if (SceneGraph* graph = current())
        graph->m_nativeStage->setMouseCursor(cursor);
}

platform::GpuContext* SceneGraph::currentContext()
{
    const SceneGraph* graph = current();
    return graph ? graph->context() : nullptr;
}

double SceneGraph::contentScaleFactor() const
{
    // Gives back-buffer pixels per stage unit: a view port 800 wide over a stage 400 wide, with a
    // native factor of 2, gives 4.
    return m_viewPort.width * m_nativeStageContentScaleFactor / static_cast<double>(stageWidth());
}

std::int32_t SceneGraph::stageWidth() const { return m_stage ? m_stage->stageWidth() : 0; }

std::int32_t SceneGraph::stageHeight() const { return m_stage ? m_stage->stageHeight() : 0; }

void SceneGraph::setSimulateMultitouch(bool value)
{
    m_simulateMultitouch = value;
    // Without a context only the flag is kept; initialize() hands it to the touch processor.
    if (context())
        m_touchProcessor->setSimulateMultitouch(value);
}

void SceneGraph::setAntiAliasing(std::int32_t value)
{
    if (m_antiAliasing == value)
        return;
    m_antiAliasing = value;
    // Forced, because the view port itself has not changed and an ordinary update would return
    // early. Without a valid context nothing is lost: initialize() forces an update too.
    if (contextValid())
        updateViewPort(true);
}

void SceneGraph::setEnableErrorChecking(bool value)
{
    m_enableErrorChecking = value;
    if (context())
        context()->setEnableErrorChecking(value);
}

void SceneGraph::setSupportHighResolutions(bool value)
{
    if (m_supportHighResolutions == value)
        return;
    m_supportHighResolutions = value;
    if (contextValid())
        updateViewPort(true);
}

// --- context ---

void SceneGraph::requestContext3D(const base::Value& profile)
{
    m_profiles.clear();
    if (const std::string* name = profile.string()) {
        // The list is tried from front to back, so the order is the order of preference.
        if (*name == "auto")
            m_profiles = {"baselineExtended", "baseline", "baselineConstrained"};
        else
            m_profiles = {*name};
    } else if (profile.isArray()) {
        for (const base::Value& item : *profile.arrayItems())
            m_profiles.push_back(item.toString());
    } else {
        throw base::ArgumentError("Profile must be of type 'String' or 'Array'");
    }
    // While this is set, a created context or an error counts as the outcome of this search.
    // onContextCreated then takes over m_currentProfile, and onSurface3DError may go on to the
    // next name.
    m_requesting = true;
    requestNextProfile();
}

void SceneGraph::requestNextProfile()
{
    if (m_profiles.empty()) {
        m_requesting = false;
        return;
    }
    m_currentProfile = m_profiles.front();
    // Taken off before the request, so m_profiles holds just the untried names whenever an error
    // or exception arrives. With "auto", a refused baselineExtended leaves baseline and
    // baselineConstrained.
    m_profiles.erase(m_profiles.begin());
    try {
        m_surface->requestContext(m_renderMode, m_currentProfile);
    } catch (...) {
        // Only the last refusal reaches the caller. In the constructor it makes the start fail;
        // from the timer, requestDeferredProfile turns it into an error message.
        if (m_profiles.empty()) {
            m_requesting = false;
            throw;
        }
        m_deferred->startOnce(1, [this] { requestDeferredProfile(); });
    }
}

void SceneGraph::requestDeferredProfile()
{
    // Nobody is there to catch a refusal on a later turn of the loop: it ends the search like an error event.
    try {
        requestNextProfile();
    } catch (const std::exception& e) {
        platform::logError(std::string("[SceneGraph] Context request refused: ") + e.what());
        // requestNextProfile has cleared m_requesting before rethrowing, so this goes straight to
        // the fatal error display.
        onSurface3DError(platform::NativeSurface::NO_CONTEXT_ERROR, e.what());
    } catch (...) {
        platform::logError("[SceneGraph] Context request refused");
        onSurface3DError(platform::NativeSurface::NO_CONTEXT_ERROR, "Context request refused");
    }
}

void SceneGraph::onContextCreated()
{
    // A context created outside a search keeps the known profile and goes directly to
    // initialize().
    if (m_requesting) {
        setProfile(m_currentProfile);
        m_requesting = false;
    }
    initialize();
}

void SceneGraph::onSurface3DError(std::int32_t errorId, const std::string& text)
{
    if (m_requesting) {
        // The next profile gets its turn; this failure is not the instance's to report.
        if (!m_profiles.empty()) {
            m_deferred->startOnce(1, [this] { requestDeferredProfile(); });
            return;
        }
        m_requesting = false;
    }
    if (errorId == platform::NativeSurface::NO_CONTEXT_ERROR) {
        showFatalError(std::string("Context3D not available! Possible reasons: wrong ") +
                       (SystemUtil::isDesktop() ? "renderMode" : "wmode") + " or missing device support.");
    } else {
        showFatalError("Surface3D error: " + text);
    }
}

// Sets up everything that depends on the context. It can run again for a later context, so it
// rebuilds the context state but leaves an existing root in place.
void SceneGraph::initialize()
{
    if (m_disposed)
        return;
    makeCurrent();
    platform::GpuContext* device = m_surface->context();
    // A shared context gets no skipper, since render() returns before present() in that mode.
    if (m_settings.skipUnchangedFrames && device && !m_shareContext) {
        auto skipper = std::make_unique<UnchangedFrameSkipper>(*device);
        // The new skipper becomes the context before the old one is destroyed by the assignment
        // below; the other order would leave context() pointing at a freed object for a moment.
        // The else branch keeps the same order.
        setContext(skipper.get());
        m_frameSkipper = std::move(skipper);
    } else {
        setContext(device);
        m_frameSkipper.reset();
    }
    if (context()) {
        context()->setEnableErrorChecking(m_enableErrorChecking);
        // The profile the context reports replaces the requested one, and updateViewPort below
        // depends on it.
        if (std::optional<std::string> contextProfile = context()->profile())
            setProfile(*contextProfile);
    }
    // Forced because a new context needs its back buffer configured even if the view port is
    // unchanged.
    updateViewPort(true);
    platform::logInfo("[SceneGraph] Initialization complete.");
    platform::logInfo("[SceneGraph] Display Driver: " + (context() ? context()->driverInfo() : std::string()));
    // Sent before the root is built, so listeners can prepare resources that the root's
    // construction uses.
    dispatchEventWith(Event::CONTEXT3D_CREATE, false, context());
    initializeRoot();
    m_touchProcessor->setSimulateMultitouch(m_simulateMultitouch);
    // Restarted last, so the time spent building the root is not passed to the scene as its first
    // step.
    m_lastFrameTimestamp = static_cast<double>(m_nativeStage->loop().now()) / 1000.0;
}

void SceneGraph::initializeRoot()
{
    // With a later context the scene keeps its root and ROOT_CREATED is not sent again.
    if (m_root)
        return;
    std::shared_ptr<DisplayObject> root = m_rootClass.make();
    if (!root)
        throw base::Error("Invalid root class: " + m_rootClass.name);
    m_root = root;
    // Index 0 puts the root beneath anything already on the stage, such as the statistics display.
    m_stage->addChildAt(root, 0);
    dispatchEventWith(Event::ROOT_CREATED, false, root.get());
}

// --- frames ---

void SceneGraph::start()
{
    m_started = m_rendering = true;
    // The time spent stopped is dropped rather than passed on in the first frame.
    m_lastFrameTimestamp = static_cast<double>(m_nativeStage->loop().now()) / 1000.0;
}

void SceneGraph::stop(bool suspendRendering)
{
    m_started = false;
    // stop(false) freezes time but keeps drawing, which onEnterFrame does through render() alone;
    // stop(true) ends both.
    m_rendering = !suspendRendering;
}

void SceneGraph::onEnterFrame()
{
    if (m_shareContext)
        return;
    if (m_started)
        nextFrame();
    else if (m_rendering)
        render();
}

void SceneGraph::nextFrame()
{
    const double now = static_cast<double>(m_nativeStage->loop().now()) / 1000.0;
    double passed = now - m_lastFrameTimestamp;
    m_lastFrameTimestamp = now;
    // After a stall of 5 seconds the scene advances by 1, so animations do not leap. The timestamp
    // has already moved on, and the rest is not made up later.
    if (passed > 1.0)
        passed = 1.0;
    advanceTime(passed);
    render();
}

void SceneGraph::advanceTime(double passedTime)
{
    if (!contextValid())
        return;
    makeCurrent();
    // Touches go first, so that what their listeners change or add to the juggler takes part in
    // this same step.
    m_touchProcessor->advanceTime(passedTime);
    m_stage->advanceTime(passedTime);
    m_juggler->advanceTime(passedTime);
}

void SceneGraph::render()
{
    if (!contextValid())
        return;
    makeCurrent();
    updateViewPort(false);
    updateNativeOverlay();
    // Resets the matrices, blend mode and draw count, so it has to come before any drawing of the
    // frame.
    m_support->nextFrame();

    const double scaleX = m_viewPort.width / stageWidth();
    const double scaleY = m_viewPort.height / stageHeight();
    // The target is set before the projection and the clear, because the scissor is scaled to the
    // target and the clear acts on it.
    m_support->setRenderTarget(nullptr);
    // Shows just the part of the stage inside the native window. With a view port at x -100, 800
    // wide, over a stage 400 wide, the scale is 2; in a window 600 wide the projection starts at
    // 50 and spans 300 units.
    m_support->setOrthographicProjection(m_viewPort.x < 0 ? -m_viewPort.x / scaleX : 0.0,
                                         m_viewPort.y < 0 ? -m_viewPort.y / scaleY : 0.0,
                                         m_clippedViewPort.width / scaleX, m_clippedViewPort.height / scaleY);
    if (!m_shareContext)
        RenderSupport::clearCurrent(m_stage->color(), 1.0);
    // Under a native layer that paints the whole frame opaquely (the start-up logo) nothing of the stage would
    // show: the frame is cleared, not drawn.
    if (m_shareContext || !overlaysCoverFrame())
        m_stage->render(*m_support, 1.0);
    // No further change follows that would flush the last batch, and the draw count is complete
    // only after this. The statistics display has already been drawn, so it shows the number in
    // the next frame.
    m_support->finishQuadBatch();
    if (m_statsDisplay)
        m_statsDisplay->setDrawCount(m_support->drawCount());
    if (m_shareContext)
        return;
    if (m_frameSkipper) {
        const bool empty = overlaysEmpty();
        // Both this frame and the one before must be free of native content: right after an
        // overlay disappears, the picture shown still contains it, and repeating that would keep
        // it on screen.
        m_frameSkipper->setMayRepeat((empty && m_overlaysWereEmpty) || m_settings.nativeLayerOnlyInReadBacks);
        m_overlaysWereEmpty = empty;
    }
    context()->present();
}

namespace {
// Conservative: any visible object that is not a container may draw.
bool mayDraw(const platform::NativeDisplayObject& object)
{
    // A hidden sprite hides its children too, so the search need not go deeper.
    if (!object.visible())
        return false;
    const auto* sprite = dynamic_cast<const platform::NativeSprite*>(&object);
    if (!sprite)
        return true;
    for (std::size_t i = 0; i < sprite->numChildren(); ++i) {
        if (mayDraw(*sprite->getChildAt(i)))
            return true;
    }
    return false;
}
} // namespace

bool SceneGraph::overlaysCoverFrame() const
{
    // Used without a null check: render() calls this only after contextValid() has passed.
    platform::GpuContext* device = context();
    const double width = device->backBufferWidth();
    const double height = device->backBufferHeight();
    for (const platform::NativeOverlay* overlay : m_nativeStage->overlays()) {
        if (overlay->coversFrame(width, height))
            return true;
    }
    return false;
}

bool SceneGraph::overlaysEmpty() const
{
    for (platform::NativeOverlay* overlay : m_nativeStage->overlays()) {
        if (overlay->numChildren() != 0 || mayDraw(overlay->root()))
            return false;
    }
    return true;
}

platform::GpuContext* SceneGraph::deviceContext() const
{
    // The skipper stands in front of the real device as context(); this returns the device behind
    // it.
    return m_frameSkipper ? &m_frameSkipper->device() : context();
}

void SceneGraph::updateViewPort(bool force)
{
    if (!force && m_viewPort.width == m_previousViewPort.width && m_viewPort.height == m_previousViewPort.height &&
        m_viewPort.x == m_previousViewPort.x && m_viewPort.y == m_previousViewPort.y)
        return;
    m_previousViewPort = m_viewPort;
    m_clippedViewPort =
        RectangleUtil::intersect(m_viewPort, Rectangle{0, 0, static_cast<double>(m_nativeStage->stageWidth()),
                                                       static_cast<double>(m_nativeStage->stageHeight())});
    // A shared back buffer belongs to its owner, so only the clipped rectangle, which the
    // projection needs, is updated.
    if (m_shareContext || !context())
        return;
    // Position and size are set by separate calls. Shrinking first keeps the surface from standing
    // at its new place with its old size.
    if (profile() == "baselineConstrained")
        context()->configureBackBuffer(32, 32, m_antiAliasing);
    m_surface->setX(m_clippedViewPort.x);
    m_surface->setY(m_clippedViewPort.y);
    context()->configureBackBuffer(static_cast<std::int32_t>(m_clippedViewPort.width),
                                   static_cast<std::int32_t>(m_clippedViewPort.height), m_antiAliasing);
    const auto nativeFactor = m_nativeStage->contentsScaleFactor();
    // Without high-resolution support, or when the stage reports no factor, one stage pixel counts
    // as one buffer pixel.
    m_nativeStageContentScaleFactor = m_supportHighResolutions && nativeFactor ? *nativeFactor : 1.0;
}

void SceneGraph::updateNativeOverlay()
{
    // Gives the overlay the same offset and scale as the scene, so native objects can be placed in
    // stage coordinates.
    m_nativeOverlay.setX(m_viewPort.x);
    m_nativeOverlay.setY(m_viewPort.y);
    m_nativeOverlay.setScaleX(m_viewPort.width / stageWidth());
    m_nativeOverlay.setScaleY(m_viewPort.height / stageHeight());
}

void SceneGraph::showFatalError(const std::string& message)
{
    auto field = std::make_shared<platform::NativeTextField>();
    field->font = "Verdana";
    field->size = 12;
    field->color = 0xFFFFFF;
    field->centred = true;
    field->wordWrap = true;
    field->width = stageWidth() * 0.75;
    field->text = message;
    field->y = stageHeight() / 2.0 - field->height / 2;
    // The fitted height depends on font, width and wrapped text, so those are set before, and the
    // final centring comes after.
    field->fitHeight();
    field->x = (stageWidth() - field->width) / 2;
    field->y = (stageHeight() - field->height) / 2;
    field->background = true;
    field->backgroundColor = 0x440000;
    // Without a context render() returns before it would place the overlay, so it is done here.
    updateNativeOverlay();
    m_nativeOverlay.addTextField(field);
    m_fatalError = field;
    platform::logInfo("[SceneGraph] " + message);
}

// --- input ---

void SceneGraph::onTouch(const platform::NativeTouch& event)
{
    if (!m_started)
        return;
    using Kind = platform::NativeTouch::Kind;
    const bool mouse = event.isMouse();
    if (mouse ? !m_listenToMouse : !m_listenToTouches)
        return;
    std::int32_t id = 0;
    double pressure = 1.0;
    double width = 1.0;
    double height = 1.0;
    if (mouse) {
        if (event.kind == Kind::MouseDown)
            m_leftMouseDown = true;
        else if (event.kind == Kind::MouseUp)
            m_leftMouseDown = false;
    } else {
        // With a cursor present the mouse path handles the primary pointer; further fingers still
        // pass with their own ids, while the mouse uses 0.
        if (m_nativeStage->hasMouseCursor() && event.primary)
            return;
        id = event.id;
        pressure = event.pressure;
        width = event.width;
        height = event.height;
    }
    std::string_view phase;
    switch (event.kind) {
    case Kind::TouchBegin:
    case Kind::MouseDown:
        phase = TouchPhase::BEGAN;
        break;
    case Kind::TouchMove:
        phase = TouchPhase::MOVED;
        break;
    case Kind::TouchEnd:
    case Kind::MouseUp:
        phase = TouchPhase::ENDED;
        break;
    case Kind::MouseMove:
        phase = m_leftMouseDown ? TouchPhase::MOVED : TouchPhase::HOVER;
        break;
    }
    // Undoes the view port's offset and scale: x 500 with a view port at 100, 800 wide, over a
    // stage 400 wide gives 400 * 400 / 800 = 200.
    const double globalX = stageWidth() * (event.x - m_viewPort.x) / m_viewPort.width;
    const double globalY = stageHeight() * (event.y - m_viewPort.y) / m_viewPort.height;
    m_touchProcessor->enqueue(id, phase, globalX, globalY, pressure, width, height);
    // The pointer is still there after the button is released, so a hover at the same point
    // follows the ended touch.
    if (event.kind == Kind::MouseUp)
        m_touchProcessor->enqueue(id, TouchPhase::HOVER, globalX, globalY);
}

void SceneGraph::onMouseLeave() { m_touchProcessor->enqueueMouseLeftStage(); }

void SceneGraph::onKey(platform::NativeKey& event)
{
    if (!m_started)
        return;
    KeyboardEvent keyEvent(event.down ? KeyboardEvent::KEY_DOWN : KeyboardEvent::KEY_UP, event.charCode, event.keyCode,
                           event.keyLocation, event.ctrlKey, event.altKey, event.shiftKey);
    makeCurrent();
    m_stage->broadcastEvent(keyEvent);
    // Carries the scene's decision back to the native event, whose sender reads it from the
    // reference.
    if (keyEvent.isDefaultPrevented())
        event.defaultPrevented = true;
}

void SceneGraph::onResize()
{
    const std::int32_t width = m_nativeStage->stageWidth();
    const std::int32_t height = m_nativeStage->stageHeight();
    if (contextValid()) {
        dispatchResize(width, height);
        return;
    }
    // The listener must remove itself after one call, but its key exists only once
    // addEventListener has returned; the shared pointer lets the lambda read the key filled in
    // afterwards. The size is the one captured at the time of the resize.
    auto key = std::make_shared<ListenerKey>();
    *key = addEventListener(Event::CONTEXT3D_CREATE, [this, key, width, height] {
        removeEventListener(Event::CONTEXT3D_CREATE, *key);
        dispatchResize(width, height);
    });
}

void SceneGraph::dispatchResize(std::int32_t width, std::int32_t height)
{
    makeCurrent();
    ResizeEvent event(Event::RESIZE, width, height);
    m_stage->dispatchEvent(event);
}

// --- statistics ---

std::int32_t SceneGraph::drawCount() const { return m_support ? m_support->drawCount() : 0; }

// Derived from the display's parent, so removing the display by other means also counts as hiding
// it.
bool SceneGraph::showStats() const { return m_statsDisplay && m_statsDisplay->parent(); }

void SceneGraph::setShowStats(bool value)
{
    if (value == showStats())
        return;
    if (value) {
        // A display made earlier returns with its old position and scale; only the first showing
        // uses top left.
        if (m_statsDisplay)
            m_stage->addChild(m_statsDisplay);
        else
            showStatsAt("left", "top", 1.0);
    } else {
        // Not null here: the values differ and the new one is false, so showStats() was true.
        m_statsDisplay->removeFromParent();
    }
}

void SceneGraph::showStatsAt(const std::string& hAlign, const std::string& vAlign, double scale)
{
    // Before the first context the request waits for ROOT_CREATED, which also places the display
    // above the root.
    if (!context()) {
        auto key = std::make_shared<ListenerKey>();
        *key = addEventListener(Event::ROOT_CREATED, [this, key, hAlign, vAlign, scale] {
            removeEventListener(Event::ROOT_CREATED, *key);
            showStatsAt(hAlign, vAlign, scale);
        });
        return;
    }
    if (!m_statsDisplay) {
        m_statsDisplay = std::make_shared<StatsDisplay>();
        m_statsDisplay->setTouchable(false);
    }
    m_stage->addChild(m_statsDisplay);
    // Scaled before it is measured, so that width and height match what is shown and the right and
    // bottom alignments fit.
    m_statsDisplay->setScaleX(scale);
    m_statsDisplay->setScaleY(scale);
    const double w = m_statsDisplay->width();
    const double h = m_statsDisplay->height();
    if (hAlign == "left")
        m_statsDisplay->setX(0);
    else if (hAlign == "right")
        m_statsDisplay->setX(stageWidth() - w);
    else
        m_statsDisplay->setX(static_cast<std::int32_t>((stageWidth() - w) / 2));
    if (vAlign == "top")
        m_statsDisplay->setY(0);
    else if (vAlign == "bottom")
        m_statsDisplay->setY(stageHeight() - h);
    else
        m_statsDisplay->setY(static_cast<std::int32_t>((stageHeight() - h) / 2));
}

// --- end ---

void SceneGraph::dispose()
{
    if (m_disposed)
        return;
    // Set before the teardown, so a nested call returns at once and a late initialize() does
    // nothing.
    m_disposed = true;
    stop(true);
    // Cancels a pending initialize() or profile request, whose callback would use this object.
    m_deferred->stop();
    m_nativeStage->onEnterFrame.disconnect(m_enterFrameSlot);
    m_nativeStage->onResize.disconnect(m_resizeSlot);
    m_nativeStage->onMouseLeave.disconnect(m_mouseLeaveSlot);
    m_nativeStage->onKey.disconnect(m_keySlot);
    m_nativeStage->removeOverlay(&m_nativeOverlay);
    m_surface->onContextCreated.disconnect(m_contextSlot);
    m_surface->onError.disconnect(m_errorSlot);
    m_nativeStage->onTouch.disconnect(m_touchSlot);
    // The null checks cover a constructor that failed partway. These parts are disposed while the
    // context still exists, since it goes last.
    if (m_stage)
        m_stage->dispose();
    if (m_support)
        m_support->dispose();
    if (m_touchProcessor)
        m_touchProcessor->dispose();
    base::CurrentRun::leave(base::RunLayer::SceneGraph, this);
    // Another graph may have become current in the meantime and must keep its place.
    if (RenderHost::current() == this)
        RenderHost::makeCurrentNone();
    if (!m_shareContext && context()) {
        // Programs go with the context.
        clearPrograms();
        // context() may be the skipper and the skipper refers to the device, so they are released
        // in that order: pointer, skipper, device. A shared context is left to its owner.
        setContext(nullptr);
        m_frameSkipper.reset();
        m_surface->disposeContext();
    }
}

} // namespace kv::scene

#include "scene/core/SceneGraph.h"

#include <algorithm>

#include "base/Errors.h"
#include "platform/Log.h"
#include "scene/animation/Juggler.h"
#include "scene/core/RenderSupport.h"
#include "scene/core/StatsDisplay.h"
#include "scene/core/SystemUtil.h"
#include "scene/display/Stage.h"
#include "scene/events/KeyboardEvent.h"
#include "scene/events/ResizeEvent.h"
#include "scene/touch/TouchPhase.h"
#include "scene/touch/TouchProcessor.h"
#include "scene/utils/RectangleUtil.h"

namespace kv::scene {
namespace {
SceneGraph* sCurrent = nullptr;
std::vector<SceneGraph*> sAll;
} // namespace

SceneGraph::SceneGraph(RootClass rootClass, platform::NativeStage* stage, const Rectangle* viewPort,
                       std::string renderMode, const base::Value& profile)
{
    if (!stage)
        throw base::ArgumentError("Stage must not be null");
    if (!rootClass.make)
        throw base::ArgumentError("Root class must not be null");
    mNativeStage = stage;
    mSurface = &stage->surface();
    mDeferred = std::make_unique<platform::Timer>(stage->loop());
    // Asynchronous GPU work (compressed texture uploads) reports back on the stage's loop.
    setEventLoop(&stage->loop());
    SystemUtil::initialize();
    sAll.push_back(this);
    makeCurrent();

    mRootClass = std::move(rootClass);
    mViewPort = viewPort ? *viewPort
                         : Rectangle{0, 0, static_cast<double>(stage->stageWidth()),
                                     static_cast<double>(stage->stageHeight())};
    mRenderMode = std::move(renderMode);
    mStage = std::make_shared<Stage>(static_cast<std::int32_t>(mViewPort.width),
                                     static_cast<std::int32_t>(mViewPort.height), stage->color());
    stage->addOverlay(&mNativeOverlay);
    mTouchProcessor = std::make_unique<TouchProcessor>(mStage.get());
    mJuggler = std::make_unique<Juggler>();
    mLastFrameTimestamp = static_cast<double>(stage->loop().now()) / 1000.0;
    mSupport = std::make_unique<RenderSupport>();

    // Which native input we listen to.
    mListenToTouches = multitouchEnabled();
    mListenToMouse = !mListenToTouches || stage->hasMouseCursor();
    mTouchSlot = stage->onTouch.connect([this](const platform::NativeTouch& e) { onTouch(e); });
    mEnterFrameSlot = stage->onEnterFrame.connect([this] { onEnterFrame(); });
    mKeySlot = stage->onKey.connect([this](platform::NativeKey& e) { onKey(e); });
    mResizeSlot = stage->onResize.connect([this] { onResize(); });
    mMouseLeaveSlot = stage->onMouseLeave.connect([this] { onMouseLeave(); });
    mContextSlot = mSurface->onContextCreated.connect([this] { onContextCreated(); });
    mErrorSlot = mSurface->onError.connect([this](std::int32_t id, const std::string& text) {
        onSurface3DError(id, text);
    });

    // A failed start must not leave a dead instance current or registered.
    try {
        startContext(profile);
    } catch (...) {
        dispose();
        throw;
    }
}

void SceneGraph::startContext(const base::Value& profile)
{
    platform::GpuContext* existing = mSurface->context();
    if (existing && existing->driverInfo() != "Disposed") {
        const std::string* name = profile.string();
        if (!name || *name == "auto")
            throw base::ArgumentError("When sharing the context3D, the actual profile has to be supplied");
        setProfile(*name);
        mShareContext = true;
        mDeferred->startOnce(1, [this] { initialize(); });
    } else {
        mShareContext = false;
        requestContext3D(profile);
    }
}

SceneGraph::~SceneGraph()
{
    dispose();
    if (sCurrent == this)
        sCurrent = nullptr;
}

SceneGraph* SceneGraph::current() { return sCurrent; }

void SceneGraph::makeCurrent()
{
    sCurrent = this;
    RenderHost::makeCurrent();
}

const std::vector<SceneGraph*>& SceneGraph::all() { return sAll; }

// The platform's input mode is the one truth: set at once, read back from there.
bool SceneGraph::multitouchEnabled() { return platform::NativeStage::multitouchInput(); }

void SceneGraph::setMultitouchEnabled(bool value)
{
    if (sCurrent)
        throw base::IllegalOperationError("'multitouchEnabled' must be set before SceneGraph instance is created");
    platform::NativeStage::setMultitouchInput(value);
}

bool SceneGraph::handleLostContext() { return RenderHost::handleLostContext(); }

void SceneGraph::setHandleLostContext(bool value)
{
    if (sCurrent)
        throw base::IllegalOperationError("'handleLostContext' must be set before SceneGraph instance is created");
    // One switch: the textures read it through RenderHost.
    RenderHost::setHandleLostContext(value);
}

double SceneGraph::currentContentScaleFactor() { return sCurrent ? sCurrent->contentScaleFactor() : 1.0; }

Juggler* SceneGraph::currentJuggler() { return sCurrent ? sCurrent->juggler() : nullptr; }

void SceneGraph::setCurrentMouseCursor(platform::MouseCursor cursor)
{
    if (sCurrent)
        sCurrent->mNativeStage->setMouseCursor(cursor);
}

platform::GpuContext* SceneGraph::currentContext() { return sCurrent ? sCurrent->context() : nullptr; }

double SceneGraph::contentScaleFactor() const
{
    return mViewPort.width * mNativeStageContentScaleFactor / static_cast<double>(stageWidth());
}

std::int32_t SceneGraph::stageWidth() const { return mStage ? mStage->stageWidth() : 0; }

std::int32_t SceneGraph::stageHeight() const { return mStage ? mStage->stageHeight() : 0; }

void SceneGraph::setSimulateMultitouch(bool value)
{
    mSimulateMultitouch = value;
    if (context())
        mTouchProcessor->setSimulateMultitouch(value);
}

void SceneGraph::setAntiAliasing(std::int32_t value)
{
    if (mAntiAliasing == value)
        return;
    mAntiAliasing = value;
    if (contextValid())
        updateViewPort(true);
}

void SceneGraph::setEnableErrorChecking(bool value)
{
    mEnableErrorChecking = value;
    if (context())
        context()->setEnableErrorChecking(value);
}

void SceneGraph::setSupportHighResolutions(bool value)
{
    if (mSupportHighResolutions == value)
        return;
    mSupportHighResolutions = value;
    if (contextValid())
        updateViewPort(true);
}

// --- context ---

void SceneGraph::requestContext3D(const base::Value& profile)
{
    mProfiles.clear();
    if (const std::string* name = profile.string()) {
        if (*name == "auto")
            mProfiles = {"baselineExtended", "baseline", "baselineConstrained"};
        else
            mProfiles = {*name};
    } else if (profile.isArray()) {
        for (const base::Value& item : *profile.arrayItems())
            mProfiles.push_back(item.toString());
    } else {
        throw base::ArgumentError("Profile must be of type 'String' or 'Array'");
    }
    mRequesting = true;
    requestNextProfile();
}

void SceneGraph::requestNextProfile()
{
    if (mProfiles.empty()) {
        mRequesting = false;
        return;
    }
    mCurrentProfile = mProfiles.front();
    mProfiles.erase(mProfiles.begin());
    try {
        mSurface->requestContext(mRenderMode, mCurrentProfile);
    } catch (...) {
        if (mProfiles.empty()) {
            mRequesting = false;
            throw;
        }
        mDeferred->startOnce(1, [this] { requestDeferredProfile(); });
    }
}

void SceneGraph::requestDeferredProfile()
{
    // Nobody is there to catch a refusal on a later turn of the loop: it ends the search like an error event.
    try {
        requestNextProfile();
    } catch (const std::exception& e) {
        platform::logError(std::string("[SceneGraph] Context request refused: ") + e.what());
        onSurface3DError(platform::NativeSurface::NO_CONTEXT_ERROR, e.what());
    } catch (...) {
        platform::logError("[SceneGraph] Context request refused");
        onSurface3DError(platform::NativeSurface::NO_CONTEXT_ERROR, "Context request refused");
    }
}

void SceneGraph::onContextCreated()
{
    if (mRequesting) {
        setProfile(mCurrentProfile);
        mRequesting = false;
    }
    initialize();
}

void SceneGraph::onSurface3DError(std::int32_t errorId, const std::string& text)
{
    if (mRequesting) {
        // The next profile gets its turn; this failure is not the instance's to report.
        if (!mProfiles.empty()) {
            mDeferred->startOnce(1, [this] { requestDeferredProfile(); });
            return;
        }
        mRequesting = false;
    }
    if (errorId == platform::NativeSurface::NO_CONTEXT_ERROR) {
        showFatalError(std::string("Context3D not available! Possible reasons: wrong ") +
                       (SystemUtil::isDesktop() ? "renderMode" : "wmode") + " or missing device support.");
    } else {
        showFatalError("Surface3D error: " + text);
    }
}

void SceneGraph::initialize()
{
    if (mDisposed)
        return;
    makeCurrent();
    setContext(mSurface->context());
    if (context()) {
        context()->setEnableErrorChecking(mEnableErrorChecking);
        if (std::optional<std::string> contextProfile = context()->profile())
            setProfile(*contextProfile);
    }
    updateViewPort(true);
    platform::logInfo("[SceneGraph] Initialization complete.");
    platform::logInfo("[SceneGraph] Display Driver: " + (context() ? context()->driverInfo() : std::string()));
    dispatchEventWith(Event::CONTEXT3D_CREATE, false, context());
    initializeRoot();
    mTouchProcessor->setSimulateMultitouch(mSimulateMultitouch);
    mLastFrameTimestamp = static_cast<double>(mNativeStage->loop().now()) / 1000.0;
}

void SceneGraph::initializeRoot()
{
    if (mRoot)
        return;
    std::shared_ptr<DisplayObject> root = mRootClass.make();
    if (!root)
        throw base::Error("Invalid root class: " + mRootClass.name);
    mRoot = root;
    mStage->addChildAt(root, 0);
    dispatchEventWith(Event::ROOT_CREATED, false, root.get());
}

// --- frames ---

void SceneGraph::start()
{
    mStarted = mRendering = true;
    mLastFrameTimestamp = static_cast<double>(mNativeStage->loop().now()) / 1000.0;
}

void SceneGraph::stop(bool suspendRendering)
{
    mStarted = false;
    mRendering = !suspendRendering;
}

void SceneGraph::onEnterFrame()
{
    if (mShareContext)
        return;
    if (mStarted)
        nextFrame();
    else if (mRendering)
        render();
}

void SceneGraph::nextFrame()
{
    const double now = static_cast<double>(mNativeStage->loop().now()) / 1000.0;
    double passed = now - mLastFrameTimestamp;
    mLastFrameTimestamp = now;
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
    mTouchProcessor->advanceTime(passedTime);
    mStage->advanceTime(passedTime);
    mJuggler->advanceTime(passedTime);
}

void SceneGraph::render()
{
    if (!contextValid())
        return;
    makeCurrent();
    updateViewPort(false);
    updateNativeOverlay();
    mSupport->nextFrame();

    const double scaleX = mViewPort.width / stageWidth();
    const double scaleY = mViewPort.height / stageHeight();
    mSupport->setRenderTarget(nullptr);
    mSupport->setOrthographicProjection(mViewPort.x < 0 ? -mViewPort.x / scaleX : 0.0,
                                        mViewPort.y < 0 ? -mViewPort.y / scaleY : 0.0,
                                        mClippedViewPort.width / scaleX, mClippedViewPort.height / scaleY);
    if (!mShareContext)
        RenderSupport::clearCurrent(mStage->color(), 1.0);
    mStage->render(*mSupport, 1.0);
    mSupport->finishQuadBatch();
    if (mStatsDisplay)
        mStatsDisplay->setDrawCount(mSupport->drawCount());
    if (!mShareContext)
        context()->present();
}

void SceneGraph::updateViewPort(bool force)
{
    if (!force && mViewPort.width == mPreviousViewPort.width && mViewPort.height == mPreviousViewPort.height &&
        mViewPort.x == mPreviousViewPort.x && mViewPort.y == mPreviousViewPort.y)
        return;
    mPreviousViewPort = mViewPort;
    mClippedViewPort = RectangleUtil::intersect(
        mViewPort, Rectangle{0, 0, static_cast<double>(mNativeStage->stageWidth()),
                             static_cast<double>(mNativeStage->stageHeight())});
    if (mShareContext || !context())
        return;
    if (profile() == "baselineConstrained")
        context()->configureBackBuffer(32, 32, mAntiAliasing);
    mSurface->setX(mClippedViewPort.x);
    mSurface->setY(mClippedViewPort.y);
    context()->configureBackBuffer(static_cast<std::int32_t>(mClippedViewPort.width),
                                   static_cast<std::int32_t>(mClippedViewPort.height), mAntiAliasing);
    const auto nativeFactor = mNativeStage->contentsScaleFactor();
    mNativeStageContentScaleFactor = mSupportHighResolutions && nativeFactor ? *nativeFactor : 1.0;
}

void SceneGraph::updateNativeOverlay()
{
    mNativeOverlay.setX(mViewPort.x);
    mNativeOverlay.setY(mViewPort.y);
    mNativeOverlay.setScaleX(mViewPort.width / stageWidth());
    mNativeOverlay.setScaleY(mViewPort.height / stageHeight());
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
    field->fitHeight();
    field->x = (stageWidth() - field->width) / 2;
    field->y = (stageHeight() - field->height) / 2;
    field->background = true;
    field->backgroundColor = 0x440000;
    updateNativeOverlay();
    mNativeOverlay.addTextField(field);
    mFatalError = field;
    platform::logInfo("[SceneGraph] " + message);
}

// --- input ---

void SceneGraph::onTouch(const platform::NativeTouch& event)
{
    if (!mStarted)
        return;
    using Kind = platform::NativeTouch::Kind;
    const bool mouse = event.isMouse();
    if (mouse ? !mListenToMouse : !mListenToTouches)
        return;
    std::int32_t id = 0;
    double pressure = 1.0;
    double width = 1.0;
    double height = 1.0;
    if (mouse) {
        if (event.kind == Kind::MouseDown)
            mLeftMouseDown = true;
        else if (event.kind == Kind::MouseUp)
            mLeftMouseDown = false;
    } else {
        if (mNativeStage->hasMouseCursor() && event.primary)
            return;
        id = event.id;
        pressure = event.pressure;
        width = event.width;
        height = event.height;
    }
    std::string_view phase;
    switch (event.kind) {
    case Kind::TouchBegin:
    case Kind::MouseDown: phase = TouchPhase::BEGAN; break;
    case Kind::TouchMove: phase = TouchPhase::MOVED; break;
    case Kind::TouchEnd:
    case Kind::MouseUp: phase = TouchPhase::ENDED; break;
    case Kind::MouseMove: phase = mLeftMouseDown ? TouchPhase::MOVED : TouchPhase::HOVER; break;
    }
    const double globalX = stageWidth() * (event.x - mViewPort.x) / mViewPort.width;
    const double globalY = stageHeight() * (event.y - mViewPort.y) / mViewPort.height;
    mTouchProcessor->enqueue(id, phase, globalX, globalY, pressure, width, height);
    if (event.kind == Kind::MouseUp)
        mTouchProcessor->enqueue(id, TouchPhase::HOVER, globalX, globalY);
}

void SceneGraph::onMouseLeave() { mTouchProcessor->enqueueMouseLeftStage(); }

void SceneGraph::onKey(platform::NativeKey& event)
{
    if (!mStarted)
        return;
    KeyboardEvent keyEvent(event.down ? KeyboardEvent::KEY_DOWN : KeyboardEvent::KEY_UP, event.charCode,
                           event.keyCode, event.keyLocation, event.ctrlKey, event.altKey, event.shiftKey);
    makeCurrent();
    mStage->broadcastEvent(keyEvent);
    if (keyEvent.isDefaultPrevented())
        event.defaultPrevented = true;
}

void SceneGraph::onResize()
{
    const std::int32_t width = mNativeStage->stageWidth();
    const std::int32_t height = mNativeStage->stageHeight();
    if (contextValid()) {
        dispatchResize(width, height);
        return;
    }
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
    mStage->dispatchEvent(event);
}

// --- statistics ---

std::int32_t SceneGraph::drawCount() const { return mSupport ? mSupport->drawCount() : 0; }

bool SceneGraph::showStats() const { return mStatsDisplay && mStatsDisplay->parent(); }

void SceneGraph::setShowStats(bool value)
{
    if (value == showStats())
        return;
    if (value) {
        if (mStatsDisplay)
            mStage->addChild(mStatsDisplay);
        else
            showStatsAt("left", "top", 1.0);
    } else {
        mStatsDisplay->removeFromParent();
    }
}

void SceneGraph::showStatsAt(const std::string& hAlign, const std::string& vAlign, double scale)
{
    if (!context()) {
        auto key = std::make_shared<ListenerKey>();
        *key = addEventListener(Event::ROOT_CREATED, [this, key, hAlign, vAlign, scale] {
            removeEventListener(Event::ROOT_CREATED, *key);
            showStatsAt(hAlign, vAlign, scale);
        });
        return;
    }
    if (!mStatsDisplay) {
        mStatsDisplay = std::make_shared<StatsDisplay>();
        mStatsDisplay->setTouchable(false);
    }
    mStage->addChild(mStatsDisplay);
    mStatsDisplay->setScaleX(scale);
    mStatsDisplay->setScaleY(scale);
    const double w = mStatsDisplay->width();
    const double h = mStatsDisplay->height();
    if (hAlign == "left")
        mStatsDisplay->setX(0);
    else if (hAlign == "right")
        mStatsDisplay->setX(stageWidth() - w);
    else
        mStatsDisplay->setX(static_cast<std::int32_t>((stageWidth() - w) / 2));
    if (vAlign == "top")
        mStatsDisplay->setY(0);
    else if (vAlign == "bottom")
        mStatsDisplay->setY(stageHeight() - h);
    else
        mStatsDisplay->setY(static_cast<std::int32_t>((stageHeight() - h) / 2));
}

// --- end ---

void SceneGraph::dispose()
{
    if (mDisposed)
        return;
    mDisposed = true;
    stop(true);
    mDeferred->stop();
    mNativeStage->onEnterFrame.disconnect(mEnterFrameSlot);
    mNativeStage->onResize.disconnect(mResizeSlot);
    mNativeStage->onMouseLeave.disconnect(mMouseLeaveSlot);
    mNativeStage->onKey.disconnect(mKeySlot);
    mNativeStage->removeOverlay(&mNativeOverlay);
    mSurface->onContextCreated.disconnect(mContextSlot);
    mSurface->onError.disconnect(mErrorSlot);
    mNativeStage->onTouch.disconnect(mTouchSlot);
    if (mStage)
        mStage->dispose();
    if (mSupport)
        mSupport->dispose();
    if (mTouchProcessor)
        mTouchProcessor->dispose();
    if (sCurrent == this)
        sCurrent = nullptr;
    if (RenderHost::current() == this)
        RenderHost::makeCurrentNone();
    if (!mShareContext && context()) {
        // Programs go with the context.
        clearPrograms();
        setContext(nullptr);
        mSurface->disposeContext();
    }
    std::erase(sAll, this);
}

} // namespace kv::scene

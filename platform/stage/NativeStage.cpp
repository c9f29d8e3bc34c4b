#include "platform/stage/NativeStage.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/overlay/NativeOverlay.h"
#include "platform/stage/NativeApplication.h"

namespace kv::platform {

bool NativeStage::multitouchInput()
{
    const NativeApplication* application = NativeApplication::current();
    return application && application->multitouchInput();
}

void NativeStage::setMultitouchInput(bool value)
{
    if (NativeApplication* application = NativeApplication::current())
        application->setMultitouchInput(value);
    else
        logWarning("multitouch input: no application to hold the input mode; ignored");
}

NativeStage::NativeStage(EventLoop& loop, std::int32_t width, std::int32_t height, std::uint32_t color,
                         NativeSurface::ContextFactory factory)
    : m_loop(loop)
    , m_width(width)
    , m_height(height)
    , m_color(color)
    , m_surface(loop, std::move(factory))
{
}

NativeStage::~NativeStage() = default;

void NativeStage::addOverlay(NativeOverlay* overlay)
{
    removeOverlay(overlay);
    m_overlays.push_back(overlay);
}

void NativeStage::removeOverlay(NativeOverlay* overlay) { std::erase(m_overlays, overlay); }

void NativeStage::showFrame(const PixelBuffer&) { }

void NativeStage::compositeOverlays(PixelBuffer& frame) const
{
    for (const NativeOverlay* overlay : m_overlays)
        overlay->composite(frame);
}

void NativeStage::resize(std::int32_t width, std::int32_t height)
{
    m_width = width;
    m_height = height;
    onResize.emit();
}

} // namespace kv::platform

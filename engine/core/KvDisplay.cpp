#include "engine/core/KvDisplay.h"

#include <algorithm>

#include "engine/texture/KvTexture.h"
#include "scene/display/DisplayObjectContainer.h"
#include "scene/textures/Texture.h"
#include "scene_events/Event.h"

namespace kv::engine {

KvDisplay::KvDisplay(std::shared_ptr<KvTexture> t)
    : scene::Image(t && t->texture() ? t->texture() : emptyTexture())
{
    // Subclasses take the protected constructor, so the calls below reach this class's own code only.
    KvDisplay::setKvTexture(std::move(t));
    KvDisplay::addListener();
}

KvDisplay::KvDisplay(HolderTag, std::shared_ptr<scene::Texture> holder)
    : scene::Image(holder ? std::move(holder) : emptyTexture())
{
}

KvDisplay::~KvDisplay()
{
    // A display dropped without dispose still gives its use back and leaves no listener behind.
    unbind();
}

std::shared_ptr<scene::Texture> KvDisplay::emptyTexture() { return KvTexture::emptyTexture(); }

void KvDisplay::unbind()
{
    if (!m_kvTexture)
        return;
    std::shared_ptr<KvTexture> old = std::move(m_kvTexture);
    m_kvTexture.reset();
    old->disposeUse();
    old->removeEventListenersOf(this);
}

void KvDisplay::setKvTexture(std::shared_ptr<KvTexture> t)
{
    if (t == m_kvTexture)
        return;
    if (m_kvTexture) {
        m_kvTexture->disposeUse();
        removeTextureListener();
    }
    m_kvTexture = std::move(t);
    if (!m_kvTexture) {
        setTexture(holderTexture());
        return;
    }
    m_kvTexture->useTexture();
    addTextureListener();
    if (!m_kvTexture->textureLoaded()) {
        if (!m_kvTexture->isLoadingTexture())
            m_kvTexture->loadTexture();
        return;
    }
    setTexture(m_kvTexture->texture());
    // A plain picture has no frames: asking it for one would put the empty placeholder over the picture.
    if (const auto* frames = m_kvTexture->frameTexture(); frames && !frames->empty()) {
        setFrame(m_currentFrame);
        setFrameByName(m_currentFrameName);
    }
}

void KvDisplay::addTextureListener()
{
    // Every action change listens anew: listeners that hold only `this` cost no allocation, bound methods
    // would. The keys are those of the bound methods, so removal finds them.
    scene::Listener changed;
    changed.key = scene::ListenerKey::of(this, &KvDisplay::onTextureChanged);
    changed.call = [this](scene::Event& e) { onTextureChanged(e); };
    m_kvTexture->addEventListener(KvTexture::TEXTURE_CHANGED, std::move(changed));
    scene::Listener frames;
    frames.key = scene::ListenerKey::of(this, &KvDisplay::onFrameInfoChanged);
    frames.call = [this](scene::Event& e) { onFrameInfoChanged(e); };
    m_kvTexture->addEventListener(KvTexture::TEXTURE_FRAME_CHANGED, std::move(frames));
}

void KvDisplay::removeTextureListener()
{
    m_kvTexture->removeEventListener(KvTexture::TEXTURE_CHANGED, this, &KvDisplay::onTextureChanged);
    m_kvTexture->removeEventListener(KvTexture::TEXTURE_FRAME_CHANGED, this, &KvDisplay::onFrameInfoChanged);
}

void KvDisplay::onTextureChanged(scene::Event&)
{
    if (m_kvTexture)
        setTexture(m_kvTexture->texture());
}

void KvDisplay::onFrameInfoChanged(scene::Event&)
{
    setFrame(m_currentFrame);
    setFrameByName(m_currentFrameName);
}

const std::vector<std::shared_ptr<scene::Texture>>* KvDisplay::frameTexture() const
{
    return m_kvTexture ? m_kvTexture->frameTexture() : nullptr;
}

std::shared_ptr<scene::Texture> KvDisplay::imageTexture() const
{
    return m_kvTexture ? m_kvTexture->texture() : nullptr;
}

std::int32_t KvDisplay::setFrame(std::int32_t frame)
{
    const auto* frames = frameTexture();
    if (!frames || frames->empty()) {
        setTexture(emptyTexture());
        m_currentFrame = frame;
        return -1;
    }
    const auto last = static_cast<std::int32_t>(frames->size()) - 1;
    m_currentFrame = std::min(last, std::max(0, frame));
    setTexture((*frames)[static_cast<std::size_t>(m_currentFrame)]);
    updateShowSize();
    return m_currentFrame;
}

void KvDisplay::setFrameByName(std::string_view frameName)
{
    if (frameName.empty())
        return;
    if (frameName != m_currentFrameName)
        m_currentFrameName = frameName;
    if (m_kvTexture && m_kvTexture->frameTexture()) {
        if (std::shared_ptr<scene::Texture> frame = m_kvTexture->getFrameTextureByName(m_currentFrameName)) {
            setTexture(std::move(frame));
            updateShowSize();
        }
        return;
    }
    setTexture(emptyTexture());
}

void KvDisplay::setTexture(std::shared_ptr<scene::Texture> value)
{
    if (!value)
        return;
    m_textureChanged = value != texture();
    scene::Image::setTexture(std::move(value));
    if (m_showWidth != 0 || m_showHeight != 0)
        updateShowSize();
    if (m_showWidth != 0) {
        setScaleX(1);
        setWidth(m_showWidth);
    }
    if (m_showHeight != 0) {
        setScaleY(1);
        setHeight(m_showHeight);
    }
    setPivotVAligh(m_pivotVAligh);
    setPivotHAligh(m_pivotHAligh);
}

void KvDisplay::updateShowSize()
{
    m_vertexData.getPosition(3, m_showSize);
    const scene::Rectangle* frame = texture() ? texture()->frame() : nullptr;
    if (frame && (m_showSize.x != frame->width || m_showSize.y != frame->height))
        readjustSize();
}

void KvDisplay::setVertexPosition(std::int32_t vIndex, std::int32_t vx, std::int32_t vy)
{
    if (vIndex < 0 || vIndex > 3)
        return;
    m_vertexData.setPosition(vIndex, vx, vy);
    onVertexDataChanged();
}

void KvDisplay::setShowWidth(std::int32_t value)
{
    m_showWidth = value;
    setWidth(value);
}

void KvDisplay::setShowHeight(std::int32_t value)
{
    m_showHeight = value;
    setHeight(value);
}

void KvDisplay::setPivotVAligh(std::string_view value)
{
    if (value.data() != m_pivotVAligh.data())
        m_pivotVAligh = value;
    const double height = texture() ? texture()->height() : 0;
    if (value == PIVOT_V_ALIGH_TOP)
        setPivotY(0);
    else if (value == PIVOT_V_ALIGH_DOWN)
        setPivotY(height);
    else if (value == PIVOT_ALIGH_CENTER)
        setPivotY(height * 0.5);
}

void KvDisplay::setPivotHAligh(std::string_view value)
{
    if (value.data() != m_pivotHAligh.data())
        m_pivotHAligh = value;
    const double width = texture() ? texture()->width() : 0;
    if (value == PIVOT_H_ALIGH_LIFT)
        setPivotX(0);
    else if (value == PIVOT_H_ALIGH_RIGHT)
        setPivotX(width);
    else if (value == PIVOT_ALIGH_CENTER)
        setPivotX(width * 0.5);
}

void KvDisplay::setModelRootX(std::int32_t value)
{
    m_modelRootX = value;
    setPivotX(static_cast<double>(value) + m_modelOffsetX);
}

void KvDisplay::setModelRootY(std::int32_t value)
{
    m_modelRootY = value;
    setPivotY(static_cast<double>(value) + m_modelOffsetY);
}

void KvDisplay::setModelOffsetX(std::int32_t value)
{
    m_modelOffsetX = value;
    setPivotX(static_cast<double>(m_modelRootX) + value);
}

void KvDisplay::setModelOffsetY(std::int32_t value)
{
    m_modelOffsetY = value;
    setPivotY(static_cast<double>(m_modelRootY) + value);
}

void KvDisplay::dispose()
{
    if (m_disposed)
        return;
    if (scene::DisplayObjectContainer* container = parent()) {
        // The container disposes us once we are out of it; that inner call does the work below.
        std::shared_ptr<scene::DisplayObject> keep = container->removeChild(this, true);
        if (m_disposed)
            return;
    }
    m_disposed = true;
    removeListener();
    unbind();
    scene::Image::dispose();
}

} // namespace kv::engine

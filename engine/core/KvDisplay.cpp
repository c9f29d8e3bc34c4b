#include "engine/core/KvDisplay.h"

#include <algorithm>

#include "engine/texture/KvTexture.h"
#include "engine/texture/KvTextureManager.h"
#include "scene/display/DisplayObjectContainer.h"
#include "scene/textures/SubTexture.h"
#include "scene/textures/Texture.h"
#include "scene_events/Event.h"

namespace kv::engine {

namespace {

// A transparent picture that measures as `shown` does (size and frame), so nothing that lays the display out
// moves while the real one is away; null when there is no empty texture to cut it from.
std::shared_ptr<scene::Texture> standInFor(const std::shared_ptr<scene::Texture>& shown)
{
    std::shared_ptr<scene::Texture> empty = KvDisplay::emptyTexture();
    if (!shown || !empty || shown == empty)
        return empty;
    const scene::Rectangle region{0, 0, shown->width(), shown->height()};
    return std::make_shared<scene::SubTexture>(std::move(empty), &region, false, shown->frame());
}

} // namespace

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
    m_loadedOffStage.reset();
    m_awayTexture.reset();
    while (!m_keptTextures.empty())
        forgetKept(m_keptTextures.size() - 1);
    if (!m_kvTexture)
        return;
    std::shared_ptr<KvTexture> old = std::move(m_kvTexture);
    m_kvTexture.reset();
    old->disposeUse();
    old->removeEventListenersOf(this);
}

void KvDisplay::bindUse(KvTexture& t)
{
    t.useTexture();
    listenTo(t);
}

void KvDisplay::releaseUse(KvTexture& t)
{
    t.disposeUse();
    stopListening(t);
}

bool KvDisplay::isKept(const KvTexture* t) const
{
    return t && std::any_of(m_keptTextures.begin(), m_keptTextures.end(),
                            [t](const std::shared_ptr<KvTexture>& kept) { return kept.get() == t; });
}

void KvDisplay::forgetKept(std::size_t index)
{
    std::shared_ptr<KvTexture> gone = std::move(m_keptTextures[index]);
    m_keptTextures.erase(m_keptTextures.begin() + static_cast<std::ptrdiff_t>(index));
    // The shown one keeps its use and listeners: they now belong to the binding.
    if (gone && gone != m_kvTexture)
        releaseUse(*gone);
}

void KvDisplay::keepKvTexture(const std::shared_ptr<KvTexture>& t, std::size_t maxKept)
{
    if (!t || maxKept == 0 || isKept(t.get()) || !t->ownerTextureManager())
        return;
    if (m_keptTextures.capacity() < maxKept)
        m_keptTextures.reserve(maxKept);
    while (m_keptTextures.size() >= maxKept)
        forgetKept(0);
    if (t != m_kvTexture)
        bindUse(*t);
    m_keptTextures.push_back(t);
}

std::shared_ptr<KvTexture> KvDisplay::keptKvTexture(std::string_view id)
{
    for (std::size_t i = 0; i < m_keptTextures.size(); ++i) {
        if (m_keptTextures[i]->id() != id)
            continue;
        if (m_keptTextures[i]->ownerTextureManager())
            return m_keptTextures[i];
        // Destroyed by its manager (cleared): nothing is left to release.
        m_keptTextures.erase(m_keptTextures.begin() + static_cast<std::ptrdiff_t>(i));
        return nullptr;
    }
    return nullptr;
}

void KvDisplay::setKvTexture(std::shared_ptr<KvTexture> t)
{
    const bool wasAway = m_awayTexture != nullptr;
    if (wasAway) {
        std::shared_ptr<KvTexture> away = std::move(m_awayTexture);
        m_awayTexture.reset();
        // The handle given back may wait in its manager's buffer or be gone from it: asked again, not counted.
        if (t == away)
            t = m_awayManagerAlive.expired() ? nullptr : m_awayManager->createKvTexture(away->id(), false, false);
    }
    if (t == m_kvTexture) {
        if (!t && wasAway)
            setTexture(holderTexture());
        return;
    }
    m_loadedOffStage.reset();
    if (m_kvTexture && !isKept(m_kvTexture.get()))
        releaseUse(*m_kvTexture);
    m_kvTexture = std::move(t);
    if (!m_kvTexture) {
        setTexture(holderTexture());
        return;
    }
    if (!isKept(m_kvTexture.get()))
        bindUse(*m_kvTexture);
    showBound(false);
    if (m_useOnStageOnly && !stage())
        giveUseBack();
}

void KvDisplay::showBound(bool atHand)
{
    if (!m_kvTexture->textureLoaded()) {
        // A load that ends at once (at hand) shows through the listeners.
        if (!m_kvTexture->isLoadingTexture())
            m_kvTexture->loadTexture(atHand);
        return;
    }
    setTexture(m_kvTexture->texture());
    // A plain picture has no frames: asking it for one would put the empty placeholder over the picture.
    if (const auto* frames = m_kvTexture->frameTexture(); frames && !frames->empty()) {
        setFrame(m_currentFrame);
        setFrameByName(m_currentFrameName);
    }
}

void KvDisplay::setUseOnStageOnly(bool value)
{
    if (value == m_useOnStageOnly)
        return;
    m_useOnStageOnly = value;
    if (!value) {
        m_addedToStage.reset();
        m_removedFromStage.reset();
        m_loadedOffStage.reset();
        takeUseAgain();
        return;
    }
    m_addedToStage = subscribe(scene::Event::ADDED_TO_STAGE, [this] { takeUseAgain(); });
    // Sent while the display is still on the stage.
    m_removedFromStage = subscribe(scene::Event::REMOVED_FROM_STAGE, [this] { giveUseBack(); });
    if (!stage())
        giveUseBack();
}

void KvDisplay::giveUseBack()
{
    if (!m_useOnStageOnly || !m_kvTexture || !m_keptTextures.empty() || m_disposed)
        return;
    if (!m_kvTexture->textureLoaded()) {
        // The frame's size is known once it has loaded; the use goes then if the display is still away.
        if (!m_loadedOffStage)
            m_loadedOffStage = m_kvTexture->subscribe(scene::Event::COMPLETE, [this] {
                m_loadedOffStage.reset();
                if (!stage())
                    giveUseBack();
            });
        return;
    }
    std::shared_ptr<scene::Texture> standIn = standInFor(texture());
    if (!standIn)
        return;
    m_loadedOffStage.reset();
    m_awayTexture = std::move(m_kvTexture);
    m_kvTexture.reset();
    m_awayManager = m_awayTexture->ownerTextureManager();
    m_awayManagerAlive = m_awayManager ? m_awayManager->aliveToken() : std::weak_ptr<const int>();
    // Shown before the use goes, so the display never points at a texture its manager let go.
    setTexture(std::move(standIn));
    releaseUse(*m_awayTexture);
}

void KvDisplay::takeUseAgain()
{
    m_loadedOffStage.reset();
    if (!m_awayTexture)
        return;
    std::shared_ptr<KvTexture> away = std::move(m_awayTexture);
    m_awayTexture.reset();
    // Its manager ended with its owner: nothing to show any more.
    if (m_awayManagerAlive.expired()) {
        setTexture(holderTexture());
        return;
    }
    // Live, revived from the buffer or made anew when the buffer let it go.
    m_kvTexture = m_awayManager->createKvTexture(away->id(), false, false);
    if (!m_kvTexture) {
        setTexture(holderTexture());
        return;
    }
    bindUse(*m_kvTexture);
    showBound(true);
}

void KvDisplay::addTextureListener()
{
    if (m_kvTexture)
        listenTo(*m_kvTexture);
}

void KvDisplay::removeTextureListener()
{
    if (m_kvTexture)
        stopListening(*m_kvTexture);
}

void KvDisplay::listenTo(KvTexture& t)
{
    // Listeners that hold only `this` and the handle cost no allocation, bound methods would. The keys are
    // those of the bound methods, so removal finds them. A kept handle that is not shown stays quiet.
    scene::Listener changed;
    changed.key = scene::ListenerKey::of(this, &KvDisplay::onTextureChanged);
    changed.call = [this, on = &t](scene::Event& e) {
        if (m_kvTexture.get() == on)
            onTextureChanged(e);
    };
    t.addEventListener(KvTexture::TEXTURE_CHANGED, std::move(changed));
    scene::Listener frames;
    frames.key = scene::ListenerKey::of(this, &KvDisplay::onFrameInfoChanged);
    frames.call = [this, on = &t](scene::Event& e) {
        if (m_kvTexture.get() == on)
            onFrameInfoChanged(e);
    };
    t.addEventListener(KvTexture::TEXTURE_FRAME_CHANGED, std::move(frames));
}

void KvDisplay::stopListening(KvTexture& t)
{
    t.removeEventListener(KvTexture::TEXTURE_CHANGED, this, &KvDisplay::onTextureChanged);
    t.removeEventListener(KvTexture::TEXTURE_FRAME_CHANGED, this, &KvDisplay::onFrameInfoChanged);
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
    if (m_awayTexture) {
        // Kept for the return; the stand-in takes that frame's size while the away handle still has its frames.
        m_currentFrame = frame;
        const auto* frames = m_awayTexture->frameTexture();
        if (!frames || frames->empty())
            return -1;
        const auto last = static_cast<std::int32_t>(frames->size()) - 1;
        m_currentFrame = std::min(last, std::max(0, frame));
        if (auto standIn = standInFor((*frames)[static_cast<std::size_t>(m_currentFrame)])) {
            setTexture(std::move(standIn));
            updateShowSize();
        }
        return m_currentFrame;
    }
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
    if (m_awayTexture) {
        std::shared_ptr<scene::Texture> frame =
            m_awayTexture->frameTexture() ? m_awayTexture->getFrameTextureByName(m_currentFrameName) : nullptr;
        if (auto standIn = frame ? standInFor(frame) : nullptr) {
            setTexture(std::move(standIn));
            updateShowSize();
        }
        return;
    }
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

#include "engine/map/KvMapDisplay.h"

#include "engine/texture/KvTexture.h"
#include "engine/texture/KvTextureFrameUrd.h"
#include "engine/texture/KvTextureManager.h"
#include "scene/events/Event.h"

namespace kv::engine {

KvMapDisplay::KvMapDisplay(std::string_view frameUrd, KvTextureManager* tManager)
    : scene::Image(KvTexture::emptyTexture())
{
    setDisplayByFrameUrd(frameUrd, tManager);
}

KvMapDisplay::~KvMapDisplay() { unbind(); }

void KvMapDisplay::setDisplayByFrameUrd(std::string_view frameUrd, KvTextureManager* tManager)
{
    if (frameUrd.empty())
        return;
    const KvTextureFrameUrd urd(frameUrd);
    m_res = urd.res();
    m_frameName = urd.frameName();
    KvTextureManager& manager = tManager ? *tManager : KvTextureManager::instance();
    bind(m_res ? manager.createKvTexture(*m_res, false, true) : nullptr);
}

void KvMapDisplay::bind(std::shared_ptr<KvTexture> texture)
{
    if (texture == m_kvTexture) {
        showCurrent();
        return;
    }
    unbind();
    m_kvTexture = std::move(texture);
    if (!m_kvTexture)
        return;
    m_kvTexture->useTexture();
    m_kvTexture->addEventListener(KvTexture::TEXTURE_CHANGED, this, &KvMapDisplay::onTextureChanged);
    m_kvTexture->addEventListener(KvTexture::TEXTURE_FRAME_CHANGED, this, &KvMapDisplay::onTextureChanged);
    if (!m_kvTexture->textureLoaded()) {
        if (!m_kvTexture->isLoadingTexture())
            m_kvTexture->loadTexture();
        return;
    }
    showCurrent();
}

void KvMapDisplay::unbind()
{
    if (!m_kvTexture)
        return;
    m_kvTexture->removeEventListener(KvTexture::TEXTURE_CHANGED, this, &KvMapDisplay::onTextureChanged);
    m_kvTexture->removeEventListener(KvTexture::TEXTURE_FRAME_CHANGED, this, &KvMapDisplay::onTextureChanged);
    m_kvTexture->disposeUse();
    m_kvTexture.reset();
}

void KvMapDisplay::onTextureChanged(scene::Event&) { showCurrent(); }

void KvMapDisplay::showCurrent()
{
    if (!m_kvTexture)
        return;
    std::shared_ptr<scene::Texture> shown;
    if (m_frameName && !m_frameName->empty()) {
        if (m_kvTexture->frameTexture())
            shown = m_kvTexture->getFrameTextureByName(*m_frameName);
        if (!shown)
            return; // an unknown frame keeps what is shown
    } else {
        shown = m_kvTexture->texture();
    }
    if (shown)
        setDisplayTexture(std::move(shown));
}

void KvMapDisplay::setDisplayTexture(std::shared_ptr<scene::Texture> texture)
{
    const bool changed = texture != this->texture();
    setTexture(std::move(texture));
    if (changed)
        readjustSize();
}

void KvMapDisplay::dispose()
{
    if (parent()) {
        // The parent disposes it through this same call, without a parent then.
        const std::shared_ptr<scene::DisplayObject> keepAlive = shared_from_this();
        removeFromParent(true);
        return;
    }
    unbind();
    scene::Image::dispose();
}

} // namespace kv::engine

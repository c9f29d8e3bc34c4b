/*
 * Turns a frame reference into a shown texture and frame, and re-fits the quad whenever the
 * texture differs from the last one.
 */
#include "engine/map/KvMapDisplay.h"

#include "engine/texture/KvTexture.h"
#include "engine/texture/KvTextureManager.h"

namespace kv::engine {

KvMapDisplay::KvMapDisplay(std::string_view frameUrd, KvTextureManager* tManager)
{
    setDisplayByFrameUrd(frameUrd, tManager);
}

void KvMapDisplay::setDisplayByFrameUrd(std::string_view frameUrd, KvTextureManager* tManager)
{
    if (frameUrd.empty())
        return;
    m_frameUrdObj = KvTextureFrameUrd(frameUrd);
    KvTextureManager& manager = tManager ? *tManager : KvTextureManager::instance();
    // A reference without a resource part clears the texture. The texture is set before the frame
    // is chosen by name.
    const std::optional<std::string>& res = m_frameUrdObj.res();
    KvDisplay::setKvTexture(res ? manager.createKvTexture(*res, false, true) : nullptr);
    if (const std::optional<std::string>& name = m_frameUrdObj.frameName(); name && !name->empty())
        setFrameByName(*name);
}

void KvMapDisplay::setTexture(std::shared_ptr<scene::Texture> value)
{
    KvDisplay::setTexture(std::move(value));
    // Setting the same texture again leaves the quad's size alone.
    if (textureChanged())
        readjustSize();
}

} // namespace kv::engine

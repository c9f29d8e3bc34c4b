/*
 * Counts the uses of texture handles by resource name and keeps released ones for reuse. A handle
 * moves between two maps: live in m_textureMap, and waiting in m_destoryBufferMap once its count
 * falls to zero, from where createKvTexture can bring it back. The buffer is bounded by a number
 * of handles and by bytes, and the oldest release leaves first. m_destoryBufferIdList holds that
 * order as pointers to the buffer map's own keys, so the list and the map must change together.
 * The static functions work on the current engine's TextureStore.
 */
#include "engine/texture/KvTextureManager.h"

#include <algorithm>

#include "engine/basic/KvEng.h"
#include "engine/texture/KvTexture.h"
#include "engine/texture/TextureStore.h"
#include "scene/textures/ConcreteTexture.h"

namespace kv::engine {

namespace {

// Null while no engine is current; the callers then report 0 or false, or do nothing.
TextureStore* currentStore()
{
    KvEng* engine = KvEng::current();
    return engine ? &engine->textures() : nullptr;
}

// Lowers the construction switch however the construction ends.
struct SwitchGuard {
    bool& flag;
    explicit SwitchGuard(bool& f)
        : flag(f)
    {
        flag = true;
    }
    // Runs on a throw from the constructor too, so a failed creation cannot leave direct
    // construction allowed.
    ~SwitchGuard() { flag = false; }
};

} // namespace

KvTextureManager::KvTextureManager(std::int32_t bufferSize, std::size_t bufferBytes)
    : m_destoryBufferSize(bufferSize)
    , m_destoryBufferBytes(bufferBytes)
{
}

// Counts four bytes a pixel of the root texture, compressed or not: 512 × 256 gives 524288.
// Negative sizes become 0 first, because converting a negative double to an unsigned type is
// undefined.
std::size_t KvTextureManager::textureBytes(const KvTexture& texture)
{
    // The shared placeholder of a handle still loading costs the buffer nothing.
    if (!texture.textureLoaded() || !texture.texture())
        return 0;
    const scene::ConcreteTexture* root = texture.texture()->root();
    if (!root)
        return 0;
    return static_cast<std::size_t>(std::max(root->nativeWidth(), 0.0)) *
           static_cast<std::size_t>(std::max(root->nativeHeight(), 0.0)) * 4;
}

// Summed afresh instead of kept as a running total, since a handle's size depends on whether it
// has loaded by now.
std::size_t KvTextureManager::bufferedBytes() const
{
    std::size_t bytes = 0;
    for (const auto& [id, texture] : m_destoryBufferMap)
        bytes += texture ? textureBytes(*texture) : 0;
    return bytes;
}

KvTextureManager::~KvTextureManager() { destoryAllTexture(); }

KvTextureManager& KvTextureManager::instance() { return KvEng::instance().textures().sharedManager(); }

void KvTextureManager::clearAll()
{
    if (TextureStore* textures = currentStore())
        textures->endSharedManager();
}

std::int32_t KvTextureManager::reuploadTextureCount()
{
    TextureStore* textures = currentStore();
    return textures ? textures->reuploadTextureCount() : 0;
}

bool KvTextureManager::newKvTextureSwitch()
{
    TextureStore* textures = currentStore();
    return textures && textures->newKvTextureSwitch();
}

std::shared_ptr<KvTexture> KvTextureManager::createKvTexture(std::string_view res, bool isUseTexture, bool loadNow)
{
    if (res.empty())
        return nullptr;
    if (auto it = m_textureMap.find(res); it != m_textureMap.end()) {
        std::shared_ptr<KvTexture> live = it->second;
        // Every call that asks for a use counts one, so each caller's release is matched.
        if (isUseTexture)
            useTexture(res, true);
        return live;
    }
    if (auto buffered = m_destoryBufferMap.find(res); buffered != m_destoryBufferMap.end()) {
        // Revived: the entry itself moves back, so a role switching actions allocates nothing.
        forgetBufferedId(buffered->first);
        auto revived = m_textureMap.insert(m_destoryBufferMap.extract(buffered)).position;
        revived->second->setOwnerTextureManager(this);
        // The entry can be gone: releasing a name that is already buffered takes its count from 0
        // to -1, and destoryTexture then erases it.
        if (auto use = m_textureUseMap.find(revived->first); use != m_textureUseMap.end())
            use->second = 0;
        else
            m_textureUseMap.emplace(revived->first, 0);
        std::shared_ptr<KvTexture> texture = revived->second;
        if (isUseTexture)
            useTexture(revived->first, true);
        return texture;
    }
    std::string id(res);
    std::shared_ptr<KvTexture> texture;
    {
        SwitchGuard guard(KvEng::instance().textures().newKvTextureSwitch());
        texture = std::make_shared<KvTexture>(id, loadNow, nullptr, m_loadsAtHand);
    }
    texture->setOwnerTextureManager(this);
    m_textureMap[id] = texture;
    m_textureUseMap[id] = 0;
    if (isUseTexture)
        useTexture(id, true);
    return texture;
}

// Compares addresses, not text, so the key must be the one stored in m_destoryBufferMap; an equal
// string held elsewhere matches nothing.
void KvTextureManager::forgetBufferedId(const std::string& key)
{
    if (auto pos = std::find(m_destoryBufferIdList.begin(), m_destoryBufferIdList.end(), &key);
        pos != m_destoryBufferIdList.end())
        m_destoryBufferIdList.erase(pos);
}

// The list entry goes first because erasing the node frees the key it points to. The handle is
// moved out beforehand and destroyed last, when neither the map nor the list refers to it.
void KvTextureManager::destroyBuffered(NameMap<std::shared_ptr<KvTexture>>::iterator it)
{
    forgetBufferedId(it->first);
    if (auto use = m_textureUseMap.find(it->first); use != m_textureUseMap.end() && !m_textureMap.contains(it->first))
        m_textureUseMap.erase(use);
    std::shared_ptr<KvTexture> texture = std::move(it->second);
    m_destoryBufferMap.erase(it);
    texture->destory();
}

void KvTextureManager::addKvTextureDestoryBuffer(NameMap<std::shared_ptr<KvTexture>>::node_type entry)
{
    // Inserting a node under a key already present would be refused, so a different handle of the
    // same name is destroyed to make room.
    if (auto it = m_destoryBufferMap.find(entry.key()); it != m_destoryBufferMap.end()) {
        if (it->second == entry.mapped())
            return;
        destroyBuffered(it);
    }
    const auto inserted = m_destoryBufferMap.insert(std::move(entry)).position;
    const std::string& id = inserted->first;
    m_destoryBufferIdList.push_back(&id);
    // A texture larger than the whole bound does not stay, nor does it push the others out.
    if (inserted->second && textureBytes(*inserted->second) > m_destoryBufferBytes) {
        destroyBuffered(inserted);
        return;
    }
    // One handle leaves per insertion, so a lowered size drains over the next releases instead of all at once.
    if (m_destoryBufferIdList.size() > static_cast<std::size_t>(std::max(m_destoryBufferSize, 0))) {
        if (auto it = m_destoryBufferMap.find(*m_destoryBufferIdList.front()); it != m_destoryBufferMap.end())
            destroyBuffered(it);
    }
    // The oldest go until the rest fit the bound.
    for (std::size_t bytes = bufferedBytes(); bytes > m_destoryBufferBytes && !m_destoryBufferIdList.empty();) {
        auto it = m_destoryBufferMap.find(*m_destoryBufferIdList.front());
        if (it == m_destoryBufferMap.end())
            break;
        // Measured before the handle is destroyed. With a bound of 100 and sizes 60 and 50, the
        // total of 110 drops to 50 and the loop ends; the min keeps the unsigned total from
        // wrapping below zero.
        const std::size_t leaving = it->second ? textureBytes(*it->second) : 0;
        destroyBuffered(it);
        bytes -= std::min(bytes, leaving);
    }
}

// Map and list are emptied before the first handle is destroyed, so the list never points to freed
// keys. Counts of names that are also live are kept.
void KvTextureManager::clearBufferedKvTexture()
{
    NameMap<std::shared_ptr<KvTexture>> buffered;
    buffered.swap(m_destoryBufferMap);
    m_destoryBufferIdList.clear();
    for (auto& [id, texture] : buffered) {
        if (!m_textureMap.contains(id))
            m_textureUseMap.erase(id);
        texture->destory();
    }
}

std::deque<std::string> KvTextureManager::bufferedIds() const
{
    std::deque<std::string> ids;
    for (const std::string* id : m_destoryBufferIdList)
        ids.push_back(*id);
    return ids;
}

bool KvTextureManager::hasKvTexture(std::string_view id) const { return m_textureMap.contains(id); }

std::int32_t KvTextureManager::useCount(std::string_view id) const
{
    if (!m_textureMap.contains(id))
        return 0;
    auto it = m_textureUseMap.find(id);
    return it == m_textureUseMap.end() ? 0 : it->second;
}

void KvTextureManager::useTexture(std::string_view id, bool isUse)
{
    auto it = m_textureUseMap.find(id);
    if (it == m_textureUseMap.end())
        it = m_textureUseMap.emplace(std::string(id), 0).first;
    // A handle created without a use stays live at 0, as only this function checks the count. One
    // use and one release go 0, 1, 0, and the release sends the handle to the buffer.
    it->second += isUse ? 1 : -1;
    if (it->second <= 0)
        destoryTexture(id);
}

void KvTextureManager::destoryTexture(std::string_view id)
{
    if (auto it = m_textureMap.find(id); it != m_textureMap.end()) {
        // The count's entry stays for a revival; it goes with the handle's destruction.
        if (auto use = m_textureUseMap.find(id); use != m_textureUseMap.end())
            use->second = 0;
        // Moves the map node itself, so the handle is destroyed here only if the buffer's bounds
        // push it out.
        addKvTextureDestoryBuffer(m_textureMap.extract(it));
        return;
    }
    // No live handle has this name, so the count just changed by useTexture is dropped.
    if (auto it = m_textureUseMap.find(id); it != m_textureUseMap.end())
        m_textureUseMap.erase(it);
}

// Live handles skip the buffer and are destroyed directly, whatever their counts; the buffered
// ones follow.
void KvTextureManager::destoryAllTexture()
{
    NameMap<std::shared_ptr<KvTexture>> live;
    live.swap(m_textureMap);
    m_textureUseMap.clear();
    for (auto& [id, texture] : live)
        texture->destory();
    clearBufferedKvTexture();
}

void KvTextureManager::recordUploadingTexture(KvTextureLoader* tLoader, bool isUploading)
{
    if (TextureStore* textures = currentStore())
        textures->recordUploadingTexture(tLoader, isUploading);
}

} // namespace kv::engine

#include "engine/texture/KvTextureManager.h"

#include <algorithm>

#include "base/RunScope.h"
#include "engine/texture/KvTexture.h"

namespace kv::engine {

bool KvTextureManager::s_newKvTextureSwitch = false;
std::int32_t KvTextureManager::s_reuploadingTextureCount = 0;
std::vector<KvTextureLoader*> KvTextureManager::s_reuploadingTextureList;
std::unique_ptr<KvTextureManager> KvTextureManager::s_instance;

namespace {

// Lowers the construction switch however the construction ends.
struct SwitchGuard {
    bool& flag;
    explicit SwitchGuard(bool& f)
        : flag(f)
    {
        flag = true;
    }
    ~SwitchGuard() { flag = false; }
};

} // namespace

KvTextureManager::KvTextureManager(std::int32_t bufferSize)
    : m_destoryBufferSize(bufferSize)
{
}

KvTextureManager::~KvTextureManager() { destoryAllTexture(); }

KvTextureManager& KvTextureManager::instance()
{
    if (!s_instance) {
        s_instance = std::make_unique<KvTextureManager>(10);
        // The handles' shared loaders end after every manager that holds handles.
        base::RunScope::atEnd("KvTexture", &KvTexture::clearAll);
        base::RunScope::atEnd("KvTextureManager", &KvTextureManager::clearAll);
    }
    return *s_instance;
}

void KvTextureManager::clearAll()
{
    s_instance.reset();
    s_reuploadingTextureList.clear();
    s_reuploadingTextureCount = 0;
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
    std::shared_ptr<KvTexture> texture = getKvTextureFromDestoryBuffer(res);
    std::string id(res);
    if (!texture) {
        SwitchGuard guard(s_newKvTextureSwitch);
        texture = std::make_shared<KvTexture>(id, loadNow);
    }
    texture->setOwnerTextureManager(this);
    m_textureMap[id] = texture;
    m_textureUseMap[id] = 0;
    if (isUseTexture)
        useTexture(id, true);
    return texture;
}

std::shared_ptr<KvTexture> KvTextureManager::getKvTextureFromDestoryBuffer(std::string_view id)
{
    auto it = m_destoryBufferMap.find(id);
    if (it == m_destoryBufferMap.end())
        return nullptr;
    std::shared_ptr<KvTexture> texture = std::move(it->second);
    m_destoryBufferMap.erase(it);
    if (auto pos = std::find(m_destoryBufferIdList.begin(), m_destoryBufferIdList.end(), id);
        pos != m_destoryBufferIdList.end())
        m_destoryBufferIdList.erase(pos);
    return texture;
}

void KvTextureManager::addKvTextureDestoryBuffer(const std::string& id, std::shared_ptr<KvTexture> texture)
{
    if (auto it = m_destoryBufferMap.find(id); it != m_destoryBufferMap.end()) {
        if (it->second == texture)
            return;
        std::shared_ptr<KvTexture> old = getKvTextureFromDestoryBuffer(id);
        old->destory();
    }
    m_destoryBufferMap[id] = std::move(texture);
    m_destoryBufferIdList.push_back(id);
    // One handle leaves per insertion, so a lowered size drains over the next releases instead of all at once.
    if (m_destoryBufferIdList.size() > static_cast<std::size_t>(std::max(m_destoryBufferSize, 0))) {
        std::string oldest = std::move(m_destoryBufferIdList.front());
        m_destoryBufferIdList.pop_front();
        if (auto it = m_destoryBufferMap.find(oldest); it != m_destoryBufferMap.end()) {
            std::shared_ptr<KvTexture> evicted = std::move(it->second);
            m_destoryBufferMap.erase(it);
            evicted->destory();
        }
    }
}

void KvTextureManager::clearBufferedKvTexture()
{
    NameMap<std::shared_ptr<KvTexture>> buffered;
    buffered.swap(m_destoryBufferMap);
    m_destoryBufferIdList.clear();
    for (auto& [id, texture] : buffered)
        texture->destory();
}

bool KvTextureManager::hasKvTexture(std::string_view id) const { return m_textureMap.contains(id); }

std::int32_t KvTextureManager::useCount(std::string_view id) const
{
    auto it = m_textureUseMap.find(id);
    return it == m_textureUseMap.end() ? 0 : it->second;
}

void KvTextureManager::useTexture(std::string_view id, bool isUse)
{
    auto it = m_textureUseMap.find(id);
    if (it == m_textureUseMap.end())
        it = m_textureUseMap.emplace(std::string(id), 0).first;
    it->second += isUse ? 1 : -1;
    if (it->second <= 0)
        destoryTexture(id);
}

void KvTextureManager::destoryTexture(std::string_view id)
{
    if (auto it = m_textureMap.find(id); it != m_textureMap.end()) {
        std::string name = it->first;
        std::shared_ptr<KvTexture> texture = std::move(it->second);
        m_textureMap.erase(it);
        m_textureUseMap.erase(name);
        addKvTextureDestoryBuffer(name, std::move(texture));
        return;
    }
    if (auto it = m_textureUseMap.find(id); it != m_textureUseMap.end())
        m_textureUseMap.erase(it);
}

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
    if (!tLoader)
        return;
    auto it = std::find(s_reuploadingTextureList.begin(), s_reuploadingTextureList.end(), tLoader);
    if (isUploading) {
        if (it == s_reuploadingTextureList.end()) {
            s_reuploadingTextureList.push_back(tLoader);
            ++s_reuploadingTextureCount;
        }
    } else if (it != s_reuploadingTextureList.end()) {
        s_reuploadingTextureList.erase(it);
        --s_reuploadingTextureCount;
    }
}

} // namespace kv::engine

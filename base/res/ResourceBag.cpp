#include "base/res/ResourceBag.h"

#include "base/res/ResourceBagLoader.h"
#include "base/res/ResourceManager.h"
#include "base/res/Urd.h"

namespace kv::base {

ResourceBag::ResourceBag(std::string name, ResourceManager* rm)
    : m_rm(rm)
    , m_name(std::move(name))
{
}

ResourceBag::~ResourceBag()
{
    if (m_loader)
        m_loader->unload();
}

void ResourceBag::dispose()
{
    if (m_rm)
        m_rm->destroyBag(m_name); // may end this bag's life: nothing may follow
}

void ResourceBag::_dispose()
{
    for (const ResourceRecordPtr& record : m_resourceArray) {
        if (record->referCount)
            *record->referCount -= 1;
    }
    if (m_loader) {
        auto loader = std::move(m_loader);
        loader->unload();
    }
    m_resourceArray.clear();
    m_resourceMap.clear();
    m_rm = nullptr;
}

bool ResourceBag::importResource(std::string_view resId)
{
    if (!m_rm)
        return false;
    auto record = m_rm->find(resId);
    if (!record)
        return false;
    const std::string id(resId);
    if (m_resourceMap.contains(id))
        return true;
    record->referCount = record->referCount ? *record->referCount + 1 : 1;
    m_resourceArray.push_back(record);
    m_resourceMap.emplace(id, record);
    if (m_loader) {
        auto loader = m_loader; // a listener may release the bag
        loader->onResourceImported(record);
    }
    return true;
}

bool ResourceBag::importResourceByUrd(std::optional<std::string_view> resUrd)
{
    if (!m_rm || !resUrd || resUrd->empty())
        return false;
    m_rm->addResourceByUrd(resUrd);
    const auto& resId = Urd::getResIdToImport(resUrd);
    return resId && importResource(*resId);
}

bool ResourceBag::importResourceByUrl(std::string_view url, std::optional<std::string_view> type,
                                      std::optional<std::string_view> charset, bool isEncoded)
{
    if (!m_rm || url.empty())
        return false;
    m_rm->addResourceByUrl(url, type, charset, isEncoded);
    return importResource(std::string(Urd::URL_TYPE_PREFIX) + std::string(url));
}

bool ResourceBag::existsResource(std::string_view resId) const { return m_resourceMap.contains(resId); }

ResourceRecordPtr ResourceBag::getResource(std::string_view resId) const
{
    auto it = m_resourceMap.find(resId);
    return it == m_resourceMap.end() ? nullptr : it->second;
}

std::shared_ptr<ResourceBagLoader> ResourceBag::loaderShared()
{
    if (!m_rm)
        return nullptr;
    if (!m_loader)
        m_loader = std::make_shared<ResourceBagLoader>(this);
    return m_loader;
}

ResourceBagLoader* ResourceBag::loader() { return loaderShared().get(); }

void ResourceBag::dropArt()
{
    if (!m_rm)
        return;
    for (const ResourceRecordPtr& record : m_resourceArray)
        m_rm->dropContent(record->id);
}

void ResourceBag::load(std::int32_t maxConn)
{
    if (auto loader = loaderShared())
        loader->load(maxConn);
}

} // namespace kv::base

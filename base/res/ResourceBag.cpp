#include "base/res/ResourceBag.h"

#include "base/res/ResourceBagLoader.h"
#include "base/res/ResourceManager.h"
#include "base/res/Urd.h"

namespace kv::base {

ResourceBag::ResourceBag(std::string name, ResourceManager* rm)
    : _rm(rm), _name(std::move(name))
{
}

ResourceBag::~ResourceBag()
{
    if (_loader)
        _loader->unload();
}

void ResourceBag::dispose()
{
    if (_rm)
        _rm->destroyBag(_name); // may end this bag's life: nothing may follow
}

void ResourceBag::_dispose()
{
    for (const ResourceRecordPtr& record : _resourceArray) {
        if (record->referCount)
            *record->referCount -= 1;
    }
    if (_loader) {
        auto loader = std::move(_loader);
        loader->unload();
    }
    _resourceArray.clear();
    _resourceMap.clear();
    _rm = nullptr;
}

bool ResourceBag::importResource(std::string_view resId)
{
    if (!_rm)
        return false;
    auto record = _rm->find(resId);
    if (!record)
        return false;
    const std::string id(resId);
    if (_resourceMap.contains(id))
        return true;
    record->referCount = record->referCount ? *record->referCount + 1 : 1;
    _resourceArray.push_back(record);
    _resourceMap.emplace(id, record);
    if (_loader) {
        auto loader = _loader; // a listener may release the bag
        loader->onResourceImported(record);
    }
    return true;
}

bool ResourceBag::importResourceByUrd(std::optional<std::string_view> resUrd)
{
    if (!_rm || !resUrd || resUrd->empty())
        return false;
    _rm->addResourceByUrd(resUrd);
    const auto& resId = Urd::getResIdToImport(resUrd);
    return resId && importResource(*resId);
}

bool ResourceBag::importResourceByUrl(std::string_view url, std::optional<std::string_view> type,
                                      std::optional<std::string_view> charset, bool isEncoded)
{
    if (!_rm || url.empty())
        return false;
    _rm->addResourceByUrl(url, type, charset, isEncoded);
    return importResource(std::string(Urd::URL_TYPE_PREFIX) + std::string(url));
}

bool ResourceBag::existsResource(std::string_view resId) const { return _resourceMap.contains(resId); }

ResourceRecordPtr ResourceBag::getResource(std::string_view resId) const
{
    auto it = _resourceMap.find(resId);
    return it == _resourceMap.end() ? nullptr : it->second;
}

std::shared_ptr<ResourceBagLoader> ResourceBag::loaderShared()
{
    if (!_rm)
        return nullptr;
    if (!_loader)
        _loader = std::make_shared<ResourceBagLoader>(this);
    return _loader;
}

ResourceBagLoader* ResourceBag::loader() { return loaderShared().get(); }

void ResourceBag::load(std::int32_t maxConn)
{
    if (auto loader = loaderShared())
        loader->load(maxConn);
}

} // namespace kv::base

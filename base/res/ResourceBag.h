#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/res/ResourceRecord.h"

namespace kv::base {

class ResourceBagLoader;
class ResourceManager;

// A named group of resources loaded and released together. A bag counts each record once; the manager's use
// counts say how many bags hold a record, and destroying the last bag that holds it releases its content.
// Bags are made by ResourceManager::createBag and live until destroyBag (or dispose); afterwards they are
// inert: imports fail and load does nothing.
class ResourceBag {
public:
    ResourceBag(std::string name, ResourceManager* rm);
    ~ResourceBag();
    ResourceBag(const ResourceBag&) = delete;
    ResourceBag& operator=(const ResourceBag&) = delete;

    const std::string& name() const { return m_name; }
    const std::vector<ResourceRecordPtr>& resourceArray() const { return m_resourceArray; }
    const TextMap<ResourceRecordPtr>& resourceMap() const { return m_resourceMap; }
    ResourceManager* manager() const { return m_rm; }
    bool disposed() const { return m_rm == nullptr; }

    // Asks the manager to destroy this bag; nothing once released.
    void dispose();
    // The release step of ResourceManager::destroyBag.
    void _dispose();

    bool importResource(std::string_view resId);
    bool importResourceByUrd(std::optional<std::string_view> resUrd);
    bool importResourceByUrl(std::string_view url, std::optional<std::string_view> type = std::nullopt,
                             std::optional<std::string_view> charset = std::nullopt, bool isEncoded = false);
    bool existsResource(std::string_view resId) const;
    ResourceRecordPtr getResource(std::string_view resId) const;

    // The bag's loader, made on first use; null once the bag is released.
    ResourceBagLoader* loader();
    std::shared_ptr<ResourceBagLoader> loaderShared();
    void load(std::int32_t maxConn = 6);
    // The bag's pictures and binary files leave memory for their local copies (ResourceManager::dropContent): for
    // a bag that keeps art at hand for screens not shown yet, once it has loaded.
    void dropArt();

private:
    ResourceManager* m_rm;
    std::string m_name;
    TextMap<ResourceRecordPtr> m_resourceMap;
    std::vector<ResourceRecordPtr> m_resourceArray;
    std::shared_ptr<ResourceBagLoader> m_loader;
};

} // namespace kv::base

#pragma once

#include <memory>
#include <string>
#include <utility>

#include "base/res/ResourceManager.h"
#include "base/res/ResourceRecord.h"

namespace kv::bench {

// Puts content in the resource manager under `id` (its url too), as if it had been loaded.
inline void addResource(const std::string& id, base::ResourceContent content, const char* type = "")
{
    auto record = std::make_shared<base::ResourceRecord>();
    record->id = record->url = id;
    record->type = type;
    record->content = std::move(content);
    base::ResourceManager::instance()->addResource(record);
}

} // namespace kv::bench

/*
 * Maps descriptor text to shared images; an image is disposed only after its entry has left the
 * map.
 */
#include "base/res/BitmapCache.h"

#include "base/res/Urd.h"

namespace kv::base {

std::shared_ptr<platform::Image> BitmapCache::find(std::string_view descriptor) const
{
    auto it = m_entries.find(descriptor);
    return it == m_entries.end() ? nullptr : it->second;
}

void BitmapCache::put(std::string_view descriptor, std::shared_ptr<platform::Image> image)
{
    // An existing entry wins: a second put under the same descriptor leaves the first image in
    // place.
    m_entries.emplace(std::string(descriptor), std::move(image));
}

void BitmapCache::dropRecord(std::string_view resId)
{
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        const auto& id = Urd::getResIdToImport(it->first);
        if (id && *id == resId) {
            // This copy keeps the image alive after its entry is erased.
            auto image = it->second;
            it = m_entries.erase(it);
            if (image)
                image->dispose();
        } else {
            ++it;
        }
    }
}

void BitmapCache::clear(bool disposeThem)
{
    // Moved out first: disposing may reach code that asks the cache again.
    auto entries = std::move(m_entries);
    // A moved-from map need not be empty, so it is emptied explicitly.
    m_entries.clear();
    for (auto& [descriptor, image] : entries) {
        if (disposeThem && image)
            image->dispose();
    }
}

} // namespace kv::base

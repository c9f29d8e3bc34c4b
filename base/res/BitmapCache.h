#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/image/Image.h"

namespace kv::base {

// The pictures handed out by resource descriptor, so that asking twice gives the same picture. Entries are
// dropped with the record they were taken from.
class BitmapCache {
public:
    std::shared_ptr<platform::Image> find(std::string_view descriptor) const;
    void put(std::string_view descriptor, std::shared_ptr<platform::Image> image);
    // Drops (and disposes) every entry whose descriptor names the record.
    void dropRecord(std::string_view resId);
    void clear(bool disposeThem);
    std::size_t size() const { return m_entries.size(); }

private:
    std::map<std::string, std::shared_ptr<platform::Image>, std::less<>> m_entries;
};

} // namespace kv::base

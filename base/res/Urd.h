#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/res/UrdType.h"

namespace kv::base {

// A resource descriptor, one of:
//   "common"                 RES_ALONE   an entry of the resource table
//   "ui/Common/common.atf"   RES_IN_DIR  a file inside a directory entry (first component names the entry)
//   "bg@effects"             RES_IN_LIB  the asset "bg" of the library resource "effects"
//   "url:res/a.png"          URL         a file at that address, outside the table
// Null and the empty string are different values; unset fields stay null.
class Urd {
public:
    static constexpr std::string_view URL_TYPE_PREFIX = "url:";

    explicit Urd(std::optional<std::string_view> s = std::nullopt);

    // The canonical text; null for a NONE descriptor. A dropped leading "@" is not reproduced.
    std::optional<std::string> toString() const;
    const std::optional<std::string>& resIdToImport() const { return m_resId; }

    // The cached, shared parse of res; callers must not change it. Same text, same object.
    static const Urd& getUrdReadonly(std::optional<std::string_view> res);
    static const std::optional<std::string>& getResIdToImport(std::optional<std::string_view> res)
    {
        return getUrdReadonly(res).resIdToImport();
    }

    std::int32_t type = UrdType::NONE;
    std::optional<std::string> name;
    std::optional<std::string> url;
    std::optional<std::string> lib;
    std::optional<std::string> dir;

private:
    std::optional<std::string> m_resId;
};

} // namespace kv::base

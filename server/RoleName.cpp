/*
 * Sums a weight over the name's UTF-16 units, then turns that weight and the word filter's verdict
 * into a result code.
 */
#include "server/RoleName.h"

#include <string>

#include "base/Utf16.h"
#include "base/WordFilter.h"

namespace kv::world {

std::int32_t RoleName::weight(std::string_view name)
{
    // Malformed UTF-8 decodes to U+FFFD, which no rule allows.
    std::int32_t total = 0;
    for (const char16_t c : base::utf8ToUtf16(name)) {
        if (c >= 0x4E00 && c <= 0x9FA0)
            total += 2;
        else if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))
            total += 1;
        else
            return -1;
    }
    return total;
}

RoleName::Result RoleName::check(std::string_view name)
{
    if (name.empty())
        return NULL_NAME;
    // Two ideographs and three letters weigh 2 * 2 + 3 = 7 and pass; a single letter weighs 1 and
    // fails, and the -1 of a refused character falls below kMinWeight too.
    const std::int32_t total = weight(name);
    if (total < kMinWeight || total > kMaxWeight || base::WordFilter::isUnlawful(name))
        return INVALID_NAME;
    return SUCCESS;
}

} // namespace kv::world

/*
 * Weighs a typed name and turns the first failed check into a message key; check() takes both the
 * character test and the length from one checkName() call.
 */
#include "game/RoleName.h"

#include "base/Utf16.h"
#include "base/WordFilter.h"

namespace kv::game {

bool RoleName::checkName(std::string_view name, std::int32_t& length)
{
    length = 0;
    bool result = true;
    // A character beyond U+FFFF arrives as two surrogates, both outside these ranges, so it is
    // refused.
    for (const char16_t c : base::utf8ToUtf16(name)) {
        if (c >= 19968 && c <= 40864)
            length += 2;
        else if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))
            length += 1;
        else
            result = false;
    }
    return result;
}

RoleName::Verdict RoleName::check(std::string_view name, std::string_view promptText, std::int32_t sex)
{
    if (base::WordFilter::isUnlawful(name))
        return {"CreateRolePage", "invalidRoleName"};
    if (name == promptText)
        return {"CreateRolePage", "enterName"};
    std::int32_t length = 0;
    if (!checkName(name, length))
        return {"MessageTitle", "invalliRoleName"};
    if (length < MIN_LENGTH)
        return {"MessageTitle", "RoleNameLeast"};
    // Five ideographs weigh 10 and pass; six weigh 12 and fail.
    if (length > MAX_LENGTH)
        return {"MessageTitle", "RoleNameMost"};
    if (sex != 0 && sex != 1)
        return {"MessageTitle", "selectSex"};
    return {};
}

} // namespace kv::game

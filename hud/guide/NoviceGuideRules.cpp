/*
 * Vets two kinds of name a guide table may give, a macro command against a fixed list and a
 * resource name against a relative path of plain characters, and refuses whatever it does not
 * recognise.
 */
#include "hud/guide/NoviceGuideRules.h"

#include <algorithm>
#include <cctype>

namespace kv::hud {

bool NoviceGuideRules::isAllowedMacro(std::string_view name)
{
    // The commands of the client's one macro interpreter; it decides the rest (registered methods, item use).
    static constexpr std::string_view kCommands[] = {"SHOWUI", "CLOSEUI", "USEITEM", "SETTIMEOUT", "CALLFUNCTION"};
    for (const std::string_view command : kCommands) {
        // Only the name is folded to upper case, so the list must stay in capitals: "showUi"
        // matches SHOWUI. The length test comes first because std::equal would otherwise read past
        // the end of a shorter name.
        if (command.size() == name.size() &&
            std::equal(command.begin(), command.end(), name.begin(),
                       [](char a, char b) { return a == std::toupper(static_cast<unsigned char>(b)); }))
            return true;
    }
    return false;
}

bool NoviceGuideRules::isSafeResourceName(std::string_view name)
{
    if (name.empty() || name.front() == '/' || name.find("..") != std::string_view::npos ||
        name.find("://") != std::string_view::npos)
        return false;
    for (const char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                           c == '-' || c == '.' || c == '/' || c == '#';
        if (!plain)
            return false;
    }
    return true;
}

} // namespace kv::hud

/*
 * Expands percent-sign placeholders in one left-to-right pass. fill copies plain text and hands
 * each percent sign to matchAt, which tries the pattern table and, on a full match, has valueOf
 * look the value up in the local player, the variable stores or the worn equipment. The two public
 * functions differ only in whether values are escaped. Equipment levels come through the
 * TemplateSources object registered with the run's context, so that part depends on one being
 * alive.
 */
#include "game/misc/CharManager.h"

#include <array>
#include <cctype>

#include "base/StringUtil.h"
#include "game/RunContext.h"
#include "game/player/DynamicVars.h"
#include "game/player/LocalPlayerManager.h"
#include "net/messages/records/player.h"

namespace kv::game {

// Keeps a reference, not a copy, so the equipment object must outlive this one.
TemplateSources::TemplateSources(const WornEquipment& equipment)
    : m_equipment(equipment)
{
    RunContext::join(&RunContext::setTemplateSources, this);
}

TemplateSources::~TemplateSources()
{
    RunContext::leave(&RunContext::templateSources, &RunContext::setTemplateSources, this);
}

TemplateSources* TemplateSources::current() { return RunContext::slot(&RunContext::templateSources); }

namespace {

enum class Slot { PlayerName, PlayerId, SysString, SysBoolean, SysInt, PlayerString, PlayerBoolean, PlayerInt, Equip };

// One row of the placeholder table. A new placeholder needs a row in kPatterns, with the array
// size raised, and a case in valueOf.
struct Pattern {
    std::string_view word; // after the opening "%", up to the closing "%" or the comma
    bool keyed; // ",K" follows the word
    Slot slot;
};

// In the order the placeholders are documented; their words differ, so at most one matches at a position.
constexpr std::array<Pattern, 9> kPatterns = {{
    {"playerName", false, Slot::PlayerName},
    {"playerId", false, Slot::PlayerId},
    {"sysStringVar", true, Slot::SysString},
    {"sysBooleanVar", true, Slot::SysBoolean},
    {"sysIntVar", true, Slot::SysInt},
    {"playerStringVar", true, Slot::PlayerString},
    {"playerBooleanVar", true, Slot::PlayerBoolean},
    {"playerIntVar", true, Slot::PlayerInt},
    {"allEquipLevel", false, Slot::Equip},
}};

// `at` must not exceed text.size(), or the unsigned subtraction wraps and the length check passes
// wrongly. matchAt keeps to this: it passes the index after a percent sign, which is at most the
// size.
bool startsWithNoCase(std::string_view text, std::size_t at, std::string_view word)
{
    if (text.size() - at < word.size())
        return false;
    // The casts matter for UTF-8 text: std::tolower is undefined for negative values other than
    // EOF, which a plain char can hold.
    for (std::size_t i = 0; i < word.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[at + i])) != std::tolower(static_cast<unsigned char>(word[i])))
            return false;
    return true;
}

// The key counts for the variable slots alone and is empty for the others. Missing data gives a
// neutral value, not an error: empty text, "false" or "0".
std::string valueOf(Slot slot, std::string_view key)
{
    const auto& info = LocalPlayerManager::localPlayerInfo();
    switch (slot) {
    case Slot::PlayerName:
        return info ? info->playerName : std::string();
    case Slot::PlayerId:
        return info ? info->playerId : std::string();
    case Slot::SysString:
        return DynamicVarManager::systemVar().getStrVar(key, "");
    case Slot::SysBoolean:
        return DynamicVarManager::systemVar().getBoolVar(key, false) ? "true" : "false";
    case Slot::SysInt:
        return std::to_string(DynamicVarManager::systemVar().getIntVar(key, 0));
    case Slot::PlayerString:
        return DynamicVarManager::playerVar().getStrVar(key, "");
    case Slot::PlayerBoolean:
        return DynamicVarManager::playerVar().getBoolVar(key, false) ? "true" : "false";
    case Slot::PlayerInt:
        return std::to_string(DynamicVarManager::playerVar().getIntVar(key, 0));
    case Slot::Equip: {
        const TemplateSources* sources = TemplateSources::current();
        return std::to_string(sources ? sources->equipment().allEquipLevel() : 0);
    }
    }
    return {};
}

// The length of the placeholder at `at` (which holds "%") and its value, or 0 when none starts there.
std::size_t matchAt(std::string_view text, std::size_t at, std::string& value)
{
    for (const Pattern& pattern : kPatterns) {
        if (!startsWithNoCase(text, at + 1, pattern.word))
            continue;
        // For "%sysIntVar,a%" at 0, i becomes 10, the comma; the closing sign is found at 12, the
        // key is "a", and the returned length is 13.
        std::size_t i = at + 1 + pattern.word.size();
        std::string_view key;
        if (pattern.keyed) {
            if (i >= text.size() || text[i] != ',')
                continue;
            // The key runs to the next percent sign, whatever lies between, so a key cannot
            // contain one but may be empty.
            const std::size_t close = text.find('%', i + 1);
            if (close == std::string_view::npos)
                continue;
            key = text.substr(i + 1, close - i - 1);
            i = close;
        }
        // Rejects longer words that merely begin like a placeholder: in "%playerNames%" an "s"
        // stands where the closing sign is due. `value` is still untouched at this point.
        if (i >= text.size() || text[i] != '%')
            continue;
        value = valueOf(pattern.slot, key);
        return i + 1 - at;
    }
    return 0;
}

std::string fill(std::string_view str, bool escape)
{
    std::string result;
    result.reserve(str.size());
    std::size_t at = 0;
    std::string value;
    while (at < str.size()) {
        const std::size_t sign = str.find('%', at);
        if (sign == std::string_view::npos) {
            result.append(str.substr(at));
            break;
        }
        result.append(str.substr(at, sign - at));
        if (const std::size_t length = matchAt(str, sign, value)) {
            result.append(escape ? base::StringUtil::htmlRender(value) : value);
            // Continues after the closing sign, so that sign cannot open another placeholder.
            at = sign + length;
        } else {
            // Only the sign itself is copied, because the next character may open a real
            // placeholder: in "100%%playerId%" the first sign stays as text and the second starts
            // the match.
            result.push_back('%');
            at = sign + 1;
        }
    }
    return result;
}

} // namespace

std::string CharManager::getSwitchString(std::string_view str) { return fill(str, false); }

std::string CharManager::getSwitchMarkup(std::string_view str) { return fill(str, true); }

} // namespace kv::game

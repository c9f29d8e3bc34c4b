#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/ForbiddenWords.h"

// The forbidden-word filter's class-wide calls: they forward to the current run's lists (BaseServices, see
// ForbiddenWords for what matching does). Without a run the list is empty: texts are kept as they are, and
// init is logged and ignored.
namespace kv::base {

class WordFilter {
public:
    WordFilter() = delete;

    static constexpr std::size_t MAX_WORD_UNITS = ForbiddenWords::MAX_WORD_UNITS;
    static constexpr std::size_t MAX_TEXT_UNITS = ForbiddenWords::MAX_TEXT_UNITS;

    // Adds the words (empty lines are ignored); never clears what earlier calls added.
    static void init(const std::vector<std::string>& words);
    // Forgets every word of the run's list (tests).
    static void clearAll();

    static std::string replaceText(std::string_view text);
    // True when replaceText changes the text; the flag does not change the result.
    static bool isUnlawful(std::string_view str, bool enabledRemoteCheck2 = false);
    // Stars out forbidden words in the text between tags; the markup itself is never touched.
    static std::string replaceHTML(std::string_view html);

    // The distinct first characters of the words, in list order, and each one's words in list order.
    static const std::vector<std::string>& firstWordArr();
    static const std::map<std::string, std::vector<std::string>>& filter();

    static bool isSpecial(char16_t c) { return ForbiddenWords::isSpecial(c); }
    static char16_t foldCase(char16_t c) { return ForbiddenWords::foldCase(c); }
};

} // namespace kv::base

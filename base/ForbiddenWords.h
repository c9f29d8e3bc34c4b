#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The forbidden-word lists of a run (BaseServices holds them; WordFilter is their class-wide front). Filled
// once at start-up with the lines of the word list, then asked whether a text holds a forbidden word (names)
// and what it looks like with those words starred out (chat).
//
// Matching works in UTF-16 code units and ignores letter case. A word is found at every position of the text;
// where words overlap at one position the longest wins. Special characters (punctuation, ASCII or CJK) that a
// writer puts between the characters of a word are seen through: the matched span becomes one "*" per word
// character and the special characters inside it are dropped. A word's own special characters are seen through
// the same way (a word of nothing else is not used). Everything outside matched spans is kept as is.
namespace kv::base {

class ForbiddenWords {
public:
    // What the filter accepts, in UTF-16 units: a longer word is refused at init (logged); of a longer text
    // only the first MAX_TEXT_UNITS are filtered and kept (logged; a longer text is unlawful). A match holds at
    // most MAX_WORD_UNITS special characters. Matching is one automaton pass each way over the text, so its
    // cost is linear in the text's length whatever the list holds.
    static constexpr std::size_t MAX_WORD_UNITS = 64;
    static constexpr std::size_t MAX_TEXT_UNITS = 131072;

    ForbiddenWords();
    ~ForbiddenWords();
    ForbiddenWords(const ForbiddenWords&) = delete;
    ForbiddenWords& operator=(const ForbiddenWords&) = delete;

    // Adds the words (empty lines are ignored); never clears what earlier calls added.
    void init(const std::vector<std::string>& words);
    void clear();

    std::string replaceText(std::string_view text) const;
    // True when replaceText changes the text.
    bool isUnlawful(std::string_view str) const;
    // Stars out forbidden words in the text between tags; the markup itself is never touched.
    std::string replaceHTML(std::string_view html) const;

    // The distinct first characters of the words, in list order, and each one's words in list order.
    const std::vector<std::string>& firstWordArr() const;
    const std::map<std::string, std::vector<std::string>>& filter() const;

    static bool isSpecial(char16_t c);
    // Simple case folding of one UTF-16 unit (ASCII, Latin-1, Greek, Cyrillic, full-width Latin).
    static char16_t foldCase(char16_t c);

private:
    struct Lists;
    std::unique_ptr<Lists> m_lists;
};

} // namespace kv::base

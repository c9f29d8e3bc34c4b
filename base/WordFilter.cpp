#include "base/WordFilter.h"

#include <array>
#include <bitset>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "base/Utf16.h"
#include "platform/Log.h"

namespace kv::base {
namespace {

// A trie over case-folded UTF-16 units. Edges live in one hash map keyed by (node, unit); a bitmap of first
// units rejects most positions of a clean text with one bit test.
struct Trie {
    std::unordered_map<std::uint64_t, std::uint32_t> edges;
    std::vector<bool> terminal{false};
    std::bitset<65536> firstUnits;

    static std::uint64_t key(std::uint32_t node, char16_t unit) { return (std::uint64_t(node) << 16) | unit; }

    std::uint32_t child(std::uint32_t node, char16_t unit) const
    {
        const auto found = edges.find(key(node, unit));
        return found == edges.end() ? 0 : found->second;
    }

    void insert(std::u16string_view folded)
    {
        std::uint32_t node = 0;
        for (char16_t unit : folded) {
            auto [it, inserted] = edges.try_emplace(key(node, unit), static_cast<std::uint32_t>(terminal.size()));
            if (inserted)
                terminal.push_back(false);
            node = it->second;
        }
        terminal[node] = true;
        firstUnits.set(folded.front());
    }
};

struct State {
    std::vector<std::string> firstWordArr;
    std::map<std::string, std::vector<std::string>> filter;
    std::unordered_set<std::string> words;
    Trie trie;
};

State& state()
{
    static State s;
    return s;
}

constexpr std::array<char16_t, 32> kSpecials = {
    u'@',   u'^',   u'!',   u'$',   u'%',   u'&',   u'*',   u'(',   u')',   u'+',   u'_',
    u'-',   u'=',   u'?',   u'|',   u'/',   u'.',   u'`',   u' ',   0x3002, 0x3001, 0xFF08,
    0xFF09, 0x2014, 0x2026, 0xFFE5, 0x00B7, 0xFF01, 0x300A, 0x300B, 0x3008, 0x3009,
};

std::u16string folded(std::u16string_view text)
{
    std::u16string out(text);
    for (char16_t& unit : out)
        unit = WordFilter::foldCase(unit);
    return out;
}

// The filtered text, or the input itself (same object) when nothing matched.
std::u16string filterUnits(const std::u16string& text, bool& changed)
{
    const Trie& trie = state().trie;
    changed = false;
    std::u16string out;
    std::size_t copiedTo = 0;
    for (std::size_t i = 0; i < text.size();) {
        const char16_t first = WordFilter::foldCase(text[i]);
        if (!trie.firstUnits.test(first)) {
            ++i;
            continue;
        }
        std::uint32_t node = 0;
        std::size_t j = i;
        std::size_t matched = 0;
        std::size_t bestEnd = 0;
        std::size_t bestStars = 0;
        std::size_t skipped = 0;
        while (j < text.size()) {
            if (const std::uint32_t next = trie.child(node, WordFilter::foldCase(text[j]))) {
                node = next;
                ++j;
                ++matched;
                if (trie.terminal[node]) {
                    bestEnd = j;
                    bestStars = matched;
                }
            } else if (matched > 0 && skipped < WordFilter::MAX_WORD_UNITS && WordFilter::isSpecial(text[j])) {
                ++j;
                ++skipped;
            } else {
                break;
            }
        }
        if (bestStars == 0) {
            ++i;
            continue;
        }
        if (!changed) {
            changed = true;
            out.reserve(text.size());
        }
        out.append(text, copiedTo, i - copiedTo);
        out.append(bestStars, u'*');
        i = copiedTo = bestEnd;
    }
    if (!changed)
        return {};
    out.append(text, copiedTo, std::u16string::npos);
    return out;
}

} // namespace

char16_t WordFilter::foldCase(char16_t c)
{
    if (c < 0x80)
        return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) ||
        (c >= 0x410 && c <= 0x42F) || (c >= 0xFF21 && c <= 0xFF3A))
        return static_cast<char16_t>(c + 32);
    if (c >= 0x400 && c <= 0x40F)
        return static_cast<char16_t>(c + 80);
    return c;
}

bool WordFilter::isSpecial(char16_t c)
{
    for (char16_t special : kSpecials) {
        if (c == special)
            return true;
    }
    return false;
}

void WordFilter::init(const std::vector<std::string>& words)
{
    State& s = state();
    for (const std::string& word : words) {
        if (word.empty())
            continue;
        if (!s.words.insert(word).second)
            continue;
        const std::u16string units = utf8ToUtf16(word);
        if (units.size() > MAX_WORD_UNITS) {
            platform::logWarning("word filter: a word of " + std::to_string(units.size()) + " units is longer than " +
                                 std::to_string(MAX_WORD_UNITS) + "; it is not used");
            continue;
        }
        const std::string first = utf16ToUtf8(units.substr(0, 1));
        auto [group, created] = s.filter.try_emplace(first);
        if (created)
            s.firstWordArr.push_back(first);
        group->second.push_back(word);
        s.trie.insert(folded(units));
    }
}

void WordFilter::clearAll() { state() = State(); }

std::string WordFilter::replaceText(std::string_view text)
{
    if (state().words.empty())
        return std::string(text);
    std::u16string units = utf8ToUtf16(text);
    bool cut = false;
    if (units.size() > MAX_TEXT_UNITS) {
        // Never half a surrogate pair.
        std::size_t keep = MAX_TEXT_UNITS;
        if (units[keep - 1] >= 0xD800 && units[keep - 1] <= 0xDBFF)
            --keep;
        units.resize(keep);
        cut = true;
    }
    bool changed = false;
    std::u16string out = filterUnits(units, changed);
    if (changed)
        return utf16ToUtf8(out);
    return cut ? utf16ToUtf8(units) : std::string(text);
}

bool WordFilter::isUnlawful(std::string_view str, bool /*enabledRemoteCheck2*/) { return replaceText(str) != str; }

std::string WordFilter::replaceHTML(std::string_view html)
{
    // Text runs are filtered where they stand, so a word that also occurs inside a tag's attributes never makes
    // the filter edit the markup. A tag is "<" + a letter, "/" or "!" up to the next ">" with no "<" between;
    // any other "<" is text, so that it cannot hide the words after it.
    std::string out;
    out.reserve(html.size());
    std::size_t textStart = 0;
    std::size_t nextClose = 0;
    std::size_t nextOpen = 0;
    for (std::size_t i = 0; i < html.size(); ++i) {
        if (html[i] != '<' || i + 1 >= html.size())
            continue;
        const char next = html[i + 1];
        if (!((next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z') || next == '/' || next == '!'))
            continue;
        // The next ">" and "<" are found once and reused until passed: a text of unclosed "<a" is read once,
        // not to its end at each of them.
        if (nextClose != std::string_view::npos && nextClose <= i)
            nextClose = html.find('>', i + 1);
        if (nextOpen <= i)
            nextOpen = html.find('<', i + 1);
        const std::size_t close = nextClose;
        const std::size_t open = nextOpen;
        if (close == std::string_view::npos || open < close)
            continue;
        out += replaceText(html.substr(textStart, i - textStart));
        out.append(html.substr(i, close + 1 - i));
        textStart = close + 1;
        i = close;
    }
    out += replaceText(html.substr(textStart));
    return out;
}

const std::vector<std::string>& WordFilter::firstWordArr() { return state().firstWordArr; }

const std::map<std::string, std::vector<std::string>>& WordFilter::filter() { return state().filter; }

} // namespace kv::base

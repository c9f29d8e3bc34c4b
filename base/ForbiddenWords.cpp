#include "base/ForbiddenWords.h"

#include <array>
#include <bit>
#include <bitset>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "base/Utf16.h"
#include "platform/Log.h"

namespace kv::base {
namespace {

static_assert(ForbiddenWords::MAX_WORD_UNITS <= 64, "a node's word lengths are one 64-bit mask");

// An Aho-Corasick automaton over the words read backwards (case-folded, specials removed). Scanning a text from
// its end, the state after reading the unit at s holds every word that starts at s, so the longest word at each
// position comes out of one pass whatever the list holds: each node keeps the lengths of the words it ends (its
// own and those down its failure links) as a bit mask. Edges live in one hash map keyed by (node, unit); units
// that no word holds skip the look-up.
struct WordAutomaton {
    std::unordered_map<std::uint64_t, std::uint32_t> edges;
    std::vector<std::vector<std::uint32_t>> children{{}};
    std::vector<char16_t> unitOf{0};
    std::vector<std::uint32_t> fail{0};
    std::vector<std::uint64_t> lengths{0};
    std::bitset<65536> wordUnits;

    static std::uint64_t key(std::uint32_t node, char16_t unit) { return (std::uint64_t(node) << 16) | unit; }

    std::uint32_t child(std::uint32_t node, char16_t unit) const
    {
        const auto found = edges.find(key(node, unit));
        return found == edges.end() ? 0 : found->second;
    }

    void insertReversed(std::u16string_view word)
    {
        std::uint32_t node = 0;
        for (auto unit = word.rbegin(); unit != word.rend(); ++unit) {
            const auto made = static_cast<std::uint32_t>(fail.size());
            auto [it, inserted] = edges.try_emplace(key(node, *unit), made);
            if (inserted) {
                children[node].push_back(made);
                children.emplace_back();
                unitOf.push_back(*unit);
                fail.push_back(0);
                lengths.push_back(0);
            }
            node = it->second;
            wordUnits.set(*unit);
        }
        lengths[node] |= std::uint64_t(1) << (word.size() - 1);
    }

    // The failure links and the inherited lengths, breadth first from the root (again after every insert batch).
    void link()
    {
        std::vector<std::uint32_t> queue = children[0];
        for (std::uint32_t node : queue)
            fail[node] = 0;
        for (std::size_t at = 0; at < queue.size(); ++at) {
            const std::uint32_t node = queue[at];
            lengths[node] |= lengths[fail[node]];
            for (std::uint32_t next : children[node]) {
                fail[next] = step(fail[node], unitOf[next]);
                queue.push_back(next);
            }
        }
    }

    std::uint32_t step(std::uint32_t state, char16_t unit) const
    {
        if (!wordUnits.test(unit))
            return 0;
        for (;;) {
            if (const std::uint32_t next = child(state, unit))
                return next;
            if (state == 0)
                return 0;
            state = fail[state];
        }
    }
};

constexpr std::array<char16_t, 32> kSpecials = {
    u'@',   u'^',   u'!',   u'$',   u'%',   u'&',   u'*',   u'(',   u')',   u'+',   u'_',
    u'-',   u'=',   u'?',   u'|',   u'/',   u'.',   u'`',   u' ',   0x3002, 0x3001, 0xFF08,
    0xFF09, 0x2014, 0x2026, 0xFFE5, 0x00B7, 0xFF01, 0x300A, 0x300B, 0x3008, 0x3009,
};

// Every unit of a text is asked: one look-up, not a walk over the 32.
std::bitset<65536> specialUnits()
{
    std::bitset<65536> units;
    for (char16_t special : kSpecials)
        units.set(special);
    return units;
}

// The word as the filter matches it: case-folded, its special characters dropped (the text's are seen through).
std::u16string matchForm(std::u16string_view word)
{
    std::u16string out;
    out.reserve(word.size());
    for (char16_t unit : word) {
        if (!ForbiddenWords::isSpecial(unit))
            out.push_back(ForbiddenWords::foldCase(unit));
    }
    return out;
}

// The filtered text; `changed` false (and the result empty) when nothing matched. Linear in the text's length:
// one backward pass finds the longest word at each position, one forward pass takes them leftmost first.
std::u16string filterUnits(const WordAutomaton& automaton, const std::u16string& text, bool& changed)
{
    changed = false;
    // The text without its specials, each unit with its place in the text.
    std::u16string units;
    std::vector<std::uint32_t> places;
    units.reserve(text.size());
    places.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!ForbiddenWords::isSpecial(text[i])) {
            units.push_back(ForbiddenWords::foldCase(text[i]));
            places.push_back(static_cast<std::uint32_t>(i));
        }
    }
    // The specials before unit e are places[e] - e; a match may hold at most MAX_WORD_UNITS of them.
    const auto specialsBefore = [&](std::size_t e) { return places[e] - static_cast<std::uint32_t>(e); };
    std::vector<std::uint8_t> longest(units.size(), 0);
    bool any = false;
    std::uint32_t node = 0;
    std::size_t lastEnd = units.size(); // one past the last unit a match starting here may end on
    for (std::size_t s = units.size(); s-- > 0;) {
        node = automaton.step(node, units[s]);
        while (specialsBefore(lastEnd - 1) - specialsBefore(s) > ForbiddenWords::MAX_WORD_UNITS)
            --lastEnd;
        std::uint64_t found = automaton.lengths[node];
        if (found == 0)
            continue;
        const std::size_t reach = std::min(lastEnd - s, ForbiddenWords::MAX_WORD_UNITS);
        if (reach < 64)
            found &= (std::uint64_t(1) << reach) - 1;
        if (found != 0) {
            longest[s] = static_cast<std::uint8_t>(64 - std::countl_zero(found));
            any = true;
        }
    }
    if (!any)
        return {};
    changed = true;
    std::u16string out;
    out.reserve(text.size());
    std::size_t copiedTo = 0;
    for (std::size_t s = 0; s < units.size();) {
        const std::size_t length = longest[s];
        if (length == 0) {
            ++s;
            continue;
        }
        out.append(text, copiedTo, places[s] - copiedTo);
        out.append(length, u'*');
        copiedTo = places[s + length - 1] + 1;
        s += length;
    }
    out.append(text, copiedTo, std::u16string::npos);
    return out;
}

} // namespace

struct ForbiddenWords::Lists {
    std::vector<std::string> firstWordArr;
    std::map<std::string, std::vector<std::string>> filter;
    std::unordered_set<std::string> words;
    WordAutomaton automaton;
};

char16_t ForbiddenWords::foldCase(char16_t c)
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

bool ForbiddenWords::isSpecial(char16_t c)
{
    static const std::bitset<65536> units = specialUnits();
    return units[c];
}

void ForbiddenWords::init(const std::vector<std::string>& words)
{
    Lists& s = *m_lists;
    bool added = false;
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
        const std::u16string matched = matchForm(units);
        if (matched.empty()) {
            platform::logWarning("word filter: the word \"" + word +
                                 "\" holds only special characters; it is not used");
            continue;
        }
        const std::string first = utf16ToUtf8(units.substr(0, 1));
        auto [group, created] = s.filter.try_emplace(first);
        if (created)
            s.firstWordArr.push_back(first);
        group->second.push_back(word);
        s.automaton.insertReversed(matched);
        added = true;
    }
    if (added)
        s.automaton.link();
}

void ForbiddenWords::clear() { *m_lists = Lists(); }

std::string ForbiddenWords::replaceText(std::string_view text) const
{
    if (m_lists->words.empty())
        return std::string(text);
    std::u16string units = utf8ToUtf16(text);
    bool cut = false;
    if (units.size() > MAX_TEXT_UNITS) {
        // Never half a surrogate pair.
        std::size_t keep = MAX_TEXT_UNITS;
        if (units[keep - 1] >= 0xD800 && units[keep - 1] <= 0xDBFF)
            --keep;
        platform::logWarning("word filter: a text of " + std::to_string(units.size()) + " units is cut to " +
                             std::to_string(keep));
        units.resize(keep);
        cut = true;
    }
    bool changed = false;
    std::u16string out = filterUnits(m_lists->automaton, units, changed);
    if (changed)
        return utf16ToUtf8(out);
    return cut ? utf16ToUtf8(units) : std::string(text);
}

bool ForbiddenWords::isUnlawful(std::string_view str) const { return replaceText(str) != str; }

std::string ForbiddenWords::replaceHTML(std::string_view html) const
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

const std::vector<std::string>& ForbiddenWords::firstWordArr() const { return m_lists->firstWordArr; }

const std::map<std::string, std::vector<std::string>>& ForbiddenWords::filter() const { return m_lists->filter; }

ForbiddenWords::ForbiddenWords()
    : m_lists(std::make_unique<Lists>())
{
}

ForbiddenWords::~ForbiddenWords() = default;

} // namespace kv::base

// WordFilter: init on a 10,000-word list; replaceText on 20- and 200-character messages, clean and dirty.
// A 200-character message must filter in well under 20 us.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "base/BaseServices.h"
#include "base/Utf16.h"
#include "base/WordFilter.h"
#include "bench/support/AllocationCounter.h"
#include "bench/support/Targets.h"

using kv::base::WordFilter;

namespace {

// Words of 2 to 4 CJK characters from a common range, plus some Latin ones, like a real list.
std::vector<std::string> makeWords(std::size_t count)
{
    // The fixed seed gives the same list on every run with the same standard library, so results
    // can be compared.
    std::mt19937 random(7);
    // Both ends are included: 0x4E00 to 0x59B8. This must stay below the range makeMessage draws
    // from, or clean messages could contain listed words.
    std::uniform_int_distribution<int> cjk(0x4E00, 0x4E00 + 3000);
    std::uniform_int_distribution<int> length(2, 4);
    std::uniform_int_distribution<int> latin('a', 'z');
    std::vector<std::string> words;
    for (std::size_t i = 0; i < count; ++i) {
        std::string word;
        const int n = length(random);
        for (int k = 0; k < n; ++k) {
            // Words 0, 10, 20 and so on are Latin, which makes 1,000 of 10,000.
            if (i % 10 == 0)
                word.push_back(static_cast<char>(latin(random)));
            else
                kv::base::appendUtf8(word, static_cast<char32_t>(cjk(random)));
        }
        words.push_back(word);
    }
    return words;
}

const std::vector<std::string>& words()
{
    // Built on the first call and shared afterwards, so the filter and the dirty messages use the
    // same words.
    static const std::vector<std::string> list = makeWords(10000);
    return list;
}

// Characters outside the list's range (clean), with listed words mixed in when dirty.
std::string makeMessage(std::size_t units, bool dirty)
{
    std::mt19937 random(11);
    std::uniform_int_distribution<int> cjk(0x6000, 0x7000);
    std::string text;
    // Counts UTF-16 units, not the UTF-8 bytes held in the text.
    std::size_t written = 0;
    while (written < units) {
        // Words go in at 5, 30, 55 and so on: one in a 20-unit message, eight in a 200-unit one.
        // The longest word is 4 units, so the last condition keeps the message from overshooting.
        // At 5 the word taken is number 6, and no position reached here picks a Latin one.
        if (dirty && written % 25 == 5 && written + 4 <= units) {
            const std::string& word = words()[1 + written];
            text += word;
            written += kv::base::utf16Length(word);
        } else if (written % 7 == 3) {
            text += ' ';
            ++written;
        } else {
            kv::base::appendUtf8(text, static_cast<char32_t>(cjk(random)));
            ++written;
        }
    }
    return text;
}

void WordFilterInit(benchmark::State& state)
{
    kv::base::BaseServices run; // holds the words
    for (auto _ : state) {
        // Clearing is inside the timed loop, so the figure covers both clearing and init.
        WordFilter::clearAll();
        WordFilter::init(words());
    }
}

void WordFilterReplaceText(benchmark::State& state)
{
    kv::base::BaseServices run; // holds the words
    WordFilter::clearAll();
    WordFilter::init(words());
    const std::string message = makeMessage(static_cast<std::size_t>(state.range(0)), state.range(1) != 0);
    // Without a match, a dirty run would measure the clean case under the wrong label.
    if (state.range(1) != 0 && !WordFilter::isUnlawful(message))
        state.SkipWithError("the dirty message holds no listed word");
    const auto before = kv::bench::allocationCount();
    for (auto _ : state)
        benchmark::DoNotOptimize(WordFilter::replaceText(message));
    state.counters["allocs/call"] = benchmark::Counter(static_cast<double>(kv::bench::allocationCount() - before) /
                                                       static_cast<double>(state.iterations()));
    // Only the 200-unit runs are held to the limit; the shorter ones are just reported.
    if (state.range(0) >= 200)
        kv::bench::atMost(state, "cpu_time", kv::bench::Kind::Time, 20);
}

} // namespace

BENCHMARK(WordFilterInit)->Unit(benchmark::kMillisecond);
// The order of the arguments matters: range(0) is the length and range(1) the dirty flag.
BENCHMARK(WordFilterReplaceText)
    ->ArgNames({"units", "dirty"})
    ->Args({20, 0})
    ->Args({20, 1})
    ->Args({200, 0})
    ->Args({200, 1})
    ->Unit(benchmark::kMicrosecond);

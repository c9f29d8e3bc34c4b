#include "base/RandomUtil.h"

#include <cmath>
#include <unordered_set>

#include "base/Numbers.h"

namespace kv::base {
namespace {

// Past this many values the range is not laid out in memory; distinct values are drawn by rejection instead.
constexpr std::int64_t kMaxPool = 1 << 20;

std::int32_t roundHalfUp(double value) { return toInt32Clamped(std::floor(value + 0.5)); }

} // namespace

std::int32_t RandomUtil::getRandomInt(std::int32_t min, std::int32_t max)
{
    if (min == max)
        return min;
    const std::int64_t lo = std::min(min, max);
    const std::int64_t hi = std::max(min, max);
    const auto offset = static_cast<std::int64_t>(Environment::random() * static_cast<double>(hi - lo + 1));
    return static_cast<std::int32_t>(std::min(lo + offset, hi));
}

std::string RandomUtil::getRandomString(std::int32_t len, std::string_view prex)
{
    std::string result(prex);
    for (std::int32_t i = 0; i < len; ++i)
        result += randomString[static_cast<std::size_t>(getRandomInt(0, 35))];
    return result + std::to_string(Environment::getTimer());
}

std::vector<std::int32_t> RandomUtil::getRandomIntList(std::int32_t minValue, std::int32_t maxValue,
                                                       std::int32_t listSize)
{
    std::vector<std::int32_t> result;
    if (listSize <= 0 || minValue > maxValue)
        return result;
    const std::int64_t poolSize = static_cast<std::int64_t>(maxValue) - minValue + 1;
    if (listSize >= poolSize) {
        result.reserve(static_cast<std::size_t>(poolSize));
        for (std::int64_t v = minValue; v <= maxValue; ++v)
            result.push_back(static_cast<std::int32_t>(v));
        return result;
    }
    result.reserve(static_cast<std::size_t>(listSize));
    if (poolSize <= kMaxPool) {
        // The k-th value still in the pool, ascending, as if taken out of a list: a Fenwick tree of the values
        // left finds it in O(log n) instead of shifting the list on every draw.
        const auto size = static_cast<std::size_t>(poolSize);
        std::vector<std::int32_t> tree(size + 1, 0);
        for (std::size_t i = 1; i <= size; ++i) {
            tree[i] += 1;
            if (const std::size_t parent = i + (i & (~i + 1)); parent <= size)
                tree[parent] += tree[i];
        }
        std::size_t highBit = 1;
        while (highBit * 2 <= size)
            highBit *= 2;
        for (std::int32_t i = 0; i < listSize; ++i) {
            auto k = getRandomInt(0, static_cast<std::int32_t>(poolSize - i - 1));
            std::size_t position = 0; // the largest prefix holding at most k values left
            for (std::size_t step = highBit; step > 0; step /= 2) {
                if (position + step <= size && tree[position + step] <= k) {
                    position += step;
                    k -= tree[position];
                }
            }
            result.push_back(static_cast<std::int32_t>(minValue + static_cast<std::int64_t>(position)));
            for (std::size_t j = position + 1; j <= size; j += j & (~j + 1))
                tree[j] -= 1;
        }
        return result;
    }
    std::unordered_set<std::int32_t> seen;
    while (static_cast<std::int32_t>(result.size()) < listSize) {
        const std::int32_t value = getRandomInt(minValue, maxValue);
        if (seen.insert(value).second)
            result.push_back(value);
    }
    return result;
}

std::int32_t RandomUtil::getNormalRandomInt(std::int32_t normal, std::int32_t min, std::int32_t max,
                                            std::int32_t randomTimes)
{
    if (randomTimes <= 0)
        return normal;
    double sum = 0;
    for (std::int32_t i = 0; i < randomTimes; ++i)
        sum += Environment::random();
    const double a = sum / randomTimes;
    if (a > 0.5)
        return toInt32Clamped(normal + static_cast<double>(roundHalfUp((double(max) - normal) * (a - 0.5) * 2)));
    if (a < 0.5)
        return toInt32Clamped(normal - static_cast<double>(roundHalfUp((double(normal) - min) * (0.5 - a) * 2)));
    return normal;
}

std::vector<std::int32_t> RandomUtil::getRandomListInSum(std::int32_t totalNum, std::int32_t listSize)
{
    std::vector<std::int32_t> values;
    if (listSize <= 0)
        return values;
    const std::int32_t avg = std::max(1, static_cast<std::int32_t>(totalNum / listSize));
    const std::int32_t centre = std::max(1, toInt32Clamped(avg * 0.9));
    const std::int32_t low = std::max(1, toInt32Clamped(avg * 0.5));
    const std::int32_t high = toInt32Clamped(avg * 1.1);
    values.reserve(static_cast<std::size_t>(listSize));
    for (std::int32_t i = 0; i < listSize; ++i)
        values.push_back(avg == 1 ? 1 : getNormalRandomInt(centre, low, high, 7));
    return values;
}

} // namespace kv::base

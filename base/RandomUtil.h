#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Environment.h"

// Random helpers over the replaceable random source (Environment::random, doubles in [0, 1)).
namespace kv::base {

class RandomUtil {
public:
    RandomUtil() = delete;

    static constexpr std::string_view randomString = "abcdefghijklmnopqrstuvwxyz1234567890";

    // Uniform over the closed range between the bounds, in either order; min itself without a draw when equal.
    static std::int32_t getRandomInt(std::int32_t min, std::int32_t max);
    // prex, len characters of randomString, then the application clock in decimal.
    static std::string getRandomString(std::int32_t len, std::string_view prex = "");
    // listSize distinct values of minValue..maxValue in draw order; the whole range ascending when listSize
    // covers it; [minValue] when the bounds are equal; empty when listSize <= 0 or minValue > maxValue.
    static std::vector<std::int32_t> getRandomIntList(std::int32_t minValue, std::int32_t maxValue,
                                                      std::int32_t listSize);
    // randomSize distinct elements of list; the very same list when randomSize covers it; a new empty list for
    // a null list or randomSize <= 0.
    template <class T>
    static std::shared_ptr<std::vector<T>> getRandomList(const std::shared_ptr<std::vector<T>>& list,
                                                         std::int32_t randomSize)
    {
        if (!list || randomSize <= 0)
            return std::make_shared<std::vector<T>>();
        if (static_cast<std::size_t>(randomSize) >= list->size())
            return list;
        auto picked = std::make_shared<std::vector<T>>();
        picked->reserve(static_cast<std::size_t>(randomSize));
        for (std::int32_t index : getRandomIntList(0, static_cast<std::int32_t>(list->size()) - 1, randomSize))
            picked->push_back((*list)[static_cast<std::size_t>(index)]);
        return picked;
    }
    // Near normal: the mean of randomTimes draws spread linearly to min below 0.5 and to max above it.
    static std::int32_t getNormalRandomInt(std::int32_t normal, std::int32_t min, std::int32_t max,
                                           std::int32_t randomTimes = 7);
    // listSize values centred on 90 % of totalNum / listSize, from half of it to 110 % (not adjusted to the sum).
    static std::vector<std::int32_t> getRandomListInSum(std::int32_t totalNum, std::int32_t listSize);
};

} // namespace kv::base

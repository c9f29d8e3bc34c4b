#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kv::game {

// What the hero model needs of the bag: the hero cards it holds, in slot order. A hero card is an item whose
// configuration names a hero id under properties.mercenaryId.
class HeroCardBag {
public:
    struct Card {
        std::string itemCode;
        std::int32_t count = 0;
        std::int32_t bagIndex = 0;
    };

    virtual ~HeroCardBag() = default;
    virtual std::vector<Card> heroCards() const = 0;
};

// The hero windows the named conditions ask about (the hero detail and its panels): which hero type each shows.
class HeroWindowProbe {
public:
    virtual ~HeroWindowProbe() = default;
    virtual std::int32_t currnMerType() const = 0;
};

} // namespace kv::game

#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kv::items {

// What the item-source pop-up needs of the hero screens: the equipment piece the hero detail screen has
// selected (its evolve rule and the hero), none when no slot with an equipment icon is selected.
class SourcesSurroundings {
public:
    struct Selected {
        std::int32_t ruleId = 0;
        std::string heroId;
    };
    virtual ~SourcesSurroundings() = default;
    virtual std::optional<Selected> selectedEquipment() const = 0;
};

} // namespace kv::items

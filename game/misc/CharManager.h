#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kv::game {

// Fills the placeholders of configured texts (plot lines, titles) with the player's name and id, server and
// player variables and the level of the equipment worn. Names between the percent signs ignore letter case;
// text between percent signs that names no placeholder, and a placeholder without its closing sign, stay as
// they are.
class CharManager {
public:
    CharManager() = delete;

    // One pass over the input: a value that itself holds placeholder text is written as it is, never expanded.
    static std::string getSwitchString(std::string_view str);
    // The same for text that becomes markup: every value filled in is escaped, the configured text is not.
    static std::string getSwitchMarkup(std::string_view str);
};

// What the placeholders read of the equipment feature; `app/` answers from its model.
class WornEquipment {
public:
    virtual ~WornEquipment() = default;
    // The sum of the levels of the items the player wears.
    virtual std::int32_t allEquipLevel() const = 0;
};

// The run's sources of placeholders that other features keep (the equipment worn): made once they exist and
// dropped before them; while it lives it fills its slot of the game context, current(), which CharManager asks ("0"
// without it).
class TemplateSources {
public:
    explicit TemplateSources(const WornEquipment& equipment);
    ~TemplateSources();
    TemplateSources(const TemplateSources&) = delete;
    TemplateSources& operator=(const TemplateSources&) = delete;

    static TemplateSources* current();
    const WornEquipment& equipment() const { return m_equipment; }

private:
    const WornEquipment& m_equipment;
};

} // namespace kv::game

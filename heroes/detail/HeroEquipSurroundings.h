#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/JSONUtil.h"
#include "net/NetCommand.h"

namespace kv::ui {
class IconItem;
class IconItemAnchorage;
} // namespace kv::ui

namespace kv::heroes {

// What the hero's equipment slots and the evolve panel need of the run: the assemble rules, the bag window's
// slots in bag order, the game connection and the item-source pop-up.
class HeroEquipSurroundings {
public:
    virtual ~HeroEquipSurroundings() = default;
    // The rule of an index, none when there is no such rule.
    virtual const base::JsonValue* assembleRule(std::int32_t index) const = 0;
    virtual std::vector<std::string> materialItems(std::int32_t index) const = 0;
    virtual std::int32_t materialItemNum(std::int32_t index, std::string_view itemCode) const = 0;
    virtual bool isMaxLevelBase(std::int32_t index) const = 0;
    // Whether the rule can be done now, the item's own code counting as present.
    virtual bool assembleRuleCanbe(std::int32_t index, std::string_view itemCode, std::int32_t heroLevel) const = 0;
    virtual std::vector<std::shared_ptr<ui::IconItemAnchorage>> bagSlots() const = 0;
    virtual void send(const net::NetCommandPtr& request) = 0;
    // Opens the item-source pop-up for the tapped icon.
    virtual void showSources(const std::shared_ptr<ui::IconItem>& icon) = 0;
};

} // namespace kv::heroes

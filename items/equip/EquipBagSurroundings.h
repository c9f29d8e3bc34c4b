#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/JSONUtil.h"
#include "items/BagCells.h"
#include "net/NetCommand.h"

namespace kv::items {

// The achievement rows of kind "IconShow" as the achievement model holds them, built by another feature.
class TitleRows {
public:
    virtual ~TitleRows() = default;
    // Every row, in the model's order.
    virtual std::vector<const base::JsonValue*> rows() = 0;
    // The row of an id; null when none.
    virtual const base::JsonValue* row(std::int32_t successId) = 0;
    // The ids of every row, as decimal text, in the model's order.
    virtual std::vector<std::string> ids() = 0;
};

// What the equipment-and-bag screen needs of the run: the connection, the gold check and price of cells, the
// take-off of a worn item, the top bar, the assemble rules and the function bar's role prompt.
class EquipBagSurroundings : public TitleRows, public BagCellsWorld {
public:
    virtual void unloadEquipByKind(std::int32_t kind) = 0;
    virtual void attachTopBar(std::string_view windowName) = 0;
    virtual bool assembleRuleCanbe(std::int32_t ruleId, std::string_view itemCode) = 0;
    // The function bar's role button: a worn item can rank up, or level up.
    virtual void refreshRole(bool rankUp, bool levelUp) = 0;
};

} // namespace kv::items

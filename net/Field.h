#pragma once

#include <string>
#include <string_view>

#include "net/FieldType.h"

namespace kv::net {

// One parsed field definition "name:type", e.g. "itemInfo:game.items.GameItemInfo",
// "equips:array(game.equip.EquipmentItemInfo)" or "skills:map(string, short)". Blanks are dropped before
// parsing; getDefinition() keeps the text as given. Absent parameter types are empty strings.
class Field {
public:
    Field() = default;
    explicit Field(std::string_view definition) { parse(definition); }

    void parse(std::string_view definition);
    const std::string& getDefinition() const { return m_definition; }

    std::string fieldName;
    std::string fieldType;
    std::string arrayType;
    std::string mapKeyType;
    std::string mapValueType;

    // The type texts resolved once.
    FieldKind kind = FieldKind::None;
    FieldKind arrayKind = FieldKind::None;
    FieldKind mapKeyKind = FieldKind::None;
    FieldKind mapValueKind = FieldKind::None;

private:
    std::string m_definition;
};

} // namespace kv::net

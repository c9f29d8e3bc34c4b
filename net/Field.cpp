#include "net/Field.h"

namespace kv::net {

void Field::parse(std::string_view definition)
{
    m_definition = std::string(definition);
    std::string text;
    text.reserve(definition.size());
    for (char c : definition) {
        if (c != ' ')
            text += c;
    }
    const auto colon = text.find(':');
    fieldName = text.substr(0, colon);
    fieldType = colon == std::string::npos ? std::string() : text.substr(colon + 1);
    arrayType.clear();
    mapKeyType.clear();
    mapValueType.clear();
    const auto open = fieldType.find('(');
    if (open != std::string::npos) {
        const auto close = fieldType.find(')');
        const std::string parameter = fieldType.substr(
            open + 1, close == std::string::npos || close < open ? std::string::npos : close - open - 1);
        fieldType.resize(open);
        const auto comma = parameter.find(',');
        if (comma != std::string::npos) {
            mapKeyType = parameter.substr(0, comma);
            mapValueType = parameter.substr(comma + 1);
        } else {
            arrayType = parameter;
        }
    }
    kind = fieldKindOf(fieldType);
    arrayKind = arrayType.empty() ? FieldKind::None : fieldKindOf(arrayType);
    mapKeyKind = mapKeyType.empty() ? FieldKind::None : fieldKindOf(mapKeyType);
    mapValueKind = mapValueType.empty() ? FieldKind::None : fieldKindOf(mapValueType);
}

} // namespace kv::net

/*
 * Keeps a fixed table of type descriptors for readAny and hands it out as a read-only view.
 */
#include "fuzz/entries/ReadAnyTypes.h"

namespace kv::fuzz {

std::span<const ReadAnyType> readAnyTypes()
{
    // Static storage keeps the returned span valid after the call. With 26 rows, a first byte of
    // 27 picks row 1, "byte"; adding or moving rows changes what existing inputs select.
    static constexpr ReadAnyType types[] = {
        {"string"},
        {"byte"},
        {"ubyte"},
        {"short"},
        {"ushort"},
        {"int"},
        {"uint"},
        {"vint"},
        {"float"},
        {"double"},
        {"boolean"},
        {"byteArray"},
        {"array", "string"},
        {"array", "ushort"},
        {"array", "vint"},
        {"array", "double"},
        {"array", "byteArray"},
        {"array", "fuzz.any.Leaf"},
        {"map", "", "string", "ubyte"},
        {"map", "", "ubyte", "string"},
        {"map", "", "string", "boolean"},
        {"map", "", "ushort", "float"},
        {"map", "", "int", "vint"},
        {"map", "", "ushort", "fuzz.any.Node"},
        {"fuzz.any.Leaf"},
        {"fuzz.any.Node"},
    };
    return types;
}

} // namespace kv::fuzz

#pragma once

#include "net/DIYObject.h"

namespace kv::net::messages::test {

// Sets every field of a record to a value that differs from the member's default and survives the wire
// (nested records filled the same way), by walking the record's field table.
void fillSample(DIYObject& record);

// One field of the record as its wire bytes, to compare a field between two records.
std::vector<std::uint8_t> fieldBytes(const DIYObject& record, const FieldBinding& binding);

} // namespace kv::net::messages::test

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/DIYObject.h"

// Records for the readAny target and its seeds: a leaf, and a node that nests leaves, a list of them and itself.
namespace kv::fuzz {

class AnyLeaf : public net::DIYObject {
    KV_RECORD(AnyLeaf, "fuzz.any.Leaf", (std::int32_t, number, "short"), (std::string, text, "string"))
};

class AnyNode : public net::DIYObject {
    KV_RECORD(AnyNode, "fuzz.any.Node", (std::shared_ptr<AnyLeaf>, leaf, "fuzz.any.Leaf"),
              (std::vector<std::shared_ptr<AnyLeaf>>, leaves, "array(fuzz.any.Leaf)"), (double, speed, "float"),
              (std::shared_ptr<AnyNode>, next, "fuzz.any.Node"))
};

// Makes both class paths known to the dynamic reads; more calls do nothing.
void registerAnyRecords();

} // namespace kv::fuzz

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/DIYObject.h"

// Records for the readAny target and its seeds: a leaf, and a node that nests leaves, a list of them and itself.
namespace kv::fuzz {

class AnyLeaf : public net::DIYObject {
public:
    std::int32_t number = 0;
    std::string text;
    KV_RECORD(AnyLeaf, "fuzz.any.Leaf", KV_FIELD(number, "short"), KV_FIELD(text, "string"))
};

class AnyNode : public net::DIYObject {
public:
    std::shared_ptr<AnyLeaf> leaf;
    std::vector<std::shared_ptr<AnyLeaf>> leaves;
    double speed = 0;
    std::shared_ptr<AnyNode> next;
    KV_RECORD(AnyNode, "fuzz.any.Node", KV_FIELD(leaf, "fuzz.any.Leaf"), KV_FIELD(leaves, "array(fuzz.any.Leaf)"),
              KV_FIELD(speed, "float"), KV_FIELD(next, "fuzz.any.Node"))
};

// Makes both class paths known to the dynamic reads; more calls do nothing.
void registerAnyRecords();

} // namespace kv::fuzz

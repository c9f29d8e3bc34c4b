// Arbitrary bytes read as one AMF 3 value. A complete value is no larger walked as a tree than the reader's
// expansion limit allows; written again it reads back equal (by content: the writer shares what the reader
// shared, and writes integral numbers and vector elements in its own way); the same bytes one short of the
// value never read as complete.
#include <cstdint>

#include "base/Errors.h"
#include "base/amf3/AMF3Reader.h"
#include "base/amf3/AMF3Writer.h"
#include "fuzz/entries/FuzzCheck.h"
#include "fuzz/entries/FuzzEntries.h"

using kv::base::AMF3Reader;
using kv::base::Value;

namespace {

// A lower bound of what the reader counts: one per value plus the bytes of every string, each reference walked
// again. Stops counting past `limit`.
std::uint64_t treeSize(const Value& value, std::uint64_t limit)
{
    std::uint64_t size = 1;
    if (const std::string* text = value.string())
        size += text->size();
    if (const auto items = value.arrayItems()) {
        for (const Value& item : *items) {
            if (size > limit)
                break;
            size += treeSize(item, limit - size);
        }
    }
    if (const auto entries = value.objectEntries()) {
        for (const auto& [key, item] : entries->entries()) {
            if (size > limit)
                break;
            size += treeSize(item, limit - size);
        }
    }
    return size;
}

} // namespace

void kv::fuzz::fuzzAmf3Reader(std::span<const std::uint8_t> data)
{
    const AMF3Reader::Result first = AMF3Reader::read(data);
    if (first.status != AMF3Reader::Status::Complete) {
        fuzzCheck(first.consumed == 0, "an incomplete or malformed value consumes nothing");
        fuzzCheck(first.status == AMF3Reader::Status::Incomplete || !first.error.empty(), "a malformed value says why");
        return;
    }
    fuzzCheck(first.consumed > 0 && first.consumed <= data.size(), "a complete value consumes what it read");
    fuzzCheck(AMF3Reader::read(data.first(first.consumed - 1)).status != AMF3Reader::Status::Complete,
              "a value cut short is not complete");
    const std::uint64_t limit =
        std::uint64_t{AMF3Reader::kExpansionFactor} * data.size() + AMF3Reader::kExpansionAllowance;
    if (treeSize(first.value, limit) > limit) {
        fuzzCheck(false, "a value stays within the expansion limit");
        return;
    }

    base::Bytes again;
    try {
        again = base::AMF3Writer::encode(first.value);
    } catch (const base::Error&) {
        return; // too long a string or array for the encoding: refused with an error, as documented
    }
    const AMF3Reader::Result second = AMF3Reader::read(again);
    fuzzCheck(second.status == AMF3Reader::Status::Complete && second.consumed == again.size(),
              "a written value reads back whole");
    fuzzCheck(sameValue(first.value, second.value, true), "a written value reads back equal");
}

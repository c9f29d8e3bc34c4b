// Arbitrary text as a designer layout document. A refusal names the layout; an accepted layout stays within the
// children a layout may hold, each with a name and a kind.
#include <string>
#include <string_view>

#include "fuzz/entries/FuzzCheck.h"
#include "fuzz/entries/FuzzEntries.h"
#include "ui/layout/LayoutReader.h"

void kv::fuzz::fuzzLayoutReader(std::span<const std::uint8_t> data)
{
    const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
    std::string error;
    const ui::LayoutDefPtr layout = ui::LayoutReader::read(text, "Fuzz", &error);
    if (!layout) {
        fuzzCheck(error.starts_with("layout "), "a refused layout is named in the error");
        return;
    }
    fuzzCheck(error.empty(), "an accepted layout has no error");
    fuzzCheck(layout->children.size() <= ui::LayoutReader::kMaxChildren, "a layout holds a bounded number of children");
    for (const auto& child : layout->children)
        fuzzCheck(!child.name.empty() && !child.kind.empty(), "every child has a name and a kind");
}

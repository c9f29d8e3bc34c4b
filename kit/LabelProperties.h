#pragma once

#include <optional>
#include <vector>

#include "platform/text/TextFilter.h"
#include "platform/text/TextFormat.h"

namespace kv::kit {

class TextFieldTextRenderer;

// Properties a button passes to its label in one state; unset ones leave the label as it is.
struct LabelProperties {
    std::optional<platform::TextFormat> textFormat;
    std::optional<bool> embedFonts;
    std::optional<std::vector<platform::TextFilter>> nativeFilters;

    bool empty() const { return !textFormat && !embedFonts && !nativeFilters; }
    void applyTo(TextFieldTextRenderer& label) const;
};

} // namespace kv::kit

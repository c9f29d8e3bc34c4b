#pragma once

#include "kit/LinearLayout.h"

namespace kv::kit {

// Children stacked top to bottom.
class VerticalLayout : public LinearLayout {
public:
    VerticalLayout()
        : LinearLayout(true)
    {
    }
};

} // namespace kv::kit

#pragma once

#include "kit/LinearLayout.h"

namespace kv::kit {

// Children placed left to right.
class HorizontalLayout : public LinearLayout {
public:
    HorizontalLayout()
        : LinearLayout(false)
    {
    }
};

} // namespace kv::kit

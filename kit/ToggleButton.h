#pragma once

#include "kit/Button.h"

namespace kv::kit {

// A button that flips its selection on every trigger (and sends "change"): the tabs of a tab bar, check-like
// options. A selected toggle shows its selected skins and label properties.
class ToggleButton : public Button {
public:
    ToggleButton() { setIsToggle(true); }
};

} // namespace kv::kit

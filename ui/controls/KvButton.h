#pragma once

#include "kit/Button.h"

namespace kv::ui {

// The game's themed text button: a kit button whose skin comes from the style name the layout gives it.
class KvButton : public kit::Button {
public:
    KvButton() = default;
};

} // namespace kv::ui
